// Poster sheets through the real commands: the division dialog, rendering all
// sheets or one, the sheet files and their pixels, failures, and back and
// forward.
#include <gtest/gtest.h>

#include <QApplication>
#include <QMouseEvent>
#include <QPaintEvent>
#include <QPainter>
#include <QPushButton>
#include <QSplitter>
#include <QTest>
#include <QWheelEvent>
#include <set>
#include <stdexcept>

#include "frame/QVMView.h"
#include "mosaic/MosaicFixtures.h"
#include "mosaic/PosterSupport.h"
#include "platform/ui/CommonDialogs.h"
#include "platform/ui/Controls.h"
#include "platform/ui/Dialog.h"
#include "platform/ui/PainterDC.h"
#include "platform/ui/Profile.h"
#include "platform/ui/Script.h"
#include "resources/CommandIds.h"
#include "support/AllocationProbe.h"
#include "support/AppFixture.h"
#include "support/CodecFixtures.h"
#include "support/ForwardingFrame.h"
#include "support/GuiSupport.h"
#include "support/PaintingFrame.h"

namespace fs = std::filesystem;
using namespace mosaic_fixtures;
using platform::Script;
using testing_support::Bgr;
using testing_support::ScratchDir;

namespace {
// The colour that sheet cells without a tile are filled with.
constexpr Bgr kWhite{255, 255, 255};

// The names are sorted so comparisons do not depend on directory order. Folders count too,
// including the ones the tests plant.
std::vector<std::string> FilesIn(const fs::path& dir) {
  std::vector<std::string> names;
  for (const auto& e : fs::directory_iterator(dir)) names.push_back(e.path().filename().string());
  std::sort(names.begin(), names.end());
  return names;
}

// A load failure is recorded as a test failure, but an image is still returned so the test can go
// on.
std::unique_ptr<CRkImage> Load(const fs::path& file) {
  auto img = std::make_unique<CRkImage>();
  EXPECT_TRUE(img->LoadFile(file.string())) << file;
  return img;
}
}  // namespace

// Each test gets a scratch folder with out/ for the sheets and tiles/ for the tile folder.
class PosterTest : public testing_support::AppTest {
 protected:
  // ForgetPosterSettings runs before the base SetUp, so whatever it clears is gone before the
  // application starts.
  void SetUp() override {
    ForgetPosterSettings();
    AppTest::SetUp();
    // The output folder has to exist before a render prefix inside it is used.
    fs::create_directories(out());
  }
  fs::path out() const { return dir_.path() / "out"; }
  fs::path tiles() const { return dir_.path() / "tiles"; }

  // A picture of columns x rows cells of cw x ch and its tile folder.
  void Prepare(int columns, int rows, int cw, int ch, int tileW, int tileH) {
    // The picture is columns*cw by rows*ch, so it divides exactly into the grid. For example, (3,
    // 2, 100, 100) gives a 300 x 200 picture. The queued file and folder answer the open dialogs
    // in turn.
    WriteTileFolder(tiles(), columns, rows, tileW, tileH);
    Script::Instance().QueueFile(WritePicture(dir_.path() / "mosaic.jpg", columns * cw, rows * ch));
    ASSERT_TRUE(Run(ids::ID_OPEN_MOSAIC_IMAGE));
    Script::Instance().QueueFolder(tiles().string());
    ASSERT_TRUE(Run(ids::ID_TILELIST_OPEN_FOLDER));
    ASSERT_EQ(doc().m_tilePaths.size(), static_cast<size_t>(columns * rows));
  }
  // 1281 and 1282 take the tiles per sheet across and down. 1066 is the long-side slider, which
  // shows slider*1000 pixels in WorkedCases.
  void Divide(int ta, int td, int slider) {
    Script::Instance().QueueSet(1281, std::to_string(ta));
    Script::Instance().QueueSet(1282, std::to_string(td));
    Script::Instance().QueueSet(1066, std::to_string(slider));
    ASSERT_TRUE(Run(ids::ID_POSTER_SETTINGS));
    ASSERT_EQ(doc().m_settingsDone, 1);
  }
  // The sheets are written as prefix plus three-digit sheet column and row, for example
  // p001_000.jpg.
  void RenderAll(const std::string& prefix = "p") {
    Script::Instance().QueueFile((out() / prefix).string());
    ASSERT_TRUE(Run(ids::ID_POSTER_RENDER_ALL));
  }
  std::vector<std::string> messages() { return Script::Instance().messages(); }
  // Clears the script's messages and answers, so messages() afterwards holds only what the next
  // command says.
  void ForgetMessages() {
    Script::Instance().Reset();
    Script::Instance().Activate(true);
  }
  // The sheet as the render left it (snapshot 1), read exactly.
  std::unique_ptr<CRkImage> LastSheet() {
    // Snapshot 1 is read raw, not from the JPEG, so BlockEquals can compare pixels exactly without
    // JPEG loss.
    auto img = std::make_unique<CRkImage>();
    EXPECT_TRUE(img->LoadRecordRaw(doc().GetHistoryFileName(1)));
    return img;
  }
  // Tile (c, r) from its file, resampled as the render must for a cell of tw x th.
  std::unique_ptr<CRkImage> Resampled(int c, int r, int tw, int th, bool average) {
    // Tiles sit in a subfolder named by their three-digit row, for example row 1 is in "001". The
    // caller chooses average or bilinear to match what the render must use for that tile.
    char sub[16];
    std::snprintf(sub, sizeof sub, "%03d", r);
    auto tile = Load(tiles() / sub / TileName(c, r));
    if (average) {
      tile->ResizeAverage(tw, th);
    } else {
      tile->ResizeBilinear(tw, th);
    }
    return tile;
  }
  ScratchDir dir_;
};

// ---- Division settings.

class DivisionTest : public PosterTest {
 protected:
  // A picture of w x h and a name grid, without tiles.
  void Picture(int w, int h, int columns, int rows) {
    // A flat w x h picture of colour (10, 20, 30) is put in the record layer. A 4 x 4 current
    // image is set because the settings command needs both. The name grid is set directly, with no
    // tile folder.
    CLumarcDoc::ResetImage(doc().m_pMosaic, new CRkImage(w, h, 10, 20, 30));
    doc().m_pMosaic->CopyBackgroundToOver();
    doc().m_pMosaic->CopyOverToRecord();
    doc().m_pMosaic->FreeOver();
    CLumarcDoc::ResetImage(doc().m_pImage, new CRkImage(4, 4, 0, 0, 0));
    doc().m_nameGridColumns = columns;
    doc().m_nameGridRows = rows;
  }
};

