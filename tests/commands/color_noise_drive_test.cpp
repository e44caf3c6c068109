// The colour, noise, rotation, colour-filter and background-keeping
// commands in the real program, driven by lumarc-drive.
#include <gtest/gtest.h>
#include <unistd.h>

#include <QProcess>
#include <filesystem>

#include "image/RkImage.h"
#include "support/TestSupport.h"

namespace fs = std::filesystem;

TEST(ColorNoiseDrive, SevenStepsWithDialogsAndColours) {
  testing_support::ScopedTmpDir tmp;
  const std::string picture = tmp.path() + "/picture.jpg";
  ASSERT_TRUE(testing_support::MakePatternImage(64, 48)->SaveJpeg(picture));
  const QStringList args{"--image", QString::fromStdString(picture),
                         "--set",   "1066=-20",
                         "32835",  // brightness
                         "--set",   "1066=4",
                         "33071",  // Gaussian blur
                         "--color", "20A090",
                         "33039",  // horizontal stripes
                         "--set",   "1060=1",
                         "--set",   "1056=50",
                         "32842",  // random noise
                         "32967",  // quarter turn
                         "32838",  // contour extraction
                         "--color", "4080FF",
                         "--set",   "1057=1",
                         "32807"};  // fill
  QProcess p;
  // The run's temporary files as they were just before it ended.
  const fs::path kept = fs::path(tmp.path()) / "kept";
  p.start(LUMARC_DRIVE, args + QStringList{"--copy-temp", QString::fromStdString(kept.string())});
  ASSERT_TRUE(p.waitForFinished(60000));
  const std::string out = p.readAllStandardOutput().toStdString();
  EXPECT_EQ(out, "");
  EXPECT_EQ(p.exitCode(), 0) << out << p.readAllStandardError().toStdString();
  // The last step: the turned size, filled with red 64, green 128, blue 255.
  EXPECT_FALSE(fs::exists(fs::path(tmp.path()) / ("Zandoria-" + std::to_string(getuid()))));
  const fs::path folder = kept;
  const std::string last = (folder / "tvk_temp_6.tmp").string();
  CRkImage snapshot;
  ASSERT_TRUE(snapshot.LoadRecordRaw(last));
  EXPECT_EQ(snapshot.width, 48);
  EXPECT_EQ(snapshot.height, 64);
  EXPECT_EQ(testing_support::PixelAt(snapshot, snapshot.recordPixels, 47, 63), (testing_support::Bgr{255, 128, 64}));
  for (int step = 0; step <= 5; ++step) EXPECT_TRUE(fs::exists(folder / ("tvk_temp_" + std::to_string(step) + ".tmp")));
}
