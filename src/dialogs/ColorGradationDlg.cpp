/*
 * Runs the two-colour dialog whose mode, set by the command before initialisation, picks the
 * caption, the controls shown and the preview drawn. OnInitDialog hides the base and ratio
 * controls in the two-colour modes and the first colour and base in the fade-outs, sets the ratio
 * slider's range, and loads both colours from the profile. Each colour button reopens the chooser
 * from the stored colour and stores the new one. Render paints the two swatches before the
 * preview, and RenderPreview maps the mode to one preview function, passing the base, colours,
 * ratio and, where used, a centre in pane pixels.
 */
#include "dialogs/ColorGradationDlg.h"

#include <string>

#include "dialogs/ColorSwatch.h"
#include "dialogs/renderers/GradationRenderers.h"
#include "platform/ui/CommonDialogs.h"
#include "platform/ui/Profile.h"
#include "resources/FilterTemplates.h"

namespace {

constexpr int kColor1 = 1057, kSwatch1 = 1048, kGroup1 = 1228;
constexpr int kColor2 = 1072, kSwatch2 = 1063;
constexpr int kBaseGroup = 1227, kWhiteBase = 1059, kBlackBase = 1060;
constexpr int kRatio = 1066, kRatioEcho = 1055, kRatioLabel = 1185;
constexpr int kPane = 1064;
constexpr int kPrintNote = 1900;

// Indexed by mode; entry 0 is null and never shown, as the caption is set only for modes 1 to 23.
const char* const kCaptions[24] = {
    nullptr,
    "カラーフィルタ（２色指定）",
    "グラデーション（左から右へ）",
    "グラデーション（上から下へ）",
    "グラデーション（中心から円周へ）",
    "グラデーション（右下中心の円）",
    "グラデーション（左下中心の円）",
    "グラデーション（中心から左右へ）",
    "グラデーション（中心から上下へ）",
    "グラデーション（右上中心の円）",
    "グラデーション（左上中心の円）",
    "グラデーション（右下から上と左へ）",
    "グラデーション（右上から下と左へ）",
    "グラデーション（左下から上と右へ）",
    "グラデーション（左上から下と右へ）",
    "グラデーション（中心から上下左右へ）",
    "２色の印刷物（組織的）",
    "２色の印刷物（誤差拡散）",
    "２色の印刷物（３値化）",
    "フェードアウト（右へ）",
    "フェードアウト（下へ）",
    "フェードアウト（円周へ）",
    "フェードアウト（左へ）",
    "フェードアウト（上へ）",
};

// Modes 1 and 16 to 18 use the two colours alone, 2 to 15 both colours with a base, 19 to 23 only
// the second colour.
bool TwoColorMode(int mode) { return mode == 1 || (mode >= 16 && mode <= 18); }
bool GradationMode(int mode) { return mode >= 2 && mode <= 15; }
bool FadeMode(int mode) { return mode >= 19 && mode <= 23; }

// The slider runs 0 to 100 from 50 where the weights are linear, 50 to 150
// from 100 where they are distances.
bool LinearSlider(int mode) { return mode == 2 || mode == 3 || mode == 19 || mode == 20 || mode == 22 || mode == 23; }

}  // namespace

CColorGradationDlg::CColorGradationDlg(QWidget* parent)
    : PreviewDialog(resources::kColorGradationTemplate, WholeImage{kPane}, parent) {
  Connect(kColor1, platform::Notify::Clicked, [this] { OnColor(true); });
  Connect(kColor2, platform::Notify::Clicked, [this] { OnColor(false); });
  RenderOnClick(kWhiteBase);
  RenderOnClick(kBlackBase);
  RenderOnRelease(kRatio);
  // The ratio follows the slider while it moves; the preview waits for the
  // release.
  Connect(kRatio, platform::Notify::SliderDraw, [this] {
    const int position = GetSliderPos(kRatio);
    SetItemText(kRatioEcho, std::to_string(position));
    // Position 75 gives a ratio of 0.75.
    m_ratio = position * 0.01;
  });
}

void CColorGradationDlg::DoDataExchange(platform::DataExchange& dx) {
  platform::DDX_Radio(dx, kWhiteBase, m_base);
  platform::DDX_Slider(dx, kRatio, m_bias);
}

bool CColorGradationDlg::OnInitDialog() {
  PreviewDialog::OnInitDialog();
  const int mode = m_mode;
  // Outside 1..23 the template's caption stays.
  if (mode >= 1 && mode <= 23) setWindowTitle(kCaptions[mode]);
  if (TwoColorMode(mode)) {
    for (int id : {kBaseGroup, kWhiteBase, kBlackBase, kRatio, kRatioEcho, kRatioLabel}) ShowItem(id, false);
    // The print modes 16 to 18 also show the note pane; mode 1 does not.
    if (mode != 1) ShowItem(kPrintNote, true);
  } else if (GradationMode(mode) || FadeMode(mode)) {
    SetCheck(kWhiteBase, 1);
    if (LinearSlider(mode)) {
      SetSliderRange(kRatio, 0, 100);
      SetSliderPos(kRatio, 50);
    } else {
      SetSliderRange(kRatio, 50, 150);
      SetSliderPos(kRatio, 100);
    }
    if (FadeMode(mode)) {
      // A fade uses only the second colour and no base, and the ratio label is given new text.
      for (int id : {kBaseGroup, kWhiteBase, kBlackBase, kColor1, kSwatch1, kGroup1}) ShowItem(id, false);
      SetItemText(kRatioLabel, "ぼかし位置");
    }
  }
  // Set even where the slider is hidden; the two-colour preview takes no ratio.
  m_ratio = GetSliderPos(kRatio) * 0.01;
  m_color1 =
      static_cast<COLORREF>(platform::GetProfileInt("color", mode == 1 ? "ColorFilter1" : "ColorGra1", 0xFFFFFF));
  // The second colour's fallback differs in mode 1 from every other mode; OnColor uses the same
  // fallbacks.
  m_color2 = static_cast<COLORREF>(mode == 1 ? platform::GetProfileInt("color", "ColorFilter2", 0xFF0000)
                                             : platform::GetProfileInt("color", "ColorGra2", 0xFFFFFF));
  TakeChannels();
  FitPaneToImage(QPoint(24, 24));
  return true;
}

