#pragma once
// The unsharp-mask and flowing-blur dialog. Mode 4, unsharp mask: slider
// 1066 the radius (1..5), slider 1067 the amount in tenths (1..40), echoed
// as a percentage. Mode 5, flowing blur: slider 1066 the angle step (1..9,
// echoed as "0°" .. "180°"), slider 1067 the strength (1..5), which sets the
// number of passes.
#include "dialogs/PreviewDialog.h"

class CUnsharpMaskDlg : public PreviewDialog {
 public:
  explicit CUnsharpMaskDlg(QWidget* parent = nullptr);

  int m_radius = 0;
  int m_strength = 0;
  int m_mode = 0;
  // Mode 4: the amount, slider 1067 x 0.1 in single precision.
  float m_amount = 0.0f;

 protected:
  void DoDataExchange(platform::DataExchange& dx) override;
  bool OnInitDialog() override;
  bool RenderPreview(const previews::PreviewBuffer& region, previews::PreviewBuffer& out,
                     previews::PreviewProgress& progress) override;

 private:
  void TakeAmount();
};
