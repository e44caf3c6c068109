// The preview renderers of the contour and sketch dialogs: the edge kernels
// on screen pixels, the passes of the sketch and ink chains with their
// rounding, and the chains on regions whose result can be told by hand.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "dialogs/renderers/ConvolutionRenderers.h"
#include "dialogs/renderers/SketchRenderers.h"
#include "effects/EdgeKernels.h"
#include "platform/core/Random.h"

using previews::PreviewBuffer;
using previews::SketchSettings;

namespace {

constexpr COLORREF kWhite = RGB(255, 255, 255);
constexpr COLORREF kBlack = RGB(0, 0, 0);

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

// A region whose every pixel is the colour.
bool All(const PreviewBuffer& b, COLORREF c) {
  for (int y = 0; y < b.height; ++y)
    for (int x = 0; x < b.width; ++x)
      if (b.At(x, y) != c) return false;
  return true;
}

bool InBand(const PreviewBuffer& b, int x, int y, int band) {
  return x < band || y < band || x >= b.width - band || y >= b.height - band;
}

// Black to the left of column 20, white from it on (or the mirror).
PreviewBuffer Step(bool darkLeft) {
  return Make(40, 30, [darkLeft](int x, int) { return (x < 20) == darkLeft ? kBlack : kWhite; });
}

previews::PreviewProgress none;

PreviewBuffer ContourPreview(const PreviewBuffer& in, int d, int s, int t) {
  const effects::Kernel& k = *effects::EdgeKernel(d, s, t);
  return previews::ConvolveOnce(in, k.data(), k.side, k.divisor, none);
}

PreviewBuffer Inverted(const PreviewBuffer& in, int d, int s, int t) {
  const effects::Kernel& k = *effects::EdgeKernel(d, s, t);
  return previews::ConvolveInvertedOnce(in, k.data(), k.side, k.divisor);
}

SketchSettings Settings(int mode, int direction = 0, int sensitivity = 3, int strength = 2) {
  SketchSettings s;
  s.mode = mode;
  s.direction = direction;
  s.sensitivity = sensitivity;
  s.strength = strength;
  // The dialog's opening positions of the mode.
  if (mode <= 2) {
    s.vagueness = 2;
    s.brightness = 30;
    s.crispness = mode == 2 ? 128 : 50;
  } else if (mode >= 4) {
    s.vagueness = 5;
    s.brightness = mode == 6 || mode == 9 ? 250 : 200;
  }
  return s;
}

}  // namespace

TEST(ContourPreview, FlatRegionIsBlackInsideAWhiteBandAsWideAsTheSensitivity) {
  for (int s = 1; s <= 5; ++s) {
    const PreviewBuffer out = ContourPreview(Flat(30, 25, RGB(90, 140, 200)), 0, s, 1);
    for (int y = 0; y < out.height; ++y)
      for (int x = 0; x < out.width; ++x)
        ASSERT_EQ(out.At(x, y), InBand(out, x, y, s) ? kWhite : kBlack) << s << ": " << x << "," << y;
  }
}

TEST(ContourPreview, LeftMinusRightOnAStep) {
  // 左 1/1: the left neighbour minus the right one. Light to dark (white on
  // the left) lights the two columns at the step; dark to light stays black.
  const PreviewBuffer lightToDark = ContourPreview(Step(false), 3, 1, 1);
  const PreviewBuffer darkToLight = ContourPreview(Step(true), 3, 1, 1);
  for (int x = 1; x < 39; ++x) {
    EXPECT_EQ(lightToDark.At(x, 15), x == 19 || x == 20 ? kWhite : kBlack) << x;
    EXPECT_EQ(darkToLight.At(x, 15), kBlack) << x;
  }
}

TEST(ContourPreview, ScreenRowZeroWeighsTheRowAbove) {
  // One bright pixel: 上 1/1 (+1 above, -1 below) lights the pixel under it.
  const PreviewBuffer in = Make(9, 9, [](int x, int y) { return x == 4 && y == 4 ? Grey(200) : Grey(50); });
  const PreviewBuffer out = ContourPreview(in, 1, 1, 1);
  EXPECT_EQ(out.At(4, 5), Grey(150));
  EXPECT_EQ(out.At(4, 3), kBlack);
}

TEST(ContourPreview, TheDivisorTruncatesTowardZeroBeforeTheClamp) {
  // Only the top-left cell: 5 / 2 = 2, -3 / 2 = -1, clamped to 0.
  const short plus[9] = {1, 0, 0, 0, 0, 0, 0, 0, 0};
  const short minus[9] = {-1, 0, 0, 0, 0, 0, 0, 0, 0};
  EXPECT_EQ(previews::ConvolveOnce(Flat(5, 5, Grey(5)), plus, 3, 2, none).At(2, 2), Grey(2));
  EXPECT_EQ(previews::ConvolveOnce(Flat(5, 5, Grey(3)), minus, 3, 2, none).At(2, 2), kBlack);
  const short zero[25] = {};
  const PreviewBuffer out = previews::ConvolveOnce(Flat(12, 9, Grey(77)), zero, 5, 1, none);
  EXPECT_EQ(out.At(2, 2), kBlack);
  EXPECT_EQ(out.At(1, 4), kWhite);
}

