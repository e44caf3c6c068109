/*
 * Builds the crystal dialog. Three sliders are each echoed into a text field, and they and the
 * four type buttons all trigger a render. DoDataExchange stores the slider positions and the radio
 * group that begins at the upward button. The preview renders the detail region with the crystal
 * layout of each checked type button, using the radius, the light as a double and the shade scaled
 * to tenths.
 */
#include "dialogs/CrystalDlg.h"

#include <utility>

#include "dialogs/renderers/CellMosaicRenderers.h"
#include "resources/FilterTemplates.h"

namespace {
constexpr int kRadius = 1066, kLight = 1067, kShade = 1068;
constexpr int kType1 = 1059, kUpward = 1060, kDownward = 1061, kType4 = 1062;
}  // namespace

CCrystalDlg::CCrystalDlg(QWidget* parent) : PreviewDialog(resources::kCrystalTemplate, 1064, 1063, parent) {
  EchoSlider(kRadius, 1055);
  EchoSlider(kLight, 1056);
  EchoSlider(kShade, 1057);
  for (int id : {kRadius, kLight, kShade}) RenderOnRelease(id);
  for (int id : {kType1, kUpward, kDownward, kType4}) RenderOnClick(id);
}

void CCrystalDlg::DoDataExchange(platform::DataExchange& dx) {
  platform::DDX_Slider(dx, kRadius, m_radius);
  platform::DDX_Slider(dx, kLight, m_light);
  platform::DDX_Slider(dx, kShade, m_shade);
  // The group is read from kUpward, so m_type counts from that button: 0 is upward and 1 is
  // downward.
  platform::DDX_Radio(dx, kUpward, m_type);
}

bool CCrystalDlg::OnInitDialog() {
  PreviewDialog::OnInitDialog();
  SetSliderRange(kRadius, 3, 100);
  SetSliderRange(kLight, 0, 255);
  SetSliderRange(kShade, 0, 255);
  SetSliderPos(kRadius, 10);
  SetSliderPos(kLight, 100);
  SetSliderPos(kShade, 100);
  SetCheck(kUpward, 1);
  return true;
}

bool CCrystalDlg::RenderPreview(const previews::PreviewBuffer& region, previews::PreviewBuffer& out,
                                previews::PreviewProgress&) {
  // Each checked button renders in turn over the unprocessed region, so the
  // last one in the order 1059..1062 is what the pane shows.
  const std::pair<int, previews::CrystalLayout> buttons[] = {{kType1, previews::CrystalLayout::kType1},
                                                             {kUpward, previews::CrystalLayout::kUpward},
                                                             {kDownward, previews::CrystalLayout::kDownward},
                                                             {kType4, previews::CrystalLayout::kType4}};
  bool rendered = false;
  for (const auto& [id, layout] : buttons) {
    if (!IsChecked(id)) continue;
    out = previews::PreviewCrystal(region, layout, GetSliderPos(kRadius), static_cast<double>(GetSliderPos(kLight)),
                                   GetSliderPos(kShade) * 0.1);
    rendered = true;
  }
  // False only when no type button is checked, in which case out was never written.
  return rendered;
}
