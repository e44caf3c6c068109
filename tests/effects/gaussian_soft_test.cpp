#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "effects/EffectsTestUtil.h"
#include "platform/core/Random.h"

using effects_test::Back;
using effects_test::Grey;
using effects_test::ProgressSteps;
using effects_test::Rec;
using effects_test::Row;
using effects_test::Uniform;
using testing_support::Bgr;
using testing_support::LayerBytes;
using testing_support::MakeImage;
using testing_support::MakePatternImage;

// Sigma 0.5 gives a radius of 1 and w(1) = exp(-2) = 0.135335. Along a line
// [0, v, 0]: the middle becomes v / 1.270671, each end (one tap skipped)
// v * 0.135335 / 1.135335. For v = 255: 200.68 and 30.39; v = 200: 157.4 and
// 23.8; v = 30: 23.6 and 3.57.

TEST(GaussianBlur, OnePixelWideBlursOnlyDownTheColumn) {
  auto img = MakeImage(1, 3, [](int, int y) { return Grey(y == 1 ? 255 : 0); });
  img->GaussianBlur(0.5);
  EXPECT_EQ(Rec(*img, 0, 0), Grey(30));
  EXPECT_EQ(Rec(*img, 0, 1), Grey(200));
  EXPECT_EQ(Rec(*img, 0, 2), Grey(30));
  // The horizontal pass of a single column copies it.
  EXPECT_EQ(Back(*img, 0, 1), Grey(255));
}

TEST(GaussianBlur, LeavesTheHorizontalResultInTheBackground) {
  auto img = Row({Grey(0), Bgr{255, 0, 0}, Grey(0)});
  img->GaussianBlur(0.5);
  for (const LayerBuffer* layer : {&img->recordPixels, &img->backPixels}) {
    EXPECT_EQ(testing_support::PixelAt(*img, *layer, 0, 0), (Bgr{30, 0, 0}));
    EXPECT_EQ(testing_support::PixelAt(*img, *layer, 1, 0), (Bgr{200, 0, 0}));
    EXPECT_EQ(testing_support::PixelAt(*img, *layer, 2, 0), (Bgr{30, 0, 0}));
  }
}

TEST(GaussianBlur, TheVerticalPassReadsTheTruncatedHorizontalResult) {
  // Centre 255 of a 3 x 3: rows become [0 0 0], [30 200 30], [0 0 0], then
  // columns [0 30 0] and [0 200 0] are blurred.
  auto img = MakeImage(3, 3, [](int x, int y) { return Grey(x == 1 && y == 1 ? 255 : 0); });
  img->GaussianBlur(0.5);
  const int expected[3][3] = {{3, 23, 3}, {23, 157, 23}, {3, 23, 3}};
  for (int y = 0; y < 3; ++y)
    for (int x = 0; x < 3; ++x) EXPECT_EQ(Rec(*img, x, y), Grey(expected[y][x])) << x << ", " << y;
}

TEST(GaussianBlur, WideKernelOnALongLine) {
  // Sigma 1 (radius 3) over an impulse in a line of nine: 255 * w(i) / T in
  // the middle, with T = 2.506608; the taps of the outer pixels reach the
  // ends of the line.
  auto img = Row({Grey(0), Grey(0), Grey(0), Grey(0), Grey(255), Grey(0), Grey(0), Grey(0), Grey(0)});
  img->GaussianBlur(1.0);
  const int expected[9] = {0, 1, 13, 61, 101, 61, 13, 1, 0};
  for (int x = 0; x < 9; ++x) EXPECT_EQ(Rec(*img, x, 0).g, expected[x]) << x;
}

