/*
 * Holds radius, light and shade sliders and a group of twelve type buttons, and re-renders when a
 * slider is released or a button is clicked. m_mode picks the title at init and the weave kind at
 * render time. The preview reads the controls directly, while the m_ fields are filled only by
 * data exchange.
 */
#include "dialogs/TwillDlg.h"

#include "dialogs/renderers/CellMosaicRenderers.h"
#include "resources/FilterTemplates.h"

namespace {
constexpr int kRadius = 1066, kLight = 1067, kShade = 1068;
// The type buttons in the order the renderer asks them, each with its
// index in the group; "編目１" and "編目２" scale the shade by 1/255.
struct TypeButton {
  int id;
  int index;
};
// The ids are not in index order: 1187 is index 0 and 1059 is index 8. The renderer therefore gets
// b.index, not the button's position in this table.
constexpr TypeButton kTypeButtons[12] = {{1059, 8}, {1060, 4}, {1061, 5}, {1062, 1}, {1187, 0},  {1188, 9},
                                         {1193, 6}, {1194, 7}, {1195, 2}, {1072, 3}, {1073, 10}, {1075, 11}};
constexpr int kKnit1 = 1059, kKnit2 = 1188;
}  // namespace

CTwillDlg::CTwillDlg(QWidget* parent) : PreviewDialog(resources::kTwillTemplate, 1064, 1063, parent) {
  EchoSlider(kRadius, 1055);
  EchoSlider(kLight, 1056);
  EchoSlider(kShade, 1057);
  for (int id : {kRadius, kLight, kShade}) RenderOnRelease(id);
  for (const TypeButton& b : kTypeButtons) RenderOnClick(b.id);
}

void CTwillDlg::DoDataExchange(platform::DataExchange& dx) {
  platform::DDX_Slider(dx, kRadius, m_radius);
  platform::DDX_Slider(dx, kLight, m_light);
  platform::DDX_Slider(dx, kShade, m_shade);
  platform::DDX_Radio(dx, 1187, m_type);
}

bool CTwillDlg::OnInitDialog() {
  PreviewDialog::OnInitDialog();
  if (m_mode == 0) setWindowTitle("縦横組織");
  if (m_mode == 1) setWindowTitle("斜め組織");
  SetSliderRange(kRadius, 3, 100);
  SetSliderRange(kLight, 0, 255);
  SetSliderRange(kShade, 0, 255);
  SetSliderPos(kRadius, 10);
  SetSliderPos(kLight, 100);
  SetSliderPos(kShade, 100);
  SetCheck(1187, 1);
  return true;
}

bool CTwillDlg::RenderPreview(const previews::PreviewBuffer& region, previews::PreviewBuffer& out,
                              previews::PreviewProgress&) {
  int button = -1;
  for (const TypeButton& b : kTypeButtons) {
    if (IsChecked(b.id)) {
      button = b.index;
      break;
    }
  }
  // When none of the listed buttons is checked, no preview is drawn.
  if (button < 0) return false;
  const bool knit = IsChecked(kKnit1) || IsChecked(kKnit2);
  // Worked example: slider 100 gives a shade of 100/255 ≈ 0.392 when either knit button is
  // checked, and 10.0 otherwise.
  const double shade = static_cast<double>(GetSliderPos(kShade)) * (knit ? 1.0 / 255 : 0.1);
  out = previews::PreviewWeave(region, m_mode, GetSliderPos(kRadius), static_cast<double>(GetSliderPos(kLight)), shade,
                               button);
  return true;
}
