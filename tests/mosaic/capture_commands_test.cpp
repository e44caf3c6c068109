// The capture commands in the running program: their update rules and those
// of the commands a recording disables, a recording of a real screen range
// into JPEG frames and the tile list, its stops, and the test loop.
#include <gtest/gtest.h>

#include <QElapsedTimer>
#include <QListWidget>
#include <QTimer>
#include <filesystem>

#include "document/LumarcDoc.h"
#include "frame/MainFrame.h"
#include "mosaic/capture_fixture.h"
#include "platform/ui/CommandRouter.h"
#include "platform/ui/Script.h"
#include "support/TestSupport.h"

using capture_test::CaptureTest;
using capture_test::PatternWindow;
using testing_support::Bgr;
using testing_support::PixelAt;
using testing_support::ScratchDir;

namespace {

// Command identifiers passed to Enabled, Checked, Run and the router below; the two tests that
// follow also use bare identifiers for commands outside this set.
constexpr int kShowArea = 33078, kRange = 33079, kFolder = 33080, kTestLoop = 33081, kTestStop = 33082,
              kTestPause = 33083, kStart = 33084, kStop = 33085, kSettings = 33086, kPause = 33091;

// The script singleton the tests queue folder choices, modal answers and cancels on, and whose
// messages() returns the message texts the program showed.
platform::Script& script() { return platform::Script::Instance(); }

// One row of the update-rule table: the six ints are written straight into view and document
// state, and the six bools are the expected results for range, start, stop, pause (enabled and
// checked) and settings.
struct CaptureRuleCase {
  const char* name;
  int session, running, rangeMode, rangeSet, busy, folderSet;
  bool range, start, stop, pause, pauseChecked, settings;
};

class CaptureRuleTest : public CaptureTest, public ::testing::WithParamInterface<CaptureRuleCase> {};

// Each row sets all six state fields before any check, so a row does not depend on what an earlier
// row left behind.
TEST_P(CaptureRuleTest, CaptureCommandsFollowTheState) {
  const CaptureRuleCase& c = GetParam();
  view().m_captureSession = c.session;
  view().m_captureRunning = c.running;
  view().m_rangeMode = c.rangeMode;
  view().m_rangeSet = c.rangeSet;
  doc().m_busy = c.busy;
  doc().m_captureFolderSet = c.folderSet;
  EXPECT_EQ(Enabled(kRange), c.range);
  EXPECT_EQ(Enabled(kStart), c.start);
  EXPECT_EQ(Enabled(kStop), c.stop);
  EXPECT_EQ(Enabled(kPause), c.pause);
  EXPECT_EQ(Checked(kPause), c.pauseChecked);
  EXPECT_EQ(Enabled(kSettings), c.settings);
  // The commands without an update rule are always offered.
  for (int id : {kShowArea, kFolder, kTestLoop, kTestStop, kTestPause}) EXPECT_TRUE(Enabled(id)) << id;
  // Busy and both recording flags go back to zero so that nothing later in the fixture finds a
  // recording or a busy document; range mode, range set and folder set are left as the row set
  // them.
  doc().m_busy = 0;
  view().m_captureSession = view().m_captureRunning = 0;
}

// Reading across rows: pause is checked exactly when running is 0 (AtStartUp, Paused,
// BusyAndReady), while stop and pause are enabled only with a session and no busy flag, as
// "Recording" against "RecordingWhileBusy" shows; start needs both range set and folder set, as
// the two "Without" rows show.
INSTANTIATE_TEST_SUITE_P(
    States, CaptureRuleTest,
    ::testing::Values(
        // name; session, running, range mode, range set, busy, folder set;
        // range, start, stop, pause enabled, pause checked, settings
        CaptureRuleCase{"AtStartUp", 0, 0, 0, 0, 0, 0, true, false, false, false, true, true},
        CaptureRuleCase{"RangeAndFolderSet", 0, 0, 0, 1, 0, 1, true, true, false, false, true, true},
        CaptureRuleCase{"RangeSetWithoutFolder", 0, 0, 0, 1, 0, 0, true, false, false, false, true, true},
        CaptureRuleCase{"FolderWithoutRange", 0, 0, 0, 0, 0, 1, true, false, false, false, true, true},
        CaptureRuleCase{"RangeWindowInUse", 0, 0, 1, 1, 0, 1, false, false, false, false, true, true},
        CaptureRuleCase{"BusyAndReady", 0, 0, 0, 1, 1, 1, false, false, false, false, true, false},
        CaptureRuleCase{"Recording", 1, 1, 0, 1, 0, 1, false, false, true, true, false, false},
        CaptureRuleCase{"Paused", 1, 0, 0, 1, 0, 1, false, false, true, true, true, false},
        CaptureRuleCase{"RecordingWhileBusy", 1, 1, 0, 1, 1, 1, false, false, false, false, false, false}),
    [](const ::testing::TestParamInfo<CaptureRuleCase>& info) { return std::string(info.param.name); });

// What a recording and the range window take away from the rest of the
// program, with a picture, a current image and confirmed division settings.
TEST_F(CaptureTest, RecordingAndRangeWindowDisableTheOtherCommands) {
  // A current image, a mosaic and confirmed settings are in place, so the expectations vary only
  // with the two flags the loop changes.
  doc().m_pImage = new CRkImage(8, 8, 1, 2, 3);
  doc().m_pMosaic = new CRkImage(8, 8, 1, 2, 3);
  doc().m_settingsDone = 1;
  struct Case {
    int session, rangeMode;
  };
  // All four combinations: the first id list follows the session alone, the second is also off in
  // range mode, and exit follows the session alone.
  for (const Case c : {Case{0, 0}, Case{1, 0}, Case{0, 1}, Case{1, 1}}) {
    view().m_captureSession = c.session;
    view().m_rangeMode = c.rangeMode;
    SCOPED_TRACE("session " + std::to_string(c.session) + ", range mode " + std::to_string(c.rangeMode));
    for (int id : {32899, 33098, 33099, 33100, 57664, 33072}) EXPECT_EQ(Enabled(id), !c.session) << id;
    for (int id : {33118, 33119, 33120}) EXPECT_EQ(Enabled(id), !c.session && !c.rangeMode) << id;
    EXPECT_EQ(Enabled(57665), !c.session) << "exit";
  }
  // Both flags are cleared before the test ends, so no recording or range window is left active.
  view().m_captureSession = view().m_rangeMode = 0;
}

// Busy with a range and a folder set, so the commands would otherwise have what they need to act.
TEST_F(CaptureTest, CommandsOfTheStateReturnWhileBusy) {
  ScratchDir out;
  doc().m_captureFolder = out.path().string();
  doc().m_captureFolderSet = 1;
  view().m_rangeSet = 1;
  doc().m_busy = 1;
  auto& router = platform::CommandRouter::Instance();
  // The commands go through ExecuteUnchecked; the checks after it show that none of them started a
  // range window, a recording, the area dialog or a test-loop line.
  for (int id : {kRange, kStart, kSettings, kShowArea, kTestLoop}) router.ExecuteUnchecked(id);
  EXPECT_EQ(view().m_rangeMode, 0);
  EXPECT_EQ(view().m_captureSession, 0);
  EXPECT_EQ(doc().m_pCaptureAreaDlg, nullptr);
  EXPECT_EQ(frame().GetListCount(), 0) << "no test-loop lines";
  doc().m_busy = 0;
  // A real recording is started once not busy; pause and stop issued while busy then leave it both
  // in session and running.
  ASSERT_TRUE(Run(kStart));
  doc().m_busy = 1;
  router.ExecuteUnchecked(kPause);
  router.ExecuteUnchecked(kStop);
  EXPECT_EQ(view().m_captureSession, 1);
  EXPECT_EQ(view().m_captureRunning, 1);
  doc().m_busy = 0;
  // The final stop ends the recording so the timer is not left running.
  ASSERT_TRUE(Run(kStop));
}

// Settings through the dialog, a range over a known picture, then ticks.
TEST_F(CaptureTest, RecordingWritesJpegFramesOfTheRangeIntoTheTileList) {
  // The pattern sits at screen (100, 80) and is 64 x 64, so every pixel's colour is known from its
  // place in the window.
  PatternWindow pattern(QRect(100, 80, 64, 64));
  ScratchDir out;
  script().QueueFolder(out.path().string());
  platform::ModalAnswer settings;
  settings.sets = {{1235, "1"}, {1237, "2"}};
  script().QueueModal(settings);
  ASSERT_TRUE(Run(kSettings));
  // The range is 40 x 30 and starts 10 pixels right of and below the pattern's corner, hence
  // ColourAt(10 + x, 10 + y) below.
  view().m_captureRect = RECT{110, 90, 150, 120};
  view().m_rangeSet = 1;

  ASSERT_TRUE(Run(kStart));
  EXPECT_TRUE(clock.timerOn);
  EXPECT_EQ(clock.interval, 1000);
  EXPECT_FALSE(Enabled(kStart));
  EXPECT_TRUE(Enabled(kStop));
  Tick();
  Tick();
  EXPECT_TRUE(script().messages().empty());
  Tick();  // the third tick finds two frames taken
  ASSERT_EQ(script().messages().size(), 1u);
  EXPECT_EQ(script().messages()[0], "コマ撮り枚数が指定枚数に達しました。処理を停止します。");
  EXPECT_FALSE(clock.timerOn);
  EXPECT_EQ(view().m_captureSession, 0);
  EXPECT_TRUE(Enabled(kStart));

  // Frames named by prefix and number in the folder, in the tile list and
  // its list box (newest first, no folder part).
  const std::string d = out.path().string();
  // Paths join the folder with prefix "pic_" and a six-digit frame number, in the order taken.
  EXPECT_EQ(doc().m_tilePaths, (std::vector<std::string>{d + "/pic_000001.jpg", d + "/pic_000002.jpg"}));
  EXPECT_EQ(doc().m_tileNames, (std::vector<std::string>{"pic_000001.jpg", "pic_000002.jpg"}));
  EXPECT_EQ(doc().m_tileTempNames[1], doc().m_tileTempFolder + "/tvk_pic_000002.tmp");
  EXPECT_EQ(doc().m_tileEnabled, (std::vector<int>{1, 1}));
  ASSERT_EQ(frame().GetListCount(), 2);
  // Item 0 is the newest frame, shown with six leading spaces and no folder part.
  EXPECT_EQ(frame().GetListItemText(0), "      pic_000002.jpg");

  // The current image is the last grab: the range's top screen row is its
  // top buffer row.
  const CRkImage& shot = *doc().m_pImage;
  ASSERT_EQ(shot.width, 40);
  ASSERT_EQ(shot.height, 30);
  for (auto [x, y] : {std::pair{0, 0}, std::pair{39, 0}, std::pair{0, 29}, std::pair{17, 11}}) {
    const QColor c = PatternWindow::ColourAt(10 + x, 10 + y);
    // The record stores rows bottom first, so screen row y is buffer row 29 - y; y = 0 reads
    // buffer row 29.
    EXPECT_EQ(PixelAt(shot, shot.recordPixels, x, 29 - y), (Bgr{c.blue(), c.green(), c.red()})) << x << "," << y;
  }
  // The file holds the same picture, within the JPEG coding's error.
  CRkImage frameFile;
  // The second frame is loaded back from disk and compared with a tolerance of 4 per channel for
  // the JPEG coding.
  ASSERT_TRUE(frameFile.LoadFile(d + "/pic_000002.jpg"));
  ASSERT_EQ(frameFile.width, 40);
  ASSERT_EQ(frameFile.height, 30);
  for (auto [x, y] : {std::pair{0, 0}, std::pair{39, 0}, std::pair{20, 29}}) {
    const QColor c = PatternWindow::ColourAt(10 + x, 10 + y);
    const Bgr p = PixelAt(frameFile, frameFile.recordPixels, x, 29 - y);
    EXPECT_NEAR(p.r, c.red(), 4);
    EXPECT_NEAR(p.g, c.green(), 4);
    EXPECT_NEAR(p.b, c.blue(), 4);
  }
}

// The "gone" subfolder is never created, so saving the first frame fails on the first tick.
TEST_F(CaptureTest, FrameThatCannotBeSavedStopsTheRecordingOutsideTheTileList) {
  ScratchDir out;
  doc().m_captureFolder = out.File("gone");
  doc().m_captureFolderSet = 1;
  view().m_rangeSet = 1;
  view().m_captureRect = RECT{0, 0, 20, 10};
  ASSERT_TRUE(Run(kStart));
  Tick();
  ASSERT_EQ(script().messages().size(), 1u);
  EXPECT_EQ(script().messages()[0], "ファイルを保存できませんでした。");
  EXPECT_TRUE(doc().m_tilePaths.empty());
  EXPECT_EQ(frame().GetListCount(), 0);
  EXPECT_EQ(view().m_captureSession, 0);
  EXPECT_FALSE(clock.timerOn);
}

// The test screen refuses every grab; the clock and disk stay the fixture's.
TEST_F(CaptureTest, RefusedGrabTakesTheFailurePath) {
  capture_test::TestScreen screen;
  screen.refuse = true;
  view().SetCaptureDevices({&clock, &screen, &disk});
  ScratchDir out;
  doc().m_captureFolder = out.path().string();
  doc().m_captureFolderSet = 1;
  view().m_rangeSet = 1;
  ASSERT_TRUE(Run(kStart));
  Tick();
  ASSERT_EQ(script().messages().size(), 1u);
  EXPECT_EQ(script().messages()[0], "画面を取り込めませんでした。");
  EXPECT_EQ(view().m_captureSession, 0);
  EXPECT_EQ(view().m_frameCount, 0);
  EXPECT_TRUE(std::filesystem::is_empty(out.path()));
  ASSERT_NE(doc().m_pImage, nullptr);
  // The failed grab leaves a current image object whose pixel layer is null.
  EXPECT_EQ(doc().m_pImage->recordPixels, nullptr) << "an empty current image";
}

// Five-wide grabs on the flat test screen, counted by screen.grabs to show which ticks took a
// frame.
TEST_F(CaptureTest, PauseCommandTogglesAndIsCheckedWhilePaused) {
  capture_test::TestScreen screen;
  view().SetCaptureDevices({&clock, &screen, &disk});
  ScratchDir out;
  doc().m_captureFolder = out.path().string();
  doc().m_captureFolderSet = 1;
  view().m_rangeSet = 1;
  view().m_captureRect = RECT{0, 0, 6, 4};
  ASSERT_TRUE(Run(kStart));
  Tick();
  ASSERT_TRUE(Run(kPause));
  EXPECT_TRUE(Checked(kPause));
  Tick();
  Tick();
  // The two ticks while paused add no grab to the one taken before the pause.
  EXPECT_EQ(screen.grabs, 1) << "paused ticks take nothing";
  ASSERT_TRUE(Run(kPause));
  EXPECT_FALSE(Checked(kPause));
  Tick();
  EXPECT_EQ(screen.grabs, 2);
  ASSERT_TRUE(Run(kStop));
  // A second recording goes on with the numbers.
  ASSERT_TRUE(Run(kStart));
  Tick();
  ASSERT_TRUE(Run(kStop));
  EXPECT_EQ(doc().m_tileNames, (std::vector<std::string>{"pic_000001.jpg", "pic_000002.jpg", "pic_000003.jpg"}));
  EXPECT_TRUE(script().messages().empty());
}

// The desktop's own clock and timer drive the ticks.
TEST_F(CaptureTest, RealTimerDrivesTheTicks) {
  capture_test::TestScreen screen;
  // No test clock is passed here, so the ticks come from a real 100 ms timer.
  view().SetCaptureDevices({nullptr, &screen, &disk});
  ScratchDir out;
  doc().m_captureFolder = out.path().string();
  doc().m_captureFolderSet = 1;
  view().m_rangeSet = 1;
  view().m_captureRect = RECT{0, 0, 6, 4};
  view().m_intervalMs = 100;
  view().m_countLimit = 3;
  ASSERT_TRUE(Run(kStart));
  QElapsedTimer waited;
  waited.start();
  // Events are handled until the recording ends or 10 s pass; three frames at 100 ms should finish
  // well inside that.
  while (view().m_captureSession && waited.elapsed() < 10000)
    QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 50);
  EXPECT_EQ(view().m_captureSession, 0);
  EXPECT_EQ(doc().m_tilePaths.size(), 3u);
  ASSERT_EQ(script().messages().size(), 1u);
  EXPECT_EQ(script().messages()[0], "コマ撮り枚数が指定枚数に達しました。処理を停止します。");
}

