/*
 * Checks the gradient fills of CRkImage against hand-worked numbers. Each pixel mixes the start
 * and end colours by weights taken from its position and the bias, then scales the mix by the
 * pixel's luma over 255; the white-base forms invert colours and luma first and invert the result.
 * Linear forms weigh by column or row, centred forms by a distance d from a given centre against a
 * divisor D, and a zero divisor turns its pixels black. Every form reports one progress step per
 * row, whatever the bias or centre.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <cstdlib>
#include <functional>
#include <limits>
#include <vector>

#include "effects/EffectsTestUtil.h"

using effects_test::Rec;
using effects_test::RunCounted;
using effects_test::UniformGrey;
using testing_support::Bgr;
using testing_support::LayerBytes;
using testing_support::MakePatternImage;

namespace {

// End colour blue 0, green 100, red 200; start colour blue 240, green 60,
// red 10; on grey 60 (luma 60, so the gradient is scaled by 60/255).
const COLORREF kEnd = RGB(200, 100, 0);
const COLORREF kStart = RGB(10, 60, 240);
const COLORREF kWhite = RGB(255, 255, 255);
const COLORREF kBlack = RGB(0, 0, 0);

using Centred = void (CRkImage::*)(COLORREF, COLORREF, int, int, double);
using Linear = void (CRkImage::*)(COLORREF, COLORREF, double);

}  // namespace

TEST(Gradient, LeftToRightOnBothBases) {
  // Bias 0.5 on 5 columns: weights (start, end) = (2, 0), (1.5, 0.5), (1, 1),
  // (0.5, 1.5), (0, 2), divisor 2. Black base: column 1 blue is
  // (240 x 1.5) / 2 x 60 / 255 = 42.35. White base: colours and luma
  // inverted (luma 195), result inverted: column 0 blue 255 - 15 x 195 / 255.
  const std::vector<Bgr> black = {{56, 14, 2}, {42, 16, 13}, {28, 18, 24}, {14, 21, 35}, {0, 23, 47}};
  // White base, column 0 green: start green 60 inverts to 195, scaled by inverted luma 195 gives
  // 149.1, and 255 − 149.1 = 105.9 is stored as 105.
  const std::vector<Bgr> white = {{243, 105, 67}, {197, 113, 103}, {151, 121, 140}, {105, 128, 176}, {60, 136, 212}};
  auto b = UniformGrey(5, 1, 60);
  b->GradientLeftToRightBlackBase(kEnd, kStart, 0.5);
  auto w = UniformGrey(5, 1, 60);
  w->GradientLeftToRightWhiteBase(kEnd, kStart, 0.5);
  for (int x = 0; x < 5; ++x) {
    EXPECT_EQ(Rec(*b, x, 0), black[x]) << x;
    EXPECT_EQ(Rec(*w, x, 0), white[x]) << x;
  }
  // Top to bottom: the start colour on the top row.
  auto tb = UniformGrey(1, 5, 60);
  tb->GradientTopToBottomBlackBase(kEnd, kStart, 0.5);
  auto tw = UniformGrey(1, 5, 60);
  tw->GradientTopToBottomWhiteBase(kEnd, kStart, 0.5);
  for (int y = 0; y < 5; ++y) {
    // Buffer row 4 is the top, so it carries the start colour of column 0, and row 0 the end
    // colour of column 4.
    EXPECT_EQ(Rec(*tb, 0, y), black[4 - y]) << y;
    EXPECT_EQ(Rec(*tw, 0, y), white[4 - y]) << y;
  }
}

TEST(Gradient, TruncatedWeightSumBrightens) {
  // Both colours white: 101 columns give the weight sum 50 and keep grey 100;
  // 100 columns give 49.5 over 49 and lift it to 101.
  auto odd = UniformGrey(101, 1, 100);
  odd->GradientLeftToRightBlackBase(kWhite, kWhite, 0.5);
  auto even = UniformGrey(100, 1, 100);
  even->GradientLeftToRightBlackBase(kWhite, kWhite, 0.5);
  // Columns near the start, middle and end all show the same value, the lift appearing only on the
  // even count.
  for (int x : {1, 37, 99}) {
    EXPECT_EQ(Rec(*odd, x, 0), (Bgr{100, 100, 100})) << x;
    EXPECT_EQ(Rec(*even, x, 0), (Bgr{101, 101, 101})) << x;
  }
}

TEST(Gradient, ZeroDivisorLinesTurnBlack) {
  struct Case {
    Linear method;
    bool rows;
    double bias;
    int blackLine;  // column, or buffer row
  };
  const Case cases[] = {
      {&CRkImage::GradientLeftToRightBlackBase, false, 0.0, 0},
      {&CRkImage::GradientLeftToRightWhiteBase, false, 0.0, 0},
      {&CRkImage::GradientLeftToRightBlackBase, false, 1.0, 4},
      {&CRkImage::GradientLeftToRightWhiteBase, false, 1.0, 4},
      {&CRkImage::GradientTopToBottomBlackBase, true, 0.0, 4},  // the top row
      {&CRkImage::GradientTopToBottomWhiteBase, true, 0.0, 4},
      {&CRkImage::GradientTopToBottomBlackBase, true, 1.0, 0},
      {&CRkImage::GradientTopToBottomWhiteBase, true, 1.0, 0},
  };
  // At bias 0 the zero-divisor line lies on the start side (column 0, or buffer row 4 for top to
  // bottom); at bias 1 it lies on the end side.
  for (const Case& c : cases) {
    auto img = UniformGrey(5, 5, 60);
    (img.get()->*c.method)(kEnd, kStart, c.bias);
    for (int i = 0; i < 5; ++i) {
      const int x = c.rows ? i : c.blackLine;
      const int y = c.rows ? c.blackLine : i;
      EXPECT_EQ(Rec(*img, x, y), (Bgr{0, 0, 0})) << x << "," << y;
    }
  }
  // At bias 0 every other column shows the end colour scaled by the luma.
  auto img = UniformGrey(5, 1, 60);
  img->GradientLeftToRightBlackBase(kEnd, kStart, 0.0);
  // End colour scaled by luma 60: green 100 × 60 / 255 = 23.5 and red 200 × 60 / 255 = 47.1,
  // truncated to 23 and 47; blue is 0.
  for (int x = 1; x < 5; ++x) EXPECT_EQ(Rec(*img, x, 0), (Bgr{0, 23, 47})) << x;
}

TEST(Gradient, WhiteBaseWithWhiteColoursIsWhiteAndBlackBaseKeepsBlack) {
  const Linear whiteLinear[] = {&CRkImage::GradientLeftToRightWhiteBase, &CRkImage::GradientTopToBottomWhiteBase};
  const Centred whiteCentred[] = {&CRkImage::GradientRadialWhiteBase, &CRkImage::GradientCenterLeftRightWhiteBase,
                                  &CRkImage::GradientCenterUpDownWhiteBase, &CRkImage::GradientSquareWhiteBase};
  const Centred blackCentred[] = {&CRkImage::GradientRadialBlackBase, &CRkImage::GradientCenterLeftRightBlackBase,
                                  &CRkImage::GradientCenterUpDownBlackBase, &CRkImage::GradientSquareBlackBase};
  // Expected bytes of a 7 × 6 layer with every pixel 255: white colours on a white base give white
  // over any pattern.
  const std::vector<BYTE> allWhite = LayerBytes(*UniformGrey(7, 6, 255), UniformGrey(7, 6, 255)->backPixels);
  for (Linear m : whiteLinear) {
    auto img = MakePatternImage(7, 6);
    (img.get()->*m)(kWhite, kWhite, 0.5);
    EXPECT_EQ(LayerBytes(*img, img->recordPixels), allWhite);
  }
  for (Centred m : whiteCentred) {
    auto img = MakePatternImage(7, 6);
    (img.get()->*m)(kWhite, kWhite, 3, 2, 1.0);
    EXPECT_EQ(LayerBytes(*img, img->recordPixels), allWhite);
  }
  // Luma 0 scales any colour mix to 0, so a black picture stays black under every centred
  // black-base form.
  const std::vector<BYTE> allBlack(UniformGrey(7, 6, 0)->LayerSize(), 0);
  for (Centred m : blackCentred) {
    auto img = UniformGrey(7, 6, 0);
    (img.get()->*m)(kEnd, kStart, 3, 2, 1.0);
    EXPECT_EQ(LayerBytes(*img, img->recordPixels), allBlack);
  }
}

TEST(Gradient, RadialExtrapolatesPastTheEndColour) {
  // 5 x 5 around (2, 2): D = trunc(sqrt 8) = 2, bias 1.
  struct Case {
    int x, y;
    Bgr expected;
  };
  // At the centre the start colour scaled by luma 60 gives blue 240 × 60 / 255 = 56.5, green 14.1,
  // red 2.4, stored as 56, 14, 2; at d = 1 each channel averages start and end before scaling,
  // e.g. blue 120 becomes 28.
  const Case cases[] = {
      {2, 2, {56, 14, 2}},   // the start colour
      {3, 2, {28, 18, 24}},  // d = 1: half way
      {4, 4, {0, 27, 65}},   // d = 2.83: beyond the end colour, blue below 0
      {0, 1, {0, 24, 52}},   // d = 2.24
  };
  auto img = UniformGrey(5, 5, 60);
  img->GradientRadialBlackBase(kEnd, kStart, 2, 2, 1.0);
  for (const Case& c : cases) EXPECT_EQ(Rec(*img, c.x, c.y), c.expected) << c.x << "," << c.y;
}

TEST(Gradient, CentredFormsGoBlackBeyondHalfTheDivisorAtBiasOneHalf) {
  // White start, black end on white: the value falls from 255 at the centre
  // to 0 at d = D / 2 and is clamped there.
  struct Case {
    Centred method;
    int x, y;
    bool dark;
  };
  // 21 x 21 around (10, 10): radial D = 14 (from 14.14), the others D = 10.
  const Case cases[] = {
      {&CRkImage::GradientRadialBlackBase, 16, 10, false},  // d = 6 < 7
      {&CRkImage::GradientRadialBlackBase, 18, 10, true},   // d = 8 > 7
      {&CRkImage::GradientCenterLeftRightBlackBase, 14, 0, false},
      {&CRkImage::GradientCenterLeftRightBlackBase, 16, 20, true},
      {&CRkImage::GradientCenterUpDownBlackBase, 0, 14, false},
      {&CRkImage::GradientCenterUpDownBlackBase, 20, 4, true},
      {&CRkImage::GradientSquareBlackBase, 14, 6, false},
      {&CRkImage::GradientSquareBlackBase, 16, 10, true},
  };
  for (const Case& c : cases) {
    auto img = UniformGrey(21, 21, 255);
    (img.get()->*c.method)(kBlack, kWhite, 10, 10, 0.5);
    const Bgr got = Rec(*img, c.x, c.y);
    // Dark cases must be exactly black; the others need only some green left.
    if (c.dark)
      EXPECT_EQ(got, (Bgr{0, 0, 0})) << c.x << "," << c.y;
    else
      EXPECT_GT(got.g, 0) << c.x << "," << c.y;
  }
}

TEST(Gradient, SquareRingsShareOneFactor) {
  auto img = UniformGrey(7, 7, 200);
  img->GradientSquareBlackBase(kEnd, kStart, 3, 3, 1.0);
  for (int y = 0; y < 7; ++y)
    for (int x = 0; x < 7; ++x) {
      // Chebyshev ring of (x, y) around (3, 3); e.g. (1, 5) is on ring 2 and must match (5, 3).
      const int ring = std::max(std::abs(x - 3), std::abs(y - 3));
      EXPECT_EQ(Rec(*img, x, y), Rec(*img, 3 + ring, 3));
    }
  // The rings do differ from each other.
  EXPECT_NE(Rec(*img, 4, 3), Rec(*img, 5, 3));
}

TEST(Gradient, ZeroCentredDivisorTurnsEveryPixelBlack) {
  struct Case {
    Centred method;
    int w, h;
  };
  const Case cases[] = {
      {&CRkImage::GradientCenterLeftRightBlackBase, 1, 4},
      {&CRkImage::GradientCenterLeftRightWhiteBase, 1, 4},
      {&CRkImage::GradientCenterUpDownBlackBase, 4, 1},
      {&CRkImage::GradientCenterUpDownWhiteBase, 4, 1},
      {&CRkImage::GradientRadialBlackBase, 1, 1},
      {&CRkImage::GradientRadialWhiteBase, 1, 1},
      {&CRkImage::GradientSquareBlackBase, 1, 1},
      {&CRkImage::GradientSquareWhiteBase, 1, 1},
  };
  for (const Case& c : cases) {
    auto img = UniformGrey(c.w, c.h, 60);
    (img.get()->*c.method)(kEnd, kStart, c.w / 2, c.h / 2, 1.0);
    for (int y = 0; y < c.h; ++y)
      for (int x = 0; x < c.w; ++x) EXPECT_EQ(Rec(*img, x, y), (Bgr{0, 0, 0}));
  }
}

TEST(Gradient, DegenerateInputStaysDefinedAndOneProgressStepPerRow) {
  const Linear linear[] = {&CRkImage::GradientLeftToRightBlackBase, &CRkImage::GradientLeftToRightWhiteBase,
                           &CRkImage::GradientTopToBottomBlackBase, &CRkImage::GradientTopToBottomWhiteBase};
  const Centred centred[] = {
      &CRkImage::GradientRadialBlackBase,          &CRkImage::GradientRadialWhiteBase,
      &CRkImage::GradientCenterLeftRightBlackBase, &CRkImage::GradientCenterLeftRightWhiteBase,
      &CRkImage::GradientCenterUpDownBlackBase,    &CRkImage::GradientCenterUpDownWhiteBase,
      &CRkImage::GradientSquareBlackBase,          &CRkImage::GradientSquareWhiteBase};
  const double nan = std::numeric_limits<double>::quiet_NaN();
  // Zero, huge and NaN biases must still fill every row and report its step.
  for (double bias : {0.0, -1e308, 1e308, nan}) {
    for (Linear m : linear) {
      auto img = MakePatternImage(3, 4);
      const platform::HeadlessFrame frame = RunCounted([&] { (img.get()->*m)(kEnd, kStart, bias); });
      EXPECT_EQ(frame.pos, 4);
    }
    for (Centred m : centred) {
      auto img = MakePatternImage(3, 4);
      // The one scoped frame stays active over both calls, so its position sums their steps: two
      // runs of four rows give 8, even with a centre at INT_MIN, INT_MAX.
      platform::HeadlessFrame frame;
      platform::ScopedFrame scope(&frame);
      (img.get()->*m)(kEnd, kStart, 1, 2, bias);
      (img.get()->*m)(kEnd, kStart, INT_MIN, INT_MAX, bias);
      EXPECT_EQ(frame.pos, 8);
    }
  }
}
