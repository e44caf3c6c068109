// The poster road end to end through lumarc-drive: the real program, headless,
// its dialogs answered from the command line.
#include <gtest/gtest.h>

#include <sys/resource.h>

#include <algorithm>
#include <fstream>

#include <QImage>
#include <QProcess>
#include <QProcessEnvironment>

#include "mosaic/MosaicFixtures.h"
#include "mosaic/PosterSupport.h"
#include "support/DamagedFiles.h"
#include "support/TestSupport.h"

namespace fs = std::filesystem;
using namespace mosaic_fixtures;
using testing_support::ScratchDir;

namespace {

struct DriveResult {
  int exitCode = -1;
  std::vector<std::string> lines;
  std::string errors;  // what it wrote to stderr
};

// Runs lumarc-drive with its own settings and temporary folders, and the
// variables of `variables` set; with an address space of at most
// `addressSpace` bytes when given, as under `ulimit -v`.
DriveResult Drive(const ScratchDir& dir, const QStringList& args,
                  const std::vector<std::pair<QString, QString>>& variables = {}, rlim_t addressSpace = 0) {
  QProcess p;
  QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
  fs::create_directories(dir.path() / "config");
  fs::create_directories(dir.path() / "tmp");
  env.insert("XDG_CONFIG_HOME", QString::fromStdString((dir.path() / "config").string()));
  env.insert("TMPDIR", QString::fromStdString((dir.path() / "tmp").string()));
  env.insert("QT_QPA_PLATFORM", "offscreen");
  for (const auto& [name, value] : variables) env.insert(name, value);
  p.setProcessEnvironment(env);
  if (addressSpace > 0) {
    p.setChildProcessModifier([addressSpace] {
      const rlimit limit{addressSpace, addressSpace};
      setrlimit(RLIMIT_AS, &limit);
    });
  }
  p.start(LUMARC_DRIVE, args);
  DriveResult result;
  if (!p.waitForFinished(120000)) return result;
  result.exitCode = p.exitCode();
  for (const QByteArray& line : p.readAllStandardOutput().split('\n'))
    if (!line.isEmpty()) result.lines.push_back(line.toStdString());
  result.errors = p.readAllStandardError().toStdString();
  return result;
}

QString Q(const fs::path& p) { return QString::fromStdString(p.string()); }

}  // namespace

TEST(PosterDrive, RendersEverySheetAndStepsBackAndForward) {
  ScratchDir dir;
  // Cells of 23 x 40, one tile a sheet, long side 3000: sheets of 1724 x 3000.
  WriteTileFolder(dir.path() / "tiles", 2, 2, 20, 16);
  WritePicture(dir.path() / "mosaic.jpg", 46, 80);
  fs::create_directories(dir.path() / "out");
  const DriveResult r =
      Drive(dir, {"--file", Q(dir.path() / "mosaic.jpg"), "32899", "--folder", Q(dir.path() / "tiles"), "33099",
                  "--set", "1281=1", "--set", "1282=1", "--set", "1066=3", "33118", "--file",
                  Q(dir.path() / "out" / "s"), "33119", "33101", "33102"});
  EXPECT_EQ(r.exitCode, 0);
  EXPECT_EQ(r.lines, (std::vector<std::string>{
                         "message: 横方向のコマ数は000から001までの2コマ、\\n縦方向のコマ数は000から001までの2コマ、\\n"
                         "全コマ数は4コマです。",
                         "message: 完了"}));
  for (int d = 0; d < 2; ++d)
    for (int f = 0; f < 2; ++f) {
      const fs::path sheet = dir.path() / "out" / mosaic::SheetFileName("s", f, d);
      SCOPED_TRACE(sheet.string());
      const JpegInfo info = ReadJpegInfo(sheet.string());
      EXPECT_EQ(info.width, 1724);
      EXPECT_EQ(info.height, 3000);
      // One tile fills the sheet, the right way up.
      CRkImage img;
      ASSERT_TRUE(img.LoadFile(sheet.string()));
      EXPECT_TRUE(Near(TopDown(img, 862, 500), TileTop(f, d), 6));
      EXPECT_TRUE(Near(TopDown(img, 862, 2500), TileBottom(f, d), 6));
    }
}

