/*
 * Runs the metal dialog: one gloss slider from 10 to 70 whose echo counts from 0. The preview is
 * the region through a tone curve whose strength falls as gloss rises.
 */
#include "dialogs/MetallizeDlg.h"

#include <string>

#include "dialogs/renderers/LightMetalRenderers.h"
#include "resources/FilterTemplates.h"

namespace {
constexpr int kGloss = 1066;
}

CMetallizeDlg::CMetallizeDlg(QWidget* parent) : PreviewDialog(resources::kMetallizeTemplate, 1064, 1063, parent) {
  // The gloss shows from 0.
  EchoSlider(kGloss, 1055, [](int position) { return std::to_string(position - 10); });
  RenderOnRelease(kGloss);
}

void CMetallizeDlg::DoDataExchange(platform::DataExchange& dx) { platform::DDX_Slider(dx, kGloss, m_gloss); }

bool CMetallizeDlg::OnInitDialog() {
  PreviewDialog::OnInitDialog();
  // Any mode other than 0 or 1 keeps the template's title.
  if (m_mode == 1) setWindowTitle("金属（グレー）");
  if (m_mode == 0) setWindowTitle("金属（カラー）");
  SetSliderRange(kGloss, 10, 70);
  SetSliderPos(kGloss, 10);
  return true;
}

bool CMetallizeDlg::RenderPreview(const previews::PreviewBuffer& region, previews::PreviewBuffer& out,
                                  previews::PreviewProgress&) {
  // Gloss 10 gives strength 70. The last argument is true for the grey mode 1.
  out = previews::PreviewToneCurve(region, 80 - GetSliderPos(kGloss), m_mode == 1);
  return true;
}
