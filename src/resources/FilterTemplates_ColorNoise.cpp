/*
 * Defines seven templates: tone, colour adjustment, histogram, added noise, offset shake,
 * brightness maximum and minimum, and shake. The preview dialogs keep the blur dialog's pane ids
 * and places: 1063 at 7,7 with size 176 by 187, and 1064 at 191,7 with size 111 by 106. Most also
 * keep OK and Cancel at x 194 and 252. So the same id means the same place across these dialogs,
 * while the height and the rows below change.
 */
#include "resources/FilterTemplates.h"

namespace resources {
using platform::Ctl;
using namespace platform;  // styles

// The preview dialogs of this group share the panes of the blur dialog: the
// detail pane on the left, the overview at the top right.

const DialogTemplate kToneTemplate{
    143, "W", 309, 235,
    {
        {Ctl::Frame, 1063, "", 7, 7, 176, 187},
        {Ctl::Frame, 1064, "", 191, 7, 111, 106},
        {Ctl::Static, 1190, "Static", 7, 217, 30, 8},
        {Ctl::Slider, 1066, "", 38, 214, 118, 14, kTicksBoth},
        {Ctl::Edit, 1055, "", 160, 214, 22, 14, kReadOnly | kRight},
        {Ctl::Spin, 1189, "", 160, 196, 10, 14, kHidden},
        {Ctl::Slider, 1196, "", 191, 150, 100, 15, kHidden},
        {Ctl::DefButton, 1, "OK", 194, 214, 50, 14, kGroup},
        {Ctl::Button, 2, "ｷｬﾝｾﾙ", 252, 214, 50, 14},
    }};

// Three identical rows 18 units apart, at y 200, 218 and 236. Within each column the ids climb by
// one per row: labels 1069 to 1071, sliders 1066 to 1068, echoes 1055 to 1057. The hidden buttons
// are 1073 to 1075 and 1076 to 1078, and the hidden statics 1079 to 1081. The reset button 1072
// sits under the rows, and the dialog is 40 units taller than blur to hold them.
const DialogTemplate kColorAdjustTemplate{
    136, "ﾀﾞｲｱﾛｸﾞ", 309, 275,
    {
        {Ctl::Frame, 1063, "", 7, 7, 176, 187},
        {Ctl::Frame, 1064, "", 191, 7, 111, 106},
        {Ctl::Static, 1069, "1234", 7, 203, 52, 8, kCenter},
        {Ctl::Slider, 1066, "", 60, 200, 96, 14, kTicksBoth},
        {Ctl::Edit, 1055, "", 160, 200, 24, 14, kReadOnly | kRight},
        {Ctl::Button, 1073, "詳細", 190, 200, 24, 14, kHidden},
        {Ctl::Button, 1076, "拡張", 216, 200, 24, 14, kHidden},
        {Ctl::Static, 1079, "Static", 244, 203, 60, 8, kHidden},
        {Ctl::Static, 1070, "1234", 7, 221, 52, 8, kCenter},
        {Ctl::Slider, 1067, "", 60, 218, 96, 14, kTicksBoth},
        {Ctl::Edit, 1056, "", 160, 218, 24, 14, kReadOnly | kRight},
        {Ctl::Button, 1074, "詳細", 190, 218, 24, 14, kHidden},
        {Ctl::Button, 1077, "拡張", 216, 218, 24, 14, kHidden},
        {Ctl::Static, 1080, "Static", 244, 221, 60, 8, kHidden},
        {Ctl::Static, 1071, "1234", 7, 239, 52, 8, kCenter},
        {Ctl::Slider, 1068, "", 60, 236, 96, 14, kTicksBoth},
        {Ctl::Edit, 1057, "", 160, 236, 24, 14, kReadOnly | kRight},
        {Ctl::Button, 1075, "詳細", 190, 236, 24, 14, kHidden},
        {Ctl::Button, 1078, "拡張", 216, 236, 24, 14, kHidden},
        {Ctl::Static, 1081, "Static", 244, 239, 60, 8, kHidden},
        {Ctl::Button, 1072, "リセット", 7, 254, 50, 14},
        {Ctl::DefButton, 1, "OK", 194, 254, 50, 14, kGroup},
        {Ctl::Button, 2, "ｷｬﾝｾﾙ", 252, 254, 50, 14},
    }};

// Radios 1059 to 1062 choose the channel. The minimum slider sits above frame 1188 and the maximum
// slider below it, so the two bracket the frame. OK and Cancel, at y 258, stand beside the frame
// rather than on the last row.
const DialogTemplate kHistogramTemplate{
    141, "ヒストグラム補正", 309, 299,
    {
        {Ctl::Frame, 1063, "", 7, 7, 176, 187},
        {Ctl::Frame, 1064, "", 191, 7, 111, 106},
        {Ctl::Radio, 1059, "RGB", 195, 122, 30, 10, kGroup},
        {Ctl::Radio, 1060, "R", 231, 122, 20, 10},
        {Ctl::Radio, 1061, "G", 256, 122, 20, 10},
        {Ctl::Radio, 1062, "B", 281, 122, 20, 10},
        {Ctl::Static, 1185, "最小値", 7, 203, 26, 8, kGroup},
        {Ctl::Slider, 1066, "", 34, 200, 148, 14, kTicksBoth},
        {Ctl::Edit, 1055, "", 186, 200, 22, 14, kReadOnly | kRight},
        // 255 levels and the frame fit in 174 units (261 pixels).
        {Ctl::Frame, 1188, "", 7, 217, 174, 58},
        {Ctl::Static, 1184, "最大値", 7, 281, 26, 8},
        {Ctl::Slider, 1067, "", 34, 278, 148, 14, kTicksBoth},
        {Ctl::Edit, 1056, "", 186, 278, 22, 14, kReadOnly | kRight},
        {Ctl::DefButton, 1, "OK", 194, 258, 50, 14},
        {Ctl::Button, 2, "ｷｬﾝｾﾙ", 252, 258, 50, 14},
    }};

// Its two sizes are edits with spin buttons, 1189 beside 1055 and 1191 beside 1056, in place of
// sliders. Their ranges appear only in the labels. Button 1072 is labelled as a display update.
const DialogTemplate kAddNoiseTemplate{
    144, "ノイズを加える", 309, 241,
    {
        {Ctl::Frame, 1063, "", 7, 7, 176, 187},
        {Ctl::Frame, 1064, "", 191, 7, 111, 106},
        {Ctl::GroupBox, IDC_STATIC, "ノイズの色", 191, 118, 111, 34},
        {Ctl::Frame, 1048, "", 199, 131, 30, 14},
        {Ctl::Button, 1057, "カラー設定", 238, 131, 56, 14},
        {Ctl::GroupBox, IDC_STATIC, "ノイズタイプ", 191, 156, 111, 28},
        {Ctl::Radio, 1059, "均等", 199, 168, 40, 10, kGroup},
        {Ctl::Radio, 1060, "ランダム", 245, 168, 50, 10},
        {Ctl::Static, IDC_STATIC, "大きさ(1～10)", 7, 203, 54, 8, kGroup},
        {Ctl::Edit, 1055, "", 62, 200, 28, 14, kRight},
        {Ctl::Spin, 1189, "", 90, 200, 11, 14},
        {Ctl::Static, IDC_STATIC, "粗さ(10～10000)", 110, 203, 64, 8},
        {Ctl::Edit, 1056, "", 176, 200, 30, 14, kRight},
        {Ctl::Spin, 1191, "", 206, 200, 11, 14},
        {Ctl::Button, 1072, "表示の更新", 7, 220, 56, 14},
        {Ctl::DefButton, 1, "OK", 194, 220, 50, 14},
        {Ctl::Button, 2, "ｷｬﾝｾﾙ", 252, 220, 50, 14},
    }};

// Has no preview panes. Two slider rows have a direction label at each end and an echo, with
// hidden sliders 1196 and 1198 under them. At 208 by 96 units it is the smallest template in this
// file.
const DialogTemplate kOffsetShakeTemplate{
    146, "ぶれ", 208, 96,
    {
        {Ctl::GroupBox, IDC_STATIC, "ずらし量", 7, 7, 194, 60},
        {Ctl::Static, IDC_STATIC, "左", 15, 25, 10, 8},
        {Ctl::Slider, 1066, "", 27, 22, 120, 14, kTicksBoth},
        {Ctl::Static, IDC_STATIC, "右", 149, 25, 10, 8},
        {Ctl::Edit, 1055, "", 163, 22, 30, 14, kReadOnly | kRight},
        {Ctl::Static, IDC_STATIC, "上", 15, 46, 10, 8},
        {Ctl::Slider, 1067, "", 27, 43, 120, 14, kTicksBoth},
        {Ctl::Static, IDC_STATIC, "下", 149, 46, 10, 8},
        {Ctl::Edit, 1056, "", 163, 43, 30, 14, kReadOnly | kRight},
        {Ctl::Slider, 1196, "", 27, 70, 60, 14, kHidden},
        {Ctl::Slider, 1198, "", 90, 70, 60, 14, kHidden},
        {Ctl::DefButton, 1, "OK", 93, 75, 50, 14, kGroup},
        {Ctl::Button, 2, "ｷｬﾝｾﾙ", 151, 75, 50, 14},
    }};

// Nine shape radios in two columns: 1059 to 1062, then 1187, 1188 and 1193 to 1195, so the ids do
// not run in one sequence. The radius label's kGroup ends the radio group before the slider.
const DialogTemplate kBrightMaxMinTemplate{
    147, "ﾀﾞｲｱﾛｸﾞ", 309, 235,
    {
        {Ctl::Frame, 1063, "", 7, 7, 176, 187},
        {Ctl::Frame, 1064, "", 191, 7, 111, 106},
        // The group box lies inside the radio group and does not end it.
        {Ctl::Radio, 1059, "円形", 199, 131, 46, 10, kGroup},
        {Ctl::Radio, 1060, "矩形", 249, 131, 46, 10},
        {Ctl::GroupBox, IDC_STATIC, "形状", 191, 118, 111, 86},
        {Ctl::Radio, 1061, "ひし形", 199, 145, 46, 10},
        {Ctl::Radio, 1062, "水平", 249, 145, 46, 10},
        {Ctl::Radio, 1187, "垂直", 199, 159, 46, 10},
        {Ctl::Radio, 1188, "右斜め", 249, 159, 46, 10},
        {Ctl::Radio, 1193, "左斜め", 199, 173, 46, 10},
        {Ctl::Radio, 1194, "十字", 249, 173, 46, 10},
        {Ctl::Radio, 1195, "斜め十時", 199, 187, 50, 10},
        {Ctl::Static, IDC_STATIC, "半径", 7, 217, 16, 8, kGroup},
        {Ctl::Slider, 1066, "", 26, 214, 130, 14, kTicksBoth},
        {Ctl::Edit, 1055, "", 160, 214, 22, 14, kReadOnly | kRight},
        {Ctl::Slider, 1196, "", 191, 150, 100, 15, kHidden},
        {Ctl::DefButton, 1, "OK", 194, 214, 50, 14},
        {Ctl::Button, 2, "ｷｬﾝｾﾙ", 252, 214, 50, 14},
    }};

// Six direction radios: 1059 to 1062, then 1187 and 1188. The hidden progress bar's kGroup ends
// their group. The panes are listed after the radios but keep the same places as in the other
// dialogs.
const DialogTemplate kShakeTemplate{
    140, "ぶれ", 309, 208,
    {
        {Ctl::Radio, 1059, "水平", 199, 131, 46, 10, kGroup},
        {Ctl::Radio, 1060, "垂直", 249, 131, 46, 10},
        {Ctl::Radio, 1061, "右斜め", 199, 145, 46, 10},
        {Ctl::Radio, 1062, "左斜め", 249, 145, 46, 10},
        {Ctl::Radio, 1187, "縦横四方", 199, 159, 48, 10},
        // The group box lies inside the radio group and does not end it.
        {Ctl::GroupBox, IDC_STATIC, "方向", 191, 118, 111, 58},
        {Ctl::Radio, 1188, "斜め四方", 249, 159, 48, 10},
        {Ctl::Progress, 1186, "", 84, 27, 150, 8, kSmooth | kHidden | kGroup},
        {Ctl::Frame, 1064, "", 191, 7, 111, 106},
        {Ctl::Frame, 1063, "", 7, 7, 176, 187},
        {Ctl::DefButton, 1, "OK", 194, 187, 50, 14},
        {Ctl::Button, 2, "ｷｬﾝｾﾙ", 252, 187, 50, 14},
    }};

}  // namespace resources
