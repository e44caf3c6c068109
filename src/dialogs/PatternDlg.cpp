/*
 * Drives seven pattern effects from one dialog. OnInitDialog sets the slider ranges, titles the
 * window from m_mode and hides the control groups the mode does not use. RenderPreview then maps
 * the mode to a pattern renderer. The background colour lives in the profile under "color",
 * "CircleNew". TakeBackground splits it into the byte fields, Render paints it into the swatch
 * before the preview, and the colour button stores a new choice and rerenders. Releasing the
 * spacing slider recomputes the radius slider's upper bound.
 */
#include "dialogs/PatternDlg.h"

#include <string>

#include "dialogs/renderers/PolygonPatternRenderers.h"
#include "platform/core/Clamp.h"
#include "platform/ui/CommonDialogs.h"
#include "platform/ui/Controls.h"
#include "platform/ui/Profile.h"
#include "resources/FilterTemplates.h"

namespace {
constexpr int kSpacing = 1066, kRadius = 1067, kBrightness = 1068, kShade = 1069, kLight = 1070;
constexpr int kColorButton = 1059, kSwatch = 1048;

// The control groups a mode can hide, each hidden whole.
const int kSpacingGroup[] = {1185, kSpacing, 1055};
const int kBrightnessGroup[] = {1204, kBrightness, 1057};
const int kShadeGroup[] = {1205, kShade, 1061};
const int kLightGroup[] = {1207, kLight, 1062};
const int kBackgroundGroup[] = {kColorButton, 1206, kSwatch};

// The radius stays below 92 % of the spacing.
int RadiusLimit(int spacing) { return TruncToInt(spacing * 0.92); }

const char* LightName(int position) {
  static const char* const kNames[] = {"中央", "左上", "上", "右上", "右下", "下", "左下"};
  // Positions outside 0..6 give null, and the caller then leaves the edit's text as it is.
  return position >= 0 && position <= 6 ? kNames[position] : nullptr;
}
}  // namespace

CPatternDlg::CPatternDlg(QWidget* parent) : PreviewDialog(resources::kPatternTemplate, 1064, 1063, parent) {
  EchoSlider(kSpacing, 1055);
  EchoSlider(kRadius, 1056);
  EchoSlider(kBrightness, 1057);
  EchoSlider(kShade, 1061);
  // The light position by name; other positions leave the echo.
  Connect(kLight, platform::Notify::SliderDraw, [this] {
    if (const char* name = LightName(GetSliderPos(kLight))) SetItemText(1062, name);
  });
  Connect(kSpacing, platform::Notify::SliderReleased, [this] {
    // The radius bound follows the committed spacing before the render is requested. Example:
    // spacing 50 allows radii 4..46.
    SetSliderRange(kRadius, 4, RadiusLimit(GetSliderPos(kSpacing)));
    RequestRender();
  });
  for (int id : {kRadius, kBrightness, kShade, kLight}) RenderOnRelease(id);
  Connect(kColorButton, platform::Notify::Clicked, [this] { OnBackgroundColor(); });
}

void CPatternDlg::DoDataExchange(platform::DataExchange& dx) {
  platform::DDX_Slider(dx, kSpacing, m_spacing);
  platform::DDX_Slider(dx, kRadius, m_radius);
  platform::DDX_Slider(dx, kBrightness, m_brightness);
  platform::DDX_Slider(dx, kShade, m_shade);
  platform::DDX_Slider(dx, kLight, m_lightPos);
}

// Every change of m_bgColor in this dialog goes through here, which keeps the three byte fields in
// step with it.
void CPatternDlg::TakeBackground(COLORREF color) {
  m_bgColor = color;
  m_bgRed = GetRValue(color);
  m_bgGreen = GetGValue(color);
  m_bgBlue = GetBValue(color);
}

