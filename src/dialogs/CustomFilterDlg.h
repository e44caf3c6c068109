#pragma once
// The custom filter dialog: an 11 x 11 kernel typed into a grid of edits
// (row by row as on screen: the top row weighs the pixels above) and its
// weight, the divisor. The preview follows every keystroke while the
// preview check box is on.
#include "dialogs/PreviewDialog.h"

class CCustomFilterDlg : public PreviewDialog {
 public:
  explicit CCustomFilterDlg(QWidget* parent = nullptr);

  int m_weight = 1;
  // The kernel, index 11 x row + column; the identity to begin with.
  int m_coef[121] = {};

 protected:
  void DoDataExchange(platform::DataExchange& dx) override;
  bool OnInitDialog() override;
  bool RenderPreview(const previews::PreviewBuffer& region, previews::PreviewBuffer& out,
                     previews::PreviewProgress& progress) override;

 private:
  void OnReset();
};
