/*
 * Previews a rank filter on the detail region, driven by a radius slider and a rank slider.
 * Committing the radius resets the rank slider to span the new window.
 */
#include "dialogs/PaintingDlg.h"

#include "dialogs/renderers/PaintingGlassRenderers.h"
#include "resources/FilterTemplates.h"

namespace {
constexpr int kRadius = 1066;
constexpr int kRank = 1067;
}  // namespace

CPaintingDlg::CPaintingDlg(QWidget* parent) : PreviewDialog(resources::kPaintingTemplate, 1064, 1063, parent) {
  EchoSlider(kRadius, 1055);
  EchoSlider(kRank, 1056);
  // The radius release does more than render, so it gets its own handler instead of
  // RenderOnRelease.
  Connect(kRadius, platform::Notify::SliderReleased, [this] { OnRadiusReleased(); });
  RenderOnRelease(kRank);
}

void CPaintingDlg::DoDataExchange(platform::DataExchange& dx) {
  platform::DDX_Slider(dx, kRadius, m_slider1);
  platform::DDX_Slider(dx, kRank, m_slider2);
}

bool CPaintingDlg::OnInitDialog() {
  PreviewDialog::OnInitDialog();
  SetSliderRange(kRadius, 1, 7);
  SetSliderPos(kRadius, 3);
  SetSliderRange(kRank, 0, 48);
  SetSliderPos(kRank, 24);
  return true;
}

void CPaintingDlg::OnRadiusReleased() {
  RequestRender();
  // Example: radius 2 gives side 5 and n 25, so the rank range becomes 0..24, opening at the
  // median 12.
  const int side = 2 * GetSliderPos(kRadius) + 1;
  const int n = side * side;
  SetSliderRange(kRank, 0, n - 1);
  SetSliderPos(kRank, n / 2);
}

bool CPaintingDlg::RenderPreview(const previews::PreviewBuffer& region, previews::PreviewBuffer& out,
                                 previews::PreviewProgress&) {
  const int r = GetSliderPos(kRadius);
  const int rank = GetSliderPos(kRank);
  const int side = 2 * r + 1;
  // Returning false makes the base class keep the unprocessed region in the detail pane.
  if (r < 0 || rank < 0 || rank >= side * side) return false;
  out = previews::RankPreview(region, r, rank);
  return true;
}
