// The temporary folder: every write into it fails with the save message when
// no private folder could be made, and a run leaves nothing of its own there
// when it ends.
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <QTimer>

#include <filesystem>
#include <fstream>
#include <set>

#include "document/TempNames.h"
#include "frame/LumarcView.h"
#include "mosaic/MosaicFixtures.h"
#include "mosaic/TileNames.h"
#include "platform/core/IK5.h"
#include "platform/core/TempFolder.h"
#include "mosaic/capture_fixture.h"
#include "platform/ui/Script.h"
#include "resources/CommandIds.h"
#include "support/AppFixture.h"
#include "support/TestSupport.h"

namespace fs = std::filesystem;
using platform::Script;
using testing_support::ScratchDir;

namespace {

constexpr const char* kSaveFailed = "ファイルを保存できませんでした。";

// Entries of a folder named like the program's temporary files or capture
// test frames.
std::set<std::string> OurNamesIn(const fs::path& dir) {
  std::set<std::string> names;
  std::error_code ec;
  for (fs::directory_iterator it(dir, ec), end; !ec && it != end; it.increment(ec)) {
    const std::string n = it->path().filename().string();
    if (n.rfind("tvk_", 0) == 0 || n.rfind("test0", 0) == 0) names.insert(n);
  }
  return names;
}

}  // namespace

// The program started while TMPDIR names a regular file, so that no private
// folder can be made. The program runs from a folder of its own, so that a
// write beside it would show.
class NoTempFolderTest : public testing_support::AppTest {
 protected:
  void SetUp() override {
    const std::string blocker = dir_.File("not-a-folder");
    std::ofstream(blocker) << "x";
    setenv("TMPDIR", blocker.c_str(), 1);
    // An earlier test's file dialog may have left the current folder in a
    // scratch folder that is gone by now.
    std::error_code ec;
    previousCwd_ = fs::current_path(ec);
    fs::current_path(cwd_.path());
    rootBefore_ = OurNamesIn("/");
    AppTest::SetUp();
    ASSERT_TRUE(doc().m_tempFolder.empty());
  }
  void TearDown() override {
    AppTest::TearDown();
    const std::set<std::string> root = OurNamesIn("/");
    for (const std::string& n : root) {
      if (rootBefore_.count(n)) continue;
      ADD_FAILURE() << "written to the file-system root: " << n;
      fs::remove("/" + n);
    }
    EXPECT_EQ(OurNamesIn(cwd_.path()), std::set<std::string>{}) << "written to the current folder";
    std::error_code ec;
    fs::current_path(previousCwd_.empty() ? fs::path("/") : previousCwd_, ec);
    setenv("TMPDIR", tmp_.path().c_str(), 1);
  }
  std::vector<std::string> messages() { return Script::Instance().messages(); }
  void ForgetMessages() {
    Script::Instance().Reset();
    Script::Instance().Activate(true);
  }

  ScratchDir dir_;
  ScratchDir cwd_;
  fs::path previousCwd_;
  std::set<std::string> rootBefore_;
};

TEST_F(NoTempFolderTest, HistoryStepsFailWithTheSaveMessage) {
  struct Case {
    int id;
    const char* what;
  };
  // A plain step writes its snapshot; the contour keeps the picture's own
  // background in the row file first.
  const Case cases[] = {{32874, "snapshot"}, {32876, "row file"}};
  for (const Case& c : cases) {
    ForgetMessages();
    CLumarcDoc::ResetImage(doc().m_pImage, testing_support::MakePatternImage(8, 6).release());
    ASSERT_FALSE(doc().m_pImage->IsBackgroundEmpty());
    ASSERT_TRUE(Run(c.id));
    EXPECT_EQ(messages(), std::vector<std::string>{kSaveFailed}) << c.what;
    EXPECT_EQ(doc().m_historyPos, -1) << c.what;
    EXPECT_EQ(doc().m_historyLast, -1) << c.what;
    EXPECT_EQ(frame().GetListCount(), 0) << c.what;
    EXPECT_TRUE(frame().IsFrameEnabled()) << c.what;
    EXPECT_FALSE(Enabled(ids::ID_EDIT_UNDO)) << c.what;
  }
}

