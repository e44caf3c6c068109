#pragma once
// The weave dialog of the vertical-horizontal weave (mode 0) and the
// diagonal weave (mode 1): cell radius, light, shade and one of twelve
// shading profiles. The preview lays its cells from the detail region's
// top-left pixel.
#include "dialogs/PreviewDialog.h"

class CTwillDlg : public PreviewDialog {
 public:
  explicit CTwillDlg(QWidget* parent = nullptr);

  int m_mode = 0;
  int m_radius = 0;  // slider 1066
  int m_light = 0;   // slider 1067
  int m_shade = 0;   // slider 1068
  int m_type = -1;   // radio group 1187: the type button's index 0..11

 protected:
  void DoDataExchange(platform::DataExchange& dx) override;
  bool OnInitDialog() override;
  bool RenderPreview(const previews::PreviewBuffer& region, previews::PreviewBuffer& out,
                     previews::PreviewProgress& progress) override;
};
