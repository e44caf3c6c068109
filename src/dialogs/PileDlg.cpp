/*
 * Twelve pile effects share one dialog. m_mode chooses the caption and which sliders show, along
 * with their ranges. In RenderPreview it also selects a renderer from the direction tables,
 * together with the gloss radio. Each slider release and gloss click requests a render.
 */
#include "dialogs/PileDlg.h"

#include "dialogs/renderers/PileRenderers.h"
#include "resources/FilterTemplates.h"

using previews::PileRenderer;

namespace {

constexpr int kLength = 1066, kLightDark = 1067, kThickness = 1068;
constexpr int kGlossOn = 1059, kGlossOff = 1060;

const char* const kCaptions[12] = {
    "パイル（左から右へ）",         "パイル（右から左へ）",         "パイル（上から下へ）",
    "パイル（下から上へ）",         "ランダムタイル（左から右へ）", "ランダムタイル（右から左へ）",
    "ランダムタイル（上から下へ）", "ランダムタイル（下から上へ）", "明るさパイル（左から右へ）",
    "明るさパイル（右から左へ）",   "明るさパイル（上から下へ）",   "明るさパイル（下から上へ）",
};

// The renderer of each direction with gloss on and off: the brightness
// always rises the way the mode names.
struct Direction {
  // The gloss-off renderer always peaks on the side opposite the gloss-on one.
  PileRenderer glossOn, glossOff;
};
// Indexed by mode % 4 for the pile and random tile modes: left to right, right to left, top to
// bottom, bottom to top.
constexpr Direction kPile[4] = {
    {PileRenderer::kPileRowsPeakRight, PileRenderer::kPileRowsPeakLeft},
    {PileRenderer::kPileRowsPeakLeft, PileRenderer::kPileRowsPeakRight},
    {PileRenderer::kPileColumnsPeakBottom, PileRenderer::kPileColumnsPeakTop},
    {PileRenderer::kPileColumnsPeakTop, PileRenderer::kPileColumnsPeakBottom},
};
// The same four directions for the brightness-pile modes, indexed by mode - 8.
constexpr Direction kBrightness[4] = {
    {PileRenderer::kBrightnessPileRowsPeakRight, PileRenderer::kBrightnessPileRowsPeakLeft},
    {PileRenderer::kBrightnessPileRowsPeakLeft, PileRenderer::kBrightnessPileRowsPeakRight},
    {PileRenderer::kBrightnessPileColumnsPeakBottom, PileRenderer::kBrightnessPileColumnsPeakTop},
    {PileRenderer::kBrightnessPileColumnsPeakTop, PileRenderer::kBrightnessPileColumnsPeakBottom},
};

}  // namespace

CPileDlg::CPileDlg(QWidget* parent) : PreviewDialog(resources::kPileTemplate, 1064, 1063, parent) {
  EchoSlider(kLength, 1055);
  EchoSlider(kLightDark, 1056);
  EchoSlider(kThickness, 1057);
  for (int id : {kLength, kLightDark, kThickness}) RenderOnRelease(id);
  RenderOnClick(kGlossOn);
  RenderOnClick(kGlossOff);
}

void CPileDlg::DoDataExchange(platform::DataExchange& dx) {
  platform::DDX_Slider(dx, kLength, m_slider1);
  platform::DDX_Slider(dx, kLightDark, m_slider2);
  platform::DDX_Slider(dx, kThickness, m_slider3);
  platform::DDX_Radio(dx, kGlossOn, m_gloss);
}

bool CPileDlg::OnInitDialog() {
  PreviewDialog::OnInitDialog();
  if (m_mode >= 0 && m_mode <= 11) setWindowTitle(kCaptions[m_mode]);
  const bool tile = m_mode >= 4 && m_mode <= 7;
  // The pile and brightness-pile modes hide the thickness slider, its echo 1057 and label 1204.
  if ((m_mode >= 0 && m_mode <= 3) || (m_mode >= 8 && m_mode <= 11)) {
    ShowItem(1057, false);
    ShowItem(1204, false);
    ShowItem(kThickness, false);
  } else if (tile) {
    // Width and height follow the direction of the runs.
    const bool acrossRows = m_mode <= 5;
    SetItemText(1185, acrossRows ? "幅" : "高さ");
    SetItemText(1184, acrossRows ? "高さ" : "幅");
    SetItemText(1204, "明暗");
  }
  if (m_mode >= 0 && m_mode <= 11) {
    SetSliderRange(kLength, 2, 100);
    // The random tile modes use a band of 2..100, opening at 10. The others use a brightness step
    // of 0..255, opening at 100.
    SetSliderRange(kLightDark, tile ? 2 : 0, tile ? 100 : 255);
    SetSliderRange(kThickness, 1, 255);
    SetSliderPos(kLength, 10);
    SetSliderPos(kLightDark, tile ? 10 : 100);
    SetSliderPos(kThickness, 100);
  }
  // The first radio checked makes the exchange read m_gloss as 0.
  SetCheck(kGlossOn, 1);
  return true;
}

bool CPileDlg::RenderPreview(const previews::PreviewBuffer& region, previews::PreviewBuffer& out,
                             previews::PreviewProgress&) {
  if (m_mode < 0 || m_mode > 11) return false;
  const int p1 = GetSliderPos(kLength), p2 = GetSliderPos(kLightDark), p3 = GetSliderPos(kThickness);
  const bool glossOn = IsChecked(kGlossOn) != 0;
  const bool tile = m_mode >= 4 && m_mode <= 7;
  // The pile and random tile modes share kPile by direction; for example, mode 6 uses kPile[2].
  const Direction& d = m_mode >= 8 ? kBrightness[m_mode - 8] : kPile[m_mode % 4];
  // Example: pile mode with slider 1067 at 100 gives step 10.0 and band 1. Random tile with
  // thickness 100 and slider 1067 at 10 gives step 10.0 and band 10.
  const double step = (tile ? p3 : p2) * 0.1;
  const int band = tile ? p2 : 1;
  out = previews::PilePreview(region, glossOn ? d.glossOn : d.glossOff, p1, step, band, glossOn ? 1 : 0);
  return true;
}
