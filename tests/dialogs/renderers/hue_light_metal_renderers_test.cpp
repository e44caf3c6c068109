// Preview renderers of the hue-gradient, single-hue, light-source, metal and
// liquid dialogs.
#include <gtest/gtest.h>

#include <functional>

#include "dialogs/renderers/ConvolutionRenderers.h"
#include "dialogs/renderers/HueColor.h"
#include "dialogs/renderers/HueRenderers.h"
#include "dialogs/renderers/LightMetalRenderers.h"
#include "effects/ConvolutionKernels.h"

using namespace previews;

namespace {

constexpr COLORREF kWhite = RGB(255, 255, 255);
constexpr COLORREF kBlack = RGB(0, 0, 0);

PreviewBuffer Make(int w, int h, const std::function<COLORREF(int x, int y)>& fn) {
  PreviewBuffer b(w, h);
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) b.Set(x, y, fn(x, y));
  return b;
}

PreviewBuffer Flat(int w, int h, COLORREF c) {
  return Make(w, h, [c](int, int) { return c; });
}

COLORREF Grey(int v) { return RGB(v, v, v); }

// The colour with a hue, from the shared helper.
COLORREF WithHue(COLORREF c, int hue) {
  const BYTE in[3] = {GetBValue(c), GetGValue(c), GetRValue(c)};
  BYTE out[3];
  RecolorWithHue(in, hue, out);
  return RGB(out[2], out[1], out[0]);
}

constexpr COLORREF kOrange = RGB(200, 50, 20);

}  // namespace

TEST(HueRenderers, SingleHueKeepsLumaAndChroma) {
  // (200, 50, 20): Y 91.7, C 129.88. Hue 0 puts the chroma on blue, hue 90
  // on red, -90 takes it from red.
  struct Case {
    COLORREF pixel;
    int hue;
    COLORREF expected;
  };
  const Case cases[] = {
      {kOrange, 0, RGB(91, 67, 221)}, {kOrange, 90, RGB(221, 25, 91)}, {kOrange, -90, RGB(0, 157, 91)},
      {Grey(100), -180, Grey(100)},   {Grey(100), 90, Grey(100)},      {kBlack, 45, kBlack},
  };
  for (const Case& c : cases)
    EXPECT_EQ(PreviewSingleHue(Flat(1, 1, c.pixel), c.hue).At(0, 0), c.expected) << c.hue << " " << std::hex << c.pixel;
}

TEST(HueRenderers, GradientHueFollowsThePictureCoordinates) {
  // A 13 x 9 picture previewed whole (region at 0, 0): image row Y counts
  // from the bottom, so it is pane row 8 - Y. Rate 10: one degree per unit.
  const PreviewBuffer in = Flat(13, 9, kOrange);
  const RegionPlace whole{0, 0, 13, 9};
  struct Case {
    int mode, rate, start;
    int x, y;  // image column, row from the bottom
    int hue;
  };
  const Case cases[] = {
      {0, 10, 0, 5, 0, 0},
      {0, 10, 0, 5, 7, 7},
      {1, 10, 20, 3, 4, 23},
      {2, 10, 0, 3, 4, 7},
      {5, 10, 0, 3, 4, -1},
      {5, 100, 0, 12, 0, 120},
      // Rings about (6, 4) counted from the top (image row 4): radius 3.
      {3, 10, 0, 6, 4, 0},
      {3, 10, 0, 9, 4, 3},
      {3, 10, 0, 6, 1, 3},
      // Twice the angle: 0 below the centre on screen, 180 to its left.
      {4, 5, 30, 6, 4, 30},
      {4, 5, 30, 6, 2, 30},
      {4, 5, 30, 4, 4, 120},
      // The sum truncates toward zero: -179.5 gives -179.
      {1, 5, -180, 1, 0, -179},
      {1, 5, -180, 0, 0, -180},
  };
  for (const Case& c : cases) {
    PreviewBuffer out;
    ASSERT_TRUE(PreviewHueGradient(in, out, c.mode, whole, c.rate, c.start));
    EXPECT_EQ(out.At(c.x, 8 - c.y), WithHue(kOrange, c.hue)) << c.mode << " (" << c.x << "," << c.y << ")";
  }
  PreviewBuffer out;
  EXPECT_FALSE(PreviewHueGradient(in, out, 6, whole, 10, 0));
  EXPECT_NE(WithHue(kOrange, -179), WithHue(kOrange, -180)) << "the case above tells the two apart";
}