// sa and sd are the sheets across and down, tw and th the tile size on a sheet, and sw and sh the
// sheet size. The default case: 7000 / 15 = 466 for square cells, a sheet of 4660 x 6990, and 20 /
// 10 by 30 / 15 gives 2 x 2 sheets.
TEST_F(DivisionTest, WorkedCases) {
  struct Case {
    int w, h, columns, rows;
    std::vector<std::pair<int, std::string>> sets;
    int slider, sa, sd, tw, th, sw, sh;
    std::string hint;
  };
  // In the third case the long side 10000 over 10 tiles gives 1000, with 30 / 10 = 3 sheets
  // across. In the last case the 23 x 40 cells give 1724 x 3000 tiles, because 23 / 40 * 3000 is
  // truncated. The hint names a paper size that changes with the long side.
  const std::vector<Case> cases = {
      // Defaults: 10 x 15 tiles, long side 7000.
      {2000, 3000, 20, 30, {}, 7, 2, 2, 466, 466, 4660, 6990, "最適な用紙サイズ：Ａ４"},
      {2000, 3000, 20, 30, {{1066, "3"}}, 3, 2, 2, 200, 200, 2000, 3000, "最適な用紙サイズ：Ｌ版"},
      {3000,
       2000,
       30,
       20,
       {{1281, "10"}, {1282, "10"}, {1066, "10"}},
       10,
       3,
       2,
       1000,
       1000,
       10000,
       10000,
       "最適な用紙サイズ：Ａ３"},
      // th = 4000 / 15 = 266, tw = trunc(700 / 1500 * 4000) / 7 = 1866 / 7.
      {2000, 3000, 20, 30, {{1281, "7"}, {1066, "4"}}, 4, 3, 2, 266, 266, 1862, 3990, "最適な用紙サイズ：２Ｌ版"},
      {46,
       80,
       2,
       2,
       {{1281, "1"}, {1282, "1"}, {1066, "3"}},
       3,
       2,
       2,
       1724,
       3000,
       1724,
       3000,
       "最適な用紙サイズ：Ｌ版"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.w) + "x" + std::to_string(c.h) + " slider " + std::to_string(c.slider));
    // Stored settings are cleared for each case, because a case sets only some fields. The fourth
    // case relies on the default 15 tiles down.
    ForgetPosterSettings();
    Picture(c.w, c.h, c.columns, c.rows);
    platform::ModalAnswer answer;
    answer.sets = c.sets;
    std::string hint, longSide, cellWidth, columns;
    // The texts are read while the dialog is open, after the queued values are set.
    answer.inspect = [&](platform::Dialog& dlg) {
      hint = dlg.GetItemText(1288);
      longSide = dlg.GetItemText(1287);
      cellWidth = dlg.GetItemText(1275);
      columns = dlg.GetItemText(1277);
    };
    Script::Instance().QueueModal(answer);
    ASSERT_TRUE(Run(ids::ID_POSTER_SETTINGS));
    EXPECT_EQ(doc().m_settingsDone, 1);
    EXPECT_EQ(doc().m_sheetsAcross, c.sa);
    EXPECT_EQ(doc().m_sheetsDown, c.sd);
    EXPECT_EQ(doc().m_sheetTileWidth, c.tw);
    EXPECT_EQ(doc().m_sheetTileHeight, c.th);
    EXPECT_EQ(doc().m_sheetWidth, c.sw);
    EXPECT_EQ(doc().m_sheetHeight, c.sh);
    EXPECT_EQ(hint, c.hint);
    EXPECT_EQ(longSide, std::to_string(c.slider * 1000));
    // The dialog shows the cell width as picture width over columns, for example 2000 / 20 = 100.
    EXPECT_EQ(cellWidth, std::to_string(c.w / c.columns));
    EXPECT_EQ(columns, std::to_string(c.columns));
    // OK stores the tile counts per sheet and the slider position in the profile.
    EXPECT_EQ(platform::GetProfileInt("divide", "m_koma_su_width", 0), doc().m_sheetTilesAcross);
    EXPECT_EQ(platform::GetProfileInt("divide", "m_koma_su_length", 0), doc().m_sheetTilesDown);
    EXPECT_EQ(platform::GetProfileInt("divide", "m_slider1", 0), c.slider);
  }
  // The last case's OK leaves the settings in place, so both render commands are enabled.
  EXPECT_TRUE(Enabled(ids::ID_POSTER_RENDER_ALL));
  EXPECT_TRUE(Enabled(ids::ID_POSTER_RENDER_ONE));
}

TEST_F(DivisionTest, PreviewShowsThePictureWithRedSheetBorders) {
  Picture(2000, 3000, 20, 30);
  platform::ModalAnswer answer;
  QImage preview;
  answer.inspect = [&](platform::Dialog& dlg) {
    dlg.FlushRender();
    preview = dlg.Item<platform::PaneWidget>(1293)->image();
    testing_support::MaybeScreenshot(&dlg, "divide_setting");
  };
  answer.cancel = true;
  Script::Instance().QueueModal(answer);
  ASSERT_TRUE(Run(ids::ID_POSTER_SETTINGS));
  // Pane 300 x 195: scale 0.065, picture 130 x 195, borders at x = 10 * 6.5
  // and y = 15 * 6.5.
  ASSERT_EQ(preview.size(), QSize(300, 195));
  // A point away from both borders shows the picture's own colour.
  EXPECT_EQ(preview.pixelColor(30, 40), QColor(10, 20, 30));
  auto red = [&](int x, int y) { return preview.pixelColor(x, y) == QColor(255, 0, 0); };
  // 10 * 6.5 = 65 and 15 * 6.5 = 97.5, so either neighbouring pixel may carry the red line.
  EXPECT_TRUE(red(65, 40) || red(64, 40));
  EXPECT_TRUE(red(30, 97) || red(30, 96));
  // The picture is only 130 pixels wide (2000 * 0.065), so x = 200 is outside it.
  EXPECT_EQ(preview.pixelColor(200, 40).alpha(), 0) << "beside the picture the dialog shows through";
  EXPECT_EQ(doc().m_settingsDone, 0) << "cancelled";
}

// Starting from 7000, one click on the upper channel end gives 8000 and two on the lower end give
// 6000. Each wheel notch of 120 adds 1000: one gives 7000 and two more give 9000.
TEST_F(DivisionTest, TheLongSideMovesAThousandPerClickOnTheChannelAndPerWheelNotch) {
  ForgetPosterSettings();
  Picture(2000, 3000, 20, 30);
  platform::ModalAnswer answer;
  std::vector<std::string> longSides;
  answer.inspect = [&](platform::Dialog& dlg) {
    auto* slider = dlg.Item<platform::SliderCtrl>(1066);
    auto note = [&] { longSides.push_back(dlg.GetItemText(1287)); };
    auto wheel = [&](int angle) {
      const QPointF at(slider->width() / 2.0, slider->height() / 2.0);
      QWheelEvent e(at, slider->mapToGlobal(at), QPoint(), QPoint(0, angle), Qt::NoButton, Qt::NoModifier,
                    Qt::NoScrollPhase, false);
      QCoreApplication::sendEvent(slider, &e);
    };
    auto click = [&](bool high) {
      QTest::mouseClick(slider, Qt::LeftButton, {}, testing_support::SliderChannelEnd(slider, high));
    };
    note();
    click(true);
    note();
    click(false);
    click(false);
    note();
    wheel(120);
    note();
    wheel(120);
    wheel(120);
    note();
  };
  Script::Instance().QueueModal(answer);
  ASSERT_TRUE(Run(ids::ID_POSTER_SETTINGS));
  EXPECT_EQ(longSides, (std::vector<std::string>{"7000", "8000", "6000", "7000", "9000"}));
  EXPECT_EQ(platform::GetProfileInt("divide", "m_slider1", 0), 9);
  // The picture is tall, so the long side is the sheet height: 15 tiles of 600.
  EXPECT_EQ(doc().m_sheetHeight, 9000) << "a tall sheet of the long side chosen";
}

TEST_F(DivisionTest, RefusesPicturesThatDoNotDivide) {
  // 2005 is not a multiple of 20 columns, so the command shows the mismatch message instead of the
  // dialog.
  Picture(2005, 3000, 20, 30);
  ASSERT_TRUE(Run(ids::ID_POSTER_SETTINGS));
  const std::vector<std::string> mismatch{
      "フォトモザイクサイズとコマ数が合致しません。画像の設定をやり直してください。"};
  EXPECT_EQ(messages(), mismatch);
  // No tile folder read yet: the name grid is 0 x 0 and nothing divides by it.
  ForgetMessages();
  Picture(2000, 3000, 0, 0);
  ASSERT_TRUE(Run(ids::ID_POSTER_SETTINGS));
  EXPECT_EQ(messages(), mismatch);
  // Neither refusal marks the settings as done.
  EXPECT_EQ(doc().m_settingsDone, 0);
}

