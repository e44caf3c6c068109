// The colour-dialog and two-colour-dialog commands in the real program,
// driven by lumarc-drive.
#include <gtest/gtest.h>
#include <unistd.h>

#include <QProcess>
#include <QProcessEnvironment>
#include <QSettings>
#include <filesystem>

#include "image/RkImage.h"
#include "support/TestSupport.h"

namespace fs = std::filesystem;

TEST(ColorLightDrive, InkPrintGradientAndMoltenMetalThenUndoAndRedo) {
  testing_support::ScopedTmpDir tmp;
  const std::string picture = tmp.path() + "/picture.jpg";
  ASSERT_TRUE(testing_support::MakePatternImage(64, 48)->SaveJpeg(picture));
  const QStringList args{"--image", QString::fromStdString(picture),
                         "--color", "204080",
                         "33049",  // single-ink print, ordered
                         "--color", "FAC828",
                         "--color", "1E3CA0",
                         "--set",   "1057=1",
                         "--set",   "1072=1",
                         "--set",   "1060=1",
                         "33028",  // gradation about the bottom-right corner, black base
                         "--set",   "1066=3",
                         "--set",   "1067=40",
                         "32917",  // molten metal, three passes
                         "32926",  // monochrome print, error diffusion
                         "32884",   "32884",
                         "32885",   "32885"};
  QProcess p;
  QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
  const std::string config = tmp.path() + "/config";
  env.insert("XDG_CONFIG_HOME", QString::fromStdString(config));
  p.setProcessEnvironment(env);
  // The run's temporary files as they were just before it ended.
  const fs::path kept = fs::path(tmp.path()) / "kept";
  p.start(LUMARC_DRIVE, args + QStringList{"--copy-temp", QString::fromStdString(kept.string())});
  ASSERT_TRUE(p.waitForFinished(60000));
  const std::string out = p.readAllStandardOutput().toStdString();
  EXPECT_EQ(out, "") << "no message, every command enabled";
  EXPECT_EQ(p.exitCode(), 0) << out << p.readAllStandardError().toStdString();

  // A snapshot for each of steps 0 to 3, and nothing left after the run.
  EXPECT_FALSE(fs::exists(fs::path(tmp.path()) / ("Zandoria-" + std::to_string(getuid()))));
  const fs::path folder = kept;
  for (int step : {0, 1, 2, 3}) {
    const fs::path file = folder / ("tvk_temp_" + std::to_string(step) + ".tmp");
    ASSERT_TRUE(fs::exists(file)) << file;
    EXPECT_EQ(fs::file_size(file), 8u + CRkImage::StrideOf(64) * 48) << file;
  }
  // The colours the dialogs chose are in the profile.
  QSettings profile(QString::fromStdString(config + "/Velmora/Zandoria.ini"), QSettings::IniFormat);
  EXPECT_EQ(profile.value("color/soshiki_color").toString().toStdString(), std::to_string(0x804020));
  EXPECT_EQ(profile.value("color/ColorGra1").toString().toStdString(), std::to_string(0x28C8FA));
  EXPECT_EQ(profile.value("color/ColorGra2").toString().toStdString(), std::to_string(0xA03C1E));
}
