#pragma once
// The spray dialog: one dialog for twenty-nine effects, chosen by the mode
// the command sets (0 to 28): sprays, cut and block glass, sand pictures,
// lines and random tiles, oil painting, full-area noise, edge drawing, pearl,
// haze, dull and soft glow. The mode gives the caption, the first slider's
// label, range and start, and shows a second slider or a drawing colour where
// the effect takes one. Any other mode keeps the template's caption and
// controls and previews nothing.
#include "dialogs/PreviewDialog.h"

class CSprayDlg : public PreviewDialog {
 public:
  explicit CSprayDlg(QWidget* parent = nullptr);

  // The drawing colour of modes 19 to 21 (red in the low byte), read from
  // the profile when the dialog opens; white in the other modes.
  COLORREF m_color = RGB(255, 255, 255);
  int m_mode = 0;
  int m_value1 = 0;  // slider 1066
  int m_value2 = 0;  // slider 1067 (modes 8, 11, 12, 13, 18 and 26)

  // The caption of a mode; null outside 0 to 28.
  static const char* ModeCaption(int mode);
  // The profile key (section "color") of a mode's drawing colour; null for
  // the modes without one.
  static const char* ColorKey(int mode);

 protected:
  void DoDataExchange(platform::DataExchange& dx) override;
  bool OnInitDialog() override;
  void Render() override;
  bool RenderPreview(const previews::PreviewBuffer& region, previews::PreviewBuffer& out,
                     previews::PreviewProgress& progress) override;

 private:
  void OnColorButton();
  void PaintSwatch();
};
