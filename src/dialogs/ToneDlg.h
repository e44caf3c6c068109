#pragma once
// The tone dialog: the one value of four tone corrections, chosen by the
// mode the command sets: 1 contrast, 2 brightness, 3 posterization,
// 4 two-tone. The detail pane shows the correction of the region.
#include "dialogs/PreviewDialog.h"

class CToneDlg : public PreviewDialog {
 public:
  explicit CToneDlg(QWidget* parent = nullptr);

  int m_value = 0;
  int m_mode = 0;

 protected:
  void DoDataExchange(platform::DataExchange& dx) override;
  bool OnInitDialog() override;
  bool RenderPreview(const previews::PreviewBuffer& region, previews::PreviewBuffer& out,
                     previews::PreviewProgress& progress) override;
};
