// Saving the generator's result: the mosaic picture, the tiles of every
// cell or of one row in the folder layout the tile list reads, one cell's
// tile, and the marks of exported cells.
#include <gtest/gtest.h>

#include <QProcess>
#include <algorithm>
#include <cctype>
#include <cstdlib>

#include "GeneratorFixture.h"
#include "frame/QVMView.h"
#include "platform/ui/CommandRouter.h"

namespace generator_test {
namespace {

using testing_support::Bgr;
using testing_support::LayerBytes;

// The colour of a picture file when it is of one colour, else nullopt.
std::optional<Bgr> FlatColorOf(const std::string& path, int* width = nullptr) {
  CRkImage img;
  if (!img.LoadFile(path)) return std::nullopt;
  if (width) *width = img.width;
  const Bgr first = testing_support::PixelAt(img, img.recordPixels, 0, 0);
  for (int y = 0; y < img.height; ++y)
    for (int x = 0; x < img.width; ++x)
      if (!(testing_support::PixelAt(img, img.recordPixels, x, y) == first)) return std::nullopt;
  return first;
}

std::string Upper(std::string s) {
  for (char& c : s) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  return s;
}

// Entries of a folder in the order the tile list reads them: names compared
// upper-cased.
std::vector<fs::path> Sorted(const fs::path& folder, bool folders) {
  std::vector<fs::path> out;
  for (const auto& e : fs::directory_iterator(folder))
    if (e.is_directory() == folders) out.push_back(e.path());
  std::sort(out.begin(), out.end(),
            [](const fs::path& a, const fs::path& b) { return Upper(a.filename().string()) < Upper(b.filename().string()); });
  return out;
}

class GeneratorExportTest : public GeneratorTest {
 protected:
  // A finished run: 3 x 2 cells of 6 x 6 over a grey picture, list order
  // over grey tiles 40, 90, 140, 190 (12 x 12 each), so the cells hold
  // tiles 0, 1, 2 / 3, 0, 1.
  void MakeResult(int tint = 0, int strength = 100) {
    AddGreyTiles({40, 90, 140, 190});
    SetFlatPicture(Bgr{150, 150, 150}, 10, 7);  // resampled to 18 x 12 without rounding
    UseSettings(6, 6, 3, 2, 2);
    doc().m_correctTiles = tint;
    doc().m_tileCorrectStrength = strength;
    ASSERT_TRUE(Run(ids::ID_MOSAIC_RUN));
    ASSERT_EQ(Messages(), std::vector<std::string>{"完了"});
    ASSERT_EQ(doc().m_cellTiles, (std::vector<int>{0, 1, 2, 3, 0, 1}));
    platform::Script::Instance().Reset();
    out_ = dir_.path() / "out";
    fs::create_directories(out_);
  }

