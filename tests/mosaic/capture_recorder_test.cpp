// The time-lapse recorder against a fake clock, screen and disk: the limits,
// late frames, pause and resume, frame numbering and the failure paths.
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "image/RkImage.h"
#include "mosaic/CaptureRecorder.h"
#include "support/TestSupport.h"

using mosaic::TickResult;
using testing_support::ScratchDir;

namespace {

constexpr std::uint64_t kGiB = std::uint64_t{1} << 30;

class FakeClock : public mosaic::CaptureClock {
 public:
  long long NowMs() override { return now; }
  void StartTimer(int ms) override {
    timerOn = true;
    interval = ms;
  }
  void StopTimer() override { timerOn = false; }
  void Wait(int ms) override { now += ms; }

  long long now = 0;
  bool timerOn = false;
  int interval = 0;
};

// Every grab takes the time its duration function says and fills the image
// with a flat colour (the grab's number in the red channel).
class FakeScreen : public mosaic::ScreenGrabber {
 public:
  explicit FakeScreen(FakeClock& clock) : clock_(clock) {}
  bool Grab(const RECT& r, CRkImage& image) override {
    ++grabs;
    clock_.now += duration ? duration(grabs) : 0;
    if (refuse) return false;
    image.width = r.right - r.left;
    image.height = r.bottom - r.top;
    image.bytesPerPixel = 3;
    image.recordPixels = image.NewLayer();
    for (int y = 0; y < image.height; ++y)
      for (int x = 0; x < image.width; ++x)
        testing_support::SetPixel(image, image.recordPixels, x, y, {0, 0, grabs % 256});
    return true;
  }

  std::function<long long(int grab)> duration;
  bool refuse = false;
  int grabs = 0;

 private:
  FakeClock& clock_;
};

class FakeDisk : public mosaic::FreeSpaceSource {
 public:
  std::optional<std::uint64_t> AvailableBytes(const std::string& folder) override {
    askedFolder = folder;
    return bytes;
  }
  std::optional<std::uint64_t> bytes = std::uint64_t{1} << 40;
  std::string askedFolder;
};

class FakeOutlet : public mosaic::FrameOutlet {
 public:
  std::string CaptureFolder() const override { return folder; }
  CRkImage& NewCurrentImage() override {
    current = std::make_unique<CRkImage>();
    return *current;
  }
  void AppendTile(const std::string& path) override { tiles.push_back(path); }
  void ShowFrame() override { ++shows; }

  std::string folder;
  std::unique_ptr<CRkImage> current;
  std::vector<std::string> tiles;
  int shows = 0;
};

// A recording on the fakes, with a 4 x 3 capture range and every limit off
// unless a test switches it on.
struct Rig {
  Rig() {
    state.m_captureRect = RECT{10, 20, 14, 23};
    state.m_stopOnCount = state.m_stopOnTime = state.m_stopOnDisk = 0;
    outlet.folder = dir.path().string();
  }
  mosaic::CaptureRecorder Recorder() { return mosaic::CaptureRecorder(state, {&clock, &screen, &disk}, outlet); }
  // Starts at startMs; tick k comes at startMs + k * interval. Runs until a
  // tick stops the recording or maxTicks have run; the stopping tick's number
  // and result.
  std::pair<int, TickResult> RunFrom(long long startMs, int maxTicks) {
    clock.now = startMs;
    Recorder().Start();
    return RunTicks(startMs, 1, maxTicks);
  }
  std::pair<int, TickResult> RunTicks(long long startMs, int firstTick, int lastTick) {
    for (int k = firstTick; k <= lastTick; ++k) {
      clock.now = startMs + static_cast<long long>(k) * state.m_intervalMs;
      const TickResult r = Recorder().Tick();
      if (r != TickResult::kFrame && r != TickResult::kIdle) return {k, r};
    }
    return {0, TickResult::kFrame};
  }

