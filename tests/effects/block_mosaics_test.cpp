#include <gtest/gtest.h>

#include <cstdlib>
#include <functional>
#include <vector>

#include "effects/EffectsTestUtil.h"

using effects_test::RecBlue;
using effects_test::RunCounted;
using effects_test::UniformGrey;
using testing_support::Bgr;
using testing_support::LayerBytes;
using testing_support::MakeImage;
using testing_support::MakePatternImage;

namespace {

// Blue of the record, top row first.
std::vector<std::vector<int>> Rows(const CRkImage& img) {
  std::vector<std::vector<int>> out;
  for (int y = img.height - 1; y >= 0; --y) {
    out.emplace_back();
    for (int x = 0; x < img.width; ++x) out.back().push_back(RecBlue(img, x, y));
  }
  return out;
}

}  // namespace

// One block of mean 100 with light and dark 50: light 150 left and top, dark
// 50 right (one column more than the depth) and bottom, mitred corners.
TEST(BlockMosaics, ChocolateBandsAreMitred) {
  auto one = UniformGrey(5, 4, 100);
  one->MosaicChocolateHorizontalFeed(5, 4, 1, 50, 50, 1);
  EXPECT_EQ(Rows(*one), (std::vector<std::vector<int>>{
                            {150, 150, 150, 150, 50},
                            {150, 100, 100, 50, 50},
                            {150, 100, 100, 50, 50},
                            {50, 50, 50, 50, 50},
                        }));
  auto two = UniformGrey(6, 5, 100);
  two->MosaicChocolateHorizontalFeed(6, 5, 2, 50, 50, 1);
  EXPECT_EQ(Rows(*two), (std::vector<std::vector<int>>{
                            {150, 150, 150, 150, 150, 50},
                            {150, 150, 150, 150, 50, 50},
                            {150, 150, 100, 50, 50, 50},
                            {150, 50, 50, 50, 50, 50},
                            {50, 50, 50, 50, 50, 50},
                        }));
  // A negative amount lights the block from the bottom right; the colours
  // are clamped.
  auto neg = UniformGrey(5, 4, 100);
  neg->MosaicChocolateHorizontalFeed(5, 4, 1, -200, -200, 1);
  EXPECT_EQ(RecBlue(*neg, 0, 2), 0);
  EXPECT_EQ(RecBlue(*neg, 4, 2), 255);
}

TEST(BlockMosaics, DepthZeroLeavesOneDarkColumn) {
  auto img = UniformGrey(10, 4, 100);
  img->MosaicChocolateHorizontalFeed(5, 4, 0, 30, 30, 1);
  for (int x = 0; x < 10; ++x) EXPECT_EQ(RecBlue(*img, x, 1), x % 5 == 4 ? 70 : 100) << x;
}

// Blue = x, flat shading, blocks 50 wide and 2 long. Feed 3, third row
// (buffer rows 4 and 5): the chocolate's row starts at -(50 / 3) x 2 = -32,
// the cylinder's at -(2 x 50 / 3) = -33, so column 17 ends the chocolate's
// first block (mean of 0..17 = 8) and starts the cylinder's second (17..66,
// 41.5).
TEST(BlockMosaics, FeedsStaggerTheRows) {
  auto stripes = [] { return MakeImage(100, 6, [](int x, int) { return Bgr{x, 0, 0}; }); };
  auto choc = stripes();
  choc->MosaicChocolateHorizontalFeed(50, 2, 0, 0, 0, 3);
  EXPECT_EQ(RecBlue(*choc, 17, 4), 8);
  EXPECT_EQ(RecBlue(*choc, 18, 5), 42);
  auto cyl = stripes();
  cyl->MosaicCylinderHorizontalFeed(50, 2, 0.0, 0.0, false, 3);
  EXPECT_EQ(RecBlue(*cyl, 16, 4), 8);
  EXPECT_EQ(RecBlue(*cyl, 17, 4), 41);

  // Feed 2: every second row starts 25 to the left (a brick pattern).
  auto brick = stripes();
  brick->MosaicChocolateHorizontalFeed(50, 2, 0, 0, 0, 2);
  EXPECT_EQ(RecBlue(*brick, 24, 0), 24);  // row 0: block 0..49, mean 24
  EXPECT_EQ(RecBlue(*brick, 24, 2), 12);  // row 1: block -25..24
  EXPECT_EQ(RecBlue(*brick, 25, 2), 49);  // block 25..74
  EXPECT_EQ(RecBlue(*brick, 24, 4), 24);

  // Vertical feed: blue = y; column 1 of blocks 3 wide and 4 long starts at
  // y0 = -(4 / 2) = -2, so rows 0..1 form one block (mean 0) and 2..5 the next.
  auto rows = MakeImage(6, 8, [](int, int y) { return Bgr{10 * y, 0, 0}; });
  rows->MosaicChocolateVerticalFeed(3, 4, 0, 0, 0, 2);
  EXPECT_EQ(RecBlue(*rows, 0, 1), 15);  // column 0: block 0..3
  EXPECT_EQ(RecBlue(*rows, 3, 1), 5);   // column 1: block -2..1
  EXPECT_EQ(RecBlue(*rows, 3, 2), 35);  // block 2..5
  auto cylRows = MakeImage(6, 8, [](int, int y) { return Bgr{10 * y, 0, 0}; });
  cylRows->MosaicCylinderVerticalFeed(3, 4, 0.0, 0.0, true, 2);
  EXPECT_EQ(RecBlue(*cylRows, 3, 1), 5);
  EXPECT_EQ(RecBlue(*cylRows, 3, 2), 35);
}

