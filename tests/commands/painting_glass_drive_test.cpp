// The painting, glass, light-diffusion, pyramid, flip and contour-extraction
// commands in the real program, driven by lumarc-drive.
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

TEST(PaintingGlassDrive, TwelveCommandsTwelveSteps) {
  testing_support::ScopedTmpDir tmp;
  const std::string picture = tmp.path() + "/picture.jpg";
  ASSERT_TRUE(testing_support::MakePatternImage(72, 60)->SaveJpeg(picture));
  const QStringList args{"--image", QString::fromStdString(picture),
                         "--set",   "1066=2",
                         "32866",  // painting
                         "--set",   "1061=1",
                         "32867",  // glass effect, hexagons
                         "--set",   "1066=6",
                         "--set",   "1068=100",
                         "32868",  // line
                         "--set",   "1066=6",
                         "--set",   "1069=100",
                         "32869",  // cross
                         "--set",   "1066=6",
                         "--set",   "1070=100",
                         "32870",  // snow
                         "--set",   "1066=6",
                         "--set",   "1067=100",
                         "32871",  // cloud
                         "--set",   "1066=5",
                         "32872",  // square pyramid
                         "32874",   "32873",
                         "32875",              // flips
                         "32876",   "32877"};  // contour extractions
  QProcess p;
  // The run's temporary files as they were just before it ended.
  const fs::path kept = fs::path(tmp.path()) / "kept";
  p.start(LUMARC_DRIVE, args + QStringList{"--copy-temp", QString::fromStdString(kept.string())});
  ASSERT_TRUE(p.waitForFinished(60000));
  const std::string out = p.readAllStandardOutput().toStdString();
  EXPECT_EQ(out, "");
  EXPECT_EQ(p.exitCode(), 0) << out;

  // A snapshot for each of steps 0 to 11, each a new picture, and nothing
  // left after the run.
  EXPECT_FALSE(fs::exists(fs::path(tmp.path()) / ("Zandoria-" + std::to_string(getuid()))));
  const fs::path folder = kept;
  std::vector<std::vector<char>> snapshots;
  for (int step = 0; step <= 11; ++step) {
    const fs::path file = folder / ("tvk_temp_" + std::to_string(step) + ".tmp");
    ASSERT_TRUE(fs::exists(file)) << file;
    EXPECT_EQ(fs::file_size(file), 8u + CRkImage::StrideOf(72) * 60) << file;
    snapshots.push_back(Contents(file));
  }
  for (size_t i = 1; i < snapshots.size(); ++i) EXPECT_NE(snapshots[i], snapshots[i - 1]) << "step " << i;
  EXPECT_FALSE(fs::exists(folder / "tvk_temp_12.tmp"));
}
