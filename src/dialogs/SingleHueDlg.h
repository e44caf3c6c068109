#pragma once
// The single-hue dialog: one hue for the whole picture, previewed on the whole
// picture scaled into one pane.
#include "dialogs/PreviewDialog.h"

class CSingleHueDlg : public PreviewDialog {
 public:
  explicit CSingleHueDlg(QWidget* parent = nullptr);

  int m_hue = 0;  // degrees, -180 to 180

 protected:
  void DoDataExchange(platform::DataExchange& dx) override;
  bool OnInitDialog() override;
  bool RenderPreview(const previews::PreviewBuffer& pane, previews::PreviewBuffer& out,
                     previews::PreviewProgress& progress) override;
};
