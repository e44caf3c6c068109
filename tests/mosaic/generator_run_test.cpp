// The generator run: statistics, enlargement, cell colours, placement with
// tint and blend, snapshots, the stop button and the degenerate inputs.
#include <gtest/gtest.h>

#include <optional>
#include <set>

#include "GeneratorFixture.h"
#include "frame/QVMView.h"
#include "platform/core/IK5.h"
#include "support/AllocationProbe.h"
#include "support/PaintingFrame.h"

namespace generator_test {
namespace {

using testing_support::Bgr;
using testing_support::LayerBytes;

constexpr Bgr kPicture{50, 100, 200};  // blue, green, red

class GeneratorRunTest : public GeneratorTest {};

TEST_F(GeneratorRunTest, BuildsTheEnlargedMosaicFromItsTiles) {
  AddGreyTiles({40, 90, 140, 190});
  SetFlatPicture(kPicture);
  const auto before = LayerBytes(*doc().m_pMosaic, doc().m_pMosaic->recordPixels);
  UseSettings(6, 6, 4, 3, 2);  // list order, repeating
  ASSERT_TRUE(Run(ids::ID_MOSAIC_RUN));

  EXPECT_EQ(Messages(), std::vector<std::string>{"完了"});
  CLumarcDoc& d = doc();
  ASSERT_EQ(d.m_pMosaic->width, 24);
  ASSERT_EQ(d.m_pMosaic->height, 18);
  EXPECT_EQ(d.m_cellTiles, (std::vector<int>{0, 1, 2, 3, 0, 1, 2, 3, 0, 1, 2, 3}));
  // Every cell shows its tile: flat grey survives the scaled tile's file.
  const int greys[] = {40, 90, 140, 190};
  for (int i = 0; i < 12; ++i) {
    const int g = greys[d.m_cellTiles[static_cast<std::size_t>(i)]];
    EXPECT_EQ(CellColor(i % 4, i / 4), (Bgr{g, g, g})) << "cell " << i;
  }
  // Tile statistics of the tiles scaled to the cell.
  ASSERT_EQ(d.m_tileMeanR.size(), 4u);
  for (std::size_t i = 0; i < 4; ++i) {
    EXPECT_EQ(d.m_tileMeanR[i], greys[i]);
    EXPECT_EQ(d.m_tileMeanG[i], greys[i]);
    EXPECT_EQ(d.m_tileMeanB[i], greys[i]);
    EXPECT_NEAR(d.m_tileLuma[i], greys[i], 1e-9);
    EXPECT_NEAR(d.m_tileChroma[i], 0, 1e-9);
  }
  // Cell colours of the enlarged picture, bottom band first.
  EXPECT_EQ(d.m_cellMeanR, std::vector<double>(12, 200));
  EXPECT_EQ(d.m_cellMeanG, std::vector<double>(12, 100));
  EXPECT_EQ(d.m_cellMeanB, std::vector<double>(12, 50));
  EXPECT_EQ(d.m_enabledTileCount, 4);

  // Snapshot 0 holds the picture from before, snapshot 1 the result.
  CRkImage s0, s1;
  ASSERT_TRUE(s0.LoadRecordRaw(d.GetHistoryFileName(0)));
  ASSERT_TRUE(s1.LoadRecordRaw(d.GetHistoryFileName(1)));
  EXPECT_EQ(LayerBytes(s0, s0.recordPixels), before);
  EXPECT_EQ(LayerBytes(s1, s1.recordPixels), LayerBytes(*d.m_pMosaic, d.m_pMosaic->recordPixels));
  EXPECT_EQ(d.m_hasBeforeSnapshot, 1);
  EXPECT_EQ(d.m_hasAfterSnapshot, 1);
  EXPECT_EQ(d.m_showingBefore, 0);
  EXPECT_EQ(d.m_beforeWidth, 13);
  EXPECT_EQ(d.m_beforeHeight, 10);

  // The program is usable again and shows the top-left cell's tile.
  EXPECT_EQ(d.m_busy, 0);
  EXPECT_TRUE(frame().IsFrameEnabled());
  EXPECT_FALSE(ProcessingDlg()->isVisible());
  EXPECT_FALSE(TempFilesLeft());
  ASSERT_NE(d.m_pImage, nullptr);
  EXPECT_EQ(d.m_pImage->width, 12) << "the tile's own file, at full size";
  EXPECT_TRUE(frame().IsListItemSelected(3)) << "tile 0 is the bottom line";
  EXPECT_EQ(frame().MosaicView()->m_fit, 1);
}

TEST_F(GeneratorRunTest, TheMainViewOnTheBackgroundLayerShowsEachTileAtItsOwnSize) {
  // The statistics pass loads every tile into the current image and scales
  // it to the cell, the tile as loaded staying in the background meanwhile:
  // a main view showing that layer draws it at its 12 x 12, not at the cell's
  // 6 x 6.
  AddGreyTiles({40, 90, 140});
  SetFlatPicture(kPicture);
  UseSettings(6, 6, 3, 2, 2);
  g_pView->m_displayMode = 1;
  int looks = 0;
  testing_support::PaintingFrame painting(frame(), [&] {
    const CRkImage* tile = doc().m_pImage;
    if (!tile || tile->IsBackgroundEmpty() || tile->width != 6) return;
    ++looks;
    EXPECT_EQ(testing_support::DrawnExtent(testing_support::Shot(frame().MainView())), QSize(12, 12));
  });
  {
    platform::ScopedFrame scope(&painting);
    ASSERT_TRUE(Run(ids::ID_MOSAIC_RUN));
  }
  EXPECT_EQ(Messages(), std::vector<std::string>{"完了"});
  EXPECT_GT(looks, 0);
}

TEST_F(GeneratorRunTest, TintsAndBlendsTowardTheCellColour) {
  struct Case {
    int tint, strength, blend, transparency;
    Bgr expected;
  };
  // One grey tile 80 over a picture of red 200, green 100, blue 50.
  const Case cases[] = {
      {0, 100, 0, 50, Bgr{80, 80, 80}},
      {1, 100, 0, 50, Bgr{50, 100, 200}},
      {1, 50, 0, 50, Bgr{65, 90, 140}},   // (50 x target + 50 x 80) x 0.01
      {0, 100, 1, 100, Bgr{50, 100, 200}},
      {0, 100, 1, 0, Bgr{80, 80, 80}},
      {0, 100, 1, 34, Bgr{69, 86, 120}},  // 0.66 x 80 + 0.34 x picture, truncated
  };
  AddGreyTiles({80});
  for (const Case& c : cases) {
    platform::Script::Instance().Reset();
    SetFlatPicture(kPicture);
    UseSettings(6, 6, 4, 3, 0);
    doc().m_correctTiles = c.tint;
    doc().m_tileCorrectStrength = c.strength;
    doc().m_blendBack = c.blend;
    doc().m_backTransparency = c.transparency;
    ASSERT_TRUE(Run(ids::ID_MOSAIC_RUN));
    ASSERT_EQ(Messages(), std::vector<std::string>{"完了"});
    for (int cell = 0; cell < 12; ++cell)
      EXPECT_EQ(CellColor(cell % 4, cell / 4), c.expected) << "tint " << c.tint << " strength " << c.strength
                                                             << " blend " << c.blend << " at " << c.transparency;
  }
}

TEST_F(GeneratorRunTest, CorrectsThePictureTowardTheTiles) {
  // Tiles 100 and 120 at 50 %: each channel t is stretched from -100 .. 390
  // to 0 .. 255 and mixed half and half with itself: red 200 gives
  // (300 x 255 / 490 x 50 + 200 x 50) x 0.01 = 178.06, green 102, blue 64;
  // then shifted halfway to the tiles' mean 110: red (50 x 110 + 50 x 178)
  // x 0.01 = 144, green 106, blue 87.
  AddGreyTiles({100, 120});
  SetFlatPicture(kPicture);
  UseSettings(6, 6, 4, 3, 0);
  doc().m_correctBack = 1;
  doc().m_backCorrectStrength = 50;
  doc().m_blendBack = 1;
  doc().m_backTransparency = 100;  // the cells show the corrected picture
  ASSERT_TRUE(Run(ids::ID_MOSAIC_RUN));
  EXPECT_EQ(doc().m_cellMeanR, std::vector<double>(12, 144));
  EXPECT_EQ(doc().m_cellMeanG, std::vector<double>(12, 106));
  EXPECT_EQ(doc().m_cellMeanB, std::vector<double>(12, 87));
  EXPECT_EQ(CellColor(0, 0), (Bgr{87, 106, 144}));
}

TEST_F(GeneratorRunTest, TheSameSettingsAndTilesPlaceTheSameTiles) {
  const Bgr colors[] = {{10, 20, 30}, {200, 10, 10}, {10, 200, 10}, {10, 10, 200}, {120, 120, 120},
                        {60, 90, 30}, {30, 60, 90},  {240, 240, 240}};
  for (std::size_t i = 0; i < std::size(colors); ++i) AddTile(WriteTile("c" + std::to_string(i) + ".jpg", colors[i]));
  for (int space : {0, 1}) {
    std::vector<int> first;
    std::vector<BYTE> firstPixels;
    for (int run = 0; run < 2; ++run) {
      platform::Script::Instance().Reset();
      CLumarcDoc::ResetImage(doc().m_pMosaic, testing_support::MakePatternImage(13, 10, 5).release());
      UseSettings(6, 6, 4, 3, 0);
      doc().m_matchSpace = space;
      doc().m_candidateCount = 3;
      ASSERT_TRUE(Run(ids::ID_MOSAIC_RUN));
      ASSERT_EQ(Messages(), std::vector<std::string>{"完了"});
      if (run == 0) {
        first = doc().m_cellTiles;
        firstPixels = LayerBytes(*doc().m_pMosaic, doc().m_pMosaic->recordPixels);
      } else {
        EXPECT_EQ(doc().m_cellTiles, first) << "space " << space;
        EXPECT_EQ(LayerBytes(*doc().m_pMosaic, doc().m_pMosaic->recordPixels), firstPixels);
      }
    }
    ASSERT_EQ(first.size(), 12u);
    // Three candidates per cell: the draw spreads the tiles.
    EXPECT_GT(std::set<int>(first.begin(), first.end()).size(), 1u) << "space " << space;
  }
}

TEST_F(GeneratorRunTest, SpreadModeFollowsTheListOverTheCells) {
  // 12 tiles, 3 and 7 disabled, 4 x 5 cells: half an enabled tile per cell.
  std::vector<int> greys(12);
  for (int i = 0; i < 12; ++i) greys[static_cast<std::size_t>(i)] = 10 + 20 * i;
  AddGreyTiles(greys);
  doc().m_tileEnabled[3] = doc().m_tileEnabled[7] = 0;
  SetFlatPicture(kPicture, 13, 16);
  UseSettings(6, 6, 4, 5, 1);
  ASSERT_TRUE(Run(ids::ID_MOSAIC_RUN));
  EXPECT_EQ(doc().m_cellTiles,
            (std::vector<int>{0, 0, 1, 1, 2, 2, 4, 4, 5, 5, 6, 6, 8, 8, 9, 9, 10, 10, 11, 11}));
}

TEST_F(GeneratorRunTest, DisabledAndUnreadableTilesAreNeverPlaced) {
  AddGreyTiles({40});
  AddUnreadableTile("broken.jpg");
  AddGreyTiles({140, 190});
  doc().m_tileEnabled[2] = 0;
  SetFlatPicture(kPicture);
  UseSettings(6, 6, 4, 3, 2);
  ASSERT_TRUE(Run(ids::ID_MOSAIC_RUN));
  EXPECT_EQ(Messages(), std::vector<std::string>{"完了"});
  EXPECT_EQ(doc().m_cellTiles, (std::vector<int>{0, 3, 0, 3, 0, 3, 0, 3, 0, 3, 0, 3}));
  EXPECT_EQ(doc().m_tileEnabled, (std::vector<int>{1, 0, 0, 1})) << "the unreadable tile is disabled";
  EXPECT_EQ(doc().m_tileMeanR.size(), 4u) << "its statistics keep its place";
}

TEST_F(GeneratorRunTest, ATileMemoryCannotHoldEndsTheRunAsAStopWithTheMemoryMessage) {
  // Not an unreadable tile to skip: the run ends, the picture comes back.
  AddGreyTiles({40, 90});
  AddTile(WriteTile("large.jpg", Bgr{140, 140, 140}, 17, 15));
  AddGreyTiles({190});
  SetFlatPicture(kPicture);
  const auto before = LayerBytes(*doc().m_pMosaic, doc().m_pMosaic->recordPixels);
  UseSettings(6, 6, 4, 3, 2);
  {
    // The decoded picture of the 17 x 15 tile, however often it is asked for.
    alloc_probe::FailSize failing(platform::PackedBitmap::kHeaderSize + CRkImage::StrideOf(17) * 15, 0, 1 << 20);
    ASSERT_TRUE(Run(ids::ID_MOSAIC_RUN));
    EXPECT_GE(failing.Refused(), 1);
  }
  EXPECT_EQ(Messages(), std::vector<std::string>{"メモリが不足しています。"});
  EXPECT_EQ(doc().m_tileEnabled, (std::vector<int>{1, 1, 1, 1})) << "no tile put aside as unreadable";
  EXPECT_EQ(doc().m_busy, 0);
  EXPECT_TRUE(frame().IsFrameEnabled());
  EXPECT_FALSE(ProcessingDlg()->isVisible());
  EXPECT_EQ(LayerBytes(*doc().m_pMosaic, doc().m_pMosaic->recordPixels), before);
  EXPECT_EQ(doc().m_showingBefore, 1);
  EXPECT_FALSE(TempFilesLeft());
}

TEST_F(GeneratorRunTest, AScaledTileThatCannotBeSavedEndsTheRun) {
  // Not a tile put aside in the placement and the mosaic made of others:
  // the run ends as a stop does, saying why.
  struct Case {
    const char* what;
    bool memory;  // libjpeg can take no memory, else the file has no folder
    const char* message;
  };
  const Case cases[] = {{"encode short of memory", true, "メモリが不足しています。"},
                        {"no folder for the file", false, "ファイルを保存できませんでした。"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Refused memory of libjpeg's own needs malloc, which belongs to the
    // sanitizers where they run.
    if (c.memory && !alloc_probe::FailMalloc::Possible()) continue;
    platform::Script::Instance().Reset();
    ClearTiles();
    CLumarcDoc& d = doc();
    // Tiles libjpeg does not read: BMP files of the tile list's names.
    for (int g : {40, 90, 140}) {
      platform::PackedBitmap* bitmap = platform::IK5CreateImage(12, 12, 24, g, g, g);
      const std::string path = (dir_.path() / ("bmp_" + std::to_string(g) + ".jpg")).string();
      ASSERT_TRUE(platform::IK5BmpFileSave(path, bitmap));
      platform::IK5FreeMemory(bitmap);
      AddTile(path);
    }
    if (!c.memory) d.m_tileTempNames[1] = (dir_.path() / "missing" / "tvk_1.tmp").string();
    SetFlatPicture(kPicture);
    const auto before = LayerBytes(*d.m_pMosaic, d.m_pMosaic->recordPixels);
    UseSettings(6, 6, 4, 3, 2);
    {
      std::optional<alloc_probe::FailMallocFrom> failing;
      if (c.memory) {
        failing.emplace("libjpeg.so");
        ASSERT_TRUE(failing->Found());
      }
      ASSERT_TRUE(Run(ids::ID_MOSAIC_RUN));
      if (failing) {
        EXPECT_GE(failing->Refused(), 1);
      }
    }
    EXPECT_EQ(Messages(), std::vector<std::string>{c.message});
    EXPECT_EQ(d.m_tileEnabled, (std::vector<int>{1, 1, 1})) << "no tile put aside";
    EXPECT_EQ(d.m_busy, 0);
    EXPECT_TRUE(frame().IsFrameEnabled());
    EXPECT_FALSE(ProcessingDlg()->isVisible());
    EXPECT_EQ(LayerBytes(*d.m_pMosaic, d.m_pMosaic->recordPixels), before) << "the picture from before";
    EXPECT_EQ(d.m_showingBefore, 1);
    EXPECT_FALSE(TempFilesLeft());
    EXPECT_FALSE(fs::exists(dir_.path() / "missing"));
  }
}

TEST_F(GeneratorRunTest, AScaledTileThatCannotBeReadIsReplaced) {
  // Tile 1 is readable for the statistics, but its scaled file is spoilt
  // during the cell pass: placement disables it and chooses again.
  AddGreyTiles({40, 90, 140});
  SetFlatPicture(kPicture);
  UseSettings(6, 6, 4, 3, 2);
  const std::string temp1 = doc().m_tileTempNames[1];
  OnEventsHandedOn([this, temp1] {
    if (doc().m_cellMeanR.empty()) return false;
    std::ofstream(temp1, std::ios::trunc) << "spoilt";
    return true;
  });
  ASSERT_TRUE(Run(ids::ID_MOSAIC_RUN));
  EXPECT_EQ(Messages(), std::vector<std::string>{"完了"});
  // List order: tile 1 fails and the cursor moves one further, past tile 2,
  // to the start of the list.
  EXPECT_EQ(doc().m_cellTiles, (std::vector<int>{0, 0, 2, 0, 2, 0, 2, 0, 2, 0, 2, 0}));
  EXPECT_EQ(doc().m_tileEnabled, (std::vector<int>{1, 0, 1}));
}

TEST_F(GeneratorRunTest, TheStopButtonEndsARunInTheStatisticsPass) {
  AddGreyTiles({40, 90, 140, 190});
  SetFlatPicture(kPicture);
  const auto before = LayerBytes(*doc().m_pMosaic, doc().m_pMosaic->recordPixels);
  UseSettings(6, 6, 4, 3, 0);
  StopWhen([] { return true; });
  ASSERT_TRUE(Run(ids::ID_MOSAIC_RUN));
  EXPECT_TRUE(stopSeen_) << "the window and its button were usable during the run";
  EXPECT_EQ(Messages(), std::vector<std::string>{"処理を中止しました。"});
  // Usable again, with the picture from before.
  EXPECT_EQ(doc().m_busy, 0);
  EXPECT_TRUE(frame().IsFrameEnabled());
  EXPECT_FALSE(ProcessingDlg()->isVisible());
  ASSERT_EQ(doc().m_pMosaic->width, 13);
  EXPECT_EQ(LayerBytes(*doc().m_pMosaic, doc().m_pMosaic->recordPixels), before);
  EXPECT_EQ(doc().m_showingBefore, 1);
  EXPECT_FALSE(TempFilesLeft());
  EXPECT_TRUE(doc().m_cellTiles.empty());
  EXPECT_TRUE(Enabled(ids::ID_MOSAIC_RUN));

  // A second run goes through.
  platform::Script::Instance().Reset();
  ASSERT_TRUE(Run(ids::ID_MOSAIC_RUN));
  EXPECT_EQ(Messages(), std::vector<std::string>{"完了"});
  EXPECT_EQ(doc().m_cellTiles.size(), 12u);
}

TEST_F(GeneratorRunTest, TheStopButtonEndsARunBetweenBandsOfCells) {
  AddGreyTiles({40, 90, 140, 190});
  SetFlatPicture(kPicture);
  UseSettings(6, 6, 4, 3, 2);
  StopWhen([this] { return !doc().m_cellTiles.empty(); });
  ASSERT_TRUE(Run(ids::ID_MOSAIC_RUN));
  EXPECT_TRUE(stopSeen_);
  EXPECT_EQ(Messages(), std::vector<std::string>{"処理を中止しました。"});
  EXPECT_EQ(doc().m_cellTiles.size(), 4u) << "the top band was placed, the stop came before the next";
  EXPECT_EQ(doc().m_busy, 0);
  EXPECT_TRUE(frame().IsFrameEnabled());
  EXPECT_EQ(doc().m_pMosaic->width, 13) << "snapshot 0 shown again";
  EXPECT_EQ(doc().m_hasAfterSnapshot, 0);
  EXPECT_FALSE(TempFilesLeft());
  EXPECT_FALSE(Enabled(ids::ID_SAVE_ALL_TILES)) << "no export of a partial result";
}

TEST_F(GeneratorRunTest, APictureMemoryCannotBringBackAfterTheRunIsSaidToBeMemory) {
  // The run ends for want of memory and memory is still short as it brings
  // the picture back: the back command says so too, never that the file
  // could not be opened. A 54 x 5 picture's snapshot is as large as the
  // 17 x 15 tile's decoded picture, which one refusal covers.
  ASSERT_EQ(CRkImage::StrideOf(54) * 5, platform::PackedBitmap::kHeaderSize + CRkImage::StrideOf(17) * 15);
  AddGreyTiles({40, 90});
  AddTile(WriteTile("large.jpg", Bgr{140, 140, 140}, 17, 15));
  SetFlatPicture(kPicture, 54, 5);
  const CRkImage* picture = doc().m_pMosaic;
  const auto before = LayerBytes(*picture, picture->recordPixels);
  UseSettings(6, 6, 4, 3, 2);
  {
    alloc_probe::FailSize failing(CRkImage::StrideOf(54) * 5, 0, 1 << 20);
    ASSERT_TRUE(Run(ids::ID_MOSAIC_RUN));
    EXPECT_GE(failing.Refused(), 2);
  }
  EXPECT_EQ(Messages(), (std::vector<std::string>{"メモリが不足しています。", "メモリが不足しています。"}));
  EXPECT_EQ(doc().m_pMosaic, picture) << "the run ended before it changed the picture, which stays";
  EXPECT_EQ(LayerBytes(*doc().m_pMosaic, doc().m_pMosaic->recordPixels), before);
  EXPECT_EQ(doc().m_tileEnabled, (std::vector<int>{1, 1, 1}));
  EXPECT_EQ(doc().m_busy, 0);
  EXPECT_TRUE(frame().IsFrameEnabled());
  EXPECT_FALSE(TempFilesLeft());
}

TEST_F(GeneratorRunTest, TheProcessingWindowStaysUsableWhileTheFrameIsDisabled) {
  frame().DisableFrame();
  frame().MainView()->ShowProcessingDlg();
  CProcessingDlg* dlg = ProcessingDlg();
  ASSERT_NE(dlg, nullptr);
  auto* button = dlg->Item<QPushButton>(1248);
  EXPECT_EQ(dlg->windowTitle().toStdString(), "処理中");
  EXPECT_EQ(button->text().toStdString(), "中止");
  EXPECT_TRUE(dlg->isVisible());
  EXPECT_TRUE(button->isEnabled());
  EXPECT_FALSE(dlg->Item<QPushButton>(1)->isVisible());
  EXPECT_FALSE(dlg->Item<QPushButton>(2)->isVisible());
  QCoreApplication::processEvents();
  testing_support::MaybeScreenshot(dlg, "processing_window");
  doc().m_busy = 1;
  button->click();
  EXPECT_EQ(doc().m_busy, 0);
  EXPECT_FALSE(dlg->isVisible());
  frame().EnableFrame(true);
}

TEST_F(GeneratorRunTest, RefusesToStartWithoutTilesOrUsableSettings) {
  struct Case {
    std::string what;
    std::function<void(CLumarcDoc&)> setUp;
    std::string message;
  };
  const Case cases[] = {
      {"no tiles", [](CLumarcDoc&) {}, "使用可能なコマ画像がありません。"},
      {"every tile disabled",
       [this](CLumarcDoc& d) {
         AddGreyTiles({40, 90});
         d.m_tileEnabled = {0, 0};
       },
       "使用可能なコマ画像がありません。"},
      {"no cell size", [](CLumarcDoc& d) { d.m_cellWidth = 0; }, "フォトモザイク設定を確認してください。"},
      {"grid and size apart", [](CLumarcDoc& d) { d.m_mosaicWidth = 25; }, "フォトモザイク設定を確認してください。"},
      {"unknown pick mode", [](CLumarcDoc& d) { d.m_pickMode = 5; }, "フォトモザイク設定を確認してください。"},
      {"no picture", [](CLumarcDoc& d) { CLumarcDoc::ResetImage(d.m_pMosaic); }, "フォトモザイク設定を確認してください。"},
  };
  for (const Case& c : cases) {
    platform::Script::Instance().Reset();
    doc().m_tilePaths.clear();
    doc().m_tileEnabled.clear();
    if (c.what != "no tiles" && c.what != "every tile disabled") AddGreyTiles({40});
    SetFlatPicture(kPicture);
    UseSettings(6, 6, 4, 3, 0);
    c.setUp(doc());
    ASSERT_TRUE(Run(ids::ID_MOSAIC_RUN)) << c.what;
    EXPECT_EQ(Messages(), std::vector<std::string>{c.message}) << c.what;
    EXPECT_EQ(doc().m_busy, 0) << c.what;
    EXPECT_FALSE(fs::exists(doc().GetHistoryFileName(0))) << c.what;
    EXPECT_EQ(ProcessingDlg(), nullptr) << c.what << ": the window never showed";
  }
}

TEST_F(GeneratorRunTest, ARunWhoseEveryTileFailsEndsWithAMessage) {
  // Unreadable tile files, or scaled files spoilt before placement, in every
  // way of choosing: a message, never an endless choice.
  for (bool spoilScaled : {false, true}) {
    for (int mode : {0, 1, 2}) {
      platform::Script::Instance().Reset();
      ClearTiles();
      CLumarcDoc& d = doc();
      if (spoilScaled) {
        AddGreyTiles({40, 90});
        OnEventsHandedOn([this] {
          if (doc().m_cellMeanR.empty()) return false;
          for (const std::string& t : doc().m_tileTempNames) std::ofstream(t, std::ios::trunc) << "spoilt";
          return true;
        });
      } else {
        AddUnreadableTile("a.jpg");
        AddUnreadableTile("b.jpg");
      }
      SetFlatPicture(kPicture);
      UseSettings(6, 6, 4, 3, mode);
      ASSERT_TRUE(Run(ids::ID_MOSAIC_RUN));
      EXPECT_EQ(Messages(), std::vector<std::string>{"コマ画像を読み込めませんでした。"}) << mode << spoilScaled;
      EXPECT_EQ(d.m_busy, 0);
      EXPECT_TRUE(frame().IsFrameEnabled());
      EXPECT_FALSE(ProcessingDlg()->isVisible());
      EXPECT_EQ(d.m_pMosaic->width, 13) << "the picture from before";
      EXPECT_FALSE(TempFilesLeft());
    }
  }
}

TEST_F(GeneratorRunTest, ACandidateCountOfZeroCountsAsOne) {
  AddGreyTiles({40, 90, 140});
  SetFlatPicture(kPicture);
  UseSettings(6, 6, 4, 3, 0);
  doc().m_candidateCount = 0;
  ASSERT_TRUE(Run(ids::ID_MOSAIC_RUN));
  EXPECT_EQ(Messages(), std::vector<std::string>{"完了"});
  EXPECT_EQ(doc().m_cellTiles.size(), 12u);
}

TEST_F(GeneratorRunTest, OnePixelTilesAndPicturesMakeAMosaic) {
  AddTile(WriteTile("dot.jpg", Bgr{90, 90, 90}, 1, 1));
  AddTile(WriteTile("column.jpg", Bgr{30, 30, 30}, 1, 7));
  AddTile(WriteTile("row.jpg", Bgr{200, 200, 200}, 7, 1));
  SetFlatPicture(kPicture, 1, 1);
  UseSettings(6, 6, 2, 2, 2);
  ASSERT_TRUE(Run(ids::ID_MOSAIC_RUN));
  EXPECT_EQ(Messages(), std::vector<std::string>{"完了"});
  EXPECT_EQ(doc().m_pMosaic->width, 12);
  EXPECT_EQ(doc().m_cellTiles, (std::vector<int>{0, 1, 2, 0}));
  EXPECT_EQ(CellColor(0, 0), (Bgr{90, 90, 90}));
  EXPECT_EQ(CellColor(1, 0), (Bgr{30, 30, 30}));
}

TEST_F(GeneratorRunTest, LoadTileTempRefusesAFileOfAnotherSize) {
  AddGreyTiles({40});
  doc().m_cellWidth = doc().m_cellHeight = 6;
  auto wrong = testing_support::MakeImage(7, 6, [](int, int) { return Bgr{1, 1, 1}; });
  ASSERT_TRUE(wrong->SaveJpeg(doc().m_tileTempNames[0]));
  EXPECT_FALSE(doc().LoadTileTemp(0));
  EXPECT_EQ(doc().m_pTileImage, nullptr);
  auto right = testing_support::MakeImage(6, 6, [](int, int) { return Bgr{1, 1, 1}; });
  ASSERT_TRUE(right->SaveJpeg(doc().m_tileTempNames[0]));
  EXPECT_TRUE(doc().LoadTileTemp(0));
  EXPECT_FALSE(doc().LoadTileTemp(5)) << "no such tile";
  fs::remove(doc().m_tileTempNames[0]);
}

TEST_F(GeneratorRunTest, TilesOfOneNameKeepTheirOwnScaledFiles) {
  // Two tiles named alike in two folders.
  const std::string a = WriteTile("same.jpg", Bgr{40, 40, 40});
  fs::create_directories(dir_.path() / "other");
  const std::string b = (dir_.path() / "other" / "same.jpg").string();
  ASSERT_TRUE(testing_support::MakeImage(12, 12, [](int, int) { return Bgr{190, 190, 190}; })->SaveJpeg(b));
  AddTile(a);
  AddTile(b);
  SetFlatPicture(kPicture);
  UseSettings(6, 6, 4, 3, 2);
  ASSERT_TRUE(Run(ids::ID_MOSAIC_RUN));
  EXPECT_EQ(CellColor(0, 0), (Bgr{40, 40, 40}));
  EXPECT_EQ(CellColor(1, 0), (Bgr{190, 190, 190}));
}

TEST_F(GeneratorRunTest, TheRunIsOfferedOnceSettingsAreConfirmed) {
  EXPECT_FALSE(Enabled(ids::ID_MOSAIC_RUN));
  doc().m_settingsDone = 1;
  EXPECT_TRUE(Enabled(ids::ID_MOSAIC_RUN));
  doc().m_busy = 1;
  EXPECT_FALSE(Enabled(ids::ID_MOSAIC_RUN));
  doc().m_busy = 0;
  frame().MainView()->m_captureSession = 1;
  EXPECT_FALSE(Enabled(ids::ID_MOSAIC_RUN));
  frame().MainView()->m_captureSession = 0;
}

}  // namespace
}  // namespace generator_test
