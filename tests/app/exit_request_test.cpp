// An exit requested from outside (a signal): it ends the program as the exit
// command does, but only once nothing runs that the ending would cut off; a
// generator run stops for it as for its stop button.
#include <gtest/gtest.h>

#include <QApplication>
#include <QTimer>
#include <filesystem>
#include <functional>

#include "frame/LumarcView.h"
#include "mosaic/GeneratorFixture.h"
#include "mosaic/capture_fixture.h"
#include "platform/ui/Script.h"
#include "resources/CommandIds.h"
#include "support/AppFixture.h"

namespace fs = std::filesystem;

namespace {

// Runs the program's main event loop until the program ends it, or until
// `timeoutMs` have passed; whether the program ended it.
bool MainLoopEnds(int timeoutMs = 10000) {
  bool timedOut = false;
  QTimer guard;
  guard.setSingleShot(true);
  QObject::connect(&guard, &QTimer::timeout, [&] {
    timedOut = true;
    QCoreApplication::exit(1);
  });
  guard.start(timeoutMs);
  QCoreApplication::exec();
  return !timedOut;
}

}  // namespace

using ExitRequestTest = testing_support::AppTest;

TEST_F(ExitRequestTest, EndsTheMainLoopAndTheRunsFiles) {
  CLumarcDoc::ResetImage(doc().m_pImage, testing_support::MakePatternImage(8, 6).release());
  for (int id : {32874, 32873, 32874}) ASSERT_TRUE(Run(id));
  const std::string folder = doc().m_tempFolder;
  // Asked outside the main loop (a start-up that hands on events): nothing
  // yet.
  app().RequestExit();
  QCoreApplication::processEvents();
  EXPECT_TRUE(frame().isVisible());
  EXPECT_TRUE(MainLoopEnds());
  EXPECT_FALSE(frame().isVisible());
  // Later requests change nothing.
  app().RequestExit();
  Stop();
  EXPECT_FALSE(fs::exists(folder));
}

TEST_F(ExitRequestTest, WaitsUntilThePictureIsNoLongerInUse) {
  struct Case {
    const char* what;
    std::function<void()> begin, end;
  };
  const Case cases[] = {
      {"busy", [this] { doc().m_busy = 1; }, [this] { doc().m_busy = 0; }},
      {"frame disabled", [this] { frame().DisableFrame(); }, [this] { frame().EnableFrame(true); }},
  };
  for (const Case& c : cases) {
    if (!app_) Start({"lumarc"});
    c.begin();
    bool openWhileInUse = false;
    QTimer::singleShot(0, [&] { app().RequestExit(); });
    QTimer::singleShot(300, [&] {
      openWhileInUse = frame().isVisible();
      c.end();
    });
    EXPECT_TRUE(MainLoopEnds()) << c.what;
    EXPECT_TRUE(openWhileInUse) << c.what;
    EXPECT_FALSE(frame().isVisible()) << c.what;
    Stop();
  }
}

TEST_F(ExitRequestTest, ADialogWaitingForAnAnswerIsCancelled) {
  // Real dialogs, not the script's answers.
  platform::Script::Instance().Activate(false);
  CLumarcDoc::ResetImage(doc().m_pImage, testing_support::MakePatternImage(8, 6).release());
  struct Case {
    const char* what;
    std::function<void()> open;
  };
  auto& router = platform::CommandRouter::Instance();
  const Case cases[] = {
      {"about box", [&] { router.Execute(ids::ID_APP_ABOUT); }},
      {"message box", [&] { router.ExecuteUnchecked(ids::ID_EDIT_UNDO); }},  // "初期状態です。…"
      {"file dialog", [&] { router.Execute(ids::ID_OPEN_MOSAIC_IMAGE); }},
  };
  for (const Case& c : cases) {
    if (!app_) {
      Start({"lumarc"});
      CLumarcDoc::ResetImage(doc().m_pImage, testing_support::MakePatternImage(8, 6).release());
    }
    bool dialogShown = false;
    QTimer::singleShot(0, [&] { c.open(); });
    QTimer::singleShot(200, [&] {
      dialogShown = QApplication::activeModalWidget() != nullptr;
      app().RequestExit();
    });
    EXPECT_TRUE(MainLoopEnds()) << c.what;
    EXPECT_TRUE(dialogShown) << c.what;
    EXPECT_EQ(QApplication::activeModalWidget(), nullptr) << c.what;
    EXPECT_FALSE(frame().isVisible()) << c.what;
    EXPECT_EQ(doc().m_pMosaic, nullptr) << c.what << ": nothing opened";
    Stop();
  }
  platform::Script::Instance().Activate(true);
}

