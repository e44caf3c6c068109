/*
 * Runs the histogram correction dialog. OnInitDialog takes the source histogram once into
 * histogram_. Each Render redraws that histogram into pane 1188, unless the mouse is captured, and
 * then lets the frame draw. RenderPreview stretches the region between the low and high slider
 * levels in the checked channel.
 */
#include "dialogs/HistogramDlg.h"

#include "image/RkImage.h"
#include "platform/ui/Controls.h"
#include "resources/FilterTemplates.h"

namespace {
constexpr int kLow = 1066;
constexpr int kHigh = 1067;
constexpr int kPane = 1188;
constexpr int kRadios[4] = {1059, 1060, 1061, 1062};  // RGB, R, G, B
}  // namespace

CHistogramDlg::CHistogramDlg(QWidget* parent) : PreviewDialog(resources::kHistogramTemplate, 1064, 1063, parent) {
  EchoSlider(kLow, 1055);
  EchoSlider(kHigh, 1056);
  RenderOnRelease(kLow);
  RenderOnRelease(kHigh);
  for (int id : kRadios) RenderOnClick(id);
}

void CHistogramDlg::DoDataExchange(platform::DataExchange& dx) {
  platform::DDX_Slider(dx, kLow, m_min);
  platform::DDX_Slider(dx, kHigh, m_max);
  // DDX_Radio counts from kRadios[0], so m_channel uses the same 0 to 3 numbering as
  // CheckedChannel.
  platform::DDX_Radio(dx, kRadios[0], m_channel);
}

bool CHistogramDlg::OnInitDialog() {
  PreviewDialog::OnInitDialog();
  // The histogram of the whole picture as it is now; it is not taken again.
  if (CRkImage* image = Source())
    image->GetHistogram(histogram_.red.data(), histogram_.green.data(), histogram_.blue.data());
  SetSliderRange(kLow, 0, 255);
  SetSliderRange(kHigh, 0, 255);
  SetSliderPos(kLow, 0);
  SetSliderPos(kHigh, 255);
  // The two edits are written to match the opening positions 0 and 255.
  SetItemText(1055, "0");
  SetItemText(1056, "255");
  SetCheck(kRadios[0], 1);
  return true;
}

int CHistogramDlg::CheckedChannel() const {
  for (int i = 0; i < 4; ++i)
    if (IsChecked(kRadios[i])) return i;
  return -1;
}

void CHistogramDlg::Render() {
  // During a drag the histogram keeps its last picture.
  if (!HasCapture()) {
    if (auto* pane = Item<platform::PaneWidget>(kPane)) {
      const previews::PreviewBuffer picture = previews::HistogramPicture(
          pane->width(), pane->height(), histogram_, CheckedChannel(), GetSliderPos(kLow), GetSliderPos(kHigh));
      // The QImage built on picture.pixels only borrows that buffer, which dies with the local
      // picture; copy() gives histogramPicture_ its own pixels. An empty picture clears the pane
      // with a null image instead.
      histogramPicture_ = picture.empty() ? QImage()
                                          : QImage(picture.pixels.data(), picture.width, picture.height,
                                                   static_cast<qsizetype>(picture.Stride()), QImage::Format_BGR888)
                                                .copy();
      pane->SetImage(histogramPicture_);
    }
  }
  // The frame's own panes are drawn even during a drag.
  PreviewDialog::Render();
}

bool CHistogramDlg::RenderPreview(const previews::PreviewBuffer& region, previews::PreviewBuffer& out,
                                  previews::PreviewProgress&) {
  const int channel = CheckedChannel();
  if (channel < 0) return false;
  out = previews::HistogramStretch(region, GetSliderPos(kLow), GetSliderPos(kHigh), channel);
  return true;
}
