#pragma once
// The pattern dialog of the seven disc, sphere, raised and honeycomb
// commands; the mode (0..6) sets the caption, the controls offered and the
// renderer. Cell spacing, disc radius (the cell size in the honeycomb
// modes), brightness, shade, light position and a background colour kept
// in the profile ("color", "CircleNew", black by default).
#include "dialogs/PreviewDialog.h"

class CPatternDlg : public PreviewDialog {
 public:
  explicit CPatternDlg(QWidget* parent = nullptr);

  // The background colour's red, green and blue: the low, second and third
  // byte of m_bgColor.
  BYTE m_bgRed = 0;
  BYTE m_bgGreen = 0;
  BYTE m_bgBlue = 0;
  int m_mode = 0;
  int m_spacing = 0;     // slider 1066
  int m_radius = 0;      // slider 1067
  int m_brightness = 0;  // slider 1068
  int m_shade = 0;       // slider 1069
  int m_lightPos = 0;    // slider 1070
  COLORREF m_bgColor = 0;

  // What the swatch shows (tests, screenshots).
  const QImage& SwatchPicture() const { return swatch_; }

 protected:
  void DoDataExchange(platform::DataExchange& dx) override;
  bool OnInitDialog() override;
  void Render() override;
  bool RenderPreview(const previews::PreviewBuffer& region, previews::PreviewBuffer& out,
                     previews::PreviewProgress& progress) override;

 private:
  void TakeBackground(COLORREF color);
  void OnBackgroundColor();
  QImage swatch_;
};
