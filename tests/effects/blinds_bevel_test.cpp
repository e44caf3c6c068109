#include <gtest/gtest.h>

#include <climits>
#include <limits>
#include <vector>

#include "effects/EffectsTestUtil.h"

using effects_test::Back;
using effects_test::Rec;
using effects_test::RunCounted;
using effects_test::Uniform;
using effects_test::UniformGrey;
using testing_support::Bgr;
using testing_support::LayerBytes;
using testing_support::MakePatternImage;

TEST(Blinds, VerticalSlatOffsetsTruncateTowardZero) {
  struct Case {
    int slat;
    double strength;
    std::vector<int> offsets;  // per column from 0
  };
  const Case cases[] = {
      {10, 3.0, {-15, -12, -9, -6, -3, 0, 3, 6, 9, 12, -15, -12}},
      // k = -5 .. 5 times -0.5: truncated, not rounded.
      {11, -0.5, {2, 2, 1, 1, 0, 0, 0, -1, -1, -2, -2, 2}},
  };
  for (const Case& c : cases) {
    auto img = UniformGrey(12, 2, 128);
    img->BlindVertical(c.slat, c.strength);
    for (int x = 0; x < 12; ++x) {
      EXPECT_EQ(Rec(*img, x, 0).g, 128 + c.offsets[x]) << c.slat << " column " << x;
      EXPECT_EQ(Rec(*img, x, 1).g, 128 + c.offsets[x]);
    }
  }
}

TEST(Blinds, ChannelsClampAtBothEnds) {
  // Column 9 of slat 10 at strength 3 adds 12; column 0 subtracts 15.
  auto img = Uniform(10, 1, Bgr{250, 5, 100});
  img->BlindVertical(10, 3.0);
  EXPECT_EQ(Rec(*img, 9, 0), (Bgr{255, 17, 112}));
  EXPECT_EQ(Rec(*img, 0, 0), (Bgr{235, 0, 85}));
}

TEST(Blinds, SlatIndicesOfTheOtherDirections) {
  // Horizontal: counted from the top row; height 25, slat 10, strength 1: the
  // top row has index 0 (k = -5), the bottom row index 24 (k = -1).
  auto h = UniformGrey(1, 25, 100);
  h->BlindHorizontal(10, 1.0);
  EXPECT_EQ(Rec(*h, 0, 24).g, 95);
  EXPECT_EQ(Rec(*h, 0, 0).g, 99);
  EXPECT_EQ(Rec(*h, 0, 19).g, 100);  // index 5: k = 0

  // Diagonals on 4 x 3 with slat 3, strength 10: offset 10 x (index % 3 - 1).
  struct Case {
    int x, y;
    int left;   // index x + y
    int right;  // index (3 - x) + y
  };
  const Case cases[] = {
      {0, 0, 90, 90},    // indices 0 and 3
      {2, 1, 90, 110},   // 3 and 2
      {1, 1, 110, 90},   // 2 and 3
      {3, 0, 90, 90},    // 3 and 0
      {1, 2, 90, 100},   // 3 and 4
      {3, 2, 110, 110},  // 5 and 2
  };
  auto l = UniformGrey(4, 3, 100);
  l->BlindLeftDiagonal(3, 10.0);
  auto r = UniformGrey(4, 3, 100);
  r->BlindRightDiagonal(3, 10.0);
  for (const Case& c : cases) {
    EXPECT_EQ(Rec(*l, c.x, c.y).g, c.left) << c.x << "," << c.y;
    EXPECT_EQ(Rec(*r, c.x, c.y).g, c.right) << c.x << "," << c.y;
  }
}

TEST(Blinds, DoubleBlindsClampAfterEachPassAndKeepTheFirstInTheBackground) {
  // BlindCross with a zero second strength: the record equals the vertical
  // blind, which stays in the background too.
  auto single = MakePatternImage(13, 7);
  single->BlindVertical(5, 4.0);
  auto cross = MakePatternImage(13, 7);
  cross->BlindCross(5, 4.0, 0.0);
  EXPECT_EQ(LayerBytes(*cross, cross->recordPixels), LayerBytes(*single, single->recordPixels));
  EXPECT_EQ(LayerBytes(*cross, cross->backPixels), LayerBytes(*single, single->recordPixels));

  // Both diagonals on 3 x 1 of 250, slat 3: the left pattern gives -10, 0,
  // +10 (clamped to 255); the right pattern then adds +10, 0, -10.
  auto both = UniformGrey(3, 1, 250);
  both->BlindBothDiagonals(3, 10.0, 10.0);
  EXPECT_EQ(Rec(*both, 0, 0).g, 250);
  EXPECT_EQ(Rec(*both, 1, 0).g, 250);
  EXPECT_EQ(Rec(*both, 2, 0).g, 245);
  EXPECT_EQ(Back(*both, 2, 0), (Bgr{255, 255, 255}));
}

