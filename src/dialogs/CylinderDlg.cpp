/*
 * Builds the cylinder dialog. Five sliders are echoed into text fields, the feed slider as a
 * fraction text, and they and the four radio buttons all trigger a render. DoDataExchange stores
 * both radio groups and the slider positions. The preview takes the roundness from the checked
 * round button and passes the shade in tenths, the feed and whether rows are fed.
 */
#include "dialogs/CylinderDlg.h"

#include <string>

#include "dialogs/renderers/BlockMosaicRenderers.h"
#include "resources/FilterTemplates.h"

namespace {
constexpr int kWidth = 1066, kLength = 1067, kLight = 1068, kShade = 1069, kFeed = 1070;
constexpr int kFeedRows = 1059, kFeedColumns = 1060, kRoundAlong = 1072, kRoundAcross = 1073;
}  // namespace

CCylinderDlg::CCylinderDlg(QWidget* parent) : PreviewDialog(resources::kCylinderTemplate, 1064, 1063, parent) {
  EchoSlider(kWidth, 1055);
  EchoSlider(kLength, 1056);
  EchoSlider(kLight, 1057);
  EchoSlider(kShade, 1061);
  // The feed is shown as a fraction: position 3 reads as 3分の１.
  EchoSlider(kFeed, 1062, [](int pos) { return std::to_string(pos) + "分の１"; });
  for (int id : {kWidth, kLength, kLight, kShade, kFeed}) RenderOnRelease(id);
  for (int id : {kFeedRows, kFeedColumns, kRoundAlong, kRoundAcross}) RenderOnClick(id);
}

void CCylinderDlg::DoDataExchange(platform::DataExchange& dx) {
  platform::DDX_Radio(dx, kFeedRows, m_feedDirection);
  platform::DDX_Radio(dx, kRoundAlong, m_roundDirection);
  platform::DDX_Slider(dx, kWidth, m_width);
  platform::DDX_Slider(dx, kLength, m_length);
  platform::DDX_Slider(dx, kLight, m_light);
  platform::DDX_Slider(dx, kShade, m_shade);
  platform::DDX_Slider(dx, kFeed, m_feed);
}

bool CCylinderDlg::OnInitDialog() {
  PreviewDialog::OnInitDialog();
  SetSliderRange(kWidth, 1, 300);
  SetSliderRange(kLength, 1, 300);
  SetSliderRange(kLight, 0, 255);
  SetSliderRange(kShade, 0, 255);
  SetSliderRange(kFeed, 1, 10);
  SetSliderPos(kWidth, 100);
  SetSliderPos(kLength, 50);
  SetSliderPos(kLight, 100);
  SetSliderPos(kShade, 50);
  SetSliderPos(kFeed, 1);
  SetCheck(kFeedRows, 1);
  SetCheck(kRoundAlong, 1);
  return true;
}

bool CCylinderDlg::RenderPreview(const previews::PreviewBuffer& region, previews::PreviewBuffer& out,
                                 previews::PreviewProgress&) {
  int roundness = -1;
  if (IsChecked(kRoundAlong)) roundness = 0;
  // If both round buttons were checked, the across button would win, since it is tested last. With
  // neither checked, the roundness stays -1 and nothing is rendered.
  if (IsChecked(kRoundAcross)) roundness = 1;
  if (roundness < 0) return false;
  out = previews::PreviewCylinders(region, GetSliderPos(kWidth), GetSliderPos(kLength),
                                   static_cast<double>(GetSliderPos(kLight)), GetSliderPos(kShade) * 0.1, roundness,
                                   GetSliderPos(kFeed), IsChecked(kFeedRows) != 0);
  return true;
}
