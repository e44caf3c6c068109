/*
 * Holds the two dialog templates of the photomosaic generator as constant data: a large settings
 * dialog and a small progress dialog with a stop button. Each entry gives a control kind, an id,
 * its text, then x, y, width and height, and optional style flags; IDC_STATIC is the id shared by
 * labels and boxes that carry no id of their own. kGroup marks the first control of a run, so each
 * run of radio buttons starts at the radio that carries it.
 */
#include "resources/GeneratorTemplates.h"

namespace resources {
using platform::Ctl;
using namespace platform;  // styles

// Dialog 209, 350 by 292 units, in five bands from top to bottom: sizes, colour correction, tile
// choice, best-tile measure and counts, with the save, open, reset, OK and cancel buttons below.
// Only the enlarged size (1057, 1058) and the cell size (1061, 1062) can be typed; the other size
// edits are read-only. Each slider shows its value in the read-only edit to its right, for example
// 1251 in 1256 and 1071 in 1261. The first keep-ratio box 1247, the radio 1195, the 初期画像 label and
// the list 1199 start hidden, so only two tile-choice radios show.
const DialogTemplate kMosaicSettingsTemplate{
    209, "フォトモザイク設定", 350, 292,
    {
        // Sizes: picture, enlarged picture, selected tile, cell.
        {Ctl::Static, IDC_STATIC, "幅（ピクセル）", 128, 8, 60, 8},
        {Ctl::Static, IDC_STATIC, "高さ（ピクセル）", 192, 8, 66, 8},
        {Ctl::Static, IDC_STATIC, "元の画像サイズ", 7, 22, 118, 8},
        {Ctl::Edit, 1055, "", 128, 20, 58, 12, kReadOnly | kRight},
        {Ctl::Edit, 1056, "", 192, 20, 58, 12, kReadOnly | kRight},
        {Ctl::Static, IDC_STATIC, "拡大後の画像サイズ", 7, 38, 118, 8},
        {Ctl::Edit, 1057, "", 128, 36, 58, 12, kRight},
        {Ctl::Edit, 1058, "", 192, 36, 58, 12, kRight},
        {Ctl::CheckBox, 1247, "縦横比を保つ", 256, 37, 72, 10, kHidden},
        {Ctl::Static, IDC_STATIC, "コマ画像リスト選択画像サイズ", 7, 54, 118, 8},
        {Ctl::Edit, 1059, "", 128, 52, 58, 12, kReadOnly | kRight},
        {Ctl::Edit, 1060, "", 192, 52, 58, 12, kReadOnly | kRight},
        {Ctl::Static, IDC_STATIC, "一コマの画像サイズ", 7, 70, 118, 8},
        {Ctl::Edit, 1061, "", 128, 68, 58, 12, kRight},
        {Ctl::Edit, 1062, "", 192, 68, 58, 12, kRight},
        {Ctl::CheckBox, 1248, "縦横比を保つ", 256, 69, 72, 10},

        // Colour correction.
        {Ctl::GroupBox, IDC_STATIC, "色補正", 7, 88, 336, 62},
        {Ctl::CheckBox, 1249, "コマ画像を補正する。", 15, 102, 100, 10},
        {Ctl::Slider, 1251, "", 120, 100, 170, 14, kNoTicks},
        {Ctl::Edit, 1256, "", 296, 101, 30, 12, kReadOnly | kRight},
        {Ctl::CheckBox, 1250, "背景画像を補正する。", 15, 118, 100, 10},
        {Ctl::Slider, 1252, "", 120, 116, 170, 14, kNoTicks},
        {Ctl::Edit, 1257, "", 296, 117, 30, 12, kReadOnly | kRight},
        {Ctl::CheckBox, 1262, "背景画像を透過する。", 15, 134, 100, 10},
        {Ctl::Slider, 1263, "", 120, 132, 170, 14, kNoTicks},
        {Ctl::Edit, 1264, "", 296, 133, 30, 12, kReadOnly | kRight},

        // How tiles are chosen.
        {Ctl::GroupBox, IDC_STATIC, "コマ画像選択方法", 7, 156, 150, 72},
        {Ctl::Radio, 1194, "最適画像", 15, 170, 56, 10, kGroup},
        {Ctl::Radio, 1195, "リスト順全範囲", 15, 206, 80, 10, kHidden},
        {Ctl::Radio, 1072, "リスト順繰返し", 75, 170, 78, 10},
        {Ctl::Static, IDC_STATIC, "バラバラ度", 15, 190, 42, 8, kGroup},
        {Ctl::Slider, 1253, "", 58, 188, 70, 14, kNoTicks},
        {Ctl::Edit, 1258, "", 130, 189, 22, 12, kReadOnly | kRight},
        {Ctl::Static, IDC_STATIC, "初期画像", 100, 206, 40, 8, kHidden},
        {Ctl::ListBox, 1199, "", 100, 214, 60, 10, kHidden},

        // How the best tile is measured.
        {Ctl::GroupBox, IDC_STATIC, "最適画像選抜の計算方法", 163, 156, 180, 72},
        {Ctl::Radio, 1268, "赤、緑、青", 171, 170, 58, 10, kGroup},
        {Ctl::Radio, 1269, "色相、彩度、明るさ", 233, 170, 100, 10},
        {Ctl::Static, 1270, "赤を重視", 171, 186, 50, 8, kGroup},
        {Ctl::Slider, 1254, "", 222, 184, 84, 14, kNoTicks},
        {Ctl::Edit, 1259, "", 310, 185, 26, 12, kReadOnly | kRight},
        {Ctl::Static, 1271, "緑を重視", 171, 200, 50, 8},
        {Ctl::Slider, 1255, "", 222, 198, 84, 14, kNoTicks},
        {Ctl::Edit, 1260, "", 310, 199, 26, 12, kReadOnly | kRight},
        {Ctl::Static, 1272, "青を重視", 171, 214, 50, 8},
        {Ctl::Slider, 1071, "", 222, 212, 84, 14, kNoTicks},
        {Ctl::Edit, 1261, "", 310, 213, 26, 12, kReadOnly | kRight},

        // Counts.
        {Ctl::GroupBox, IDC_STATIC, "枚数の確認", 7, 232, 336, 30},
        {Ctl::Static, IDC_STATIC, "総コマ数", 15, 246, 42, 8},
        {Ctl::Edit, 1064, "", 60, 244, 50, 12, kReadOnly | kRight},
        {Ctl::Static, IDC_STATIC, "使用可能なコマ画像", 125, 246, 76, 8},
        {Ctl::Edit, 1063, "", 203, 244, 50, 12, kReadOnly | kRight},

        {Ctl::Button, 1265, "設定を保存", 7, 270, 56, 14, kGroup},
        {Ctl::Button, 1266, "設定を開く", 67, 270, 56, 14},
        {Ctl::Button, 1267, "初期値に戻す", 127, 270, 60, 14},
        {Ctl::DefButton, 1, "OK", 237, 270, 50, 14},
        {Ctl::Button, 2, "ｷｬﾝｾﾙ", 293, 270, 50, 14},
    }};

// Dialog 210, 110 by 44 units, whose only visible control is the stop button 1248. The OK (1) and
// cancel (2) buttons exist but are hidden at the origin with a size of 10 by 10. The id 1248 is
// also the cell keep-ratio box in dialog 209, which is allowed because ids only need to differ
// within one dialog.
const DialogTemplate kProcessingTemplate{
    210, "処理中", 110, 44,
    {
        {Ctl::Button, 1248, "中止", 30, 15, 50, 14},
        {Ctl::DefButton, 1, "OK", 0, 0, 10, 10, kHidden},
        {Ctl::Button, 2, "キャンセル", 0, 0, 10, 10, kHidden},
    }};

}  // namespace resources
