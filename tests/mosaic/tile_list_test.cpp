// The tile list through the real commands: reading a folder, its messages,
// the list box, the grid, adding and clearing, and picking cells in the
// mosaic view.
#include <gtest/gtest.h>

#include <QListWidget>
#include <QMouseEvent>
#include <QScrollBar>
#include <QTest>
#include <QWheelEvent>

#include "frame/LumarcView.h"
#include "frame/QVMView.h"
#include "mosaic/MosaicFixtures.h"
#include "platform/core/IK5.h"
#include "platform/ui/Script.h"
#include "resources/CommandIds.h"
#include "support/AllocationProbe.h"
#include "support/AppFixture.h"
#include "support/GuiSupport.h"

namespace fs = std::filesystem;
using namespace mosaic_fixtures;
using platform::Script;
using testing_support::ScratchDir;

namespace {
// Drives the tile list through the application's own commands and checks the document's tile
// vectors, the grid and cell size, the list box rows and the messages Script collected. Dialog
// answers (a folder, a file or a cancel) are queued on Script before each command runs, so no
// dialog waits for input. Each test writes its tiles into a ScratchDir with the fixture writers
// and opens them with ID_TILELIST_OPEN_FOLDER, then may clear, add, select rows or pick cells in
// the mosaic view. The mouse fixture opens sixty one-column tiles whose widths name them, and
// wraps the list's selection handler to record each load, so tests can compare the tiles loaded
// with the rows chosen.
constexpr const char* kOrderBroken =
    "コマ画像の読み込み順が不正です。コマ画像の読み込みを中止し、コマ画像リストをクリアします。";
// Expected as the second message whenever the order check fails; in the failure cases below it
// always follows kOrderBroken.
constexpr const char* kOrderAdvice =
    "コマ画像の抜け落ちや重複がないかを確認してください。\nコマ画像のファイル名が途中で変更されていないかを確認して"
    "ください。\nコマ画像の保存先ドライブをファイルシステムがNTFSのドライブに変更してください。";
// Expected after the summary when the tile count differs from columns times rows, as when one tile
// of a 3 x 2 folder is removed.
constexpr const char* kCountMismatch =
    "横方向のコマ数×縦方向のコマ数のコマ数が全コマ数に合致しません。コマ画像が抜け落ちているか重複しています。\nコマ"
    "画像リストをクリアします。";
// The summary expected after reading a 3 x 2 folder; TileSequence::Summary in the names tests
// gives the same text for six names in row order.
constexpr const char* kThreeByTwo =
    "横方向のコマ数は000から002までの3コマ、\n縦方向のコマ数は000から001までの2コマ、\n全コマ数は6コマです。";
}  // namespace

// Adds to AppTest two helpers that queue the dialog's answer before running the command, and a
// scratch folder for the tiles.
class TileListTest : public testing_support::AppTest {
 protected:
  // An ASSERT inside a void helper returns only from the helper, so the calling test carries on
  // after a failed run and its later checks report it.
  void OpenTiles(const fs::path& folder) {
    Script::Instance().QueueFolder(folder.string());
    ASSERT_TRUE(Run(ids::ID_TILELIST_OPEN_FOLDER));
  }
  // Same pattern as OpenTiles, for the picture the mosaic view shows.
  void OpenPicture(const std::string& path) {
    Script::Instance().QueueFile(path);
    ASSERT_TRUE(Run(ids::ID_OPEN_MOSAIC_IMAGE));
  }
  // The messages Script has collected since its last Reset, in the order shown.
  const std::vector<std::string>& messages() { return Script::Instance().messages(); }
  ScratchDir dir_;
};