TEST_F(DivisionTest, OkOnlyForALayoutThatCanBeRendered) {
  Picture(2000, 3000, 20, 30);
  struct Case {
    const char* across;
    const char* down;
    bool ok;
    std::vector<std::string> messages;
  };
  // "0" and "abc" only disable OK, while "-1" also shows the range message. 8000 down makes 3000 /
  // 8000 = 0-pixel tiles. 12 across is accepted.
  const std::vector<Case> cases = {
      {"0", "15", false, {}},
      {"abc", "15", false, {}},
      {"-1", "15", false, {"入力値が不正です。フォトモザイク分割数は1以上フォトモザイクのコマ数以下としてください。"}},
      {"10", "8000", false, {}},  // tiles of no pixels
      {"12", "15", true, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.across) + " x " + c.down);
    ForgetMessages();
    platform::ModalAnswer answer;
    answer.sets = {{1281, c.across}, {1282, c.down}};
    bool okEnabled = true;
    // The OK button's state is read after the queued values are set, and then the dialog is
    // cancelled.
    answer.inspect = [&](platform::Dialog& dlg) { okEnabled = dlg.GetDlgItem(platform::IDOK)->isEnabled(); };
    answer.cancel = true;
    Script::Instance().QueueModal(answer);
    ASSERT_TRUE(Run(ids::ID_POSTER_SETTINGS));
    EXPECT_EQ(okEnabled, c.ok);
    EXPECT_EQ(messages(), c.messages);
  }
  // No case was confirmed, so rendering stays disabled.
  EXPECT_EQ(doc().m_settingsDone, 0);
  EXPECT_FALSE(Enabled(ids::ID_POSTER_RENDER_ALL));
}

// The command needs a picture, a current image and a document that is not busy.
TEST_F(DivisionTest, EnabledWithPictureAndCurrentImageWhenIdle) {
  EXPECT_FALSE(Enabled(ids::ID_POSTER_SETTINGS));
  Picture(200, 300, 2, 3);
  EXPECT_TRUE(Enabled(ids::ID_POSTER_SETTINGS));
  doc().m_busy = 1;
  EXPECT_FALSE(Enabled(ids::ID_POSTER_SETTINGS));
  doc().m_busy = 0;
  CLumarcDoc::ResetImage(doc().m_pImage);
  EXPECT_FALSE(Enabled(ids::ID_POSTER_SETTINGS));
}

// ---- Rendering.

TEST_F(PosterTest, ThreeByTwoOnTwoSheets) {
  // Cells 100 x 100, 2 x 2 tiles per sheet, long side 3000: tiles of 1500.
  Prepare(3, 2, 100, 100, 16, 12);
  // Three tile columns at two per sheet give two sheets across and one down, named p000_000 and
  // p001_000.
  Divide(2, 2, 3);
  ForgetMessages();
  RenderAll();
  EXPECT_EQ(messages(), std::vector<std::string>{kDone});
  EXPECT_EQ(FilesIn(out()), (std::vector<std::string>{"p000_000.jpg", "p001_000.jpg"}));
  auto first = Load(out() / "p000_000.jpg");
  auto second = Load(out() / "p001_000.jpg");
  // Each sheet is 2 x 2 tiles of 1500, so 3000 square, even when a tile column is missing.
  for (const CRkImage* sheet : {first.get(), second.get()}) {
    EXPECT_EQ(sheet->width, 3000);
    EXPECT_EQ(sheet->height, 3000);
  }
  // Every cell holds its tile the right way up: red 230 in its top half.
  struct Cell {
    const CRkImage* sheet;
    int u, m, column, row;
  };
  // u and m are the cell's place on its sheet; column and row are the tile shown there. The second
  // sheet holds tile column 2 only.
  for (const Cell& c :
       {Cell{first.get(), 0, 0, 0, 0}, Cell{first.get(), 1, 0, 1, 0}, Cell{first.get(), 0, 1, 0, 1},
        Cell{first.get(), 1, 1, 1, 1}, Cell{second.get(), 0, 0, 2, 0}, Cell{second.get(), 0, 1, 2, 1}}) {
    SCOPED_TRACE(std::to_string(c.column) + "," + std::to_string(c.row));
    // The points sit at the middle of the cell across, and 300 and 1200 down, so one lies in the
    // tile's top half and one in its bottom half.
    const int x = c.u * 1500 + 750, top = c.m * 1500 + 300, bottom = c.m * 1500 + 1200;
    // Two JPEG round trips and the resampling's truncation: a few levels off.
    EXPECT_TRUE(Near(TopDown(*c.sheet, x, top), TileTop(c.column, c.row), 6));
    EXPECT_TRUE(Near(TopDown(*c.sheet, x, bottom), TileBottom(c.column, c.row), 6));
  }
  // The mosaic has no third column: the right half of the last sheet is white.
  auto last = LastSheet();
  // The last sheet is the second one. Its left column must match the 16 x 12 tiles enlarged
  // bilinearly to 1500.
  ASSERT_EQ(last->width, 3000);
  EXPECT_TRUE(BlockWhite(*last, 1500, 0, 1500, 3000));
  EXPECT_TRUE(BlockEquals(*last, 0, 0, *Resampled(2, 0, 1500, 1500, false)));
  EXPECT_TRUE(BlockEquals(*last, 0, 1500, *Resampled(2, 1, 1500, 1500, false)));
  // The saved JPEG of the second sheet is also white past the mosaic, within one level.
  EXPECT_TRUE(Near(TopDown(*second, 2250, 1500), kWhite, 1));

  // The state after a render.
  EXPECT_EQ(doc().m_busy, 0);
  // The render must re-enable the frame and show the sheet, not the picture.
  EXPECT_TRUE(frame().IsFrameEnabled());
  EXPECT_EQ(doc().m_showingBefore, 0);
  // The prefix is kept as typed, without its folder.
  EXPECT_EQ(doc().m_outputPrefix, "p");
  // The picture before the render was 3 x 100 = 300 wide.
  EXPECT_EQ(doc().m_beforeWidth, 300);
  EXPECT_EQ(doc().m_pMosaic->width, 3000);
  // The view is left in fit mode for the 3000-wide sheet.
  EXPECT_EQ(frame().MosaicView()->m_fit, 1);
  // The current image is the scratch: the last tile, resized.
  ASSERT_NE(doc().m_pImage, nullptr);
  // The current image is the last tile after resizing to 1500.
  EXPECT_EQ(doc().m_pImage->width, 1500);
  // No busy cursor is left over.
  EXPECT_EQ(QApplication::overrideCursor(), nullptr);
  testing_support::MaybeScreenshot(&frame(), "poster_rendered");
}

