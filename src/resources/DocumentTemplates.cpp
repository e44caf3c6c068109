/*
 * Holds the fill-colour, about and file-panel templates as constant data. They use the same form
 * as the other resource files: number, title, size in dialog units, then the controls.
 */
#include "resources/DocumentTemplates.h"

namespace resources {
using platform::Ctl;
using namespace platform;  // styles

// The sunken static 1058 is the colour swatch beside its button 1057. OK and Cancel stand to the
// right of the hidden size rows.
const DialogTemplate kFillColorTemplate{
    132, "塗りつぶし", 186, 95,
    {
        {Ctl::Static, 1058, "", 12, 12, 60, 40, kSunken},
        {Ctl::Button, 1057, "カラー設定", 84, 12, 50, 14},
        // The size fields stay hidden; their values are still exchanged.
        {Ctl::Static, IDC_STATIC, "Width", 12, 60, 24, 8, kHidden},
        {Ctl::Edit, 1055, "", 40, 58, 40, 12, kHidden | kRight},
        {Ctl::Static, IDC_STATIC, "pixels", 84, 60, 24, 8, kHidden},
        {Ctl::Static, IDC_STATIC, "Length", 12, 76, 24, 8, kHidden},
        {Ctl::Edit, 1056, "", 40, 74, 40, 12, kHidden | kRight},
        {Ctl::Static, IDC_STATIC, "pixels", 84, 76, 24, 8, kHidden},
        {Ctl::DefButton, 1, "OK", 129, 58, 50, 14, kGroup},
        {Ctl::Button, 2, "ｷｬﾝｾﾙ", 129, 76, 50, 14},
    }};

// Frame 1001 marks a 20 by 20 unit spot left of the two text lines.
const DialogTemplate kAboutTemplate{
    100, "バージョン情報", 217, 55,
    {
        {Ctl::Frame, 1001, "", 11, 17, 20, 20},
        {Ctl::Static, IDC_STATIC, "Zandoria Version 1.0", 40, 10, 119, 8},
        {Ctl::Static, IDC_STATIC, "フォトモザイク ポスター印刷", 40, 25, 119, 8},
        {Ctl::DefButton, 1, "OK", 178, 7, 32, 14, kGroup},
    }};

// Has no title and no buttons, only three read-only edits. The first edit is 94 units wide, and
// the two below it span 257.
const DialogTemplate kCustomFilePanelTemplate{
    171, "", 271, 68,
    {
        {Ctl::Edit, 1057, "", 7, 7, 94, 14, kReadOnly},
        {Ctl::Edit, 1055, "", 7, 27, 257, 14, kReadOnly},
        {Ctl::Edit, 1056, "", 7, 47, 257, 14, kReadOnly},
    }};

}  // namespace resources
