/*
 * Declares the mosaic-family dialog layouts as constant DialogTemplate values, each giving a
 * template id, a caption, a width and height, and its controls as entries of kind, id, text, x, y,
 * width, height and optional style flags. Across these templates each slider id keeps the same
 * read-only, right-aligned echo edit: 1066 with 1055, 1067 with 1056, 1068 with 1057, 1069 with
 * 1061 and 1070 with 1062. The frames keep the ids 1063 and 1064 in every template. kGroup marks
 * the first control of a group, and membership runs by list order, so moving an entry can move a
 * radio into another group. Beads, circle, crystal and pattern are 339 by 245 with a 179 by 188
 * detail frame; chocolate and cylinder are 355 by 310 with a 194 by 220 one.
 */
#include "resources/FilterTemplates.h"

namespace resources {
using platform::Ctl;
using namespace platform;  // styles

// The dialogs of this group share one form: the detail pane on the left, the
// overview at the top right, the sliders with their labels and echoes below
// the overview, radio groups and colour controls at the bottom left, OK and
// Cancel at the bottom right.

const DialogTemplate kBeadsTemplate{
    148, "ビーズ", 339, 245,
    {
        {Ctl::DefButton, 1, "OK", 207, 224, 50, 14},
        {Ctl::Button, 2, "ｷｬﾝｾﾙ", 268, 224, 50, 14},
        {Ctl::Frame, 1063, "", 7, 7, 179, 188},
        {Ctl::Frame, 1064, "", 202, 7, 130, 115},
        {Ctl::Static, IDC_STATIC, "半径", 196, 133, 22, 8},
        {Ctl::Slider, 1066, "", 222, 130, 82, 14, kTicksBoth},
        {Ctl::Edit, 1055, "", 309, 130, 23, 14, kReadOnly | kRight},
        {Ctl::Static, IDC_STATIC, "光源", 196, 153, 22, 8},
        {Ctl::Slider, 1067, "", 222, 150, 82, 14, kTicksBoth},
        {Ctl::Edit, 1056, "", 309, 150, 23, 14, kReadOnly | kRight},
        {Ctl::Static, IDC_STATIC, "陰影", 196, 173, 22, 8},
        {Ctl::Slider, 1068, "", 222, 170, 82, 14, kTicksBoth},
        {Ctl::Edit, 1057, "", 309, 170, 23, 14, kReadOnly | kRight},
        {Ctl::Static, IDC_STATIC, "四角さ", 196, 193, 24, 8},
        {Ctl::Slider, 1069, "", 222, 190, 82, 14, kTicksBoth},
        {Ctl::Edit, 1061, "", 309, 190, 23, 14, kReadOnly | kRight},
        {Ctl::GroupBox, IDC_STATIC, "重なり", 46, 202, 110, 36},
        {Ctl::Radio, 1059, "シングル", 54, 218, 48, 10, kGroup},
        {Ctl::Radio, 1060, "ダブル", 108, 218, 40, 10},
    }};

// Uses the beads dialog's size and frames but has only two slider rows, 半径 and 四角さ. These start 10
// units lower (140 against 130) and step 22 instead of 20, and there is no overlap group. Each
// label sits 3 units below its slider's top, which centres an 8-high label on a 14-high slider:
// (14 − 8) / 2 = 3, so 140 gives 143 and 162 gives 165. The second row reuses 1067 and 1056, the
// ids the beads dialog gives its light-source row.
const DialogTemplate kCircleMosaicTemplate{
    149, "円形", 339, 245,
    {
        {Ctl::DefButton, 1, "OK", 207, 224, 50, 14},
        {Ctl::Button, 2, "ｷｬﾝｾﾙ", 268, 224, 50, 14},
        {Ctl::Frame, 1063, "", 7, 7, 179, 188},
        {Ctl::Frame, 1064, "", 202, 7, 130, 115},
        {Ctl::Static, IDC_STATIC, "半径", 196, 143, 22, 8},
        {Ctl::Slider, 1066, "", 222, 140, 82, 14, kTicksBoth},
        {Ctl::Edit, 1055, "", 309, 140, 23, 14, kReadOnly | kRight},
        {Ctl::Static, IDC_STATIC, "四角さ", 196, 165, 24, 8},
        {Ctl::Slider, 1067, "", 222, 162, 82, 14, kTicksBoth},
        {Ctl::Edit, 1056, "", 309, 162, 23, 14, kReadOnly | kRight},
    }};

// The feed group holds the two radios and the feed slider with its echo.
const DialogTemplate kChocolateTemplate{
    150, "板チョコ", 355, 310,
    {
        {Ctl::DefButton, 1, "OK", 239, 289, 50, 14},
        {Ctl::Button, 2, "ｷｬﾝｾﾙ", 295, 289, 50, 14},
        {Ctl::Frame, 1063, "", 7, 7, 194, 220},
        {Ctl::Frame, 1064, "", 218, 7, 130, 115},
        {Ctl::Static, IDC_STATIC, "幅", 211, 137, 16, 8},
        {Ctl::Slider, 1066, "", 230, 134, 89, 14, kTicksBoth},
        {Ctl::Edit, 1055, "", 325, 134, 23, 14, kReadOnly | kRight},
        {Ctl::Static, IDC_STATIC, "長さ", 211, 162, 16, 8},
        {Ctl::Slider, 1067, "", 230, 159, 89, 14, kTicksBoth},
        {Ctl::Edit, 1056, "", 325, 159, 23, 14, kReadOnly | kRight},
        {Ctl::Static, IDC_STATIC, "深さ", 211, 186, 16, 8},
        {Ctl::Slider, 1068, "", 230, 183, 89, 14, kTicksBoth},
        {Ctl::Edit, 1057, "", 325, 183, 23, 14, kReadOnly | kRight},
        {Ctl::Static, IDC_STATIC, "陰陽", 211, 210, 16, 8},
        {Ctl::Slider, 1069, "", 230, 207, 89, 14, kTicksBoth},
        {Ctl::Edit, 1061, "", 325, 207, 23, 14, kReadOnly | kRight},
        {Ctl::GroupBox, IDC_STATIC, "送り", 7, 235, 196, 40},
        {Ctl::Radio, 1059, "横送り", 14, 253, 38, 10, kGroup},
        {Ctl::Radio, 1060, "縦送り", 55, 253, 38, 10},
        {Ctl::Slider, 1070, "", 97, 253, 59, 14},
        {Ctl::Edit, 1062, "", 159, 253, 38, 14, kReadOnly | kRight},
    }};

// Shares the chocolate dialog's size, frames, slider columns and feed group, but its labels sit at
// the same y as their sliders rather than 3 units lower. Its feed echo is 31 wide at 157 instead
// of 38 at 159, so it ends at 188. The feed slider 1070 and its echo are listed before the 送り box
// and its radios, yet their place, x 97 to 188 within the box's 7 to 203, puts them inside it. The
// 丸みの方向 box holds a second radio pair, 1072 and 1073, and the kGroup on 1072 ends the feed radios'
// group.
const DialogTemplate kCylinderTemplate{
    151, "円筒", 355, 310,
    {
        {Ctl::DefButton, 1, "OK", 239, 289, 50, 14},
        {Ctl::Button, 2, "ｷｬﾝｾﾙ", 295, 289, 50, 14},
        {Ctl::Frame, 1063, "", 7, 7, 194, 220},
        {Ctl::Frame, 1064, "", 218, 7, 130, 115},
        {Ctl::Slider, 1066, "", 230, 134, 89, 14, kTicksBoth},
        {Ctl::Static, IDC_STATIC, "幅", 211, 134, 8, 8},
        {Ctl::Edit, 1055, "", 325, 134, 23, 14, kReadOnly | kRight},
        {Ctl::Slider, 1067, "", 230, 159, 89, 14, kTicksBoth},
        {Ctl::Static, IDC_STATIC, "長さ", 211, 159, 13, 8},
        {Ctl::Edit, 1056, "", 325, 159, 23, 14, kReadOnly | kRight},
        {Ctl::Slider, 1068, "", 230, 183, 89, 14, kTicksBoth},
        {Ctl::Static, IDC_STATIC, "光源", 211, 183, 15, 8},
        {Ctl::Edit, 1057, "", 325, 183, 23, 14, kReadOnly | kRight},
        {Ctl::Slider, 1069, "", 230, 207, 89, 14, kTicksBoth},
        {Ctl::Static, IDC_STATIC, "陰影", 211, 207, 15, 8},
        {Ctl::Edit, 1061, "", 325, 207, 23, 14, kReadOnly | kRight},
        {Ctl::Slider, 1070, "", 97, 253, 59, 14},
        {Ctl::Edit, 1062, "", 157, 253, 31, 14, kReadOnly | kRight},
        {Ctl::GroupBox, IDC_STATIC, "送り", 7, 235, 196, 40},
        {Ctl::Radio, 1059, "横送り", 14, 253, 35, 10, kGroup},
        {Ctl::Radio, 1060, "縦送り", 55, 253, 35, 10},
        {Ctl::GroupBox, IDC_STATIC, "丸みの方向", 228, 235, 92, 40},
        {Ctl::Radio, 1072, "縦", 244, 253, 23, 10, kGroup},
        {Ctl::Radio, 1073, "横", 280, 253, 23, 10},
    }};

// "タイプ１" is a group of its own; "タイプ４" closes the type group. Both
// stay hidden and disabled.
const DialogTemplate kCrystalTemplate{
    152, "結晶", 339, 245,
    {
        {Ctl::DefButton, 1, "OK", 207, 224, 50, 14},
        {Ctl::Button, 2, "ｷｬﾝｾﾙ", 268, 224, 50, 14},
        {Ctl::Frame, 1063, "", 7, 7, 179, 188},
        {Ctl::Frame, 1064, "", 202, 7, 130, 115},
        {Ctl::Slider, 1066, "", 219, 140, 84, 14, kTicksBoth},
        {Ctl::Static, IDC_STATIC, "半径", 196, 140, 15, 8},
        {Ctl::Edit, 1055, "", 309, 140, 23, 14, kReadOnly | kRight},
        {Ctl::Slider, 1067, "", 219, 162, 84, 14, kTicksBoth},
        {Ctl::Static, IDC_STATIC, "光源", 196, 162, 15, 8},
        {Ctl::Edit, 1056, "", 309, 162, 23, 14, kReadOnly | kRight},
        {Ctl::Slider, 1068, "", 219, 184, 84, 14, kTicksBoth},
        {Ctl::Static, IDC_STATIC, "陰影", 196, 184, 15, 8},
        {Ctl::Edit, 1057, "", 309, 184, 23, 14, kReadOnly | kRight},
        {Ctl::GroupBox, IDC_STATIC, "タイプ", 46, 202, 90, 36},
        {Ctl::Radio, 1059, "タイプ１", 63, 211, 38, 10, kGroup | kHidden | kDisabled},
        {Ctl::Radio, 1060, "上向き", 58, 218, 35, 10, kGroup},
        {Ctl::Radio, 1061, "下向き", 96, 218, 35, 10},
        {Ctl::Radio, 1062, "タイプ４", 95, 209, 38, 10, kHidden | kDisabled},
    }};

// The twelve type buttons form one group from "右から", in this order.
const DialogTemplate kTwillTemplate{
    154, "ツイル", 339, 245,
    {
        {Ctl::DefButton, 1, "OK", 222, 224, 50, 14},
        {Ctl::Button, 2, "ｷｬﾝｾﾙ", 282, 224, 50, 14},
        {Ctl::Radio, 1187, "右から", 13, 163, 35, 10, kGroup},
        {Ctl::Radio, 1062, "左から", 52, 163, 35, 10},
        {Ctl::Radio, 1195, "上から", 90, 163, 35, 10},
        {Ctl::Radio, 1072, "下から", 128, 163, 35, 10},
        {Ctl::Radio, 1060, "左右１", 13, 187, 34, 10},
        {Ctl::Radio, 1061, "左右２", 52, 187, 34, 10},
        {Ctl::Radio, 1193, "上下１", 90, 187, 34, 10},
        {Ctl::Radio, 1194, "上下２", 128, 187, 34, 10},
        {Ctl::Radio, 1059, "編目１", 13, 209, 34, 10},
        {Ctl::Radio, 1188, "編目２", 52, 209, 34, 10},
        {Ctl::Radio, 1073, "球面", 90, 209, 30, 10},
        {Ctl::Radio, 1075, "四角錘", 128, 209, 37, 10},
        {Ctl::Slider, 1066, "", 219, 140, 84, 14, kTicksBoth | kGroup},
        {Ctl::Slider, 1067, "", 219, 163, 84, 14, kTicksBoth},
        {Ctl::Slider, 1068, "", 219, 186, 84, 14, kTicksBoth},
        {Ctl::Edit, 1055, "", 306, 140, 23, 14, kReadOnly | kRight},
        {Ctl::Edit, 1056, "", 306, 163, 23, 14, kReadOnly | kRight},
        {Ctl::Edit, 1057, "", 306, 186, 23, 14, kReadOnly | kRight},
        {Ctl::Frame, 1063, "", 7, 7, 179, 118},
        {Ctl::Frame, 1064, "", 202, 7, 130, 115},
        {Ctl::Static, IDC_STATIC, "半径", 196, 140, 15, 8},
        {Ctl::Static, IDC_STATIC, "光源", 196, 163, 15, 8},
        {Ctl::Static, IDC_STATIC, "陰影", 196, 186, 15, 8},
        {Ctl::GroupBox, IDC_STATIC, "タイプ", 7, 137, 167, 101},
    }};

// The pattern dialog: each control group (label, slider, echo) can be
// hidden whole by the mode.
const DialogTemplate kPatternTemplate{
    185, "ﾀﾞｲｱﾛｸﾞ", 339, 245,
    {
        {Ctl::DefButton, 1, "OK", 207, 224, 50, 14},
        {Ctl::Button, 2, "ｷｬﾝｾﾙ", 268, 224, 50, 14},
        {Ctl::Frame, 1063, "", 7, 7, 179, 188},
        {Ctl::Frame, 1064, "", 202, 7, 130, 115},
        {Ctl::Static, 1185, "間隔", 196, 131, 44, 8},
        {Ctl::Slider, 1066, "", 242, 128, 64, 14, kTicksBoth},
        {Ctl::Edit, 1055, "", 309, 128, 23, 14, kReadOnly | kRight},
        {Ctl::Static, 1184, "半径", 196, 149, 44, 8},
        {Ctl::Slider, 1067, "", 242, 146, 64, 14, kTicksBoth},
        {Ctl::Edit, 1056, "", 309, 146, 23, 14, kReadOnly | kRight},
        {Ctl::Static, 1204, "明るさ", 196, 167, 44, 8},
        {Ctl::Slider, 1068, "", 242, 164, 64, 14, kTicksBoth},
        {Ctl::Edit, 1057, "", 309, 164, 23, 14, kReadOnly | kRight},
        {Ctl::Static, 1205, "陰影", 196, 185, 44, 8},
        {Ctl::Slider, 1069, "", 242, 182, 64, 14, kTicksBoth},
        {Ctl::Edit, 1061, "", 309, 182, 23, 14, kReadOnly | kRight},
        {Ctl::Static, 1207, "光源の位置", 196, 203, 44, 8},
        {Ctl::Slider, 1070, "", 242, 200, 64, 14, kTicksBoth},
        {Ctl::Edit, 1062, "", 309, 200, 23, 14, kReadOnly | kRight},
        {Ctl::GroupBox, 1206, "背景色", 7, 200, 120, 38},
        {Ctl::Frame, 1048, "", 17, 215, 36, 16},
        {Ctl::Button, 1059, "カラー設定", 65, 216, 52, 14},
    }};

// Takes the pile dialog's 309 by 235 size and its two frames at the same places, but puts its one
// slider row under the detail pane, on the OK and Cancel row. The label is at y 217, and the
// slider and echo are at 214, the buttons' y. The slider is 94 wide from x 54, so it ends at 148
// and the echo at 152 leaves 4 units. The label carries id 1185, as the first label of the pattern
// and pile dialogs does, instead of IDC_STATIC. No entry here has kGroup, unlike the pile dialog,
// whose OK starts a new group.
const DialogTemplate kPolygonMosaicTemplate{
    186, "ﾀﾞｲｱﾛｸﾞ", 309, 235,
    {
        {Ctl::Frame, 1063, "", 7, 7, 176, 187},
        {Ctl::Frame, 1064, "", 191, 7, 111, 106},
        {Ctl::Static, 1185, "一辺の長さ", 7, 217, 44, 8},
        {Ctl::Slider, 1066, "", 54, 214, 94, 14, kTicksBoth},
        {Ctl::Edit, 1055, "", 152, 214, 24, 14, kReadOnly | kRight},
        {Ctl::DefButton, 1, "OK", 194, 214, 50, 14},
        {Ctl::Button, 2, "ｷｬﾝｾﾙ", 252, 214, 50, 14},
    }};

}  // namespace resources
