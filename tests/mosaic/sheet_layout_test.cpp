// The sheet layout rule, checked against worked cases.
#include <gtest/gtest.h>

#include "mosaic/SheetLayout.h"

using namespace mosaic;

TEST(SheetLayout, WorkedCases) {
  struct Case {
    int width, height, columns, rows, ta, td, longSide;
    int sa, sd, tw, th, sw, sh;
  };
  const Case cases[] = {
      // Tall: th = 7000 / 15 = 466, tw = trunc(1000 / 1500 * 7000) / 10 = 4666 / 10.
      {2000, 3000, 20, 30, 10, 15, 7000, 2, 2, 466, 466, 4660, 6990},
      // Square extent takes the wide branch.
      {3000, 2000, 30, 20, 10, 10, 10000, 3, 2, 1000, 1000, 10000, 10000},
      // 23 / 40 * 3000 is 1724.9999999999998 in doubles: 1724, not 1725.
      {46, 80, 2, 2, 1, 1, 3000, 2, 2, 1724, 3000, 1724, 3000},
      // Seven across a mosaic of 20 columns: three sheets, the last one short.
      {2000, 3000, 20, 30, 7, 15, 7000, 3, 2, 466, 466, 3262, 6990},
      // More tiles per sheet than the mosaic has: one sheet.
      {300, 200, 3, 2, 10, 15, 7000, 1, 1, 466, 466, 4660, 6990},
      {300, 200, 3, 2, 2, 2, 3000, 2, 1, 1500, 1500, 3000, 3000},
      // Wide: th = trunc(350 / 900 * 7000) / 7 = 2722 / 7.
      {900, 350, 9, 7, 9, 7, 7000, 1, 1, 777, 388, 6993, 2716},
  };
  for (const Case& c : cases) {
    SheetLayout layout;
    const LayoutStatus status =
        ComputeSheetLayout(c.columns, c.rows, c.width / c.columns, c.height / c.rows, c.ta, c.td, c.longSide, layout);
    EXPECT_EQ(status, LayoutStatus::kOk) << c.width << "x" << c.height;
    EXPECT_EQ(layout.sheetsAcross, c.sa) << c.width << "x" << c.height;
    EXPECT_EQ(layout.sheetsDown, c.sd);
    EXPECT_EQ(layout.tileWidth, c.tw) << c.width << "x" << c.height;
    EXPECT_EQ(layout.tileHeight, c.th) << c.width << "x" << c.height;
    EXPECT_EQ(layout.sheetWidth, c.sw);
    EXPECT_EQ(layout.sheetHeight, c.sh);
  }
}

TEST(SheetLayout, RefusalsInsteadOfDivisionsByZero) {
  SheetLayout layout;
  EXPECT_EQ(ComputeSheetLayout(20, 30, 100, 100, 0, 15, 7000, layout), LayoutStatus::kNoTiles);
  EXPECT_EQ(ComputeSheetLayout(20, 30, 100, 100, 10, 0, 7000, layout), LayoutStatus::kNoTiles);
  // Negative counts give sheet counts below 1.
  EXPECT_EQ(ComputeSheetLayout(20, 30, 100, 100, -1, 15, 7000, layout), LayoutStatus::kCountOutOfRange);
  // -30 across 20 columns rounds up to one sheet, but its extent is negative.
  EXPECT_EQ(ComputeSheetLayout(20, 30, 100, 100, -30, 15, 7000, layout), LayoutStatus::kTooSmall);
  // 8000 tiles down a 7000-pixel sheet: tiles of no pixels.
  EXPECT_EQ(ComputeSheetLayout(20, 30, 100, 100, 10, 8000, 7000, layout), LayoutStatus::kTooSmall);
  EXPECT_EQ(layout.tileHeight, 0);
  // Huge counts neither overflow nor divide by zero.
  EXPECT_EQ(ComputeSheetLayout(20, 30, 100, 100, 99999999, 99999999, 7000, layout), LayoutStatus::kTooSmall);
  EXPECT_EQ(SheetCount(20, 0), 0);
}

TEST(SheetLayout, CountsRoundUp) {
  EXPECT_EQ(SheetCount(20, 7), 3);
  EXPECT_EQ(SheetCount(21, 7), 3);
  EXPECT_EQ(SheetCount(22, 7), 4);
  EXPECT_EQ(SheetCount(3, 10), 1);
}

TEST(SheetLayout, PaperHints) {
  EXPECT_EQ(PaperHint(3000), "最適な用紙サイズ：Ｌ版");
  EXPECT_EQ(PaperHint(4000), "最適な用紙サイズ：２Ｌ版");
  EXPECT_EQ(PaperHint(5000), "最適な用紙サイズ：Ａ５");
  EXPECT_EQ(PaperHint(6000), "最適な用紙サイズ：Ｂ５");
  EXPECT_EQ(PaperHint(7000), "最適な用紙サイズ：Ａ４");
  EXPECT_EQ(PaperHint(8000), "最適な用紙サイズ：Ｂ４");
  EXPECT_EQ(PaperHint(9000), "最適な用紙サイズ：Ｂ４");
  EXPECT_EQ(PaperHint(10000), "最適な用紙サイズ：Ａ３");
  EXPECT_EQ(PaperHint(0), "");
}

TEST(SheetLayout, TilePlacementFromTheTop) {
  // Tile row 0 of a sheet of 3 rows of 50 pixels lies at the top: buffer row 100.
  EXPECT_EQ(TileCanvasBufferRow(0, 3, 50), 100);
  EXPECT_EQ(TileCanvasBufferRow(2, 3, 50), 0);
  EXPECT_EQ(TileCanvasX(2, 40), 80);
}
