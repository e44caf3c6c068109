#pragma once
// What long image operations need of the main frame: the progress bar and
// status text of its bottom bar, the event pump, the frame's enabled state and
// the wait cursor. The main frame implements it; without one, a headless
// implementation that does nothing is in place.
#include <string>

namespace platform {

class FrameServices {
 public:
  virtual ~FrameServices() = default;

  virtual int GetProgressPos() = 0;
  virtual void SetProgressPos(int pos) = 0;
  virtual int SetProgressRange(int low, int high) = 0;
  // Clears the second status text and shows the status text and the bar.
  virtual void BeginProgress() = 0;
  virtual bool IsProgressVisible() = 0;
  virtual void SetStatusText(const std::string& text) = 0;

  // Hands waiting events to their windows.
  virtual void PumpEvents() = 0;
  virtual void DisableFrame() = 0;
  virtual void BeginWaitCursor() = 0;
  virtual void EndWaitCursor() = 0;
};

// The services in use; never null.
FrameServices& Frame();
// Installs services (null restores the headless ones). Returns the previous.
FrameServices* SetFrame(FrameServices* services);

// Keeps the position, range and status text and counts the calls; used when no
// frame exists and by tests.
class HeadlessFrame : public FrameServices {
 public:
  int GetProgressPos() override { return pos; }
  void SetProgressPos(int p) override { pos = p; ++setPosCalls; }
  int SetProgressRange(int lo, int hi) override {
    low = lo;
    high = hi;
    ++rangeCalls;
    return 1;
  }
  void BeginProgress() override {
    visible = true;
    ++beginProgressCalls;
  }
  bool IsProgressVisible() override { return visible; }
  void SetStatusText(const std::string& text) override { status = text; }
  void PumpEvents() override { ++pumpCalls; }
  void DisableFrame() override {
    frameEnabled = false;
    ++disableCalls;
  }
  void BeginWaitCursor() override { ++waitDepth; ++waitCalls; }
  void EndWaitCursor() override { --waitDepth; }

  int pos = 0;
  int low = 0;
  int high = 100;
  bool visible = false;
  bool frameEnabled = true;
  std::string status;
  int setPosCalls = 0;
  int rangeCalls = 0;
  int beginProgressCalls = 0;
  int pumpCalls = 0;
  int disableCalls = 0;
  int waitCalls = 0;
  int waitDepth = 0;
};

// Work handed to a thread other than the UI thread must not touch the frame.
// While one of these lives on a thread, the row service there only adds up
// the progress steps it would have made; the UI thread applies them when it
// takes the work's result.
class DeferredRows {
 public:
  DeferredRows();
  ~DeferredRows();
  DeferredRows(const DeferredRows&) = delete;
  DeferredRows& operator=(const DeferredRows&) = delete;
  long long steps = 0;

 private:
  DeferredRows* previous_;
};

// The calling thread's innermost DeferredRows; null on a thread without one.
DeferredRows* ThreadDeferredRows();

// Installs a frame for the lifetime of a scope (tests, headless runs).
class ScopedFrame {
 public:
  explicit ScopedFrame(FrameServices* services) : previous_(SetFrame(services)) {}
  ~ScopedFrame() { SetFrame(previous_); }
  ScopedFrame(const ScopedFrame&) = delete;
  ScopedFrame& operator=(const ScopedFrame&) = delete;

 private:
  FrameServices* previous_;
};

}  // namespace platform