TEST(GaussianBlur, LongLinesAgreeWithTheTapByTapDefinition) {
  // Lines long enough for the positions to be summed side by side must give
  // exactly the sums taken tap by tap, taps outside skipped.
  auto img = MakePatternImage(83, 41, 9);
  const auto source = LayerBytes(*img, img->backPixels);
  const size_t stride = img->Stride();
  auto blur = [&](const std::vector<BYTE>& in, double sigma, bool horizontal) {
    std::vector<BYTE> out(in.size(), 0);
    const int radius = static_cast<int>(3 * sigma);
    const int len = horizontal ? img->width : img->height;
    for (int y = 0; y < img->height; ++y)
      for (int x = 0; x < img->width; ++x)
        for (int c = 0; c < 3; ++c) {
          double total = 0, sum = 0;
          const int p = horizontal ? x : y;
          for (int i = -radius; i <= radius; ++i) {
            if (p + i < 0 || p + i >= len) continue;
            const double w = std::exp(-(i * i) / (2 * sigma * sigma));
            total += w;
            const int sx = horizontal ? x + i : x, sy = horizontal ? y : y + i;
            sum += w * in[stride * static_cast<size_t>(sy) + static_cast<size_t>(sx) * 3 + static_cast<size_t>(c)];
          }
          const double v = sum / total;
          out[stride * static_cast<size_t>(y) + static_cast<size_t>(x) * 3 + static_cast<size_t>(c)] =
              v > 255 ? 255
              : v < 0 ? 0
                      : static_cast<BYTE>(v);
        }
    return out;
  };
  for (double sigma : {0.7, 2.0, 5.0, 9.0}) {
    auto copy = MakePatternImage(83, 41, 9);
    copy->GaussianBlur(sigma);
    const auto horizontal = blur(source, sigma, true);
    EXPECT_EQ(LayerBytes(*copy, copy->backPixels), horizontal) << sigma;
    EXPECT_EQ(LayerBytes(*copy, copy->recordPixels), blur(horizontal, sigma, false)) << sigma;
  }
}

TEST(GaussianBlur, OneStepPerRowAndPerColumn) {
  auto img = MakePatternImage(7, 4);
  EXPECT_EQ(ProgressSteps([&] { img->GaussianBlur(3); }), 11);
}

TEST(GaussianBlur, DegenerateSigmasAndPictures) {
  // A sigma that is not positive copies the picture instead of dividing by 0.
  for (double sigma : {0.0, -2.0, std::numeric_limits<double>::quiet_NaN(), 1e-300}) {
    auto img = MakePatternImage(4, 3);
    img->GaussianBlur(sigma);
    EXPECT_EQ(LayerBytes(*img, img->recordPixels), LayerBytes(*img, img->backPixels)) << sigma;
  }
  // A radius far beyond the picture: every tap counts, nearly evenly.
  auto img = Row({Grey(0), Grey(90)});
  img->GaussianBlur(1e12);
  EXPECT_EQ(Rec(*img, 0, 0), Grey(45));
  img->GaussianBlur(std::numeric_limits<double>::infinity());
  EXPECT_EQ(Rec(*img, 1, 0), Grey(45));
  CRkImage empty(0, 3, 0, 0, 0);
  EXPECT_EQ(ProgressSteps([&] { empty.GaussianBlur(5); }), 3);
}

namespace {

using SoftEffect = void (CRkImage::*)(int);
const std::pair<const char*, SoftEffect> kSoftEffects[] = {
    {"Pearl", &CRkImage::Pearl},
    {"Haze", &CRkImage::Haze},
    {"Dull", &CRkImage::Dull},
    {"SoftGlow", &CRkImage::SoftGlow},
};

}  // namespace

TEST(SoftFocus, UniformPictureAgainstItsOwnSmoothedCopy) {
  // Scatter and smoothing leave a uniform picture as it is (the cone sums to
  // its divisor), so P = S everywhere.
  const struct {
    SoftEffect effect;
    Bgr expected;
  } cases[] = {{&CRkImage::Pearl, Grey(255)},
               {&CRkImage::SoftGlow, Grey(0)},
               {&CRkImage::Haze, Bgr{10, 120, 230}},
               {&CRkImage::Dull, Bgr{10, 120, 230}}};
  for (const auto& c : cases) {
    auto img = Uniform(15, 13, Bgr{10, 120, 230});
    img->FreeBackground();
    (img.get()->*c.effect)(10);
    for (int y = 0; y < 13; ++y)
      for (int x = 0; x < 15; ++x) ASSERT_EQ(Rec(*img, x, y), c.expected) << x << ", " << y;
    EXPECT_TRUE(img->IsBackgroundEmpty());
    EXPECT_TRUE(img->IsOverEmpty());
  }
}

