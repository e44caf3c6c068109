#include "resources/FilterTemplates.h"

namespace resources {
using platform::Ctl;
using namespace platform;  // styles

// Nine direction buttons in one group, laid out as a compass; the centre one
// is never shown.
const DialogTemplate kContourTemplate{
    162, "輪郭を描く", 283, 212,
    {
        {Ctl::DefButton, 1, "OK", 163, 191, 50, 14},
        {Ctl::Button, 2, "ｷｬﾝｾﾙ", 219, 191, 50, 14},
        {Ctl::Static, IDC_STATIC, "輪郭検出の感度", 143, 132, 49, 8},
        {Ctl::Frame, 1063, "", 7, 7, 122, 105},
        {Ctl::Frame, 1064, "", 138, 7, 138, 106},
        {Ctl::Edit, 1055, "", 245, 132, 22, 14, kReadOnly | kRight},
        {Ctl::Slider, 1066, "", 196, 132, 45, 14, kTicksBoth},
        {Ctl::Static, IDC_STATIC, "輪郭検出の強度", 143, 153, 49, 8},
        {Ctl::Edit, 1057, "", 245, 153, 22, 14, kReadOnly | kRight},
        {Ctl::Slider, 1067, "", 196, 153, 45, 14, kTicksBoth},
        {Ctl::GroupBox, IDC_STATIC, "輪郭検出の方向", 7, 124, 121, 73},
        {Ctl::Radio, 1059, "左上", 18, 142, 30, 10, kGroup},
        {Ctl::Radio, 1060, "上", 57, 142, 23, 10},
        {Ctl::Radio, 1061, "右上", 90, 142, 30, 10},
        {Ctl::Radio, 1062, "左", 18, 159, 23, 10},
        {Ctl::Radio, 1187, "中央", 57, 159, 30, 10, kHidden},
        {Ctl::Radio, 1188, "右", 90, 159, 23, 10},
        {Ctl::Radio, 1193, "左下", 18, 177, 30, 10},
        {Ctl::Radio, 1194, "下", 57, 177, 23, 10},
        {Ctl::Radio, 1195, "右下", 90, 177, 30, 10},
    }};

// The labels and ranges of the three lower sliders change with the mode.
const DialogTemplate kSketchTemplate{
    178, "ﾀﾞｲｱﾛｸﾞ", 289, 272,
    {
        {Ctl::DefButton, 1, "OK", 173, 251, 50, 14},
        {Ctl::Button, 2, "ｷｬﾝｾﾙ", 232, 251, 50, 14},
        {Ctl::Static, 1207, "輪郭検出の感度", 141, 127, 52, 8},
        {Ctl::Frame, 1063, "", 7, 7, 121, 137},
        {Ctl::Frame, 1064, "", 142, 7, 140, 106},
        {Ctl::Edit, 1055, "", 249, 127, 22, 14, kReadOnly | kRight},
        {Ctl::Slider, 1066, "", 192, 127, 55, 14, kTicksBoth},
        {Ctl::Static, 1206, "輪郭検出の強度", 141, 149, 51, 8},
        {Ctl::Edit, 1056, "", 249, 149, 22, 14, kReadOnly | kRight},
        {Ctl::Slider, 1067, "", 192, 149, 55, 14, kTicksBoth},
        {Ctl::GroupBox, IDC_STATIC, "輪郭検出の方向", 7, 160, 121, 73},
        {Ctl::Radio, 1059, "左上", 18, 178, 30, 10, kGroup},
        {Ctl::Radio, 1060, "上", 57, 178, 23, 10},
        {Ctl::Radio, 1061, "右上", 90, 178, 30, 10},
        {Ctl::Radio, 1062, "左", 18, 195, 23, 10},
        {Ctl::Radio, 1187, "中央", 57, 195, 30, 10, kHidden},
        {Ctl::Radio, 1188, "右", 90, 195, 23, 10},
        {Ctl::Radio, 1193, "左下", 18, 213, 30, 10},
        {Ctl::Radio, 1194, "下", 57, 213, 23, 10},
        {Ctl::Radio, 1195, "右下", 90, 213, 30, 10},
        {Ctl::Static, 1208, "曖昧さ", 141, 172, 20, 8, kGroup},
        {Ctl::Edit, 1057, "", 249, 172, 22, 14, kReadOnly | kRight},
        {Ctl::Slider, 1068, "", 169, 172, 77, 14, kTicksBoth},
        {Ctl::Static, 1209, "明るさ", 141, 194, 19, 8},
        {Ctl::Edit, 1102, "", 249, 194, 22, 14, kReadOnly | kRight},
        {Ctl::Slider, 1069, "", 169, 194, 77, 14, kTicksBoth},
        {Ctl::Static, 1210, "くっきり", 141, 217, 22, 8},
        {Ctl::Edit, 1103, "", 249, 217, 22, 14, kReadOnly | kRight},
        {Ctl::Slider, 1070, "", 169, 217, 77, 14, kTicksBoth},
    }};

}  // namespace resources
