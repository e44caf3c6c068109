/*
 * Defines the blur, unsharp-mask and custom-filter templates. The first two are literal control
 * lists. The custom filter's grid of 121 edits is built by a function during static
 * initialization. CustomFilterCoefficientId gives each edit's id, both for building the grid and
 * for callers.
 */
#include "resources/FilterTemplates.h"

namespace resources {
using platform::Ctl;
using namespace platform;  // styles

// Frame 1063 on the left is the large pane and 1064 at the top right the small one; other dialogs
// reuse this layout.
const DialogTemplate kBlurTemplate{
    137, "ぼかし", 309, 235,
    {
        {Ctl::Slider, 1066, "", 26, 214, 130, 14, kTicksBoth},
        {Ctl::DefButton, 1, "OK", 194, 214, 50, 14},
        {Ctl::Button, 2, "ｷｬﾝｾﾙ", 252, 214, 50, 14},
        {Ctl::Slider, 1196, "", 149, 44, 72, 15, kHidden},
        {Ctl::Static, IDC_STATIC, "強度", 7, 220, 15, 8},
        {Ctl::Frame, 1063, "", 7, 7, 176, 187},
        {Ctl::Frame, 1064, "", 191, 7, 111, 106},
        {Ctl::Edit, 1055, "", 160, 214, 22, 14, kReadOnly | kRight},
        {Ctl::Progress, 1186, "", 84, 27, 150, 8, kSmooth | kHidden},
    }};

// The dialog's own size is not recorded with its controls; it keeps the
// margin of 7 units that its controls keep on the left and top.
const DialogTemplate kUnsharpMaskTemplate{
    138, "アンシャープマスク", 317, 200,
    {
        {Ctl::DefButton, 1, "OK", 188, 179, 50, 14},
        {Ctl::Button, 2, "ｷｬﾝｾﾙ", 246, 179, 50, 14},
        {Ctl::Frame, 1063, "", 7, 7, 140, 114},
        {Ctl::Frame, 1064, "", 163, 7, 147, 141},
        {Ctl::Static, 1185, "半径", 7, 136, 15, 8},
        {Ctl::Slider, 1066, "", 30, 136, 90, 14, kTicksBoth},
        {Ctl::Edit, 1055, "", 123, 136, 23, 14, kReadOnly | kRight},
        {Ctl::Static, 1184, "明るさ", 7, 161, 19, 8},
        {Ctl::Slider, 1067, "", 30, 161, 90, 14, kTicksBoth},
        {Ctl::Edit, 1056, "", 123, 161, 23, 14, kReadOnly | kRight},
        {Ctl::Progress, 1186, "", 152, 14, 150, 8, kSmooth | kHidden},
        {Ctl::Slider, 1196, "", 181, 63, 100, 15, kHidden},
        {Ctl::Slider, 1198, "", 182, 83, 100, 15, kHidden},
    }};

// Maps a coefficient index to its edit id. For example, n = 12 gives 1070 + 1 = 1071. For n = 118
// the id would be 1177, past 1176, so it becomes 1179 + 0 = 1179. This skips 1177 and 1178, which
// the frames of the same template use. n = 120 gives 1181, and any n outside 0..120 gives 0.
int CustomFilterCoefficientId(int n) {
  // Row 0: 1055, 1056, 1057, 1061..1068; then 1070..1176 and 1179..1181.
  static const int firstRow[11] = {1055, 1056, 1057, 1061, 1062, 1063, 1064, 1065, 1066, 1067, 1068};
  if (n < 0 || n > 120) return 0;
  if (n < 11) return firstRow[n];
  const int id = 1070 + (n - 11);
  return id <= 1176 ? id : 1179 + (id - 1177);
}

namespace {

DialogTemplate MakeCustomFilterTemplate() {
  DialogTemplate t{139, "カスタムフィルタ", 447, 293, {}};
  // For n = 23, the row is 2 and the column is 1, so the edit sits at x 45, y 62. The last edit of
  // a row ends at 20 + 250 + 21 = 291, inside the 299-wide group box.
  for (int n = 0; n < 121; ++n) {
    const int row = n / 11, column = n % 11;
    t.controls.push_back({Ctl::Edit, CustomFilterCoefficientId(n), "", 20 + 25 * column, 22 + 20 * row, 21, 14, kRight});
  }
  const std::vector<ControlTemplate> rest = {
      // The black frame around the grid.
      {Ctl::GroupBox, IDC_STATIC, "", 7, 7, 299, 269},
      {Ctl::Edit, 1182, "", 55, 248, 40, 14, kRight},
      {Ctl::Static, IDC_STATIC, "重み係数", 24, 250, 28, 8},
      {Ctl::Button, 1183, "リセット", 133, 248, 50, 14},
      {Ctl::CheckBox, 1192, "プレビュー", 193, 251, 46, 10},
      {Ctl::Progress, 1186, "", 165, 179, 140, 8, kSmooth | kHidden},
      {Ctl::Frame, 1177, "", 322, 7, 118, 116},
      {Ctl::Frame, 1178, "", 323, 132, 117, 95},
      {Ctl::DefButton, 1, "OK", 326, 264, 50, 14},
      {Ctl::Button, 2, "ｷｬﾝｾﾙ", 390, 264, 50, 14},
  };
  // Added after the grid, so the 121 edits keep indices 0 to 120 of the control list.
  t.controls.insert(t.controls.end(), rest.begin(), rest.end());
  return t;
}

}  // namespace

// Built by calling the function, since the grid is generated rather than listed.
const DialogTemplate kCustomFilterTemplate = MakeCustomFilterTemplate();

}  // namespace resources
