/*
 * Sets up one slider whose range, start position, window title and label come from the table row
 * that m_mode selects, so m_mode has to be set before the dialog opens. The preview passes the
 * mode and the live slider position to ToneRender on the detail region.
 */
#include "dialogs/ToneDlg.h"

#include "dialogs/renderers/ColorNoiseRenderers.h"
#include "resources/FilterTemplates.h"

namespace {
constexpr int kValue = 1066;
constexpr int kLabel = 1190;

struct ToneMode {
  const char* caption;
  const char* label;
  int low, high, start;
};

// Modes 1 to 4.
constexpr ToneMode kModes[] = {
    {"コントラスト", "", -100, 100, 0},
    {"明るさ", "", -100, 100, 0},
    {"ポスタリゼーション", "階調数", 2, 10, 4},
    {"二階調", "閾値", 0, 255, 128},
};
}  // namespace

CToneDlg::CToneDlg(QWidget* parent) : PreviewDialog(resources::kToneTemplate, 1064, 1063, parent) {
  EchoSlider(kValue, 1055);
  RenderOnRelease(kValue);
}

void CToneDlg::DoDataExchange(platform::DataExchange& dx) { platform::DDX_Slider(dx, kValue, m_value); }

bool CToneDlg::OnInitDialog() {
  PreviewDialog::OnInitDialog();
  // A mode outside 1..4 keeps the template's slider range and title, but RenderPreview still
  // passes that raw mode to the renderer.
  if (m_mode >= 1 && m_mode <= 4) {
    const ToneMode& m = kModes[m_mode - 1];
    SetSliderRange(kValue, m.low, m.high);
    setWindowTitle(m.caption);
    SetItemText(kLabel, m.label);
    SetSliderPos(kValue, m.start);
  }
  return true;
}

bool CToneDlg::RenderPreview(const previews::PreviewBuffer& region, previews::PreviewBuffer& out,
                             previews::PreviewProgress&) {
  return previews::ToneRender(region, m_mode, GetSliderPos(kValue), out);
}
