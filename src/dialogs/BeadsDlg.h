#pragma once
// The beads dialog: bead radius, light, shade (in tenths) and squareness,
// one or two layers of beads. The preview lays its beads from the detail
// region's top-left pixel.
#include "dialogs/PreviewDialog.h"

class CBeadsDlg : public PreviewDialog {
 public:
  explicit CBeadsDlg(QWidget* parent = nullptr);

  int m_slider1 = 0;   // 1066: radius
  int m_slider2 = 0;   // 1067: light
  int m_slider3 = 0;   // 1068: shade x 10
  int m_slider4 = 0;   // 1069: squareness
  int m_overlap = -1;  // radio group 1059: 0 シングル, 1 ダブル

 protected:
  void DoDataExchange(platform::DataExchange& dx) override;
  bool OnInitDialog() override;
  bool RenderPreview(const previews::PreviewBuffer& region, previews::PreviewBuffer& out,
                     previews::PreviewProgress& progress) override;
};
