#include <gtest/gtest.h>

#include "effects/EffectsTestUtil.h"

using effects_test::Grey;
using effects_test::ProgressSteps;
using effects_test::Rec;
using effects_test::Uniform;
using testing_support::Bgr;

namespace {

// Pure blue (Y 28.05, C 228.68) recoloured to a few hues, worked out from
// R = Y + C sin h, B = Y + C cos h, G = Y + C (-0.3 sin h - 0.11 cos h) / 0.59:
// hue 0 gives R = Y; hue 1 adds C sin 1 = 3.99; hue 4 adds 15.95 (44.0, which
// truncates to 44); hue 5 adds 19.93; hue 45 gives R = B = Y + 161.7 and
// G < 0; hue 90 swaps red and blue; hue -90 leaves G = Y + 0.3 C / 0.59;
// hue 180 leaves G = Y + 0.11 C / 0.59.
const Bgr kBlue{255, 0, 0};
const Bgr kHue0{255, 0, 28};
const Bgr kHue1{255, 0, 32};
const Bgr kHue4{255, 0, 44};
const Bgr kHue5{255, 0, 47};
const Bgr kHue45{189, 0, 189};
const Bgr kHue90{28, 0, 255};
const Bgr kHueMinus90{28, 144, 0};
const Bgr kHue180{0, 70, 28};

}  // namespace

TEST(HueGradientHorizontal, EachBufferRowTakesItsOwnHue) {
  auto img = Uniform(3, 91, kBlue);
  const int steps = ProgressSteps([&] { img->HueGradientHorizontal(10, 0); });
  EXPECT_EQ(steps, 91);
  for (int x = 0; x < 3; ++x) {
    EXPECT_EQ(Rec(*img, x, 0), kHue0);
    EXPECT_EQ(Rec(*img, x, 1), kHue1);
    EXPECT_EQ(Rec(*img, x, 90), kHue90);
  }
  // A start hue shifts every row.
  img->HueGradientHorizontal(10, 89);
  EXPECT_EQ(Rec(*img, 1, 1), kHue90);
}

TEST(HueGradientVertical, EachColumnTakesItsOwnHue) {
  auto img = Uniform(91, 2, kBlue);
  img->HueGradientVertical(10, 0);
  EXPECT_EQ(Rec(*img, 0, 1), kHue0);
  EXPECT_EQ(Rec(*img, 4, 0), kHue4);
  EXPECT_EQ(Rec(*img, 90, 1), kHue90);
}

TEST(HueGradientDiagonals, ValueTimesRateThenTenthTruncatedTowardZero) {
  auto img = Uniform(6, 3, kBlue);
  img->HueGradientRightDiagonal(3, 0);
  // x 0, y 1: -1 * 3 * 0.1 = -0.30000000000000004 truncates to 0, not -1.
  EXPECT_EQ(Rec(*img, 0, 1), kHue0);
  // x 4, y 0: 1.2000000000000002 gives 1.
  EXPECT_EQ(Rec(*img, 4, 0), kHue1);
  img->HueGradientRightDiagonal(10, 0);
  EXPECT_EQ(Rec(*img, 5, 0), kHue5);
  img->HueGradientLeftDiagonal(10, 0);
  EXPECT_EQ(Rec(*img, 3, 2), kHue5);
  EXPECT_EQ(Rec(*img, 0, 0), kHue0);
}

TEST(HueGradientConcentric, OneHuePerIntegerRadius) {
  auto img = Uniform(11, 12, kBlue);
  img->HueGradientConcentric(10, 0);
  // Centre (11 / 2, 12 / 2) = (5, 6).
  EXPECT_EQ(Rec(*img, 5, 6), kHue0);
  // Distances 4 and 4.47 share the ring of radius 4; 5 is the next ring.
  EXPECT_EQ(Rec(*img, 9, 6), kHue4);
  EXPECT_EQ(Rec(*img, 1, 8), kHue4);
  EXPECT_EQ(Rec(*img, 5, 1), kHue5);
  EXPECT_EQ(Rec(*img, 8, 10), kHue5);
}

TEST(HueGradientRotation, HueFollowsTheAngleFromStraightBelow) {
  auto img = Uniform(11, 11, kBlue);
  img->HueGradientRotation(5, 0);
  EXPECT_EQ(Rec(*img, 5, 5), kHue0);         // the centre
  EXPECT_EQ(Rec(*img, 5, 0), kHue0);         // below
  EXPECT_EQ(Rec(*img, 0, 5), kHue90);        // left
  EXPECT_EQ(Rec(*img, 10, 5), kHueMinus90);  // right
  EXPECT_EQ(Rec(*img, 5, 10), kHue180);      // above
  EXPECT_EQ(Rec(*img, 0, 0), kHue45);        // below left
  img->HueGradientRotation(5, 90);
  EXPECT_EQ(Rec(*img, 5, 5), kHue90);
}

TEST(HueGradientRotationAt, ReturnsTheRecolouredPixelAsColorref) {
  // Left of the centre: hue 90.
  EXPECT_EQ(CRkImage::HueGradientRotationAt(5, 0, 0, 0, 255, 10, 10, 5, 10), RGB(255, 0, 28));
  // At the centre: the start hue.
  EXPECT_EQ(CRkImage::HueGradientRotationAt(5, 180, 0, 0, 255, 3, 4, 3, 4), RGB(28, 70, 0));
}

