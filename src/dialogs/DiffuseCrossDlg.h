#pragma once
// The cross light-diffusion dialog: bright pixels spread along two lines
// through them. Slider 1066 the radius (1..150, opening at 20), 1067 and
// 1068 the angles in degrees (-90..90, opening at 45 and -45), 1069 the
// threshold (0..255, opening at 255).
#include "dialogs/LightDiffusionDlg.h"

class CDiffuseCrossDlg : public LightDiffusionDlg {
 public:
  explicit CDiffuseCrossDlg(QWidget* parent = nullptr);

  int m_radius = 0;
  int m_angle1 = 0;
  int m_angle2 = 0;
  int m_threshold = 0;

 protected:
  void DoDataExchange(platform::DataExchange& dx) override;
};
