// The blur and sharpen commands in the real program, driven by lumarc-drive.
#include <gtest/gtest.h>
#include <unistd.h>

#include <QProcess>
#include <filesystem>
#include <fstream>
#include <iterator>

#include "image/RkImage.h"
#include "support/TestSupport.h"

namespace fs = std::filesystem;

namespace {

std::vector<char> Contents(const fs::path& file) {
  std::ifstream in(file, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

}  // namespace

TEST(BlurSharpenDrive, SixStepsThenUndoAndRedoThroughThem) {
  testing_support::ScopedTmpDir tmp;
  const std::string picture = tmp.path() + "/picture.jpg";
  ASSERT_TRUE(testing_support::MakePatternImage(64, 48)->SaveJpeg(picture));
  QStringList args{"--image", QString::fromStdString(picture),
                   "--set",   "1066=2",
                   "32809",  // blur
                   "--set",   "1066=3",
                   "32818",  // sharpen
                   "--set",   "1066=2",
                   "--set",   "1067=15",
                   "32819",  // unsharp mask
                   "--set",   "1119=0",
                   "--set",   "1055=1",
                   "32820",  // custom filter
                   "--set",   "1066=2",
                   "32822",  // strong blur
                   "--set",   "1066=3",
                   "--set",   "1067=3",
                   "32823"};  // flowing blur
  for (int i = 0; i < 6; ++i) args << "32884";
  for (int i = 0; i < 6; ++i) args << "32885";
  QProcess p;
  // The run's temporary files as they were just before it ended.
  const fs::path kept = fs::path(tmp.path()) / "kept";
  p.start(LUMARC_DRIVE, args + QStringList{"--copy-temp", QString::fromStdString(kept.string())});
  ASSERT_TRUE(p.waitForFinished(60000));
  const std::string out = p.readAllStandardOutput().toStdString();
  // Five undos reach the first step, where undo is disabled; five redos
  // reach the last, where redo is.
  EXPECT_EQ(out, "disabled: 32884\ndisabled: 32885\n");
  EXPECT_EQ(p.exitCode(), 0) << out;

  // A snapshot for each of steps 0 to 5, and nothing left after the run.
  EXPECT_FALSE(fs::exists(fs::path(tmp.path()) / ("Zandoria-" + std::to_string(getuid()))));
  const fs::path folder = kept;
  std::vector<std::vector<char>> snapshots;
  for (int step = 0; step <= 5; ++step) {
    const fs::path file = folder / ("tvk_temp_" + std::to_string(step) + ".tmp");
    ASSERT_TRUE(fs::exists(file)) << file;
    EXPECT_EQ(fs::file_size(file), 8u + CRkImage::StrideOf(64) * 48) << file;
    EXPECT_EQ(CRkImage::ReadRawWidth(file.string()), 64);
    snapshots.push_back(Contents(file));
  }
  for (size_t i = 1; i < snapshots.size(); ++i) EXPECT_NE(snapshots[i], snapshots[i - 1]) << "step " << i;
  EXPECT_FALSE(fs::exists(folder / "tvk_temp_6.tmp"));
}