TEST(PosterDrive, OneSheetOnly) {
  ScratchDir dir;
  WriteTileFolder(dir.path() / "tiles", 3, 2, 8, 6);
  WritePicture(dir.path() / "mosaic.jpg", 300, 200);
  fs::create_directories(dir.path() / "out");
  const DriveResult r = Drive(dir, {"--file",
                                    Q(dir.path() / "mosaic.jpg"),
                                    "32899",
                                    "--folder",
                                    Q(dir.path() / "tiles"),
                                    "33099",
                                    "--set",
                                    "1281=2",
                                    "--set",
                                    "1282=2",
                                    "--set",
                                    "1066=3",
                                    "33118",
                                    "--set",
                                    "1289=1",
                                    "--set",
                                    "1290=0",
                                    "--file",
                                    Q(dir.path() / "out" / "one"),
                                    "33120",
                                    "33102"});
  EXPECT_EQ(r.exitCode, 0);
  EXPECT_EQ(r.lines.back(), "disabled: 33102") << "the last sheet is shown already";
  std::vector<std::string> files;
  for (const auto& e : fs::directory_iterator(dir.path() / "out")) files.push_back(e.path().filename().string());
  EXPECT_EQ(files, std::vector<std::string>{"one001_000.jpg"});
  EXPECT_EQ(ReadJpegInfo((dir.path() / "out" / "one001_000.jpg").string()).width, 3000);
}

TEST(PosterDrive, BrokenTileFoldersLeaveAnEmptyList) {
  ScratchDir dir;
  // Rows listed in the wrong order: "a" before "b" but holding the second row.
  for (int c = 0; c < 2; ++c) {
    WriteTile(dir.path() / "disorder" / "a" / TileName(c, 1), c, 1, 8, 6);
    WriteTile(dir.path() / "disorder" / "b" / TileName(c, 0), c, 0, 8, 6);
  }
  WriteTileFolder(dir.path() / "gap", 2, 2, 8, 6);
  fs::remove(dir.path() / "gap" / "000" / TileName(1, 0));
  WritePicture(dir.path() / "mosaic.jpg", 40, 40);
  const DriveResult r =
      Drive(dir, {"--file", Q(dir.path() / "mosaic.jpg"), "32899", "--folder", Q(dir.path() / "disorder"), "33099",
                  "33118", "--folder", Q(dir.path() / "gap"), "33099", "33118"});
  EXPECT_EQ(r.exitCode, 0);
  EXPECT_EQ(
      r.lines,
      (std::vector<std::string>{
          "message: コマ画像の読み込み順が不正です。コマ画像の読み込みを中止し、コマ画像リストをクリアします。",
          "message: コマ画像の抜け落ちや重複がないかを確認してください。\\nコマ画像のファイル名が途中で変更されてい"
          "ないかを確認してください。\\nコマ画像の保存先ドライブをファイルシステムがNTFSのドライブに変更してください"
          "。",
          "disabled: 33118",
          "message: 横方向のコマ数は000から001までの2コマ、\\n縦方向のコマ数は000から001までの2コマ、\\n全コマ数は3"
          "コマです。",
          "message: 横方向のコマ数×縦方向のコマ数のコマ数が全コマ数に合致しません。コマ画像が抜け落ちているか重複して"
          "います。\\nコマ画像リストをクリアします。",
          "disabled: 33118"}));
}

namespace {

// Pixels of exactly the red of the division preview's sheet borders.
int RedPixels(const QImage& shot) {
  int n = 0;
  for (int y = 0; y < shot.height(); ++y)
    for (int x = 0; x < shot.width(); ++x)
      if (shot.pixel(x, y) == qRgb(255, 0, 0)) ++n;
  return n;
}

}  // namespace