TEST_F(PosterTest, SheetsAreBaselineQuality100FullChroma) {
  // 2 x 2 cells of 23 x 40 at one tile per sheet give four sheets, named column then row.
  Prepare(2, 2, 23, 40, 8, 8);
  Divide(1, 1, 3);
  RenderAll("s");
  EXPECT_EQ(FilesIn(out()), (std::vector<std::string>{"s000_000.jpg", "s000_001.jpg", "s001_000.jpg", "s001_001.jpg"}));
  for (const std::string& name : FilesIn(out())) {
    SCOPED_TRACE(name);
    const JpegInfo info = ReadJpegInfo((out() / name).string());
    ASSERT_TRUE(info.ok);
    // 23 / 40 * 3000 truncates to 1724.
    EXPECT_EQ(info.width, 1724);
    EXPECT_EQ(info.height, 3000);
    // Three components with 1 x 1 sampling each means colour without chroma subsampling.
    EXPECT_EQ(info.components, 3);
    EXPECT_FALSE(info.progressive);
    EXPECT_TRUE(info.baselineMarker);
    EXPECT_TRUE(info.allQuantOnes) << "quality 100";
    EXPECT_EQ(info.sampling, (std::vector<std::pair<int, int>>{{1, 1}, {1, 1}, {1, 1}})) << "4:4:4";
  }
}

// The tile's loaded size decides the resampling: average only when it is larger in both
// directions, bilinear otherwise, even at equal size.
TEST_F(PosterTest, AverageForLargerTilesBilinearOtherwise) {
  // Cells 40 x 30 under 10 x 10 tiles a sheet and a long side of 3000: tiles
  // of 300 x 225, one sheet with the 3 x 2 mosaic at its top left.
  Prepare(3, 2, 40, 30, 8, 6);
  // A varied texture makes average and bilinear give different pixels; a flat tile would not tell
  // them apart.
  auto texture = [](int x, int y) { return Bgr{(x * 7) % 256, (y * 5) % 256, (x * y) % 256}; };
  WriteTile(tiles() / "000" / TileName(0, 0), 0, 0, 400, 300, texture);  // larger both ways: average
  WriteTile(tiles() / "000" / TileName(1, 0), 1, 0, 400, 200, texture);  // wider only: bilinear
  WriteTile(tiles() / "000" / TileName(2, 0), 2, 0, 300, 225, texture);  // equal: still resampled
  // With cells 40 x 30 the width is the long side: 3000 / 10 = 300 across and 300 * 30 / 40 = 225
  // down, so the sheet is 3000 x 2250.
  Divide(10, 10, 3);
  ASSERT_EQ(doc().m_sheetTileWidth, 300);
  ASSERT_EQ(doc().m_sheetTileHeight, 225);
  RenderAll();
  auto sheet = LastSheet();
  ASSERT_EQ(sheet->width, 3000);
  ASSERT_EQ(sheet->height, 2250);
  const auto averaged = Resampled(0, 0, 300, 225, true);
  EXPECT_TRUE(BlockEquals(*sheet, 0, 0, *averaged));
  // This shows the choice between average and bilinear can be seen at all on this tile.
  EXPECT_FALSE(BlockEquals(*sheet, 0, 0, *Resampled(0, 0, 300, 225, false))) << "the two resamplings differ here";
  EXPECT_TRUE(BlockEquals(*sheet, 300, 0, *Resampled(1, 0, 300, 225, false)));
  EXPECT_FALSE(BlockEquals(*sheet, 300, 0, *Resampled(1, 0, 300, 225, true)));
  EXPECT_TRUE(BlockEquals(*sheet, 600, 0, *Resampled(2, 0, 300, 225, false)));
  // Row 1 still holds the 8 x 6 tiles, which are enlarged bilinearly.
  for (int c = 0; c < 3; ++c) EXPECT_TRUE(BlockEquals(*sheet, 300 * c, 225, *Resampled(c, 1, 300, 225, false)));
  // Cells past the grid stay white.
  EXPECT_TRUE(BlockWhite(*sheet, 900, 0, 2100, 2250));
  // Below the second tile row (y = 450) the first three columns are white as well.
  EXPECT_TRUE(BlockWhite(*sheet, 0, 450, 900, 1800));
  EXPECT_EQ(FilesIn(out()), std::vector<std::string>{"p000_000.jpg"});
}

TEST_F(PosterTest, MissingAndUnreadableTilesLeaveWhiteCells) {
  Prepare(3, 2, 40, 30, 8, 6);
  Divide(10, 10, 3);
  // Tile (1, 0) is removed and tile (0, 1) is replaced by text that does not decode.
  fs::remove(tiles() / "000" / TileName(1, 0));
  std::ofstream(tiles() / "001" / TileName(0, 1), std::ios::trunc) << "not a picture";
  ForgetMessages();
  RenderAll();
  // Neither problem produces a message; the render still ends as done.
  EXPECT_EQ(messages(), std::vector<std::string>{kDone});
  auto sheet = LastSheet();
  // The cells of the missing and the unreadable tile are white.
  EXPECT_TRUE(BlockWhite(*sheet, 300, 0, 300, 225));
  EXPECT_TRUE(BlockWhite(*sheet, 0, 225, 300, 225));
  // Cells next to them are not affected.
  EXPECT_TRUE(BlockEquals(*sheet, 0, 0, *Resampled(0, 0, 300, 225, false)));
  EXPECT_TRUE(BlockEquals(*sheet, 600, 225, *Resampled(2, 1, 300, 225, false)));
}

// A cut JPEG tile would print grey where its data ends: its cell stays
// white, whether or not an end marker closes the file.
TEST_F(PosterTest, CutJpegTilesLeaveWhiteCells) {
  Prepare(3, 2, 40, 30, 8, 6);
  Divide(10, 10, 3);
  // A varied texture makes any grey or partial decode show.
  auto texture = [](int x, int y) { return Bgr{(x * 7) % 256, (y * 5) % 256, (x * y) % 256}; };
  const fs::path cut = tiles() / "000" / TileName(1, 0);
  const fs::path closed = tiles() / "001" / TileName(0, 1);
  const fs::path stray = tiles() / "001" / TileName(2, 1);
  // All three tiles are 80 x 60 so they go through the same enlargement as the good tiles.
  for (const fs::path& tile : {cut, closed, stray}) WriteTile(tile, 0, 0, 80, 60, texture);
  using namespace testing_support;
  WriteBytes(cut.string(), CutJpeg(ReadBytes(cut.string()), false));
  WriteBytes(closed.string(), CutJpeg(ReadBytes(closed.string()), true));
  // Stray bytes before the scan must not stop a whole tile from decoding.
  WriteBytes(stray.string(), WithStrayBytesBeforeScan(ReadBytes(stray.string())));
  ForgetMessages();
  RenderAll();
  EXPECT_EQ(messages(), std::vector<std::string>{kDone});
  auto sheet = LastSheet();
  EXPECT_TRUE(BlockWhite(*sheet, 300, 0, 300, 225)) << "cut";
  EXPECT_TRUE(BlockWhite(*sheet, 0, 225, 300, 225)) << "cut and closed by an end marker";
  EXPECT_TRUE(BlockEquals(*sheet, 600, 225, *Resampled(2, 1, 300, 225, false))) << "whole, with stray bytes";
  EXPECT_TRUE(BlockEquals(*sheet, 0, 0, *Resampled(0, 0, 300, 225, false)));
}

TEST_F(PosterTest, TheLastTileOfACellWins) {
  // Two tile columns at 10 x 10 per sheet give one sheet with 300 x 225 cells.
  Prepare(2, 1, 40, 30, 8, 6);
  Divide(10, 10, 3);
  // A tile added by hand comes later in the list; it counts once the grid is
  // derived again, which the folder command does.
  const fs::path later = dir_.path() / "extra" / "z_001_000.jpg";
  // The extra file's pixels are tile (5, 5)'s pattern, so the test can see which file filled the
  // cell.
  WriteTile(later, 5, 5, 8, 6);
  doc().AppendTileFile(later.string());
  doc().ComputeTileGrid();
  RenderAll();
  auto sheet = LastSheet();
  // x = 450 is the middle of cell (1, 0), which spans 300 to 600. It now shows the later tile.
  EXPECT_TRUE(Near(TopDown(*sheet, 450, 50), TileTop(5, 5), 3));
  // Cell (0, 0) keeps its own tile.
  EXPECT_TRUE(Near(TopDown(*sheet, 150, 50), TileTop(0, 0), 3));
}

