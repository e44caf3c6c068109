/*
 * Square pyramid dialog on the preview frame. Committing either block slider re-fits both apex
 * ranges and then renders, while committing an apex slider only renders. RenderPreview reads the
 * sliders' current positions, not the exchanged members.
 */
#include "dialogs/PyramidDlg.h"

#include "dialogs/renderers/PaintingGlassRenderers.h"
#include "platform/ui/CommonDialogs.h"
#include "resources/FilterTemplates.h"

namespace {
constexpr int kBlockWidth = 1066;
constexpr int kBlockLength = 1067;
constexpr int kCentreX = 1068;
constexpr int kCentreY = 1069;
}  // namespace

CPyramidDlg::CPyramidDlg(QWidget* parent) : PreviewDialog(resources::kPyramidTemplate, 1064, 1063, parent) {
  EchoSlider(kBlockWidth, 1055);
  EchoSlider(kBlockLength, 1056);
  EchoSlider(kCentreX, 1057);
  EchoSlider(kCentreY, 1061);
  // The ranges are fitted before the render request, so the renderer sees apex positions that
  // already lie within the new block size.
  for (int id : {kBlockWidth, kBlockLength})
    Connect(id, platform::Notify::SliderReleased, [this] {
      FitCentreRanges();
      RequestRender();
    });
  RenderOnRelease(kCentreX);
  RenderOnRelease(kCentreY);
  DisableWhileRendering(
      {platform::IDCANCEL, platform::IDOK, kBlockWidth, kBlockLength, kCentreX, kCentreY, 1063, 1064});
}

void CPyramidDlg::DoDataExchange(platform::DataExchange& dx) {
  platform::DDX_Slider(dx, kBlockWidth, m_blockWidth);
  platform::DDX_Slider(dx, kBlockLength, m_blockLength);
  platform::DDX_Slider(dx, kCentreX, m_centreX);
  platform::DDX_Slider(dx, kCentreY, m_centreY);
}

bool CPyramidDlg::OnInitDialog() {
  // The base requests the first render before the ranges below exist, but the render runs only
  // after these events are handled, so it sees the opening positions.
  PreviewDialog::OnInitDialog();
  SetSliderRange(kBlockWidth, 1, 50);
  SetSliderPos(kBlockWidth, 10);
  SetSliderRange(kBlockLength, 1, 50);
  SetSliderPos(kBlockLength, 10);
  FitCentreRanges();
  SetSliderPos(kCentreX, 20);
  SetSliderPos(kCentreY, 20);
  return true;
}

// A position outside its new range moves to the nearer end.
void CPyramidDlg::FitCentreRanges() {
  // For example, width 10 gives an apex X range of 10..30 inside a 40-pixel block, so the opening
  // position 20 is its centre.
  const int w = GetSliderPos(kBlockWidth);
  const int l = GetSliderPos(kBlockLength);
  SetSliderRange(kCentreX, w, 3 * w);
  SetSliderRange(kCentreY, l, 3 * l);
}

bool CPyramidDlg::RenderPreview(const previews::PreviewBuffer& region, previews::PreviewBuffer& out,
                                previews::PreviewProgress&) {
  // The block sliders count units of 4 pixels, while the apex positions are passed through as
  // pixels.
  const int blockWidth = 4 * GetSliderPos(kBlockWidth);
  const int blockLength = 4 * GetSliderPos(kBlockLength);
  out = previews::PyramidPreview(region, blockWidth, blockLength, GetSliderPos(kCentreX), GetSliderPos(kCentreY));
  return true;
}
