// Templates of the two-colour, hue-gradient, single-hue, light-source, metal
// and liquid dialogs. The metal dialog keeps its recorded layout; the others
// follow it: panes on top, one row per slider (label, slider, echo) below,
// OK and Cancel at the bottom right. The whole-image dialogs place their pane
// where OnInitDialog moves it, so it only shrinks to the picture's proportions.
#include "resources/FilterTemplates.h"

namespace resources {
using platform::Ctl;
using namespace platform;  // styles

// Has a single pane, 1064, set 20 units in. The colour group holds the sunken swatch 1048 beside
// its set button 1057. Its two label, slider and echo rows share the x positions 20, 74 and 218.
const DialogTemplate kLightSourceTemplate{
    174, "光源", 310, 225,
    {
        {Ctl::Frame, 1064, "", 20, 20, 180, 135},
        {Ctl::GroupBox, 1204, "光源の色", 212, 16, 90, 44},
        {Ctl::Frame, 1048, "", 220, 32, 26, 20, kSunken},
        {Ctl::Button, 1057, "カラー設定", 250, 35, 48, 14},
        {Ctl::Static, 1185, "光源の大きさ", 20, 166, 52, 8},
        {Ctl::Slider, 1066, "", 74, 164, 140, 14, kTicksBoth},
        {Ctl::Edit, 1055, "", 218, 164, 30, 14, kReadOnly | kRight},
        {Ctl::Static, 1184, "拡散範囲", 20, 184, 52, 8},
        {Ctl::Slider, 1067, "", 74, 182, 140, 14, kTicksBoth},
        {Ctl::Edit, 1056, "", 218, 182, 30, 14, kReadOnly | kRight},
        {Ctl::DefButton, 1, "OK", 192, 204, 50, 14},
        {Ctl::Button, 2, "ｷｬﾝｾﾙ", 252, 204, 50, 14},
    }};

// The recorded layout the others follow: two panes of equal height side by side, one slider row
// with its label left of the slider, and OK and Cancel 33 units below that row.
const DialogTemplate kMetallizeTemplate{
    176, "金属化", 291, 188,
    {
        {Ctl::DefButton, 1, "OK", 159, 167, 50, 14},
        {Ctl::Button, 2, "ｷｬﾝｾﾙ", 219, 167, 50, 14},
        {Ctl::Slider, 1066, "", 147, 134, 107, 14, kTicksBoth},
        {Ctl::Edit, 1055, "", 261, 134, 23, 14, kReadOnly | kRight},
        {Ctl::Static, IDC_STATIC, "光沢", 127, 134, 15, 8},
        {Ctl::Frame, 1063, "", 7, 7, 137, 115},
        {Ctl::Frame, 1064, "", 154, 7, 130, 115},
    }};

// Keeps the metallize panes, with OK and Cancel 8 units lower to fit two slider rows 18 units
// apart. The labels are right-aligned in a 45-unit column that ends 5 units before the sliders.
const DialogTemplate kLiquidTemplate{
    177, "液体", 291, 196,
    {
        {Ctl::Frame, 1063, "", 7, 7, 137, 115},
        {Ctl::Frame, 1064, "", 154, 7, 130, 115},
        {Ctl::Static, 1202, "やわらかさ", 97, 135, 45, 8, kRight},
        {Ctl::Slider, 1066, "", 147, 132, 107, 14, kTicksBoth},
        {Ctl::Edit, 1055, "", 261, 132, 23, 14, kReadOnly | kRight},
        {Ctl::Static, 1203, "光沢", 97, 153, 45, 8, kRight},
        {Ctl::Slider, 1067, "", 147, 150, 107, 14, kTicksBoth},
        {Ctl::Edit, 1056, "", 261, 150, 23, 14, kReadOnly | kRight},
        {Ctl::DefButton, 1, "OK", 159, 175, 50, 14},
        {Ctl::Button, 2, "ｷｬﾝｾﾙ", 219, 175, 50, 14},
    }};

// Each colour has its own group box: swatch 1048 with button 1057, and swatch 1063 with button
// 1072. Here 1063 is a swatch, not a pane. The two base radios form one group, and the slider's
// kGroup ends that group before the slider.
const DialogTemplate kColorGradationTemplate{
    187, "カラーフィルタ（２色指定）", 310, 205,
    {
        // Written at the top-left corner in the two-colour prints.
        {Ctl::Static, 1900, "実際はプレビューより粗い画像になります", 0, 0, 200, 10, kHidden},
        {Ctl::Frame, 1064, "", 16, 16, 180, 135},
        {Ctl::GroupBox, 1228, "", 206, 10, 96, 36},
        {Ctl::Frame, 1048, "", 214, 22, 28, 18, kSunken},
        {Ctl::Button, 1057, "カラー設定", 248, 24, 48, 14},
        {Ctl::GroupBox, IDC_STATIC, "", 206, 52, 96, 36},
        {Ctl::Frame, 1063, "", 214, 64, 28, 18, kSunken},
        {Ctl::Button, 1072, "カラー設定", 248, 66, 48, 14},
        {Ctl::GroupBox, 1227, "ベース設定", 206, 94, 96, 44},
        {Ctl::Radio, 1059, "白ベース", 216, 108, 70, 10, kGroup},
        {Ctl::Radio, 1060, "黒ベース", 216, 122, 70, 10},
        {Ctl::Static, 1185, "色の片寄り", 16, 164, 44, 8},
        {Ctl::Slider, 1066, "", 62, 162, 124, 14, kTicksBoth | kGroup},
        {Ctl::Edit, 1055, "", 190, 162, 24, 14, kReadOnly | kRight},
        {Ctl::DefButton, 1, "OK", 192, 184, 50, 14},
        {Ctl::Button, 2, "ｷｬﾝｾﾙ", 252, 184, 50, 14},
    }};

// With only one slider row, OK and Cancel stand at the top right beside the pane, not under it.
const DialogTemplate kSingleHueTemplate{
    188, "カラーフィルタ（単一色相）", 270, 186,
    {
        {Ctl::Frame, 1064, "", 20, 20, 180, 135},
        {Ctl::Static, IDC_STATIC, "色相", 20, 166, 20, 8},
        {Ctl::Slider, 1066, "", 44, 164, 170, 14, kTicksBoth},
        {Ctl::Edit, 1055, "", 218, 164, 30, 14, kReadOnly | kRight},
        {Ctl::DefButton, 1, "OK", 212, 20, 50, 14},
        {Ctl::Button, 2, "ｷｬﾝｾﾙ", 212, 38, 50, 14},
    }};

// The liquid layout with a third row, giving rows at 132, 150 and 168 and buttons moved down to
// 190. Echo edits 1055 to 1057 sit on the rows of sliders 1066 to 1068.
const DialogTemplate kHueGradientTemplate{
    190, "色相グラデーション", 291, 211,
    {
        {Ctl::Frame, 1063, "", 7, 7, 137, 115},
        {Ctl::Frame, 1064, "", 154, 7, 130, 115},
        {Ctl::Static, IDC_STATIC, "基準色相", 97, 135, 45, 8, kRight},
        {Ctl::Slider, 1066, "", 147, 132, 107, 14, kTicksBoth},
        {Ctl::Edit, 1055, "", 261, 132, 23, 14, kReadOnly | kRight},
        {Ctl::Static, IDC_STATIC, "間隔", 97, 153, 45, 8, kRight},
        {Ctl::Slider, 1067, "", 147, 150, 107, 14, kTicksBoth},
        {Ctl::Edit, 1056, "", 261, 150, 23, 14, kReadOnly | kRight},
        {Ctl::Static, 1211, "一辺の長さ", 97, 171, 45, 8, kRight},
        {Ctl::Slider, 1068, "", 147, 168, 107, 14, kTicksBoth},
        {Ctl::Edit, 1057, "", 261, 168, 23, 14, kReadOnly | kRight},
        {Ctl::DefButton, 1, "OK", 159, 190, 50, 14},
        {Ctl::Button, 2, "ｷｬﾝｾﾙ", 219, 190, 50, 14},
    }};

}  // namespace resources