TEST_F(PosterTest, ASheetThatCannotBeSavedEndsTheRender) {
  Prepare(3, 2, 100, 100, 8, 6);
  // Two sheets across; the second one cannot be written.
  Divide(2, 2, 3);
  // A folder where the second sheet should go.
  fs::create_directory(out() / "p001_000.jpg");
  ForgetMessages();
  RenderAll();
  // A failed save shows one message and stops the render.
  EXPECT_EQ(messages(), std::vector<std::string>{"ファイルを保存できませんでした。"});
  // The sheet written before the failure stays on disk.
  EXPECT_EQ(ReadJpegInfo((out() / "p000_000.jpg").string()).width, 3000) << "the first sheet stays";
  EXPECT_EQ(doc().m_busy, 0);
  EXPECT_TRUE(frame().IsFrameEnabled());
  EXPECT_EQ(QApplication::overrideCursor(), nullptr);
  // A failed render records no "after" snapshot, but the "before" one stays, so Back can still
  // return.
  EXPECT_EQ(doc().m_hasAfterSnapshot, 0);
  EXPECT_EQ(doc().m_hasBeforeSnapshot, 1);
  EXPECT_EQ(doc().m_showingBefore, 0) << "a sheet, not the picture, is shown";
  // Snapshot 1 is not written when the render stops early.
  EXPECT_FALSE(fs::exists(doc().GetHistoryFileName(1)));
  // The unfinished sheet stays shown; the commands are there again.
  EXPECT_EQ(doc().m_pMosaic->width, 3000);
  // The commands are enabled again after the failure.
  EXPECT_TRUE(Enabled(ids::ID_POSTER_RENDER_ALL));
  EXPECT_TRUE(Enabled(ids::ID_OPEN_MOSAIC_IMAGE));
}

// Whichever write fails, a sheet sheet ends up shown and Back must bring back the exact picture.
TEST_F(PosterTest, BackBringsThePictureBackAfterAFailedRender) {
  Prepare(3, 2, 100, 100, 8, 6);
  Divide(2, 2, 3);
  // The picture's record bytes are kept to compare after Back.
  const std::vector<BYTE> picture = testing_support::LayerBytes(*doc().m_pMosaic, doc().m_pMosaic->recordPixels);
  struct Case {
    const char* what;
    fs::path blocked;  // a folder planted where the render writes a file
  };
  // The first case blocks a sheet file and the second blocks the snapshot the render writes at its
  // end.
  const Case cases[] = {
      {"the second sheet", out() / "p001_000.jpg"},
      {"snapshot 1", doc().GetHistoryFileName(1)},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    fs::create_directory(c.blocked);
    ForgetMessages();
    RenderAll();
    EXPECT_EQ(messages(), std::vector<std::string>{kSaveFailed});
    // Even a failed render leaves a 3000-wide sheet on view.
    EXPECT_EQ(doc().m_pMosaic->width, 3000) << "a sheet replaced the picture";
    EXPECT_EQ(doc().m_hasAfterSnapshot, 0);
    // No "after" snapshot exists, so Forward stays disabled.
    EXPECT_FALSE(Enabled(ids::ID_MOSAIC_FORWARD));
    ASSERT_TRUE(Enabled(ids::ID_MOSAIC_BACK));
    ASSERT_TRUE(Run(ids::ID_MOSAIC_BACK));
    EXPECT_EQ(testing_support::LayerBytes(*doc().m_pMosaic, doc().m_pMosaic->recordPixels), picture);
    EXPECT_EQ(doc().m_showingBefore, 1);
    // With the picture back there is nothing earlier, so Back is disabled.
    EXPECT_FALSE(Enabled(ids::ID_MOSAIC_BACK));
    // The planted folder and the sheets are removed so the next case starts from the picture with
    // an empty out/.
    fs::remove(c.blocked);
    for (const std::string& name : FilesIn(out())) fs::remove(out() / name);
  }
}

namespace {

// Frame services that hand events on at every row (no throttle), and can
// fail at a chosen row.
class EveryRowFrame : public testing_support::ForwardingFrame {
 public:
  using ForwardingFrame::ForwardingFrame;
  // Counts every pump and throws once the count reaches failAt. Counting starts at 1, so the
  // default -1 never throws. The throw comes before processEvents.
  void PumpEvents() override {
    if (++pumps == failAt) throw std::runtime_error("stopped");
    QCoreApplication::processEvents();
  }
  int pumps = 0;
  int failAt = -1;
};

// Records the regions the view repaints.
class PaintRecorder : public QObject {
 public:
  bool eventFilter(QObject*, QEvent* e) override {
    // Only paint events are recorded. Returning false lets the viewport still paint.
    if (e->type() == QEvent::Paint) regions.push_back(static_cast<QPaintEvent*>(e)->region());
    return false;
  }
  std::vector<QRegion> regions;
};

}  // namespace

TEST_F(PosterTest, TheViewRepaintsOnlyTheCellThatChanged) {
  Prepare(3, 2, 100, 100, 16, 12);
  Divide(2, 2, 3);
  // A fixed frame size gives a known viewport and fitted zoom.
  frame().resize(1000, 700);
  QCoreApplication::processEvents();
  CQVMView* view = frame().MosaicView();
  // Installing EveryRowFrame makes the render process events at every row, so repaints can happen
  // between cells.
  EveryRowFrame rows(frame());
  platform::ScopedFrame scope(&rows);
  PaintRecorder recorder;
  view->viewport()->installEventFilter(&recorder);
  RenderAll();
  view->viewport()->removeEventFilter(&recorder);
  ASSERT_GT(rows.pumps, 0);

  // The cells of a 3000 x 3000 sheet at the fitted zoom, grown by a pixel.
  const double z = view->m_zoom;
  // For example, at z = 0.2 cell (0, 0) runs from (-1, -1) to (300, 300) and is clipped to the
  // client.
  const QRect client = view->viewport()->rect();
  std::vector<QRect> cells;
  // QRect built from two points includes both corners, hence the -1 on the far point.
  for (int m = 0; m < 2; ++m)
    for (int u = 0; u < 2; ++u)
      cells.push_back(
          QRect(QPoint(static_cast<int>(u * 1500 * z - 1), static_cast<int>(m * 1500 * z - 1)),
                QPoint(static_cast<int>((u + 1) * 1500 * z + 1) - 1, static_cast<int>((m + 1) * 1500 * z + 1) - 1))
              .intersected(client));
  int cellPaints = 0, wholePaints = 0;
  for (const QRegion& r : recorder.regions) {
    // A region the size of the whole client counts as a full repaint.
    if (r.boundingRect() == client) {
      ++wholePaints;
      continue;
    }
    // Every other paint must be a single rect equal to one grown cell.
    EXPECT_EQ(r.rectCount(), 1);
    EXPECT_NE(std::find(cells.begin(), cells.end(), r.boundingRect()), cells.end())
        << "painted " << r.boundingRect().x() << "," << r.boundingRect().y() << " " << r.boundingRect().width() << "x"
        << r.boundingRect().height();
    ++cellPaints;
  }
  // What the view shows is the drawing of the whole last sheet: no cell was
  // left stale.
  QImage expected(view->viewport()->size(), QImage::Format_RGB32);
  // The grey fill stands for the view's background around the drawn sheet.
  expected.fill(QColor(128, 128, 128));
  {
    QPainter painter(&expected);
    platform::PainterDC dc(painter);
    // The expected image is the whole last sheet drawn at the view's zoom.
    doc().m_pMosaic->DrawRecord(&dc, view->m_zoom);
  }
  // The grabbed view must match this pixel for pixel.
  EXPECT_TRUE(view->viewport()->grab().toImage().convertToFormat(QImage::Format_RGB32) == expected);

  // Each sheet starts with a whole repaint, its first cell with it; the
  // others follow one by one (the first sheet's last cell merges into the
  // second sheet's start).
  EXPECT_GE(wholePaints, 2);
  // Three cell paints: the first sheet's second and third cells and the second sheet's last one.
  EXPECT_GE(cellPaints, 3);
  EXPECT_EQ(doc().m_busy, 0);
}

