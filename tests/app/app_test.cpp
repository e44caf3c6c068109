/*
 * Starts the real application, in this process or as a child process, and checks its start-up
 * behaviour. This covers the single-instance lock and how a second copy hands over, a lock that
 * cannot be made, a relative TMPDIR, the caption after command-line files, what save writes, and
 * the drive helper's answer handling. Child processes run on Qt's offscreen platform so that no
 * display is needed.
 */
#include <gtest/gtest.h>

#include <QElapsedTimer>
#include <QProcess>
#include <filesystem>
#include <fstream>

#include "resources/CommandIds.h"
#include "support/AppFixture.h"
#include "support/TestSupport.h"

namespace fs = std::filesystem;
using testing_support::ScratchDir;

namespace {

// Runs the real program and waits for it, handing on events meanwhile so
// that this process can answer it.
int RunLumarc(const QStringList& args, int timeoutMs = 20000) {
  // Returns -1 if the child never starts, -2 if it is still running after timeoutMs and had to be
  // killed, otherwise its exit code. The loop pumps this process's events in 20 ms slices: a plain
  // blocking wait would keep the first copy here from answering the second copy's request.
  QProcess p;
  QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
  env.insert("QT_QPA_PLATFORM", "offscreen");
  p.setProcessEnvironment(env);
  p.start(LUMARC_BINARY, args);
  if (!p.waitForStarted(5000)) return -1;
  QElapsedTimer timer;
  timer.start();
  while (p.state() != QProcess::NotRunning && timer.elapsed() < timeoutMs) {
    QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    p.waitForFinished(20);
  }
  if (p.state() != QProcess::NotRunning) {
    p.kill();
    p.waitForFinished();
    return -2;
  }
  return p.exitCode();
}

}  // namespace

class SingleInstanceTest : public ::testing::Test {
 protected:
  // The first copy is made and started before each test, so a copy started by RunLumarc finds it
  // already running.
  void SetUp() override {
    app_ = std::make_unique<CLumarcApp>();
    CLumarcApp::Options options;
    options.instanceName = "lumarc";
    ASSERT_TRUE(app_->InitInstance({"lumarc"}, options));
  }
  void TearDown() override {
    app_->MainFrame()->close();
    app_.reset();
  }
  testing_support::ScopedTmpDir tmp_;
  std::unique_ptr<CLumarcApp> app_;
};

// The second copy exits with 0, and the first copy counts exactly one raise request and raises its
// window once.
TEST_F(SingleInstanceTest, ASecondCopyRaisesTheFirstAndEnds) {
  EXPECT_EQ(RunLumarc({}), 0);
  // The request may land just after the second copy ends.
  for (int i = 0; i < 50 && app_->m_raiseRequests == 0; ++i) QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
  EXPECT_EQ(app_->m_raiseRequests, 1);
  EXPECT_EQ(app_->m_raised, 1);
}

// After ID_FILE_NEW the caption names an untitled document, and the request is still counted but
// no window is raised, so m_raised stays 0.
TEST_F(SingleInstanceTest, OnlyACaptionOfTheTitleComesForward) {
  platform::CommandRouter::Instance().Execute(ids::ID_FILE_NEW);  // "Lumarc - 無題"
  EXPECT_EQ(RunLumarc({}), 0);
  for (int i = 0; i < 50 && app_->m_raiseRequests == 0; ++i) QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
  EXPECT_EQ(app_->m_raiseRequests, 1);
  EXPECT_EQ(app_->m_raised, 0);
}

// TMPDIR points at a regular file, so nothing can be created under it, yet InitInstance must still
// return true. MainFrame is checked before close because only the start is asserted.
TEST(SingleInstance, ALockThatCannotBeMadeDoesNotStopTheStart) {
  // Without a usable temporary directory there is neither a lock nor another
  // copy that could hold it: the program runs.
  testing_support::ScopedTmpDir tmp;
  const std::string file = tmp.path() + "/plain-file";
  std::ofstream(file) << "x";
  setenv("TMPDIR", file.c_str(), 1);
  auto app = std::make_unique<CLumarcApp>();
  CLumarcApp::Options options;
  options.instanceName = "lumarc";
  EXPECT_TRUE(app->InitInstance({"lumarc"}, options));
  if (app->MainFrame()) app->MainFrame()->close();
  app.reset();
}

// The relative TMPDIR "t" is resolved against the working directory at start, so the lock named
// lumarc-<uid>.lock must appear under start/t. After the working directory moves, shutdown must
// still clear start/t and leave later untouched. TMPDIR and the working directory are restored at
// the end, with "/" used if the old directory could not be read.
TEST(SingleInstance, ARelativeTmpdirKeepsTheLockWhereItWasTakenAndItGoesAtTheEnd) {
  testing_support::ScopedTmpDir tmp;
  ScratchDir start, later;
  std::error_code ec;
  const fs::path before = fs::current_path(ec);
  ASSERT_TRUE(fs::create_directory(start.path() / "t"));
  fs::current_path(start.path());
  setenv("TMPDIR", "t", 1);
  const fs::path lock = start.path() / "t" / ("lumarc-" + std::to_string(getuid()) + ".lock");
  {
    auto app = std::make_unique<CLumarcApp>();
    CLumarcApp::Options options;
    options.instanceName = "lumarc";
    ASSERT_TRUE(app->InitInstance({"lumarc"}, options));
    EXPECT_TRUE(fs::exists(lock));
    // As a file dialog leaves it.
    fs::current_path(later.path());
    app->MainFrame()->close();
    app.reset();
  }
  std::vector<std::string> left;
  for (const auto& e : fs::directory_iterator(start.path() / "t")) left.push_back(e.path().filename().string());
  EXPECT_EQ(left, std::vector<std::string>{}) << "the lock, the socket and the temporary folder go";
  EXPECT_TRUE(fs::is_empty(later.path()));
  setenv("TMPDIR", tmp.path().c_str(), 1);
  fs::current_path(before.empty() ? fs::path("/") : before, ec);
}

