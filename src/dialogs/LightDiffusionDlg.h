#pragma once
// What the four light-diffusion dialogs (cloud, line, cross, snow) share:
// slow dialogs of the preview frame with the preview check box that shows
// the progress bar, the controls disabled while the preview renders, a
// radius slider 1066 (1..150), none to three angle sliders after it
// (-90..90 degrees, echoed with "°") and a threshold slider last (0..255).
// The preview spreads the bright pixels of the region; a positive angle
// turns counter-clockwise on screen.
#include <vector>

#include "dialogs/PreviewDialog.h"

class LightDiffusionDlg : public PreviewDialog {
 protected:
  struct Slider {
    int sliderId;
    int editId;
    int opening;  // position when the dialog opens
  };
  // Sliders from 1066 up: the radius, the angles, the threshold.
  LightDiffusionDlg(const platform::DialogTemplate& templ, std::vector<Slider> sliders, QWidget* parent);

  bool OnInitDialog() override;
  bool RenderPreview(const previews::PreviewBuffer& region, previews::PreviewBuffer& out,
                     previews::PreviewProgress& progress) override;

 private:
  std::vector<Slider> sliders_;
};
