#pragma once
// The generator's processing window: modeless, with one button "中止" that
// stops the run through the view that owns the window.
#include "platform/ui/Dialog.h"

class CLumarcView;

class CProcessingDlg : public platform::Dialog {
  Q_OBJECT
 public:
  explicit CProcessingDlg(CLumarcView* view);
  // "中止": the view clears the busy flag, which the run notices at its next
  // check, and hides this window.
  void OnAbort();

  CLumarcView* m_pView;

 protected:
  // Neither Enter nor Escape closes the window without stopping the run.
  void OnOK() override {}
  void OnCancel() override {}
};
