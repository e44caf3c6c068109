// The mosaic and pattern commands in the real program, driven by
// lumarc-drive: three steps with their dialogs answered from the command
// line, the last snapshot holding the three effects one after the other.
#include <gtest/gtest.h>
#include <unistd.h>

#include <QProcess>
#include <QProcessEnvironment>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>

#include "image/RkImage.h"
#include "platform/core/FrameServices.h"
#include "support/TestSupport.h"

namespace fs = std::filesystem;

TEST(MosaicDrive, ChocolateSpheresAndHexagonsInARow) {
  testing_support::ScopedTmpDir tmp;
  const std::string picture = tmp.path() + "/picture.jpg";
  ASSERT_TRUE(testing_support::MakePatternImage(70, 52, 3)->SaveJpeg(picture));
  const QStringList args{"--image", QString::fromStdString(picture),
                         // Chocolate: width 12 (which bounds the depth at 6), 陰陽 -40.
                         "--set", "1066=12", "--set", "1069=-40", "32858",
                         // Spheres: spacing 14 (radius bounded at 12) on a chosen colour.
                         "--color", "2040A0", "--set", "1059=1", "--set", "1066=14", "32961",
                         // Hexagons of side 9.
                         "--set", "1066=9", "32959"};
  QProcess p;
  // The colour goes into a profile of the run's own.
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
  ASSERT_TRUE(fs::exists(file));
  std::ifstream in(file, std::ios::binary);
  const std::vector<char> snapshot{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};

  platform::HeadlessFrame headless;
  platform::ScopedFrame scoped(&headless);
  CRkImage expected;
  ASSERT_TRUE(expected.LoadFile(picture));
  auto step = [&](auto effect) {
    expected.CopyRecordToBackground();
    effect();
    expected.FreeBackground();
  };
  step([&] { expected.MosaicChocolateHorizontalFeed(12, 40, 6, -40, -40, 1); });
  step([&] { expected.PatternSpheres(14, 5, 50, 12.0 / 14, 0x20, 0x40, 0xA0, 0); });
  step([&] { expected.TileHexagons(9); });
  const std::size_t layer = expected.LayerSize();
  ASSERT_EQ(snapshot.size(), 8 + layer);
  EXPECT_EQ(std::memcmp(snapshot.data() + 8, expected.recordPixels.get(), layer), 0);
}
