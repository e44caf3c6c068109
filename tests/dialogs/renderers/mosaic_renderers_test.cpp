// The preview renderers of the mosaic, polygon mosaic and pattern dialogs:
// cells laid from the region's top-left pixel, rows downward.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "dialogs/renderers/BlockMosaicRenderers.h"
#include "dialogs/renderers/CellMosaicRenderers.h"
#include "dialogs/renderers/PolygonPatternRenderers.h"
#include "support/TestSupport.h"

using previews::PreviewBuffer;
using testing_support::Bgr;

namespace {

COLORREF Grey(int v) { return RGB(v, v, v); }

PreviewBuffer Make(int w, int h, const std::function<COLORREF(int x, int y)>& fn) {
  PreviewBuffer b(w, h);
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) b.Set(x, y, fn(x, y));
  return b;
}

PreviewBuffer Flat(int w, int h, COLORREF c) {
  return Make(w, h, [c](int, int) { return c; });
}

// Every pixel a colour of its own.
PreviewBuffer Numbered(int w, int h) {
  return Make(w, h,
              [](int x, int y) { return RGB((x * 37 + y * 11) % 256, (x * 5 + y * 53) % 256, (x ^ y) * 7 % 256); });
}

// The layer effect seen on the region turned upside down, turned back: a
// picture whose buffer rows (counted from the bottom) are the region's rows
// from the top, the effect run on it, its buffer rows read back in order.
PreviewBuffer EffectUpsideDown(const PreviewBuffer& region, const std::function<void(CRkImage&)>& effect) {
  auto img = testing_support::MakeImage(region.width, region.height, [&](int x, int y) {
    const BYTE* p = region.Pixel(x, y);
    return Bgr{p[0], p[1], p[2]};
  });
  effect(*img);
  PreviewBuffer out(region.width, region.height);
  for (int y = 0; y < region.height; ++y)
    for (int x = 0; x < region.width; ++x) {
      const Bgr c = testing_support::PixelAt(*img, img->recordPixels, x, y);
      out.Set(x, y, RGB(c.r, c.g, c.b));
    }
  return out;
}

::testing::AssertionResult SameBuffers(const PreviewBuffer& a, const PreviewBuffer& b) {
  if (a.width != b.width || a.height != b.height) return ::testing::AssertionFailure() << "sizes differ";
  for (int y = 0; y < a.height; ++y)
    for (int x = 0; x < a.width; ++x)
      if (a.At(x, y) != b.At(x, y))
        return ::testing::AssertionFailure() << "first difference at (" << x << ", " << y << ")";
  return ::testing::AssertionSuccess();
}

}  // namespace

// ---- Beads

TEST(BeadsPreview, LayoutOfTheStaggeredAndTheFlatLayer) {
  // Radius 3: a bead paints the 5 x 5 square of its centre (dx^2 + dy^2 < 9)
  // with mean 50 + light 100. Staggered rows -3, 3 (both from 0), 9 (from
  // 3), 15 (from 0); the flat layer of the double beads: rows 0, 6, 12 from
  // column 1. A squareness of 1 paints dx^2 + dy^2 < 16.
  const PreviewBuffer in = Flat(12, 12, Grey(50));
  const PreviewBuffer single = previews::PreviewBeads(in, 3, 100.0, 0.0, 0, false);
  const PreviewBuffer square = previews::PreviewBeads(in, 3, 100.0, 0.0, 1, false);
  const PreviewBuffer twice = previews::PreviewBeads(in, 3, 100.0, 0.0, 0, true);
  struct Case {
    int x, y, single, square, twice;
  };
  const Case cases[] = {
      {0, 0, 50, 150, 150},  // 3 from (0, 3); 1 from the flat bead (1, 0)
      {2, 1, 150, 150, 150}, {3, 3, 50, 150, 50},   {0, 9, 50, 150, 50},
      {6, 0, 50, 150, 150},  {3, 7, 150, 150, 150}, {11, 11, 150, 150, 150},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(single.At(c.x, c.y), Grey(c.single)) << c.x << "," << c.y;
    EXPECT_EQ(square.At(c.x, c.y), Grey(c.square)) << c.x << "," << c.y;
    EXPECT_EQ(twice.At(c.x, c.y), Grey(c.twice)) << c.x << "," << c.y;
  }
}