// A 60 x 40 picture with 3 x 2 tiles of 8 x 6: tile i lies at column i % 3 and row i / 3, filed in
// a subfolder named by its row.
TEST_F(TileListTest, ReadsAThreeByTwoFolder) {
  OpenPicture(WritePicture(dir_.path() / "mosaic.jpg", 60, 40));
  WriteTileFolder(dir_.path() / "tiles", 3, 2, 8, 6);
  OpenTiles(dir_.path() / "tiles");
  EXPECT_EQ(messages(), std::vector<std::string>{kThreeByTwo});
  EXPECT_EQ(doc().m_tilePaths.size(), 6u);
  // Tile 1 is column 1 of row 0, so its file is t_001_000.jpg in folder 000.
  EXPECT_EQ(doc().m_tilePaths[1], (dir_.path() / "tiles/000/t_001_000.jpg").string());
  // Tile 3 opens the second row, so its folder entry is 001.
  EXPECT_EQ(doc().m_tileFolders[3], "001");
  EXPECT_EQ(doc().m_tileEnabled, std::vector<int>(6, 1));
  // The temp name is the temp folder, "tvk_" and the tile name with its last three characters
  // replaced by "tmp".
  EXPECT_EQ(doc().m_tileTempNames[0], doc().m_tileTempFolder + "/tvk_t_000_000.tmp");
  EXPECT_EQ(doc().m_tileColumnNos, (std::vector<int>{0, 1, 2, 0, 1, 2}));
  EXPECT_EQ(doc().m_tileRowNos, (std::vector<int>{0, 0, 0, 1, 1, 1}));
  EXPECT_EQ(doc().m_gridColumns, 3);
  EXPECT_EQ(doc().m_gridRows, 2);
  EXPECT_EQ(doc().m_nameGridColumns, 3);
  EXPECT_EQ(doc().m_nameGridRows, 2);
  // Cell size is the picture divided by the grid: 60 / 3 = 20 wide and 40 / 2 = 20 high.
  EXPECT_EQ(doc().m_cellWidth, 20);
  EXPECT_EQ(doc().m_cellHeight, 20);
  // The newest tile at the top, selected and shown.
  ASSERT_EQ(frame().GetListCount(), 6);
  // Rows run newest first, so row r holds tile 5 - r; each line shows the folder and then the file
  // name.
  EXPECT_EQ(frame().GetListItemText(0), "   001   t_002_001.jpg");
  EXPECT_EQ(frame().GetListItemText(5), "   000   t_000_000.jpg");
  EXPECT_TRUE(frame().IsListItemSelected(0));
  ASSERT_NE(doc().m_pImage, nullptr);
  EXPECT_EQ(doc().m_pImage->width, 8);
  // FindTileIndex(column, row) finds tile 1 * 3 + 2 = 5; column 3 is beyond the grid, so -1.
  EXPECT_EQ(doc().FindTileIndex(2, 1), 5);
  EXPECT_EQ(doc().FindTileIndex(3, 0), -1);
  testing_support::MaybeScreenshot(&frame(), "tile_list_3x2");
}