// W = 100, light 100, shade 5: the middle column is the mean + 100, the edges
// mean + 100 - 250 clamped.
TEST(BlockMosaics, CylinderShadesFromItsMiddleLine) {
  auto across = UniformGrey(100, 10, 100);
  across->MosaicCylinderHorizontalFeed(100, 10, 100.0, 5.0, true, 1);
  EXPECT_EQ(RecBlue(*across, 50, 3), 200);
  EXPECT_EQ(RecBlue(*across, 40, 3), 150);
  EXPECT_EQ(RecBlue(*across, 60, 3), 150);
  EXPECT_EQ(RecBlue(*across, 0, 3), 0);
  EXPECT_EQ(RecBlue(*across, 99, 3), 0);

  auto along = UniformGrey(20, 10, 100);
  along->MosaicCylinderVerticalFeed(20, 10, 10.0, 2.5, false, 1);
  for (int y = 0; y < 10; ++y) EXPECT_EQ(RecBlue(*along, 7, y), static_cast<int>(110 - 2.5 * std::abs(y - 5))) << y;
}

// The blocks tile the whole picture, cut at the top and right edges.
TEST(BlockMosaics, EveryPixelIsWritten) {
  const std::function<void(CRkImage&)> runs[] = {
      [](CRkImage& i) { i.MosaicChocolateHorizontalFeed(7, 5, 2, 0, 0, 3); },
      [](CRkImage& i) { i.MosaicChocolateVerticalFeed(7, 5, 2, 0, 0, 3); },
      [](CRkImage& i) { i.MosaicCylinderHorizontalFeed(7, 5, 0.0, 0.0, true, 3); },
      [](CRkImage& i) { i.MosaicCylinderVerticalFeed(7, 5, 0.0, 0.0, false, 3); },
      [](CRkImage& i) { i.MosaicChocolateVerticalFeed(300, 40, 20, 0, 0, 1); },  // one column, cut
      [](CRkImage& i) { i.MosaicCylinderVerticalFeed(300, 1, 0.0, 0.0, true, 10); },
  };
  for (const auto& run : runs) {
    auto img = UniformGrey(23, 17, 90);
    img->recordPixels.reset();
    run(*img);
    EXPECT_EQ(LayerBytes(*img, img->recordPixels), LayerBytes(*img, img->backPixels));
  }
}

TEST(BlockMosaics, ProgressStepsPerRowOrColumn) {
  struct Case {
    const char* name;
    std::function<void(CRkImage&)> run;
    int rows;
    int progress;
  };
  // 40 x 30 picture.
  const Case cases[] = {
      {"chocolate rows", [](CRkImage& i) { i.MosaicChocolateHorizontalFeed(15, 10, 2, 5, 5, 2); }, 3, 30},
      // Columns 0, 15, 30; step trunc(30 x 15 / 40) = 11.
      {"chocolate columns", [](CRkImage& i) { i.MosaicChocolateVerticalFeed(15, 10, 2, 5, 5, 2); }, 3, 33},
      // Rows 0..30 below 40.
      {"cylinder rows", [](CRkImage& i) { i.MosaicCylinderHorizontalFeed(15, 10, 5, 1, true, 2); }, 4, 40},
      // Columns 0..45 below 55; step trunc(30 / (40 / 15)) = 15.
      {"cylinder columns", [](CRkImage& i) { i.MosaicCylinderVerticalFeed(15, 10, 5, 1, true, 2); }, 4, 60},
      // Wider blocks than the picture: 40 / 50 = 0 columns; each column of
      // blocks counts as the height.
      {"cylinder wide", [](CRkImage& i) { i.MosaicCylinderVerticalFeed(50, 10, 5, 1, true, 2); }, 2, 60},
  };
  for (const Case& c : cases) {
    auto img = MakePatternImage(40, 30);
    const platform::HeadlessFrame frame = RunCounted([&] { c.run(*img); });
    EXPECT_EQ(frame.pumpCalls, c.rows) << c.name;
    EXPECT_EQ(frame.pos, c.progress) << c.name;
  }
}

TEST(BlockMosaics, DegenerateSizesPaintNothing) {
  auto img = MakePatternImage(9, 7);
  const auto before = LayerBytes(*img, img->recordPixels);
  img->MosaicChocolateHorizontalFeed(0, 5, 2, 5, 5, 1);
  img->MosaicChocolateVerticalFeed(5, 0, 2, 5, 5, 1);
  img->MosaicCylinderHorizontalFeed(5, 5, 1, 1, true, 0);
  img->MosaicCylinderVerticalFeed(-1, 5, 1, 1, true, 1);
  EXPECT_EQ(LayerBytes(*img, img->recordPixels), before);
  // Huge depths reach over the whole picture without overflowing.
  img->MosaicChocolateHorizontalFeed(3, 3, 2147483647, 10, 10, 1);
  EXPECT_TRUE(img->recordPixels);
}