TEST(HueRenderers, ARegionShowsWhatTheWholePictureShowsThere) {
  // The region at column 3, row 2 (from the bottom), 6 x 4: its top row is
  // image row 5, the picture's pane row 3.
  const PreviewBuffer picture = Make(13, 9, [](int x, int y) { return RGB(20 * x, 200 - 20 * y, 90); });
  PreviewBuffer region(6, 4);
  for (int y = 0; y < 4; ++y)
    for (int x = 0; x < 6; ++x) region.Set(x, y, picture.At(3 + x, 3 + y));
  for (int mode = 0; mode <= 5; ++mode) {
    PreviewBuffer whole, part;
    ASSERT_TRUE(PreviewHueGradient(picture, whole, mode, {0, 0, 13, 9}, 37, -20));
    ASSERT_TRUE(PreviewHueGradient(region, part, mode, {3, 2, 13, 9}, 37, -20));
    for (int y = 0; y < 4; ++y)
      for (int x = 0; x < 6; ++x) EXPECT_EQ(part.At(x, y), whole.At(3 + x, 3 + y)) << mode << " " << x << "," << y;
  }
}

TEST(HueRenderers, HexagonsTurnTheHueAboutEachCentre) {
  struct Case {
    int side, rate, start;
    int x, y;  // region column, row from the region's bottom
    int hue;
  };
  const Case cases[] = {
      // Side 20: a hexagon of the second pass has its centre at (20, 15).
      {20, 5, -40, 20, 15, -40},  // the centre
      {20, 5, -40, 20, 10, -40},  // straight below it
      {20, 5, -40, 19, 15, 50},   // to its left: 180 units of rotation
      {20, 5, -40, 20, 20, 140},  // above it: 360
      // Side 5: t = 4 and y1 = 0, so band 0 has centres on the bottom row,
      // one at (12, 0).
      {5, 10, 0, 12, 0, 0},
      {5, 10, 0, 11, 0, 180},
  };
  const PreviewBuffer in = Flat(60, 40, kOrange);
  for (const Case& c : cases) {
    const PreviewBuffer out = PreviewHueHexagons(in, c.side, c.rate, c.start);
    EXPECT_EQ(out.At(c.x, 39 - c.y), WithHue(kOrange, c.hue)) << c.side << " (" << c.x << "," << c.y << ")";
  }
}

TEST(LightRenderers, SphereCrossAndFrame) {
  const COLORREF light = RGB(200, 100, 0);
  const PreviewBuffer black = Flat(9, 9, kBlack);
  // Light at pane column 4, row 4 from the bottom (pane row 4).
  struct Case {
    const char* name;
    PreviewBuffer out;
    int x, row;
    COLORREF expected;
  };
  const Case cases[] = {
      // Reach not beyond the size: a hard disc.
      {"disc centre", PreviewLightSphere(black, 4, 4, 2, 3, light), 4, 4, light},
      {"disc edge", PreviewLightSphere(black, 4, 4, 2, 3, light), 6, 2, light},  // 2.83 < 3
      {"disc outside", PreviewLightSphere(black, 4, 4, 2, 3, light), 7, 4, kBlack},
      // Size 0: no core, a fade from the colour at the centre.
      {"fade centre", PreviewLightSphere(black, 4, 4, 4, 0, light), 4, 4, light},
      {"fade half", PreviewLightSphere(black, 4, 4, 4, 0, light), 6, 4, RGB(100, 50, 0)},
      {"fade reach", PreviewLightSphere(black, 4, 4, 4, 0, light), 8, 4, kBlack},
      // Rows count from the bottom: a light on row 1 lights pane row 7.
      {"low light", PreviewLightSphere(black, 4, 1, 1, 1, light), 4, 7, light},
      {"low light above", PreviewLightSphere(black, 4, 1, 1, 1, light), 4, 1, kBlack},
      // Outside the pane it still reaches in.
      {"outside", PreviewLightSphere(black, -3, 4, 4, 4, light), 0, 4, light},
      // The cross laser: 0 along the diagonals.
      {"cross diagonal", PreviewLightCross(black, 4, 4, 1, 1, light), 7, 1, light},
      {"cross side", PreviewLightCross(black, 4, 4, 1, 1, light), 6, 4, kBlack},
  };
  for (const Case& c : cases) EXPECT_EQ(c.out.At(c.x, c.row), c.expected) << c.name;
}

