/*
 * Builds the contour dialog's preview, which convolves the detail region once with the edge kernel
 * for the checked direction and the two slider positions. Both sliders are echoed into text
 * fields, and each slider release or direction click asks for a new render. Releasing the
 * sensitivity slider also moves the strength slider's upper end to the new sensitivity.
 */
#include "dialogs/ContourDlg.h"

#include "dialogs/renderers/ConvolutionRenderers.h"
#include "effects/EdgeKernels.h"
#include "resources/FilterTemplates.h"

namespace {
constexpr int kSensitivity = 1066;
constexpr int kStrength = 1067;
}  // namespace

CContourDlg::CContourDlg(QWidget* parent) : PreviewDialog(resources::kContourTemplate, 1064, 1063, parent) {
  EchoSlider(kSensitivity, 1055);
  EchoSlider(kStrength, 1057);
  // The strength never exceeds the sensitivity once it is committed; the
  // slider moves a strength above the new maximum down to it.
  Connect(kSensitivity, platform::Notify::SliderReleased, [this] {
    RequestRender();
    SetSliderRange(kStrength, 1, GetSliderPos(kSensitivity));
  });
  RenderOnRelease(kStrength);
  for (int id : m_directionButtons) RenderOnClick(id);
}

void CContourDlg::DoDataExchange(platform::DataExchange& dx) {
  platform::DDX_Radio(dx, m_directionButtons[0], m_direction);
  platform::DDX_Slider(dx, kSensitivity, m_sensitivity);
  platform::DDX_Slider(dx, kStrength, m_strength);
}

bool CContourDlg::OnInitDialog() {
  PreviewDialog::OnInitDialog();
  SetSliderRange(kSensitivity, 1, 5);
  SetSliderPos(kSensitivity, 3);
  // The strength opens with its range ending at the opening sensitivity 3, the same rule a
  // sensitivity release keeps.
  SetSliderRange(kStrength, 1, 3);
  SetSliderPos(kStrength, 2);
  SetCheck(m_directionButtons[0], 1);
  return true;
}

// Returns the first checked button in group order, or -1 when none is checked.
int CContourDlg::CheckedDirection() const {
  for (int i = 0; i < 9; ++i)
    if (IsChecked(m_directionButtons[i])) return i;
  return -1;
}

bool CContourDlg::RenderPreview(const previews::PreviewBuffer& region, previews::PreviewBuffer& out,
                                previews::PreviewProgress&) {
  // The kernel as seen on screen; no progress is shown.
  const effects::Kernel* k =
      effects::EdgeKernel(CheckedDirection(), GetSliderPos(kSensitivity), GetSliderPos(kStrength));
  if (!k) return false;
  // A local progress object, so the caller's progress bar is never advanced by this convolution.
  previews::PreviewProgress none;
  out = previews::ConvolveOnce(region, k->data(), k->side, k->divisor, none);
  return true;
}
