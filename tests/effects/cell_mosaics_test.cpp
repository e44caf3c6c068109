#include <gtest/gtest.h>

#include <functional>

#include "effects/EffectsTestUtil.h"

using effects_test::Rec;
using effects_test::RecBlue;
using effects_test::RunCounted;
using effects_test::UniformGrey;
using testing_support::Bgr;
using testing_support::LayerBytes;
using testing_support::MakeImage;
using testing_support::MakePatternImage;
using testing_support::SetPixel;

// Rows of cells and their progress steps, on a 10 x 20 picture with r = 3
// (and the 100-high example whose upward crystal rows run 119, 109, ..., -1).
TEST(CellMosaics, ProgressMovesByTheCellRowStep) {
  struct Case {
    const char* name;
    int height;
    std::function<void(CRkImage&)> run;
    int rows;
    int progress;
  };
  const Case cases[] = {
      {"beads double", 20, [](CRkImage& i) { i.MosaicBeadsDouble(3, 100, 10, 0); }, 10, 30},
      {"beads single", 20, [](CRkImage& i) { i.MosaicBeadsSingle(3, 100, 10, 0); }, 5, 30},
      {"circles", 20, [](CRkImage& i) { i.MosaicCircles(3, 0); }, 10, 60},
      {"crystal down", 20, [](CRkImage& i) { i.MosaicCrystalDown(3, 100, 10); }, 15, 45},
      {"crystal up", 20, [](CRkImage& i) { i.MosaicCrystalUp(3, 100, 10); }, 14, 42},
      {"crystal up 100", 100, [](CRkImage& i) { i.MosaicCrystalUp(10, 100, 10); }, 7 + 13, 200},
      {"weave cross", 20, [](CRkImage& i) { i.MosaicWeaveCross(3, 100, 10, 5); }, 5, 30},
      {"weave diagonal", 20, [](CRkImage& i) { i.MosaicWeaveDiagonal(3, 100, 10, 5); }, 9, 27},
  };
  for (const Case& c : cases) {
    auto img = MakePatternImage(10, c.height);
    const platform::HeadlessFrame frame = RunCounted([&] { c.run(*img); });
    EXPECT_EQ(frame.pumpCalls, c.rows) << c.name;
    EXPECT_EQ(frame.pos, c.progress) << c.name;
    EXPECT_EQ(frame.waitDepth, 0) << c.name;
  }
}

// 4 x 6 picture of 50, r = 3, squareness 1, light 100, shade 10. The cell at
// (0, 3) is the mean + 100 at its centre, 10 less per pixel of distance. The
// cell at (6, 3) has no mean pixel in the picture but its enlarged disc reaches
// column 3: it paints there with the mean 0, trunc(100 - 10 * sqrt(9 + dy^2)).
TEST(CellMosaics, BeadsShadeByDistanceAndPaintEdgeCellsWithMeanZero) {
  auto img = UniformGrey(4, 6, 50);
  SetPixel(*img, img->recordPixels, 3, 0, Bgr{1, 2, 3});
  img->MosaicBeadsSingle(3, 100, 10, 1);
  EXPECT_EQ(Rec(*img, 0, 3), (Bgr{150, 150, 150}));
  EXPECT_EQ(RecBlue(*img, 1, 3), 140);
  EXPECT_EQ(RecBlue(*img, 2, 3), 130);
  const int column3[] = {63, 68, 70, 68, 63};
  for (int y = 1; y <= 5; ++y) EXPECT_EQ(RecBlue(*img, 3, y), column3[y - 1]) << "row " << y;
  // No cell covers (3, 0): it keeps the record's value.
  EXPECT_EQ(Rec(*img, 3, 0), (Bgr{1, 2, 3}));
}

TEST(CellMosaics, ShadedValuesAreClamped) {
  auto bright = UniformGrey(4, 6, 200);
  bright->MosaicBeadsSingle(3, 100, 10, 0);
  EXPECT_EQ(RecBlue(*bright, 0, 3), 255);
  auto dark = UniformGrey(4, 6, 20);
  dark->MosaicBeadsSingle(3, -10, 10, 0);
  EXPECT_EQ(RecBlue(*dark, 0, 3), 10);
  EXPECT_EQ(RecBlue(*dark, 2, 3), 0);  // 20 - 10 - 20
}

// Blue = 10 x. Squares of pass 1 overlap by one column and one row and the
// later one wins; discs of pass 2 lie over them; cells cut by the edge take
// the mean of their inside pixels.
TEST(CellMosaics, CirclesPaintSquaresThenDiscs) {
  auto img = MakeImage(20, 20, [](int x, int) { return Bgr{10 * x, 0, 0}; });
  img->MosaicCircles(3, 0);
  EXPECT_EQ(RecBlue(*img, 6, 3), 90);  // square (9, 3) over square (3, 3)
  EXPECT_EQ(RecBlue(*img, 0, 6), 10);  // square (0, 9): disc columns 0..2 only
  EXPECT_EQ(RecBlue(*img, 5, 6), 30);  // disc (3, 6) over square (6, 9)
  EXPECT_EQ(RecBlue(*img, 3, 3), 30);
}

