// SIGTERM, SIGHUP and SIGINT sent to the real program: it ends as through
// its exit command, with its temporary files removed and its lock released;
// a poster render in its way stops at its next cell, a generator run at its
// next check.
#include <gtest/gtest.h>

#include <unistd.h>

#include <QElapsedTimer>
#include <QProcess>
#include <csignal>
#include <cstring>
#include <filesystem>
#include <string>

#include "image/RkImage.h"
#include "mosaic/MosaicFixtures.h"
#include "mosaic/PosterSupport.h"
#include "support/GuiSupport.h"
#include "support/TestSupport.h"

namespace fs = std::filesystem;
using testing_support::ScratchDir;
using testing_support::StartIn;
using testing_support::WaitFor;

namespace {

std::string Uid() { return std::to_string(getuid()); }

// Sends the signal and waits for the program to end: the milliseconds that
// took, or -1 when it did not end.
qint64 SignalAndWait(QProcess& p, int signal) {
  QElapsedTimer ending;
  ending.start();
  if (kill(static_cast<pid_t>(p.processId()), signal) != 0 || !p.waitForFinished(20000)) return -1;
  return ending.elapsed();
}

// What the program leaves in its temporary directory: its folder, its lock
// and the socket of its single-instance server.
std::vector<std::string> ProgramEntries(const ScratchDir& dir) {
  std::vector<std::string> names;
  for (const auto& e : fs::directory_iterator(dir.path())) {
    const std::string n = e.path().filename().string();
    if (n.rfind("Zandoria", 0) == 0 || n.rfind("lumarc", 0) == 0) names.push_back(n);
  }
  return names;
}

}  // namespace