TEST(HueGradients, GreyStaysGreyWithinOne) {
  for (int v : {1, 23, 128, 254}) {
    auto img = Uniform(7, 5, Grey(v));
    img->HueGradientConcentric(7, 33);
    img->HueGradientLeftDiagonal(30, -180);
    for (int y = 0; y < 5; ++y)
      for (int x = 0; x < 7; ++x) {
        const Bgr out = Rec(*img, x, y);
        for (int ch : {out.b, out.g, out.r}) EXPECT_LE(std::abs(ch - v), 1) << v << " at " << x << ", " << y;
      }
  }
}

namespace {

// Count of record pixels still holding the marker colour, per column.
std::vector<int> UnwrittenPerColumn(const CRkImage& img, Bgr marker) {
  std::vector<int> count(static_cast<size_t>(img.width), 0);
  for (int y = 0; y < img.height; ++y)
    for (int x = 0; x < img.width; ++x)
      if (Rec(img, x, y) == marker) ++count[static_cast<size_t>(x)];
  return count;
}

}  // namespace

TEST(HueGradientHexagons, GapsOnlyWhereTheLastHexagonsAreMissing) {
  // Side 20 on 100 columns: N = 5 + 3 = 8, so the first family stops at
  // k = 3 (k < N - 2 = 6) and leaves gaps in the rightmost ten columns.
  const Bgr marker{1, 2, 3};
  auto img = Uniform(100, 60, kBlue);
  effects_test::FillRecordWith(*img, marker);
  img->HueGradientHexagons(20, 1, 0);
  const std::vector<int> gaps = UnwrittenPerColumn(*img, marker);
  for (int x = 0; x < 90; ++x) EXPECT_EQ(gaps[static_cast<size_t>(x)], 0) << "column " << x;
  int right = 0;
  for (int x = 90; x < 100; ++x) right += gaps[static_cast<size_t>(x)];
  EXPECT_GT(right, 0);

  // At 130 columns the hexagons reach the right edge.
  auto wide = Uniform(130, 60, kBlue);
  effects_test::FillRecordWith(*wide, marker);
  wide->HueGradientHexagons(20, 1, 0);
  for (int c : UnwrittenPerColumn(*wide, marker)) EXPECT_EQ(c, 0);
}

TEST(HueGradientHexagons, EachPixelTurnsAboutItsHexagonsCentre) {
  // With side 20 the second family's hexagon (1, 1) has its centre at
  // (20, 15) and corners (10,-2) (0,15) (10,32) (30,32) (40,15) (30,-2).
  auto img = Uniform(130, 60, kBlue);
  img->HueGradientHexagons(20, 5, 0);
  EXPECT_EQ(Rec(*img, 20, 15), kHue0);   // the centre
  EXPECT_EQ(Rec(*img, 20, 5), kHue0);    // below it
  EXPECT_EQ(Rec(*img, 15, 15), kHue90);  // left of it
  EXPECT_EQ(Rec(*img, 25, 15), kHueMinus90);
  EXPECT_EQ(Rec(*img, 20, 30), kHue180);  // above it
  // First family, hexagon (2, 3): centre (50, 32).
  EXPECT_EQ(Rec(*img, 45, 32), kHue90);
  EXPECT_EQ(Rec(*img, 50, 20), kHue0);
}

TEST(HueGradientHexagons, ProgressMovesByTheRowHeightPerBand) {
  struct Case {
    int side, height, steps;
  };
  // d = trunc(0.87 side); M = ceil((height + side) / d) + 2; bands: first
  // family ceil((M - 2) / 2), second (M - 2) / 2 when M - 2 > 1.
  const Case cases[] = {
      {20, 50, 5 * 17},  // M = 7
      {20, 1, 2 * 17},   // M = 4
      {5, 10, 4 * 4},    // M = 6
      {100, 1, 2 * 87},  // M = 4
  };
  for (const Case& c : cases) {
    auto img = Uniform(30, c.height, kBlue);
    EXPECT_EQ(ProgressSteps([&] { img->HueGradientHexagons(c.side, 1, 0); }), c.steps) << "side " << c.side;
  }
}

TEST(HueGradientHexagons, DegenerateSidesAndPicturesEnd) {
  for (int side : {-5, 0, 1, 2, 1000000000}) {
    auto img = Uniform(9, 7, kBlue);
    img->HueGradientHexagons(side, 1, 0);
    EXPECT_TRUE(img->recordPixels) << side;
  }
  // A single pixel lies in the first hexagon, centred at (-10, -2).
  auto one = Uniform(1, 1, kBlue);
  one->HueGradientHexagons(20, 1, 0);
  const COLORREF c = CRkImage::HueGradientRotationAt(1, 0, 0, 0, 255, -10, -2, 0, 0);
  EXPECT_EQ(Rec(*one, 0, 0), (Bgr{GetBValue(c), GetGValue(c), GetRValue(c)}));
}
