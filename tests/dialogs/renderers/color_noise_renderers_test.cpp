// The previews of the tone, colour-adjust, histogram, noise, brightness
// extreme and shake dialogs on small buffers; expected values worked out by
// hand from the dialogs' rules.
#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "dialogs/renderers/ColorNoiseRenderers.h"
#include "support/TestSupport.h"

using previews::PreviewBuffer;
using previews::PreviewProgress;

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

PreviewBuffer One(COLORREF c) {
  return Make(1, 1, [c](int, int) { return c; });
}

int Count(const PreviewBuffer& b, COLORREF c) {
  int n = 0;
  for (int y = 0; y < b.height; ++y)
    for (int x = 0; x < b.width; ++x) n += b.At(x, y) == c;
  return n;
}

struct Bar : PreviewProgress {
  int low = -1, high = -1, pos = 0;
  void SetRange(int l, int h) override { low = l, high = h; }
  void SetPos(int p) override { pos = p; }
  int GetPos() override { return pos; }
};

}  // namespace

TEST(ToneRender, TheFourCorrections) {
  struct Case {
    int mode, value, in, out;
  };
  const Case cases[] = {
      // Contrast 100: (c - 100) x 255 / 55.
      {1, 100, 100, 0},
      {1, 100, 99, 0},
      {1, 100, 128, 129},
      {1, 100, 155, 255},
      // Contrast -100: (c + 100) x 255 / 455.
      {1, -100, 0, 56},
      {1, -100, 255, 198},
      // The factor 255 / 453 in double precision: 151 x 0.5629139072847682
      // is 85 (a single-precision factor would give 84.99999809).
      {1, -99, 52, 85},
      {2, -100, 50, 0},
      {2, 30, 240, 255},
      {2, 30, 10, 40},
      // Four levels: step 63; black becomes 63, never 0.
      {3, 4, 0, 63},
      {3, 4, 62, 63},
      {3, 4, 63, 126},
      {3, 4, 125, 126},
      {3, 4, 126, 189},
      {3, 4, 188, 189},
      {3, 4, 189, 255},
      {3, 4, 255, 255},
      // Ten levels: step 25; 225..255 form the top band.
      {3, 10, 24, 25},
      {3, 10, 224, 225},
      {3, 10, 225, 255},
      // Two-tone: luma above the threshold is white; 128 is not above 128.
      {4, 128, 128, 0},
      {4, 128, 129, 255},
      {4, 0, 0, 0},
      {4, 0, 1, 255},
  };
  for (const Case& c : cases) {
    PreviewBuffer out;
    ASSERT_TRUE(previews::ToneRender(One(Grey(c.in)), c.mode, c.value, out)) << c.mode;
    EXPECT_EQ(out.At(0, 0), Grey(c.out)) << "mode " << c.mode << " value " << c.value << " in " << c.in;
  }
}

TEST(ToneRender, NothingForZeroContrastOrBrightnessAndOtherModes) {
  PreviewBuffer out;
  for (auto [mode, value] : {std::pair{1, 0}, {2, 0}, {0, 50}, {5, 50}})
    EXPECT_FALSE(previews::ToneRender(One(Grey(90)), mode, value, out)) << mode;
}

TEST(ToneRender, TwoToneWeighsTheChannels) {
  // Luma of (R 200, G 100, B 0): 60 + 59 = 119.
  PreviewBuffer out;
  ASSERT_TRUE(previews::ToneRender(One(RGB(200, 100, 0)), 4, 118, out));
  EXPECT_EQ(out.At(0, 0), kWhite);
  ASSERT_TRUE(previews::ToneRender(One(RGB(200, 100, 0)), 4, 119, out));
  EXPECT_EQ(out.At(0, 0), kBlack);
}