namespace generator_test {

TEST_F(GeneratorTest, AnExitRequestedDuringARunStopsItAsItsStopButtonDoes) {
  // At the first check of the statistics pass, and between bands of cells
  // once the top band is placed.
  struct Case {
    const char* when;
    std::function<bool()> ready;
    std::size_t cellsPlaced;
  };
  const Case cases[] = {
      {"statistics", [] { return true; }, 0},
      {"placement", [this] { return !doc().m_cellTiles.empty(); }, 4},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.when);
    if (!app_) Start({"lumarc"});
    platform::Script::Instance().Reset();
    AddGreyTiles({40, 90, 140, 190});
    SetFlatPicture(Bgr{50, 100, 200});
    const auto before = testing_support::LayerBytes(*doc().m_pMosaic, doc().m_pMosaic->recordPixels);
    UseSettings(6, 6, 4, 3, 2);
    bool requestedWhileRunning = false;
    QTimer::singleShot(0, [&] { platform::CommandRouter::Instance().Execute(ids::ID_MOSAIC_RUN); });
    OnEventsHandedOn([&] {
      if (!doc().m_busy || !c.ready()) return false;
      requestedWhileRunning = true;
      app().RequestExit();
      return true;
    });
    EXPECT_TRUE(MainLoopEnds());
    ASSERT_TRUE(requestedWhileRunning);
    // The program is ending: no message for the stop.
    EXPECT_EQ(Messages(), std::vector<std::string>{});
    EXPECT_EQ(doc().m_cellTiles.size(), c.cellsPlaced);
    EXPECT_EQ(doc().m_hasAfterSnapshot, 0);
    // The picture from before is shown again and no scaled tile is left.
    EXPECT_EQ(doc().m_showingBefore, 1);
    ASSERT_EQ(doc().m_pMosaic->width, 13);
    EXPECT_EQ(testing_support::LayerBytes(*doc().m_pMosaic, doc().m_pMosaic->recordPixels), before);
    EXPECT_FALSE(TempFilesLeft());
    EXPECT_EQ(doc().m_busy, 0);
    EXPECT_FALSE(frame().isVisible());
    Stop();
  }
}

}  // namespace generator_test

namespace capture_test {

TEST_F(CaptureTest, AnExitStopsARecordingAsItsStopCommandDoes) {
  testing_support::ScratchDir out;
  doc().m_captureFolder = out.path().string();
  doc().m_captureFolderSet = 1;
  view().m_captureRect = RECT{0, 0, 8, 6};
  view().m_rangeSet = 1;
  TestScreen screen;
  view().SetCaptureDevices({&clock, &screen, &disk});
  ASSERT_TRUE(Run(33084));
  ASSERT_EQ(view().m_captureSession, 1);
  Tick();
  ASSERT_EQ(doc().m_tilePaths.size(), 1u);
  QTimer::singleShot(0, [&] { app().RequestExit(); });
  EXPECT_TRUE(MainLoopEnds());
  EXPECT_EQ(view().m_captureSession, 0);
  EXPECT_FALSE(clock.timerOn);
  EXPECT_TRUE(fs::exists(doc().m_tilePaths[0])) << "the frames taken stay";
  EXPECT_FALSE(frame().isVisible());
  view().SetCaptureDevices({});
}

TEST_F(CaptureTest, AnExitEndsTheTestLoopAfterItsFrame) {
  TestScreen screen;
  view().SetCaptureDevices({&clock, &screen, &disk});
  view().m_captureRect = RECT{0, 0, 8, 6};
  const std::string folder = doc().m_tileTempFolder;
  QTimer::singleShot(0, [&] { platform::CommandRouter::Instance().Execute(33081); });
  QTimer::singleShot(20, [&] { app().RequestExit(); });
  EXPECT_TRUE(MainLoopEnds());
  const int frames = frame().GetListCount();
  EXPECT_GE(frames, 1);
  EXPECT_LT(frames, 3000) << "stopped, not run to its end";
  EXPECT_EQ(screen.grabs, frames);
  EXPECT_FALSE(frame().isVisible());
  view().SetCaptureDevices({});
  Stop();
  EXPECT_FALSE(fs::exists(folder));
}

}  // namespace capture_test
