#pragma once
// The one-sheet render dialog: which sheet, counted from the left and from the
// top, both from 0.
#include <string>

#include "platform/ui/Dialog.h"

class CRunOneSheetDlg : public platform::Dialog {
 public:
  explicit CRunOneSheetDlg(QWidget* parent = nullptr);

  int m_left = 0;
  int m_top = 0;
  std::string m_leftHint, m_topHint;
  int m_maxLeft = 0, m_maxTop = 0;

 protected:
  void DoDataExchange(platform::DataExchange& dx) override;
  void OnOK() override;

 private:
  void OnLeftChange();
  void OnTopChange();
  // Checks one field's number against its largest value; when it is in
  // range, OK follows whether the other field's number is in range too.
  void CheckField(int number, int max, int otherNumber, int otherMax);
};
