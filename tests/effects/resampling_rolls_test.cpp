/*
 * Tests CRkImage resampling (nearest, bilinear, smooth shrink) and the horizontal and vertical
 * rolls by checking result sizes, which source pixels feed each result pixel, clamped shading and
 * offset wrap. Each effect replaces the record with one of the new size while the background keeps
 * the old one. The helpers build pictures column by column from blue bytes and read record rows
 * back. Later cases pin one progress step per result row and show what happens with tiny, empty
 * and below-one sizes.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "effects/EffectsTestUtil.h"

using effects_test::Grey;
using effects_test::kWhite;
using effects_test::ProgressSteps;
using effects_test::Rec;
using effects_test::Uniform;
using testing_support::Bgr;
using testing_support::LayerBytes;
using testing_support::MakeImage;
using testing_support::MakePatternImage;

namespace {

// Blue bytes of record row y.
std::vector<int> BlueRow(const CRkImage& img, int y) {
  std::vector<int> v;
  // Uses the image's current width, so after a resize this reads the result row.
  for (int x = 0; x < img.width; ++x) v.push_back(Rec(img, x, y).b);
  return v;
}

std::unique_ptr<CRkImage> Columns(std::vector<int> blue, int h = 1) {
  // The lambda copies the vector, so the image callback still owns its values; every row gets the
  // same columns.
  return MakeImage(static_cast<int>(blue.size()), h, [blue](int x, int) { return Bgr{blue[x], 0, 0}; });
}

}  // namespace

TEST(ScaleNearest, SameWidthLosesTheLastColumn) {
  // sx = 4 / 3: source columns 0, 1, 2, 2.
  auto img = Columns({10, 20, 30, 40});
  img->ScaleNearest(4, 1);
  EXPECT_EQ(BlueRow(*img, 0), (std::vector<int>{10, 20, 30, 30}));
}

TEST(ScaleNearest, TwoToFour) {
  auto img = Columns({10, 20}, 2);
  img->ScaleNearest(4, 2);
  EXPECT_EQ(img->width, 4);
  EXPECT_EQ(img->height, 2);
  // sx = 4 / 1 gives factor 0.25; trunc(x × 0.25 + 0.5) for x = 0..3 is 0, 0, 1, 1, so each source
  // column appears twice.
  EXPECT_EQ(BlueRow(*img, 0), (std::vector<int>{10, 10, 20, 20}));
}

TEST(ScaleNearest, RowsFromTheBottom) {
  // 1 × 3 to 1 × 5: sy = 5 / 2, rows trunc(y × 0.4 + 0.5) = 0, 0, 1, 1, 2.
  auto img = MakeImage(1, 3, [](int, int y) { return Grey(10 * (y + 1)); });
  img->ScaleNearest(1, 5);
  const int want[5] = {10, 10, 20, 20, 30};
  for (int y = 0; y < 5; ++y) EXPECT_EQ(Rec(*img, 0, y), Grey(want[y])) << y;
}

TEST(ScaleBilinear, NeverReachesTheRightColumn) {
  // X = 0, 0.25, 0.5, 0.75 between 0 and 100; a 1-row source has an infinite
  // vertical factor and reads only its row 0.
  for (int h : {1, 2}) {
    auto img = Columns({0, 100}, h);
    img->ScaleBilinear(4, h);
    // With h = 2 both source rows are equal, so either vertical weighting gives the same row.
    for (int y = 0; y < h; ++y) EXPECT_EQ(BlueRow(*img, y), (std::vector<int>{0, 25, 50, 75})) << h;
  }
}

TEST(ScaleBilinear, BothAxesWeighFourNeighbours) {
  // 2 × 2 source 0, 100 / 200, 40 (bottom row first) to 4 × 4: at (2, 2) both
  // fractions are 0.5: (0 + 100 + 200 + 40) / 4 = 85; at (1, 3) X = 0.25,
  // Y = 0.75: 0.1875 × 0 + 0.0625 × 100 + 0.5625 × 200 + 0.1875 × 40 = 126.25.
  auto img = MakeImage(2, 2, [](int x, int y) {
    const int v[2][2] = {{0, 100}, {200, 40}};
    return Grey(v[y][x]);
  });
  img->ScaleBilinear(4, 4);
  EXPECT_EQ(Rec(*img, 2, 2), Grey(85));
  EXPECT_EQ(Rec(*img, 1, 3), Grey(126));
  // At (0, 0) both fractions are 0, so only source (0, 0) counts.
  EXPECT_EQ(Rec(*img, 0, 0), Grey(0));
}

TEST(ShrinkSmooth, HundredToTenUsesNineByNineBoxes) {
  // sy = 10 / 99 gives boxes of trunc(9.9) = 9 rows; result row 9 uses rows
  // 89 … 97 and row 8 rows 79 … 87, so rows 88, 98 and 99 never count (and
  // the same for the columns).
  auto img = MakeImage(100, 100, [](int x, int y) {
    if (x >= 98 || y >= 98 || x == 88 || y == 88) return Grey(250);
    if (y == 97 && x >= 89) return Grey(100);
    return Grey(10);
  });
  // No pixel is white here, so the ignored colour removes nothing and every box is a plain mean.
  img->ShrinkSmooth(10, 10, RGB(255, 255, 255));
  ASSERT_EQ(img->width, 10);
  ASSERT_EQ(img->height, 10);
  for (int y = 0; y < 10; ++y) {
    for (int x = 0; x < 10; ++x) {
      // (8 × 9 × 10 + 9 × 100) / 81 = 20.
      const Bgr want = (x == 9 && y == 9) ? Grey(20) : Grey(10);
      EXPECT_EQ(Rec(*img, x, y), want) << x << "," << y;
    }
  }
}

TEST(ShrinkSmooth, IgnoredColourIsLeftOutOfTheMeans) {
  // 7 × 7 to 2 × 2: boxes of 3 × 3 starting at columns and rows 0 and 3.
  auto img = MakeImage(7, 7, [](int x, int y) {
    if (x == 4 && y == 1) return Bgr{10, 20, 30};
    if (x == 0 && y == 3) return Grey(10);
    if (x == 2 && y == 5) return Grey(21);
    if (x == 6 || y == 6) return Grey(0);  // outside every box
    return kWhite;
  });
  // A box holding only ignored pixels comes out as the ignored colour itself, as at (0, 0) and (1,
  // 1).
  img->ShrinkSmooth(2, 2, RGB(255, 255, 255));
  EXPECT_EQ(Rec(*img, 0, 0), kWhite);             // only ignored pixels
  EXPECT_EQ(Rec(*img, 1, 0), (Bgr{10, 20, 30}));  // one other pixel
  EXPECT_EQ(Rec(*img, 0, 1), Grey(15));           // 31 / 2, rounded down
  EXPECT_EQ(Rec(*img, 1, 1), kWhite);
}

TEST(ShrinkSmooth, IgnoredColourComparesAllThreeBytes) {
  // 4 × 4 to 1 × 1: one 3 × 3 box holding eight (3, 2, 1) and one (30, 20, 10).
  struct Case {
    COLORREF ignored;
    Bgr expected;
  };
  // RGB takes red first, so RGB(1, 2, 3) matches Bgr{3, 2, 1}. With all nine counted: blue (8 × 3
  // + 30) / 9 = 6, green (8 × 2 + 20) / 9 = 4, red (8 + 10) / 9 = 2.
  const Case cases[] = {
      {RGB(1, 2, 3), {30, 20, 10}},  // red 1, green 2, blue 3: the eight are left out
      {RGB(0, 2, 3), {6, 4, 2}},     // red differs: all nine count
      {RGB(1, 2, 4), {6, 4, 2}},     // blue differs
  };
  for (const Case& c : cases) {
    auto img = MakeImage(4, 4, [](int x, int y) { return x == 1 && y == 1 ? Bgr{30, 20, 10} : Bgr{3, 2, 1}; });
    img->ShrinkSmooth(1, 1, c.ignored);
    EXPECT_EQ(Rec(*img, 0, 0), c.expected);
  }
}

TEST(ShrinkSmooth, EnlargingFillsWithTheIgnoredColour) {
  auto img = MakePatternImage(5, 4);
  img->ShrinkSmooth(8, 6, RGB(7, 8, 9));
  // Every box is empty when enlarging, so each pixel gets the ignored colour, stored as Bgr{9, 8,
  // 7}.
  for (int y = 0; y < 6; ++y)
    for (int x = 0; x < 8; ++x) ASSERT_EQ(Rec(*img, x, y), (Bgr{9, 8, 7}));
}

TEST(RollHorizontal, HundredWideGivesThirty) {
  // r = 15. Column 0: angle 0, depth 15, source column offset; column 15:
  // angle π / 2, depth 0, source column offset + 25.
  auto img = MakeImage(100, 2, [](int x, int y) { return Bgr{100 + x, x, 200 + y}; });
  // The result width is 2 × trunc(100 / 2π) = 30 and the height is unchanged.
  img->RollHorizontal(2.0, 10);
  ASSERT_EQ(img->width, 30);
  ASSERT_EQ(img->height, 2);
  // Column 0 reads source column 10 and is darkened by shade 2 × depth 15 = 30; green 10 − 30
  // clamps to 0.
  EXPECT_EQ(Rec(*img, 0, 0), (Bgr{110 - 30, 0, 200 - 30}));
  EXPECT_EQ(Rec(*img, 15, 1), (Bgr{135, 35, 201}));
  // Negative shade brightens; the sum is clamped.
  auto bright = MakeImage(100, 1, [](int x, int) { return Bgr{100 + x, x, 250}; });
  bright->RollHorizontal(-1.0, 0);
  // Shade −1 at depth 15 adds 15 to each byte: red 250 + 15 clamps to 255.
  EXPECT_EQ(Rec(*bright, 0, 0), (Bgr{115, 15, 255}));
}

TEST(RollHorizontal, OffsetWrapsAroundTheWidth) {
  auto img = MakeImage(100, 1, [](int x, int) { return Bgr{x, 0, 0}; });
  img->RollHorizontal(0.0, 90);
  EXPECT_EQ(Rec(*img, 15, 0).b, 15);  // (90 + 25) mod 100
  auto neg = MakeImage(100, 1, [](int x, int) { return Bgr{x, 0, 0}; });
  neg->RollHorizontal(0.0, -1);
  // Offset −1 wraps, so column 0 reads source 99 and column 15 reads source (−1 + 25) = 24.
  EXPECT_EQ(Rec(*neg, 0, 0).b, 99);
  EXPECT_EQ(Rec(*neg, 15, 0).b, 24);
}

TEST(RollVertical, ScreenRowsFromTheTop) {
  // H = 100, r = 15: screen row 0 (buffer row 29) takes source screen row
  // offset (buffer row 99 − offset); screen row 15 takes screen row
  // offset + 25, unshaded.
  auto img = MakeImage(3, 100, [](int x, int y) { return Bgr{y, 2 * x, 100 + y}; });
  img->RollVertical(1.0, 10);
  ASSERT_EQ(img->width, 3);
  ASSERT_EQ(img->height, 30);
  // Screen row 0 is buffer row 29 and reads buffer row 89; it is darkened by 15, and green 4 − 15
  // clamps to 0.
  EXPECT_EQ(Rec(*img, 2, 29), (Bgr{89 - 15, 0, 189 - 15}));
  // Buffer row 14 is screen row 15, which reads screen row 35, that is buffer row 64, with no
  // shading.
  EXPECT_EQ(Rec(*img, 2, 14), (Bgr{64, 4, 164}));
}

TEST(Rolls, PicturesBelowSevenPixelsRollToNothing) {
  auto wide = MakePatternImage(6, 4);
  // trunc(6 / 2π) = 0 gives width 0, but the bar still steps once for each of the 4 rows kept.
  EXPECT_EQ(ProgressSteps([&] { wide->RollHorizontal(1.0, 3); }), 4);
  EXPECT_EQ(wide->width, 0);
  EXPECT_EQ(wide->height, 4);
  auto high = MakePatternImage(4, 6);
  // Here the height is 0, so no result row runs and the bar never moves.
  EXPECT_EQ(ProgressSteps([&] { high->RollVertical(1.0, 3); }), 0);
  EXPECT_EQ(high->width, 4);
  EXPECT_EQ(high->height, 0);
  auto none = MakePatternImage(0, 0);
  none->RollHorizontal(1.0, 0);
  none->RollVertical(1.0, 0);
  // Even an empty roll leaves a record allocated.
  EXPECT_TRUE(none->recordPixels);
}

TEST(Resampling, ProgressStepsPerResultRow) {
  struct Case {
    const char* name;
    std::function<void(CRkImage&)> run;
    int steps;
  };
  // Steps match the result heights: the horizontal roll keeps 13 rows and the vertical roll gives
  // 2 × trunc(13 / 2π) = 4.
  const Case cases[] = {
      {"ScaleNearest", [](CRkImage& i) { i.ScaleNearest(5, 9); }, 9},
      {"ScaleBilinear", [](CRkImage& i) { i.ScaleBilinear(30, 3); }, 3},
      {"ShrinkSmooth", [](CRkImage& i) { i.ShrinkSmooth(4, 2, 0); }, 2},
      {"RollHorizontal", [](CRkImage& i) { i.RollHorizontal(0.5, 2); }, 13},
      {"RollVertical", [](CRkImage& i) { i.RollVertical(0.5, 2); }, 4},  // 2 × trunc(13 / 2π)
  };
  for (const Case& c : cases) {
    auto img = MakePatternImage(20, 13);
    EXPECT_EQ(ProgressSteps([&] { c.run(*img); }), c.steps) << c.name;
  }
}

TEST(Resampling, BackgroundKeepsTheOldSize) {
  auto img = MakePatternImage(5, 3);
  const auto back = LayerBytes(*img, img->backPixels);
  const BYTE* backPtr = img->backPixels.get();
  img->ScaleBilinear(9, 7);
  // The background buffer is neither replaced nor rewritten; only the record takes the new size.
  EXPECT_EQ(img->backPixels.get(), backPtr);
  EXPECT_EQ(std::vector<BYTE>(backPtr, backPtr + back.size()), back);
  // Width 9 at 3 bytes is 27 bytes, and the stride pads each row to 28.
  EXPECT_EQ(img->Stride(), 28u);
  // The new record's padding is zero.
  for (int y = 0; y < 7; ++y) EXPECT_EQ(img->recordPixels[28 * y + 27], 0);
}

TEST(Resampling, OnePixelSourcesReadOnlyTheirPixel) {
  for (auto [w, h] : {std::pair{1, 1}, std::pair{1, 4}, std::pair{4, 1}}) {
    auto nearest = Uniform(w, h, Bgr{5, 6, 7});
    nearest->ScaleNearest(3, 3);
    auto bilinear = Uniform(w, h, Bgr{5, 6, 7});
    bilinear->ScaleBilinear(3, 3);
    for (int y = 0; y < 3; ++y) {
      for (int x = 0; x < 3; ++x) {
        EXPECT_EQ(Rec(*nearest, x, y), (Bgr{5, 6, 7}));
        EXPECT_EQ(Rec(*bilinear, x, y), (Bgr{5, 6, 7}));
      }
    }
    auto smooth = Uniform(w, h, Bgr{5, 6, 7});
    smooth->ShrinkSmooth(1, 1, RGB(1, 1, 1));
    // A 1-pixel source gives the 1 × 1 result an empty box, so ShrinkSmooth writes the ignored
    // colour.
    EXPECT_EQ(Rec(*smooth, 0, 0), Grey(1));  // empty box
  }
}

TEST(Resampling, SizesBelowOneLeaveTheImageAlone) {
  auto img = MakePatternImage(4, 3);
  const auto before = LayerBytes(*img, img->recordPixels);
  // Each call meets a size below one and returns at once, with no progress step and no change to
  // size or record.
  EXPECT_EQ(ProgressSteps([&] {
              img->ScaleNearest(0, 3);
              img->ScaleBilinear(4, -1);
              img->ShrinkSmooth(0, 0, 0);
            }),
            0);
  EXPECT_EQ(img->width, 4);
  EXPECT_EQ(img->height, 3);
  EXPECT_EQ(LayerBytes(*img, img->recordPixels), before);
}
