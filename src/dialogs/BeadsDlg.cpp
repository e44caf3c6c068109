/*
 * Runs the beads dialog: four sliders, each echoed to a text item and re-rendering on release, and
 * a single/double radio pair that re-renders on click. The preview reads the sliders directly,
 * while the data exchange copies them to the results.
 */
#include "dialogs/BeadsDlg.h"

#include "dialogs/renderers/CellMosaicRenderers.h"
#include "resources/FilterTemplates.h"

namespace {
constexpr int kRadius = 1066, kLight = 1067, kShade = 1068, kSquareness = 1069;
constexpr int kSingle = 1059, kDouble = 1060;
}  // namespace

CBeadsDlg::CBeadsDlg(QWidget* parent) : PreviewDialog(resources::kBeadsTemplate, 1064, 1063, parent) {
  EchoSlider(kRadius, 1055);
  EchoSlider(kLight, 1056);
  EchoSlider(kShade, 1057);
  EchoSlider(kSquareness, 1061);
  // The preview is redrawn only when a thumb is released, not during a drag.
  for (int id : {kRadius, kLight, kShade, kSquareness}) RenderOnRelease(id);
  RenderOnClick(kSingle);
  RenderOnClick(kDouble);
}

void CBeadsDlg::DoDataExchange(platform::DataExchange& dx) {
  platform::DDX_Slider(dx, kRadius, m_slider1);
  platform::DDX_Slider(dx, kLight, m_slider2);
  platform::DDX_Slider(dx, kShade, m_slider3);
  platform::DDX_Slider(dx, kSquareness, m_slider4);
  // m_overlap is 0 for single and 1 for double, counted from kSingle.
  platform::DDX_Radio(dx, kSingle, m_overlap);
}

bool CBeadsDlg::OnInitDialog() {
  PreviewDialog::OnInitDialog();
  SetSliderRange(kRadius, 3, 100);
  SetSliderRange(kLight, 0, 255);
  SetSliderRange(kShade, 0, 255);
  SetSliderRange(kSquareness, 0, 50);
  SetSliderPos(kRadius, 10);
  SetSliderPos(kLight, 100);
  SetSliderPos(kShade, 100);
  SetSliderPos(kSquareness, 0);
  SetCheck(kSingle, 1);
  return true;
}

bool CBeadsDlg::RenderPreview(const previews::PreviewBuffer& region, previews::PreviewBuffer& out,
                              previews::PreviewProgress&) {
  // The shade is passed in tenths: the starting position 100 gives 10.0.
  out = previews::PreviewBeads(region, GetSliderPos(kRadius), static_cast<double>(GetSliderPos(kLight)),
                               GetSliderPos(kShade) * 0.1, GetSliderPos(kSquareness), IsChecked(kDouble) != 0);
  return true;
}