TEST(LightRenderers, FrameBandsAreNarrowerAtTheRightAndTop) {
  const COLORREF frame = RGB(10, 200, 30);
  const PreviewBuffer grey = Flat(6, 5, Grey(90));
  // Bands: left and bottom f pixels, right and top f - 1.
  struct Case {
    int f;
    int left, bottom, right, top;
  };
  for (const Case& c : {Case{0, 0, 0, 0, 0}, Case{1, 1, 1, 0, 0}, Case{2, 2, 2, 1, 1}}) {
    const PreviewBuffer out = PreviewPictureFrame(grey, c.f, frame);
    for (int y = 0; y < 5; ++y)
      for (int x = 0; x < 6; ++x) {
        const int fromBottom = 4 - y;
        const bool band = x < c.left || fromBottom < c.bottom || x >= 6 - c.right || y < c.top;
        EXPECT_EQ(out.At(x, y), band ? frame : Grey(90)) << c.f << " " << x << "," << y;
      }
  }
}

TEST(MetalRenderers, ToneCurveByStrength) {
  // Strength 70 (gloss 10): 0 -> 3, 36 -> 255, 72 -> 3; strength 10 (gloss
  // 70): 219, 255, 219; 255 stays 255.
  struct Case {
    int strength, value, expected;
  };
  const Case cases[] = {{70, 0, 3},   {70, 36, 255}, {70, 72, 3},   {70, 255, 255},
                        {10, 0, 219}, {10, 36, 255}, {10, 72, 219}, {10, 255, 255}};
  for (const Case& c : cases)
    EXPECT_EQ(PreviewToneCurve(Flat(1, 1, Grey(c.value)), c.strength, false).At(0, 0), Grey(c.expected))
        << c.strength << " " << c.value;
  // Colour maps each channel (200 mod 73 = 54, 50, 20); grey first makes
  // (200, 50, 20) grey 91, 18 from the peak.
  EXPECT_EQ(PreviewToneCurve(Flat(1, 1, kOrange), 10, false).At(0, 0), RGB(255 - 18, 255 - 14, 255 - 16));
  EXPECT_EQ(PreviewToneCurve(Flat(1, 1, kOrange), 10, true).At(0, 0), Grey(237));
}

TEST(MetalRenderers, MoltenMetal) {
  const effects::Kernel& cone = effects::BlurKernel(5);
  // Narrower than the kernel: all white.
  const PreviewBuffer narrow = PreviewMoltenMetal(Flat(10, 20, kOrange), cone.data(), 11, 472, 1, 10, false);
  for (BYTE b : narrow.pixels) ASSERT_EQ(b, 255);
  // A flat region stays flat under the blur: the curve of its value inside a
  // white border of five pixels.
  const PreviewBuffer flat = PreviewMoltenMetal(Flat(14, 13, Grey(100)), cone.data(), 11, 472, 5, 10, false);
  EXPECT_EQ(flat.At(4, 6), kWhite);
  EXPECT_EQ(flat.At(5, 5), Grey(246));
  EXPECT_EQ(flat.At(8, 7), Grey(246));
  EXPECT_EQ(flat.At(9, 7), kWhite);
  EXPECT_EQ(PreviewMoltenMetal(Flat(14, 13, kOrange), cone.data(), 11, 472, 1, 10, true).At(6, 6), Grey(237));
  // Each pass softens the result of the one before: the passes of the blur
  // preview, then the curve.
  const PreviewBuffer spot = Make(30, 24, [](int x, int y) { return x == 14 && y == 11 ? kWhite : Grey(40); });
  for (int passes : {1, 2, 5}) {
    PreviewProgress none;
    const PreviewBuffer blurred = ConvolvePasses(spot, cone.data(), 11, 472, passes, none);
    EXPECT_EQ(PreviewMoltenMetal(spot, cone.data(), 11, 472, passes, 30, false).pixels,
              PreviewToneCurve(blurred, 30, false).pixels)
        << passes;
  }
}

TEST(MetalRenderers, IllustrationBlendsTheToneOfTheGrey) {
  // Blue 100, green 50, red 0: grey 40, tone 251 at scale 10; 150 / 255 of
  // the tone and 105 / 255 of each channel.
  EXPECT_EQ(PreviewIllustration(Flat(1, 1, RGB(0, 50, 100)), 10, 150).At(0, 0), RGB(147, 168, 188));
  // Strength 31 keeps 224 / 255 of the picture: white stays white, black
  // takes 31 / 255 of the tone 219.
  EXPECT_EQ(PreviewIllustration(Flat(1, 1, kWhite), 10, 31).At(0, 0), kWhite);
  EXPECT_EQ(PreviewIllustration(Flat(1, 1, kBlack), 10, 31).At(0, 0), Grey(26));
}