void CColorGradationDlg::TakeChannels() {
  // The channel bytes are kept apart from the COLORREF and must be retaken after every change of
  // either colour.
  m_red1 = GetRValue(m_color1);
  m_green1 = GetGValue(m_color1);
  m_blue1 = GetBValue(m_color1);
  m_red2 = GetRValue(m_color2);
  m_green2 = GetGValue(m_color2);
  m_blue2 = GetBValue(m_color2);
}

void CColorGradationDlg::OnColor(bool first) {
  const bool filter = m_mode == 1;
  const char* key = first ? (filter ? "ColorFilter1" : "ColorGra1") : (filter ? "ColorFilter2" : "ColorGra2");
  const int fallback = !first && filter ? 0xFF0000 : 0xFFFFFF;
  COLORREF& color = first ? m_color1 : m_color2;
  // The dialog starts from the stored colour, whatever the member holds.
  color = static_cast<COLORREF>(platform::GetProfileInt("color", key, fallback));
  TakeChannels();
  const auto chosen = platform::ChooseColor(color);
  if (!chosen) return;
  color = *chosen;
  platform::WriteProfileInt("color", key, static_cast<int>(color));
  TakeChannels();
  RequestRender();
}

void CColorGradationDlg::Render() {
  // The swatches are repainted with every preview, so a new colour shows in both places at once.
  PaintSwatch(*this, kSwatch1, m_color1);
  PaintSwatch(*this, kSwatch2, m_color2);
  PreviewDialog::Render();
}

bool CColorGradationDlg::RenderPreview(const previews::PreviewBuffer& pane, previews::PreviewBuffer& out,
                                       previews::PreviewProgress&) {
  using namespace previews;
  const int mode = m_mode;
  const int w = pane.width, h = pane.height;
  const double r = m_ratio;
  const COLORREF c1 = m_color1, c2 = m_color2;
  if (TwoColorMode(mode)) {
    out = PreviewTwoColors(pane, c1, c2);
    return true;
  }
  // Every fade takes the second colour and the ratio; only the circle needs a centre, the pane's
  // middle.
  if (FadeMode(mode)) {
    switch (mode) {
      case 19:
        out = PreviewFadeOutRight(pane, c2, r);
        break;
      case 20:
        out = PreviewFadeOutDown(pane, c2, r);
        break;
      case 21:
        out = PreviewFadeOutCircle(pane, c2, w / 2, h / 2, r);
        break;
      case 22:
        out = PreviewFadeOutLeft(pane, c2, r);
        break;
      default:
        out = PreviewFadeOutUp(pane, c2, r);
        break;
    }
    return true;
  }
  // Mode 0 and modes past 23 draw nothing.
  if (!GradationMode(mode)) return false;
  bool black = false;
  // The base is read from the radios now, not from m_base; with neither checked the preview is
  // refused.
  if (IsChecked(kBlackBase)) {
    black = true;
  } else if (!IsChecked(kWhiteBase)) {
    return false;
  }
  // Centres in pane pixels, rows from the top.
  struct Centre {
    int x, y;
  };
  // The pane's middle serves modes 4, 7, 8 and 15; the corner modes move it below.
  Centre centre{w / 2, h / 2};
  switch (mode) {
    case 5:
    case 11:
      // Rows run from the top, so in a 200 by 150 pane modes 5 and 11 centre on (200, 150), the
      // bottom-right corner.
      centre = {w, h};
      break;
    case 6:
    case 13:
      centre = {0, h};
      break;
    case 9:
    case 12:
      centre = {w, 0};
      break;
    case 10:
    case 14:
      centre = {0, 0};
      break;
    default:
      break;
  }
  const int cx = centre.x, cy = centre.y;
  switch (mode) {
    case 2:
      out = black ? PreviewLeftToRightBlackBase(pane, c1, c2, r) : PreviewLeftToRightWhiteBase(pane, c1, c2, r);
      break;
    case 3:
      out = black ? PreviewTopToBottomBlackBase(pane, c1, c2, r) : PreviewTopToBottomWhiteBase(pane, c1, c2, r);
      break;
    case 7:
      out = black ? PreviewCenterLeftRightBlackBase(pane, c1, c2, cx, cy, r)
                  : PreviewCenterLeftRightWhiteBase(pane, c1, c2, cx, cy, r);
      break;
    case 8:
      out = black ? PreviewCenterUpDownBlackBase(pane, c1, c2, cx, cy, r)
                  : PreviewCenterUpDownWhiteBase(pane, c1, c2, cx, cy, r);
      break;
    case 4:
    case 5:
    case 6:
    case 9:
    case 10:
      out = black ? PreviewRadialBlackBase(pane, c1, c2, cx, cy, r) : PreviewRadialWhiteBase(pane, c1, c2, cx, cy, r);
      break;
    // Modes 11 to 15 share the square form and differ only in the centre chosen above.
    default:  // 11 to 15
      out = black ? PreviewSquareBlackBase(pane, c1, c2, cx, cy, r) : PreviewSquareWhiteBase(pane, c1, c2, cx, cy, r);
      break;
  }
  return true;
}
