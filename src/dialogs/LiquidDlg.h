#pragma once
// The liquid dialog: softness and gloss of the grey (mode 0) and colour (1)
// molten metal, strength and gloss of the illustration (2); the preview shows
// the detail region with the effect.
#include "dialogs/PreviewDialog.h"

class CLiquidDlg : public PreviewDialog {
 public:
  explicit CLiquidDlg(QWidget* parent = nullptr);

  int m_mode = 0;
  int m_slider1 = 0;  // blur passes (1 to 5), or the illustration's strength
  int m_slider2 = 0;  // gloss

 protected:
  void DoDataExchange(platform::DataExchange& dx) override;
  bool OnInitDialog() override;
  bool RenderPreview(const previews::PreviewBuffer& region, previews::PreviewBuffer& out,
                     previews::PreviewProgress& progress) override;
};
