#pragma once
// The contour dialog: a direction (eight buttons of a compass; the centre one
// is never shown), a detection sensitivity 1..5 and a detection strength
// 1..sensitivity. The detail pane shows the region convolved with the
// directional edge kernel they select, inside a white border as wide as the
// sensitivity; values that select no kernel leave it unprocessed.
#include "dialogs/PreviewDialog.h"

class CContourDlg : public PreviewDialog {
 public:
  explicit CContourDlg(QWidget* parent = nullptr);

  // Results: the index of the checked direction button in group order (0
  // "左上" .. 8 "右下", 4 the hidden centre), the sensitivity and the strength.
  int m_direction = -1;
  int m_sensitivity = 0;
  int m_strength = 0;

  // The direction buttons in group order.
  static constexpr int m_directionButtons[9] = {1059, 1060, 1061, 1062, 1187, 1188, 1193, 1194, 1195};

 protected:
  void DoDataExchange(platform::DataExchange& dx) override;
  bool OnInitDialog() override;
  bool RenderPreview(const previews::PreviewBuffer& region, previews::PreviewBuffer& out,
                     previews::PreviewProgress& progress) override;

 private:
  int CheckedDirection() const;
};
