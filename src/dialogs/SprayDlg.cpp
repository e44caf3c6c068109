/*
 * Runs twenty-nine spray, glass, noise, edge and glow effects through one preview dialog, driven
 * by the kModes table indexed by m_mode. OnInitDialog looks the mode up with Setup, then sets the
 * caption and the first slider's range, start and label. It shows the second slider and the colour
 * controls when the mode's entry names them. The colour modes read and write their drawing colour
 * in the profile under section "color". Render repaints the swatch before the preview, and
 * RenderPreview dispatches the mode to its renderer with the slider positions and, for modes 19 to
 * 21, the colour.
 */
#include "dialogs/SprayDlg.h"

#include <QImage>
#include <string>

#include "dialogs/renderers/SprayDisplacementRenderers.h"
#include "dialogs/renderers/SprayGlowRenderers.h"
#include "dialogs/renderers/SprayRunRenderers.h"
#include "platform/ui/CommonDialogs.h"
#include "platform/ui/Controls.h"
#include "platform/ui/Profile.h"
#include "resources/FilterTemplates.h"

namespace {

constexpr int kSlider1 = 1066;
constexpr int kSlider2 = 1067;
constexpr int kEdit1 = 1055;
constexpr int kEdit2 = 1056;
constexpr int kLabel1 = 1217;
constexpr int kLabel2 = 1212;
constexpr int kColorGroup = 1226;
constexpr int kSwatch = 1224;
constexpr int kColorButton = 1225;
constexpr COLORREF kWhite = RGB(255, 255, 255);

// One slider's setup: its label text, its range from low to high and its start position. A null
// label keeps the template's label, and for the second slider it leaves the slider hidden.
struct Slider {
  const char* label;  // null: hidden (second slider), or the template's "半径"
  int low, high, position;
};

// Everything OnInitDialog changes per mode; colorKey names the profile entry of the drawing colour
// and is null where the mode draws without one.
struct ModeSetup {
  const char* caption;
  Slider first;
  Slider second;
  const char* colorKey;
};

// The common radius slider runs from 2 to 300 and starts at 10; the sand modes start at 100
// instead, and kNone marks an unused second slider.
constexpr Slider kRadius{nullptr, 2, 300, 10};
constexpr Slider kSandRadius{nullptr, 2, 300, 100};
constexpr Slider kNone{nullptr, 0, 0, 0};

// Indexed by mode, so the order must match the cases of RenderPreview. Entry 8 is the angle spray,
// whose second slider echoes with a degree sign, and entries 19 to 21 carry colour keys.
const ModeSetup kModes[29] = {
    {"スプレー（均等）", kRadius, kNone, nullptr},
    {"カットガラス（縦横）", kRadius, kNone, nullptr},
    {"ブロックガラス", kRadius, kNone, nullptr},
    {"砂絵", kSandRadius, kNone, nullptr},
    {"スプレー（水平）", kRadius, kNone, nullptr},
    {"スプレー（垂直）", kRadius, kNone, nullptr},
    {"スプレー（右上がり）", kRadius, kNone, nullptr},
    {"スプレー（左上がり）", kRadius, kNone, nullptr},
    {"スプレー（任意の角度）", kRadius, {"角度", -90, 90, 0}, nullptr},
    {"ライン（水平）", kRadius, kNone, nullptr},
    {"ライン（垂直）", kRadius, kNone, nullptr},
    {"油絵", {nullptr, 1, 5, 1}, {"粗さ", 1, 50, 10}, nullptr},
    {"ランダム（横）", {"幅", 2, 300, 10}, {"高さ", 1, 50, 10}, nullptr},
    {"ランダム（縦）", {"高さ", 2, 300, 10}, {"幅", 1, 50, 10}, nullptr},
    {"カットガラス（水平）", kRadius, kNone, nullptr},
    {"カットガラス（垂直）", kRadius, kNone, nullptr},
    {"ノイズ（全面カラー）", {"効果", 1, 255, 50}, kNone, nullptr},
    {"ノイズ（全面グレー）", {"効果", 1, 255, 50}, kNone, nullptr},
    {"エッジ（濃淡で描く）", {"閾値", 1, 254, 1}, {"濃淡", -255, 255, -50}, nullptr},
    {"エッジ（指定色で描く）", {"閾値", 1, 254, 1}, kNone, "edge_color"},
    {"砂絵（単一色・白ベース）", kSandRadius, kNone, "sand2_color"},
    {"砂絵（単一色・黒ベース）", kSandRadius, kNone, "sand3_color"},
    {"パール", kRadius, kNone, nullptr},
    {"もやをかける", kRadius, kNone, nullptr},
    {"くすませる", kRadius, kNone, nullptr},
    {"ほんのり光る", kRadius, kNone, nullptr},
    {"スプレー（輪郭）", kRadius, {"感度", 0, 50, 10}, nullptr},
    {"エッジ（カラーで描く）", {nullptr, 1, 255, 10}, kNone, nullptr},
    {"スプレー（白く）", kRadius, kNone, nullptr},
};

// A mode of -1 or 29 gives null, which makes OnInitDialog stop after the defaults and makes
// ModeCaption and ColorKey return null.
const ModeSetup* Setup(int mode) { return mode >= 0 && mode < 29 ? &kModes[mode] : nullptr; }

}  // namespace

