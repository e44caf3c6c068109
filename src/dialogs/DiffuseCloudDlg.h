#pragma once
// The cloud light-diffusion dialog: bright pixels spread over the whole disc
// of the radius. Slider 1066 the radius (1..150, opening at 20), slider 1067
// the brightness threshold (0..255, opening at 255).
#include "dialogs/LightDiffusionDlg.h"

class CDiffuseCloudDlg : public LightDiffusionDlg {
 public:
  explicit CDiffuseCloudDlg(QWidget* parent = nullptr);

  int m_radius = 0;
  int m_threshold = 0;

 protected:
  void DoDataExchange(platform::DataExchange& dx) override;
};