// The folder command stores the chosen path but leaves the folder-set flag at 0.
TEST_F(CaptureTest, FolderCommandSetsTheFolderOnly) {
  ScratchDir out;
  script().QueueFolder(out.path().string());
  ASSERT_TRUE(Run(kFolder));
  EXPECT_EQ(doc().m_captureFolder, out.path().string());
  EXPECT_EQ(doc().m_captureFolderSet, 0);
  script().QueueCancel();
  // A cancelled choice keeps the folder chosen before.
  ASSERT_TRUE(Run(kFolder));
  EXPECT_EQ(doc().m_captureFolder, out.path().string());
}

TEST_F(CaptureTest, TestLoopListsItsFramesUntilStopped) {
  capture_test::TestScreen screen;
  view().SetCaptureDevices({&clock, &screen, &disk});
  view().m_captureRect = RECT{0, 0, 8, 6};
  auto& router = platform::CommandRouter::Instance();
  // Paused as soon as events are handed on, stopped a little later: no
  // frame is taken in between.
  int linesWhilePaused = -1;
  // These single-shot timers fire only while Run(kTestLoop) handles events: pause at 0 ms, a count
  // of the list lines at 150 ms and stop at 300 ms.
  QTimer::singleShot(0, [&] { router.Execute(kTestPause); });
  QTimer::singleShot(150, [&] { linesWhilePaused = frame().GetListCount(); });
  QTimer::singleShot(300, [&] { router.Execute(kTestStop); });
  ASSERT_TRUE(Run(kTestLoop));
  EXPECT_EQ(doc().m_testStop, 1);
  const int lines = frame().GetListCount();
  ASSERT_GE(lines, 1);
  // Equal counts at 150 ms and at the end mean no frame was listed while paused.
  EXPECT_EQ(linesWhilePaused, lines);
  EXPECT_EQ(screen.grabs, lines);
  // The oldest frame is the last list item, test000001.jpg; the newest, numbered by the line
  // count, is item 0.
  EXPECT_EQ(frame().GetListItemText(lines - 1), "test000001.jpg");
  char newest[32];
  std::snprintf(newest, sizeof newest, "test%06d.jpg", lines);
  EXPECT_EQ(frame().GetListItemText(0), newest);
  for (int n = 1; n <= lines; ++n) {
    char name[32];
    std::snprintf(name, sizeof name, "test%06d.jpg", n);
    // Each test frame is written to the tile temp folder and removed here so it does not stay on
    // disk.
    EXPECT_TRUE(std::filesystem::exists(doc().m_tileTempFolder + "/" + name)) << name;
    std::filesystem::remove(doc().m_tileTempFolder + "/" + name);
  }
  EXPECT_TRUE(doc().m_tilePaths.empty()) << "test frames are no tiles";
}