TEST(ConvolveInvertedOnce, DarkLinesOnlyWhereTheNamedSideIsBrighter) {
  // 右 1/1 adds the right neighbour and takes the left: on a step from black
  // to white the last black and the first white column get 255 and turn
  // black; the mirrored step gets -255, white.
  const PreviewBuffer rising = Inverted(Step(true), 5, 1, 1);
  const PreviewBuffer falling = Inverted(Step(false), 5, 1, 1);
  for (int x = 0; x < 40; ++x) {
    EXPECT_EQ(rising.At(x, 15), x == 19 || x == 20 ? kBlack : kWhite) << x;
    EXPECT_EQ(falling.At(x, 15), kWhite) << x;
  }
  // A difference of 60 gives 195.
  const PreviewBuffer soft = Inverted(Make(10, 5, [](int x, int) { return Grey(x < 5 ? 100 : 160); }), 5, 1, 1);
  EXPECT_EQ(soft.At(4, 2), Grey(195));
  EXPECT_EQ(soft.At(6, 2), kWhite);
}

TEST(ConvolveInvertedOnce, FlatAndTooSmallRegionsAreWhite) {
  EXPECT_TRUE(All(Inverted(Flat(30, 20, RGB(10, 200, 30)), 8, 5, 5), kWhite));
  EXPECT_TRUE(All(Inverted(Make(10, 6, [](int x, int y) { return Grey(20 * x + y); }), 1, 3, 3), kWhite))
      << "a region lower than 7 pixels has no interior";
}

TEST(ToneCurvePass, TriangleWaveScaledByTheStrength) {
  // T[i] = 255 - |36 - i mod 73|; S = 255 - trunc((255 - T) a / 10).
  struct Case {
    int value, strength, expected;
  };
  const Case cases[] = {{0, 10, 219}, {36, 10, 255}, {72, 10, 219}, {73, 10, 219}, {109, 10, 255}, {255, 10, 255},
                        {0, 50, 75},  {18, 50, 165}, {36, 70, 255}, {0, 70, 3},    {146, 30, 147}, {100, 50, 210}};
  for (const Case& c : cases) {
    const PreviewBuffer out = previews::ToneCurvePass(Flat(2, 2, Grey(c.value)), c.strength, false);
    EXPECT_EQ(out.At(1, 1), Grey(c.expected)) << c.value << " at " << c.strength;
  }
  // Each channel on its own, or the grey 0.11 B + 0.59 G + 0.30 R first:
  // 1.1 + 29.5 + 30 = 60.6, T[60] = 231.
  const PreviewBuffer in = Flat(1, 1, RGB(100, 50, 10));
  EXPECT_EQ(previews::ToneCurvePass(in, 10, false).At(0, 0), RGB(246, 241, 229));
  EXPECT_EQ(previews::ToneCurvePass(in, 10, true).At(0, 0), Grey(231));
  EXPECT_EQ(previews::ToneCurvePass(in, 50, true).At(0, 0), Grey(135));
}

TEST(ScatterPixels, TwoDrawsPerPixelFromTheUnchangedInput) {
  // Draws after seeding with 0: 38 7719 | 21238 2437 | 8855 11797 | 8365
  // 32285 | 10450 30612 | 5853 28100; with a = 3 each gives (draw % 3) - 1.
  //   (0,0): dy +1, dx -1 -> (1,1) after (-1,1), (-1,-1) fall outside
  //   (1,0): dy 0, dx 0 -> itself      (2,0): dy +1, dx 0 -> (2,1)
  //   (0,1): dy 0, dx +1 -> (1,1)      (1,1): dy 0, dx -1 -> (0,1)
  //   (2,1): dy -1, dx +1 -> (1,0) after (3,0), (3,2) fall outside
  const PreviewBuffer in = Make(3, 2, [](int x, int y) { return Grey(10 * (y * 3 + x) + 10); });
  auto p = [&in](int x, int y) { return in.At(x, y); };
  const PreviewBuffer out = previews::ScatterPixels(in, 3);
  EXPECT_EQ(out.At(0, 0), p(1, 1));
  EXPECT_EQ(out.At(1, 0), p(1, 0));
  EXPECT_EQ(out.At(2, 0), p(2, 1));
  EXPECT_EQ(out.At(0, 1), p(1, 1));
  EXPECT_EQ(out.At(1, 1), p(0, 1)) << "the input's pixel, not the one already moved";
  EXPECT_EQ(out.At(2, 1), p(1, 0));
  EXPECT_EQ(platform::Random(), 1142) << "twelve draws";
}

