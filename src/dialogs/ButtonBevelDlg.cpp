/*
 * Runs the button-bevel dialog, previewing over the whole picture scaled into the pane instead of
 * a detail region. OnInitDialog sizes the pane to the picture and derives the band slider's range
 * from the picture's shorter side. The preview scales the band into pane pixels.
 */
#include "dialogs/ButtonBevelDlg.h"

#include "dialogs/renderers/ShapeRenderers.h"
#include "image/RkImage.h"
#include "platform/core/Clamp.h"
#include "resources/FilterTemplates.h"

namespace {
constexpr int kHeight = 1066;
constexpr int kLeftRight = 1067;
constexpr int kTopBottom = 1068;
}  // namespace

CButtonBevelDlg::CButtonBevelDlg(QWidget* parent)
    : PreviewDialog(resources::kButtonBevelTemplate, WholeImage{}, parent) {
  EchoSlider(kHeight, 1055);
  EchoSlider(kLeftRight, 1056);
  EchoSlider(kTopBottom, 1057);
  RenderOnRelease(kHeight);
  RenderOnRelease(kLeftRight);
  RenderOnRelease(kTopBottom);
}

void CButtonBevelDlg::DoDataExchange(platform::DataExchange& dx) {
  platform::DDX_Slider(dx, kHeight, m_height);
  platform::DDX_Slider(dx, kLeftRight, m_leftRight);
  platform::DDX_Slider(dx, kTopBottom, m_topBottom);
}

bool CButtonBevelDlg::OnInitDialog() {
  PreviewDialog::OnInitDialog();
  // The pane is fitted to the picture with a 15 by 15 offset.
  FitPaneToImage(QPoint(15, 15));
  const CRkImage* image = Source();
  // With no source picture, both sides are 0, so the band slider's range is 0..0.
  const int w = image ? image->width : 0, h = image ? image->height : 0;
  // The shorter side; a square picture takes its width.
  const int m = w > h ? h : w;
  // For a 400x300 picture, m is 300: the band range is 0..150 and it opens at 15.
  SetSliderRange(kHeight, 0, m / 2);
  SetSliderPos(kHeight, m / 20);
  for (int id : {kLeftRight, kTopBottom}) {
    SetSliderRange(id, -255, 255);
    SetSliderPos(id, 128);
  }
  return true;
}

bool CButtonBevelDlg::RenderPreview(const previews::PreviewBuffer& pane, previews::PreviewBuffer& out,
                                    previews::PreviewProgress&) {
  // The band scaled into the pane.
  const int band = TruncToInt(GetSliderPos(kHeight) * static_cast<double>(OverviewScale()));
  // The brightness positions pass unscaled; only the band width depends on the pane's scale.
  out = previews::BevelPreview(pane, band, GetSliderPos(kLeftRight), GetSliderPos(kTopBottom));
  return true;
}
