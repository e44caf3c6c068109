#include "resources/FilterTemplates.h"

namespace resources {
using platform::Ctl;
using namespace platform;  // styles

// The history list keeps the frame's order: its lines are inserted one by
// one at their index, so it is not sorted here.
const DialogTemplate kCompositeSelectTemplate{
    164, "合成画像の設定", 323, 213,
    {
        {Ctl::DefButton, 1, "OK", 210, 192, 50, 14},
        {Ctl::Button, 2, "ｷｬﾝｾﾙ", 266, 192, 50, 14},
        {Ctl::ListBox, 1199, "", 212, 7, 104, 152},
        {Ctl::Frame, 1064, "", 7, 7, 195, 179},
        {Ctl::Static, IDC_STATIC, "現在編集中の画像に合成する\n画像を選んでください。", 217, 165, 92, 19},
    }};

const DialogTemplate kOpenMaskTemplate{
    172, "マスクを開く", 190, 76,
    {
        {Ctl::GroupBox, IDC_STATIC, "現在のマスクとの合成方法", 7, 7, 120, 62},
        {Ctl::Radio, 1059, "新規に開く", 16, 21, 100, 10, kGroup},
        {Ctl::Radio, 1060, "明るい方を採用", 16, 36, 100, 10},
        {Ctl::Radio, 1061, "暗い方を採用", 16, 51, 100, 10},
        {Ctl::DefButton, 1, "OK", 133, 7, 50, 14, kGroup},
        {Ctl::Button, 2, "ｷｬﾝｾﾙ", 133, 25, 50, 14},
    }};

// The detail pane on the left, the overview above the three sliders on the
// right; the third slider shows only in the random-tile modes.
const DialogTemplate kPileTemplate{
    195, "ﾀﾞｲｱﾛｸﾞ", 309, 235,
    {
        {Ctl::Frame, 1063, "", 7, 7, 176, 187},
        {Ctl::Frame, 1064, "", 191, 7, 111, 106},
        {Ctl::Static, 1185, "長さ", 191, 123, 18, 8},
        {Ctl::Slider, 1066, "", 209, 120, 67, 14, kTicksBoth},
        {Ctl::Edit, 1055, "", 278, 120, 24, 14, kReadOnly | kRight},
        {Ctl::Static, 1184, "明暗", 191, 141, 18, 8},
        {Ctl::Slider, 1067, "", 209, 138, 67, 14, kTicksBoth},
        {Ctl::Edit, 1056, "", 278, 138, 24, 14, kReadOnly | kRight},
        {Ctl::Static, 1204, "太さ", 191, 159, 18, 8},
        {Ctl::Slider, 1068, "", 209, 156, 67, 14, kTicksBoth},
        {Ctl::Edit, 1057, "", 278, 156, 24, 14, kReadOnly | kRight},
        {Ctl::GroupBox, IDC_STATIC, "光沢", 191, 176, 111, 28},
        {Ctl::Radio, 1059, "光沢あり", 197, 188, 48, 10, kGroup},
        {Ctl::Radio, 1060, "光沢なし", 250, 188, 48, 10},
        {Ctl::DefButton, 1, "OK", 194, 214, 50, 14, kGroup},
        {Ctl::Button, 2, "ｷｬﾝｾﾙ", 252, 214, 50, 14},
    }};

const DialogTemplate kReducedImageTemplate{
    199, "縮小画像", 186, 70,
    {
        {Ctl::Static, IDC_STATIC, "何分の一に縮小しますか", 7, 8, 120, 8},
        {Ctl::Slider, 1066, "", 7, 22, 118, 15, kTicksBoth},
        {Ctl::Edit, 1055, "", 129, 22, 50, 14, kReadOnly | kRight},
        {Ctl::DefButton, 1, "OK", 70, 49, 50, 14, kGroup},
        {Ctl::Button, 2, "ｷｬﾝｾﾙ", 129, 49, 50, 14},
    }};

}  // namespace resources