TEST(ColorAdjustRender, PerPixelRules) {
  struct Case {
    int mode, s1, s2, s3;
    COLORREF in, out;
  };
  const std::array<int, 3> means = {100, 120, 140};
  const Case cases[] = {
      {1, -20, 5, 250, RGB(10, 20, 30), RGB(0, 25, 255)},
      // Cyan 100 on mid-grey: red falls by 300, green and blue rise by 100.
      {2, 100, 0, 0, Grey(128), RGB(0, 228, 228)},
      {2, 0, 0, -50, Grey(128), RGB(78, 78, 255)},
      // Mean colour: each channel shifted by its target minus its mean.
      {4, 128, 128, 128, RGB(100, 120, 140), Grey(128)},
      {4, 128, 128, 128, RGB(250, 0, 10), RGB(255, 8, 0)},
      // Gamma 0.5 (position 5) darkens, 5.0 (position 50) brightens;
      // 255 x (128/255)^2 = 64.2, 255 x (128/255)^0.2 = 222.2.
      {5, 5, 50, 10, Grey(128), RGB(64, 222, 128)},
      {5, 5, 50, 10, Grey(0), Grey(0)},
      {5, 5, 50, 10, Grey(255), Grey(255)},
      // Hue, saturation, brightness: grey has no chroma to turn; brightness
      // 255 makes it white; saturation -255 leaves the luma.
      {3, 180, 0, 0, Grey(100), Grey(100)},
      {3, 0, 0, 255, Grey(100), kWhite},
      {3, 0, -255, 0, RGB(200, 50, 50), Grey(95)},
  };
  for (const Case& c : cases) {
    PreviewBuffer out;
    ASSERT_TRUE(previews::ColorAdjustRender(One(c.in), c.mode, c.s1, c.s2, c.s3, means, out));
    EXPECT_EQ(out.At(0, 0), c.out) << "mode " << c.mode << " " << c.s1 << "/" << c.s2 << "/" << c.s3;
  }
}

TEST(ColorAdjustRender, HueSaturationBrightnessAtZeroKeepsTheColours) {
  // Into luma and colour differences and back: within one level of the input.
  for (COLORREF c : {RGB(255, 0, 0), RGB(0, 255, 0), RGB(0, 0, 255), RGB(200, 150, 30), RGB(17, 90, 240)}) {
    PreviewBuffer out;
    ASSERT_TRUE(previews::ColorAdjustRender(One(c), 3, 0, 0, 0, {}, out));
    const COLORREF o = out.At(0, 0);
    EXPECT_NEAR(GetRValue(o), GetRValue(c), 1);
    EXPECT_NEAR(GetGValue(o), GetGValue(c), 1);
    EXPECT_NEAR(GetBValue(o), GetBValue(c), 1);
  }
  // Hue turned half round: the colour differences change sign. (200, 50, 50)
  // has luma 95, R - Y 105, B - Y -45, so red 95 - 105 clamps to 0, blue
  // becomes 140 and green 95 + (0.3 x 105 - 0.11 x 45) / 0.59 = 140.
  PreviewBuffer out;
  ASSERT_TRUE(previews::ColorAdjustRender(One(RGB(200, 50, 50)), 3, 180, 0, 0, {}, out));
  EXPECT_EQ(GetRValue(out.At(0, 0)), 0);
  EXPECT_NEAR(GetGValue(out.At(0, 0)), 140, 1);
  EXPECT_NEAR(GetBValue(out.At(0, 0)), 140, 1);
  EXPECT_FALSE(previews::ColorAdjustRender(One(Grey(5)), 6, 0, 0, 0, {}, out));
}

TEST(ColorAdjustRender, EchoRangeLabelAndBounds) {
  const std::pair<int, const char*> echoes[] = {{5, "0.5"}, {9, "0.9"}, {10, "1.0"}, {15, "1.5"}, {50, "5.0"}};
  for (auto [position, text] : echoes) EXPECT_EQ(previews::GammaEchoText(position), text);
  EXPECT_EQ(previews::RangeLabelText(-255, 255), "( 入力範囲 -255～255 )");
  struct Case {
    int mode, slider, low, high;
  };
  const Case cases[] = {{1, 0, -255, 255}, {2, 2, -255, 255}, {3, 0, -180, 180}, {3, 1, -255, 255},
                        {4, 1, 0, 255},    {5, 2, 5, 50},     {7, 0, 0, 0}};
  for (const Case& c : cases) {
    const previews::Bounds b = previews::ColorAdjustBounds(c.mode, c.slider);
    EXPECT_EQ(b.low, c.low) << c.mode;
    EXPECT_EQ(b.high, c.high) << c.mode;
  }
}

