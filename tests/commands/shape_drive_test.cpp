// The size-changing shape commands in the real program, driven by
// lumarc-drive: each snapshot holds the size its step left.
#include <gtest/gtest.h>
#include <unistd.h>

#include <QProcess>
#include <filesystem>

#include "image/RkImage.h"
#include "support/TestSupport.h"

namespace fs = std::filesystem;

TEST(ShapeDrive, ResizeReductionAndRollsLeaveTheirSizesInTheSnapshots) {
  testing_support::ScopedTmpDir tmp;
  const std::string picture = tmp.path() + "/picture.jpg";
  ASSERT_TRUE(testing_support::MakePatternImage(120, 90)->SaveJpeg(picture));
  const QStringList args{"--image", QString::fromStdString(picture),
                         "--set",   "1066=20",
                         "32931",  // blinds, 120 x 90
                         "--set",   "1218=100",
                         "33006",  // resize, 100 x 75
                         "--set",   "1218=50",
                         "33007",  // smooth reduction, 50 x 37
                         "--set",   "1067=90",
                         "33015",  // horizontal roll, 2 x trunc(50 / 2 pi) = 14 wide
                         "--set",   "1066=30",
                         "33016",  // vertical roll, 2 x trunc(37 / 2 pi) = 10 high
                         "--set",   "1066=2",
                         "32936"};  // washi
  QProcess p;
  // The run's temporary files as they were just before it ended.
  const fs::path kept = fs::path(tmp.path()) / "kept";
  p.start(LUMARC_DRIVE, args + QStringList{"--copy-temp", QString::fromStdString(kept.string())});
  ASSERT_TRUE(p.waitForFinished(60000));
  const std::string out = p.readAllStandardOutput().toStdString();
  EXPECT_EQ(out, "");
  EXPECT_EQ(p.exitCode(), 0) << out;
  // Every step's snapshot, and nothing left after the run.
  EXPECT_FALSE(fs::exists(fs::path(tmp.path()) / ("Zandoria-" + std::to_string(getuid()))));
  const fs::path folder = kept;
  const struct {
    int step, width, height;
  } sizes[] = {{0, 120, 90}, {1, 100, 75}, {2, 50, 37}, {3, 14, 37}, {4, 14, 10}, {5, 14, 10}};
  for (const auto& s : sizes) {
    const std::string file = (folder / ("tvk_temp_" + std::to_string(s.step) + ".tmp")).string();
    ASSERT_TRUE(fs::exists(file)) << file;
    EXPECT_EQ(CRkImage::ReadRawWidth(file), s.width) << s.step;
    EXPECT_EQ(CRkImage::ReadRawHeight(file), s.height) << s.step;
    EXPECT_EQ(fs::file_size(file), 8u + CRkImage::StrideOf(s.width) * s.height) << s.step;
  }
}
