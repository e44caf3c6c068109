#pragma once
// The line light-diffusion dialog: bright pixels spread along one line
// through them. Slider 1066 the radius (1..150, opening at 20), 1067 the
// angle in degrees (-90..90, opening at 0), 1068 the threshold (0..255,
// opening at 255).
#include "dialogs/LightDiffusionDlg.h"

class CDiffuseLineDlg : public LightDiffusionDlg {
 public:
  explicit CDiffuseLineDlg(QWidget* parent = nullptr);

  int m_radius = 0;
  int m_angle = 0;
  int m_threshold = 0;

 protected:
  void DoDataExchange(platform::DataExchange& dx) override;
};