// Each case builds a fresh folder; every failure must empty the tile vectors, the list and the
// picture and put the grid back to 1 x 1.
TEST_F(TileListTest, OrderAndCountFailuresEmptyTheList) {
  struct Case {
    const char* what;
    std::function<void(const fs::path&)> make;
    std::vector<std::string> messages;
  };
  const std::vector<Case> cases = {
      {"one tile missing",
       [](const fs::path& root) {
         WriteTileFolder(root, 3, 2, 8, 6);
         // Removing one tile leaves five: the summary reports 5 against 3 x 2, and the count
         // message follows.
         fs::remove(root / "001" / TileName(1, 1));
       },
       {"横方向のコマ数は000から002までの3コマ、\n縦方向のコマ数は000から001までの2コマ、\n全コマ数は5コマです。",
        kCountMismatch}},
      {"a row listed before the row above it",
       [](const fs::path& root) {
         // "a" lists before "b" but holds the second row.
         for (int c = 0; c < 3; ++c) {
           // Row 1 is written under "a" and row 0 under "b", so folders read in name order give a
           // row after the row below it.
           WriteTile(root / "a" / TileName(c, 1), c, 1, 8, 6);
           WriteTile(root / "b" / TileName(c, 0), c, 0, 8, 6);
         }
       },
       {kOrderBroken, kOrderAdvice}},
      {"a duplicate",
       [](const fs::path& root) {
         // Two names carrying the same column and row, so the second key equals the first.
         WriteTile(root / "000" / "a_000_000.jpg", 0, 0, 8, 6);
         WriteTile(root / "000" / "b_000_000.jpg", 0, 0, 8, 6);
       },
       {kOrderBroken, kOrderAdvice}},
  };
  // Resetting and reactivating Script for each case keeps messages() to this case's messages
  // alone.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Script::Instance().Reset();
    Script::Instance().Activate(true);
    // A folder per case keeps one case's tiles out of the next case's read.
    ScratchDir folder;
    c.make(folder.path());
    OpenTiles(folder.path());
    EXPECT_EQ(messages(), c.messages);
    EXPECT_TRUE(doc().m_tilePaths.empty());
    EXPECT_EQ(frame().GetListCount(), 0);
    EXPECT_EQ(doc().m_pImage, nullptr);
    // 1 x 1 is also what DeriveTileGrid gives for no tiles at all.
    EXPECT_EQ(doc().m_gridColumns, 1);
    EXPECT_EQ(doc().m_gridRows, 1);
  }
}

// Only subfolders are scanned, so a tile in the folder itself leaves zero tiles; 0 x 0 matches a
// count of 0, so no count message follows the summary.
TEST_F(TileListTest, AFolderWithoutSubfolders) {
  std::ofstream(dir_.path() / "t_000_000.jpg") << "x";  // files of the folder itself are not read
  OpenTiles(dir_.path());
  EXPECT_EQ(messages(),
            std::vector<std::string>{
                "横方向のコマ数はからまでの0コマ、\n縦方向のコマ数はからまでの0コマ、\n全コマ数は0コマです。"});
  EXPECT_TRUE(doc().m_tilePaths.empty());
  EXPECT_EQ(doc().m_gridColumns, 1);
  EXPECT_EQ(doc().m_gridRows, 1);
}

TEST_F(TileListTest, JpegEndingsAndCaseOfNames) {
  // ".jpeg" names read one character to the left: right while below 100.
  WriteTile(dir_.path() / "000" / "x_000_000.jpeg", 0, 0, 8, 6);
  // An upper-case ending is read too, and its column 1 comes from the name.
  WriteTile(dir_.path() / "000" / "x_001_000.JPG", 1, 0, 8, 6);
  OpenTiles(dir_.path());
  EXPECT_EQ(doc().m_tilePaths.size(), 2u);
  EXPECT_EQ(doc().m_tileColumnNos, (std::vector<int>{0, 1}));
  EXPECT_EQ(doc().m_tileRowNos, (std::vector<int>{0, 0}));
}

// A cancel keeps the list as it was; a clear empties the tiles and the picture but keeps the grid
// and cell size of the last read.
TEST_F(TileListTest, CancelKeepsTheListAndClearKeepsTheGrid) {
  OpenPicture(WritePicture(dir_.path() / "mosaic.jpg", 60, 40));
  WriteTileFolder(dir_.path() / "tiles", 3, 2, 8, 6);
  OpenTiles(dir_.path() / "tiles");
  // The command still reports success when its dialog is cancelled.
  Script::Instance().QueueCancel();
  ASSERT_TRUE(Run(ids::ID_TILELIST_OPEN_FOLDER));
  EXPECT_EQ(doc().m_tilePaths.size(), 6u);
  EXPECT_EQ(frame().GetListCount(), 6);

  ASSERT_TRUE(Run(ids::ID_TILELIST_CLEAR));
  EXPECT_TRUE(doc().m_tilePaths.empty());
  EXPECT_TRUE(doc().m_tileColumnNos.empty());
  EXPECT_EQ(frame().GetListCount(), 0);
  EXPECT_EQ(doc().m_pImage, nullptr);
  // The 3 columns and 20-pixel cells of the earlier read survive the clear.
  EXPECT_EQ(doc().m_gridColumns, 3);
  EXPECT_EQ(doc().m_cellWidth, 20);
}