TEST(ButtonBevel, BandsAndCornersOnTenByTen) {
  auto img = UniformGrey(10, 10, 100);
  img->ButtonBevel(3, 10, 20);
  struct Case {
    int x, y, offset;
  };
  const Case cases[] = {
      {0, 0, +10},  // bottom-left corner, 0 / 0
      {2, 0, -20},  // y = 0: the quotient is infinite
      {0, 2, +10},  {1, 2, +10}, {2, 1, -20}, {2, 2, -20},
      {9, 5, -10},  // right band, xr = 1
      {7, 5, 0},    // xr = 3 is not below 3
      {5, 9, +20},  // top band, yt = 1
      {5, 7, 0},    {5, 2, -20},  // bottom band
      {2, 5, +10},  // left band
      {8, 8, +20},  // top-right corner, xr = yt = 2
      {9, 8, -10},  // xr = 1 < yt = 2
      {1, 8, +10},  // top-left corner, x = 1 < yt = 2
      {2, 8, +20},  // x = 2, yt = 2
      {8, 1, -20},  // bottom-right corner, xr = 2, y = 1
      {9, 2, -10},  // xr = 1 < y = 2
      {8, 0, -20},  // y = 0
      {5, 5, 0},
  };
  for (const Case& c : cases) EXPECT_EQ(Rec(*img, c.x, c.y).g, 100 + c.offset) << c.x << "," << c.y;

  auto flat = MakePatternImage(6, 5);
  flat->recordPixels.reset();
  flat->ButtonBevel(0, 50, 50);
  EXPECT_EQ(LayerBytes(*flat, flat->recordPixels), LayerBytes(*flat, flat->backPixels));
}

TEST(BlindsAndBevel, ProgressStepsAndDegenerateInput) {
  struct Case {
    void (*run)(CRkImage&);
    int steps;
  };
  const Case cases[] = {
      {[](CRkImage& i) { i.BlindVertical(4, 1.0); }, 5},
      {[](CRkImage& i) { i.BlindHorizontal(4, 1.0); }, 5},
      {[](CRkImage& i) { i.BlindLeftDiagonal(4, 1.0); }, 5},
      {[](CRkImage& i) { i.BlindRightDiagonal(4, 1.0); }, 5},
      {[](CRkImage& i) { i.BlindCross(4, 1.0, 2.0); }, 10},
      {[](CRkImage& i) { i.BlindBothDiagonals(4, 1.0, 2.0); }, 10},
      {[](CRkImage& i) { i.ButtonBevel(2, 1, 2); }, 5},
  };
  for (const Case& c : cases) {
    auto img = MakePatternImage(6, 5);
    const platform::HeadlessFrame frame = RunCounted([&] { c.run(*img); });
    EXPECT_EQ(frame.pos, c.steps);
    EXPECT_EQ(frame.waitDepth, 0);
  }
  // Slat widths that are never passed, and strengths without a value.
  const double nan = std::numeric_limits<double>::quiet_NaN();
  for (int slat : {0, -7, INT_MIN}) {
    auto img = MakePatternImage(4, 3);
    img->recordPixels.reset();
    img->BlindVertical(slat, 5.0);
    EXPECT_EQ(LayerBytes(*img, img->recordPixels), LayerBytes(*img, img->backPixels)) << slat;
    img->BlindCross(slat, nan, 1e300);
    img->BlindBothDiagonals(slat, -1e300, nan);
  }
  auto one = MakePatternImage(1, 1);
  one->BlindHorizontal(INT_MAX, 1e300);
  one->ButtonBevel(INT_MAX, INT_MIN, INT_MAX);
  one->ButtonBevel(INT_MIN, INT_MAX, INT_MIN);
}