TEST_F(NoTempFolderTest, PosterRenderStopsAtSnapshotZero) {
  using namespace mosaic_fixtures;
  ForgetPosterSettings();
  const fs::path tiles = dir_.path() / "tiles", out = dir_.path() / "out";
  fs::create_directories(out);
  WriteTileFolder(tiles, 2, 2, 8, 8);
  Script::Instance().QueueFile(WritePicture(dir_.path() / "mosaic.jpg", 2 * 23, 2 * 40));
  ASSERT_TRUE(Run(ids::ID_OPEN_MOSAIC_IMAGE));
  Script::Instance().QueueFolder(tiles.string());
  ASSERT_TRUE(Run(ids::ID_TILELIST_OPEN_FOLDER));
  ForgetMessages();  // the folder's summary
  Script::Instance().QueueSet(1281, "1");
  Script::Instance().QueueSet(1282, "1");
  Script::Instance().QueueSet(1066, "3");
  ASSERT_TRUE(Run(ids::ID_POSTER_SETTINGS));
  ASSERT_EQ(doc().m_settingsDone, 1);
  Script::Instance().QueueFile((out / "p").string());
  ASSERT_TRUE(Run(ids::ID_POSTER_RENDER_ALL));
  EXPECT_EQ(messages(), std::vector<std::string>{kSaveFailed});
  EXPECT_TRUE(fs::is_empty(out)) << "no sheet without the picture to come back to";
  EXPECT_EQ(doc().m_hasBeforeSnapshot, 0);
  EXPECT_EQ(doc().m_busy, 0);
  EXPECT_TRUE(frame().IsFrameEnabled());
}

TEST_F(NoTempFolderTest, GeneratorRunWritesNoTileTemporaries) {
  using namespace mosaic_fixtures;
  const fs::path tiles = dir_.path() / "tiles";
  WriteTileFolder(tiles, 2, 2, 8, 8);
  Script::Instance().QueueFolder(tiles.string());
  ASSERT_TRUE(Run(ids::ID_TILELIST_OPEN_FOLDER));
  ForgetMessages();  // the folder's summary
  ASSERT_EQ(doc().m_tileTempNames.size(), 4u);
  CLumarcDoc::ResetImage(doc().m_pMosaic,
                         testing_support::MakeImage(12, 12, [](int, int) { return testing_support::Bgr{9, 9, 9}; })
                             .release());
  CLumarcDoc& d = doc();
  d.m_cellWidth = d.m_cellHeight = 6;
  d.m_gridColumns = d.m_gridRows = 2;
  d.m_mosaicWidth = d.m_mosaicHeight = 12;
  d.m_pickMode = 2;
  d.m_settingsDone = 1;
  ASSERT_TRUE(Run(ids::ID_MOSAIC_RUN));
  EXPECT_EQ(messages(), std::vector<std::string>{kSaveFailed});
  EXPECT_EQ(d.m_busy, 0);
  EXPECT_TRUE(frame().IsFrameEnabled());
  for (const std::string& t : d.m_tileTempNames) EXPECT_TRUE(t.empty() || !fs::exists(t)) << t;
}

TEST_F(NoTempFolderTest, CaptureTestLoopStopsAtItsFirstFrame) {
  capture_test::TestClock clock;
  capture_test::TestDisk disk;
  capture_test::TestScreen screen;
  CLumarcView& view = *frame().MainView();
  view.SetCaptureDevices({&clock, &screen, &disk});
  view.m_captureRect = RECT{0, 0, 8, 6};
  ASSERT_TRUE(Run(33081));
  EXPECT_EQ(messages(), std::vector<std::string>{kSaveFailed});
  EXPECT_EQ(screen.grabs, 1);
  EXPECT_EQ(frame().GetListCount(), 0);
  view.SetCaptureDevices({});
}

// ---- What a run leaves behind.

using TempFilesAtExitTest = testing_support::AppTest;

