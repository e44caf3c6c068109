/*
 * Serves two modes, which m_mode must name before the dialog opens: mode 4 sharpens once with a
 * blur kernel chosen by slider 1066, and mode 5 convolves several times with a line kernel. Slider
 * 1067 reaches m_amount through TakeAmount at init, on release and when data is saved. The mode 4
 * preview reads m_amount, not the slider, so it always shows the last committed amount.
 */
#include "dialogs/UnsharpMaskDlg.h"

#include <string>

#include "dialogs/renderers/ConvolutionRenderers.h"
#include "effects/ConvolutionKernels.h"
#include "resources/FilterTemplates.h"

namespace {
constexpr int kFirst = 1066;   // radius or angle step
constexpr int kSecond = 1067;  // amount or strength
}  // namespace

CUnsharpMaskDlg::CUnsharpMaskDlg(QWidget* parent) : PreviewDialog(resources::kUnsharpMaskTemplate, 1064, 1063, parent) {
  // Mode 5 names the angle of the step; other positions leave the echo.
  Connect(kFirst, platform::Notify::SliderDraw, [this] {
    const int pos = GetSliderPos(kFirst);
    if (m_mode == 4) SetItemText(1055, std::to_string(pos));
    if (m_mode == 5 && pos >= 1 && pos <= 9) SetItemText(1055, effects::LineKernelLabel(pos));
  });
  // In mode 4 the echo appends "0%", so position 15 shows "150%", which matches an m_amount of
  // 1.5.
  EchoSlider(kSecond, 1056, [this](int pos) { return std::to_string(pos) + (m_mode == 4 ? "0%" : ""); });
  RenderOnRelease(kFirst);
  Connect(kSecond, platform::Notify::SliderReleased, [this] {
    TakeAmount();
    RequestRender();
  });
  UseProgressBar(1186);
}

void CUnsharpMaskDlg::TakeAmount() { m_amount = static_cast<float>(GetSliderPos(kSecond)) * 0.1f; }

void CUnsharpMaskDlg::DoDataExchange(platform::DataExchange& dx) {
  platform::DDX_Slider(dx, kFirst, m_radius);
  platform::DDX_Slider(dx, kSecond, m_strength);
  // The amount the command reads is the one the dialog shows, however the
  // slider was last moved.
  if (dx.saving() && m_mode == 4) TakeAmount();
}

bool CUnsharpMaskDlg::OnInitDialog() {
  PreviewDialog::OnInitDialog();
  if (m_mode == 4) {
    setWindowTitle("アンシャープマスク");
    SetSliderRange(kFirst, 1, 5);
    SetSliderRange(kSecond, 1, 40);
    SetSliderPos(kSecond, 1);
    // Taking the amount here means the first render uses position 1, an amount of 0.1, before the
    // slider has ever been released.
    TakeAmount();
    SetItemText(1185, "半径");
    SetItemText(1184, "適用");
  } else if (m_mode == 5) {
    setWindowTitle("流れるように");
    SetSliderRange(kFirst, 1, 9);
    SetSliderRange(kSecond, 1, 5);
    SetItemText(1185, "角度");
    SetItemText(1184, "強度");
  }
  return true;
}

bool CUnsharpMaskDlg::RenderPreview(const previews::PreviewBuffer& region, previews::PreviewBuffer& out,
                                    previews::PreviewProgress& progress) {
  const int first = GetSliderPos(kFirst);
  if (m_mode == 4 && first >= 1 && first <= 5) {
    const effects::Kernel& k = effects::BlurKernel(first);
    out = previews::UnsharpOnce(region, k.data(), k.side, k.divisor, m_amount, progress);
    return true;
  }
  // Strength 1..5 maps to 2..6 passes; for example, strength 3 runs the line kernel 4 times.
  const int passes = GetSliderPos(kSecond) + 1;
  if (m_mode == 5 && first >= 1 && first <= 9 && passes >= 2 && passes <= 6) {
    const effects::Kernel& k = effects::LineKernel(first);
    out = previews::ConvolvePasses(region, k.data(), k.side, k.divisor, passes, progress);
    return true;
  }
  // Any other mode, or a slider position outside the accepted ranges, draws no preview.
  return false;
}