TEST(BeadsPreview, ShadeGrowsWithTheDistanceFromTheCentre) {
  // Light 100, shade position 100 (10 per pixel), around the bead at (6, 3).
  const PreviewBuffer out = previews::PreviewBeads(Flat(12, 12, Grey(50)), 3, 100.0, 100 * 0.1, 0, false);
  EXPECT_EQ(out.At(6, 3), Grey(150));
  EXPECT_EQ(out.At(7, 3), Grey(140));
  EXPECT_EQ(out.At(7, 4), Grey(135));  // 150 - 14.14
  EXPECT_EQ(out.At(8, 5), Grey(121));  // 150 - 28.28
  // Light 0 and shade 0: flat beads of the mean.
  const PreviewBuffer flat = previews::PreviewBeads(Numbered(30, 20), 4, 0.0, 0.0, 0, true);
  const PreviewBuffer again = previews::PreviewBeads(flat, 4, 0.0, 0.0, 0, true);
  EXPECT_NE(flat.At(8, 7), Numbered(30, 20).At(8, 7));
  EXPECT_EQ(flat.At(8, 7), flat.At(9, 7)) << "one colour per bead";
  EXPECT_EQ(flat.At(8, 7), again.At(8, 7)) << "averaging a flat bead changes nothing";
}

TEST(BeadsPreview, IsTheEffectOnTheRegionTurnedUpsideDown) {
  const PreviewBuffer in = Numbered(53, 41);
  for (bool twice : {false, true}) {
    const PreviewBuffer preview = previews::PreviewBeads(in, 5, 30.0, 2.5, 2, twice);
    const PreviewBuffer effect = EffectUpsideDown(in, [&](CRkImage& img) {
      twice ? img.MosaicBeadsDouble(5, 30.0, 2.5, 2) : img.MosaicBeadsSingle(5, 30.0, 2.5, 2);
    });
    EXPECT_TRUE(SameBuffers(preview, effect)) << twice;
  }
}

// ---- Circles

TEST(CirclesPreview, UniformRegionStaysButForTheEmptyDiscsAtTheBottom) {
  // 50 x 51, radius 10: the squares of the row at 60 reach row 50 with no
  // pixel of their discs; the discs of the row at 50 cover that row except
  // at columns 10 and 30.
  const PreviewBuffer out = previews::PreviewCircles(Flat(50, 51, Grey(255)), 10, 0);
  for (int y = 0; y < 51; ++y)
    for (int x = 0; x < 50; ++x) {
      const bool black = y == 50 && (x == 10 || x == 30);
      ASSERT_EQ(out.At(x, y), black ? Grey(0) : Grey(255)) << x << "," << y;
    }
  // Radius 3, squareness 2: (3 + 2)^2 > 2 x 9, every disc is a full square.
  const PreviewBuffer squares = previews::PreviewCircles(Flat(40, 30, Grey(90)), 3, 2);
  for (int y = 0; y < 30; ++y)
    for (int x = 0; x < 40; ++x) ASSERT_EQ(squares.At(x, y), Grey(90)) << x << "," << y;
}

TEST(CirclesPreview, DiscMeanLeavesOutThePixelsAtTheRadius) {
  // The disc of (20, 10), radius 10: 305 pixels strictly inside; the four
  // pixels at distance 10 straight from it are 255, the rest 3. With a
  // squareness of 1 the disc has 373 pixels, those four among them:
  // (3 x 369 + 4 x 255) / 373 = 5.7.
  const PreviewBuffer in = Make(60, 40, [](int x, int y) {
    const bool rim = (x == 30 && y == 10) || (x == 10 && y == 10) || (x == 20 && y == 0) || (x == 20 && y == 20);
    return rim ? Grey(255) : Grey(3);
  });
  EXPECT_EQ(previews::PreviewCircles(in, 10, 0).At(20, 10), Grey(3));
  EXPECT_EQ(previews::PreviewCircles(in, 10, 1).At(20, 10), Grey(5));
}