TEST(PosterDrive, PickNamesTheCellUnderThePoint) {
  ScratchDir dir;
  // Cells of 100 x 100 at actual size.
  WriteTileFolder(dir.path() / "tiles", 3, 2, 8, 6);
  WritePicture(dir.path() / "mosaic.jpg", 300, 200);
  const DriveResult r =
      Drive(dir, {"--file", Q(dir.path() / "mosaic.jpg"), "32899", "--folder", Q(dir.path() / "tiles"), "33099",
                  "--pick", "150,50", "--pick", "299,199", "--pick", "450,50", "--pick", "1,2,3"});
  EXPECT_EQ(r.exitCode, 2) << "a malformed point ends the run";
  ASSERT_EQ(r.lines.size(), 4u);
  EXPECT_EQ(r.lines[1], "cell: 001_000");
  EXPECT_EQ(r.lines[2], "cell: 002_001");
  EXPECT_EQ(r.lines[3], "cell: 002_001") << "a point beside the picture picks nothing";
}

TEST(PosterDrive, ShotDialogGrabsTheDialogWithItsValuesApplied) {
  ScratchDir dir;
  WriteTileFolder(dir.path() / "tiles", 4, 4, 8, 6);
  WritePicture(dir.path() / "mosaic.jpg", 400, 400);
  const fs::path few = dir.path() / "shots" / "few.png", many = dir.path() / "shots" / "many.png";
  const DriveResult r = Drive(dir, {"--file", Q(dir.path() / "mosaic.jpg"), "32899", "--folder",
                                    Q(dir.path() / "tiles"), "33099", "--set", "1281=2", "--set", "1282=2",
                                    "--shot-dialog", Q(few), "--cancel", "33118", "--set", "1281=1", "--set",
                                    "1282=1", "--shot-dialog", Q(many), "--cancel", "33118"});
  EXPECT_EQ(r.exitCode, 0);
  const QImage a(Q(few)), b(Q(many));
  ASSERT_FALSE(a.isNull());
  ASSERT_FALSE(b.isNull());
  EXPECT_EQ(a.size(), b.size());
  // 2 x 2 tiles a sheet draw three borders each way, 1 x 1 five: the shot
  // shows the values that were set, not those the dialog opened with.
  EXPECT_GT(RedPixels(a), 0);
  EXPECT_GT(RedPixels(b), RedPixels(a) * 3 / 2);
}

TEST(PosterDrive, ShotDialogWithoutADialogOrAFolderFails) {
  ScratchDir dir;
  const DriveResult unused = Drive(dir, {"--shot-dialog", Q(dir.path() / "x.png")});
  EXPECT_EQ(unused.exitCode, 1);
  EXPECT_EQ(unused.lines, std::vector<std::string>{"unused: modal answer"});
  EXPECT_FALSE(fs::exists(dir.path() / "x.png"));

  // The about box, shot into a folder that cannot be made.
  std::ofstream(dir.File("plain")) << "x";
  const DriveResult unwritable = Drive(dir, {"--shot-dialog", Q(dir.path() / "plain" / "x.png"), "57664"});
  EXPECT_NE(unwritable.exitCode, 0);
}

TEST(PosterDrive, ASheetReplacingASmallPictureIsPaintedFittedToThePane) {
  // The sheet of a 5 x 4 mosaic; then a 4 x 4 picture, fitted at a zoom of
  // over a hundred, gives way to the sheet of the layout set before. The
  // render paints the white sheet before its first cell refits the pane (on
  // one thread the first tile is resampled in between, handing events on by
  // rows): at the picture's zoom that paint would ask for hundreds of
  // gigabytes.
  ScratchDir dir;
  WriteTileFolder(dir.path() / "fxA" / "tiles", 5, 4, 60, 40);
  WritePicture(dir.path() / "fxA" / "picture.jpg", 100, 80);
  fs::create_directories(dir.path() / "fxC");
  WritePicture(dir.path() / "fxC" / "picture.jpg", 4, 4);
  fs::create_directories(dir.path() / "out");
  const DriveResult r = Drive(
      dir, {"--file", Q(dir.path() / "fxA" / "picture.jpg"), "32899", "--folder", Q(dir.path() / "fxA" / "tiles"),
            "33099", "--set", "1281=5", "--set", "1282=4", "--set", "1066=3", "33118", "--set", "1289=0", "--set",
            "1290=0", "--file", Q(dir.path() / "out" / "one"), "33120", "--file", Q(dir.path() / "fxC" / "picture.jpg"),
            "32899", "--file", Q(dir.path() / "out" / "all"), "33119"},
      {{"LUMARC_THREADS", "1"}});
  EXPECT_EQ(r.exitCode, 0) << r.errors;
  EXPECT_EQ(r.errors.find("QPainter"), std::string::npos) << r.errors;
  EXPECT_EQ(r.lines, (std::vector<std::string>{
                         "message: 横方向のコマ数は000から004までの5コマ、\\n縦方向のコマ数は000から003までの4コマ、\\n"
                         "全コマ数は20コマです。",
                         "message: 完了", "message: 完了"}));
  EXPECT_EQ(ReadJpegInfo((dir.path() / "out" / "all000_000.jpg").string()).width, 3000);
}

