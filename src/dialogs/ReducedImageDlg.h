#pragma once
// The reduced-image dialog: into how many parts the picture is reduced
// (2 to 30) for the woven, translucent and kaleidoscope tilings. No preview.
#include "platform/ui/Dialog.h"

class CReducedImageDlg : public platform::Dialog {
 public:
  explicit CReducedImageDlg(QWidget* parent = nullptr);

  // 1 woven, 2 translucent, 3 kaleidoscope: only the caption depends on it.
  int m_mode = 0;
  // The divisor N.
  int m_slider1 = 0;

 protected:
  void DoDataExchange(platform::DataExchange& dx) override;
  bool OnInitDialog() override;
};