TEST(CirclesPreview, SquaresAndDiscsTakeTheMeansOfTheirOwnDiscs) {
  // Rows 0..9 dark, 10.. light; radius 5. Squares on the rows 0 (from -5),
  // 10 (from 0), ...; discs on the rows 5 (from 0), 15 (from 5), ...
  const PreviewBuffer in = Make(30, 30, [](int, int y) { return y < 10 ? Grey(0) : Grey(200); });
  const PreviewBuffer out = previews::PreviewCircles(in, 5, 0);
  EXPECT_EQ(out.At(5, 0), Grey(0)) << "the square of (5, 0), outside the discs of (0, 5) and (10, 5)";
  EXPECT_EQ(out.At(10, 5), Grey(0)) << "the disc of (10, 5) holds rows 1..9 only";
  EXPECT_EQ(out.At(5, 15), Grey(200)) << "the disc of (5, 15) holds rows 11..19 only";
  // The square of (0, 10): its disc has 39 pixels inside the region, 17 in
  // the dark rows and 22 in the light ones: 4400 / 39 = 112.8.
  EXPECT_EQ(out.At(0, 14), Grey(112));
}

// ---- Crystals

TEST(CrystalPreview, UpwardLetsTheLowerDiamondCoverAndDownwardTheUpper) {
  // Rows worth 10 y; radius 3; flat cells (light 0, shade 0). Upward: the
  // second pass walks the rows -3, 0, 3, 6, 9, ...; the diamonds of (3, 6)
  // and (3, 9) overlap at (3, 8), where the lower one, painted later, wins:
  // the mean of rows 6..11 is 85. Downward: rows 17, 14, 11, 8, ...; the
  // diamonds of (3, 11) and (3, 8) overlap at (3, 9), where the upper one
  // wins: the mean of rows 5..11 is 80.
  const PreviewBuffer in = Make(12, 12, [](int, int y) { return Grey(10 * y); });
  EXPECT_EQ(previews::PreviewCrystal(in, previews::CrystalLayout::kUpward, 3, 0.0, 0.0).At(3, 8), Grey(85));
  EXPECT_EQ(previews::PreviewCrystal(in, previews::CrystalLayout::kDownward, 3, 0.0, 0.0).At(3, 9), Grey(80));
}

TEST(CrystalPreview, ShadeOfTheRimAndTheHiddenTypes) {
  // Shade 25.5 with light 0: a pixel 10 steps from its centre turns black.
  const PreviewBuffer out =
      previews::PreviewCrystal(Flat(40, 40, Grey(200)), previews::CrystalLayout::kType4, 10, 0.0, 25.5);
  // Type 4: squares centred at (5, 0), (25, 0), ...; (15, 0) lies on the
  // edge shared by (5, 0) and (25, 0), the later one: |dx| = 10.
  EXPECT_EQ(out.At(15, 0), Grey(0));
  EXPECT_EQ(out.At(25, 0), Grey(200));
  EXPECT_EQ(out.At(26, 1), Grey(149));  // 200 - 51
  // Type 1: diamonds on every row r apart, from 0 then r.
  const PreviewBuffer one =
      previews::PreviewCrystal(Flat(40, 40, Grey(20)), previews::CrystalLayout::kType1, 10, 100.0, 1.0);
  EXPECT_EQ(one.At(0, 0), Grey(120));
  EXPECT_EQ(one.At(10, 10), Grey(120));
  EXPECT_EQ(one.At(5, 5), Grey(110));  // from (10, 10) or (0, 0): 10 away
}

TEST(CrystalPreview, IsTheEffectOnTheRegionTurnedUpsideDown) {
  // On screen "上向き" stacks the lower diamonds over the upper ones, as
  // MosaicCrystalUp does in picture terms; turned upside down that is
  // MosaicCrystalDown.
  const PreviewBuffer in = Numbered(47, 38);
  EXPECT_TRUE(SameBuffers(previews::PreviewCrystal(in, previews::CrystalLayout::kUpward, 4, 40.0, 3.0),
                          EffectUpsideDown(in, [](CRkImage& img) { img.MosaicCrystalDown(4, 40.0, 3.0); })));
  EXPECT_TRUE(SameBuffers(previews::PreviewCrystal(in, previews::CrystalLayout::kDownward, 4, 40.0, 3.0),
                          EffectUpsideDown(in, [](CRkImage& img) { img.MosaicCrystalUp(4, 40.0, 3.0); })));
}