TEST(ExitSignal, EachEndsTheProgramAsItsExitCommand) {
  struct Case {
    int signal;
    const char* name;
  };
  const Case cases[] = {{SIGTERM, "SIGTERM"}, {SIGHUP, "SIGHUP"}, {SIGINT, "SIGINT"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ScratchDir dir;
    const fs::path lock = dir.path() / ("lumarc-" + Uid() + ".lock");
    const fs::path folder = dir.path() / ("Zandoria-" + Uid());
    QProcess first;
    StartIn(first, dir, LUMARC_BINARY);
    ASSERT_TRUE(first.waitForStarted(5000));
    ASSERT_TRUE(WaitFor([&] { return fs::exists(lock) && fs::exists(folder); }));
    ASSERT_GE(SignalAndWait(first, c.signal), 0);
    EXPECT_EQ(first.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(first.exitCode(), 0);
    EXPECT_EQ(ProgramEntries(dir), std::vector<std::string>{});

    // The lock is free: the next start is the first copy again.
    QProcess next;
    StartIn(next, dir, LUMARC_BINARY);
    ASSERT_TRUE(next.waitForStarted(5000));
    ASSERT_TRUE(WaitFor([&] { return fs::exists(lock) || next.state() == QProcess::NotRunning; }));
    EXPECT_EQ(next.state(), QProcess::Running) << "it took the lock and runs";
    kill(static_cast<pid_t>(next.processId()), SIGTERM);
    ASSERT_TRUE(next.waitForFinished(20000));
    EXPECT_EQ(next.exitCode(), 0);
  }
}

TEST(ExitSignal, SignalsDuringTheEndingLeaveNothingHalfDone) {
  ScratchDir dir;
  const std::string picture = dir.File("picture.jpg");
  ASSERT_TRUE(testing_support::MakePatternImage(64, 48)->SaveJpeg(picture));
  QProcess p;
  StartIn(p, dir, LUMARC_DRIVE,
          {"--image", QString::fromStdString(picture), "32874", "32873", "32874", "32873", "--wait"});
  ASSERT_TRUE(p.waitForStarted(5000));
  const fs::path folder = dir.path() / ("Zandoria-" + Uid());
  ASSERT_TRUE(WaitFor([&] { return fs::exists(folder / "tvk_temp_3.tmp"); }));
  // The first signal begins the ending; more keep coming until it is over.
  const int kinds[] = {SIGTERM, SIGINT, SIGHUP};
  int sent = 0;
  for (; p.state() != QProcess::NotRunning && sent < 20000; ++sent) {
    kill(static_cast<pid_t>(p.processId()), kinds[sent % 3]);
    p.waitForFinished(1);
  }
  ASSERT_EQ(p.state(), QProcess::NotRunning);
  EXPECT_GT(sent, 1);
  EXPECT_EQ(p.exitStatus(), QProcess::NormalExit);
  EXPECT_EQ(p.exitCode(), 0) << p.readAllStandardOutput().toStdString();
  EXPECT_EQ(ProgramEntries(dir), std::vector<std::string>{});
}

TEST(ExitSignal, OneIgnoredAtTheStartStaysIgnored) {
  // As under nohup: the hang-up was ignored before the program started.
  ScratchDir dir;
  const fs::path lock = dir.path() / ("lumarc-" + Uid() + ".lock");
  QProcess p;
  StartIn(p, dir, "/bin/sh", {"-c", "trap '' HUP; exec \"$0\"", LUMARC_BINARY});
  ASSERT_TRUE(p.waitForStarted(5000));
  ASSERT_TRUE(WaitFor([&] { return fs::exists(lock); }));
  kill(static_cast<pid_t>(p.processId()), SIGHUP);
  EXPECT_FALSE(p.waitForFinished(500)) << "still running";
  kill(static_cast<pid_t>(p.processId()), SIGTERM);
  ASSERT_TRUE(p.waitForFinished(20000));
  EXPECT_EQ(p.exitStatus(), QProcess::NormalExit);
  EXPECT_EQ(p.exitCode(), 0);
  EXPECT_EQ(ProgramEntries(dir), std::vector<std::string>{});
}

TEST(ExitSignal, ARenderStopsAtItsNextCellLeavingWholeSheets) {
  // Cells of 30 x 20, one tile a sheet at a long side of 3000: 48 sheets of
  // 3000 x 2000, far more than are written before the signal is handled.
  constexpr int kColumns = 8, kRows = 6;
  for (const char* threads : {"1", ""}) {
    SCOPED_TRACE(std::string("threads ") + (*threads ? threads : "every CPU"));
    ScratchDir dir;
    mosaic_fixtures::WriteTileFolder(dir.path() / "tiles", kColumns, kRows, 30, 20);
    mosaic_fixtures::WritePicture(dir.path() / "mosaic.jpg", kColumns * 30, kRows * 20);
    const fs::path out = dir.path() / "out";
    fs::create_directories(out);
    QProcess p;
    // The program takes the environment of this one.
    mosaic_fixtures::ScopedThreads limit(threads);
    const auto path = [](const fs::path& f) { return QString::fromStdString(f.string()); };
    StartIn(p, dir, LUMARC_DRIVE,
            {"--file", path(dir.path() / "mosaic.jpg"), "32899", "--folder", path(dir.path() / "tiles"), "33099",
             "--set", "1281=1", "--set", "1282=1", "--set", "1066=3", "33118", "--file", path(out / "s"), "33119"});
    ASSERT_TRUE(p.waitForStarted(5000));
    ASSERT_TRUE(WaitFor([&] { return fs::exists(out / "s000_000.jpg"); }));
    const qint64 ms = SignalAndWait(p, SIGTERM);
    ASSERT_GE(ms, 0);
    // Generous for a loaded machine: the render gives up within a cell and
    // an encode within a few rows.
    EXPECT_LT(ms, 5000);
    EXPECT_EQ(p.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(p.exitCode(), 0) << p.readAllStandardOutput().toStdString();
    // The sheets in place are whole, and no temporary file is left.
    int sheets = 0;
    for (const auto& e : fs::directory_iterator(out)) {
      const std::string name = e.path().filename().string();
      ASSERT_EQ(name.rfind("s0", 0), 0u) << name;
      CRkImage sheet;
      EXPECT_TRUE(sheet.LoadFile(e.path().string())) << name << " is cut short";
      EXPECT_EQ(sheet.width, 3000);
      EXPECT_EQ(sheet.height, 2000);
      ++sheets;
    }
    EXPECT_LT(sheets, kColumns * kRows) << "the render went on to its end";
    EXPECT_EQ(ProgramEntries(dir), std::vector<std::string>{});
  }
}

TEST(ExitSignal, AGeneratorRunStopsAtItsNextCheckAndTheProgramEnds) {
  // 4 x 3 tiles on a picture enlarged to 4000 x 3000 in cells of 10 x 10:
  // 120000 cells, a run of many seconds, of which the stop takes the first.
  const int kinds[] = {SIGTERM, SIGINT, SIGHUP};
  for (const int signal : kinds) {
    SCOPED_TRACE(strsignal(signal));
    ScratchDir dir;
    mosaic_fixtures::WriteTileFolder(dir.path() / "tiles", 4, 3, 64, 48);
    mosaic_fixtures::WritePicture(dir.path() / "mosaic.jpg", 160, 120);
    const auto path = [](const fs::path& f) { return QString::fromStdString(f.string()); };
    QProcess p;
    StartIn(p, dir, LUMARC_DRIVE,
            {"--file", path(dir.path() / "mosaic.jpg"), "32899", "--folder", path(dir.path() / "tiles"), "33099",
             "--set", "1057=4000", "--set", "1061=10", "--set", "1062=10", "33094", "33097"});
    ASSERT_TRUE(p.waitForStarted(5000));
    // Under way: the statistics pass has written a scaled tile.
    const fs::path folder = dir.path() / ("Zandoria-" + Uid());
    const auto scaledTileWritten = [&] {
      std::error_code ec;
      for (const auto& e : fs::directory_iterator(folder, ec))
        if (e.path().filename().string().rfind("tvk_", 0) == 0) return true;
      return false;
    };
    ASSERT_TRUE(WaitFor([&] { return scaledTileWritten() || p.state() == QProcess::NotRunning; }));
    ASSERT_EQ(p.state(), QProcess::Running);
    const qint64 ms = SignalAndWait(p, signal);
    ASSERT_GE(ms, 0);
    // Generous for a loaded machine: the run gives way within a band of
    // cells, or the enlarging it is in.
    EXPECT_LT(ms, 5000);
    EXPECT_EQ(p.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(p.exitCode(), 0);
    // Neither "完了" nor the stop's message: only the tile list's count.
    EXPECT_EQ(p.readAllStandardOutput().toStdString(),
              "message: 横方向のコマ数は000から003までの4コマ、\\n縦方向のコマ数は000から002までの3コマ、\\n"
              "全コマ数は12コマです。\n");
    EXPECT_EQ(ProgramEntries(dir), std::vector<std::string>{});
  }
}
