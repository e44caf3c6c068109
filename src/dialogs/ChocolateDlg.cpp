/*
 * Wires the chocolate dialog's five sliders to their echo edits and to a fresh preview on release,
 * and the two feed radios to a fresh preview on click. OnInitDialog sets every range and start
 * position, DoDataExchange copies the sliders and the radio choice into the members, and
 * RenderPreview reads the controls themselves each time the preview redraws. Releasing width or
 * length also rebounds the depth slider before the preview is asked for.
 */
#include "dialogs/ChocolateDlg.h"

#include <algorithm>
#include <string>

#include "dialogs/renderers/BlockMosaicRenderers.h"
#include "resources/FilterTemplates.h"

namespace {
constexpr int kWidth = 1066, kLength = 1067, kDepth = 1068, kLightDark = 1069, kFeed = 1070;
constexpr int kFeedRows = 1059, kFeedColumns = 1060;
}  // namespace

CChocolateDlg::CChocolateDlg(QWidget* parent) : PreviewDialog(resources::kChocolateTemplate, 1064, 1063, parent) {
  EchoSlider(kWidth, 1055);
  EchoSlider(kLength, 1056);
  EchoSlider(kDepth, 1057);
  EchoSlider(kLightDark, 1061);
  // The feed echo shows the position followed by a fixed suffix rather than the bare number.
  EchoSlider(kFeed, 1062, [](int pos) { return std::to_string(pos) + "分の１"; });
  // A new block size bounds the depth by half its smaller side; the slider
  // pulls a deeper position down to the new maximum.
  for (int id : {kWidth, kLength}) {
    Connect(id, platform::Notify::SliderReleased, [this] {
      // Integer halving of the smaller side: width 50 and length 40 allow a depth up to 20, width
      // 7 and length 40 only up to 3.
      SetSliderRange(kDepth, 0, std::min(GetSliderPos(kWidth), GetSliderPos(kLength)) / 2);
      RequestRender();
    });
  }
  for (int id : {kDepth, kLightDark, kFeed}) RenderOnRelease(id);
  RenderOnClick(kFeedRows);
  RenderOnClick(kFeedColumns);
}

void CChocolateDlg::DoDataExchange(platform::DataExchange& dx) {
  platform::DDX_Slider(dx, kWidth, m_width);
  platform::DDX_Slider(dx, kLength, m_length);
  platform::DDX_Slider(dx, kDepth, m_depth);
  platform::DDX_Slider(dx, kLightDark, m_shade);
  platform::DDX_Slider(dx, kFeed, m_feed);
  // The radio group starts at kFeedRows, so 0 means rows and 1 the other radio.
  platform::DDX_Radio(dx, kFeedRows, m_feedDirection);
}

bool CChocolateDlg::OnInitDialog() {
  PreviewDialog::OnInitDialog();
  SetSliderRange(kWidth, 3, 300);
  SetSliderRange(kLength, 3, 300);
  // The start range 0..20 matches half the smaller of the start sizes, 50 and 40.
  SetSliderRange(kDepth, 0, 20);
  SetSliderRange(kLightDark, -255, 255);
  SetSliderRange(kFeed, 1, 10);
  SetSliderPos(kWidth, 50);
  SetSliderPos(kLength, 40);
  SetSliderPos(kDepth, 10);
  SetSliderPos(kLightDark, 50);
  SetSliderPos(kFeed, 1);
  SetCheck(kFeedRows, 1);
  return true;
}

bool CChocolateDlg::RenderPreview(const previews::PreviewBuffer& region, previews::PreviewBuffer& out,
                                  previews::PreviewProgress&) {
  // The one "陰陽" value raises the lit bevels and lowers the shaded ones.
  const int lightDark = GetSliderPos(kLightDark);
  // The last argument is true only while the rows radio is checked.
  out = previews::PreviewChocolate(region, GetSliderPos(kWidth), GetSliderPos(kLength), GetSliderPos(kDepth), lightDark,
                                   lightDark, GetSliderPos(kFeed), IsChecked(kFeedRows) != 0);
  return true;
}