// ---- Weaves

TEST(WeavePreview, ProfilesAsSeenOnScreen) {
  // Radius 10, light 100, shade 10 on a flat 40: cross-weave cells centred
  // at x = 5, 25, 45 on rows 0, 20, 40. A shared column takes the later cell.
  const PreviewBuffer in = Flat(60, 45, Grey(40));
  struct Case {
    const char* name;
    int mode, button;
    double shade;
    int x, y, value;
  };
  const Case cases[] = {
      {"右から brightens to the right", 0, 0, 10.0, 14, 0, 230},
      {"右から, next cell", 0, 0, 10.0, 16, 0, 50},
      {"右から, shared column", 0, 0, 10.0, 15, 0, 40},
      {"左から", 0, 1, 10.0, 14, 0, 50},
      {"上から darkens toward the bottom", 0, 2, 10.0, 5, 23, 110},
      {"上から, above the centre", 0, 2, 10.0, 5, 17, 170},
      {"下から", 0, 3, 10.0, 5, 23, 170},
      {"上下１", 0, 6, 10.0, 5, 17, 110},
      {"編目１, row 1 column 1: dx^2 - dy^2", 0, 8, 1.0, 7, 0, 136},
      {"編目１, row 1 column 2: dy^2 - dx^2", 0, 8, 1.0, 27, 0, 144},
      {"編目１, row 2 column 1", 0, 8, 1.0, 7, 20, 144},
      {"編目２, row 1 column 1: neither divisible by 3", 0, 9, 1.0, 7, 0, 136},
      {"編目２, row 1 column 3", 0, 9, 1.0, 47, 0, 144},
      {"球面", 0, 10, 10.0, 8, 4, 90},  // 140 - 10 x 5
      {"四角錘", 0, 11, 10.0, 8, 4, 70},
      {"diagonal 上から", 1, 2, 10.0, 0, 3, 110},
      {"diagonal 編目２: dy^2 - dx^2", 1, 9, 1.0, 2, 0, 144},
  };
  for (const Case& c : cases) {
    const PreviewBuffer out = previews::PreviewWeave(in, c.mode, 10, 100.0, c.shade, c.button);
    EXPECT_EQ(out.At(c.x, c.y), Grey(c.value)) << c.name;
  }
}

TEST(WeavePreview, DiagonalCellsLeaveNoGapAndOtherModesNothing) {
  const PreviewBuffer out = previews::PreviewWeave(Numbered(50, 37), 1, 6, 0.0, 0.0, 0);
  const PreviewBuffer flat = previews::PreviewWeave(Flat(50, 37, Grey(40)), 1, 6, 100.0, 0.0, 0);
  for (int y = 0; y < 37; ++y)
    for (int x = 0; x < 50; ++x) ASSERT_EQ(flat.At(x, y), Grey(140)) << x << "," << y;
  EXPECT_NE(out.At(20, 20), Numbered(50, 37).At(20, 20));
  EXPECT_TRUE(SameBuffers(previews::PreviewWeave(Numbered(50, 37), 2, 6, 100.0, 10.0, 0), Numbered(50, 37)));
}

TEST(WeavePreview, IsTheEffectOnTheRegionTurnedUpsideDown) {
  // The effect's type of each button; upside down, "上から" (10) and
  // "下から" (9) trade places, the other profiles do not depend on the sign
  // of dy.
  const int typeOfButton[12] = {5, 4, 10, 9, 2, 3, 7, 8, 1, 6, 11, 12};
  const PreviewBuffer in = Numbered(61, 44);
  for (int mode : {0, 1}) {
    for (int button = 0; button < 12; ++button) {
      int type = typeOfButton[button];
      if (type == 9 || type == 10) type = 19 - type;
      const double shade = button == 8 || button == 9 ? 100 * (1.0 / 255) : 4.0;
      const PreviewBuffer preview = previews::PreviewWeave(in, mode, 7, 60.0, shade, button);
      const PreviewBuffer effect = EffectUpsideDown(in, [&](CRkImage& img) {
        mode == 0 ? img.MosaicWeaveCross(7, 60.0, shade, type) : img.MosaicWeaveDiagonal(7, 60.0, shade, type);
      });
      EXPECT_TRUE(SameBuffers(preview, effect)) << "mode " << mode << " button " << button;
    }
  }
}

