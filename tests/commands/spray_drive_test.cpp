// Spray commands in the real program, driven by lumarc-drive: a colour
// chosen through the spray dialog's button, the moving spray's direction
// list and a soft-focus step, ending in the same picture as the three
// effects run directly.
#include <gtest/gtest.h>
#include <unistd.h>

#include <QProcess>
#include <QProcessEnvironment>
#include <filesystem>

#include "image/RkImage.h"
#include "support/TestSupport.h"

namespace fs = std::filesystem;

TEST(SprayDrive, ColourEdgesMovingSprayAndPearl) {
  testing_support::ScopedTmpDir tmp;
  const std::string picture = tmp.path() + "/picture.jpg";
  ASSERT_TRUE(testing_support::MakePatternImage(64, 48)->SaveJpeg(picture));
  const QStringList args{"--image", QString::fromStdString(picture),
                         "--set",   "1066=6",
                         "--set",   "1225=1",
                         "--color", "3080C0",
                         "33022",  // edges in a chosen colour
                         "--set",   "1066=9",
                         "--set",   "1214=4",
                         "32996",  // moving spray from the centre
                         "--set",   "1066=5",
                         "33062"};  // pearl
  QProcess p;
  // A profile of its own: the colour it stores meets no other test's.
  QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
  env.insert("XDG_CONFIG_HOME", QString::fromStdString(tmp.path() + "/config"));
  p.setProcessEnvironment(env);
  // The run's temporary files as they were just before it ended.
  const fs::path kept = fs::path(tmp.path()) / "kept";
  p.start(LUMARC_DRIVE, args + QStringList{"--copy-temp", QString::fromStdString(kept.string())});
  ASSERT_TRUE(p.waitForFinished(60000));
  const std::string out = p.readAllStandardOutput().toStdString();
  EXPECT_EQ(out, "");
  EXPECT_EQ(p.exitCode(), 0) << out;

  // The last step's snapshot, and nothing left after the run.
  EXPECT_FALSE(fs::exists(fs::path(tmp.path()) / ("Zandoria-" + std::to_string(getuid()))));
  const fs::path file = kept / "tvk_temp_2.tmp";
  CRkImage result;
  ASSERT_TRUE(result.LoadRecordRaw(file.string()));
  CRkImage expected;
  ASSERT_TRUE(expected.LoadFile(picture));
  expected.CopyRecordToBackground();
  expected.EdgeInColor(6, RGB(0x30, 0x80, 0xC0));
  expected.CopyRecordToBackground();
  expected.SprayMoveFromCenter(9);
  expected.FreeBackground();
  expected.Pearl(5);
  EXPECT_EQ(testing_support::LayerBytes(result, result.recordPixels),
            testing_support::LayerBytes(expected, expected.recordPixels));
}