TEST(PosterDriveLimits, ManyThreadsUnderAnAddressSpaceLimitWriteEverySheet) {
  // Far more threads than CPUs in a limited address space: the render takes
  // at most two threads per CPU, threads that cannot start leave the work to
  // those that did, and the threads that run take little of it.
#if defined(__SANITIZE_ADDRESS__) || defined(__SANITIZE_THREAD__)
  GTEST_SKIP() << "the sanitizers reserve terabytes of address space";
#endif
  struct Job {
    const char* what;
    int columns, rows, cellWidth, cellHeight;  // of the mosaic
    int across, down;                          // tiles a sheet, at 3000
    rlim_t kilobytes;                          // as ulimit -v takes it
    std::vector<const char*> threads;
    int sheets;
  };
  // One tile a sheet of 3000 x 2000 in some 2.4 GB, of which the program
  // itself takes some 0.8 GB; 2 x 2 tiles a sheet in 1.2 GB, where a
  // thousand threads' stacks alone would take most.
  const Job jobs[] = {{"one tile a sheet", 4, 3, 30, 20, 1, 1, 2500000, {"100", "1000"}, 12},
                      {"four tiles a sheet", 5, 4, 20, 20, 2, 2, 1200000, {"4", "100", "1000"}, 6}};
  for (const Job& j : jobs) {
    ScratchDir dir;
    WriteTileFolder(dir.path() / "tiles", j.columns, j.rows, 60, 40);
    WritePicture(dir.path() / "mosaic.jpg", j.columns * j.cellWidth, j.rows * j.cellHeight);
    for (const char* threads : j.threads) {
      SCOPED_TRACE(std::string(j.what) + ", threads " + threads);
      const fs::path out = dir.path() / (std::string("out") + threads);
      fs::create_directories(out);
      const DriveResult r = Drive(dir,
                                  {"--file", Q(dir.path() / "mosaic.jpg"), "32899", "--folder", Q(dir.path() / "tiles"),
                                   "33099", "--set", "1281=" + QString::number(j.across), "--set",
                                   "1282=" + QString::number(j.down), "--set", "1066=3", "33118", "--file",
                                   Q(out / "s"), "33119"},
                                  {{"LUMARC_THREADS", threads}}, j.kilobytes * 1024);
      EXPECT_EQ(r.exitCode, 0) << r.errors;
      ASSERT_FALSE(r.lines.empty()) << r.errors;
      EXPECT_EQ(r.lines.back(), "message: 完了") << r.errors;
      int sheets = 0;
      for (const auto& e : fs::directory_iterator(out)) sheets += e.path().extension() == ".jpg";
      EXPECT_EQ(sheets, j.sheets);
    }
  }
}