// ---- Chocolate

TEST(ChocolatePreview, BevelsOfOneBlock) {
  // 6 x 5 block, depth 2, 陰陽 50 on 100: the left band and the top
  // triangle 150, the right band (three columns) and the bottom triangle 50.
  const PreviewBuffer out = previews::PreviewChocolate(Flat(6, 5, Grey(100)), 6, 5, 2, 50, 50, 1, true);
  const int expected[5][6] = {{150, 150, 150, 150, 150, 50},
                              {150, 150, 150, 150, 50, 50},
                              {150, 150, 100, 50, 50, 50},
                              {150, 50, 50, 50, 50, 50},
                              {50, 50, 50, 50, 50, 50}};
  for (int y = 0; y < 5; ++y)
    for (int x = 0; x < 6; ++x) EXPECT_EQ(out.At(x, y), Grey(expected[y][x])) << x << "," << y;
  // A negative 陰陽 turns the bevel around.
  const PreviewBuffer turned = previews::PreviewChocolate(Flat(6, 5, Grey(100)), 6, 5, 2, -50, -50, 1, true);
  EXPECT_EQ(turned.At(0, 0), Grey(50));
  EXPECT_EQ(turned.At(5, 4), Grey(150));
  EXPECT_EQ(turned.At(2, 2), Grey(100));
}

TEST(ChocolatePreview, FeedStaggersRowsOrColumns) {
  // Flat 100, 陰陽 50. Depth 0: only the last column of each block is dark.
  const PreviewBuffer in = Flat(40, 24, Grey(100));
  struct Case {
    const char* name;
    int bw, bl, d, feed;
    bool rows;
    int x, y, value;
  };
  const Case cases[] = {
      {"feed 1: block edges every 10 columns", 10, 8, 0, 1, true, 9, 12, 50},
      {"feed 1", 10, 8, 0, 1, true, 4, 12, 100},
      {"feed 2: the second row shifted by 5", 10, 8, 0, 2, true, 4, 12, 50},
      {"feed 2", 10, 8, 0, 2, true, 9, 12, 100},
      {"feed 2: the first row unshifted", 10, 8, 0, 2, true, 9, 0, 50},
      {"width 5, feed 10: no stagger", 5, 8, 0, 10, true, 4, 12, 50},
      {"depth 0 leaves the bottom rows flat", 10, 8, 0, 1, true, 3, 7, 100},
      // Columns, length 8, feed 2: the second column starts 4 rows lower.
      {"columns: the first column's top row", 10, 8, 2, 2, false, 2, 0, 150},
      {"columns: the second column's middle", 10, 8, 2, 2, false, 12, 0, 100},
      {"columns: the second column's top row", 10, 8, 2, 2, false, 12, 4, 150},
      {"columns: the first column's middle", 10, 8, 2, 2, false, 2, 4, 100},
  };
  for (const Case& c : cases) {
    const PreviewBuffer out = previews::PreviewChocolate(in, c.bw, c.bl, c.d, 50, 50, c.feed, c.rows);
    EXPECT_EQ(out.At(c.x, c.y), Grey(c.value)) << c.name;
  }
}

TEST(ChocolatePreview, BlocksTakeTheTruncatedMeanOfTheirPixelsInside) {
  // Blocks 4 x 4: columns 0, 0, 1, 1 give 0.5, truncated to 0; the block
  // cut by the region's edge averages its columns 40, 50, 60 only.
  const int column[7] = {0, 0, 1, 1, 40, 50, 60};
  const PreviewBuffer in = Make(7, 4, [&](int x, int) { return Grey(column[x]); });
  const PreviewBuffer out = previews::PreviewChocolate(in, 4, 4, 0, 0, 0, 1, true);
  EXPECT_EQ(out.At(1, 1), Grey(0));
  EXPECT_EQ(out.At(5, 1), Grey(50));
}