TEST(RecordMeans, LargePicturesDoNotOverflow) {
  // 4000 x 3000 white: the red sum 3.06e9 is beyond an int.
  auto big = testing_support::MakeImage(4000, 3000, [](int, int) { return testing_support::Bgr{255, 200, 255}; });
  EXPECT_EQ(previews::RecordMeans(*big), (std::array<int, 3>{255, 200, 255}));
  // Means rounded down: red 0, 1, 2, 4 over four pixels gives 1.
  auto small = testing_support::MakeImage(2, 2, [](int x, int y) {
    return testing_support::Bgr{9, 0, x + 2 * y + (x && y ? 1 : 0)};
  });
  EXPECT_EQ(previews::RecordMeans(*small), (std::array<int, 3>{1, 0, 9}));
  CRkImage empty;
  EXPECT_EQ(previews::RecordMeans(empty), (std::array<int, 3>{0, 0, 0}));
}

TEST(HistogramStretch, Mappings) {
  struct Case {
    int low, high, channel;
    COLORREF in, out;
  };
  const Case cases[] = {
      {0, 255, 0, RGB(3, 130, 254), RGB(3, 130, 254)},
      // 255 / 25 x 25 is 254.99999999999997: red and green pass through
      // single precision and reach 255, blue does not.
      {0, 25, 0, Grey(25), RGB(255, 255, 254)},
      {0, 25, 3, Grey(25), RGB(25, 25, 254)},
      {64, 191, 1, RGB(64, 64, 64), RGB(0, 64, 64)},
      {64, 191, 1, RGB(191, 191, 191), RGB(255, 191, 191)},
      {64, 191, 2, RGB(10, 100, 200), RGB(10, 72, 200)},
      // Inverted: 255 / -255 x (100 - 255) = 155.
      {255, 0, 0, RGB(0, 100, 255), RGB(255, 155, 0)},
      // Equal levels: a step at the common level.
      {100, 100, 0, RGB(99, 100, 101), RGB(0, 0, 255)},
      // No radio checked: nothing changes.
      {0, 25, -1, Grey(25), Grey(25)},
  };
  for (const Case& c : cases) {
    const PreviewBuffer out = previews::HistogramStretch(One(c.in), c.low, c.high, c.channel);
    EXPECT_EQ(out.At(0, 0), c.out) << c.low << ".." << c.high << " channel " << c.channel;
  }
}

TEST(HistogramPicture, LinesScaledByTheLargestInnerLevel) {
  previews::Histogram h;
  h.red[10] = 30;
  h.green[10] = 30;  // sum 60: the scale
  h.red[20] = 30;    // half of it
  h.blue[0] = 1000;  // level 0 is not in the scale and reaches the top
  // 261 x 42: the levels start at column 3; 40 rows inside the frame.
  const PreviewBuffer p = previews::HistogramPicture(261, 42, h, 0, 50, 200);
  auto column = [&](int x) {
    int dark = 0;
    for (int y = 1; y < 41; ++y) dark += p.At(x, y) == kBlack;
    return dark;
  };
  EXPECT_EQ(p.At(0, 0), kBlack) << "frame";
  EXPECT_EQ(p.At(1, 1), kWhite);
  EXPECT_EQ(column(3 + 10), 40);
  EXPECT_EQ(column(3 + 20), 20);
  EXPECT_EQ(column(3 + 30), 0) << "an empty level draws nothing";
  EXPECT_EQ(column(3 + 0), 40);
  // The dotted markers at the two levels, three on and three off from the
  // bottom.
  const COLORREF grey = RGB(128, 128, 128);
  EXPECT_EQ(p.At(3 + 50, 40), grey);
  EXPECT_EQ(p.At(3 + 50, 38), grey);
  EXPECT_EQ(p.At(3 + 50, 37), kWhite);
  EXPECT_EQ(p.At(3 + 200, 34), grey);
  // One channel: the same scale, so red alone at level 10 reaches half.
  const PreviewBuffer red = previews::HistogramPicture(261, 42, h, 1, 0, 255);
  int dark = 0;
  for (int y = 1; y < 41; ++y) dark += red.At(13, y) == kBlack;
  EXPECT_EQ(dark, 20);
}

