/*
 * A single side-length slider, 5..100 and opening at 20, drives the polygon mosaic preview. m_mode
 * chooses the cell shape passed to the renderer and the window title.
 */
#include "dialogs/PolygonMosaicDlg.h"

#include "dialogs/renderers/PolygonPatternRenderers.h"
#include "resources/FilterTemplates.h"

namespace {
constexpr int kSide = 1066;
}  // namespace

CPolygonMosaicDlg::CPolygonMosaicDlg(QWidget* parent)
    : PreviewDialog(resources::kPolygonMosaicTemplate, 1064, 1063, parent) {
  EchoSlider(kSide, 1055);
  RenderOnRelease(kSide);
}

void CPolygonMosaicDlg::DoDataExchange(platform::DataExchange& dx) { platform::DDX_Slider(dx, kSide, m_side); }

bool CPolygonMosaicDlg::OnInitDialog() {
  PreviewDialog::OnInitDialog();
  SetSliderRange(kSide, 5, 100);
  SetSliderPos(kSide, 20);
  static const char* const kCaptions[] = {"正三角形", "ひし形", "正六角形"};
  // Modes outside 0..2 keep the template's title.
  if (m_mode >= 0 && m_mode <= 2) setWindowTitle(kCaptions[m_mode]);
  return true;
}

bool CPolygonMosaicDlg::RenderPreview(const previews::PreviewBuffer& region, previews::PreviewBuffer& out,
                                      previews::PreviewProgress&) {
  // An unknown mode renders nothing, so the detail pane keeps the unprocessed region.
  if (m_mode < 0 || m_mode > 2) return false;
  out = previews::PreviewPolygonMosaic(region, m_mode, GetSliderPos(kSide));
  return true;
}