// ---- Cylinders

TEST(CylinderPreview, DefaultsShadeAlongTheLength) {
  // Width 100, length 50, light 100, shade 5, on a flat 60.
  const PreviewBuffer out = previews::PreviewCylinders(Flat(120, 110, Grey(60)), 100, 50, 100.0, 5.0, 0, 1, true);
  EXPECT_EQ(out.At(10, 0), Grey(35));   // 160 - 125
  EXPECT_EQ(out.At(10, 49), Grey(40));  // 160 - 120
  EXPECT_EQ(out.At(10, 25), Grey(160));
  EXPECT_EQ(out.At(10, 50), Grey(35));
  EXPECT_EQ(out.At(110, 75), Grey(160));
}

TEST(CylinderPreview, FeedShiftsAndRoundness) {
  struct Case {
    const char* name;
    int w, l, roundness, feed;
    bool rows;
    int x, y, value;
  };
  // Flat 60, light 100, shade 1.
  const Case cases[] = {
      {"rows, feed 3: row 0 brightest at 50", 100, 50, 1, 3, true, 50, 0, 160},
      {"rows, feed 3: row 1 shifted 33 (cell at 33)", 100, 50, 1, 3, true, 83, 60, 160},
      {"rows, feed 3: row 1 at 50 is 33 off", 100, 50, 1, 3, true, 50, 60, 127},
      {"rows, feed 3: row 2 shifted 66 (cell at -34)", 100, 50, 1, 3, true, 16, 110, 160},
      {"columns, feed 3: column 0 brightest at row 25", 20, 50, 0, 3, false, 5, 25, 160},
      {"columns, feed 3: column 1 shifted 16", 20, 50, 0, 3, false, 25, 41, 160},
      {"columns, feed 3: column 2 shifted 32", 20, 50, 0, 3, false, 45, 57, 160},
      {"columns: shift divides the length first", 20, 50, 0, 3, false, 45, 58, 159},
  };
  const PreviewBuffer in = Flat(120, 150, Grey(60));
  for (const Case& c : cases) {
    const PreviewBuffer out = previews::PreviewCylinders(in, c.w, c.l, 100.0, 1.0, c.roundness, c.feed, c.rows);
    EXPECT_EQ(out.At(c.x, c.y), Grey(c.value)) << c.name;
  }
  // An odd width across: 0 at w / 2, one more per pixel to both sides.
  const PreviewBuffer odd = previews::PreviewCylinders(Flat(5, 4, Grey(60)), 5, 4, 100.0, 10.0, 1, 1, true);
  const int row[5] = {140, 150, 160, 150, 140};
  for (int x = 0; x < 5; ++x) EXPECT_EQ(odd.At(x, 2), Grey(row[x])) << x;
  // A roundness that names no direction renders nothing.
  EXPECT_TRUE(
      SameBuffers(previews::PreviewCylinders(Numbered(30, 20), 5, 4, 100.0, 10.0, 2, 1, true), Numbered(30, 20)));
}

TEST(CylinderPreview, CellPartlyInsideTakesTheMeanOfItsPart) {
  const PreviewBuffer in = Make(10, 6, [](int x, int) { return x < 5 ? Grey(0) : Grey(200); });
  const PreviewBuffer out = previews::PreviewCylinders(in, 100, 50, 0.0, 0.0, 0, 1, true);
  EXPECT_EQ(out.At(0, 0), Grey(100));
  EXPECT_EQ(out.At(9, 5), Grey(100));
}

// ---- Polygon mosaics

