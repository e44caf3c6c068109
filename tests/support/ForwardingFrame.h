#pragma once
// Frame services that hand everything to the real main window but the event
// pump, which each test's frame makes its own.
#include <string>

#include "frame/MainFrame.h"
#include "platform/core/FrameServices.h"

namespace testing_support {

class ForwardingFrame : public platform::FrameServices {
 public:
  explicit ForwardingFrame(CMainFrame& f) : f_(f) {}
  int GetProgressPos() override { return f_.GetProgressPos(); }
  void SetProgressPos(int p) override { f_.SetProgressPos(p); }
  int SetProgressRange(int lo, int hi) override { return f_.SetProgressRange(lo, hi); }
  void BeginProgress() override { f_.BeginProgress(); }
  bool IsProgressVisible() override { return f_.IsProgressVisible(); }
  void SetStatusText(const std::string& t) override { f_.SetStatusText(t); }
  void DisableFrame() override { f_.DisableFrame(); }
  void BeginWaitCursor() override { f_.BeginWaitCursor(); }
  void EndWaitCursor() override { f_.EndWaitCursor(); }

 protected:
  CMainFrame& frame() { return f_; }

 private:
  CMainFrame& f_;
};

}  // namespace testing_support