TEST_F(TempFilesAtExitTest, EveryFileOfTheRunGoesWithTheFolder) {
  const std::string folder = doc().m_tempFolder;
  CLumarcDoc::ResetImage(doc().m_pImage, testing_support::MakePatternImage(8, 6).release());
  // The contour keeps the picture's background in the row file; four
  // flips more make steps 1 to 4, the last of them undone.
  for (int id : {32876, 32874, 32873, 32874, 32873}) ASSERT_TRUE(Run(id));
  ASSERT_TRUE(Run(ids::ID_EDIT_UNDO));
  for (int n = -1; n <= 4; ++n) ASSERT_TRUE(fs::exists(doc().GetHistoryFileName(n))) << n;
  Stop();
  EXPECT_FALSE(fs::exists(folder));
}

TEST_F(TempFilesAtExitTest, WhatARunThatNeverEndedLeftGoesBeforeTheFirstWrite) {
  Stop();
  testing_support::ScratchDir elsewhere;
  const fs::path folder = fs::path(tmp_.path()) / ("Zandoria-" + std::to_string(getuid()));
  fs::remove_all(folder);
  ASSERT_EQ(mkdir(folder.c_str(), 0700), 0);
  // What a killed run leaves: its history steps and row file, a snapshot
  // half written aside, the generator's tile temporaries, capture test
  // frames and an image save's temporary.
  const std::string ours[] = {"tvk_temp_0.tmp",
                              "tvk_temp_2.tmp",
                              "tvk_temp_7.tmp",
                              "tvk_temp_-1.tmp",
                              "tvk_temp_1.tmp.part",
                              fs::path(mosaic::TileTempName(folder.string(), "a_000_001.jpg")).filename().string(),
                              "tvk_3_a_000_001.tmp",
                              "test000001.jpg"};
  for (const std::string& n : ours) std::ofstream(folder / n) << "earlier";
  // A kill during a tile temporary's or a test frame's encode leaves what the
  // image writer names after them.
  const std::vector<BYTE> rows(CRkImage::StrideOf(4) * 3, 128);
  const auto leftAside = [&](const std::string& target) {
    return fs::path(platform::IK5JpegFileWriteAside((folder / target).string(), 4, 3, rows.data(), 0, 90));
  };
  for (const std::string& target : {ours[5], std::string("test000002.jpg")})
    ASSERT_FALSE(leftAside(target).empty()) << target;
  // What the program never makes there: left as it is.
  std::ofstream(folder / "notes.txt") << "not ours";
  std::ofstream(folder / "test1.jpg") << "not ours";
  std::ofstream(elsewhere.path() / "target") << "not ours";
  fs::create_symlink(elsewhere.path() / "target", folder / "tvk_temp_8.tmp");
  fs::create_directory(folder / "tvk_sub");
  std::ofstream(folder / "tvk_sub" / "tvk_temp_9.tmp") << "not ours";
  const fs::path notesAside = leftAside("notes.txt");
  ASSERT_FALSE(notesAside.empty());
  const std::set<std::string> others{"notes.txt", "test1.jpg", "tvk_temp_8.tmp", "tvk_sub",
                                     notesAside.filename().string()};

  Start({"lumarc"});
  ASSERT_EQ(doc().m_tempFolder, folder.string());
  std::set<std::string> left;
  for (const auto& e : fs::directory_iterator(folder)) left.insert(e.path().filename().string());
  EXPECT_EQ(left, others);
  EXPECT_TRUE(fs::exists(elsewhere.path() / "target"));
  EXPECT_TRUE(fs::exists(folder / "tvk_sub" / "tvk_temp_9.tmp"));
  CLumarcDoc::ResetImage(doc().m_pImage, testing_support::MakePatternImage(8, 6).release());
  for (int id : {32874, 32873, 32874}) ASSERT_TRUE(Run(id));
  Stop();
  // The run's own files went at its end; the folder stays for the others.
  left.clear();
  for (const auto& e : fs::directory_iterator(folder)) left.insert(e.path().filename().string());
  EXPECT_EQ(left, others);
  fs::remove_all(folder);
}

