/*
 * Runs the hue-gradient dialog for seven modes. OnInitDialog picks the caption, hides the hexagon
 * side for modes 0 to 5 and narrows the step range for the two rotations. RenderPreview sends mode
 * 6 to the hexagon renderer. Every other mode goes to PreviewHueGradient with the region's place
 * in the whole picture.
 */
#include "dialogs/HueGradientDlg.h"

#include "dialogs/renderers/HueRenderers.h"
#include "image/RkImage.h"
#include "resources/FilterTemplates.h"

namespace {

constexpr int kStartHue = 1066, kStep = 1067, kSide = 1068;

const char* const kCaptions[7] = {
    "色相グラデーション（水平）",         "色相グラデーション（垂直）", "色相グラデーション（左斜め）",
    "色相グラデーション（同心円）",       "色相グラデーション（回転）", "色相グラデーション（右斜め）",
    "色相グラデーション（正六角形回転）",
};

}  // namespace

CHueGradientDlg::CHueGradientDlg(QWidget* parent) : PreviewDialog(resources::kHueGradientTemplate, 1064, 1063, parent) {
  EchoSlider(kStartHue, 1055);
  EchoSlider(kStep, 1056);
  EchoSlider(kSide, 1057);
  RenderOnRelease(kStartHue);
  RenderOnRelease(kStep);
  RenderOnRelease(kSide);
}

void CHueGradientDlg::DoDataExchange(platform::DataExchange& dx) {
  platform::DDX_Slider(dx, kStartHue, m_slider1);
  platform::DDX_Slider(dx, kStep, m_slider2);
  platform::DDX_Slider(dx, kSide, m_slider3);
}

bool CHueGradientDlg::OnInitDialog() {
  PreviewDialog::OnInitDialog();
  SetSliderRange(kStartHue, -180, 180);
  SetSliderPos(kStartHue, 0);
  SetSliderRange(kStep, 1, 30);
  SetSliderPos(kStep, 10);
  SetSliderRange(kSide, 5, 100);
  SetSliderPos(kSide, 20);
  // A mode outside 0 to 6 keeps the template's title and all its controls.
  if (m_mode >= 0 && m_mode <= 6) setWindowTitle(kCaptions[m_mode]);
  if (m_mode >= 0 && m_mode <= 5) {
    // Only mode 6 uses the side, so modes 0 to 5 hide the slider, its edit 1057 and clear label
    // 1211.
    ShowItem(kSide, false);
    ShowItem(1057, false);
    SetItemText(1211, "");
  }
  // The rotations turn the hue whole circles: 1 to 6 of them.
  if (m_mode == 4 || m_mode == 6) {
    SetSliderRange(kStep, 1, 6);
    SetSliderPos(kStep, 1);
  }
  return true;
}

bool CHueGradientDlg::RenderPreview(const previews::PreviewBuffer& region, previews::PreviewBuffer& out,
                                    previews::PreviewProgress&) {
  const int p1 = GetSliderPos(kStartHue), p2 = GetSliderPos(kStep), p3 = GetSliderPos(kSide);
  if (m_mode == 6) {
    // Mode 6 needs no source picture: side p3, step 5 × p2 (p2 = 3 gives 15), starting hue p1.
    out = previews::PreviewHueHexagons(region, p3, 5 * p2, p1);
    return true;
  }
  const CRkImage* image = Source();
  if (!image) return false;
  // The region's offset and the picture's size let the gradient be placed where the region sits in
  // the picture.
  const previews::RegionPlace place{m_previewX, m_previewY, image->width, image->height};
  // Mode 4 scales its step by 5 like mode 6: 2 on the slider passes 10. The other modes pass the
  // slider value unchanged.
  return previews::PreviewHueGradient(region, out, m_mode, place, m_mode == 4 ? 5 * p2 : p2, p1);
}