// This covers every combination of the thread setting and the display mode.
TEST_F(PosterTest, TheMainViewPaintedAtEveryPumpShowsOnlyWholeTiles) {
  // The main view may repaint at any pump of the render, on the record or on
  // the background layer, with one thread or with workers: it must never read
  // a tile half taken over (the sanitizer build catches an over-read), and on
  // the record it shows whole 300 x 225 tiles only, never one at its loaded
  // 400 x 300.
  struct Case {
    const char* threads;
    int displayMode;
  };
  for (const Case c : {Case{"1", 0}, Case{"1", 1}, Case{"", 0}, Case{"", 1}}) {
    SCOPED_TRACE(std::string("threads '") + c.threads + "', display mode " + std::to_string(c.displayMode));
    // Each case runs with its thread setting until the end of the loop body.
    const ScopedThreads threads(c.threads);
    Prepare(2, 1, 40, 30, 8, 6);
    // A 400 x 300 tile is larger than the 300 x 225 cell, so it is averaged down.
    WriteTile(tiles() / "000" / TileName(0, 0), 0, 0, 400, 300);  // averaged down
    Divide(10, 10, 3);                                             // the 8 x 6 tile enlarged
    ASSERT_EQ(doc().m_sheetTileWidth, 300);
    ASSERT_EQ(doc().m_sheetTileHeight, 225);
    ForgetMessages();
    // The display mode is set on the global view and reset at the end of the case.
    g_pView->m_displayMode = c.displayMode;
    CLumarcView* view = frame().MainView();
    // Wide and high enough to tell the tile's 400 x 300 from the 300 x 225.
    if (auto* splitter = qobject_cast<QSplitter*>(view->parentWidget())) splitter->setSizes({600, 200});
    // The frame is made large enough that the main view can show a full 400 x 300 tile.
    frame().resize(1000, 700);
    QCoreApplication::processEvents();
    int paints = 0;
    std::set<std::pair<int, int>> extents;
    // At each pump the main view is captured and the size of what it drew is recorded.
    testing_support::PaintingFrame painting(frame(), [&] {
      ++paints;
      const QSize extent = testing_support::DrawnExtent(testing_support::Shot(view));
      if (!extent.isEmpty()) extents.insert({extent.width(), extent.height()});
    });
    {
      platform::ScopedFrame scope(&painting);
      RenderAll();
    }
    EXPECT_EQ(messages(), std::vector<std::string>{kDone});
    EXPECT_GT(paints, 0);
    const QSize client = view->viewport()->size();
    // A client smaller than these would crop both sizes alike, so they could not be told apart.
    ASSERT_GT(client.width(), 300);
    ASSERT_GT(client.height(), 225);
    if (c.displayMode == 0) {
      // The list's tile as shown before the render, then whole tiles.
      EXPECT_TRUE(extents.count({300, 225}));
      // 8 x 6 is the list's tile before the render. Anything left after removing it and 300 x 225,
      // such as 400 x 300, fails the check.
      extents.erase({8, 6});
      extents.erase({300, 225});
      EXPECT_TRUE(extents.empty());
    }
    // Mode 0 is restored so the next case and later tests start from it.
    g_pView->m_displayMode = 0;
  }
}

TEST_F(PosterTest, AnEscapingErrorStillEndsTheRender) {
  Prepare(3, 2, 100, 100, 16, 12);
  Divide(2, 2, 3);
  EveryRowFrame rows(frame());
  // The 20th pump throws from inside the render.
  rows.failAt = 20;  // inside the first tile's resampling
  platform::ScopedFrame scope(&rows);
  ForgetMessages();
  RenderAll();
  // The escaping exception's text follows the general error message after a newline.
  EXPECT_EQ(messages(), std::vector<std::string>{"処理を続けられませんでした。\nstopped"});
  // The busy flag, frame, cursor and commands are all restored after the exception.
  EXPECT_EQ(doc().m_busy, 0);
  EXPECT_TRUE(frame().IsFrameEnabled());
  EXPECT_EQ(QApplication::overrideCursor(), nullptr);
  EXPECT_TRUE(Enabled(ids::ID_POSTER_RENDER_ALL));
  EXPECT_TRUE(Enabled(ids::ID_TILELIST_OPEN_FOLDER));
}

TEST_F(PosterTest, BackShowsThePictureAndForwardTheLastSheet) {
  Prepare(3, 2, 40, 30, 8, 6);
  // Back and Forward need a render first.
  EXPECT_FALSE(Enabled(ids::ID_MOSAIC_BACK));
  EXPECT_FALSE(Enabled(ids::ID_MOSAIC_FORWARD));
  const std::vector<BYTE> picture = testing_support::LayerBytes(*doc().m_pMosaic, doc().m_pMosaic->recordPixels);
  Divide(10, 10, 3);
  RenderAll();
  // The sheet's bytes are kept to compare after Forward.
  const std::vector<BYTE> sheet = testing_support::LayerBytes(*doc().m_pMosaic, doc().m_pMosaic->recordPixels);
  EXPECT_TRUE(Enabled(ids::ID_MOSAIC_BACK));
  EXPECT_FALSE(Enabled(ids::ID_MOSAIC_FORWARD));
  ASSERT_TRUE(Run(ids::ID_MOSAIC_BACK));
  // Back shows the 3 x 40 = 120-wide picture at three bytes per pixel.
  EXPECT_EQ(doc().m_pMosaic->width, 120);
  EXPECT_EQ(doc().m_pMosaic->bytesPerPixel, 3);
  EXPECT_EQ(testing_support::LayerBytes(*doc().m_pMosaic, doc().m_pMosaic->recordPixels), picture);
  EXPECT_EQ(doc().m_showingBefore, 1);
  // On the picture only Forward is available.
  EXPECT_FALSE(Enabled(ids::ID_MOSAIC_BACK));
  EXPECT_TRUE(Enabled(ids::ID_MOSAIC_FORWARD));
  ASSERT_TRUE(Run(ids::ID_MOSAIC_FORWARD));
  EXPECT_EQ(doc().m_pMosaic->width, 3000);
  EXPECT_EQ(testing_support::LayerBytes(*doc().m_pMosaic, doc().m_pMosaic->recordPixels), sheet);
  EXPECT_EQ(doc().m_showingBefore, 0);
  // A busy document disables Back.
  doc().m_busy = 1;
  EXPECT_FALSE(Enabled(ids::ID_MOSAIC_BACK));
  doc().m_busy = 0;

  // A second render without going back keeps the last sheet as its "before".
  RenderAll();
  // Rendering while a sheet is shown makes that sheet the new "before", so Back shows another
  // 3000-wide sheet.
  ASSERT_TRUE(Run(ids::ID_MOSAIC_BACK));
  EXPECT_EQ(doc().m_pMosaic->width, 3000);

  // A snapshot that cannot be read leaves the view as it is.
  ASSERT_TRUE(Run(ids::ID_MOSAIC_FORWARD));
  // Snapshot 0 is overwritten with one byte, so it cannot be read.
  std::ofstream(doc().GetHistoryFileName(0), std::ios::trunc) << "x";
  ForgetMessages();
  ASSERT_TRUE(Run(ids::ID_MOSAIC_BACK));
  // An unreadable snapshot shows the open-failed message and leaves the sheet shown.
  EXPECT_EQ(messages(), std::vector<std::string>{"ファイルを開けませんでした。"});
  EXPECT_EQ(doc().m_showingBefore, 0);
  EXPECT_EQ(doc().m_pMosaic->width, 3000);
}

