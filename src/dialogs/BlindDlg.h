#pragma once
// The blinds dialog: the slat width and one brightness step (two for the
// crossed blinds), shown as slats over the detail region. The command sets
// the mode: 0 horizontal, 1 vertical, 2 left diagonal, 3 right diagonal,
// 4 vertical and horizontal, 5 both diagonals.
#include "dialogs/PreviewDialog.h"

class CBlindDlg : public PreviewDialog {
 public:
  explicit CBlindDlg(QWidget* parent = nullptr);

  // Results: the slat width (10..150) and the steps in tenths (-255..255);
  // the second step only in modes 4 and 5.
  int m_width = 0;
  int m_brightness1 = 0;
  int m_brightness2 = 0;
  int m_mode = -1;

 protected:
  void DoDataExchange(platform::DataExchange& dx) override;
  bool OnInitDialog() override;
  bool RenderPreview(const previews::PreviewBuffer& region, previews::PreviewBuffer& out,
                     previews::PreviewProgress& progress) override;
};