TEST(ScatterPixels, WindowOneMovesNothingButStillDraws) {
  const PreviewBuffer in = Make(7, 5, [](int x, int y) { return RGB(x * 30, y * 40, 9); });
  for (int a : {1, 0, -3}) {
    const PreviewBuffer out = previews::ScatterPixels(in, a);
    EXPECT_EQ(out.pixels, in.pixels) << a;
    platform::SeedRandom(0);
    for (int i = 0; i < 70; ++i) platform::Random();
    const int next = platform::Random();
    previews::ScatterPixels(in, a);
    EXPECT_EQ(platform::Random(), next) << "two draws for each of 35 pixels";
  }
}

TEST(LevelsPass, SinglePrecisionDecidesTheTruncation) {
  struct Case {
    int low, span, value, expected;
  };
  const Case cases[] = {
      {50, 155, 50, 0},
      {50, 155, 205, 255},
      {50, 155, 100, 82},
      {50, 155, 10, 0},
      {50, 155, 255, 255},
      // 50.99999999999999 in double is 51 in single precision.
      {20, 235, 67, 51},
      {13, 242, 255, 255},
      {10, 235, 57, 51},
      {0, 255, 131, 131},
  };
  for (const Case& c : cases) {
    const PreviewBuffer out = previews::LevelsPass(Flat(30, 30, Grey(c.value)), c.low, c.span, false, false);
    EXPECT_EQ(out.At(0, 0), Grey(c.expected)) << c.low << " " << c.value;
    EXPECT_EQ(out.At(15, 15), Grey(c.expected)) << c.low << " " << c.value;
  }
  const PreviewBuffer margin = previews::LevelsPass(Flat(30, 30, Grey(100)), 50, 155, false, true);
  EXPECT_EQ(margin.At(9, 15), kWhite);
  EXPECT_EQ(margin.At(20, 15), kWhite);
  EXPECT_EQ(margin.At(10, 19), Grey(82));
}

TEST(LevelsPass, GreyFromTheLevelsBeforeTheirTruncation) {
  // D = 50: blue 72 -> 27.365854 in single precision; 0.11 x 27.365854 =
  // 3.01, which the truncated level (27 -> 2.97) would make 2.
  const PreviewBuffer out = previews::LevelsPass(Flat(3, 3, RGB(50, 50, 72)), 50, 205, true, false);
  EXPECT_EQ(out.At(1, 1), Grey(3));
  // White stays white: 0.30 x 255 + 0.11 x 255 + 0.59 x 255 = 255.
  EXPECT_EQ(previews::LevelsPass(Flat(3, 3, kWhite), 200, 55, true, false).At(1, 1), kWhite);
}

TEST(ThresholdPass, LumaInSinglePrecisionAndTheMargin) {
  // 0.30 x 56 + 0.11 x 185 + 0.59 x 15 = 46.00000000000001, 46 in single
  // precision: not above 46.
  const PreviewBuffer in = Flat(25, 25, RGB(56, 15, 185));
  EXPECT_EQ(previews::ThresholdPass(in, 46).At(12, 12), kBlack);
  EXPECT_EQ(previews::ThresholdPass(in, 45).At(12, 12), kWhite);
  const PreviewBuffer dark = previews::ThresholdPass(Flat(25, 25, kBlack), 0);
  EXPECT_EQ(dark.At(9, 12), kWhite);
  EXPECT_EQ(dark.At(15, 12), kWhite);
  EXPECT_EQ(dark.At(12, 14), kBlack);
  EXPECT_EQ(dark.At(12, 15), kWhite);
}

TEST(OverlayPass, ThePictureShowsThroughDarkEdgesOnly) {
  struct Case {
    int edge;  // grey of the edge image
    int picture;
    int expected;
  };
  const Case cases[] = {
      {255, 0, 255},   {255, 90, 255}, {0, 0, 0}, {0, 255, 255}, {0, 131, 131}, {128, 0, 128},  // 255 x 128 / 255
      {128, 200, 227},  // (127 x 200 + 255 x 128) / 255 = 227.6
      {100, 100, 160},  // the picture over its own luma: a lighter picture
  };
  for (const Case& c : cases) {
    const PreviewBuffer out = previews::OverlayPass(Flat(24, 24, Grey(c.picture)), Flat(24, 24, Grey(c.edge)));
    EXPECT_EQ(out.At(12, 12), Grey(c.expected)) << c.edge << " " << c.picture;
    EXPECT_EQ(out.At(5, 12), kWhite);
  }
  // Through black every value keeps itself (the single-precision 1/255 is a
  // little above 1/255).
  const PreviewBuffer ramp = Make(276, 21, [](int x, int) { return Grey(x >= 10 && x < 266 ? x - 10 : 0); });
  const PreviewBuffer out = previews::OverlayPass(ramp, Flat(276, 21, kBlack));
  for (int v = 0; v < 256; ++v) ASSERT_EQ(out.At(v + 10, 10), Grey(v)) << v;
}

