#include "resources/FilterTemplates.h"

namespace resources {
using platform::Ctl;
using namespace platform;  // styles

// One dialog for twenty-nine effects; the second slider and the colour
// setting show only in the modes that use them.
const DialogTemplate kSprayTemplate{
    175, "スプレー", 315, 211,
    {
        {Ctl::DefButton, 1, "OK", 183, 190, 50, 14},
        {Ctl::Button, 2, "ｷｬﾝｾﾙ", 245, 190, 50, 14},
        {Ctl::Frame, 1063, "", 7, 7, 158, 115},
        {Ctl::Frame, 1064, "", 177, 7, 130, 115},
        {Ctl::Static, 1217, "半径", 7, 135, 15, 8},
        {Ctl::Slider, 1066, "", 28, 135, 107, 14, kTicksBoth},
        {Ctl::Edit, 1055, "", 141, 135, 23, 14, kReadOnly | kRight},
        {Ctl::Static, 1212, "角度", 7, 157, 15, 8, kHidden},
        {Ctl::Slider, 1067, "", 28, 157, 107, 14, kTicksBoth | kHidden},
        {Ctl::Edit, 1056, "", 141, 157, 23, 14, kReadOnly | kRight | kHidden},
        {Ctl::GroupBox, 1226, "Static", 173, 133, 135, 40, kHidden},
        {Ctl::Frame, 1224, "", 192, 146, 38, 18, kHidden},
        {Ctl::Button, 1225, "カラー設定", 242, 148, 50, 14, kHidden},
    }};

// The moving spray lays its controls out again when it opens, from the size
// of the screen.
const DialogTemplate kSprayMoveTemplate{
    191, "スプレー（移動）", 363, 225,
    {
        {Ctl::DefButton, 1, "OK", 219, 65, 50, 14},
        {Ctl::Button, 2, "ｷｬﾝｾﾙ", 218, 100, 50, 14},
        {Ctl::Frame, 1064, "", 7, 7, 194, 107},
        {Ctl::Slider, 1066, "", 85, 204, 107, 14, kTicksBoth},
        {Ctl::Edit, 1055, "", 201, 204, 23, 14, kReadOnly | kRight},
        {Ctl::Static, 1213, "半径", 65, 210, 15, 8},
        {Ctl::ComboBox, 1214, "", 77, 170, 96, 132},
        {Ctl::Static, 1215, "方向", 107, 133, 15, 8},
    }};

}  // namespace resources
