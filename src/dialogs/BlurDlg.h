#pragma once
// The blur and sharpen dialog: the strength of four convolution effects,
// chosen by the mode the command sets: 1 blur, 2 sharpen, 3 strong blur,
// 4 Gaussian blur. The preview runs at every render outside a drag.
#include "dialogs/PreviewDialog.h"

class CBlurDlg : public PreviewDialog {
 public:
  explicit CBlurDlg(QWidget* parent = nullptr);

  int m_strength = 0;
  int m_mode = 0;

 protected:
  void DoDataExchange(platform::DataExchange& dx) override;
  bool OnInitDialog() override;
  bool RenderPreview(const previews::PreviewBuffer& region, previews::PreviewBuffer& out,
                     previews::PreviewProgress& progress) override;
};