  fs::path out_;
};

TEST_F(GeneratorExportTest, AllTilesGoIntoOneFolderPerRowNamedByColumnAndRow) {
  MakeResult();
  platform::Script::Instance().QueueFile((out_ / "abc").string());
  ASSERT_TRUE(Run(ids::ID_SAVE_ALL_TILES));
  const std::string folder = out_.string() + "/";
  EXPECT_EQ(Messages(), std::vector<std::string>{"全てのコマ画像を\n\n" + folder + "\n\nに保存しました。"});
  EXPECT_EQ(doc().m_outputPrefix, "abc");
  EXPECT_EQ(doc().m_outputFolder, folder);

  // Exactly the six files of the layout, each the cell's own tile at its
  // own size (the tint is off).
  const int greys[] = {40, 90, 140, 190};
  const int tiles[2][3] = {{0, 1, 2}, {3, 0, 1}};
  ASSERT_EQ(Sorted(out_, true), (std::vector<fs::path>{out_ / "000", out_ / "001"}));
  for (int row = 0; row < 2; ++row) {
    const fs::path rowFolder = out_ / (row == 0 ? "000" : "001");
    std::vector<fs::path> expected;
    for (int column = 0; column < 3; ++column) {
      const std::string name = "abc00" + std::to_string(column) + "_00" + std::to_string(row) + ".jpg";
      expected.push_back(rowFolder / name);
      int width = 0;
      const int g = greys[tiles[row][column]];
      EXPECT_EQ(FlatColorOf((rowFolder / name).string(), &width), (Bgr{g, g, g})) << name;
      EXPECT_EQ(width, 12) << name;
    }
    EXPECT_EQ(Sorted(rowFolder, false), expected);
  }

  // Read as the tile list reads a folder: subfolders, then their JPEG files,
  // each in name order; column and row from the name's end.
  int count = 0, columns = 0, rows = 0, previousKey = -1;
  for (const fs::path& sub : Sorted(out_, true)) {
    for (const fs::path& file : Sorted(sub, false)) {
      const std::string name = file.filename().string();
      ASSERT_GE(name.size(), 11u);
      const int column = std::atoi(name.substr(name.size() - 11, 3).c_str());
      const int row = std::atoi(name.substr(name.size() - 7, 3).c_str());
      const int key = column + row * 1000;
      EXPECT_GT(key, previousKey) << name;
      previousKey = key;
      ++count;
      columns = std::max(columns, column + 1);
      rows = std::max(rows, row + 1);
    }
  }
  EXPECT_EQ(columns, 3);
  EXPECT_EQ(rows, 2);
  EXPECT_EQ(count, columns * rows);

  // The right view is fitted again and the last cell is the current one.
  EXPECT_EQ(frame().MosaicView()->m_fit, 1);
  EXPECT_EQ(frame().MosaicView()->m_cellColumn, 2);
  EXPECT_EQ(frame().MosaicView()->m_cellRow, 1);
  EXPECT_EQ(frame().SecondText(), "002_001");
  EXPECT_TRUE(frame().IsFrameEnabled());
}

TEST_F(GeneratorExportTest, ExportedTilesAreTintedTowardTheirCellOnce) {
  // Tile 40 toward the cell's grey 150 at 50 %: (50 x 150 + 50 x 40) x 0.01.
  MakeResult(1, 50);
  platform::Script::Instance().QueueFile((out_ / "t").string());
  ASSERT_TRUE(Run(ids::ID_SAVE_ALL_TILES));
  EXPECT_EQ(FlatColorOf((out_ / "000" / "t000_000.jpg").string()), (Bgr{95, 95, 95}));
  EXPECT_EQ(FlatColorOf((out_ / "000" / "t001_000.jpg").string()), (Bgr{120, 120, 120}));  // tile 90

  // One cell, saved twice: the same file both times.
  frame().MosaicView()->m_cellColumn = 0;
  frame().MosaicView()->m_cellRow = 0;
  for (const char* name : {"one.jpg", "two.jpg"}) {
    platform::Script::Instance().QueueFile((out_ / name).string());
    ASSERT_TRUE(Run(ids::ID_SAVE_CELL_TILE));
    EXPECT_EQ(FlatColorOf((out_ / name).string()), (Bgr{95, 95, 95})) << name;
  }
  EXPECT_TRUE(Messages().size() == 1u) << "only the export's closing message";
}

TEST_F(GeneratorExportTest, OneRowGoesIntoItsOwnFolder) {
  MakeResult();
  frame().MosaicView()->m_cellRow = 1;
  platform::Script::Instance().QueueFile((out_ / "r").string());
  ASSERT_TRUE(Run(ids::ID_SAVE_ROW_TILES));
  EXPECT_EQ(Messages(), std::vector<std::string>{"1行のコマ画像を\n\n" + out_.string() + "/\n\nに保存しました。"});
  EXPECT_EQ(Sorted(out_, true), std::vector<fs::path>{out_ / "001"});
  EXPECT_EQ(Sorted(out_ / "001", false), (std::vector<fs::path>{out_ / "001" / "r000_001.jpg", out_ / "001" / "r001_001.jpg",
                                                                 out_ / "001" / "r002_001.jpg"}));
}

TEST_F(GeneratorExportTest, ExportedCellsAreMarkedInTheViewOnly) {
  struct Case {
    int command;
    std::optional<Bgr> mark;  // nullopt: the cell keeps its tile
  };
  const Case cases[] = {{ids::ID_CELL_MARK_BLACK, Bgr{0, 0, 0}},
                        {ids::ID_CELL_MARK_WHITE, Bgr{255, 255, 255}},
                        {ids::ID_CELL_MARK_NONE, std::nullopt}};
  MakeResult();
  const auto result = LayerBytes(*doc().m_pMosaic, doc().m_pMosaic->recordPixels);
  for (const Case& c : cases) {
    platform::Script::Instance().Reset();
    CLumarcDoc::ResetImage(doc().m_pMosaic, new CRkImage);
    ASSERT_TRUE(doc().m_pMosaic->LoadRecordRaw(doc().GetHistoryFileName(1)));
    ASSERT_TRUE(Run(c.command));
    EXPECT_TRUE(Checked(c.command));
    platform::Script::Instance().QueueFile((out_ / "m").string());
    ASSERT_TRUE(Run(ids::ID_SAVE_ALL_TILES));
    for (int cell = 0; cell < 6; ++cell) {
      if (c.mark) {
        EXPECT_EQ(CellColor(cell % 3, cell / 3), c.mark) << c.command;
      } else {
        const int g = std::vector<int>{40, 90, 140, 190}[static_cast<std::size_t>(doc().m_cellTiles[cell])];
        EXPECT_EQ(CellColor(cell % 3, cell / 3), (Bgr{g, g, g}));
      }
    }
    // Snapshot 1 keeps the unmarked result.
    CRkImage s1;
    ASSERT_TRUE(s1.LoadRecordRaw(doc().GetHistoryFileName(1)));
    EXPECT_EQ(LayerBytes(s1, s1.recordPixels), result);
  }
}

TEST_F(GeneratorExportTest, AFailedSaveStopsTheExportAtThatCell) {
  MakeResult();
  { std::ofstream(out_ / "000") << "a file where the row folder should go"; }
  platform::Script::Instance().QueueFile((out_ / "x").string());
  ASSERT_TRUE(Run(ids::ID_SAVE_ALL_TILES));
  EXPECT_EQ(Messages(), std::vector<std::string>{"ファイルを保存できませんでした。"});
  EXPECT_FALSE(fs::exists(out_ / "001")) << "no row after the failure";
  EXPECT_TRUE(frame().IsFrameEnabled());
  EXPECT_EQ(doc().m_busy, 0);
}

TEST_F(GeneratorExportTest, TheMosaicPictureIsSavedWhole) {
  MakeResult();
  EXPECT_TRUE(Enabled(ids::ID_MOSAIC_SAVE_JPEG));
  platform::Script::Instance().QueueFile((out_ / "whole.jpg").string());
  ASSERT_TRUE(Run(ids::ID_MOSAIC_SAVE_JPEG));
  CRkImage img;
  ASSERT_TRUE(img.LoadFile((out_ / "whole.jpg").string()));
  EXPECT_EQ(img.width, 18);
  EXPECT_EQ(img.height, 12);
  EXPECT_TRUE(Messages().empty());
  doc().m_showingBefore = 1;
  EXPECT_FALSE(Enabled(ids::ID_MOSAIC_SAVE_JPEG)) << "not while the picture from before is shown";
}

TEST_F(GeneratorExportTest, TileExportsNeedAResultThatCoversTheGrid) {
  MakeResult();
  for (int id : {ids::ID_SAVE_ALL_TILES, ids::ID_SAVE_ROW_TILES, ids::ID_SAVE_CELL_TILE}) EXPECT_TRUE(Enabled(id));
  doc().m_gridColumns = 4;  // a grid changed since the run
  for (int id : {ids::ID_SAVE_ALL_TILES, ids::ID_SAVE_ROW_TILES, ids::ID_SAVE_CELL_TILE}) EXPECT_FALSE(Enabled(id));
  // Sent regardless of its state, the export does nothing.
  platform::CommandRouter::Instance().ExecuteUnchecked(ids::ID_SAVE_ALL_TILES);
  EXPECT_TRUE(fs::is_empty(out_));
  doc().m_gridColumns = 3;
  doc().m_busy = 1;
  EXPECT_FALSE(Enabled(ids::ID_SAVE_ALL_TILES));
  doc().m_busy = 0;
}

// The whole road through the real program: a tile folder read, the
// generator's settings and run, the export, the export read back as a tile
// folder and rendered as poster sheets.
TEST_F(GeneratorExportTest, AnExportedMosaicIsReadBackAndPrintedAsPosterSheets) {
  auto& router = platform::CommandRouter::Instance();
  if (!router.HasHandler(ids::ID_TILELIST_OPEN_FOLDER) || !router.HasHandler(ids::ID_POSTER_RENDER_ALL))
    GTEST_SKIP() << "needs the tile list and the poster sheets (コマ画像リストを開く 33099, 全範囲実行 33119), "
                    "built on another branch";
  const fs::path root = dir_.path();
  // Tiles in the export's own layout: 4 x 4 tiles of 30 x 30 in shades.
  for (int row = 0; row < 4; ++row) {
    fs::create_directories(root / "tiles" / ("00" + std::to_string(row)));
    for (int column = 0; column < 4; ++column) {
      const int g = 20 + 15 * (row * 4 + column);
      auto img = testing_support::MakeImage(30, 30, [&](int, int) { return Bgr{g, g, g}; });
      ASSERT_TRUE(img->SaveJpeg((root / "tiles" / ("00" + std::to_string(row)) /
                                 ("t00" + std::to_string(column) + "_00" + std::to_string(row) + ".jpg"))
                                    .string()));
    }
  }
  auto pic = testing_support::MakePatternImage(120, 90, 3);
  ASSERT_TRUE(pic->SaveJpeg((root / "pic.jpg").string()));
  fs::create_directories(root / "out");
  fs::create_directories(root / "sheets");

  auto Q = [](const fs::path& p) { return QString::fromStdString(p.string()); };
  QProcess drive;
  drive.setProcessChannelMode(QProcess::MergedChannels);
  drive.setWorkingDirectory(QString::fromStdString(root.string()));
  const QStringList args{
      "--file", Q(root / "pic.jpg"), "32899", "--folder", Q(root / "tiles"), "33099",
      // Enlarged 1000 x 750, cells of 100 x 100 (the tile's aspect): 10 x 7.
      "--set", "1057=1000", "--set", "1061=100", "33094", "33097",
      "--file", Q(root / "out" / "abc"), "33116", "--folder", Q(root / "out"), "33099",
      "--set", "1281=10", "--set", "1282=7", "--set", "1066=3", "33118", "--file", Q(root / "sheets" / "p"), "33119"};
  drive.start(LUMARC_DRIVE, args);
  ASSERT_TRUE(drive.waitForFinished(120000));
  const std::string output = drive.readAll().toStdString();
  EXPECT_EQ(drive.exitCode(), 0) << output;
  EXPECT_NE(output.find("message: 完了"), std::string::npos) << output;
  EXPECT_NE(output.find("message: 全てのコマ画像を"), std::string::npos) << output;
  EXPECT_NE(output.find("全コマ数は70コマです。"), std::string::npos) << output;
  EXPECT_TRUE(fs::exists(root / "out" / "006" / "abc009_006.jpg"));
  EXPECT_TRUE(fs::exists(root / "sheets" / "p000_000.jpg")) << output;
}

}  // namespace
}  // namespace generator_test
