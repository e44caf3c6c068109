#pragma once
// The hue-gradient dialog: the starting hue, the hue step and, for the
// hexagon rotation, the hexagons' side; the preview shows the detail region
// with the hue running across it as the mode says (0 horizontal, 1 vertical,
// 2 left diagonal, 3 concentric, 4 rotation, 5 right diagonal, 6 hexagon
// rotation).
#include "dialogs/PreviewDialog.h"

class CHueGradientDlg : public PreviewDialog {
 public:
  explicit CHueGradientDlg(QWidget* parent = nullptr);

  int m_mode = 0;
  int m_slider1 = 0;  // starting hue, degrees
  int m_slider2 = 0;  // hue step
  int m_slider3 = 0;  // hexagon side, pixels

 protected:
  void DoDataExchange(platform::DataExchange& dx) override;
  bool OnInitDialog() override;
  bool RenderPreview(const previews::PreviewBuffer& region, previews::PreviewBuffer& out,
                     previews::PreviewProgress& progress) override;
};
