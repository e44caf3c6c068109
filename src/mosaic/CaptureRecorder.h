#pragma once
// The time-lapse capture without a window system: the recording state that
// the main view holds, the clock, screen and disk it runs on (interfaces, so
// that a recording can run against a fake clock, screen and disk), and the
// recorder that starts, pauses and stops a recording and takes one frame per
// timer tick.
#include <cstdint>
#include <optional>
#include <string>

#include "platform/core/Types.h"

class CRkImage;

namespace mosaic {

// Settings and state of the capture. The main view derives from it, so these
// are the view's own fields.
struct CaptureState {
  int m_rangeMode = 0;       // the capture-range window is in use
  int m_captureRunning = 0;  // timer ticks capture (clear while paused)
  int m_captureSession = 0;  // a recording runs, from start to stop
  std::string m_framePrefix = "pic_";
  int m_stopOnTime = 1, m_stopOnCount = 1, m_stopOnDisk = 1;
  int m_timeLimitMinutes = 10;
  int m_countLimit = 1000;  // frames per recording
  int m_diskLimitGB = 1;    // in units of 2^30 bytes
  int m_intervalMs = 1000;
  RECT m_captureRect{0, 0, 300, 240};  // screen coordinates
  int m_rangeSet = 0;                  // a range was confirmed
  int m_firstTickPending = 1;          // the next tick first stamps the clock
  // Clock stamps in milliseconds of the system time (CaptureClock::NowMs).
  long long m_tickStart = 0, m_tickEnd = 0, m_recordStart = 0;
  // Frames since start-up (they give the frame numbers) and at the start of
  // the current recording.
  int m_frameCount = 0, m_framesAtStart = 0;
};

// The system time and the timer that drives the ticks.
class CaptureClock {
 public:
  virtual ~CaptureClock() = default;
  // Milliseconds of the UTC system time, counted on across midnight.
  virtual long long NowMs() = 0;
  virtual void StartTimer(int intervalMs) = 0;
  virtual void StopTimer() = 0;
  // Blocks the program for a while (user input held back) so that a hidden
  // window is gone from the screen before a grab.
  virtual void Wait(int ms) = 0;
};

class ScreenGrabber {
 public:
  virtual ~ScreenGrabber() = default;
  // Fills the empty image with the screen rectangle: its size, 3 bytes per
  // pixel and a record whose bottom buffer row is the rectangle's bottom
  // screen row. False, with the image left empty, when the screen cannot be
  // read.
  virtual bool Grab(const RECT& rect, CRkImage& image) = 0;
};

class FreeSpaceSource {
 public:
  virtual ~FreeSpaceSource() = default;
  // Bytes available to the program on the volume that holds the folder;
  // nothing when it cannot be told.
  virtual std::optional<std::uint64_t> AvailableBytes(const std::string& folder) = 0;
};

struct CaptureDevices {
  CaptureClock* clock = nullptr;
  ScreenGrabber* grabber = nullptr;
  FreeSpaceSource* disk = nullptr;
};

// Where the frames go: the document's current image and tile list, and the
// view that shows the last frame.
class FrameOutlet {
 public:
  virtual ~FrameOutlet() = default;
  virtual std::string CaptureFolder() const = 0;
  // Deletes the current image and puts a new empty one in its place.
  virtual CRkImage& NewCurrentImage() = 0;
  // A saved frame joins the tile list (its line at the top of the list).
  virtual void AppendTile(const std::string& path) = 0;
  // Refits and repaints the view of the current image.
  virtual void ShowFrame() = 0;
};

enum class TickResult {
  kIdle,        // paused or not recording: nothing happened
  kFrame,       // a frame was taken, saved and listed
  kFrameLimit,  // the recording stopped at one of its limits
  kDiskLimit,
  kTimeLimit,
  kLate,        // the frame took longer than the interval
  kGrabFailed,  // the screen could not be read
  kSaveFailed,  // the frame could not be written
};

// The message shown after a tick stopped the recording; empty when it did not.
std::string TickMessage(TickResult result);

// prefix + the number with at least six digits + ".jpg".
std::string FrameName(const std::string& prefix, int number);
// folder + "/" + name.
std::string JoinPath(const std::string& folder, const std::string& name);

// Bytes of the volume that holds path: kind 1 available to the program, 2 the
// total size, 3 the total free space; nothing for another kind or when the
// volume cannot be queried.
std::optional<std::uint64_t> QueryDiskSpace(const std::string& path, int kind);
// The free-space source of the real disks.
class DiskFreeSpace : public FreeSpaceSource {
 public:
  std::optional<std::uint64_t> AvailableBytes(const std::string& folder) override;
};

// Replaces the current image by a grab of the capture rectangle.
bool CaptureScreenRange(const CaptureState& state, ScreenGrabber& grabber, FrameOutlet& outlet);

// Starts, pauses and stops a recording of the state and runs its ticks. It
// holds no state of its own.
class CaptureRecorder {
 public:
  CaptureRecorder(CaptureState& state, const CaptureDevices& devices, FrameOutlet& outlet)
      : s_(state), devices_(devices), outlet_(outlet) {}

  void Start();
  void Stop();
  void TogglePause();
  // Tick end and start (in that order) become the current time.
  void StampTickTimes();
  void StampSessionStart();
  // One timer tick. A tick that stops the recording has stopped the timer
  // before it returns; the caller then shows TickMessage.
  TickResult Tick();

 private:
  TickResult StopWith(TickResult result);

  CaptureState& s_;
  CaptureDevices devices_;
  FrameOutlet& outlet_;
};

}  // namespace mosaic
