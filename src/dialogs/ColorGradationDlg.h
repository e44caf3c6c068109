#pragma once
// The two-colour dialog: two colours, a white or black base and a ratio for
// the two-colour filter (mode 1), the fourteen gradations (2 to 15), the
// two-colour prints (16 to 18) and the fade-outs (19 to 23), previewed on the
// whole picture scaled into one pane. The colours live in the profile
// section "color": "ColorFilter1" and "ColorFilter2" in mode 1, "ColorGra1"
// and "ColorGra2" in every other mode.
#include "dialogs/PreviewDialog.h"

class CColorGradationDlg : public PreviewDialog {
 public:
  explicit CColorGradationDlg(QWidget* parent = nullptr);

  double m_ratio = 0;  // slider position x 0.01, following the slider
  int m_mode = 0;      // set by the command; 0 is no mode at all
  COLORREF m_color1 = 0;
  COLORREF m_color2 = 0;
  BYTE m_red1 = 0, m_green1 = 0, m_blue1 = 0;
  BYTE m_red2 = 0, m_green2 = 0, m_blue2 = 0;
  int m_base = -1;  // 0 white base, 1 black base
  int m_bias = 0;   // the slider position; no command reads it

 protected:
  void DoDataExchange(platform::DataExchange& dx) override;
  bool OnInitDialog() override;
  void Render() override;
  bool RenderPreview(const previews::PreviewBuffer& pane, previews::PreviewBuffer& out,
                     previews::PreviewProgress& progress) override;

 private:
  void OnColor(bool first);
  void TakeChannels();
};
