/*
 * Declares a dialog whose only override fills its icon pane on opening.
 */
#pragma once
// The about box.
#include "platform/ui/Dialog.h"

class CAboutDlg : public platform::Dialog {
 public:
  CAboutDlg();

 protected:
  bool OnInitDialog() override;
};
