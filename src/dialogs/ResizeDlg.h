#pragma once
// The resize dialog: the new width and height of the current picture and
// the interpolation (0 nearest neighbour, 1 bilinear). While "アスペクト比を保つ"
// is checked, typing one side rewrites the other in the picture's
// proportions. OK is offered once an edit has changed.
#include "platform/ui/Dialog.h"

class QCheckBox;

class CResizeDlg : public platform::Dialog {
 public:
  explicit CResizeDlg(QWidget* parent = nullptr);

  // Set by the command: 0 for the resize, and the picture's current size.
  int m_mode = -1;
  // Results (the sizes validated to 1..30000).
  int m_height = 0;
  int m_width = 0;
  int m_interpolation = -1;

  QCheckBox* m_pKeepAspect = nullptr;
  int m_updating = 0;
  int m_editWidth = 0;
  int m_editHeight = 0;

 protected:
  void DoDataExchange(platform::DataExchange& dx) override;
  bool OnInitDialog() override;

 private:
  void OnChangeWidth();
  void OnChangeHeight();
  void OnAdvice();
};
