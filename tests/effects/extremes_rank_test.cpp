/*
 * Tests MaxBrightness, MinBrightness and RankFilter, which take per channel extremes or the
 * rank-th smallest value over a window of the picture and write them into the record, plus the
 * inclusive-range byte sort SortBytes. Cases trace each window shape, how taps outside the picture
 * are replaced, out-of-range arguments, progress counts, and a brute-force sort of the picture
 * compared against RankFilter on interior windows.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <string>
#include <vector>

#include "effects/EffectsTestUtil.h"

using effects_test::Back;
using effects_test::Grey;
using effects_test::ProgressSteps;
using effects_test::Rec;
using effects_test::Uniform;
using testing_support::Bgr;
using testing_support::LayerBytes;
using testing_support::MakeImage;
using testing_support::MakePatternImage;

namespace {

// Screen rows from the top, '#' where the record's blue byte is 255.
std::vector<std::string> WhitePattern(const CRkImage& img) {
  // Buffer row 0 is the bottom of the screen, so rows are emitted from height - 1 down to 0.
  std::vector<std::string> rows;
  for (int y = img.height - 1; y >= 0; --y) {
    std::string s;
    for (int x = 0; x < img.width; ++x) s += Rec(img, x, y).b == 255 ? '#' : '.';
    rows.push_back(s);
  }
  return rows;
}

}  // namespace

TEST(MaxBrightness, EachShapeSpreadsOneWhitePixel) {
  struct Case {
    int shape;
    std::vector<std::string> rows;  // screen order, top row first
  };
  const Case cases[] = {
      {0, {".........", "....#....", "..#####..", "..#####..", ".#######.", "..#####..", "..#####..", "....#....", "........."}},
      {1, {".........", ".#######.", ".#######.", ".#######.", ".#######.", ".#######.", ".#######.", ".#######.", "........."}},
      {2, {".........", "....#....", "...###...", "..#####..", ".#######.", "..#####..", "...###...", "....#....", "........."}},
      {3, {".........", ".........", ".........", ".........", ".#######.", ".........", ".........", ".........", "........."}},
      {4, {".........", "....#....", "....#....", "....#....", "....#....", "....#....", "....#....", "....#....", "........."}},
      // Rising to the right on screen.
      {5, {".........", ".......#.", "......#..", ".....#...", "....#....", "...#.....", "..#......", ".#.......", "........."}},
      {6, {".........", ".#.......", "..#......", "...#.....", "....#....", ".....#...", "......#..", ".......#.", "........."}},
      {7, {".........", "....#....", "....#....", "....#....", ".#######.", "....#....", "....#....", "....#....", "........."}},
      {8, {".........", ".#.....#.", "..#...#..", "...#.#...", "....#....", "...#.#...", "..#...#..", ".#.....#.", "........."}},
  };
  for (const Case& c : cases) {
    // With one 255 pixel among zeros, a pixel turns white exactly when the centre lies in its
    // window, so the pattern traces shape c.shape at radius 3, seven cells from column 1 to 7.
    auto img = MakeImage(9, 9, [](int x, int y) { return x == 4 && y == 4 ? Grey(255) : Grey(0); });
    img->MaxBrightness(3, c.shape);
    EXPECT_EQ(WhitePattern(*img), c.rows) << "shape " << c.shape;
  }
}

TEST(MaxBrightness, ChannelsAreTakenSeparately) {
  auto img = MakeImage(3, 1, [](int x, int) {
    const Bgr px[3] = {{200, 10, 10}, {10, 150, 10}, {10, 10, 99}};
    return px[x];
  });
  // Shape 3 is the horizontal run, so (1, 0) takes each channel's maximum over all three pixels:
  // blue from pixel 0, green from pixel 1, red from pixel 2.
  img->MaxBrightness(1, 3);
  EXPECT_EQ(Rec(*img, 1, 0), (Bgr{200, 150, 99}));
  // MinBrightness reads the picture, not the record Max just wrote: that record holds {200, 150,
  // 10}, {200, 150, 99}, {10, 150, 99}, whose minimum would be {10, 150, 10}.
  img->MinBrightness(1, 3);
  EXPECT_EQ(Rec(*img, 1, 0), (Bgr{10, 10, 10}));
}

TEST(MinBrightness, CornerSeesOnlyThePixelsInside) {
  // At (0, 0) with radius 1 the square holds (0,0), (1,0), (0,1), (1,1).
  // Values elsewhere are lower, so wrapping or reading outside shows up; a
  // tap outside taken as 0 would give 0.
  auto img = MakeImage(4, 4, [](int x, int y) {
    if (x == 1 && y == 1) return Grey(50);
    if (x == 3 && y == 3) return Grey(10);
    if (x == 3 && y == 0) return Grey(5);
    if (x == 0 && y == 3) return Grey(7);
    return Grey(200);
  });
  img->MinBrightness(1, 1);
  EXPECT_EQ(Rec(*img, 0, 0), Grey(50));
  // The window of (2, 0) spans columns 1 to 3 and rows 0 to 1, holding both the 50 and the 5; the
  // 5 wins.
  EXPECT_EQ(Rec(*img, 3, 3), Grey(10));
  EXPECT_EQ(Rec(*img, 2, 0), Grey(5));
}

TEST(MaxBrightness, RadiusZeroCopiesThePicture) {
  auto img = MakePatternImage(6, 5);
  img->recordPixels.reset();
  // A radius 0 window is the pixel itself, so the recreated record equals the picture.
  img->MaxBrightness(0, 0);
  EXPECT_EQ(LayerBytes(*img, img->recordPixels), LayerBytes(*img, img->backPixels));
}

TEST(MaxBrightness, ShapeOutsideTheTableWritesNothing) {
  auto fresh = MakePatternImage(5, 4);
  fresh->recordPixels.reset();
  // Shape 9 lies beyond the nine shapes: no row is processed, yet the absent record is still
  // created, all zeros.
  EXPECT_EQ(ProgressSteps([&] { fresh->MaxBrightness(2, 9); }), 0);
  ASSERT_TRUE(fresh->recordPixels);
  EXPECT_EQ(LayerBytes(*fresh, fresh->recordPixels), std::vector<BYTE>(fresh->LayerSize(), 0));

  auto kept = MakePatternImage(5, 4);
  const auto before = LayerBytes(*kept, kept->recordPixels);
  kept->MinBrightness(2, -1);
  EXPECT_EQ(LayerBytes(*kept, kept->recordPixels), before);
}

TEST(MaxBrightness, RadiusFarBeyondThePictureMatchesTheWholePicture) {
  // Every pixel of a 3 x 2 picture lies within the square of radius 1000.
  auto img = MakeImage(3, 2, [](int x, int y) { return Grey(10 + 20 * x + 70 * y); });
  // The brightest pixel is 10 + 40 + 70 = 120 at (2, 1), the darkest 10 at (0, 0).
  img->MaxBrightness(1000, 1);
  for (int y = 0; y < 2; ++y)
    for (int x = 0; x < 3; ++x) EXPECT_EQ(Rec(*img, x, y), Grey(120));
  img->MinBrightness(1000, 0);
  for (int y = 0; y < 2; ++y)
    for (int x = 0; x < 3; ++x) EXPECT_EQ(Rec(*img, x, y), Grey(10));
}

TEST(RankFilter, RadiusOneRankFourIsTheMedian) {
  // 3 x 3 window around (2, 2): blue 90 10 50 / 20 70 30 / 80 40 60.
  const int blue[3][3] = {{90, 10, 50}, {20, 70, 30}, {80, 40, 60}};
  auto img = MakeImage(5, 5, [&](int x, int y) {
    if (x >= 1 && x <= 3 && y >= 1 && y <= 3) return Bgr{blue[y - 1][x - 1], 255 - blue[y - 1][x - 1], 7};
    return Bgr{0, 0, 0};
  });
  struct Case {
    int rank;
    Bgr expected;
  };
  // Channels are sorted apart: blue 10 to 90 and green 165 to 245, so rank 0 pairs blue 10 with
  // green 165 though no pixel holds both, and rank 4 gives 50 and 205.
  const Case cases[] = {{4, {50, 205, 7}}, {0, {10, 165, 7}}, {8, {90, 245, 7}}, {3, {40, 195, 7}}};
  for (const Case& c : cases) {
    img->RankFilter(1, c.rank);
    EXPECT_EQ(Rec(*img, 2, 2), c.expected) << "rank " << c.rank;
  }
}

TEST(RankFilter, RankBeyondTheWindowDoesNothingAtAll) {
  auto img = MakePatternImage(6, 6);
  img->recordPixels.reset();
  // Radius 1 gives nine slots, ranks 0 to 8; rank 9 returns before any row and, unlike an unknown
  // shape in MaxBrightness, does not create the record.
  EXPECT_EQ(ProgressSteps([&] { img->RankFilter(1, 9); }), 0);
  EXPECT_FALSE(img->recordPixels);
  img->RankFilter(1, -1);
  img->RankFilter(-1, 0);
  EXPECT_FALSE(img->recordPixels);
}

TEST(RankFilter, OutsideTapsTakeTheOppositeTapOfTheWindow) {
  // Blue = 10 × column. At x = 1 with radius 3 the columns −2 and −1 of the
  // window take columns 4 and 3, so the window holds columns 0, 1, 2 seven
  // times and 3, 4 fourteen times (a mirror about the edge would double 1 and 2).
  struct Case {
    int rank;
    int expected;
  };
  // Sorted, the 49 blues are 0 in slots 0 to 6, 10 in 7 to 13, 20 in 14 to 20, 30 in 21 to 34 and
  // 40 in 35 to 48, so these ranks sit on the boundaries.
  const Case cases[] = {{20, 20}, {21, 30}, {24, 30}, {34, 30}, {35, 40}};
  auto byColumn = MakeImage(9, 7, [](int x, int) { return Bgr{10 * x, 0, 0}; });
  // The same window turned on its side, read at (3, 1), must give the same counts through the
  // vertical fallback.
  auto byRow = MakeImage(7, 9, [](int, int y) { return Bgr{10 * y, 0, 0}; });
  for (const Case& c : cases) {
    byColumn->RankFilter(3, c.rank);
    EXPECT_EQ(Rec(*byColumn, 1, 3).b, c.expected) << "column, rank " << c.rank;
    byRow->RankFilter(3, c.rank);
    EXPECT_EQ(Rec(*byRow, 3, 1).b, c.expected) << "row, rank " << c.rank;
  }
}

TEST(RankFilter, CornerUsesEachFallbackInItsOrder) {
  // At (1, 1) with radius 3 the pixel (4, 3) fills four slots: as the tap
  // (+3, +2) itself, as the point reflection of (−3, −2), as the column-only
  // reflection of (−3, +2) and as the row-only reflection of (+3, −2).
  auto img = MakeImage(9, 9, [](int x, int y) { return x == 4 && y == 3 ? Grey(0) : Grey(100); });
  // Four of the 49 slots hold 0, so ranks 0 to 3 give 0 and rank 4 is the first 100.
  img->RankFilter(3, 3);
  EXPECT_EQ(Rec(*img, 1, 1), Grey(0));
  img->RankFilter(3, 4);
  EXPECT_EQ(Rec(*img, 1, 1), Grey(100));
}

TEST(RankFilter, InnerWindowsAgreeWithAPlainSortOfTheWindow) {
  const int w = 23, h = 17, radius = 2;
  auto img = MakePatternImage(w, h, 7);
  for (int rank : {0, 7, 12, 24}) {
    img->RankFilter(radius, rank);
    // These windows lie fully inside the picture, so no tap is replaced and a plain sort of the 25
    // picture values per channel is the reference.
    for (int y = radius; y < h - radius; ++y) {
      for (int x = radius; x < w - radius; ++x) {
        std::vector<int> win[3];
        for (int dy = -radius; dy <= radius; ++dy) {
          for (int dx = -radius; dx <= radius; ++dx) {
            const Bgr p = Back(*img, x + dx, y + dy);
            win[0].push_back(p.b);
            win[1].push_back(p.g);
            win[2].push_back(p.r);
          }
        }
        for (auto& v : win) std::sort(v.begin(), v.end());
        ASSERT_EQ(Rec(*img, x, y), (Bgr{win[0][rank], win[1][rank], win[2][rank]}))
            << x << "," << y << " rank " << rank;
      }
    }
  }
}

TEST(RankFilter, ProgressStepsOncePerRow) {
  auto img = MakePatternImage(8, 6);
  // Each filter steps once per row, six here, whatever the radius or shape.
  EXPECT_EQ(ProgressSteps([&] { img->RankFilter(1, 4); }), 6);
  EXPECT_EQ(ProgressSteps([&] { img->MaxBrightness(2, 0); }), 6);
  EXPECT_EQ(ProgressSteps([&] { img->MinBrightness(2, 8); }), 6);
}

TEST(RankFilter, PicturesSmallerThanTheWindowUseOnlyTheirOwnPixels) {
  for (auto [w, h] : {std::pair{1, 1}, std::pair{2, 1}, std::pair{1, 2}, std::pair{2, 2}, std::pair{3, 2}}) {
    auto img = Uniform(w, h, Bgr{77, 88, 99});
    // Radius 3 gives 49 slots, rank 48 the largest; every replaced tap lands on one of the
    // picture's own pixels, so a uniform picture gives its colour back.
    img->RankFilter(3, 48);
    img->MaxBrightness(3, 0);
    for (int y = 0; y < h; ++y)
      for (int x = 0; x < w; ++x) EXPECT_EQ(Rec(*img, x, y), (Bgr{77, 88, 99}));
  }
  auto two = MakeImage(2, 1, [](int x, int) { return Grey(x == 0 ? 10 : 200); });
  // The 25 slots of radius 2 are all filled from the two pixels, so rank 0 is the 10 and rank 24
  // the 200.
  two->RankFilter(2, 0);
  EXPECT_EQ(Rec(*two, 0, 0), Grey(10));
  two->RankFilter(2, 24);
  EXPECT_EQ(Rec(*two, 1, 0), Grey(200));
}

TEST(SortBytes, SortsTheRangeAscendingInPlace) {
  struct Case {
    std::vector<BYTE> in;
    int first, last;
    std::vector<BYTE> out;
  };
  const Case cases[] = {
      {{3, 1, 2}, 0, 2, {1, 2, 3}},
      {{5, 4}, 1, 0, {5, 4}},                                 // empty range
      {{9}, 0, 0, {9}},                                       // one element
      {{7, 7, 7, 7, 7}, 0, 4, {7, 7, 7, 7, 7}},               // equal run ends
      {{9, 3, 8, 1, 0}, 1, 3, {9, 1, 3, 8, 0}},               // only the range
      {{255, 0, 255, 0, 128, 128, 0}, 0, 6, {0, 0, 0, 128, 128, 255, 255}},
  };
  for (const Case& c : cases) {
    std::vector<BYTE> v = c.in;
    // first and last are inclusive indices; first greater than last is an empty range and leaves
    // the bytes alone.
    CRkImage::SortBytes(v.data(), c.first, c.last);
    EXPECT_EQ(v, c.out);
  }
  // A full descending run of all 256 byte values must come out ascending from 0 to 255.
  std::vector<BYTE> desc(256);
  for (int i = 0; i < 256; ++i) desc[i] = static_cast<BYTE>(255 - i);
  CRkImage::SortBytes(desc.data(), 0, 255);
  EXPECT_TRUE(std::is_sorted(desc.begin(), desc.end()));
  EXPECT_EQ(desc.front(), 0);
  EXPECT_EQ(desc.back(), 255);
}
