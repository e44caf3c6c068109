#pragma once
// The cylinder dialog: cell width and length, light, shade (in tenths),
// feed, feed direction and the direction of the roundness. The preview lays
// its cells from the detail region's top-left pixel.
#include "dialogs/PreviewDialog.h"

class CCylinderDlg : public PreviewDialog {
 public:
  explicit CCylinderDlg(QWidget* parent = nullptr);

  int m_feedDirection = -1;   // radio group 1059: 0 横送り, 1 縦送り
  int m_roundDirection = -1;  // radio group 1072: 0 縦, 1 横
  int m_width = 0;            // slider 1066
  int m_length = 0;           // slider 1067
  int m_light = 0;            // slider 1068
  int m_shade = 0;            // slider 1069, tenths
  int m_feed = 0;             // slider 1070

 protected:
  void DoDataExchange(platform::DataExchange& dx) override;
  bool OnInitDialog() override;
  bool RenderPreview(const previews::PreviewBuffer& region, previews::PreviewBuffer& out,
                     previews::PreviewProgress& progress) override;
};
