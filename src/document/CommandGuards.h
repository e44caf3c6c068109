#pragma once
// Guards of long commands: whatever way a command ends, the frame is enabled
// again, the wait cursor ends and the busy flag is cleared.
#include "document/LumarcDoc.h"
#include "frame/MainFrame.h"
#include "platform/ui/CommonDialogs.h"

// Disables the main frame under the wait cursor for the guard's life.
class FrameDisabler {
 public:
  FrameDisabler() {
    platform::BeginWaitCursor();
    if (g_pMainFrame) g_pMainFrame->DisableFrame();
  }
  ~FrameDisabler() { Release(); }
  // Ends the guard early (before a message box, for instance).
  void Release() {
    if (released_) return;
    released_ = true;
    if (g_pMainFrame) g_pMainFrame->EnableFrame(true);
    platform::EndWaitCursor();
  }
  FrameDisabler(const FrameDisabler&) = delete;
  FrameDisabler& operator=(const FrameDisabler&) = delete;

 private:
  bool released_ = false;
};

// Sets the document's busy flag for the guard's life.
class BusyGuard {
 public:
  explicit BusyGuard(CLumarcDoc& doc) : doc_(doc) { doc_.m_busy = 1; }
  ~BusyGuard() { doc_.m_busy = 0; }
  BusyGuard(const BusyGuard&) = delete;
  BusyGuard& operator=(const BusyGuard&) = delete;

 private:
  CLumarcDoc& doc_;
};
