#pragma once
// The washi dialog: the radius of the rank filter and the roughness of the
// scatter, previewed on the detail region. The rank (the hidden slider 1067)
// follows the radius: the median of the window whenever the radius is
// committed.
#include "dialogs/PreviewDialog.h"

class CWashiDlg : public PreviewDialog {
 public:
  explicit CWashiDlg(QWidget* parent = nullptr);

  // Results: the radius (1..7), the rank in the sorted window (0 the
  // darkest) and the scatter's size in pixels.
  int m_radius = 0;
  int m_brightness = 0;
  int m_roughness = 0;

 protected:
  void DoDataExchange(platform::DataExchange& dx) override;
  bool OnInitDialog() override;
  bool RenderPreview(const previews::PreviewBuffer& region, previews::PreviewBuffer& out,
                     previews::PreviewProgress& progress) override;
};