// The state is set by hand: a 30 x 20 sheet shown and a 41 x 23 picture saved as snapshot 0.
TEST_F(PosterTest, BackTellsMemoryFromASnapshotThatCannotBeRead) {
  // A sheet shown, the picture from before as snapshot 0.
  auto picture = testing_support::MakePatternImage(41, 23);
  const std::string file = doc().GetHistoryFileName(0);
  // The saved bytes are kept to cut or restore the file in each case.
  ASSERT_TRUE(picture->SaveRecordRaw(file));
  const std::vector<BYTE> whole = testing_support::ReadBytes(file);
  CLumarcDoc::ResetImage(doc().m_pMosaic, testing_support::MakePatternImage(30, 20, 7).release());
  const CRkImage* sheet = doc().m_pMosaic;
  // These flags make Back enabled without a real render.
  doc().m_hasBeforeSnapshot = 1;
  doc().m_showingBefore = 0;
  struct Case {
    const char* what;
    bool shortOfMemory;
    bool cut;  // else missing
    std::string said;
  };
  const Case cases[] = {{"memory short", true, false, "メモリが不足しています。"},
                        {"cut short", false, true, "ファイルを開けませんでした。"},
                        {"missing", false, false, "ファイルを開けませんでした。"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    ForgetMessages();
    // The memory case keeps the file whole. The other cases cut one byte off it or delete it.
    if (!c.shortOfMemory) {
      if (c.cut) {
        testing_support::WriteBytes(file, std::vector<BYTE>(whole.begin(), whole.end() - 1));
      } else {
        fs::remove(file);
      }
    }
    {
      // The picture read back, however often it is asked for.
      alloc_probe::FailSize failing(CRkImage::StrideOf(41) * 23, 0, c.shortOfMemory ? 1 << 20 : 0);
      ASSERT_TRUE(Run(ids::ID_MOSAIC_BACK));
      // The refusal counter shows the read reached that allocation only when memory was short.
      EXPECT_EQ(failing.Refused() >= 1, c.shortOfMemory);
    }
    // Running out of memory gives its own message; a cut or missing file gives the open-failed
    // one.
    EXPECT_EQ(messages(), std::vector<std::string>{c.said});
    // The same image object stays shown, not a copy or a partly read picture.
    EXPECT_EQ(doc().m_pMosaic, sheet) << "the view unchanged";
    EXPECT_EQ(doc().m_showingBefore, 0);
    // The whole file is put back so the next case starts from a good snapshot.
    testing_support::WriteBytes(file, whole);
  }
  ForgetMessages();
  // With a good file and memory available, Back succeeds without any message.
  ASSERT_TRUE(Run(ids::ID_MOSAIC_BACK));
  EXPECT_EQ(messages(), std::vector<std::string>{});
  EXPECT_EQ(testing_support::LayerBytes(*doc().m_pMosaic, doc().m_pMosaic->recordPixels),
            testing_support::LayerBytes(*picture, picture->recordPixels));
  EXPECT_EQ(doc().m_showingBefore, 1);
}

TEST_F(PosterTest, CellsArePickedOnlyWhileThePictureIsShown) {
  Prepare(3, 2, 40, 30, 8, 6);
  Divide(10, 10, 3);
  RenderAll();
  CQVMView* view = frame().MosaicView();
  // The press and release are sent straight to the viewport so the view handles them as a click.
  auto press = [&](int x, int y) {
    QMouseEvent down(QEvent::MouseButtonPress, QPointF(x, y), QPointF(x, y), Qt::LeftButton, Qt::LeftButton,
                     Qt::NoModifier);
    QCoreApplication::sendEvent(view->viewport(), &down);
    QMouseEvent up(QEvent::MouseButtonRelease, QPointF(x, y), QPointF(x, y), Qt::LeftButton, Qt::NoButton,
                   Qt::NoModifier);
    QCoreApplication::sendEvent(view->viewport(), &up);
  };
  // The list selection is cleared so any pick shows up.
  frame().SelectListItem(-1);
  // The last sheet is shown: nothing is picked.
  press(2, 2);
  // A click on a sheet picks nothing.
  EXPECT_EQ(frame().SelectedListItem(), -1);
  ASSERT_TRUE(Run(ids::ID_MOSAIC_BACK));
  ASSERT_EQ(doc().m_pMosaic->width, 120);
  // The picture again: a point in its bottom-right cell picks tile (2, 1).
  const double z = view->m_zoom;
  // In picture pixels (110, 50) lies in column 2 (80 to 120) and row 1 (30 to 60) of the 40 x 30
  // cells. Scaling by the zoom turns it into viewport pixels.
  press(static_cast<int>(110 * z), static_cast<int>(50 * z));
  EXPECT_EQ(view->m_cellColumn, 2);
  EXPECT_EQ(view->m_cellRow, 1);
  // Tile index 2 + 3 * 1 = 5 is the last one added.
  EXPECT_EQ(frame().SelectedListItem(), 0) << "tile 5, the newest line";
  EXPECT_EQ(frame().SecondText(), "002_001");
  ASSERT_NE(doc().m_pImage, nullptr);
  // Picking loads that tile, 8 pixels wide, as the current image.
  EXPECT_EQ(doc().m_pImage->width, 8) << "the tile itself in the main view";
}

TEST_F(PosterTest, OneSheetOnly) {
  Prepare(3, 2, 100, 100, 8, 6);
  Divide(2, 2, 3);
  platform::ModalAnswer answer;
  // 1289 is the sheet column and 1290 the sheet row. 1291 and 1292 show their ranges: 0 to 1
  // across for two sheets, and 0 to 0 down for one.
  answer.sets = {{1289, "1"}, {1290, "0"}};
  std::string leftHint, topHint;
  answer.inspect = [&](platform::Dialog& dlg) {
    leftHint = dlg.GetItemText(1291);
    topHint = dlg.GetItemText(1292);
    testing_support::MaybeScreenshot(&dlg, "run_one_sheet");
  };
  ForgetMessages();
  Script::Instance().QueueModal(answer);
  Script::Instance().QueueFile((out() / "one").string());
  ASSERT_TRUE(Run(ids::ID_POSTER_RENDER_ONE));
  EXPECT_EQ(leftHint, "（0から1の数値を入力してください。）");
  EXPECT_EQ(topHint, "（0から0の数値を入力してください。）");
  EXPECT_EQ(messages(), std::vector<std::string>{kDone});
  // Only the chosen sheet is written, named prefix plus its column and row.
  EXPECT_EQ(FilesIn(out()), std::vector<std::string>{"one001_000.jpg"});
  EXPECT_EQ(platform::GetProfileInt("divide", "m_left", -1), 1);
  EXPECT_EQ(platform::GetProfileInt("divide", "m_top", -1), 0);
  // Sheet column 1 holds only tile column 2, so its right half is white.
  EXPECT_TRUE(BlockWhite(*LastSheet(), 1500, 0, 1500, 3000));
}

TEST_F(PosterTest, WorkedLayoutsOnDisk) {
  // 2000 x 3000 in 20 x 30 cells of 100: ten by fifteen tiles a sheet at a
  // long side of 7000 give sheets of 4660 x 6990; seven across give three
  // sheets across, the last one's seventh tile column past the mosaic.
  Prepare(20, 30, 100, 100, 4, 4);
  // left and top choose the sheet. whiteFromX is where the white starts, or -1 when the sheet is
  // full.
  struct Case {
    int ta, td, slider, left, top;
    std::string file;
    int width, height, whiteFromX;
  };
  // With 7 tiles per sheet across, sheet column 2 covers tile columns 14 to 20. Only 14 to 19
  // exist, so white starts after 6 tiles of 466.
  const Case cases[] = {
      {10, 15, 7, 1, 1, "w001_001.jpg", 4660, 6990, -1},
      {7, 15, 7, 2, 0, "w002_000.jpg", 3262, 6990, 6 * 466},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.file);
    // Divide runs again for each case, so each case uses its own layout.
    Divide(c.ta, c.td, c.slider);
    Script::Instance().QueueSet(1289, std::to_string(c.left));
    Script::Instance().QueueSet(1290, std::to_string(c.top));
    Script::Instance().QueueFile((out() / "w").string());
    ASSERT_TRUE(Run(ids::ID_POSTER_RENDER_ONE));
    const JpegInfo info = ReadJpegInfo((out() / c.file).string());
    EXPECT_EQ(info.width, c.width);
    EXPECT_EQ(info.height, c.height);
    auto sheet = LastSheet();
    ASSERT_EQ(sheet->width, c.width);
    // The sheet's top-left tile is tile (Ta x left, Td x top), the right way up.
    EXPECT_TRUE(Near(TopDown(*sheet, 233, 100), TileTop(c.ta * c.left, c.td * c.top), 3));
    // (233, 100) and (233, 366) lie in the first 466-pixel tile, in its top and bottom halves.
    // Case one expects tile (10, 15), case two tile (14, 0).
    EXPECT_TRUE(Near(TopDown(*sheet, 233, 366), TileBottom(c.ta * c.left, c.td * c.top), 3));
    if (c.whiteFromX >= 0) {
      EXPECT_TRUE(BlockWhite(*sheet, c.whiteFromX, 0, c.width - c.whiteFromX, c.height));
      // The tile just before the white area is real, so the white starts exactly at whiteFromX.
      EXPECT_FALSE(BlockWhite(*sheet, c.whiteFromX - 466, 0, 466, 466));
    }
  }
  // Each single-sheet render adds only its own file.
  EXPECT_EQ(FilesIn(out()), (std::vector<std::string>{"w001_001.jpg", "w002_000.jpg"}));
}

