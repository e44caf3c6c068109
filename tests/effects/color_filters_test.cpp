#include <gtest/gtest.h>

#include "effects/EffectsTestUtil.h"

using effects_test::Back;
using effects_test::Grey;
using effects_test::ProgressSteps;
using effects_test::Rec;
using effects_test::Row;
using testing_support::Bgr;

TEST(ColorFilterTwoColors, BlendsTheTwoColoursByLuma) {
  auto img = Row({Grey(23), Grey(100), Grey(0), Grey(255)});
  // White over black: the truncated grey (23 sums to 22.999999999999996).
  img->ColorFilterTwoColors(255, 255, 255, 0, 0, 0);
  EXPECT_EQ(Rec(*img, 0, 0), Grey(22));
  EXPECT_EQ(Rec(*img, 1, 0), Grey(100));
  // Black over white: the inverted luma.
  img->ColorFilterTwoColors(0, 0, 0, 255, 255, 255);
  EXPECT_EQ(Rec(*img, 1, 0), Grey(155));
  EXPECT_EQ(Rec(*img, 3, 0), Grey(0));
  // The defaults, white and pure blue; only the low byte of each argument.
  img->ColorFilterTwoColors(0x1FF, 0x2FF, 0xFF, 0x100, 0, 0x3FF);
  EXPECT_EQ(Rec(*img, 1, 0), (Bgr{255, 100, 100}));
  EXPECT_EQ(Rec(*img, 2, 0), (Bgr{255, 0, 0}));
  EXPECT_EQ(Rec(*img, 3, 0), Grey(255));
}

TEST(ColorFilterSingleHue, KeepsLumaAndChromaAndSetsTheHue) {
  // Pure blue: Y = 28.05, U = -28.05, V = 226.95, C = 228.68.
  // Hue 0 points to +V: R = Y, B = Y + C (clamped), G = Y - 0.11 C / 0.59 < 0.
  // Hue 90 points to +U: R = Y + C, B = Y, G = Y - 0.3 C / 0.59 < 0.
  // Hue 180 points to -V: R = Y, B < 0, G = Y + 0.11 C / 0.59 = 70.68.
  const struct {
    short hue;
    Bgr expected;
  } cases[] = {{0, {255, 0, 28}}, {90, {28, 0, 255}}, {180, {0, 70, 28}}, {-180, {0, 70, 28}}};
  for (const auto& c : cases) {
    auto img = Row({Bgr{255, 0, 0}});
    img->ColorFilterSingleHue(c.hue);
    EXPECT_EQ(Rec(*img, 0, 0), c.expected) << "hue " << c.hue;
  }
}

TEST(ColorFilterSingleHue, GreyStaysGreyWithinOne) {
  for (int v : {0, 1, 23, 100, 128, 200, 254, 255}) {
    auto img = Row({Grey(v)});
    img->ColorFilterSingleHue(77);
    const Bgr out = Rec(*img, 0, 0);
    for (int ch : {out.b, out.g, out.r}) EXPECT_LE(std::abs(ch - v), 1) << "grey " << v;
  }
}

TEST(ColorPatterns, ColourThePixelsOfTheirGrid) {
  // Columns 0..2, buffer rows 0..3; 'C' takes the colour, '.' keeps the
  // picture. The strings list buffer row 0 (the bottom row) first.
  const struct {
    const char* name;
    void (CRkImage::*method)(COLORREF);
    const char* rows[4];
  } cases[] = {
      {"StripeHorizontal", &CRkImage::StripeHorizontal, {"...", "CCC", "...", "CCC"}},
      {"StripeVertical", &CRkImage::StripeVertical, {".C.", ".C.", ".C.", ".C."}},
      {"ColorDensityHigh", &CRkImage::ColorDensityHigh, {".C.", "CCC", ".C.", "CCC"}},
      {"ColorDensityMedium", &CRkImage::ColorDensityMedium, {"C.C", ".C.", "C.C", ".C."}},
      {"ColorDensityLow", &CRkImage::ColorDensityLow, {"...", ".C.", "...", ".C."}},
  };
  const Bgr colour{30, 20, 10};
  for (const auto& c : cases) {
    auto img = testing_support::MakePatternImage(3, 4);
    img->recordPixels.reset();
    const int steps = ProgressSteps([&] { ((*img).*c.method)(RGB(10, 20, 30) | 0xFF000000u); });
    EXPECT_EQ(steps, 4) << c.name;
    for (int y = 0; y < 4; ++y)
      for (int x = 0; x < 3; ++x) {
        const Bgr expected = c.rows[y][x] == 'C' ? colour : Back(*img, x, y);
        EXPECT_EQ(Rec(*img, x, y), expected) << c.name << " at " << x << ", " << y;
      }
  }
}

TEST(ColorPatterns, ThinPicturesKeepThePicture) {
  auto wide = testing_support::MakePatternImage(5, 1);
  wide->StripeHorizontal(RGB(1, 2, 3));
  EXPECT_EQ(testing_support::LayerBytes(*wide, wide->recordPixels),
            testing_support::LayerBytes(*wide, wide->backPixels));
  wide->ColorDensityLow(RGB(1, 2, 3));
  EXPECT_EQ(testing_support::LayerBytes(*wide, wide->recordPixels),
            testing_support::LayerBytes(*wide, wide->backPixels));
  auto tall = testing_support::MakePatternImage(1, 5);
  tall->StripeVertical(RGB(1, 2, 3));
  tall->ColorDensityLow(RGB(1, 2, 3));
  EXPECT_EQ(testing_support::LayerBytes(*tall, tall->recordPixels),
            testing_support::LayerBytes(*tall, tall->backPixels));
}

TEST(ColorFilters, OneProgressStepPerRow) {
  auto img = testing_support::MakePatternImage(2, 7);
  EXPECT_EQ(ProgressSteps([&] { img->ColorFilterTwoColors(1, 2, 3, 4, 5, 6); }), 7);
  EXPECT_EQ(ProgressSteps([&] { img->ColorFilterSingleHue(-45); }), 7);
}
