#pragma once
// The capture-range window: a sizable window with a caption bar and no text
// that the user lays over the part of the screen to capture; a window of its
// own, deleted with the view that made it. Its two buttons
// take a test shot and confirm the range; Esc ends the range mode. It tells
// its view of every event.
#include "platform/core/Types.h"
#include "platform/ui/Dialog.h"

class CLumarcView;

class CCaptureRangeDlg : public platform::Dialog {
  Q_OBJECT
 public:
  // Made visible, its frame's top-left corner at (left, top).
  CCaptureRangeDlg(CLumarcView* view, int left, int top);

  // The window on the screen, frame included.
  RECT WindowRect() const;

 protected:
  // Enter does nothing.
  void OnOK() override {}
  // The view hears of it, then the window hides.
  void OnCancel() override;
  void moveEvent(QMoveEvent* e) override;
  void resizeEvent(QResizeEvent* e) override;

 private:
  CLumarcView* m_pView;
};