// List row r shows tile 6 - 1 - r, so row 4 is tile 1 and row 5 is tile 0.
TEST_F(TileListTest, SelectingShowsATileAndADoubleClickSwitchesItOff) {
  WriteTileFolder(dir_.path(), 3, 2, 8, 6);
  // Tile (1, 0) is rewritten at 12 x 10, so a shown width of 12 identifies it among the 8-wide
  // tiles.
  WriteTile(dir_.path() / "000" / TileName(1, 0), 1, 0, 12, 10);  // a larger tile
  OpenTiles(dir_.path());
  QListWidget* list = frame().ListBox();
  // setCurrentRow emits the list's selection signal, so the handler runs as for a user's choice.
  list->setCurrentRow(4);  // as the user: tile 6 - 1 - 4 = 1
  ASSERT_NE(doc().m_pImage, nullptr);
  EXPECT_EQ(doc().m_pImage->width, 12);
  const std::string before = frame().GetListItemText(4);
  // A double click toggles the enabled flag of that row's tile; the second double click below
  // turns it back on.
  emit list->itemDoubleClicked(list->item(4));
  EXPECT_EQ(doc().m_tileEnabled[1], 0);
  EXPECT_EQ(frame().GetListItemText(4), before) << "the line reads the same";
  EXPECT_TRUE(frame().IsListItemSelected(4));
  emit list->itemDoubleClicked(list->item(4));
  EXPECT_EQ(doc().m_tileEnabled[1], 1);

  // A missing file shows as an empty image; busy, nothing happens.
  fs::remove(dir_.path() / "000" / TileName(0, 0));
  // Row 5 is tile 0, whose file is gone: the picture becomes an image with no pixels rather than a
  // null pointer.
  list->setCurrentRow(5);
  ASSERT_NE(doc().m_pImage, nullptr);
  EXPECT_EQ(doc().m_pImage->recordPixels, nullptr);
  CRkImage* shown = doc().m_pImage;
  // While m_busy is set, neither a new selection nor a double click changes the picture or the
  // flags, and the three list commands report disabled.
  doc().m_busy = 1;
  list->setCurrentRow(0);
  emit list->itemDoubleClicked(list->item(0));
  EXPECT_EQ(doc().m_pImage, shown);
  EXPECT_EQ(doc().m_tileEnabled[5], 1);
  EXPECT_FALSE(Enabled(ids::ID_TILELIST_OPEN_FOLDER));
  EXPECT_FALSE(Enabled(ids::ID_TILELIST_CLEAR));
  EXPECT_FALSE(Enabled(ids::ID_TILELIST_ADD_FILE));
  doc().m_busy = 0;
  // Clearing m_busy enables the commands again.
  EXPECT_TRUE(Enabled(ids::ID_TILELIST_ADD_FILE));
}

// The 13 x 11 tile has a size no other tile has, so the refused request matches only its bitmap.
TEST_F(TileListTest, ATileMemoryCannotHoldShowsAsEmptyAndSaysSo) {
  WriteTileFolder(dir_.path(), 3, 2, 8, 6);
  WriteTile(dir_.path() / "000" / TileName(1, 0), 1, 0, 13, 11);  // a size of its own
  OpenTiles(dir_.path());
  Script::Instance().Reset();
  Script::Instance().Activate(true);
  QListWidget* list = frame().ListBox();
  {
    // FailSize refuses requests of exactly the packed header plus 11 rows of a 13-pixel stride,
    // the bitmap of tile 1.
    alloc_probe::FailSize failing(platform::PackedBitmap::kHeaderSize + CRkImage::StrideOf(13) * 11, 0, 1 << 20);
    list->setCurrentRow(4);  // tile 6 - 1 - 4 = 1
    EXPECT_GE(failing.Refused(), 1);
  }
  // The failed load gives one message and an empty picture; the tile shown before is not kept.
  EXPECT_EQ(messages(), std::vector<std::string>{"メモリが不足しています。"});
  ASSERT_NE(doc().m_pImage, nullptr);
  EXPECT_EQ(doc().m_pImage->recordPixels, nullptr) << "empty, not the tile selected before";
  // Outside the probe's scope row 3, tile 2 at 8 wide, loads normally.
  list->setCurrentRow(3);
  ASSERT_NE(doc().m_pImage, nullptr);
  EXPECT_EQ(doc().m_pImage->width, 8);
}