TEST(HistogramPicture, OnlyBlackAndWhiteSendsEveryLineToTheTop) {
  previews::Histogram h;
  h.red[0] = h.green[0] = h.blue[0] = 50;
  h.red[255] = h.green[255] = h.blue[255] = 50;
  const PreviewBuffer p = previews::HistogramPicture(261, 30, h, 0, 0, 0);
  for (int v : {1, 77, 254})
    for (int y = 1; y < 29; ++y) ASSERT_EQ(p.At(3 + v, y), kBlack) << v << "," << y;
}

TEST(NoiseDots, GridFromTheTopLeftPixel) {
  const COLORREF red = RGB(255, 0, 0);
  const PreviewBuffer in = Make(22, 23, [](int, int) { return Grey(40); });
  const PreviewBuffer out = previews::NoiseDots(in, red, true, 1, 10);
  EXPECT_EQ(Count(out, red), 9);
  for (int y : {0, 10, 20})
    for (int x : {0, 10, 20}) EXPECT_EQ(out.At(x, y), red) << x << "," << y;
  EXPECT_EQ(out.At(1, 0), Grey(40));
  // Dots of 4 near the edges are cut there: the last column of dots keeps 2
  // columns, the last row 3 rows.
  const PreviewBuffer big = previews::NoiseDots(in, red, true, 4, 10);
  EXPECT_EQ(Count(big, red), (4 + 4 + 2) * (4 + 4 + 3));
  EXPECT_EQ(big.At(21, 22), red);
  EXPECT_EQ(big.At(4, 0), Grey(40));
  // A size not below the roughness covers everything.
  EXPECT_EQ(Count(previews::NoiseDots(in, red, true, 10, 10), red), 22 * 23);
}

TEST(NoiseDots, RandomDotsWhereTheGeneratorDrawsAMultiple) {
  // The generator from the seed 0, one draw per pixel, rows from the top.
  const int w = 40, h = 30, r = 10;
  std::uint32_t state = 0;
  std::vector<std::pair<int, int>> hits;
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) {
      state = state * 214013u + 2531011u;
      if (((state >> 16) & 0x7FFF) % r == 0) hits.emplace_back(x, y);
    }
  ASSERT_GT(hits.size(), 50u);
  const PreviewBuffer in = Make(w, h, [](int, int) { return kBlack; });
  const PreviewBuffer out = previews::NoiseDots(in, kWhite, false, 1, r);
  EXPECT_EQ(Count(out, kWhite), static_cast<int>(hits.size()));
  for (auto [x, y] : hits) EXPECT_EQ(out.At(x, y), kWhite);
  // The same dots at every render.
  EXPECT_EQ(previews::NoiseDots(in, kWhite, false, 1, r).pixels, out.pixels);
}

TEST(ExtremePreview, NeighbourCountsOfTheShapes) {
  // One bright pixel in a dark field, radius 2: under the maximum it lights
  // as many pixels as its shape holds neighbours; under the minimum it goes.
  const PreviewBuffer in = Make(11, 11, [](int x, int y) { return x == 5 && y == 5 ? kWhite : kBlack; });
  const int counts[9] = {13, 25, 13, 5, 5, 5, 5, 9, 9};
  for (int shape = 0; shape < 9; ++shape) {
    EXPECT_EQ(Count(previews::ExtremePreview(in, true, 2, shape), kWhite), counts[shape]) << shape;
    EXPECT_EQ(Count(previews::ExtremePreview(in, false, 2, shape), kWhite), 0) << shape;
  }
  // "右斜め" rises to the right on screen, "左斜め" falls.
  const PreviewBuffer rising = previews::ExtremePreview(in, true, 2, 5);
  EXPECT_EQ(rising.At(7, 3), kWhite);
  EXPECT_EQ(rising.At(3, 7), kWhite);
  EXPECT_EQ(rising.At(7, 7), kBlack);
  const PreviewBuffer falling = previews::ExtremePreview(in, true, 2, 6);
  EXPECT_EQ(falling.At(7, 7), kWhite);
  EXPECT_EQ(falling.At(7, 3), kBlack);
}