TEST(PolygonMosaicPreview, TriangleStripsRun17RowsApartFromRowMinus2) {
  // Side 20: strips between rows -2, 15, 32. A step between rows 14 and 15
  // lies on a strip edge and stays; one row higher it is averaged away.
  const PreviewBuffer onEdge = Make(70, 40, [](int, int y) { return y < 15 ? Grey(0) : Grey(200); });
  EXPECT_TRUE(SameBuffers(previews::PreviewPolygonMosaic(onEdge, 0, 20), onEdge));
  const PreviewBuffer offEdge = Make(70, 40, [](int, int y) { return y < 14 ? Grey(0) : Grey(200); });
  const PreviewBuffer out = previews::PreviewPolygonMosaic(offEdge, 0, 20);
  EXPECT_NE(out.At(30, 14), Grey(200));
  EXPECT_EQ(out.At(30, 20), Grey(200));
}

TEST(PolygonMosaicPreview, FlatRegionsStayAndOtherModesRenderNothing) {
  for (int mode : {0, 1, 2})
    for (int side : {5, 20, 100}) {
      const PreviewBuffer flat = Flat(57, 43, RGB(10, 120, 230));
      EXPECT_TRUE(SameBuffers(previews::PreviewPolygonMosaic(flat, mode, side), flat)) << mode << " " << side;
    }
  EXPECT_TRUE(SameBuffers(previews::PreviewPolygonMosaic(Numbered(30, 30), 3, 20), Numbered(30, 30)));
}

TEST(PolygonMosaicPreview, IsTheEffectOnTheRegionTurnedUpsideDown) {
  const PreviewBuffer in = Numbered(83, 61);
  for (int side : {5, 8, 20}) {
    EXPECT_TRUE(SameBuffers(previews::PreviewPolygonMosaic(in, 0, side),
                            EffectUpsideDown(in, [&](CRkImage& img) { img.TileTriangles(side); })));
    EXPECT_TRUE(SameBuffers(previews::PreviewPolygonMosaic(in, 1, side),
                            EffectUpsideDown(in, [&](CRkImage& img) { img.TileDiamonds(side); })));
    EXPECT_TRUE(SameBuffers(previews::PreviewPolygonMosaic(in, 2, side),
                            EffectUpsideDown(in, [&](CRkImage& img) { img.TileHexagons(side); })));
  }
  // A region narrower than one cell: each pixel takes the mean of its
  // cell's part inside.
  const PreviewBuffer small = Make(4, 3, [](int x, int) { return Grey(10 * x); });
  EXPECT_EQ(previews::PreviewPolygonMosaic(small, 2, 50).At(0, 0), Grey(15));
}

// ---- Patterns

namespace {
// Size 20, radius 16: the hexagon of the second pass at (1, 1) has its
// corners at (10, -2), (0, 15), (10, 32), (30, 32), (40, 15), (30, -2) and
// its centre at (20, 15).
constexpr COLORREF kCell = RGB(200, 100, 50);
constexpr COLORREF kBack = RGB(0, 0, 255);
COLORREF Plus(COLORREF c, int v) {
  auto ch = [v](int x) { return x + v > 255 ? 255 : (x + v < 0 ? 0 : x + v); };
  return RGB(ch(GetRValue(c)), ch(GetGValue(c)), ch(GetBValue(c)));
}
}  // namespace

TEST(PatternPreview, DiscRadiusIsStrict) {
  using previews::PatternPreview;
  const PreviewBuffer in = Flat(48, 40, kCell);
  const PreviewBuffer discs = previews::PreviewPattern(in, PatternPreview::kDiscs, 20, 16.0 / 20, 5, 50, kBack, 0);
  EXPECT_EQ(discs.At(35, 15), kCell);
  EXPECT_EQ(discs.At(36, 15), kBack) << "16 pixels right of the centre";
  EXPECT_EQ(discs.At(5, 15), kCell);
  EXPECT_EQ(discs.At(4, 15), kBack);
  const PreviewBuffer numbered = Numbered(48, 40);
  const PreviewBuffer textured =
      previews::PreviewPattern(numbered, PatternPreview::kDiscsTextured, 20, 16.0 / 20, 5, 50, kBack, 0);
  EXPECT_EQ(textured.At(35, 15), numbered.At(35, 15));
  EXPECT_EQ(textured.At(36, 15), kBack);
  const PreviewBuffer raised =
      previews::PreviewPattern(numbered, PatternPreview::kRaised, 20, 16.0 / 20, 5, 50, kBack, 0);
  EXPECT_EQ(raised.At(20, 15), Plus(numbered.At(20, 15), 50));
  EXPECT_EQ(raised.At(23, 19), Plus(numbered.At(23, 19), 25)) << "5 from the centre";
  EXPECT_EQ(raised.At(36, 15), numbered.At(36, 15));
}