TEST(SketchPreview, FlatRegionIsWhiteInEveryModeAndDirection) {
  const PreviewBuffer flat = Flat(48, 40, RGB(90, 140, 200));
  for (int mode = 0; mode <= 9; ++mode)
    for (int d : {0, 1, 2, 3, 5, 6, 7, 8})
      for (auto [s, t] : {std::pair{1, 1}, {3, 2}, {5, 5}}) {
        PreviewBuffer out;
        ASSERT_TRUE(previews::SketchPreview(flat, Settings(mode, d, s, t), out));
        ASSERT_TRUE(All(out, kWhite)) << "mode " << mode << " direction " << d << " " << s << "/" << t;
      }
}

TEST(SketchPreview, RegionsUpToTwentyPixelsAreWhite) {
  const PreviewBuffer pictures[] = {
      Make(20, 60, [](int x, int y) { return RGB(x * 12, y * 4, 255 - y * 4); }),
      Make(60, 20, [](int x, int y) { return RGB(x * 4, y * 12, (x * y) % 256); }),
  };
  for (const PreviewBuffer& in : pictures)
    for (int mode = 0; mode <= 9; ++mode)
      for (int d : {0, 4}) {
        PreviewBuffer out;
        ASSERT_TRUE(previews::SketchPreview(in, Settings(mode, d), out));
        EXPECT_TRUE(All(out, kWhite)) << in.width << " mode " << mode << " direction " << d;
      }
}

TEST(SketchPreview, TraceKeepsOneDarkColumnAtARisingStep) {
  // 右 1/1: the edge image is black on columns 19 and 20; through it the
  // picture shows black on 19 and white on 20. The falling step draws nothing.
  PreviewBuffer rising, falling;
  ASSERT_TRUE(previews::SketchPreview(Step(true), Settings(3, 5, 1, 1), rising));
  ASSERT_TRUE(previews::SketchPreview(Step(false), Settings(3, 5, 1, 1), falling));
  for (int y = 0; y < 30; ++y)
    for (int x = 0; x < 40; ++x) {
      const bool line = x == 19 && y >= 10 && y < 20;
      ASSERT_EQ(rising.At(x, y), line ? kBlack : kWhite) << x << "," << y;
    }
  EXPECT_TRUE(All(falling, kWhite));
}

TEST(SketchPreview, WithoutAKernelTheChainsRunWithoutOutlines) {
  // Grey 100, direction 4: the ink chain shows the tone curve through the
  // levels: T[100] = 246, at strength 50 210, levels of 20 give
  // (210 - 20) x 255 / 215 = 225.3. The sketch chain shows the picture over
  // its own luma: (155 x 100 + 255 x 100) / 255 = 160.7.
  const PreviewBuffer in = Flat(40, 40, Grey(100));
  SketchSettings ink = Settings(0, 4);
  ink.vagueness = 0;
  ink.crispness = 20;
  PreviewBuffer out;
  ASSERT_TRUE(previews::SketchPreview(in, ink, out));
  EXPECT_EQ(out.At(20, 20), Grey(225));
  EXPECT_EQ(out.At(9, 20), kWhite) << "the margin";
  ink.crispness = 0;
  ASSERT_TRUE(previews::SketchPreview(in, ink, out));
  EXPECT_EQ(out.At(20, 20), Grey(210));
  // Strength above the sensitivity selects no kernel either.
  SketchSettings trace = Settings(3, 0, 1, 3);
  ASSERT_TRUE(previews::SketchPreview(in, trace, out));
  EXPECT_EQ(out.At(20, 20), Grey(160));
  EXPECT_EQ(out.At(20, 35), kWhite);
  // Ink wash turns the colour grey before the tone: 60.6 -> T[60] = 231,
  // 135 at strength 50.
  SketchSettings wash = Settings(1, 4);
  wash.vagueness = 0;
  wash.crispness = 0;
  ASSERT_TRUE(previews::SketchPreview(Flat(40, 40, RGB(100, 50, 10)), wash, out));
  EXPECT_EQ(out.At(20, 20), Grey(135));
}

TEST(SketchPreview, ModesOutsideTheTenShowTheRegionAsItIs) {
  PreviewBuffer out;
  EXPECT_FALSE(previews::SketchPreview(Flat(30, 30, Grey(9)), Settings(-1), out));
  EXPECT_FALSE(previews::SketchPreview(Flat(30, 30, Grey(9)), Settings(10), out));
}
