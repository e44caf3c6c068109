/*
 * Runs the liquid dialog for grey metal, colour metal and illustration. OnInitDialog sets each
 * mode's title, labels and ranges. The echo lambdas read m_mode when they run, so the shown
 * numbers follow the mode set before opening. RenderPreview turns the gloss slider into a strength
 * of 80 - gloss and calls the mode's renderer.
 */
#include "dialogs/LiquidDlg.h"

#include <string>

#include "dialogs/renderers/LightMetalRenderers.h"
#include "effects/ConvolutionKernels.h"
#include "resources/FilterTemplates.h"

namespace {
constexpr int kFirst = 1066, kGloss = 1067;
}

CLiquidDlg::CLiquidDlg(QWidget* parent) : PreviewDialog(resources::kLiquidTemplate, 1064, 1063, parent) {
  // Both echoes count from 0 (the illustration's strength from 1).
  EchoSlider(kFirst, 1055, [this](int position) { return std::to_string(m_mode == 2 ? position - 30 : position); });
  EchoSlider(kGloss, 1056, [this](int position) {
    // The gloss echo subtracts its range's lower end: in mode 0, position 10 shows "0"; in mode 2,
    // position 30 shows "0"; any other mode shows the raw position.
    const int offset = m_mode == 0 || m_mode == 1 ? 10 : m_mode == 2 ? 30 : 0;
    return std::to_string(position - offset);
  });
  RenderOnRelease(kFirst);
  RenderOnRelease(kGloss);
}

void CLiquidDlg::DoDataExchange(platform::DataExchange& dx) {
  platform::DDX_Slider(dx, kFirst, m_slider1);
  platform::DDX_Slider(dx, kGloss, m_slider2);
}

bool CLiquidDlg::OnInitDialog() {
  PreviewDialog::OnInitDialog();
  // No start positions: the ranges put both sliders at their minimum.
  if (m_mode == 0 || m_mode == 1) {
    setWindowTitle(m_mode == 0 ? "溶けた金属（グレー）" : "溶けた金属（カラー）");
    SetSliderRange(kFirst, 1, 5);
    SetSliderRange(kGloss, 10, 70);
    SetItemText(1202, "やわらかさ");
    SetItemText(1203, "光沢");
  } else if (m_mode == 2) {
    setWindowTitle("イラスト");
    SetSliderRange(kFirst, 31, 150);
    SetSliderRange(kGloss, 30, 70);
    SetItemText(1202, "効果");
    SetItemText(1203, "光沢");
  }
  return true;
}

bool CLiquidDlg::RenderPreview(const previews::PreviewBuffer& region, previews::PreviewBuffer& out,
                               previews::PreviewProgress&) {
  const int p1 = GetSliderPos(kFirst), p2 = GetSliderPos(kGloss);
  if (m_mode == 0 || m_mode == 1) {
    // A softness outside 1 to 5 produces no preview.
    if (p1 < 1 || p1 > 5) return false;
    const effects::Kernel& cone = effects::BlurKernel(5);
    // Gloss 10 gives strength 70 and gloss 70 gives 10. The last argument is true for the grey
    // mode.
    out = previews::PreviewMoltenMetal(region, cone.data(), cone.side, cone.divisor, p1, 80 - p2, m_mode == 0);
    return true;
  }
  if (m_mode == 2) {
    // In mode 2, p1 is passed as it stands (31 to 150), not as the echoed value.
    out = previews::PreviewIllustration(region, 80 - p2, p1);
    return true;
  }
  // Any other mode has no preview.
  return false;
}