TEST(ExtremePreview, ChannelsApartAndTheRegionsEdges) {
  // Red, dark, blue in a row: the middle takes the maximum of each channel.
  const PreviewBuffer in = Make(3, 1, [](int x, int) {
    return x == 0 ? RGB(200, 0, 0) : x == 1 ? RGB(10, 10, 10) : RGB(0, 0, 180);
  });
  const PreviewBuffer max = previews::ExtremePreview(in, true, 1, 3);
  EXPECT_EQ(max.At(1, 0), RGB(200, 10, 180));
  // The first column has only its right neighbour.
  EXPECT_EQ(max.At(0, 0), RGB(200, 10, 10));
  EXPECT_EQ(previews::ExtremePreview(in, false, 1, 3).At(0, 0), RGB(10, 0, 0));
}

TEST(ShakePreview, HorizontalMeanRoundsDownAndTheBorderIsWhite) {
  // 101 five to the left, 50 five to the right, 255 in the pixel itself,
  // which takes no part: (101 + 50) / 2 = 75.
  const PreviewBuffer region = Make(30, 30, [](int x, int y) {
    if (y != 14) return kBlack;
    return x == 7 ? Grey(101) : x == 17 ? Grey(50) : x == 12 ? Grey(255) : kBlack;
  });
  Bar bar;
  const PreviewBuffer out = previews::ShakePreview(region, 30, 30, 0, bar);
  EXPECT_EQ(out.At(12, 14), Grey(75));
  for (auto [x, y] : {std::pair{4, 15}, {25, 15}, {15, 4}, {15, 25}, {0, 0}, {29, 29}})
    EXPECT_EQ(out.At(x, y), kWhite) << x << "," << y;
  EXPECT_EQ(out.At(5, 5), kBlack);
  EXPECT_EQ(bar.low, 0);
  EXPECT_EQ(bar.high, 30);
  EXPECT_EQ(bar.pos, 30);
}

TEST(ShakePreview, ADotIsDoubledAlongTheDirection) {
  const PreviewBuffer region = Make(40, 40, [](int x, int y) { return x == 20 && y == 20 ? Grey(200) : kBlack; });
  struct Case {
    int direction;
    std::vector<std::pair<int, int>> lit;
    int level;
  };
  const Case cases[] = {
      {0, {{15, 20}, {25, 20}}, 100},
      {1, {{20, 15}, {20, 25}}, 100},
      {2, {{25, 15}, {15, 25}}, 100},  // 右斜め: up to the right
      {3, {{15, 15}, {25, 25}}, 100},  // 左斜め: down to the right
      {4, {{15, 15}, {25, 15}, {15, 25}, {25, 25}}, 50},
      {5, {{20, 15}, {15, 20}, {25, 20}, {20, 25}}, 50},
  };
  for (const Case& c : cases) {
    Bar bar;
    const PreviewBuffer out = previews::ShakePreview(region, 40, 40, c.direction, bar);
    EXPECT_EQ(Count(out, Grey(c.level)), static_cast<int>(c.lit.size())) << c.direction;
    for (auto [x, y] : c.lit) EXPECT_EQ(out.At(x, y), Grey(c.level)) << c.direction << " " << x << "," << y;
    EXPECT_EQ(out.At(20, 20), kBlack) << c.direction;
  }
}

TEST(ShakePreview, BlackBeyondASmallPictureTakesPart) {
  // A 20 x 20 region of 200 in a 40 x 40 pane: at (17, 10) the right tap
  // falls on the black fill.
  const PreviewBuffer region = Make(20, 20, [](int, int) { return Grey(200); });
  Bar bar;
  const PreviewBuffer out = previews::ShakePreview(region, 40, 40, 0, bar);
  EXPECT_EQ(out.width, 40);
  EXPECT_EQ(out.At(12, 10), Grey(200));
  EXPECT_EQ(out.At(17, 10), Grey(100));
  EXPECT_EQ(out.At(30, 30), kBlack);
}