TEST_F(CaptureTest, ShowCaptureAreaCapturesOnce) {
  view().m_captureRect = RECT{20, 30, 120, 100};
  // The range (20, 30)-(120, 100) gives a 100 x 70 current image.
  ASSERT_TRUE(Run(kShowArea));
  ASSERT_NE(doc().m_pCaptureAreaDlg, nullptr);
  ASSERT_NE(doc().m_pImage, nullptr);
  EXPECT_EQ(doc().m_pImage->width, 100);
  EXPECT_EQ(doc().m_pImage->height, 70);
  EXPECT_NE(doc().m_pImage->recordPixels, nullptr);
  EXPECT_TRUE(script().messages().empty());
}

TEST_F(CaptureTest, DiskSpaceOfTheDocument) {
  ScratchDir out;
  // Kind 2 is compared with kind 1 and must be positive; kind 0 and a missing folder both give 0.
  EXPECT_GT(doc().GetDiskSpace(out.path().string(), 2), 0);
  EXPECT_LE(doc().GetDiskSpace(out.path().string(), 1), doc().GetDiskSpace(out.path().string(), 2));
  EXPECT_EQ(doc().GetDiskSpace(out.path().string(), 0), 0);
  EXPECT_EQ(doc().GetDiskSpace(out.File("none/such"), 1), 0);
  doc().m_captureFolder = "";
  // With an empty capture folder the free-space call returns -1.
  EXPECT_EQ(doc().GetCaptureDriveFreeKB(), -1);
  // The KB figure is compared with kind 1 bytes divided by 1024, with a tolerance of 64 x 1024 KB.
  doc().m_captureFolder = out.path().string();
  // Other processes write to the disk between the two readings.
  EXPECT_NEAR(static_cast<double>(doc().GetCaptureDriveFreeKB()),
              static_cast<double>(doc().GetDiskSpace(out.path().string(), 1) / 1024), 64 * 1024);
}

}  // namespace
