/*
 * Runs the light-source dialog on one pane showing the whole picture. Each mode has its own
 * profile key for the colour, and the colour is read from and written back to it. The sliders'
 * ranges come from the picture's size. A press and release in the overview pane moves the light's
 * centre. RenderPreview converts the slider values and the centre to pane scale before calling the
 * mode's renderer.
 */
#include "dialogs/LightSourceDlg.h"

#include <algorithm>
#include <cmath>

#include "dialogs/ColorSwatch.h"
#include "dialogs/renderers/LightMetalRenderers.h"
#include "dialogs/renderers/PreviewGeometry.h"
#include "image/RkImage.h"
#include "platform/core/Clamp.h"
#include "platform/ui/CommonDialogs.h"
#include "platform/ui/Profile.h"
#include "resources/FilterTemplates.h"

namespace {
constexpr int kSize = 1066, kSpread = 1067;
constexpr int kPane = 1064, kSwatch = 1048;
}  // namespace

CLightSourceDlg::CLightSourceDlg(QWidget* parent)
    : PreviewDialog(resources::kLightSourceTemplate, WholeImage{kPane}, parent) {
  Connect(1057, platform::Notify::Clicked, [this] { OnColorButton(); });
  EchoSlider(kSize, 1055);
  EchoSlider(kSpread, 1056);
  RenderOnRelease(kSize);
  RenderOnRelease(kSpread);
}

void CLightSourceDlg::DoDataExchange(platform::DataExchange& dx) {
  platform::DDX_Slider(dx, kSize, m_slider1);
  platform::DDX_Slider(dx, kSpread, m_slider2);
}

// Any mode other than 0 to 2 has no key, so its colour is neither loaded nor stored.
const char* CLightSourceDlg::ColorKey() const {
  switch (m_mode) {
    case 0:
      return "Light1_kyu";
    case 1:
      return "Light1_cross";
    case 2:
      return "Light1_gaku";
    default:
      return nullptr;
  }
}

// Keeps the byte members in step with m_color; it runs after every load or choice of the colour.
void CLightSourceDlg::TakeChannels() {
  m_red = GetRValue(m_color);
  m_green = GetGValue(m_color);
  m_blue = GetBValue(m_color);
}

bool CLightSourceDlg::OnInitDialog() {
  PreviewDialog::OnInitDialog();
  if (m_mode == 0 || m_mode == 1) {
    setWindowTitle(m_mode == 0 ? "光源を追加（球体）" : "光源を追加（クロスレーザー）");
    SetItemText(1185, "光源の大きさ");
    SetItemText(1184, "拡散範囲");
    SetItemText(1204, "光源の色");
  } else if (m_mode == 2) {
    setWindowTitle("額縁");
    SetItemText(1185, "額縁の幅");
    SetItemText(1204, "額縁の色");
    // The frame has only a width, so the spread slider, its edit and its label are hidden.
    ShowItem(kSpread, false);
    ShowItem(1056, false);
    ShowItem(1184, false);
  }
  if (const char* key = ColorKey()) {
    m_color = static_cast<COLORREF>(platform::GetProfileInt("color", key, 0xFFFFFF));
    TakeChannels();
  }
  // With no source the centre is 0,0 and every range collapses to 0..0.
  const CRkImage* image = Source();
  const int w = image ? image->width : 0, h = image ? image->height : 0;
  m_lightX = w / 2;
  m_lightY = h / 2;
  FitPaneToImage(QPoint(30, 30));
  if (m_mode == 0 || m_mode == 1) {
    // The diagonal sets the ranges. For a 400×300 picture d = 500, so the size runs 0..50 starting
    // at 25 and the spread runs 0..500 starting at 250.
    const int d = static_cast<int>(std::sqrt(static_cast<double>(w) * w + static_cast<double>(h) * h));
    SetSliderRange(kSize, 0, d / 10);
    SetSliderPos(kSize, d / 20);
    SetSliderRange(kSpread, 0, d);
    SetSliderPos(kSpread, d / 2);
  } else if (m_mode == 2) {
    // Frame width up to half the shorter side: for 400×300, 0..150 starting at 15.
    const int shorter = std::min(w, h);
    SetSliderRange(kSize, 0, shorter / 2);
    SetSliderPos(kSize, shorter / 20);
  }
  return true;
}

void CLightSourceDlg::OnColorButton() {
  const char* key = ColorKey();
  if (key) {
    // The dialog starts from the stored colour. A cancelled choice returns before rendering again.
    m_color = static_cast<COLORREF>(platform::GetProfileInt("color", key, 0xFFFFFF));
    TakeChannels();
  }
  const auto chosen = platform::ChooseColor(m_color);
  if (!chosen) return;
  m_color = *chosen;
  if (key) platform::WriteProfileInt("color", key, static_cast<int>(m_color));
  TakeChannels();
  RequestRender();
}

void CLightSourceDlg::Render() {
  // The swatch is repainted on every render, before the preview.
  PaintSwatch(*this, kSwatch, m_color);
  PreviewDialog::Render();
}

bool CLightSourceDlg::RenderPreview(const previews::PreviewBuffer& pane, previews::PreviewBuffer& out,
                                    previews::PreviewProgress&) {
  // Sizes and the light's place at the pane's scale, each product truncated.
  const double s = OverviewScale();
  const int p1 = GetSliderPos(kSize), p2 = GetSliderPos(kSpread);
  // With s = 0.5, a centre at 201 becomes 100. Mode 2 uses only inner, the frame's width.
  const int x = TruncToInt(m_lightX * s), y = TruncToInt(m_lightY * s);
  const int outer = TruncToInt(p2 * s), inner = TruncToInt(p1 * s);
  switch (m_mode) {
    case 0:
      out = previews::PreviewLightSphere(pane, x, y, outer, inner, m_color);
      return true;
    case 1:
      out = previews::PreviewLightCross(pane, x, y, outer, inner, m_color);
      return true;
    case 2:
      out = previews::PreviewPictureFrame(pane, inner, m_color);
      return true;
    default:
      return false;
  }
}

void CLightSourceDlg::OnLButtonDown(QPoint point) {
  // A drag only starts on a press inside the overview rectangle.
  if (OverviewRect().contains(point)) SetCapture();
}

// The light moves when the button is released, not while it is held.
void CLightSourceDlg::OnMouseMove(QPoint) {}

void CLightSourceDlg::OnLButtonUp(QPoint point) {
  if (!HasCapture()) return;
  ReleaseCapture();
  const CRkImage* image = Source();
  if (!image) return;
  const QRect pane = OverviewRect();
  // Reverses the pane scale and flips the row. With pane top 10, s = 0.5 and height 300, a release
  // at y = 60 gives 300 - 100 = 200.
  const double s = previews::OverviewScale(pane.width(), pane.height(), image->width, image->height);
  m_lightX = TruncToInt((point.x() - pane.left()) / s);
  m_lightY = image->height - TruncToInt((point.y() - pane.top()) / s);
  RequestRender();
}