bool CPatternDlg::OnInitDialog() {
  PreviewDialog::OnInitDialog();
  m_bgRed = m_bgGreen = m_bgBlue = 255;
  // The stored value defaults to 0, so with nothing stored the background is black, replacing the
  // 255s just set.
  TakeBackground(static_cast<COLORREF>(platform::GetProfileInt("color", "CircleNew", 0)));
  SetSliderRange(kSpacing, 5, 100);
  SetSliderRange(kBrightness, 1, 100);
  SetSliderRange(kShade, 1, 100);
  SetSliderPos(kSpacing, 20);
  SetSliderPos(kRadius, 16);
  SetSliderPos(kBrightness, 50);
  SetSliderPos(kShade, 5);
  // The radius range is derived only after the spacing sits at 20, giving 4..18.
  SetSliderRange(kRadius, 4, RadiusLimit(GetSliderPos(kSpacing)));
  SetSliderRange(kLight, 0, 6);
  SetSliderPos(kLight, 0);

  auto hide = [this](const auto& group) {
    for (int id : group) ShowItem(id, false);
  };
  static const char* const kCaptions[] = {"円板",         "球",     "柄入りの球",    "丸く盛上げる",
                                          "柄入りの円板", "蜂の巣", "柄入りの蜂の巣"};
  // Modes outside 0..6 keep the template's title.
  if (m_mode >= 0 && m_mode <= 6) setWindowTitle(kCaptions[m_mode]);
  // Modes 1 and 2 fall to the default and keep every group visible.
  switch (m_mode) {
    case 0:
    case 4:
      hide(kBrightnessGroup);
      hide(kShadeGroup);
      hide(kLightGroup);
      break;
    case 3:
      hide(kBackgroundGroup);
      hide(kLightGroup);
      break;
    case 5:
    case 6:
      // The radius slider sets the cell size.
      SetSliderRange(kRadius, 4, 100);
      hide(kSpacingGroup);
      hide(kBackgroundGroup);
      hide(kLightGroup);
      break;
    default:
      break;
  }
  return true;
}

void CPatternDlg::OnBackgroundColor() {
  // Rereads the profile so the picker opens on the stored colour. On cancel, that reread colour
  // stays in the fields without a new render.
  TakeBackground(static_cast<COLORREF>(platform::GetProfileInt("color", "CircleNew", 0)));
  const auto chosen = platform::ChooseColor(m_bgColor);
  if (!chosen) return;
  TakeBackground(*chosen);
  platform::WriteProfileInt("color", "CircleNew", static_cast<int>(m_bgColor));
  RequestRender();
}

void CPatternDlg::Render() {
  // The swatch: the colour inside a one-pixel black frame.
  if (auto* pane = Item<platform::PaneWidget>(kSwatch)) {
    const int w = pane->width(), h = pane->height();
    // A pane with no width or height keeps the previous swatch.
    if (w > 0 && h > 0) {
      swatch_ = QImage(w, h, QImage::Format_RGB32);
      swatch_.fill(QColor(0, 0, 0));
      // Only inner rows and columns take the colour, so a pane two pixels wide or high stays
      // black.
      for (int y = 1; y <= h - 2; ++y)
        for (int x = 1; x <= w - 2; ++x) swatch_.setPixel(x, y, qRgb(m_bgRed, m_bgGreen, m_bgBlue));
      pane->SetImage(swatch_);
    }
  }
  PreviewDialog::Render();
}

bool CPatternDlg::RenderPreview(const previews::PreviewBuffer& region, previews::PreviewBuffer& out,
                                previews::PreviewProgress&) {
  using previews::PatternPreview;
  const int s = GetSliderPos(kSpacing), r = GetSliderPos(kRadius), b = GetSliderPos(kBrightness);
  const int d = GetSliderPos(kShade), p = GetSliderPos(kLight);
  // The radius as a fraction of the spacing. Example: radius 16 and spacing 20 give 0.8.
  const double q = static_cast<double>(r) / s;
  switch (m_mode) {
    case 0:
      out = previews::PreviewPattern(region, PatternPreview::kDiscs, s, q, d, b, m_bgColor, p);
      return true;
    case 1:
      out = previews::PreviewPattern(region, PatternPreview::kSpheres, s, q, d, b, m_bgColor, p);
      return true;
    case 2:
      out = previews::PreviewPattern(region, PatternPreview::kSpheresTextured, s, q, d, b, m_bgColor, p);
      return true;
    case 3:
      out = previews::PreviewPattern(region, PatternPreview::kRaised, s, q, d, b, m_bgColor, p);
      return true;
    case 4:
      out = previews::PreviewPattern(region, PatternPreview::kDiscsTextured, s, q, d, b, m_bgColor, p);
      return true;
    case 5:
      // The honeycomb modes pass the radius slider as the cell size, a fixed ratio of 1.1 and
      // light position 0.
      out = previews::PreviewPattern(region, PatternPreview::kSpheres, r, 1.1, d, b, m_bgColor, 0);
      return true;
    case 6:
      out = previews::PreviewPattern(region, PatternPreview::kRaised, r, 1.1, d, b, m_bgColor, 0);
      return true;
    default:
      return false;
  }
}
