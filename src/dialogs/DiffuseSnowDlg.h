#pragma once
// The snow light-diffusion dialog: bright pixels spread along three lines
// through them. Slider 1066 the radius (1..150, opening at 20), 1067 to 1069
// the angles in degrees (-90..90, opening at -30, 30 and 90), 1070 the
// threshold (0..255, opening at 255).
#include "dialogs/LightDiffusionDlg.h"

class CDiffuseSnowDlg : public LightDiffusionDlg {
 public:
  explicit CDiffuseSnowDlg(QWidget* parent = nullptr);

  int m_radius = 0;
  int m_angle1 = 0;
  int m_angle2 = 0;
  int m_angle3 = 0;
  int m_threshold = 0;

 protected:
  void DoDataExchange(platform::DataExchange& dx) override;
};
