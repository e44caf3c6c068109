#pragma once
// The brightness maximum and minimum dialog: the radius and the shape of the
// neighbourhood whose largest (mode 0) or smallest (mode 1) value each
// channel takes. The preview treats the region's edges as the picture's.
#include "dialogs/PreviewDialog.h"

class CBrightMaxMinDlg : public PreviewDialog {
 public:
  explicit CBrightMaxMinDlg(QWidget* parent = nullptr);

  int m_radius = 0;
  int m_shape = -1;
  int m_mode = 0;

 protected:
  void DoDataExchange(platform::DataExchange& dx) override;
  bool OnInitDialog() override;
  bool RenderPreview(const previews::PreviewBuffer& region, previews::PreviewBuffer& out,
                     previews::PreviewProgress& progress) override;
};