// Adding a file appends it as tile 2, enabled, with no folder entry and no grid position of its
// own.
TEST_F(TileListTest, AddingAFileAppendsWithoutCell) {
  WriteTileFolder(dir_.path() / "tiles", 2, 1, 8, 6);
  OpenTiles(dir_.path() / "tiles");
  const fs::path extra = dir_.path() / "extra_000_000.jpg";
  WriteTile(extra, 0, 0, 5, 4);
  Script::Instance().QueueFile(extra.string());
  ASSERT_TRUE(Run(ids::ID_TILELIST_ADD_FILE));
  ASSERT_EQ(doc().m_tilePaths.size(), 3u);
  EXPECT_EQ(doc().m_tileNames[2], "extra_000_000.jpg");
  EXPECT_EQ(doc().m_tileEnabled[2], 1);
  EXPECT_EQ(doc().m_tileFolders.size(), 2u) << "no subfolder entry";
  // The folder field is blank because the added file has no subfolder entry.
  EXPECT_EQ(frame().GetListItemText(0), "      extra_000_000.jpg");
  EXPECT_TRUE(frame().IsListItemSelected(0));
  EXPECT_EQ(doc().m_pImage->width, 5);
  // Not found by its cell until the grid is derived again.
  EXPECT_EQ(doc().FindTileIndex(0, 0), 0);
}

// A 2000 x 1500 picture over 20 x 15 tiles gives 100-pixel cells.
TEST_F(TileListTest, PickingACellSelectsItsTile) {
  OpenPicture(WritePicture(dir_.path() / "mosaic.jpg", 2000, 1500));
  WriteTileFolder(dir_.path() / "tiles", 20, 15, 4, 4);
  OpenTiles(dir_.path() / "tiles");
  ASSERT_EQ(doc().m_cellWidth, 100);
  CQVMView* view = frame().MosaicView();
  // Press and release go to the viewport, where the view takes its mouse events.
  auto press = [&](int x, int y) {
    QMouseEvent down(QEvent::MouseButtonPress, QPointF(x, y), QPointF(x, y), Qt::LeftButton, Qt::LeftButton,
                     Qt::NoModifier);
    QCoreApplication::sendEvent(view->viewport(), &down);
    QMouseEvent up(QEvent::MouseButtonRelease, QPointF(x, y), QPointF(x, y), Qt::LeftButton, Qt::NoButton,
                   Qt::NoModifier);
    QCoreApplication::sendEvent(view->viewport(), &up);
  };
  // Fitted at a quarter: (30, 40) lies in column 1, row 1.
  view->m_fit = 1;
  // At zoom 0.25 the point (30, 40) maps to picture (120, 160), which lies in cell 120 / 100 = 1,
  // 160 / 100 = 1.
  view->m_zoom = 0.25f;
  press(30, 40);
  EXPECT_EQ(view->m_cellColumn, 1);
  EXPECT_EQ(view->m_cellRow, 1);
  // Tile index is row * 20 + column = 21; its list row is count - 1 - 21.
  const int tile = 1 * 20 + 1;
  EXPECT_TRUE(frame().IsListItemSelected(frame().GetListCount() - 1 - tile));
  // The second text is CellName(column, row) of the picked cell.
  EXPECT_EQ(frame().SecondText(), "001_001");
  EXPECT_TRUE(frame().IsFrameEnabled());
  // m_picking returns to 0 once the release arrives.
  EXPECT_EQ(view->m_picking, 0);

  // Actual size, scrolled to (500, 300): column 5, row 3.
  view->OnViewActualSize();
  // At actual size the scroll offset is added: (30 + 500, 40 + 300) = (530, 340) lies in cell 5,
  // 3.
  view->horizontalScrollBar()->setValue(500);
  view->verticalScrollBar()->setValue(300);
  ASSERT_EQ(view->ScrollPosition(), QPoint(500, 300));
  press(30, 40);
  EXPECT_EQ(view->m_cellColumn, 5);
  EXPECT_EQ(view->m_cellRow, 3);
  EXPECT_EQ(frame().SecondText(), "005_003");

  // A cell size of 0 picks nothing and leaves the frame enabled.
  doc().m_cellWidth = 0;
  press(150, 40);
  EXPECT_EQ(view->m_cellColumn, 5);
  EXPECT_TRUE(frame().IsFrameEnabled());
  EXPECT_EQ(view->m_picking, 0);
  doc().m_cellWidth = 100;
  // Without the button held, moving picks nothing.
  QMouseEvent move(QEvent::MouseMove, QPointF(250, 40), QPointF(250, 40), Qt::NoButton, Qt::NoButton, Qt::NoModifier);
  // A move with no button held picks nothing.
  QCoreApplication::sendEvent(view->viewport(), &move);
  EXPECT_EQ(view->m_cellColumn, 5);
}

