#pragma once
// The metal dialog: the gloss of the colour (mode 0) or grey (mode 1) metal;
// the preview shows the detail region through the metal tone curve of
// strength 80 - gloss.
#include "dialogs/PreviewDialog.h"

class CMetallizeDlg : public PreviewDialog {
 public:
  explicit CMetallizeDlg(QWidget* parent = nullptr);

  int m_mode = 0;
  int m_gloss = 0;  // 10 to 70

 protected:
  void DoDataExchange(platform::DataExchange& dx) override;
  bool OnInitDialog() override;
  bool RenderPreview(const previews::PreviewBuffer& region, previews::PreviewBuffer& out,
                     previews::PreviewProgress& progress) override;
};
