#pragma once
// The capture-area window: a top-most window without caption, dragged by its
// body and sized by its border, that shows where the screen is captured. Its
// test shot captures the range once; Enter takes its place as the capture
// range (not in composite mode, which the window shows and Esc ends).
#include <QPoint>
#include <QRect>

#include "platform/core/Types.h"
#include "platform/ui/Dialog.h"

class CCaptureAreaDlg : public platform::Dialog {
  Q_OBJECT
 public:
  explicit CCaptureAreaDlg(QWidget* parent);

  // Makes the window, top-most, at the capture range's top-left corner; the
  // caller shows it.
  void CreateModeless();
  // The window on the screen.
  RECT WindowRect() const;

 protected:
  bool OnInitDialog() override;
  // The window's place becomes the capture range; the window closes.
  void OnOK() override;
  // Leaves composite mode; the window closes.
  void OnCancel() override;
  void mousePressEvent(QMouseEvent* e) override;
  void mouseMoveEvent(QMouseEvent* e) override;
  void mouseReleaseEvent(QMouseEvent* e) override;
  void keyPressEvent(QKeyEvent* e) override;

 private:
  void OnTestShot();

  // A press on the body moves the window, a press on its border sizes it.
  enum Edge { kLeft = 1, kTop = 2, kRight = 4, kBottom = 8 };
  bool m_dragging = false;
  int m_edges = 0;
  QPoint m_pressGlobal;
  QRect m_startGeometry;
  QPoint m_startPos;
};