// Blue = 10 y on 4 x 4, r = 2, flat shading. Pixel (2, 0): the upward pass 2
// ends with the diamond (4, 0) (rows 0..2, mean 10); the downward pass 2 runs
// rows 7, 5, 3, 1, -1 and none of them covers it, so pass 1's diamond (2, 2)
// stays (rows 0..3, mean 15).
TEST(CellMosaics, CrystalDirectionsStackDiamondsDifferently) {
  auto down = MakeImage(4, 4, [](int, int y) { return Bgr{10 * y, 0, 0}; });
  auto up = MakeImage(4, 4, [](int, int y) { return Bgr{10 * y, 0, 0}; });
  down->MosaicCrystalDown(2, 0, 0);
  up->MosaicCrystalUp(2, 0, 0);
  EXPECT_EQ(RecBlue(*down, 2, 0), 10);
  EXPECT_EQ(RecBlue(*up, 2, 0), 15);
  EXPECT_EQ(RecBlue(*down, 1, 1), 15);
}

// Uniform 100, r = 2, light 0, shade 1: the value one pixel right of a centre
// is 100 - p(1, 0), 99 for the profile dx^2 - dy^2 and 101 for dy^2 - dx^2.
TEST(CellMosaics, WeaveProfilesFollowTheCellIndices) {
  struct Case {
    int type;
    bool cross;
    int x, y;
    int expected;
  };
  const Case cases[] = {
      // Type 1 cross: a checkerboard of saddles.
      {1, true, 2, 0, 99},
      {1, true, 6, 0, 101},
      {1, true, 2, 4, 101},
      {1, true, 6, 4, 99},
      // Type 6 cross: rows 1 and 3, columns 1..4.
      {6, true, 2, 0, 99},
      {6, true, 6, 0, 99},
      {6, true, 10, 0, 101},
      {6, true, 14, 0, 99},
      {6, true, 2, 8, 101},
      {6, true, 6, 8, 101},
      {6, true, 10, 8, 99},
      {6, true, 14, 8, 101},
      // Diagonal: the same saddle in every cell.
      {1, false, 1, 0, 99},
      {6, false, 1, 0, 101},
      // Directional and round profiles.
      {4, true, 2, 0, 99},
      {5, true, 2, 0, 101},
      {9, true, 2, 0, 100},
      {11, true, 2, 0, 99},
  };
  for (const Case& c : cases) {
    auto img = UniformGrey(16, 12, 100);
    if (c.cross) {
      img->MosaicWeaveCross(2, 0, 1, c.type);
    } else {
      img->MosaicWeaveDiagonal(2, 0, 1, c.type);
    }
    EXPECT_EQ(RecBlue(*img, c.x, c.y), c.expected) << "type " << c.type << " at " << c.x << "," << c.y;
  }
}

TEST(CellMosaics, InvalidRadiusOrTypePaintNothing) {
  auto img = MakePatternImage(9, 7);
  const auto before = LayerBytes(*img, img->recordPixels);
  img->MosaicBeadsDouble(0, 100, 10, 0);
  img->MosaicBeadsSingle(-3, 100, 10, 0);
  img->MosaicCircles(0, 5);
  img->MosaicCrystalDown(0, 1, 1);
  img->MosaicCrystalUp(-1, 1, 1);
  img->MosaicWeaveCross(3, 1, 1, 0);
  img->MosaicWeaveDiagonal(3, 1, 1, 13);
  EXPECT_EQ(LayerBytes(*img, img->recordPixels), before);
}

TEST(CellMosaics, FreshRecordAndTinyPictures) {
  for (int size : {1, 2}) {
    auto img = UniformGrey(size, size, 80);
    img->recordPixels.reset();
    img->MosaicCrystalUp(10, 0, 0);
    ASSERT_TRUE(img->recordPixels);
    EXPECT_EQ(RecBlue(*img, 0, 0), 80);
    img->MosaicBeadsDouble(100, 0, 0, 0);
    EXPECT_EQ(RecBlue(*img, 0, 0), 80);
  }
  // 1 x 1: the enlarged disc of the cell at (0, 100) reaches the pixel while
  // its mean disc does not: mean 0, painted last.
  auto img = UniformGrey(1, 1, 80);
  img->MosaicBeadsDouble(100, 0, 0, 50);
  EXPECT_EQ(RecBlue(*img, 0, 0), 0);
}
