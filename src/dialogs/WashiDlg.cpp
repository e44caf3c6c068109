#include "dialogs/WashiDlg.h"

#include <algorithm>

#include "dialogs/renderers/ShapeRenderers.h"
#include "image/RkImage.h"
#include "resources/FilterTemplates.h"

namespace {
constexpr int kRadius = 1066;
constexpr int kRank = 1067;
constexpr int kRoughness = 1068;
}  // namespace

CWashiDlg::CWashiDlg(QWidget* parent) : PreviewDialog(resources::kWashiTemplate, 1064, 1063, parent) {
  EchoSlider(kRadius, 1055);
  EchoSlider(kRank, 1056);
  EchoSlider(kRoughness, 1057);
  // A committed radius puts the rank at the median of its window.
  Connect(kRadius, platform::Notify::SliderReleased, [this] {
    RequestRender();
    const int side = 2 * GetSliderPos(kRadius) + 1;
    const int n = side * side;
    SetSliderRange(kRank, 0, n - 1);
    SetSliderPos(kRank, n / 2);
  });
  RenderOnRelease(kRank);
  RenderOnRelease(kRoughness);
}

void CWashiDlg::DoDataExchange(platform::DataExchange& dx) {
  platform::DDX_Slider(dx, kRadius, m_radius);
  platform::DDX_Slider(dx, kRank, m_brightness);
  platform::DDX_Slider(dx, kRoughness, m_roughness);
}

bool CWashiDlg::OnInitDialog() {
  PreviewDialog::OnInitDialog();
  SetSliderRange(kRadius, 1, 7);
  SetSliderPos(kRadius, 3);
  SetSliderRange(kRank, 0, 48);
  SetSliderPos(kRank, 24);
  // Up to a tenth of the longer side, starting at a hundredth; never below
  // 2, even for pictures whose longer side is under 20 pixels.
  const CRkImage* image = Source();
  const int m = image ? std::max(image->width, image->height) / 10 : 0;
  SetSliderRange(kRoughness, 2, std::max(m, 2));
  SetSliderPos(kRoughness, m / 10);
  return true;
}

bool CWashiDlg::RenderPreview(const previews::PreviewBuffer& region, previews::PreviewBuffer& out,
                              previews::PreviewProgress&) {
  out = previews::WashiPreview(region, GetSliderPos(kRadius), GetSliderPos(kRank), GetSliderPos(kRoughness));
  return true;
}
