/*
 * Holds the two poster dialogs. One splits the mosaic into printable sheets: the user enters tiles
 * per sheet and reads back the derived sheet counts and sizes next to the mosaic's own figures.
 * The other chooses a single sheet to render by its column and row.
 */
#include "resources/PosterTemplates.h"

namespace resources {
using platform::Ctl;
using namespace platform;  // styles

// Dialog 216, 440 by 258 units. On the left only the tiles-per-sheet pair 1281 and 1282 can be
// typed; the sheet counts (1279, 1280), the cell size (1285, 1286) and the sheet size (1283, 1284)
// are read-only. Beside the limit slider 1066, the label 1287 and the paper-size label 1288 have
// ids so their text can be set later. The right box shows the mosaic's tile counts, picture size
// and cell size read-only, above a 200 by 130 frame 1293. kGroup on the first edit and on OK
// closes the runs before them.
const DialogTemplate kDivideSettingTemplate{
    216, "設定", 440, 258,
    {
        // Left: the division the user chooses.
        {Ctl::GroupBox, IDC_STATIC, "分割設定", 7, 7, 206, 219},
        {Ctl::Static, IDC_STATIC, "分割画像一枚あたりのコマ数", 13, 24, 106, 8},
        {Ctl::Edit, 1281, "", 121, 22, 40, 14, kRight | kGroup},
        {Ctl::Edit, 1282, "", 165, 22, 40, 14, kRight},
        {Ctl::Static, IDC_STATIC, "分割数", 13, 44, 106, 8},
        {Ctl::Edit, 1279, "", 121, 42, 40, 14, kReadOnly | kRight},
        {Ctl::Edit, 1280, "", 165, 42, 40, 14, kReadOnly | kRight},
        {Ctl::Static, IDC_STATIC, "一コマの画像サイズ", 13, 64, 106, 8},
        {Ctl::Edit, 1285, "", 121, 62, 40, 14, kReadOnly | kRight},
        {Ctl::Edit, 1286, "", 165, 62, 40, 14, kReadOnly | kRight},
        {Ctl::GroupBox, IDC_STATIC, "分割画像サイズ", 13, 86, 194, 100},
        {Ctl::Static, IDC_STATIC, "上限値", 19, 105, 28, 8},
        {Ctl::Slider, 1066, "", 49, 100, 110, 18, kTicksBoth},
        {Ctl::Static, 1287, "", 163, 105, 38, 8},
        {Ctl::Static, IDC_STATIC, "サイズ", 19, 131, 60, 8},
        {Ctl::Edit, 1283, "", 121, 128, 40, 14, kReadOnly | kRight},
        {Ctl::Edit, 1284, "", 165, 128, 40, 14, kReadOnly | kRight},
        {Ctl::Static, 1288, "最適な用紙サイズ：", 19, 158, 182, 10},
        // Right: what the picture and the tile names give, and the preview.
        {Ctl::GroupBox, IDC_STATIC, "Orsunet設定値の確認", 220, 7, 213, 219},
        {Ctl::Static, IDC_STATIC, "幅方向コマ数", 326, 20, 50, 8},
        {Ctl::Static, IDC_STATIC, "高さ方向コマ数", 378, 20, 52, 8},
        {Ctl::Static, IDC_STATIC, "フォトモザイクコマ数", 226, 34, 98, 8},
        {Ctl::Edit, 1277, "", 326, 32, 48, 14, kReadOnly | kRight},
        {Ctl::Edit, 1278, "", 378, 32, 48, 14, kReadOnly | kRight},
        {Ctl::Static, IDC_STATIC, "フォトモザイク画像サイズ", 226, 52, 98, 8},
        {Ctl::Edit, 1273, "", 326, 50, 48, 14, kReadOnly | kRight},
        {Ctl::Edit, 1274, "", 378, 50, 48, 14, kReadOnly | kRight},
        {Ctl::Static, IDC_STATIC, "一コマの画像サイズ", 226, 70, 98, 8},
        {Ctl::Edit, 1275, "", 326, 68, 48, 14, kReadOnly | kRight},
        {Ctl::Edit, 1276, "", 378, 68, 48, 14, kReadOnly | kRight},
        {Ctl::Frame, 1293, "", 226, 90, 200, 130},
        {Ctl::DefButton, 1, "OK", 320, 236, 50, 14, kGroup},
        {Ctl::Button, 2, "ｷｬﾝｾﾙ", 383, 236, 50, 14},
    }};

// Dialog 217: two editable fields, 1289 for the column and 1290 for the row, both counted from 0
// as the label above them says. Under each field an empty label (1291, 1292) has its own id so
// that text can be put there later.
const DialogTemplate kRunOneSheetTemplate{
    217, "一枚だけ実行", 214, 133,
    {
        {Ctl::GroupBox, IDC_STATIC, "どこを実行しますか", 7, 7, 200, 98},
        {Ctl::Static, IDC_STATIC, "一番左が０番目、一番上が０番目です。実行したい場所を入力してください。", 14, 19, 186, 20},
        {Ctl::Static, IDC_STATIC, "左から", 14, 46, 26, 8},
        {Ctl::Edit, 1289, "", 42, 44, 34, 14, kRight | kGroup},
        {Ctl::Static, IDC_STATIC, "番目", 80, 46, 24, 8},
        {Ctl::Static, 1291, "", 42, 60, 160, 8},
        {Ctl::Static, IDC_STATIC, "上から", 14, 76, 26, 8},
        {Ctl::Edit, 1290, "", 42, 74, 34, 14, kRight},
        {Ctl::Static, IDC_STATIC, "番目", 80, 76, 24, 8},
        {Ctl::Static, 1292, "", 42, 90, 160, 8},
        {Ctl::DefButton, 1, "OK", 100, 112, 50, 14, kGroup},
        {Ctl::Button, 2, "ｷｬﾝｾﾙ", 157, 112, 50, 14},
    }};

}  // namespace resources
