#pragma once
// The painting dialog: a rank filter. Slider 1066 the radius r (1..7,
// opening at 3), slider 1067 "明るさ" the rank among the (2r + 1)^2 values
// of the window (0 the darkest; 0..48, opening at 24, the median). Whenever
// the radius is committed the rank slider spans the new window and returns
// to its median.
#include "dialogs/PreviewDialog.h"

class CPaintingDlg : public PreviewDialog {
 public:
  explicit CPaintingDlg(QWidget* parent = nullptr);

  int m_slider1 = 0;  // radius
  int m_slider2 = 0;  // rank

 protected:
  void DoDataExchange(platform::DataExchange& dx) override;
  bool OnInitDialog() override;
  bool RenderPreview(const previews::PreviewBuffer& region, previews::PreviewBuffer& out,
                     previews::PreviewProgress& progress) override;

 private:
  void OnRadiusReleased();
};
