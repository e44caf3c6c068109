#pragma once
// How a mask file just chosen joins the current mask: it replaces it, or
// each byte keeps the lighter or the darker of the two. No preview.
#include "platform/ui/Dialog.h"

class COpenMaskDlg : public platform::Dialog {
 public:
  explicit COpenMaskDlg(QWidget* parent = nullptr);

  // 0 "新規に開く", 1 "明るい方を採用", 2 "暗い方を採用".
  int m_combine = -1;

 protected:
  void DoDataExchange(platform::DataExchange& dx) override;
  bool OnInitDialog() override;
};
