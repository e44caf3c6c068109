/*
 * Sets up the circle mosaic dialog's radius and squareness sliders with their echo edits and a
 * fresh preview on release; the preview reads both sliders directly each time it redraws.
 */
#include "dialogs/CircleMosaicDlg.h"

#include "dialogs/renderers/CellMosaicRenderers.h"
#include "resources/FilterTemplates.h"

namespace {
constexpr int kRadius = 1066, kSquareness = 1067;
}  // namespace

CCircleMosaicDlg::CCircleMosaicDlg(QWidget* parent)
    : PreviewDialog(resources::kCircleMosaicTemplate, 1064, 1063, parent) {
  EchoSlider(kRadius, 1055);
  EchoSlider(kSquareness, 1056);
  RenderOnRelease(kRadius);
  RenderOnRelease(kSquareness);
}

void CCircleMosaicDlg::DoDataExchange(platform::DataExchange& dx) {
  platform::DDX_Slider(dx, kRadius, m_radius);
  platform::DDX_Slider(dx, kSquareness, m_squareness);
}

bool CCircleMosaicDlg::OnInitDialog() {
  PreviewDialog::OnInitDialog();
  // Radius runs 3 to 100 starting at 10, squareness 0 to 50 starting at 0.
  SetSliderRange(kRadius, 3, 100);
  SetSliderRange(kSquareness, 0, 50);
  SetSliderPos(kRadius, 10);
  SetSliderPos(kSquareness, 0);
  return true;
}

bool CCircleMosaicDlg::RenderPreview(const previews::PreviewBuffer& region, previews::PreviewBuffer& out,
                                     previews::PreviewProgress&) {
  out = previews::PreviewCircles(region, GetSliderPos(kRadius), GetSliderPos(kSquareness));
  return true;
}