TEST(PatternPreview, HighlightFollowsTheLightPositionOnScreen) {
  using previews::PatternPreview;
  const PreviewBuffer in = Flat(48, 40, kCell);
  struct Case {
    int light;
    int hx, hy;  // the highlight in the hexagon around (20, 15)
  };
  const Case cases[] = {
      {0, 20, 15},  // the centre
      {1, 10, 9},   // ((10, -2) + (0, 15) + (20, 15)) / 3: upper left
      {4, 30, 20},  // ((30, 32) + (40, 15) + (20, 15)) / 3: lower right
      {5, 20, 26},  // ((10, 32) + (30, 32) + (20, 15)) / 3: bottom
  };
  for (const Case& c : cases) {
    const PreviewBuffer out = previews::PreviewPattern(in, PatternPreview::kSpheres, 20, 0.8, 5, 50, kBack, c.light);
    EXPECT_EQ(out.At(c.hx, c.hy), Plus(kCell, 50)) << c.light;
    EXPECT_EQ(out.At(c.hx + 1, c.hy), Plus(kCell, 45)) << c.light;
    const PreviewBuffer textured =
        previews::PreviewPattern(in, PatternPreview::kSpheresTextured, 20, 0.8, 5, 50, kBack, c.light);
    EXPECT_EQ(textured.At(c.hx, c.hy), Plus(kCell, 50)) << c.light;
  }
  // Light at the centre: 10 pixels away the sphere is its mean again.
  EXPECT_EQ(previews::PreviewPattern(in, PatternPreview::kSpheres, 20, 0.8, 5, 50, kBack, 0).At(20, 25), kCell);
}

TEST(PatternPreview, HoneycombFillsTheRegionEdgeToEdge) {
  using previews::PatternPreview;
  // Ratio 1.1: every pixel of a cell lies in its disc; cell sizes 4
  // (row pitch 3, side points on row 0) to 100, and a region smaller than
  // one cell.
  for (int a : {4, 5, 20, 100})
    for (auto [w, h] : {std::pair{48, 40}, std::pair{3, 2}}) {
      const PreviewBuffer out =
          previews::PreviewPattern(Flat(w, h, kCell), PatternPreview::kSpheres, a, 1.1, 1, 1, kBack, 0);
      for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) ASSERT_NE(out.At(x, y), kBack) << a << ": " << x << "," << y;
    }
}

TEST(PatternPreview, TexturedKindsAreTheEffectOnTheRegionTurnedUpsideDown) {
  // Upside down, the light positions of the upper corners become those of
  // the lower ones.
  using previews::PatternPreview;
  const PreviewBuffer in = Numbered(71, 52);
  for (int light = 0; light <= 6; ++light) {
    const int flipped = light == 0 ? 0 : 7 - light;
    EXPECT_TRUE(SameBuffers(
        previews::PreviewPattern(in, PatternPreview::kSpheresTextured, 13, 0.7, 3, 20, kBack, light),
        EffectUpsideDown(in, [&](CRkImage& img) { img.PatternSpheresTextured(13, 3, 20, 0.7, 0, 0, 255, flipped); })))
        << light;
  }
  EXPECT_TRUE(SameBuffers(previews::PreviewPattern(in, PatternPreview::kRaised, 9, 0.9, 4, 30, kBack, 0),
                          EffectUpsideDown(in, [](CRkImage& img) { img.PatternRaised(9, 4, 30, 0.9); })));
  EXPECT_TRUE(SameBuffers(previews::PreviewPattern(in, PatternPreview::kDiscsTextured, 11, 0.5, 0, 0, kBack, 0),
                          EffectUpsideDown(in, [](CRkImage& img) { img.PatternDiscsTextured(11, 0.5, 0, 0, 255); })));
}