TEST(SoftFocus, ReadsTheRecordNotTheBackground) {
  auto img = Uniform(12, 12, Grey(77));
  effects_test::FillRecordWith(*img, Grey(0));
  img->CopyRecordToOver();
  img->Haze(4);
  EXPECT_EQ(Rec(*img, 5, 5), Grey(0));
  EXPECT_TRUE(img->IsOverEmpty());
}

TEST(SoftFocus, PearlAndGlowAreComplementsAndHazeDullPickALumaSide) {
  // A white square on black: Haze keeps the square (lighter than its smoothed
  // copy) and shows the smoothed glow around it; Dull keeps the black around
  // it and shows the smoothed copy inside.
  auto inSquare = [](int x, int y) { return x >= 10 && x < 20 && y >= 10 && y < 20; };
  auto square = [&] { return MakeImage(30, 30, [&](int x, int y) { return Grey(inSquare(x, y) ? 255 : 0); }); };
  auto pearl = square(), glow = square(), haze = square(), dull = square();
  pearl->Pearl(2);
  glow->SoftGlow(2);
  haze->Haze(2);
  dull->Dull(2);
  int glowAround = 0;
  for (int y = 0; y < 30; ++y)
    for (int x = 0; x < 30; ++x) {
      const Bgr p = Rec(*pearl, x, y), g = Rec(*glow, x, y);
      EXPECT_EQ((Bgr{p.b + g.b, p.g + g.g, p.r + g.r}), Grey(255)) << x << ", " << y;
      if (inSquare(x, y)) {
        EXPECT_EQ(Rec(*haze, x, y), Grey(255)) << x << ", " << y;
      } else {
        EXPECT_EQ(Rec(*dull, x, y), Grey(0)) << x << ", " << y;
        if (Rec(*haze, x, y).g > 0) ++glowAround;
      }
    }
  EXPECT_GT(glowAround, 0);
  EXPECT_LT(Rec(*dull, 10, 10).g, 255);
}

TEST(SoftFocus, ProgressAndRepeatability) {
  for (const auto& [name, effect] : kSoftEffects) {
    // Scatter 15 rows, six smoothings of 15 - 10 inner rows, combine 15 rows.
    auto a = MakePatternImage(9, 15);
    auto b = MakePatternImage(9, 15);
    EXPECT_EQ(ProgressSteps([&] { (a.get()->*effect)(5); }), 15 + 6 * 5 + 15) << name;
    platform::Random();
    (b.get()->*effect)(5);
    EXPECT_EQ(LayerBytes(*a, a->recordPixels), LayerBytes(*b, b->recordPixels)) << name;
  }
}

TEST(SoftFocus, TinyPicturesAndMissingRecord) {
  for (const auto& [name, effect] : kSoftEffects) {
    for (auto [w, h] : {std::pair{1, 1}, {2, 1}, {2, 2}, {1, 5}}) {
      auto img = Uniform(w, h, Grey(60));
      EXPECT_EQ(ProgressSteps([&] { (img.get()->*effect)(300); }), 2 * h) << name;
      EXPECT_TRUE(img->IsBackgroundEmpty() && img->IsOverEmpty()) << name;
    }
    CRkImage bare(3, 3, 1, 2, 3);
    bare.CopyBackgroundToOver();
    (bare.*effect)(10);
    EXPECT_FALSE(bare.recordPixels) << name;
    EXPECT_TRUE(bare.IsBackgroundEmpty() && bare.IsOverEmpty()) << name;
  }
}