TEST_F(TempFilesAtExitTest, ACopyBesideARunningOneClearsOnlyWhatKilledCopiesLeft) {
  Stop();
  // Another copy runs, with steps 0 to 3 of its history written; a second
  // copy beside it was killed with two steps of its own.
  const std::string stem = tmp_.path() + "/Zandoria-" + std::to_string(getuid());
  platform::PrivateTempFolder other("Zandoria");
  ASSERT_EQ(other.path(), stem);
  for (int n = 0; n <= 3; ++n) std::ofstream(fs::path(other.path()) / temp_names::Snapshot(n)) << "live";
  const fs::path killed = stem + "-copy-Kx3q9Z";
  ASSERT_EQ(mkdir(killed.c_str(), 0700), 0);
  for (int n = 0; n <= 1; ++n) std::ofstream(killed / temp_names::Snapshot(n)) << "stale";
  Start({"lumarc"});
  const std::string mine = doc().m_tempFolder;
  ASSERT_NE(mine, other.path());
  EXPECT_FALSE(fs::exists(killed));
  CLumarcDoc::ResetImage(doc().m_pImage, testing_support::MakePatternImage(8, 6).release());
  for (int id : {32874, 32873}) ASSERT_TRUE(Run(id));
  Stop();
  EXPECT_FALSE(fs::exists(mine));
  EXPECT_EQ(OurNamesIn(other.path()),
            (std::set<std::string>{"tvk_temp_0.tmp", "tvk_temp_1.tmp", "tvk_temp_2.tmp", "tvk_temp_3.tmp"}));
}

TEST_F(TempFilesAtExitTest, CaptureTestFramesGo) {
  capture_test::TestClock clock;
  capture_test::TestDisk disk;
  capture_test::TestScreen screen;
  CLumarcView& view = *frame().MainView();
  view.SetCaptureDevices({&clock, &screen, &disk});
  view.m_captureRect = RECT{0, 0, 8, 6};
  const std::string folder = doc().m_tileTempFolder;
  QTimer::singleShot(50, [] { platform::CommandRouter::Instance().Execute(33082); });
  ASSERT_TRUE(Run(33081));
  ASSERT_GE(screen.grabs, 1);
  ASSERT_TRUE(fs::exists(folder + "/test000001.jpg"));
  view.SetCaptureDevices({});
  Stop();
  EXPECT_FALSE(fs::exists(folder));
}

// ---- Where the file system falls short, or TMPDIR is relative.

namespace {

std::set<std::string> EntriesOf(const fs::path& dir) {
  std::set<std::string> names;
  for (const auto& e : fs::directory_iterator(dir)) names.insert(e.path().filename().string());
  return names;
}

// The picture after each of two flips, as history steps 0 and 1 hold it.
struct TwoSteps {
  std::vector<BYTE> first, second;
};

}  // namespace

class TempFolderShortTest : public testing_support::AppTest {
 protected:
  void SetUp() override {}
  void TearDown() override {
    AppTest::TearDown();
    platform::SetTempFolderCalls(nullptr);
  }
  // Two flips of a small picture, then undo: the picture of the first.
  TwoSteps FlipTwice() {
    CLumarcDoc::ResetImage(doc().m_pImage, testing_support::MakePatternImage(8, 6).release());
    TwoSteps steps;
    EXPECT_TRUE(Run(32874));
    steps.first = testing_support::LayerBytes(*doc().m_pImage, doc().m_pImage->recordPixels);
    EXPECT_TRUE(Run(32873));
    steps.second = testing_support::LayerBytes(*doc().m_pImage, doc().m_pImage->recordPixels);
    EXPECT_NE(steps.first, steps.second);
    return steps;
  }
  void ExpectUndoBringsBack(const TwoSteps& steps) {
    ASSERT_TRUE(Run(ids::ID_EDIT_UNDO));
    EXPECT_EQ(doc().m_historyPos, 0);
    EXPECT_EQ(testing_support::LayerBytes(*doc().m_pImage, doc().m_pImage->recordPixels), steps.first);
    ASSERT_TRUE(Run(ids::ID_EDIT_REDO));
    EXPECT_EQ(testing_support::LayerBytes(*doc().m_pImage, doc().m_pImage->recordPixels), steps.second);
    EXPECT_EQ(Script::Instance().messages(), std::vector<std::string>{});
  }
};