// ---- The list box under the mouse and the keys.

namespace {

// One column of `rows` tiles in which tile i is 4 + i pixels wide, so that
// the picture shown names its tile.
void WriteTilesNamedByWidth(const fs::path& root, int rows) {
  // Each tile gets its own row subfolder, named as %03d of the row.
  for (int r = 0; r < rows; ++r) {
    char sub[16];
    std::snprintf(sub, sizeof sub, "%03d", r);
    WriteTile(root / sub / TileName(0, r), 0, r, 4 + r, 4);
  }
}

// The centre of a row's rectangle in viewport coordinates, where clicks are aimed.
QPoint RowCentre(QListWidget* list, int row) { return list->visualItemRect(list->item(row)).center(); }

}  // namespace

class TileListMouseTest : public TileListTest {
 protected:
  // Sixty rows are enough for the list to scroll, which SetUp checks.
  static constexpr int kTiles = 60;

  void SetUp() override {
    TileListTest::SetUp();
    WriteTilesNamedByWidth(dir_.path(), kTiles);
    OpenTiles(dir_.path());
    list_ = frame().ListBox();
    ASSERT_EQ(list_->count(), kTiles);
    ASSERT_GT(list_->verticalScrollBar()->maximum(), 0) << "the list scrolls";
    // Every tile the selection handler loads, in order.
    frame().onListSelChange = [this] {
      const CRkImage* before = doc().m_pImage;
      frame().OnTileListSelChange();
      if (doc().m_pImage != before) loads_.push_back(ShownTile());
    };
  }
  // The tile the left view shows, -1 for an empty picture.
  int ShownTile() { return doc().m_pImage && doc().m_pImage->width > 0 ? doc().m_pImage->width - 4 : -1; }
  // Rows list newest first: row 0 is tile 59 and row 59 is tile 0.
  static int TileOf(int row) { return kTiles - 1 - row; }

  QListWidget* list_ = nullptr;
  std::vector<int> loads_;
};

