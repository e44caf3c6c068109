#include "mosaic/CaptureRecorder.h"

#include <cstdio>
#include <filesystem>
#include <system_error>

#include "image/RkImage.h"

namespace mosaic {
namespace {

long long FloorDiv(long long a, long long b) {
  const long long q = a / b;
  return (a % b != 0 && (a < 0) != (b < 0)) ? q - 1 : q;
}

}  // namespace

std::string TickMessage(TickResult result) {
  switch (result) {
    case TickResult::kFrameLimit: return "コマ撮り枚数が指定枚数に達しました。処理を停止します。";
    case TickResult::kDiskLimit: return "ハードディスクの残存容量が設定値に達しました。処理を停止します。";
    case TickResult::kTimeLimit: return "コマ撮り時間が指定時間に達しました。処理を停止します。";
    case TickResult::kLate: return "処理が間に合いません。";
    case TickResult::kGrabFailed: return "画面を取り込めませんでした。";
    case TickResult::kSaveFailed: return "ファイルを保存できませんでした。";
    case TickResult::kIdle:
    case TickResult::kFrame: break;
  }
  return {};
}

std::string FrameName(const std::string& prefix, int number) {
  char digits[16];
  std::snprintf(digits, sizeof digits, "%06d", number);
  return prefix + digits + ".jpg";
}

std::string JoinPath(const std::string& folder, const std::string& name) {
  if (folder.empty()) return name;
  if (folder.back() == '/') return folder + name;
  return folder + "/" + name;
}

std::optional<std::uint64_t> QueryDiskSpace(const std::string& path, int kind) {
  if (path.empty() || kind < 1 || kind > 3) return std::nullopt;
  std::error_code ec;
  const std::filesystem::space_info info = std::filesystem::space(path, ec);
  if (ec) return std::nullopt;
  switch (kind) {
    case 1: return info.available;
    case 2: return info.capacity;
    default: return info.free;
  }
}

std::optional<std::uint64_t> DiskFreeSpace::AvailableBytes(const std::string& folder) {
  return QueryDiskSpace(folder, 1);
}

bool CaptureScreenRange(const CaptureState& state, ScreenGrabber& grabber, FrameOutlet& outlet) {
  CRkImage& image = outlet.NewCurrentImage();
  return grabber.Grab(state.m_captureRect, image);
}

void CaptureRecorder::Start() {
  devices_.clock->StartTimer(s_.m_intervalMs);
  s_.m_framesAtStart = s_.m_frameCount;
  s_.m_firstTickPending = 1;
  s_.m_captureRunning = 1;
  s_.m_captureSession = 1;
  StampTickTimes();
}

void CaptureRecorder::Stop() {
  devices_.clock->StopTimer();
  s_.m_captureRunning = 0;
  s_.m_captureSession = 0;
}

void CaptureRecorder::TogglePause() {
  s_.m_firstTickPending = 1;
  StampTickTimes();
  s_.m_captureRunning = s_.m_captureRunning ? 0 : 1;
}

void CaptureRecorder::StampTickTimes() {
  const long long now = devices_.clock->NowMs();
  s_.m_tickEnd = now;
  s_.m_tickStart = now;
}

void CaptureRecorder::StampSessionStart() { s_.m_recordStart = devices_.clock->NowMs(); }

TickResult CaptureRecorder::StopWith(TickResult result) {
  Stop();
  return result;
}

TickResult CaptureRecorder::Tick() {
  if (!s_.m_captureRunning) return TickResult::kIdle;
  CaptureClock& clock = *devices_.clock;

  // 1. The first tick of a recording, and the first after a resume, counts
  //    the time limit from now.
  if (s_.m_firstTickPending) {
    StampTickTimes();
    StampSessionStart();
  }
  s_.m_firstTickPending = 0;
  // 2. The start of this tick.
  s_.m_tickStart = clock.NowMs();

  // 3. Frame limit: the frames of this recording so far.
  if (s_.m_stopOnCount && static_cast<long long>(s_.m_frameCount) >=
                              static_cast<long long>(s_.m_framesAtStart) + static_cast<long long>(s_.m_countLimit)) {
    return StopWith(TickResult::kFrameLimit);
  }
  // 4. Free-disk limit, compared in KiB. A volume that cannot be queried
  //    does not stop the recording.
  if (s_.m_stopOnDisk) {
    if (const auto bytes = devices_.disk->AvailableBytes(outlet_.CaptureFolder())) {
      const std::uint64_t freeKiB = *bytes / 1024;
      const long long limitKiB = static_cast<long long>(s_.m_diskLimitGB) * 1048576;
      if (limitKiB >= 0 && freeKiB <= static_cast<std::uint64_t>(limitKiB)) return StopWith(TickResult::kDiskLimit);
    }
  }
  // 5. Time limit: whole seconds from the recording start to the end of the
  //    previous tick, on a count that runs on across midnight.
  const long long elapsed = FloorDiv(s_.m_tickEnd, 1000) - FloorDiv(s_.m_recordStart, 1000);
  if (s_.m_stopOnTime && elapsed >= static_cast<long long>(s_.m_timeLimitMinutes) * 60) {
    return StopWith(TickResult::kTimeLimit);
  }

  // 6. The frame, numbered on from every earlier recording.
  CRkImage& image = outlet_.NewCurrentImage();
  if (!devices_.grabber->Grab(s_.m_captureRect, image)) return StopWith(TickResult::kGrabFailed);
  ++s_.m_frameCount;
  const std::string path = JoinPath(outlet_.CaptureFolder(), FrameName(s_.m_framePrefix, s_.m_frameCount));
  // 7. A frame that is not on disk never joins the tile list.
  if (!image.SaveJpeg(path)) return StopWith(TickResult::kSaveFailed);
  // 8. Into the tile list, 9. into the view.
  outlet_.AppendTile(path);
  outlet_.ShowFrame();

  // 10.-11. A frame that took longer than the interval stops the recording.
  s_.m_tickEnd = clock.NowMs();
  if (s_.m_tickEnd - s_.m_tickStart > s_.m_intervalMs) return StopWith(TickResult::kLate);
  return TickResult::kFrame;
}

}  // namespace mosaic
