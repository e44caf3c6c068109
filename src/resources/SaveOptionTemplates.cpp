/*
 * Holds the option dialogs shown when saving as JPEG, TIFF or PNG. Each is a few options followed
 * by OK (1) and cancel (2), with kGroup on OK ending the run of controls before it.
 */
#include "resources/SaveOptionTemplates.h"

namespace resources {
using platform::Ctl;
using namespace platform;  // styles

// The slider 1066 runs from the 高圧縮 label on its left toward 高画質 on its right, and its value shows
// in the read-only edit 1055. The progressive box uses 1192, the same id as PNG's interlace box.
const DialogTemplate kJpegSaveTemplate{
    167, "Jpeg形式で保存", 195, 110,
    {
        {Ctl::GroupBox, IDC_STATIC, "圧縮率の設定", 7, 7, 180, 53},
        {Ctl::Static, IDC_STATIC, "高圧縮", 18, 24, 22, 8},
        {Ctl::Static, IDC_STATIC, "高画質", 126, 24, 22, 8},
        {Ctl::Slider, 1066, "", 34, 32, 97, 14, kTicksBoth},
        {Ctl::Edit, 1055, "", 153, 32, 23, 14, kReadOnly | kRight},
        {Ctl::CheckBox, 1192, "プログレッシブ", 19, 68, 58, 10},
        {Ctl::DefButton, 1, "OK", 80, 89, 50, 14, kGroup},
        {Ctl::Button, 2, "ｷｬﾝｾﾙ", 137, 89, 50, 14},
    }};

// kGroup on 1059 starts the pair of compression radios, so choosing one clears the other.
const DialogTemplate kTiffSaveTemplate{
    168, "TIFF形式で保存", 186, 89,
    {
        {Ctl::GroupBox, IDC_STATIC, "圧縮", 21, 15, 142, 40},
        {Ctl::Radio, 1059, "非圧縮", 37, 33, 37, 10, kGroup},
        {Ctl::Radio, 1060, "PACKBITS圧縮", 86, 33, 61, 10},
        {Ctl::DefButton, 1, "OK", 55, 68, 50, 14, kGroup},
        {Ctl::Button, 2, "ｷｬﾝｾﾙ", 112, 68, 50, 14},
    }};

const DialogTemplate kPngSaveTemplate{
    169, "PNG形式で保存", 134, 61,
    {
        {Ctl::CheckBox, 1192, "インタレース", 19, 16, 51, 10},
        {Ctl::DefButton, 1, "OK", 17, 40, 50, 14, kGroup},
        {Ctl::Button, 2, "ｷｬﾝｾﾙ", 74, 40, 50, 14},
    }};

}  // namespace resources