TEST_F(TempFolderShortTest, HistoryHoldsBesideAnotherCopyAndNothingIsLeft) {
  const uid_t other = getuid() + 1;
  const platform::TempFolderCalls noLocks{[](int, int) {
                                            errno = ENOLCK;
                                            return -1;
                                          },
                                          nullptr};
  const auto reporting = [](mode_t mode, uid_t owner) {
    return platform::TempFolderCalls{nullptr, [=](int fd, struct stat* st) {
                                       const int result = fstat(fd, st);
                                       st->st_mode = (st->st_mode & S_IFMT) | mode;
                                       st->st_uid = owner;
                                       return result;
                                     }};
  };
  const struct {
    const char* what;
    platform::TempFolderCalls calls;
    bool onlyThisCopy;  // else every copy's file system
  } cases[] = {{"this copy's lock fails with ENOLCK", noLocks, true},
               {"every folder reported 0755", reporting(0755, getuid()), false},
               {"every folder reported another user's", reporting(0700, other), false}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    Script::Instance().Reset();
    Script::Instance().Activate(true);
    testing_support::ScopedTmpDir tmp;
    platform::SetTempFolderCalls(&c.calls);
    Start({"lumarc"});
    if (c.onlyThisCopy) platform::SetTempFolderCalls(nullptr);
    ASSERT_FALSE(doc().m_tempFolder.empty());
    const TwoSteps steps = FlipTwice();
    {
      // Another copy starts, clearing whatever it takes for an ended copy's.
      platform::PrivateTempFolder another("Zandoria", temp_names::Leftovers());
      ASSERT_FALSE(another.path().empty());
      EXPECT_NE(another.path(), doc().m_tempFolder);
      ExpectUndoBringsBack(steps);
      fs::remove(another.path());
    }
    Stop();
    platform::SetTempFolderCalls(nullptr);
    const std::set<std::string> left = EntriesOf(tmp.path());
    EXPECT_LE(left.size(), 1u);
    for (const std::string& name : left) EXPECT_TRUE(fs::is_empty(fs::path(tmp.path()) / name)) << name;
  }
}

TEST_F(TempFolderShortTest, ARelativeTmpdirHoldsAfterAFileDialogMovesTheCurrentFolder) {
  ScratchDir start, pictures;
  std::error_code ec;
  const fs::path before = fs::current_path(ec);
  ASSERT_EQ(mkdir((start.path() / "t").c_str(), 0700), 0);
  const std::string picture = (pictures.path() / "mosaic.jpg").string();
  ASSERT_TRUE(testing_support::MakePatternImage(16, 12)->SaveJpeg(picture));
  fs::current_path(start.path());
  setenv("TMPDIR", "t", 1);
  Start({"lumarc"});
  CLumarcDoc::ResetImage(doc().m_pImage, testing_support::MakePatternImage(8, 6).release());
  ASSERT_TRUE(Run(32874));
  const std::vector<BYTE> first = testing_support::LayerBytes(*doc().m_pImage, doc().m_pImage->recordPixels);
  // The open dialog leaves the picture's folder current.
  Script::Instance().QueueFile(picture);
  ASSERT_TRUE(Run(ids::ID_OPEN_MOSAIC_IMAGE));
  ASSERT_TRUE(fs::equivalent(fs::current_path(), pictures.path()));
  ASSERT_TRUE(Run(32873));
  EXPECT_EQ(Script::Instance().messages(), std::vector<std::string>{}) << "the step's snapshot is written";
  ASSERT_TRUE(Run(ids::ID_EDIT_UNDO));
  EXPECT_EQ(doc().m_historyPos, 0);
  EXPECT_EQ(testing_support::LayerBytes(*doc().m_pImage, doc().m_pImage->recordPixels), first);
  Stop();
  EXPECT_EQ(EntriesOf(start.path() / "t"), std::set<std::string>{});
  EXPECT_EQ(EntriesOf(pictures.path()), std::set<std::string>{"mosaic.jpg"});
  setenv("TMPDIR", tmp_.path().c_str(), 1);
  fs::current_path(before.empty() ? fs::path("/") : before, ec);
}
