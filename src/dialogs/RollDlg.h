#pragma once
// The roll dialog: the shading and the angle of the horizontal (mode 1) and
// vertical (mode 2) rolls, previewed on the whole picture scaled into one
// pane. Modes 3 and 4 turn the picture about its vertical or horizontal
// centre line over a background colour kept in the profile; no command
// opens them.
#include "dialogs/PreviewDialog.h"

class CRollDlg : public PreviewDialog {
 public:
  explicit CRollDlg(QWidget* parent = nullptr);

  // The background colour of the turns (red in the low byte).
  COLORREF m_color = RGB(255, 255, 255);
  QWidget* m_pColorButton = nullptr;
  int m_mode = -1;
  // Results: slider 1066 "陰影" and slider 1067 "角度" (degrees).
  int m_shade = 0;
  int m_angle = 0;

 protected:
  void DoDataExchange(platform::DataExchange& dx) override;
  bool OnInitDialog() override;
  void Render() override;
  bool RenderPreview(const previews::PreviewBuffer& pane, previews::PreviewBuffer& out,
                     previews::PreviewProgress& progress) override;

 private:
  void OnColorButton();
  const char* ColorKey() const;
};
