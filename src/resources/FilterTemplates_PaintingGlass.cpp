/*
 * Declares the dialog layouts of the light-diffusion filters (cloud, line, cross, snow) and of the
 * glass, painting and pyramid filters as DialogTemplate values. Cloud, glass, painting and pyramid
 * are written out entry by entry. Line, cross and snow are each built by MakeDiffuseTemplate from
 * a DiffuseLayout: it adds one label, slider and echo row per SliderRow, then a fixed tail of
 * preview check box, hidden progress bar, warning text and buttons. All four diffusion dialogs
 * share kSlowWarning and start their progress bars at kProgressX.
 */
#include "resources/FilterTemplates.h"

namespace resources {
using platform::Ctl;
using namespace platform;  // styles

namespace {

// The warning of the light-diffusion dialogs, whose previews can take long.
const char* const kSlowWarning =
    "このフィルタは条件により処理時間が非常に長くかかる場合があります。\n"
    "プレビューに要する時間から類推し、注意して実行してください。";

// Where the progress bars beside the preview check box start: eight or nine
// units right of the templates' places (their right ends stay), so that the
// check box keeps its place with its text whole.
constexpr int kProgressX = 63;

}  // namespace

// Written out rather than built: its warning is 56 high against the builder's 68, and its echoes
// sit 87 units right of the sliders against the builder's 86. Its progress bar runs from 63 to
// 112, which makes it 112 − 63 = 49 wide, and it starts hidden.
const DialogTemplate kDiffuseCloudTemplate{
    160, "クラウド", 263, 229,
    {
        {Ctl::Slider, 1066, "", 146, 139, 84, 14, kTicksBoth},
        {Ctl::Slider, 1067, "", 146, 163, 84, 14, kTicksBoth},
        {Ctl::DefButton, 1, "OK", 149, 208, 50, 14},
        {Ctl::Button, 2, "ｷｬﾝｾﾙ", 206, 208, 50, 14},
        {Ctl::Frame, 1063, "", 7, 7, 107, 115},
        {Ctl::Frame, 1064, "", 126, 7, 130, 115},
        {Ctl::Static, IDC_STATIC, "半径", 123, 139, 15, 8},
        {Ctl::Edit, 1055, "", 233, 139, 23, 14, kReadOnly | kRight},
        {Ctl::Static, IDC_STATIC, "閾値", 123, 163, 15, 8},
        {Ctl::Edit, 1056, "", 233, 163, 23, 14, kReadOnly | kRight},
        {Ctl::CheckBox, 1192, "プレビュー", 7, 137, 46, 10},
        {Ctl::Progress, 1186, "", kProgressX, 137, 112 - kProgressX, 7, kSmooth | kHidden},
        {Ctl::Static, IDC_STATIC, kSlowWarning, 12, 162, 91, 56},
    }};

namespace {

// The line, cross and snow dialogs differ in their number of angles and in
// where their controls sit.
struct SliderRow {
  // Id of the row's slider, paired with editId within the row, e.g. 1066 with 1055.
  int sliderId;
  // Id of the read-only, right-aligned echo placed 86 units right of the slider.
  int editId;
  // Text of the 22-wide label, which ends one unit before the slider: sliderX − 23 + 22.
  const char* label;
  // Top of the label, slider and echo alike; the caller spaces the rows, e.g. 139, 163 and 185 in
  // the line dialog.
  int y;
};

// Holds only what differs between the line, cross and snow dialogs; the frame ids, the overview's
// 130 by 115 size, the control widths and the warning's place are fixed in MakeDiffuseTemplate.
struct DiffuseLayout {
  int id;
  const char* caption;
  int cx, cy;
  // Size of the detail frame, which is always placed at (7, 7).
  int detailWidth, detailHeight;
  int overviewX;
  int sliderX;  // labels 23 units left of the sliders, edits 86 right
  std::vector<SliderRow> rows;
  // Top of the preview check box and of the progress bar beside it.
  int checkY;
  // E.g. the cross dialog's 104 gives a bar 104 − 63 = 41 wide.
  int progressRight;  // the template's right end of the progress bar
  int okX, cancelX, buttonY;
};

// Returns a new template by value whose entries follow a fixed order: the two frames, each row's
// label, slider and echo in rows order, then the check box, progress bar, warning, OK and Cancel.
// An empty rows list gives a dialog with no sliders.
DialogTemplate MakeDiffuseTemplate(const DiffuseLayout& l) {
  DialogTemplate t{l.id, l.caption, l.cx, l.cy, {}};
  t.controls.push_back({Ctl::Frame, 1063, "", 7, 7, l.detailWidth, l.detailHeight});
  t.controls.push_back({Ctl::Frame, 1064, "", l.overviewX, 7, 130, 115});
  // In the line dialog, a sliderX of 138 puts the labels at 115 (ending at 137), the sliders over
  // 138 to 222 and the echoes at 224.
  for (const SliderRow& r : l.rows) {
    t.controls.push_back({Ctl::Static, IDC_STATIC, r.label, l.sliderX - 23, r.y, 22, 8});
    t.controls.push_back({Ctl::Slider, r.sliderId, "", l.sliderX, r.y, 84, 14, kTicksBoth});
    t.controls.push_back({Ctl::Edit, r.editId, "", l.sliderX + 86, r.y, 23, 14, kReadOnly | kRight});
  }
  t.controls.push_back({Ctl::CheckBox, 1192, "プレビュー", 7, l.checkY, 46, 10});
  t.controls.push_back(
      {Ctl::Progress, 1186, "", kProgressX, l.checkY, l.progressRight - kProgressX, 7, kSmooth | kHidden});
  // The warning keeps this place and size whatever the rows, checkY or cy.
  t.controls.push_back({Ctl::Static, IDC_STATIC, kSlowWarning, 12, 162, 91, 68});
  t.controls.push_back({Ctl::DefButton, 1, "OK", l.okX, l.buttonY, 50, 14});
  t.controls.push_back({Ctl::Button, 2, "ｷｬﾝｾﾙ", l.cancelX, l.buttonY, 50, 14});
  return t;
}

}  // namespace

// Values bind to DiffuseLayout's fields by position, so reordering or inserting a field there
// shifts every value here. This one gives a 254 by 244 dialog with three rows.
const DialogTemplate kDiffuseLineTemplate = MakeDiffuseTemplate(
    {157, "ライン", 254, 244, 102, 116, 117, 138,
     {{1066, 1055, "半径", 139}, {1067, 1056, "角度", 163}, {1068, 1057, "閾値", 185}},
     133, 107, 142, 197, 222});

// Four rows, the fourth pairing 1069 with 1061; the buttons sit at y 233.
const DialogTemplate kDiffuseCrossTemplate = MakeDiffuseTemplate(
    {158, "クロス", 251, 254, 98, 116, 115, 136,
     {{1066, 1055, "半径", 142}, {1067, 1056, "角度１", 162}, {1068, 1057, "角度２", 181}, {1069, 1061, "閾値", 200}},
     135, 104, 138, 195, 233});

// Five rows, the fifth pairing 1070 with 1062; its check box, at 129, is the highest of the three
// built dialogs.
const DialogTemplate kDiffuseSnowTemplate = MakeDiffuseTemplate(
    {159, "スノー", 254, 270, 99, 115, 117, 138,
     {{1066, 1055, "半径", 142},
      {1067, 1056, "角度１", 162},
      {1068, 1057, "角度２", 181},
      {1069, 1061, "角度３", 200},
      {1070, 1062, "閾値", 219}},
     129, 103, 138, 196, 249});

// Its three shape radios, 1059 to 1061, form one group begun by the kGroup on the first; the
// slider rows step 24, from 135 to 159.
const DialogTemplate kGlassTemplate{
    156, "ガラス効果", 331, 221,
    {
        {Ctl::DefButton, 1, "OK", 210, 200, 50, 14},
        {Ctl::Button, 2, "ｷｬﾝｾﾙ", 267, 200, 50, 14},
        {Ctl::Frame, 1063, "", 7, 7, 169, 171},
        {Ctl::Frame, 1064, "", 191, 7, 133, 115},
        {Ctl::Static, IDC_STATIC, "幅", 193, 135, 8, 8},
        {Ctl::Slider, 1066, "", 212, 135, 84, 14, kTicksBoth},
        {Ctl::Edit, 1055, "", 301, 135, 23, 14, kReadOnly | kRight},
        {Ctl::Static, IDC_STATIC, "長さ", 193, 159, 13, 8},
        {Ctl::Slider, 1067, "", 212, 159, 84, 14, kTicksBoth},
        {Ctl::Edit, 1056, "", 301, 159, 23, 14, kReadOnly | kRight},
        {Ctl::GroupBox, IDC_STATIC, "形状", 7, 184, 169, 30},
        {Ctl::Radio, 1059, "三角形", 34, 196, 37, 10, kGroup},
        {Ctl::Radio, 1060, "ひし形", 82, 196, 35, 10},
        {Ctl::Radio, 1061, "六角形", 129, 196, 37, 10},
    }};

// The painting and pyramid dialogs' layouts follow the glass dialog's:
// detail pane on the left, overview on the right above the sliders.
const DialogTemplate kPaintingTemplate{
    155, "絵画", 300, 200,
    {
        {Ctl::Frame, 1063, "", 7, 7, 150, 160},
        {Ctl::Frame, 1064, "", 167, 7, 126, 110},
        {Ctl::Static, IDC_STATIC, "半径", 167, 130, 20, 8},
        {Ctl::Slider, 1066, "", 194, 127, 72, 14, kTicksBoth},
        {Ctl::Edit, 1055, "", 270, 127, 23, 14, kReadOnly | kRight},
        {Ctl::Static, IDC_STATIC, "明るさ", 167, 152, 22, 8},
        {Ctl::Slider, 1067, "", 194, 149, 72, 14, kTicksBoth},
        {Ctl::Edit, 1056, "", 270, 149, 23, 14, kReadOnly | kRight},
        {Ctl::DefButton, 1, "OK", 187, 179, 50, 14},
        {Ctl::Button, 2, "ｷｬﾝｾﾙ", 243, 179, 50, 14},
    }};

// Two group boxes hold two rows each. In 中心点 each 86-wide slider from 192 is flanked by end
// labels, 左 and 右 or 下 and 上, at 182 and 281 instead of a single name label. Its echo stays at
// 296, like those of the block-size rows.
const DialogTemplate kPyramidTemplate{
    161, "四角錘", 331, 236,
    {
        {Ctl::Frame, 1063, "", 7, 7, 160, 200},
        {Ctl::Frame, 1064, "", 176, 7, 148, 100},
        {Ctl::GroupBox, IDC_STATIC, "ブロックサイズ", 176, 112, 148, 44},
        {Ctl::Static, IDC_STATIC, "幅", 182, 127, 12, 8},
        {Ctl::Slider, 1066, "", 198, 124, 94, 14, kTicksBoth},
        {Ctl::Edit, 1055, "", 296, 124, 23, 14, kReadOnly | kRight},
        {Ctl::Static, IDC_STATIC, "長さ", 182, 143, 16, 8},
        {Ctl::Slider, 1067, "", 198, 140, 94, 14, kTicksBoth},
        {Ctl::Edit, 1056, "", 296, 140, 23, 14, kReadOnly | kRight},
        {Ctl::GroupBox, IDC_STATIC, "中心点", 176, 160, 148, 44},
        {Ctl::Static, IDC_STATIC, "左", 182, 175, 8, 8},
        {Ctl::Slider, 1068, "", 192, 172, 86, 14, kTicksBoth},
        {Ctl::Static, IDC_STATIC, "右", 281, 175, 8, 8},
        {Ctl::Edit, 1057, "", 296, 172, 23, 14, kReadOnly | kRight},
        {Ctl::Static, IDC_STATIC, "下", 182, 191, 8, 8},
        {Ctl::Slider, 1069, "", 192, 188, 86, 14, kTicksBoth},
        {Ctl::Static, IDC_STATIC, "上", 281, 191, 8, 8},
        {Ctl::Edit, 1061, "", 296, 188, 23, 14, kReadOnly | kRight},
        {Ctl::DefButton, 1, "OK", 210, 215, 50, 14},
        {Ctl::Button, 2, "ｷｬﾝｾﾙ", 274, 215, 50, 14},
    }};

}  // namespace resources
