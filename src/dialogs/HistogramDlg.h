#pragma once
// The histogram correction dialog: the levels that become 0 and 255, in all
// three channels or in one. Beside the frame's panes it draws the picture's
// histogram, taken when it opens, with dotted markers at the two levels.
#include <QImage>

#include "dialogs/PreviewDialog.h"
#include "dialogs/renderers/ColorNoiseRenderers.h"

class CHistogramDlg : public PreviewDialog {
 public:
  explicit CHistogramDlg(QWidget* parent = nullptr);

  int m_min = 0;
  int m_max = 0;
  int m_channel = -1;

  // The histogram pane as last drawn (tests, screenshots).
  const QImage& HistogramPicture() const { return histogramPicture_; }

 protected:
  void DoDataExchange(platform::DataExchange& dx) override;
  bool OnInitDialog() override;
  void Render() override;
  bool RenderPreview(const previews::PreviewBuffer& region, previews::PreviewBuffer& out,
                     previews::PreviewProgress& progress) override;

 private:
  // The checked radio: 0 RGB, 1 R, 2 G, 3 B; -1 for none.
  int CheckedChannel() const;

  previews::Histogram histogram_;
  QImage histogramPicture_;
};
