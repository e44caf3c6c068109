// SIGTERM, SIGHUP and SIGINT sent to the real program: it ends as through
// its exit command, with its temporary files removed and its lock released.
#include <gtest/gtest.h>

#include <unistd.h>

#include <QElapsedTimer>
#include <QProcess>
#include <QThread>
#include <csignal>
#include <filesystem>
#include <functional>
#include <string>

#include "image/RkImage.h"
#include "support/TestSupport.h"

namespace fs = std::filesystem;
using testing_support::ScratchDir;

namespace {

// Whether `ready` comes to hold within `timeoutMs`.
bool WaitFor(const std::function<bool()>& ready, int timeoutMs = 20000) {
  QElapsedTimer timer;
  timer.start();
  while (!ready()) {
    if (timer.elapsed() > timeoutMs) return false;
    QThread::msleep(10);
  }
  return true;
}

// The program on the offscreen platform with its temporary files and
// settings in `dir`.
void StartIn(QProcess& p, const ScratchDir& dir, const QString& program, const QStringList& args = {}) {
  QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
  env.insert("QT_QPA_PLATFORM", "offscreen");
  env.insert("TMPDIR", QString::fromStdString(dir.path().string()));
  env.insert("XDG_CONFIG_HOME", QString::fromStdString(dir.File("config")));
  p.setProcessEnvironment(env);
  p.start(program, args);
}

std::string Uid() { return std::to_string(getuid()); }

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
    ASSERT_EQ(kill(static_cast<pid_t>(first.processId()), c.signal), 0);
    ASSERT_TRUE(first.waitForFinished(20000));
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