TEST(PosterDriveLimits, ASheetTheAddressSpaceCannotHoldEndsWithAMessageAndAWholeProgram) {
  // On the window's thread alone, neither the canvas nor the tile of a sheet
  // of 10000 x 10000 (300 MB each) fits in what the limit leaves: the render
  // ends with the memory message, and the program ends normally with its
  // temporary folder gone (before, a canvas that could not be allocated
  // left the picture with the sheet's size and the next paint crashed).
#if defined(__SANITIZE_ADDRESS__) || defined(__SANITIZE_THREAD__)
  GTEST_SKIP() << "the sanitizers reserve terabytes of address space";
#endif
  ScratchDir dir;
  constexpr rlim_t kAddressSpace = rlim_t{700000} * 1024;  // ulimit -v 700000
  // 2 x 2 cells of 40 x 40, one tile a sheet at 10000.
  WriteTileFolder(dir.path() / "tiles", 2, 2, 120, 90);
  WritePicture(dir.path() / "mosaic.jpg", 80, 80);
  const fs::path out = dir.path() / "out";
  fs::create_directories(out);
  const DriveResult r =
      Drive(dir,
            {"--file", Q(dir.path() / "mosaic.jpg"), "32899", "--folder", Q(dir.path() / "tiles"), "33099", "--set",
             "1281=1", "--set", "1282=1", "--set", "1066=10", "33118", "--file", Q(out / "p"), "33119"},
            {{"LUMARC_THREADS", "1"}}, kAddressSpace);
  EXPECT_EQ(r.exitCode, 0) << r.errors;
  ASSERT_FALSE(r.lines.empty()) << r.errors;
  EXPECT_EQ(r.lines.back(), "message: メモリが不足しています。");
  EXPECT_TRUE(fs::is_empty(out));
  for (const auto& e : fs::recursive_directory_iterator(dir.path() / "tmp"))
    EXPECT_TRUE(e.is_directory()) << e.path();
}

TEST(PosterDriveLimits, DamagedTilesLeaveAWhiteCellAndAreNeverTakenForMemory) {
  // Files whose headers declare pictures of 805 MB of rows and more, their
  // data a few hundred bytes, under a limit the rows alone do not fit in:
  // File → Open says the file cannot be opened, the tile list shows the
  // tile (the last) as empty and says nothing, and the render leaves its
  // cell white and ends with 完了 (before, each said memory ran short).
#if defined(__SANITIZE_ADDRESS__) || defined(__SANITIZE_THREAD__)
  GTEST_SKIP() << "the sanitizers reserve terabytes of address space";
#endif
  constexpr rlim_t kAddressSpace = rlim_t{1000000} * 1024;  // ulimit -v 1000000
  for (const testing_support::NamedFile& damaged : testing_support::FilesDeclaringMoreThanTheyHold()) {
    ScratchDir dir;
    WriteTileFolder(dir.path() / "tiles", 2, 2, 60, 40);
    const fs::path bad = dir.path() / "tiles" / "001" / TileName(1, 1);
    testing_support::WriteBytes(bad.string(), damaged.bytes);
    WritePicture(dir.path() / "mosaic.jpg", 80, 80);
    for (const char* threads : {"1", "2"}) {
      SCOPED_TRACE(damaged.what + ", threads " + threads);
      const fs::path out = dir.path() / (std::string("out") + threads);
      fs::create_directories(out);
      const DriveResult r = Drive(dir,
                                  {"--file", Q(bad), "32899", "--file", Q(dir.path() / "mosaic.jpg"), "32899",
                                   "--folder", Q(dir.path() / "tiles"), "33099", "--set", "1281=2", "--set", "1282=2",
                                   "--set", "1066=3", "33118", "--file", Q(out / "s"), "33119"},
                                  {{"LUMARC_THREADS", threads}}, kAddressSpace);
      EXPECT_EQ(r.exitCode, 0) << r.errors;
      EXPECT_EQ(r.lines, (std::vector<std::string>{
                             "message: ファイルを開けませんでした。",
                             "message: 横方向のコマ数は000から001までの2コマ、\\n縦方向のコマ数は000から001までの2コマ"
                             "、\\n全コマ数は4コマです。",
                             "message: 完了"}));
      // One sheet of 3000 x 3000, a tile of 1500 x 1500 in each quarter.
      CRkImage sheet;
      if (!sheet.LoadFile((out / "s000_000.jpg").string())) {
        ADD_FAILURE() << "no sheet";
        continue;
      }
      for (int row = 0; row < 2; ++row)
        for (int column = 0; column < 2; ++column) {
          const bool white = column == 1 && row == 1;
          const int x = 1500 * column + 750, top = 1500 * row + 375, bottom = 1500 * row + 1125;
          EXPECT_TRUE(Near(TopDown(sheet, x, top), white ? Bgr{255, 255, 255} : TileTop(column, row), 6));
          EXPECT_TRUE(Near(TopDown(sheet, x, bottom), white ? Bgr{255, 255, 255} : TileBottom(column, row), 6));
        }
    }
  }
}
