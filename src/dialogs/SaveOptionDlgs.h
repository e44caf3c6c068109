#pragma once
// The option dialogs of the JPEG, PNG and TIFF saves.
#include "platform/ui/Dialog.h"

class CJpegSaveDlg : public platform::Dialog {
 public:
  CJpegSaveDlg();
  int m_quality = 0;
  int m_progressive = 0;

 protected:
  void DoDataExchange(platform::DataExchange& dx) override;
  bool OnInitDialog() override;
};

class CPngSaveDlg : public platform::Dialog {
 public:
  CPngSaveDlg();
  int m_interlace = 0;

 protected:
  void DoDataExchange(platform::DataExchange& dx) override;
};

class CTiffSaveDlg : public platform::Dialog {
 public:
  CTiffSaveDlg();
  int m_compression = -1;  // index of the checked radio; -1 for none

 protected:
  void DoDataExchange(platform::DataExchange& dx) override;
};
