/*
 * Runs the brightness maximum/minimum dialog: a radius slider that re-renders on release and nine
 * shape radios that re-render on click. m_mode picks the title and whether the preview takes the
 * largest or the smallest value.
 */
#include "dialogs/BrightMaxMinDlg.h"

#include "dialogs/renderers/ColorNoiseRenderers.h"
#include "resources/FilterTemplates.h"

namespace {
constexpr int kRadius = 1066;
// "円形", "矩形", "ひし形", "水平", "垂直", "右斜め", "左斜め", "十字", "斜め十時".
constexpr int kShapes[9] = {1059, 1060, 1061, 1062, 1187, 1188, 1193, 1194, 1195};
}  // namespace

CBrightMaxMinDlg::CBrightMaxMinDlg(QWidget* parent)
    : PreviewDialog(resources::kBrightMaxMinTemplate, 1064, 1063, parent) {
  EchoSlider(kRadius, 1055);
  RenderOnRelease(kRadius);
  // Every one of the nine shape radios redraws the preview when clicked.
  for (int id : kShapes) RenderOnClick(id);
}

void CBrightMaxMinDlg::DoDataExchange(platform::DataExchange& dx) {
  platform::DDX_Slider(dx, kRadius, m_radius);
  // m_shape is the index, 0 to 8, of the checked radio in the group starting at 1059, in kShapes
  // order.
  platform::DDX_Radio(dx, kShapes[0], m_shape);
}

bool CBrightMaxMinDlg::OnInitDialog() {
  PreviewDialog::OnInitDialog();
  if (m_mode == 0) setWindowTitle("明るさの最大値");
  if (m_mode == 1) setWindowTitle("明るさの最小値");
  SetSliderRange(kRadius, 1, 20);
  SetSliderPos(kRadius, 10);
  SetCheck(kShapes[0], 1);
  return true;
}

bool CBrightMaxMinDlg::RenderPreview(const previews::PreviewBuffer& region, previews::PreviewBuffer& out,
                                     previews::PreviewProgress&) {
  int shape = -1;
  // The loop stops at the first checked radio, and the renderer gets its index in kShapes.
  for (int i = 0; i < 9 && shape < 0; ++i)
    if (IsChecked(kShapes[i])) shape = i;
  // With no shape checked, no preview is drawn.
  if (shape < 0) return false;
  out = previews::ExtremePreview(region, m_mode == 0, GetSliderPos(kRadius), shape);
  return true;
}
