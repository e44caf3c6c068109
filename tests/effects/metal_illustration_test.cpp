/*
 * Checks the tone-curve effects MetalColor, MetalGray and Illustration on one- and two-pixel
 * pictures, comparing record and background bytes. The expected values fit a triangular curve that
 * rises from 255 − 36 × toneScale / 10 where v mod 73 is 0 to 255 where it is 36, and falls again
 * after. MetalGray also greys the background, Illustration mixes the curve's grey with the colours
 * by an amount out of 255, and the last tests cover extreme arguments and progress steps.
 */
#include <gtest/gtest.h>

#include <climits>
#include <vector>

#include "effects/EffectsTestUtil.h"

using effects_test::Back;
using effects_test::Rec;
using effects_test::RunCounted;
using effects_test::Uniform;
using testing_support::Bgr;
using testing_support::LayerBytes;
using testing_support::MakeImage;
using testing_support::MakePatternImage;

TEST(MetalColor, MapsEveryByteThroughTheScaledCurve) {
  // Bytes 0, 36, 37 in pixel 0 and 72, 73, 255 in pixel 1.
  struct Case {
    int toneScale;
    Bgr first, second;
  };
  const Case cases[] = {
      {10, {219, 255, 254}, {219, 219, 255}},
      {70, {3, 255, 248}, {3, 3, 255}},
      // Beyond the callers' range the curve keeps its low 8 bits:
      // 255 - 36 x 100 / 10 = -105, stored as 151.
      {100, {151, 255, 245}, {151, 151, 255}},
  };
  // For toneScale 10, byte 37 lies one step past the peak at 36 and gives 254; bytes 0 and 72 lie
  // 36 away and both give 219.
  for (const Case& c : cases) {
    auto img = MakeImage(2, 1, [](int x, int) { return x == 0 ? Bgr{0, 36, 37} : Bgr{72, 73, 255}; });
    const std::vector<BYTE> background = LayerBytes(*img, img->backPixels);
    img->MetalColor(c.toneScale);
    EXPECT_EQ(Rec(*img, 0, 0), c.first) << c.toneScale;
    EXPECT_EQ(Rec(*img, 1, 0), c.second) << c.toneScale;
    // MetalColor writes only the record; the background must stay as it was.
    EXPECT_EQ(LayerBytes(*img, img->backPixels), background);
  }
}

TEST(MetalGray, GreysTheBackgroundAndMapsTheGrey) {
  // Pure red: grey trunc(76.5) = 76, 76 mod 73 = 3, curve 255 - 33 = 222.
  auto img = Uniform(1, 1, Bgr{0, 0, 255});
  img->MetalGray(10);
  EXPECT_EQ(Rec(*img, 0, 0), (Bgr{222, 222, 222}));
  EXPECT_EQ(Back(*img, 0, 0), (Bgr{76, 76, 76}));
}

TEST(Illustration, BlendsTheCurvesGreyWithTheColours) {
  // Grey trunc(40.5) = 40, curve 251; blue (150 x 251 + 105 x 100) / 255.
  auto img = Uniform(1, 1, Bgr{100, 50, 0});
  // Green (150 × 251 + 105 × 50) / 255 = 168 and red 150 × 251 / 255 = 147 follow the same mix.
  img->Illustration(10, 150);
  EXPECT_EQ(Rec(*img, 0, 0), (Bgr{188, 168, 147}));
  EXPECT_EQ(Back(*img, 0, 0), (Bgr{100, 50, 0}));
}

TEST(Illustration, AmountZeroReproducesEveryByte) {
  // 86 pixels carry the bytes 0 .. 255.
  auto img = MakeImage(86, 1, [](int x, int) {
    auto at = [](int i) { return i < 256 ? i : 0; };
    // Byte indices 256 and 257 in the last pixel fall past the byte range and are set to 0.
    return Bgr{at(3 * x), at(3 * x + 1), at(3 * x + 2)};
  });
  img->recordPixels.reset();
  // With amount 0 each byte becomes 255 × v / 255, so the reset record must equal the background
  // exactly.
  img->Illustration(40, 0);
  EXPECT_EQ(LayerBytes(*img, img->recordPixels), LayerBytes(*img, img->backPixels));
}

TEST(Illustration, AmountsBeyondTheCallersRangeStayInsideTheByte) {
  auto img = Uniform(1, 1, Bgr{100, 50, 0});
  img->Illustration(10, 1000);  // far above 255: clamped to white
  EXPECT_EQ(Rec(*img, 0, 0), (Bgr{255, 255, 255}));
  img->Illustration(10, -1000);  // below 0: blue 1255 x 100 - 1000 x 251 < 0
  EXPECT_EQ(Rec(*img, 0, 0).b, 0);
  // These extreme arguments are checked only for finishing without undefined arithmetic; no result
  // is compared.
  img->Illustration(INT_MAX, INT_MIN);
  img->MetalColor(INT_MIN);
  img->MetalGray(INT_MAX);
}

TEST(MetalTones, ProgressStepsPerPass) {
  struct Case {
    void (*run)(CRkImage&);
    int steps;
  };
  const Case cases[] = {
      {[](CRkImage& i) { i.MetalGray(20); }, 12},
      {[](CRkImage& i) { i.MetalColor(20); }, 6},
      {[](CRkImage& i) { i.Illustration(20, 100); }, 12},
  };
  for (const Case& c : cases) {
    auto img = MakePatternImage(4, 6);
    const platform::HeadlessFrame frame = RunCounted([&] { c.run(*img); });
    // MetalGray and Illustration take two steps per row on the 6 rows, MetalColor one.
    EXPECT_EQ(frame.pos, c.steps);
    EXPECT_EQ(frame.waitDepth, 0);
  }
}
