/*
 * Defines the time-lapse capture's three windows as constant dialog templates. Each template gives
 * a number, a title, a width and height in dialog units, and a control list. Each control has a
 * kind, an id, a text, a position, a size and optional style flags. The area and range windows
 * have an empty title. They keep OK and Cancel (ids 1 and 2) only as hidden buttons, next to their
 * own capture buttons.
 */
#include "resources/CaptureTemplates.h"

namespace resources {
using platform::Ctl;
using namespace platform;  // styles

// 200 x 160 units make the 300 x 240 pixels of the first capture range.
const DialogTemplate kCaptureAreaTemplate{
    165, "", 200, 160,
    {
        {Ctl::DefButton, 1, "確定", 8, 118, 50, 14, kHidden},
        {Ctl::Button, 2, "ｷｬﾝｾﾙ", 64, 118, 50, 14, kHidden},
        {Ctl::Static, IDC_STATIC,
         "このウィンドウをコマドリしたい部分に移動して、コマドリスタートボタンを押してください。", 8, 8, 184, 40},
        {Ctl::Button, 1229, "コマドリスタート", 8, 138, 90, 14},
        {Ctl::Button, 1231, "試し撮り", 104, 138, 60, 14},
    }};

// The buttons sit at the top left, so that they stay in reach when the
// window is made small.
const DialogTemplate kCaptureRangeTemplate{
    200, "", 200, 150,
    {
        {Ctl::Button, 1230, "試し撮り", 6, 6, 60, 14},
        {Ctl::Button, 1232, "範囲設定", 72, 6, 60, 14},
        {Ctl::DefButton, 1, "OK", 6, 26, 50, 14, kHidden},
        {Ctl::Button, 2, "ｷｬﾝｾﾙ", 62, 26, 50, 14, kHidden},
    }};

// The folder edit is read-only and gets its path through the browse button 1235. The free-space
// static 1245 carries a leading label, ready to take a value after it. Each stop condition is a
// checkbox, then its edit, then its unit label, all on one row. The free-space condition's
// checkbox is disabled from the start, while its edit is not.
const DialogTemplate kCaptureSettingsTemplate{
    202, "コマ撮り設定", 270, 198,
    {
        {Ctl::GroupBox, IDC_STATIC, "保存先フォルダ", 7, 7, 256, 52},
        {Ctl::Edit, 1236, "", 14, 21, 190, 14, kReadOnly | kGroup},
        {Ctl::Button, 1235, "参照...", 208, 21, 48, 14},
        {Ctl::Static, 1245, "ディスクドライブの空き容量　・・・＞　", 14, 42, 242, 10},
        {Ctl::Static, IDC_STATIC, "ファイル名の先頭文字列", 14, 68, 98, 10},
        {Ctl::Edit, 1246, "", 116, 66, 90, 14},
        {Ctl::Static, IDC_STATIC, "撮影間隔", 14, 88, 98, 10},
        {Ctl::Edit, 1233, "", 116, 86, 60, 14, kRight},
        {Ctl::Static, IDC_STATIC, "ミリ秒", 180, 88, 40, 10},
        {Ctl::GroupBox, IDC_STATIC, "停止条件", 7, 106, 256, 68},
        {Ctl::CheckBox, 1240, "コマ撮り枚数で停止", 14, 120, 98, 10},
        {Ctl::Edit, 1237, "", 116, 118, 60, 14, kRight},
        {Ctl::Static, IDC_STATIC, "枚", 180, 120, 40, 10},
        {Ctl::CheckBox, 1241, "コマ撮り時間で停止", 14, 138, 98, 10},
        {Ctl::Edit, 1238, "", 116, 136, 60, 14, kRight},
        {Ctl::Static, IDC_STATIC, "分", 180, 138, 40, 10},
        {Ctl::CheckBox, 1234, "空き容量で停止", 14, 156, 98, 10, kDisabled},
        {Ctl::Edit, 1239, "", 116, 154, 60, 14, kRight},
        {Ctl::Static, IDC_STATIC, "GB以下", 180, 156, 40, 10},
        {Ctl::DefButton, 1, "OK", 150, 180, 50, 14, kGroup},
        {Ctl::Button, 2, "ｷｬﾝｾﾙ", 206, 180, 50, 14},
    }};

}  // namespace resources
