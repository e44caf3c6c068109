// Copies of the real program killed with SIGKILL: the next run that ends
// normally leaves nothing of theirs in the temporary directory.
#include <gtest/gtest.h>

#include <unistd.h>

#include <QProcess>
#include <csignal>
#include <cstdint>
#include <filesystem>
#include <string>

#include "image/RkImage.h"
#include "support/GuiSupport.h"
#include "support/TestSupport.h"

namespace fs = std::filesystem;
using testing_support::ScratchDir;
using testing_support::StartIn;
using testing_support::WaitFor;

namespace {

// The program's temporary folders in `dir`.
std::vector<fs::path> ProgramFolders(const ScratchDir& dir) {
  std::vector<fs::path> found;
  for (const auto& e : fs::directory_iterator(dir.path()))
    if (e.path().filename().string().rfind("Zandoria", 0) == 0) found.push_back(e.path());
  return found;
}

}  // namespace

TEST(TempFolderDrive, WhatKilledCopiesLeftGoesWithTheNextRun) {
  ScratchDir dir;
  const std::string picture = dir.File("picture.jpg");
  ASSERT_TRUE(testing_support::MakePatternImage(64, 48)->SaveJpeg(picture));
  const auto snapshotSize = static_cast<std::uintmax_t>(8 + CRkImage::StrideOf(64) * 48);
  // Four flips: history steps 0 to 3, then the run waits to be ended.
  const QStringList fourSteps{"--image", QString::fromStdString(picture), "32874", "32873", "32874", "32873", "--wait"};
  const auto stepsWritten = [&](const fs::path& folder) {
    std::error_code ec;
    return fs::file_size(folder / "tvk_temp_3.tmp", ec) == snapshotSize;
  };
  // The first copy takes the folder of the fixed name, the second one beside it.
  QProcess first, second;
  StartIn(first, dir, LUMARC_DRIVE, fourSteps);
  const fs::path folder = dir.path() / ("Zandoria-" + std::to_string(getuid()));
  ASSERT_TRUE(WaitFor([&] { return stepsWritten(folder); }));
  StartIn(second, dir, LUMARC_DRIVE, fourSteps);
  ASSERT_TRUE(WaitFor([&] {
    const auto folders = ProgramFolders(dir);
    return folders.size() == 2 && stepsWritten(folders[0] == folder ? folders[1] : folders[0]);
  }));
  for (QProcess* p : {&first, &second}) {
    kill(static_cast<pid_t>(p->processId()), SIGKILL);
    ASSERT_TRUE(p->waitForFinished(20000));
  }
  ASSERT_EQ(ProgramFolders(dir).size(), 2u) << "both left their steps";

  QProcess next;
  StartIn(next, dir, LUMARC_DRIVE, {"--image", QString::fromStdString(picture), "32874"});
  ASSERT_TRUE(next.waitForFinished(20000));
  EXPECT_EQ(next.exitStatus(), QProcess::NormalExit);
  EXPECT_EQ(next.exitCode(), 0) << next.readAllStandardOutput().toStdString();
  EXPECT_EQ(ProgramFolders(dir), std::vector<fs::path>{});
}
