#include "resources/FilterTemplates.h"

namespace resources {
using platform::Ctl;
using namespace platform;  // styles

// The region previews keep the detail pane on the left and the overview on
// the right, the sliders under the detail pane.
const DialogTemplate kBlindTemplate{
    179, "ﾀﾞｲｱﾛｸﾞ", 290, 216,
    {
        {Ctl::Frame, 1063, "", 7, 7, 135, 130},
        {Ctl::Frame, 1064, "", 150, 7, 133, 110},
        {Ctl::Static, 1185, "幅", 7, 149, 28, 8},
        {Ctl::Slider, 1066, "", 36, 146, 80, 14, kTicksBoth},
        {Ctl::Edit, 1055, "", 118, 146, 24, 14, kReadOnly | kRight},
        {Ctl::Static, 1184, "明暗", 7, 169, 28, 8},
        {Ctl::Slider, 1067, "", 36, 166, 80, 14, kTicksBoth},
        {Ctl::Edit, 1056, "", 118, 166, 24, 14, kReadOnly | kRight},
        {Ctl::Static, 1204, "明暗", 7, 189, 28, 8},
        {Ctl::Slider, 1068, "", 36, 186, 80, 14, kTicksBoth},
        {Ctl::Edit, 1057, "", 118, 186, 24, 14, kReadOnly | kRight},
        {Ctl::DefButton, 1, "OK", 175, 195, 50, 14},
        {Ctl::Button, 2, "ｷｬﾝｾﾙ", 233, 195, 50, 14},
    }};

// The pane is square, so that fitting it to the picture's proportions never
// makes it larger than here; the dialog moves it to (15, 15) pixels.
const DialogTemplate kButtonBevelTemplate{
    180, "ボタン", 300, 196,
    {
        {Ctl::Frame, 1064, "", 10, 10, 140, 140},
        {Ctl::Static, IDC_STATIC, "ボタンの高さ", 162, 13, 70, 8},
        {Ctl::Slider, 1066, "", 160, 24, 100, 14, kTicksBoth},
        {Ctl::Edit, 1055, "", 262, 24, 30, 14, kReadOnly | kRight},
        {Ctl::Static, IDC_STATIC, "左右の明るさ", 162, 49, 70, 8},
        {Ctl::Slider, 1067, "", 160, 60, 100, 14, kTicksBoth},
        {Ctl::Edit, 1056, "", 262, 60, 30, 14, kReadOnly | kRight},
        {Ctl::Static, IDC_STATIC, "上下の明るさ", 162, 85, 70, 8},
        {Ctl::Slider, 1068, "", 160, 96, 100, 14, kTicksBoth},
        {Ctl::Edit, 1057, "", 262, 96, 30, 14, kReadOnly | kRight},
        {Ctl::DefButton, 1, "OK", 184, 175, 50, 14},
        {Ctl::Button, 2, "ｷｬﾝｾﾙ", 242, 175, 50, 14},
    }};

// The rank slider, its label and its echo are hidden: the rank follows the
// radius.
const DialogTemplate kWashiTemplate{
    181, "和紙", 291, 163,
    {
        {Ctl::DefButton, 1, "OK", 167, 142, 50, 14},
        {Ctl::Button, 2, "ｷｬﾝｾﾙ", 225, 142, 50, 14},
        {Ctl::Frame, 1063, "", 7, 7, 131, 93},
        {Ctl::Frame, 1064, "", 154, 7, 130, 115},
        {Ctl::Static, IDC_STATIC, "半径", 7, 112, 15, 8},
        {Ctl::Slider, 1066, "", 31, 112, 84, 14, kTicksBoth},
        {Ctl::Edit, 1055, "", 115, 112, 23, 14, kReadOnly | kRight},
        {Ctl::Static, IDC_STATIC, "明るさ", 153, 131, 19, 8, kHidden},
        {Ctl::Slider, 1067, "", 177, 131, 84, 14, kTicksBoth | kHidden},
        {Ctl::Edit, 1056, "", 261, 131, 23, 14, kReadOnly | kRight | kHidden},
        {Ctl::Static, IDC_STATIC, "粗さ", 7, 134, 13, 8},
        {Ctl::Slider, 1068, "", 31, 134, 84, 14, kTicksBoth},
        {Ctl::Edit, 1057, "", 115, 134, 23, 14, kReadOnly | kRight},
    }};

const DialogTemplate kRandomPolygonTemplate{
    182, "ランダムな三角形", 263, 189,
    {
        {Ctl::DefButton, 1, "OK", 127, 168, 50, 14},
        {Ctl::Button, 2, "ｷｬﾝｾﾙ", 185, 168, 50, 14},
        {Ctl::Frame, 1063, "", 7, 7, 106, 117},
        {Ctl::Frame, 1064, "", 117, 7, 139, 118},
        {Ctl::Static, IDC_STATIC, "細かさ", 18, 135, 20, 8},
        {Ctl::Edit, 1055, "", 213, 135, 22, 14, kReadOnly | kRight},
        {Ctl::Slider, 1066, "", 43, 135, 168, 14, kTicksBoth},
    }};

// The interpolation list shows one line; its two items are the template's
// list data, added by the dialog. The labels end where the edits' column
// starts.
const DialogTemplate kResizeTemplate{
    193, "拡大・縮小", 251, 118,
    {
        {Ctl::DefButton, 1, "OK", 194, 7, 50, 14},
        {Ctl::Button, 2, "ｷｬﾝｾﾙ", 194, 29, 50, 14},
        {Ctl::Static, IDC_STATIC, "幅（ピクセル数）", 39, 18, 46, 8, kRight},
        {Ctl::Edit, 1218, "", 91, 17, 40, 14},
        {Ctl::Static, IDC_STATIC, "高さ（ピクセル数）", 34, 41, 51, 8, kRight},
        {Ctl::Edit, 1219, "", 91, 41, 40, 14},
        {Ctl::CheckBox, 1192, "アスペクト比を保つ", 91, 67, 71, 10},
        {Ctl::Static, 1048, "補間アルゴリズム", 32, 97, 53, 8, kRight},
        {Ctl::ComboBox, 1214, "", 90, 96, 86, 14},
        {Ctl::Button, 1057, "アドバイス", 194, 96, 50, 14},
    }};

// The size edits stand 16 units right of where the template had them: their
// labels are wider in the dialog font than the room the group box leaves in
// front of the template's place.
const DialogTemplate kSmoothReduceTemplate{
    196, "綺麗に縮小", 291, 243,
    {
        {Ctl::DefButton, 1, "OK", 167, 222, 50, 14},
        {Ctl::Button, 2, "ｷｬﾝｾﾙ", 225, 222, 50, 14},
        {Ctl::Frame, 1063, "", 7, 7, 135, 129},
        {Ctl::Frame, 1064, "", 154, 7, 130, 129},
        {Ctl::GroupBox, IDC_STATIC, "サイズ設定", 7, 145, 134, 84},
        {Ctl::Static, IDC_STATIC, "幅（ピクセル数）", 18, 161, 46, 8, kRight},
        {Ctl::Edit, 1218, "", 86, 160, 40, 14},
        {Ctl::Static, IDC_STATIC, "高さ（ピクセル数）", 13, 184, 51, 8, kRight},
        {Ctl::Edit, 1219, "", 86, 184, 40, 14},
        {Ctl::CheckBox, 1192, "アスペクト比を保つ", 70, 210, 66, 10},
        {Ctl::GroupBox, IDC_STATIC, "無視する色", 155, 145, 124, 67},
        {Ctl::Frame, 1221, "", 172, 161, 20, 20},
        {Ctl::CheckBox, 1222, "指定色を無視する", 203, 167, 69, 10},
        {Ctl::Button, 1057, "アドバイス", 203, 189, 50, 14},
    }};

// A square pane, for the same reason as the button's; the dialog moves it
// to (12, 12) pixels. The background colour group serves only the turns,
// which no command opens.
const DialogTemplate kRollTemplate{
    198, "ﾀﾞｲｱﾛｸﾞ", 300, 188,
    {
        {Ctl::Frame, 1064, "", 8, 8, 140, 140},
        {Ctl::Static, IDC_STATIC, "陰影", 158, 13, 40, 8},
        {Ctl::Slider, 1066, "", 156, 24, 100, 14, kTicksBoth},
        {Ctl::Edit, 1055, "", 258, 24, 28, 14, kReadOnly | kRight},
        {Ctl::Static, IDC_STATIC, "角度", 158, 47, 40, 8},
        {Ctl::Slider, 1067, "", 156, 58, 100, 14, kTicksBoth},
        {Ctl::Edit, 1056, "", 258, 58, 28, 14, kReadOnly | kRight},
        {Ctl::Static, IDC_STATIC, "度", 288, 61, 10, 8},
        {Ctl::GroupBox, 1206, "背景色", 156, 84, 136, 40},
        {Ctl::Frame, 1048, "", 166, 99, 24, 16},
        {Ctl::Button, 1059, "カラー設定", 200, 100, 60, 14},
        {Ctl::DefButton, 1, "OK", 184, 167, 50, 14},
        {Ctl::Button, 2, "ｷｬﾝｾﾙ", 242, 167, 50, 14},
    }};

}  // namespace resources
