/*
 * Roll and turn dialog on the whole-image preview variant. The pane is fitted to the picture, the
 * shade and angle sliders echo and render on commit, and the mode picks the caption, the ranges
 * and whether the colour controls are shown. Turn modes 3 and 4 keep a background colour in the
 * profile section "color", read when the dialog opens and again before each colour choice. Each
 * render also repaints a swatch of that colour.
 */
#include "dialogs/RollDlg.h"

#include "dialogs/renderers/ShapeRenderers.h"
#include "image/RkImage.h"
#include "platform/ui/CommonDialogs.h"
#include "platform/ui/Controls.h"
#include "platform/ui/Profile.h"
#include "resources/FilterTemplates.h"

namespace {
constexpr int kShade = 1066;
constexpr int kAngle = 1067;
constexpr int kColorButton = 1059;
constexpr int kSwatch = 1048;
constexpr int kGroup = 1206;
constexpr COLORREF kWhite = RGB(255, 255, 255);
}  // namespace

CRollDlg::CRollDlg(QWidget* parent) : PreviewDialog(resources::kRollTemplate, WholeImage{}, parent) {
  RenderOnRelease(kAngle);
  RenderOnRelease(kShade);
  EchoSlider(kShade, 1055);
  EchoSlider(kAngle, 1056);
  Connect(kColorButton, platform::Notify::Clicked, [this] { OnColorButton(); });
}

void CRollDlg::DoDataExchange(platform::DataExchange& dx) {
  platform::DDX_Slider(dx, kShade, m_shade);
  platform::DDX_Slider(dx, kAngle, m_angle);
}

// Only the turn modes have a key. Modes 1 and 2, and any other, get null, which makes the colour
// button do nothing.
const char* CRollDlg::ColorKey() const { return m_mode == 3 ? "kaiten_h" : m_mode == 4 ? "kaiten_v" : nullptr; }

bool CRollDlg::OnInitDialog() {
  PreviewDialog::OnInitDialog();
  // This runs after the base, so the pane is placed and proportioned before the first requested
  // render runs.
  FitPaneToImage(QPoint(12, 12));
  m_pColorButton = GetDlgItem(kColorButton);
  switch (m_mode) {
    case 1:
    case 2:
      setWindowTitle(m_mode == 1 ? "ロール（水平）" : "ロール（垂直）");
      SetSliderRange(kShade, -100, 100);
      SetSliderPos(kShade, 0);
      SetSliderRange(kAngle, 0, 360);
      SetSliderPos(kAngle, 0);
      ShowItem(kColorButton, false);
      ShowItem(kGroup, false);
      ShowItem(kSwatch, false);
      break;
    case 3:
    case 4:
      setWindowTitle(m_mode == 3 ? "回転（水平）" : "回転（垂直）");
      SetSliderRange(kShade, 0, 100);
      SetSliderPos(kShade, 30);
      SetSliderRange(kAngle, -89, 89);
      SetSliderPos(kAngle, 45);
      m_color = static_cast<COLORREF>(platform::GetProfileInt("color", ColorKey(), static_cast<int>(kWhite)));
      break;
    // Any other mode keeps the template's caption and ranges.
    default:
      break;
  }
  return true;
}

void CRollDlg::OnColorButton() {
  const char* key = ColorKey();
  if (!key) return;
  // The colour is reread so the colour dialog opens on the stored colour, with white as the
  // fallback.
  m_color = static_cast<COLORREF>(platform::GetProfileInt("color", key, static_cast<int>(kWhite)));
  const auto chosen = platform::ChooseColor(m_color);
  // Cancel leaves both the colour and the profile unchanged.
  if (!chosen) return;
  m_color = *chosen;
  platform::WriteProfileInt("color", key, static_cast<int>(m_color));
  RequestRender();
}

void CRollDlg::Render() {
  PreviewDialog::Render();
  // The swatch inside a one-pixel border.
  if (auto* swatch = Item<platform::PaneWidget>(kSwatch)) {
    // A 20 x 10 swatch gets an 18 x 8 interior in the colour; a swatch 2 pixels or less on either
    // side stays all black.
    QImage fill(swatch->size(), QImage::Format_RGB32);
    fill.fill(Qt::black);
    for (int y = 1; y < fill.height() - 1; ++y)
      for (int x = 1; x < fill.width() - 1; ++x)
        fill.setPixel(x, y, qRgb(GetRValue(m_color), GetGValue(m_color), GetBValue(m_color)));
    swatch->SetImage(fill);
  }
}

bool CRollDlg::RenderPreview(const previews::PreviewBuffer& pane, previews::PreviewBuffer& out,
                             previews::PreviewProgress&) {
  const CRkImage* image = Source();
  // With no picture the result is false, so the pane is left without the effect.
  if (!image) return false;
  previews::RollSettings settings;
  settings.mode = m_mode;
  settings.shade = GetSliderPos(kShade);
  settings.angle = GetSliderPos(kAngle);
  // The pane's scale and the picture's size go along with the sliders, because the renderer works
  // on the scaled pane.
  settings.scale = OverviewScale();
  settings.imageWidth = image->width;
  settings.imageHeight = image->height;
  settings.color = m_color;
  // Another mode draws nothing into the pane.
  if (!previews::RollPreview(pane, settings, out)) out = previews::PreviewBuffer();
  return true;
}