  ScratchDir dir;
  mosaic::CaptureState state;
  FakeClock clock;
  FakeScreen screen{clock};
  FakeDisk disk;
  FakeOutlet outlet;
};

// 2024-03-09 23:59:30.250 and 10:59:56.500 UTC, in milliseconds since 1970.
constexpr long long kBeforeMidnight = 1710028770250;
constexpr long long kBeforeHour = 1709981996500;

struct LimitCase {
  const char* name;
  std::function<void(Rig&)> setup;
  long long startMs;
  int maxTicks;
  int stopTick;  // 0: still recording after maxTicks
  TickResult result;
  int frames;
};

class CaptureLimitTest : public ::testing::TestWithParam<LimitCase> {};

TEST_P(CaptureLimitTest, StopsAtTheRightTick) {
  const LimitCase& c = GetParam();
  Rig rig;
  c.setup(rig);
  const auto [tick, result] = rig.RunFrom(c.startMs, c.maxTicks);
  EXPECT_EQ(tick, c.stopTick);
  if (c.stopTick) {
    EXPECT_EQ(result, c.result);
  }
  EXPECT_EQ(rig.state.m_frameCount, c.frames);
  EXPECT_EQ(static_cast<int>(rig.outlet.tiles.size()), c.frames);
  // A stop kills the timer and ends the recording; otherwise it goes on.
  EXPECT_EQ(rig.clock.timerOn, c.stopTick == 0);
  EXPECT_EQ(rig.state.m_captureSession, c.stopTick == 0 ? 1 : 0);
  EXPECT_EQ(rig.state.m_captureRunning, c.stopTick == 0 ? 1 : 0);
}

// Expected ticks by hand: tick k comes at start + k s; the first tick stamps
// the recording start, so at tick k the previous tick's end lies k - 2 whole
// seconds after it, and a time limit of m minutes stops at tick 60 m + 2.
const LimitCase kLimitCases[] = {
    LimitCase{"FrameLimitThree",
              [](Rig& r) {
                r.state.m_stopOnCount = 1;
                r.state.m_countLimit = 3;
              },
              0, 10, 4, TickResult::kFrameLimit, 3},
    LimitCase{"FrameLimitThousandStopsAfterFrameThousand",
              [](Rig& r) {
                r.state.m_stopOnCount = 1;
                r.state.m_countLimit = 1000;
              },
              0, 1100, 1001, TickResult::kFrameLimit, 1000},
    LimitCase{"FrameLimitOffNeverStops", [](Rig& r) { r.state.m_countLimit = 3; }, 0, 10, 0, TickResult::kFrame, 10},
    // With both default limits on, the ten minutes come before the
    // thousandth frame at one frame a second.
    LimitCase{"DefaultsStopOnTimeFirst", [](Rig& r) { r.state.m_stopOnCount = r.state.m_stopOnTime = 1; }, 0, 1100, 602,
              TickResult::kTimeLimit, 601},
    LimitCase{"TimeLimitOneMinute",
              [](Rig& r) {
                r.state.m_stopOnTime = 1;
                r.state.m_timeLimitMinutes = 1;
              },
              0, 100, 62, TickResult::kTimeLimit, 61},
    LimitCase{"TimeLimitAcrossMidnight",
              [](Rig& r) {
                r.state.m_stopOnTime = 1;
                r.state.m_timeLimitMinutes = 1;
              },
              kBeforeMidnight, 100, 62, TickResult::kTimeLimit, 61},
    // One frame a minute: the previous tick ended 60 (k - 2) seconds
    // after the start, crossing the hour on the way.
    LimitCase{"TimeLimitNinetyMinutes",
              [](Rig& r) {
                r.state.m_stopOnTime = 1;
                r.state.m_timeLimitMinutes = 90;
                r.state.m_intervalMs = 60000;
              },
              kBeforeHour, 200, 92, TickResult::kTimeLimit, 91},
    // Ticks at 10:59:57.5, 58.5 and 59.5; the third one's grab takes
    // 1.2 s and ends at 11:00:00.7.
    LimitCase{"LateFrameAcrossTheHour",
              [](Rig& r) { r.screen.duration = [](int grab) { return grab == 3 ? 1200LL : 200LL; }; }, kBeforeHour, 10,
              3, TickResult::kLate, 3},
    LimitCase{"FrameInTimeAcrossTheHour",
              [](Rig& r) { r.screen.duration = [](int grab) { return grab == 3 ? 900LL : 200LL; }; }, kBeforeHour, 10,
              0, TickResult::kFrame, 10},
    LimitCase{"FrameOfExactlyTheIntervalIsInTime",
              [](Rig& r) {
                r.state.m_intervalMs = 500;
                r.screen.duration = [](int grab) { return grab == 2 ? 500LL : 0LL; };
              },
              0, 5, 0, TickResult::kFrame, 5},
    LimitCase{"FrameOneMillisecondOverTheIntervalIsLate",
              [](Rig& r) {
                r.state.m_intervalMs = 500;
                r.screen.duration = [](int grab) { return grab == 2 ? 501LL : 0LL; };
              },
              0, 5, 2, TickResult::kLate, 2},
    LimitCase{"DiskExactlyAtTheLimit",
              [](Rig& r) {
                r.state.m_stopOnDisk = 1;
                r.disk.bytes = kGiB;
              },
              0, 5, 1, TickResult::kDiskLimit, 0},
    LimitCase{"DiskBelowTheLimit",
              [](Rig& r) {
                r.state.m_stopOnDisk = 1;
                r.disk.bytes = kGiB - 1;
              },
              0, 5, 1, TickResult::kDiskLimit, 0},
    // Compared in whole KiB: a part of a KiB above the limit is still at it.
    LimitCase{"DiskLessThanAKibAboveTheLimit",
              [](Rig& r) {
                r.state.m_stopOnDisk = 1;
                r.disk.bytes = kGiB + 1023;
              },
              0, 5, 1, TickResult::kDiskLimit, 0},
    LimitCase{"DiskOneKibAboveTheLimit",
              [](Rig& r) {
                r.state.m_stopOnDisk = 1;
                r.disk.bytes = kGiB + 1024;
              },
              0, 5, 0, TickResult::kFrame, 5},
    LimitCase{"DiskFarAboveTheLimit",
              [](Rig& r) {
                r.state.m_stopOnDisk = 1;
                r.state.m_diskLimitGB = 100;
                r.disk.bytes = std::uint64_t{1} << 62;
              },
              0, 5, 0, TickResult::kFrame, 5},
    LimitCase{"DiskLimitOfThreeGigabytes",
              [](Rig& r) {
                r.state.m_stopOnDisk = 1;
                r.state.m_diskLimitGB = 3;
                r.disk.bytes = 3 * kGiB;
              },
              0, 5, 1, TickResult::kDiskLimit, 0},
    LimitCase{"DiskLimitSwitchedOff", [](Rig& r) { r.disk.bytes = 0; }, 0, 5, 0, TickResult::kFrame, 5},
    LimitCase{"DiskThatCannotBeToldDoesNotStop",
              [](Rig& r) {
                r.state.m_stopOnDisk = 1;
                r.disk.bytes = std::nullopt;
              },
              0, 5, 0, TickResult::kFrame, 5}};

INSTANTIATE_TEST_SUITE_P(Limits, CaptureLimitTest, ::testing::ValuesIn(kLimitCases),
                         [](const ::testing::TestParamInfo<LimitCase>& info) { return std::string(info.param.name); });

TEST(CaptureRecorderTest, StartStampsTheClockAndStartsTheTimer) {
  Rig rig;
  rig.state.m_frameCount = 7;
  rig.state.m_intervalMs = 250;
  rig.clock.now = 123456;
  rig.Recorder().Start();
  EXPECT_TRUE(rig.clock.timerOn);
  EXPECT_EQ(rig.clock.interval, 250);
  EXPECT_EQ(rig.state.m_framesAtStart, 7);
  EXPECT_EQ(rig.state.m_captureSession, 1);
  EXPECT_EQ(rig.state.m_captureRunning, 1);
  EXPECT_EQ(rig.state.m_firstTickPending, 1);
  EXPECT_EQ(rig.state.m_tickStart, 123456);
  EXPECT_EQ(rig.state.m_tickEnd, 123456);
  // The first tick stamps the recording start.
  rig.clock.now = 123706;
  EXPECT_EQ(rig.Recorder().Tick(), TickResult::kFrame);
  EXPECT_EQ(rig.state.m_recordStart, 123706);
  EXPECT_EQ(rig.state.m_firstTickPending, 0);
  EXPECT_EQ(rig.disk.askedFolder, "") << "the disk limit is off";
}

TEST(CaptureRecorderTest, TickWithoutARecordingDoesNothing) {
  Rig rig;
  EXPECT_EQ(rig.Recorder().Tick(), TickResult::kIdle);
  EXPECT_EQ(rig.screen.grabs, 0);
  EXPECT_EQ(rig.state.m_frameCount, 0);
}

TEST(CaptureRecorderTest, DiskIsAskedAboutTheCaptureFolder) {
  Rig rig;
  rig.state.m_stopOnDisk = 1;
  rig.RunFrom(0, 1);
  EXPECT_EQ(rig.disk.askedFolder, rig.dir.path().string());
}

TEST(CaptureRecorderTest, PauseRestartsTheTimeLimitButNotTheFrameLimit) {
  Rig rig;
  rig.state.m_stopOnTime = 1;
  rig.state.m_timeLimitMinutes = 1;
  rig.state.m_stopOnCount = 1;
  rig.state.m_countLimit = 100;
  // 30 frames, then a pause half a second after tick 30.
  EXPECT_EQ(rig.RunFrom(0, 30).first, 0);
  EXPECT_EQ(rig.state.m_frameCount, 30);
  rig.clock.now = 30500;
  rig.Recorder().TogglePause();
  EXPECT_EQ(rig.state.m_captureRunning, 0);
  EXPECT_EQ(rig.state.m_captureSession, 1);
  // Paused ticks take nothing; the timer keeps running.
  EXPECT_EQ(rig.RunTicks(0, 31, 40).first, 0);
  EXPECT_EQ(rig.state.m_frameCount, 30);
  EXPECT_EQ(rig.screen.grabs, 30);
  EXPECT_TRUE(rig.clock.timerOn);
  // Resumed before tick 41: the minute counts from tick 41 (the first tick
  // stamps it), so it stops at tick 102 instead of 62, after 61 more frames.
  rig.clock.now = 40500;
  rig.Recorder().TogglePause();
  EXPECT_EQ(rig.state.m_captureRunning, 1);
  const auto [tick, result] = rig.RunTicks(0, 41, 200);
  EXPECT_EQ(tick, 102);
  EXPECT_EQ(result, TickResult::kTimeLimit);
  EXPECT_EQ(rig.state.m_frameCount, 91);

  // The frame limit counts the frames before the pause too.
  Rig again;
  again.state.m_stopOnCount = 1;
  again.state.m_countLimit = 40;
  again.RunFrom(0, 30);
  again.Recorder().TogglePause();
  again.RunTicks(0, 31, 35);
  again.Recorder().TogglePause();
  const auto [tick2, result2] = again.RunTicks(0, 36, 200);
  EXPECT_EQ(result2, TickResult::kFrameLimit);
  EXPECT_EQ(tick2, 46) << "frames 31 to 40 at ticks 36 to 45";
  EXPECT_EQ(again.state.m_frameCount, 40);
}

TEST(CaptureRecorderTest, NumberingGoesOnAcrossRecordings) {
  Rig rig;
  rig.state.m_stopOnCount = 1;
  rig.state.m_countLimit = 2;
  EXPECT_EQ(rig.RunFrom(0, 10), std::make_pair(3, TickResult::kFrameLimit));
  // A second recording with another prefix continues the count.
  rig.state.m_framePrefix = "cap";
  EXPECT_EQ(rig.RunFrom(100000, 10), std::make_pair(3, TickResult::kFrameLimit));
  EXPECT_EQ(rig.state.m_framesAtStart, 2);
  const std::string d = rig.dir.path().string() + "/";
  EXPECT_EQ(rig.outlet.tiles, (std::vector<std::string>{d + "pic_000001.jpg", d + "pic_000002.jpg", d + "cap000003.jpg",
                                                        d + "cap000004.jpg"}));
  for (const std::string& path : rig.outlet.tiles) EXPECT_TRUE(std::filesystem::exists(path)) << path;
  EXPECT_EQ(rig.outlet.shows, 4);

  // After a thousand earlier frames the next one is number 1001.
  Rig later;
  later.state.m_frameCount = 1000;
  later.RunFrom(0, 1);
  ASSERT_EQ(later.outlet.tiles.size(), 1u);
  EXPECT_EQ(later.outlet.tiles[0], later.dir.path().string() + "/pic_001001.jpg");
}

TEST(CaptureRecorderTest, SavedFrameIsTheGrabbedPicture) {
  Rig rig;
  rig.RunFrom(0, 2);
  ASSERT_EQ(rig.outlet.tiles.size(), 2u);
  CRkImage loaded;
  ASSERT_TRUE(loaded.LoadFile(rig.outlet.tiles[1]));
  EXPECT_EQ(loaded.width, 4);
  EXPECT_EQ(loaded.height, 3);
  const testing_support::Bgr px = testing_support::PixelAt(loaded, loaded.recordPixels, 2, 1);
  EXPECT_NEAR(px.r, 2, 2) << "the second grab";
  EXPECT_NEAR(px.g, 0, 2);
  EXPECT_NEAR(px.b, 0, 2);
}

TEST(CaptureRecorderTest, FrameThatCannotBeSavedStaysOutOfTheTileList) {
  Rig rig;
  rig.outlet.folder = rig.dir.File("missing-folder");
  EXPECT_EQ(rig.RunFrom(0, 5), std::make_pair(1, TickResult::kSaveFailed));
  EXPECT_TRUE(rig.outlet.tiles.empty());
  EXPECT_EQ(rig.outlet.shows, 0);
  EXPECT_EQ(rig.state.m_frameCount, 1) << "the frame was taken";
  EXPECT_FALSE(rig.clock.timerOn);
  EXPECT_EQ(rig.state.m_captureSession, 0);
  EXPECT_FALSE(std::filesystem::exists(rig.dir.File("missing-folder")));
}

TEST(CaptureRecorderTest, RefusedGrabStopsWithoutAFrame) {
  Rig rig;
  rig.screen.refuse = true;
  EXPECT_EQ(rig.RunFrom(0, 5), std::make_pair(1, TickResult::kGrabFailed));
  EXPECT_EQ(rig.state.m_frameCount, 0);
  EXPECT_TRUE(rig.outlet.tiles.empty());
  EXPECT_FALSE(rig.clock.timerOn);
  EXPECT_TRUE(std::filesystem::is_empty(rig.dir.path()));
}

TEST(CaptureRecorderTest, StopEndsTheRecording) {
  Rig rig;
  rig.RunFrom(0, 3);
  rig.Recorder().Stop();
  EXPECT_FALSE(rig.clock.timerOn);
  EXPECT_EQ(rig.state.m_captureSession, 0);
  EXPECT_EQ(rig.state.m_captureRunning, 0);
  EXPECT_EQ(rig.Recorder().Tick(), TickResult::kIdle);
  EXPECT_EQ(rig.state.m_frameCount, 3);
}

TEST(CaptureNamesTest, FrameNamesAndMessages) {
  EXPECT_EQ(mosaic::FrameName("pic_", 1), "pic_000001.jpg");
  EXPECT_EQ(mosaic::FrameName("pic_", 1001), "pic_001001.jpg");
  EXPECT_EQ(mosaic::FrameName("", 1234567), "1234567.jpg");
  EXPECT_EQ(mosaic::JoinPath("/a/b", "c.jpg"), "/a/b/c.jpg");
  EXPECT_EQ(mosaic::JoinPath("/", "c.jpg"), "/c.jpg");
  EXPECT_EQ(mosaic::TickMessage(TickResult::kFrameLimit), "コマ撮り枚数が指定枚数に達しました。処理を停止します。");
  EXPECT_EQ(mosaic::TickMessage(TickResult::kDiskLimit),
            "ハードディスクの残存容量が設定値に達しました。処理を停止します。");
  EXPECT_EQ(mosaic::TickMessage(TickResult::kTimeLimit), "コマ撮り時間が指定時間に達しました。処理を停止します。");
  EXPECT_EQ(mosaic::TickMessage(TickResult::kLate), "処理が間に合いません。");
  EXPECT_EQ(mosaic::TickMessage(TickResult::kSaveFailed), "ファイルを保存できませんでした。");
  EXPECT_EQ(mosaic::TickMessage(TickResult::kFrame), "");
  EXPECT_EQ(mosaic::TickMessage(TickResult::kIdle), "");
}

TEST(CaptureNamesTest, DiskSpaceKinds) {
  ScratchDir dir;
  const auto available = mosaic::QueryDiskSpace(dir.path().string(), 1);
  const auto total = mosaic::QueryDiskSpace(dir.path().string(), 2);
  const auto free = mosaic::QueryDiskSpace(dir.path().string(), 3);
  ASSERT_TRUE(available && total && free);
  EXPECT_GT(*total, 0u);
  EXPECT_LE(*available, *free);
  EXPECT_LE(*free, *total);
  EXPECT_FALSE(mosaic::QueryDiskSpace(dir.path().string(), 0));
  EXPECT_FALSE(mosaic::QueryDiskSpace(dir.path().string(), 4));
  EXPECT_FALSE(mosaic::QueryDiskSpace("", 1));
  EXPECT_FALSE(mosaic::QueryDiskSpace(dir.File("no/such/folder"), 1));
}

}  // namespace