const char* CSprayDlg::ModeCaption(int mode) {
  const ModeSetup* m = Setup(mode);
  return m ? m->caption : nullptr;
}

const char* CSprayDlg::ColorKey(int mode) {
  const ModeSetup* m = Setup(mode);
  return m ? m->colorKey : nullptr;
}

CSprayDlg::CSprayDlg(QWidget* parent) : PreviewDialog(resources::kSprayTemplate, 1064, 1063, parent) {
  EchoSlider(kSlider1, kEdit1);
  // Only mode 8 shows its second value as degrees, so a position of 45 reads "45°".
  EchoSlider(kSlider2, kEdit2, [this](int position) { return std::to_string(position) + (m_mode == 8 ? "°" : ""); });
  RenderOnRelease(kSlider1);
  RenderOnRelease(kSlider2);
  Connect(kColorButton, platform::Notify::Clicked, [this] { OnColorButton(); });
}

void CSprayDlg::DoDataExchange(platform::DataExchange& dx) {
  platform::DDX_Slider(dx, kSlider1, m_value1);
  platform::DDX_Slider(dx, kSlider2, m_value2);
}

bool CSprayDlg::OnInitDialog() {
  PreviewDialog::OnInitDialog();
  // These defaults are set before the lookup, so an out-of-range mode still gets a radius slider
  // from 2 to 300 at 10.
  SetSliderRange(kSlider1, 2, 300);
  SetSliderPos(kSlider1, 10);
  const ModeSetup* m = Setup(m_mode);
  if (!m) return true;
  setWindowTitle(QString::fromUtf8(m->caption));
  SetSliderRange(kSlider1, m->first.low, m->first.high);
  SetSliderPos(kSlider1, m->first.position);
  if (m->first.label) SetItemText(kLabel1, m->first.label);
  if (m->second.label) {
    for (int id : {kLabel2, kSlider2, kEdit2}) ShowItem(id, true);
    SetItemText(kLabel2, m->second.label);
    SetSliderRange(kSlider2, m->second.low, m->second.high);
    SetSliderPos(kSlider2, m->second.position);
  }
  if (m->colorKey) {
    for (int id : {kColorGroup, kSwatch, kColorButton}) ShowItem(id, true);
    SetItemText(kColorGroup, "描画色");
    // The stored int is cast back to COLORREF, with white as the default passed to the profile
    // read.
    m_color = static_cast<COLORREF>(platform::GetProfileInt("color", m->colorKey, static_cast<int>(kWhite)));
  }
  return true;
}

void CSprayDlg::OnColorButton() {
  if (const char* key = ColorKey(m_mode)) {
    // Re-reading the profile before the picker opens makes it start from the stored colour. The
    // choice is written back at once, so the next dialog of the same mode starts from it. Without
    // a colour key, the button only re-renders.
    m_color = static_cast<COLORREF>(platform::GetProfileInt("color", key, static_cast<int>(kWhite)));
    const auto chosen = platform::ChooseColor(m_color);
    // Cancelled: neither the colour nor the preview changes.
    if (!chosen) return;
    m_color = *chosen;
    platform::WriteProfileInt("color", key, static_cast<int>(m_color));
  }
  RequestRender();
}

