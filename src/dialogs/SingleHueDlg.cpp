/*
 * A preview dialog for a single-hue filter. The hue slider echoes its position into edit 1055 and
 * re-renders on release, and each render recolours the whole scaled picture by that position.
 */
#include "dialogs/SingleHueDlg.h"

#include "dialogs/renderers/HueRenderers.h"
#include "resources/FilterTemplates.h"

namespace {
constexpr int kHue = 1066;
}

CSingleHueDlg::CSingleHueDlg(QWidget* parent) : PreviewDialog(resources::kSingleHueTemplate, WholeImage{}, parent) {
  EchoSlider(kHue, 1055);
  RenderOnRelease(kHue);
}

void CSingleHueDlg::DoDataExchange(platform::DataExchange& dx) { platform::DDX_Slider(dx, kHue, m_hue); }

bool CSingleHueDlg::OnInitDialog() {
  PreviewDialog::OnInitDialog();
  SetSliderRange(kHue, -180, 180);
  SetSliderPos(kHue, 0);
  FitPaneToImage(QPoint(30, 30));
  return true;
}

bool CSingleHueDlg::RenderPreview(const previews::PreviewBuffer& pane, previews::PreviewBuffer& out,
                                  previews::PreviewProgress&) {
  // The slider is read directly, so the preview follows the control rather than m_hue.
  out = previews::PreviewSingleHue(pane, GetSliderPos(kHue));
  return true;
}