// Each case starts from a row selected and shown, acts on the list, and expects the loads in the
// order of the rows returned and the last row selected.
TEST_F(TileListMouseTest, EveryWayOfChoosingARowShowsItsTileOnce) {
  struct Case {
    const char* name;
    int startRow;  // selected and shown before
    // Acts on the list; returns the rows whose tiles should load, in order.
    std::function<std::vector<int>(QListWidget*)> act;
  };
  // Clicks the row's centre with the given button; the right button must select and load too.
  auto click = [](QListWidget* l, int row, Qt::MouseButton button = Qt::LeftButton) {
    QTest::mouseClick(l->viewport(), button, {}, RowCentre(l, row));
  };
  // The row under a point of the viewport after scrolling.
  auto rowAt = [](QListWidget* l, QPoint p) {
    // An invalid index, below the last row, gives -1.
    const QModelIndex index = l->indexAt(p);
    return index.isValid() ? index.row() : -1;
  };
  const std::vector<Case> cases = {
      {"a click on the top row", 3, [&](QListWidget* l) { click(l, 0); return std::vector<int>{0}; }},
      {"a click on a middle row", 0, [&](QListWidget* l) { click(l, 10); return std::vector<int>{10}; }},
      {"a right click", 0, [&](QListWidget* l) { click(l, 7, Qt::RightButton); return std::vector<int>{7}; }},
      {"a click after the wheel", 0,
       [&](QListWidget* l) {
         // A vertical delta of -240 is two wheel steps down, enough to move row 0 out of the top
         // of the viewport.
         QWheelEvent wheel(QPointF(10, 10), l->viewport()->mapToGlobal(QPointF(10, 10)), QPoint(), QPoint(0, -240),
                           Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
         QCoreApplication::sendEvent(l->viewport(), &wheel);
         const int row = rowAt(l, QPoint(10, 5));
         EXPECT_GT(row, 0) << "scrolled";
         click(l, row);
         return std::vector<int>{row};
       }},
      {"a click after paging with the scroll bar", 0,
       [&](QListWidget* l) {
         QScrollBar* bar = l->verticalScrollBar();
         // A click on the track 24 pixels above the bar's lower end, below the handle at the top,
         // pages the list down.
         QTest::mouseClick(bar, Qt::LeftButton, {}, QPoint(bar->width() / 2, bar->height() - 24));
         EXPECT_GT(bar->value(), 0) << "scrolled";
         const int row = rowAt(l, QPoint(10, l->viewport()->height() / 2));
         click(l, row);
         return std::vector<int>{row};
       }},
      {"a double click", 0,
       [&](QListWidget* l) {
         // As the window system hands on a double click.
         const QPoint at = RowCentre(l, 6);
         // A click, then press, double click and release at the same point must give one load and
         // one toggle of the enabled flag.
         QTest::mouseClick(l->viewport(), Qt::LeftButton, {}, at);
         QTest::mousePress(l->viewport(), Qt::LeftButton, {}, at);
         QTest::mouseDClick(l->viewport(), Qt::LeftButton, {}, at);
         QTest::mouseRelease(l->viewport(), Qt::LeftButton, {}, at);
         EXPECT_EQ(doc().m_tileEnabled[static_cast<size_t>(TileOf(6))], 0) << "switched off once";
         return std::vector<int>{6};
       }},
      {"a press dragged down two rows", 0,
       [&](QListWidget* l) {
         // Dragging with the left button held moves the selection through rows 3 and 4, and each
         // row passed loads its tile.
         QTest::mousePress(l->viewport(), Qt::LeftButton, {}, RowCentre(l, 2));
         for (int row : {3, 4}) {
           QMouseEvent move(QEvent::MouseMove, RowCentre(l, row), l->viewport()->mapToGlobal(RowCentre(l, row)),
                            Qt::NoButton, Qt::LeftButton, Qt::NoModifier);
           QCoreApplication::sendEvent(l->viewport(), &move);
         }
         QTest::mouseRelease(l->viewport(), Qt::LeftButton, {}, RowCentre(l, 4));
         return std::vector<int>{2, 3, 4};
       }},
      {"the Down key", 4,
       [&](QListWidget* l) {
         // Down from row 4 selects row 5, one load.
         QTest::keyClick(l, Qt::Key_Down);
         return std::vector<int>{5};
       }},
      {"a click on the row already shown", 5, [&](QListWidget* l) { click(l, 5); return std::vector<int>{5}; }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Scrolling to the top first gives every case the same row geometry.
    list_->scrollToTop();
    // SelectTileItem runs no handler, so ShowSelectedTile loads the start tile before loads_ is
    // cleared.
    frame().SelectTileItem(TileOf(c.startRow));
    frame().ShowSelectedTile();
    ASSERT_EQ(ShownTile(), TileOf(c.startRow));
    loads_.clear();
    const std::vector<int> rows = c.act(list_);
    std::vector<int> tiles;
    for (int row : rows) tiles.push_back(TileOf(row));
    EXPECT_EQ(loads_, tiles);
    // With no rows returned the start row would still be the one expected.
    const int last = rows.empty() ? c.startRow : rows.back();
    EXPECT_EQ(ShownTile(), TileOf(last));
    EXPECT_TRUE(frame().IsListItemSelected(last));
  }
}

TEST_F(TileListMouseTest, ChoosingFromCodeLoadsOnlyThroughItsCaller) {
  // Selecting from code runs no handler; the caller shows the tile, once.
  frame().SelectTileItem(TileOf(12));
  EXPECT_TRUE(loads_.empty());
  EXPECT_EQ(ShownTile(), TileOf(0)) << "still the tile the open showed";
  frame().ShowSelectedTile();
  EXPECT_EQ(ShownTile(), TileOf(12));

  // A pick in the right pane: the picked cell's tile, loaded once and not
  // through the list's handler.
  OpenPicture(WritePicture(dir_.path() / "mosaic.jpg", 10, 600));
  // A 10 x 600 picture over one column of 60 rows gives cells 10 high.
  ASSERT_EQ(doc().m_cellHeight, 10);
  CQVMView* view = frame().MosaicView();
  view->m_fit = 1;
  view->m_zoom = 1.0f;
  loads_.clear();
  // At zoom 1, y = 25 falls in row 25 / 10 = 2; the pick selects list row 57 and loads tile 2
  // itself, outside the wrapped handler.
  QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, QPoint(5, 25));  // row 2
  EXPECT_EQ(view->m_cellRow, 2);
  EXPECT_TRUE(loads_.empty());
  EXPECT_EQ(ShownTile(), 2);
  EXPECT_TRUE(frame().IsListItemSelected(kTiles - 1 - 2));
}

TEST_F(TileListMouseTest, ATileMemoryCannotHoldClickedShowsAsEmptyAndSaysSo) {
  Script::Instance().Reset();
  Script::Instance().Activate(true);
  // Row 3 is tile 56, 60 pixels wide, so the probe refuses the size of its 60 x 4 bitmap.
  const int row = 3;
  const int width = 4 + TileOf(row);
  {
    alloc_probe::FailSize failing(platform::PackedBitmap::kHeaderSize + CRkImage::StrideOf(width) * 4, 0, 1 << 20);
    QTest::mouseClick(list_->viewport(), Qt::LeftButton, {}, RowCentre(list_, row));
    EXPECT_GE(failing.Refused(), 1);
  }
  EXPECT_EQ(messages(), std::vector<std::string>{"メモリが不足しています。"});
  ASSERT_NE(doc().m_pImage, nullptr);
  EXPECT_EQ(doc().m_pImage->recordPixels, nullptr) << "empty, not the tile shown before";
  // Once memory is back, a second click on the same line shows its tile.
  QTest::mouseClick(list_->viewport(), Qt::LeftButton, {}, RowCentre(list_, row));
  EXPECT_EQ(ShownTile(), TileOf(row));
  QTest::mouseClick(list_->viewport(), Qt::LeftButton, {}, RowCentre(list_, row + 1));
  EXPECT_EQ(ShownTile(), TileOf(row + 1));
}
