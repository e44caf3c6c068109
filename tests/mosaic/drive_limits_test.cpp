// The render through lumarc-drive in a process whose address space is
// limited, as under `ulimit -v`, with far more threads than CPUs: threads
// that cannot start leave the work to those that did, and the threads that
// run take little of the address space.
#include <gtest/gtest.h>

#include <QProcess>
#include <QProcessEnvironment>

#include "mosaic/MosaicFixtures.h"
#include "support/TestSupport.h"

namespace fs = std::filesystem;
using namespace mosaic_fixtures;
using testing_support::ScratchDir;

TEST(PosterDriveLimits, ManyThreadsUnderAnAddressSpaceLimitWriteEverySheet) {
#if defined(__SANITIZE_ADDRESS__) || defined(__SANITIZE_THREAD__)
  GTEST_SKIP() << "the sanitizers reserve terabytes of address space";
#endif
  ScratchDir dir;
  // 4 x 3 cells of 30 x 20, one tile a sheet: 12 sheets of 3000 x 2000.
  WriteTileFolder(dir.path() / "tiles", 4, 3, 60, 40);
  WritePicture(dir.path() / "mosaic.jpg", 4 * 30, 3 * 20);
  fs::create_directories(dir.path() / "config");
  fs::create_directories(dir.path() / "tmp");
  const auto q = [](const fs::path& p) { return QString::fromStdString(p.string()); };
  for (const char* threads : {"100", "1000"}) {
    SCOPED_TRACE(std::string("threads ") + threads);
    const fs::path out = dir.path() / (std::string("out") + threads);
    fs::create_directories(out);
    QProcess p;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert("XDG_CONFIG_HOME", q(dir.path() / "config"));
    env.insert("TMPDIR", q(dir.path() / "tmp"));
    env.insert("QT_QPA_PLATFORM", "offscreen");
    env.insert("LUMARC_THREADS", threads);
    p.setProcessEnvironment(env);
    // About 2.4 GB: the program itself takes some 0.8 GB of it.
    p.start("/bin/sh", {"-c", "ulimit -v 2500000 && exec \"$0\" \"$@\"", LUMARC_DRIVE, "--file",
                        q(dir.path() / "mosaic.jpg"), "32899", "--folder", q(dir.path() / "tiles"), "33099", "--set",
                        "1281=1", "--set", "1282=1", "--set", "1066=3", "33118", "--file", q(out / "s"), "33119"});
    ASSERT_TRUE(p.waitForFinished(120000));
    const std::string output = p.readAllStandardOutput().toStdString();
    EXPECT_EQ(p.exitCode(), 0) << output;
    EXPECT_NE(output.find("message: 完了"), std::string::npos) << output;
    int sheets = 0;
    for (const auto& e : fs::directory_iterator(out)) sheets += e.path().extension() == ".jpg";
    EXPECT_EQ(sheets, 12);
  }
}