void CSprayDlg::PaintSwatch() {
  auto* swatch = Item<platform::PaneWidget>(kSwatch);
  // A missing or zero-sized swatch is skipped.
  if (!swatch || swatch->width() <= 0 || swatch->height() <= 0) return;
  // The colour inside a one-pixel black frame.
  QImage picture(swatch->size(), QImage::Format_RGB32);
  picture.fill(Qt::black);
  const QColor colour(GetRValue(m_color), GetGValue(m_color), GetBValue(m_color));
  // Only pixels 1 to size-2 are coloured, so a 20 by 12 swatch gets an 18 by 10 fill inside a
  // one-pixel black border; a swatch 2 pixels or less on a side stays all black.
  for (int y = 1; y <= picture.height() - 2; ++y)
    for (int x = 1; x <= picture.width() - 2; ++x) picture.setPixelColor(x, y, colour);
  swatch->SetImage(picture);
}

void CSprayDlg::Render() {
  PaintSwatch();
  PreviewDialog::Render();
}

bool CSprayDlg::RenderPreview(const previews::PreviewBuffer& region, previews::PreviewBuffer& out,
                              previews::PreviewProgress&) {
  using namespace previews;
  // Both positions are read live from the sliders, and slider 1067 is passed only to the modes
  // that show it.
  const int p1 = GetSliderPos(kSlider1);
  const int p2 = GetSliderPos(kSlider2);
  switch (m_mode) {
    case 0:
      out = PreviewScatter(region, p1);
      break;
    case 1:
      out = PreviewCutGlassGrid(region, p1);
      break;
    case 2:
      out = PreviewBlockGlass(region, p1);
      break;
    case 3:
      out = PreviewSandPainting(region, p1);
      break;
    case 4:
      out = PreviewSprayHorizontal(region, p1);
      break;
    case 5:
      out = PreviewSprayVertical(region, p1);
      break;
    case 6:
      out = PreviewSprayRisingRight(region, p1);
      break;
    case 7:
      out = PreviewSprayRisingLeft(region, p1);
      break;
    case 8:
      out = PreviewSprayAngle(region, p1, p2);
      break;
    case 9:
      out = PreviewLineHorizontal(region, p1);
      break;
    case 10:
      out = PreviewLineVertical(region, p1);
      break;
    case 11:
      out = PreviewOilPainting(region, p1, p2);
      break;
    case 12:
      out = PreviewRandomHorizontal(region, p1, p2);
      break;
    case 13:
      out = PreviewRandomVertical(region, p1, p2);
      break;
    case 14:
      out = PreviewCutGlassHorizontal(region, p1);
      break;
    case 15:
      out = PreviewCutGlassVertical(region, p1);
      break;
    case 16:
      out = PreviewNoiseColor(region, p1);
      break;
    case 17:
      out = PreviewNoiseGray(region, p1);
      break;
    case 18:
      out = PreviewEdgeShaded(region, p1, p2);
      break;
    case 19:
      // Modes 19 to 21 also take m_color, which stays white unless the profile or the picker set
      // it.
      out = PreviewEdgeInColor(region, p1, m_color);
      break;
    case 20:
      out = PreviewSandWhiteBase(region, p1, m_color);
      break;
    case 21:
      out = PreviewSandBlackBase(region, p1, m_color);
      break;
    case 22:
      out = PreviewPearl(region, p1);
      break;
    case 23:
      out = PreviewHaze(region, p1);
      break;
    case 24:
      out = PreviewDull(region, p1);
      break;
    case 25:
      out = PreviewSoftGlow(region, p1);
      break;
    case 26:
      out = PreviewSprayOutline(region, p1, p2);
      break;
    case 27:
      out = PreviewEdgeInImageColor(region, p1);
      break;
    case 28:
      out = PreviewSprayWhite(region, p1);
      break;
    default:
      // An unknown mode draws no preview.
      return false;
  }
  return true;
}
