/*
 * Runs the blinds dialog: the slat width and two brightness steps on sliders that re-render on
 * release. OnInitDialog uses m_mode, which the command sets before the dialog opens, to title the
 * window and to show one step (modes 0 to 3) or two (modes 4 and 5). The preview hands the mode
 * and the steps, in tenths, to the blinds renderer.
 */
#include "dialogs/BlindDlg.h"

#include "dialogs/renderers/ShapeRenderers.h"
#include "resources/FilterTemplates.h"

namespace {
constexpr int kWidth = 1066;
constexpr int kStep1 = 1067;
constexpr int kStep2 = 1068;

// The captions of modes 2 to 5 close with a half-width parenthesis.
constexpr const char* kCaptions[6] = {"ブラインド（横方向）", "ブラインド（縦方向）", "ブラインド（左斜め)",
                                      "ブラインド（右斜め)",  "ブラインド（縦横)",    "ブラインド（両斜め)"};
}  // namespace

CBlindDlg::CBlindDlg(QWidget* parent) : PreviewDialog(resources::kBlindTemplate, 1064, 1063, parent) {
  EchoSlider(kWidth, 1055);
  EchoSlider(kStep1, 1056);
  EchoSlider(kStep2, 1057);
  RenderOnRelease(kWidth);
  RenderOnRelease(kStep1);
  RenderOnRelease(kStep2);
}

void CBlindDlg::DoDataExchange(platform::DataExchange& dx) {
  platform::DDX_Slider(dx, kWidth, m_width);
  platform::DDX_Slider(dx, kStep1, m_brightness1);
  platform::DDX_Slider(dx, kStep2, m_brightness2);
}

bool CBlindDlg::OnInitDialog() {
  PreviewDialog::OnInitDialog();
  SetSliderRange(kWidth, 10, 150);
  SetSliderRange(kStep1, -255, 255);
  SetSliderRange(kStep2, -255, 255);
  // All three sliders open at 30, so each step starts at 3.0.
  for (int id : {kWidth, kStep1, kStep2}) SetSliderPos(id, 30);
  // For a single step, the second slider, its echo 1057 and its label 1204 are hidden, and label
  // 1184 loses its number.
  if (m_mode >= 0 && m_mode <= 3) {
    setWindowTitle(kCaptions[m_mode]);
    ShowItem(kStep2, false);
    ShowItem(1057, false);
    ShowItem(1204, false);
    SetItemText(1184, "明暗");
  } else if (m_mode == 4 || m_mode == 5) {
    setWindowTitle(kCaptions[m_mode]);
    SetItemText(1184, "明暗１");
    SetItemText(1204, "明暗２");
  }
  return true;
}

bool CBlindDlg::RenderPreview(const previews::PreviewBuffer& region, previews::PreviewBuffer& out,
                              previews::PreviewProgress&) {
  // The steps as the command passes them: tenths of the positions.
  const double step1 = GetSliderPos(kStep1) * 0.1;
  const double step2 = GetSliderPos(kStep2) * 0.1;
  // A step position of -255 reaches the renderer as -25.5.
  return previews::BlindsPreview(region, m_mode, GetSliderPos(kWidth), step1, step2, out);
}