// The layout gives two sheets across and one down, so only left 0 to 1 and top 0 are valid.
TEST_F(PosterTest, OneSheetDialogChecksBothNumbers) {
  Prepare(3, 2, 100, 100, 8, 6);
  Divide(2, 2, 3);
  struct Case {
    std::string storedLeft;
    std::vector<std::pair<int, std::string>> sets;
    bool ok;
    std::vector<std::string> messages;
  };
  // A message is not taken back by a later valid entry. When left and top are both wrong, only
  // top's message appears and OK stays disabled.
  const std::vector<Case> cases = {
      // A stored column beyond the last sheet: the message as the dialog opens.
      {"5", {}, false, {"数値が大き過ぎます。"}},
      {"5", {{1289, "1"}}, true, {"数値が大き過ぎます。"}},
      {"0", {{1289, "-1"}}, false, {"数値が小さ過ぎます。"}},
      {"0", {{1290, "1"}}, false, {"数値が大き過ぎます。"}},
      {"0", {{1290, "1"}, {1289, "1"}}, false, {"数値が大き過ぎます。"}},
      {"0", {{1290, "1"}, {1290, "0"}}, true, {"数値が大き過ぎます。"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.storedLeft + " " + std::to_string(c.sets.size()));
    // The stored profile values set what the dialog shows when it opens.
    platform::WriteProfileString("divide", "m_left", c.storedLeft);
    platform::WriteProfileString("divide", "m_top", "0");
    ForgetMessages();
    platform::ModalAnswer answer;
    answer.sets = c.sets;
    bool ok = false;
    answer.inspect = [&](platform::Dialog& dlg) { ok = dlg.GetDlgItem(platform::IDOK)->isEnabled(); };
    answer.cancel = true;
    Script::Instance().QueueModal(answer);
    ASSERT_TRUE(Run(ids::ID_POSTER_RENDER_ONE));
    EXPECT_EQ(ok, c.ok);
    EXPECT_EQ(messages(), c.messages);
  }
  // Every case was cancelled, so no sheet was written.
  EXPECT_TRUE(FilesIn(out()).empty());
  EXPECT_EQ(doc().m_busy, 0);
}

TEST_F(PosterTest, CancellingThePrefixRendersNothing) {
  Prepare(3, 2, 100, 100, 8, 6);
  Divide(2, 2, 3);
  // Cancelling the prefix dialog ends the command before it marks the document busy or takes a
  // snapshot.
  Script::Instance().QueueCancel();
  ASSERT_TRUE(Run(ids::ID_POSTER_RENDER_ALL));
  EXPECT_TRUE(FilesIn(out()).empty());
  EXPECT_EQ(doc().m_busy, 0);
  // Because no "before" snapshot was taken, Back stays unavailable.
  EXPECT_EQ(doc().m_hasBeforeSnapshot, 0);
  EXPECT_TRUE(frame().IsFrameEnabled());
  // A prefix typed with an extension stays part of the name.
  RenderAll("a.jpg");
  // The ".jpg" in the prefix is not taken as the extension, so the names come out as
  // a.jpg000_000.jpg and a.jpg001_000.jpg.
  EXPECT_EQ(FilesIn(out()), (std::vector<std::string>{"a.jpg000_000.jpg", "a.jpg001_000.jpg"}));
}

TEST_F(PosterTest, RenderCommandsWaitForTheSettings) {
  Prepare(3, 2, 100, 100, 8, 6);
  // A picture and tiles alone do not enable rendering; the division settings must be confirmed
  // first.
  EXPECT_FALSE(Enabled(ids::ID_POSTER_RENDER_ALL));
  EXPECT_FALSE(Enabled(ids::ID_POSTER_RENDER_ONE));
  Divide(2, 2, 3);
  EXPECT_TRUE(Enabled(ids::ID_POSTER_RENDER_ALL));
  // Busy disables both render commands.
  doc().m_busy = 1;
  EXPECT_FALSE(Enabled(ids::ID_POSTER_RENDER_ALL));
  EXPECT_FALSE(Enabled(ids::ID_POSTER_RENDER_ONE));
  doc().m_busy = 0;
  // The layout stays after the list is cleared.
  ASSERT_TRUE(Run(ids::ID_TILELIST_CLEAR));
  // Clearing the tile list does not undo the division settings.
  EXPECT_TRUE(Enabled(ids::ID_POSTER_RENDER_ALL));
}