class CommandLineTest : public testing_support::AppTest {
 protected:
  // Empty, so no app is started automatically and each test calls Start with its own arguments.
  void SetUp() override {}
  ScratchDir dir_;
};

// Each file holds one NUL byte. No arguments and one file both leave the default caption; with two
// files the caption names the last one, b.lmc.
TEST_F(CommandLineTest, CaptionAfterZeroOneAndTwoFiles) {
  const std::string a = dir_.File("a.lmc"), b = dir_.File("b.lmc");
  std::ofstream(a).put('\0');
  std::ofstream(b).put('\0');
  struct Case {
    QStringList args;
    std::string caption;
  };
  const Case cases[] = {{{"lumarc"}, "Zandoria"},
                        {{"lumarc", QString::fromStdString(a)}, "Zandoria"},
                        {{"lumarc", QString::fromStdString(a), QString::fromStdString(b)}, "Lumarc - b.lmc"}};
  for (const Case& c : cases) {
    Start(c.args);
    EXPECT_EQ(frame().windowTitle().toStdString(), c.caption);
    Stop();
  }
}

// A missing file makes InitInstance return false after recording exactly one message.
TEST_F(CommandLineTest, AMissingFileEndsTheStart) {
  auto app = std::make_unique<CLumarcApp>();
  EXPECT_FALSE(app->InitInstance({"lumarc", QString::fromStdString(dir_.File("none.lmc"))}, {false, false, {}}));
  ASSERT_EQ(platform::Script::Instance().messages().size(), 1u);
}

// "JPEG bytes" is 10 bytes long, so a size of 10 after save shows the picture was not overwritten
// with an empty document.
TEST_F(CommandLineTest, SaveNeverEmptiesAPictureOpenedAsTheDocument) {
  const std::string picture = dir_.File("photo.jpg");
  std::ofstream(picture) << "JPEG bytes";
  Start({"lumarc", QString::fromStdString(picture)});
  ASSERT_TRUE(Run(ids::ID_FILE_SAVE));
  EXPECT_EQ(fs::file_size(picture), 10u);
  Stop();
}

// The queued path answers the save dialog. A new document is written as a 0-byte file, and the
// caption then takes its name.
TEST_F(CommandLineTest, SaveOfANewDocumentWritesAnEmptyFile) {
  Start({"lumarc"});
  platform::Script::Instance().QueueFile(dir_.File("doc.lmc"));
  ASSERT_TRUE(Run(ids::ID_FILE_SAVE));
  EXPECT_TRUE(fs::exists(dir_.File("doc.lmc")));
  EXPECT_EQ(fs::file_size(dir_.File("doc.lmc")), 0u);
  EXPECT_EQ(frame().windowTitle().toStdString(), "Lumarc - doc.lmc");
  Stop();
}

// The drive helper opens a missing file and reports its message, reports 32884 as disabled, and
// fails on the about box because no answer was given, so it exits with 1.
TEST(Drive, RunsCommandsAndPrintsMessages) {
  testing_support::ScopedTmpDir tmp;
  QProcess p;
  p.start(LUMARC_DRIVE, {"--file", "/nonexistent/x.jpg", "32899", "32884", "57664"});
  ASSERT_TRUE(p.waitForFinished(30000));
  const QString out = QString::fromUtf8(p.readAllStandardOutput());
  // The about box is a modal dialog with no answer: a failure.
  EXPECT_TRUE(out.contains("message: ファイルを開けませんでした。")) << out.toStdString();
  EXPECT_TRUE(out.contains("disabled: 32884")) << out.toStdString();
  EXPECT_TRUE(out.contains("failure: modal dialog without an answer")) << out.toStdString();
  EXPECT_EQ(p.exitCode(), 1);
}

// --ok answers the about box, so every answer is used and the exit code is 0. In the second run
// --folder is never asked for, which is reported as "unused" and gives an exit code of 1.
TEST(Drive, ExitsZeroWhenEveryAnswerIsUsed) {
  testing_support::ScopedTmpDir tmp;
  QProcess p;
  p.start(LUMARC_DRIVE, {"--ok", "57664", "32977", "32977"});
  ASSERT_TRUE(p.waitForFinished(30000));
  EXPECT_EQ(p.exitCode(), 0) << p.readAllStandardOutput().toStdString();
  QProcess unused;
  unused.start(LUMARC_DRIVE, {"--folder", "/tmp"});
  ASSERT_TRUE(unused.waitForFinished(30000));
  EXPECT_EQ(unused.exitCode(), 1);
  EXPECT_TRUE(unused.readAllStandardOutput().contains("unused: --folder /tmp"));
}

// Opening a file and then dropping one both replace the document: the caption and m_documentPath
// follow the latest file.
TEST_F(CommandLineTest, OpenAndDropMakeTheFileTheDocument) {
  Start({"lumarc"});
  const std::string a = dir_.File("a.lmc"), b = dir_.File("b.lmc");
  std::ofstream(a).put('\0');
  std::ofstream(b).put('\0');
  platform::Script::Instance().QueueFile(a);
  ASSERT_TRUE(Run(ids::ID_FILE_OPEN));
  EXPECT_EQ(frame().windowTitle().toStdString(), "Lumarc - a.lmc");
  app().OpenDroppedFile(b);
  EXPECT_EQ(frame().windowTitle().toStdString(), "Lumarc - b.lmc");
  EXPECT_EQ(app().m_documentPath, b);
  Stop();
}
