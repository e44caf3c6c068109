#pragma once
// The sketch and ink dialog of ten commands, chosen by the mode the command
// sets: 0 colour ink, 1 ink wash, 2 black ink, 3 trace, 4 colour pencil,
// 5 pencil, 6 pen, 7 pastel, 8 charcoal, 9 conte. Every mode draws outlines
// with the directional edge kernel of a direction, a detection sensitivity
// and a detection strength; the three lower sliders mean by mode:
//   1068  vagueness (smoothing passes, modes 0-2), pressure (4-6) or
//         roughness (7-9)
//   1069  brightness (0-2, echoed minus 10) or density (4-9)
//   1070  crispness (0-2)
// and are hidden where a mode does not use them. The detail pane previews
// the mode's chain on the region.
#include "dialogs/PreviewDialog.h"

class CSketchDlg : public PreviewDialog {
 public:
  explicit CSketchDlg(QWidget* parent = nullptr);

  // Set by the command before the modal loop; no mode set shows the
  // template as it is and previews nothing.
  int m_mode = -1;

  // Results.
  int m_direction = -1;  // checked direction button in group order, 4 the hidden centre
  int m_sensitivity = 0;
  int m_strength = 0;
  int m_vagueness = 0;
  int m_brightness = 0;
  int m_crispness = 0;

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
