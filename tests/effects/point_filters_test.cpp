#include <gtest/gtest.h>

#include <numeric>

#include "effects/EffectsTestUtil.h"

using effects_test::Back;
using effects_test::Grey;
using effects_test::ProgressSteps;
using effects_test::Rec;
using effects_test::Row;
using effects_test::Uniform;
using testing_support::Bgr;

namespace {

// Runs a grey-in, grey-out filter over a row of grey pixels and returns the
// red bytes of the result.
std::vector<int> MapGreys(const std::vector<int>& in, const std::function<void(CRkImage&)>& filter) {
  std::vector<Bgr> pixels;
  for (int v : in) pixels.push_back(Grey(v));
  auto img = Row(pixels);
  filter(*img);
  std::vector<int> out;
  for (int x = 0; x < img->width; ++x) out.push_back(Rec(*img, x, 0).r);
  return out;
}

}  // namespace

TEST(Posterize, EachValueTakesTheUpperEndOfItsBand) {
  struct Case {
    int levels;
    std::vector<int> in, out;
  };
  const Case cases[] = {
      {4, {0, 62, 63, 125, 126, 188, 189, 255}, {63, 63, 126, 126, 189, 189, 255, 255}},
      {3, {0, 84, 85, 169, 170, 255}, {85, 85, 170, 170, 255, 255}},
      {2, {0, 126, 127, 255}, {127, 127, 255, 255}},
      {10, {0, 24, 25, 224, 225, 255}, {25, 25, 50, 225, 255, 255}},
      // More than 255 levels: every band but the last is empty.
      {300, {0, 128, 255}, {255, 255, 255}},
      // Fewer than one level is taken as one (no division by zero): all white.
      {0, {0, 255}, {255, 255}},
  };
  for (const Case& c : cases)
    EXPECT_EQ(MapGreys(c.in, [&](CRkImage& img) { img.Posterize(c.levels); }), c.out) << c.levels << " levels";
}

TEST(GrayScale, TruncatesTheBlueFirstLuma) {
  // (23, 23, 23): 2.53 + 13.57 + 6.9 sums to 22.999999999999996.
  // (r 200, g 100, b 50): 5.5 + 59 + 60 = 124.5.
  auto img = Row({Grey(23), Grey(100), Bgr{50, 100, 200}});
  img->GrayScale();
  EXPECT_EQ(Rec(*img, 0, 0), Grey(22));
  EXPECT_EQ(Rec(*img, 1, 0), Grey(100));
  EXPECT_EQ(Rec(*img, 2, 0), Grey(124));
}

TEST(TwoTone, OnlyALumaAboveTheThresholdIsWhite) {
  auto img = Row({Grey(100), Grey(101), Grey(255)});
  img->TwoTone(100);
  EXPECT_EQ(Rec(*img, 0, 0), Grey(0));
  EXPECT_EQ(Rec(*img, 1, 0), Grey(255));
  img->TwoTone(255);
  EXPECT_EQ(Rec(*img, 2, 0), Grey(0));
}

TEST(LinearLevels, MapsTheInputRangeOntoTheOutputRange) {
  struct Case {
    const char* what;
    float inLow, inHigh;
    std::vector<int> in, out;
  };
  const Case cases[] = {
      {"contrast +50", 50, 205, {0, 50, 51, 204, 205, 255}, {0, 0, 1, 253, 255, 255}},
      // 100 * 255 / 455 = 56.04, 355 * 255 / 455 = 198.96.
      {"contrast -100", -100, 355, {0, 128, 255}, {56, 127, 198}},
      {"empty range at 255", 255, 255, {253, 254, 255}, {0, 0, 255}},
      {"empty range at 100", 100, 100, {99, 100, 101}, {0, 0, 255}},
  };
  for (const Case& c : cases)
    EXPECT_EQ(MapGreys(c.in, [&](CRkImage& img) { img.LinearLevels(0, 255, c.inLow, c.inHigh, 0); }), c.out) << c.what;
}

TEST(LinearLevels, WritesOnlyTheChosenChannel) {
  const struct {
    int channel;
    Bgr expected;  // record held (1, 2, 3); the background is (b 10, g 20, r 30)
  } cases[] = {{1, {1, 2, 255}}, {2, {1, 255, 3}}, {3, {255, 2, 3}}, {0, {255, 255, 255}}, {4, {1, 2, 3}}};
  for (const auto& c : cases) {
    auto img = Uniform(2, 2, Bgr{10, 20, 30});
    effects_test::FillRecordWith(*img, Bgr{1, 2, 3});
    // Input range 0..1: every value above 0 maps to white.
    const int steps = ProgressSteps([&] { img->LinearLevels(0, 255, 0, 1, c.channel); });
    EXPECT_EQ(Rec(*img, 1, 1), c.expected) << "channel " << c.channel;
    EXPECT_EQ(steps, 2) << "channel " << c.channel;
  }
}

TEST(ChangeRGB, AddsClampedOffsetsPerChannel) {
  auto img = Row({Bgr{10, 20, 30}, Bgr{250, 128, 5}});
  img->ChangeRGB(255, 0, -255);
  EXPECT_EQ(Rec(*img, 0, 0), (Bgr{0, 20, 255}));
  EXPECT_EQ(Rec(*img, 1, 0), (Bgr{0, 128, 255}));
  img->ChangeBrightness(-100);
  EXPECT_EQ(Rec(*img, 1, 0), (Bgr{150, 28, 0}));
  // Offsets far beyond the byte range do not overflow.
  img->ChangeRGB(2147483647, -2147483647 - 1, 2147483647);
  EXPECT_EQ(Rec(*img, 0, 0), (Bgr{255, 0, 255}));
}

TEST(ChangeHSB, RoundTripTruncatesAndSaturationCanRemoveAllColour) {
  // (r 200, g 100, b 50): Y = 60 + 59 + 5.5 = 124.5.
  auto img = Row({Bgr{50, 100, 200}, Grey(128), Bgr{50, 100, 200}});
  img->ChangeHSB(0, 0, 0);
  // Not an identity: blue comes back a hair below 50, grey 128 a hair below
  // 128 in two channels.
  EXPECT_EQ(Rec(*img, 0, 0), (Bgr{49, 100, 200}));
  EXPECT_EQ(Rec(*img, 1, 0), (Bgr{128, 127, 127}));
  img->ChangeHSB(0, -255, 0);
  EXPECT_EQ(Rec(*img, 0, 0), Grey(124));
  EXPECT_EQ(Rec(*img, 1, 0), Grey(127));
  // Luma pushed past 255 with no chroma left: white.
  img->ChangeHSB(37, -255, 255);
  EXPECT_EQ(Rec(*img, 2, 0), Grey(255));
}

TEST(ChangeHSB, HalfATurnSwapsTheColourDifferences) {
  // U = 200 - 124.5 = 75.5 and V = 50 - 124.5 = -74.5; turned by 180 degrees
  // the pixel becomes about (Y - U, ., Y - V) = (49, ., 199), each landing
  // just below after the trip through sine and cosine.
  auto img = Row({Bgr{50, 100, 200}});
  img->ChangeHSB(180, 0, 0);
  EXPECT_EQ(Rec(*img, 0, 0), (Bgr{198, 149, 48}));
  img->ChangeHSB(-180, 0, 0);
  EXPECT_EQ(Rec(*img, 0, 0), (Bgr{198, 149, 48}));
}

TEST(FillRecord, UsesTheLowByteAndReadsNoBackground) {
  CRkImage img;
  img.width = 3;
  img.height = 2;
  img.bytesPerPixel = 3;
  const int steps = ProgressSteps([&] { img.FillRecord(0x1FF, 0x102, 3); });
  EXPECT_EQ(Rec(img, 2, 1), (Bgr{3, 2, 255}));
  EXPECT_EQ(steps, 2);
  EXPECT_TRUE(img.IsBackgroundEmpty());
}

TEST(Invert, MirrorsEveryByte) {
  auto img = Row({Bgr{0, 100, 255}});
  img->Invert();
  EXPECT_EQ(Rec(*img, 0, 0), (Bgr{255, 155, 0}));
}

TEST(GammaCorrect, MultipliesByTheReciprocalOf255) {
  // Gamma 1 is not an identity: 33 * 0.00392156862745098 * 255 falls just
  // below 33. Gamma 2: 255 * sqrt(33 / 255) = 91.7, 255 * sqrt(64 / 255) = 127.75.
  auto img = Row({Grey(33), Grey(34), Grey(64), Grey(255), Grey(0)});
  img->GammaCorrect(2.0, 1.0, 1.0);
  EXPECT_EQ(Rec(*img, 0, 0), (Bgr{32, 32, 91}));
  EXPECT_EQ(Rec(*img, 1, 0), (Bgr{34, 34, 93}));
  EXPECT_EQ(Rec(*img, 2, 0), (Bgr{64, 64, 127}));
  EXPECT_EQ(Rec(*img, 3, 0), Grey(255));
  EXPECT_EQ(Rec(*img, 4, 0), Grey(0));
  // A gamma of 0 or below is never passed; it must not crash.
  img->GammaCorrect(0.0, -1.0, 0.5);
}

TEST(GetHistogram, CountsTheRecord) {
  auto img = Row({Bgr{1, 2, 3}, Bgr{1, 5, 3}, Bgr{255, 2, 0}});
  int red[256], green[256], blue[256];
  std::fill(red, red + 256, 99);
  const int steps = ProgressSteps([&] { img->GetHistogram(red, green, blue); });
  EXPECT_EQ(steps, 0);
  EXPECT_EQ(red[3], 2);
  EXPECT_EQ(red[0], 1);
  EXPECT_EQ(green[2], 2);
  EXPECT_EQ(green[5], 1);
  EXPECT_EQ(blue[1], 2);
  EXPECT_EQ(blue[255], 1);
  EXPECT_EQ(std::accumulate(red, red + 256, 0), 3);
}

TEST(GetHistogram, ComposesAMissingRecordFirst) {
  // Mask 128 over background 0 and overlay 255 gives 128; mask 1 over 255 and
  // 0 gives 254.
  CRkImage img(2, 1, 0, 0, 0);
  img.overPixels = img.NewLayer();
  img.maskPixels = img.NewLayer();
  for (int c = 0; c < 3; ++c) {
    img.backPixels[3 + c] = 255;
    img.overPixels[c] = 255;
    img.maskPixels[c] = 128;
    img.maskPixels[3 + c] = 1;
  }
  int red[256], green[256], blue[256];
  platform::HeadlessFrame frame;
  platform::ScopedFrame scope(&frame);
  img.GetHistogram(red, green, blue);
  EXPECT_EQ(red[128], 1);
  EXPECT_EQ(red[254], 1);
  EXPECT_EQ(blue[128] + blue[254], 2);
  // The blend moves the bar once per row, without the rest of the row service.
  EXPECT_EQ(frame.pos, 1);
  EXPECT_EQ(frame.pumpCalls, 0);
}

TEST(GetHistogram, WithoutLayersToComposeCountsABlackRecord) {
  CRkImage img(2, 2, 9, 9, 9);
  int red[256], green[256], blue[256];
  img.GetHistogram(red, green, blue);
  EXPECT_EQ(red[0], 4);
  EXPECT_EQ(blue[9], 0);
}

TEST(PointFilters, OneProgressStepPerRowAndARecordWhenAbsent) {
  const std::vector<std::pair<const char*, std::function<void(CRkImage&)>>> filters = {
      {"ChangeRGB", [](CRkImage& i) { i.ChangeRGB(1, 2, 3); }},
      {"ChangeBrightness", [](CRkImage& i) { i.ChangeBrightness(5); }},
      {"ChangeHSB", [](CRkImage& i) { i.ChangeHSB(10, 10, 10); }},
      {"LinearLevels", [](CRkImage& i) { i.LinearLevels(0, 255, 10, 20, 0); }},
      {"GammaCorrect", [](CRkImage& i) { i.GammaCorrect(1, 2, 3); }},
      {"Invert", [](CRkImage& i) { i.Invert(); }},
      {"GrayScale", [](CRkImage& i) { i.GrayScale(); }},
      {"Posterize", [](CRkImage& i) { i.Posterize(4); }},
      {"TwoTone", [](CRkImage& i) { i.TwoTone(128); }},
  };
  for (const auto& [name, filter] : filters) {
    auto img = testing_support::MakePatternImage(4, 5);
    img->recordPixels.reset();
    const auto before = testing_support::LayerBytes(*img, img->backPixels);
    EXPECT_EQ(ProgressSteps([&] { filter(*img); }), 5) << name;
    ASSERT_TRUE(img->recordPixels) << name;
    EXPECT_EQ(testing_support::LayerBytes(*img, img->backPixels), before) << name;
    // Padding stays 0.
    auto odd = testing_support::MakePatternImage(3, 2);
    odd->recordPixels.reset();
    filter(*odd);
    EXPECT_EQ(odd->recordPixels[9], 0) << name;
    EXPECT_EQ(odd->recordPixels[12 + 11], 0) << name;
  }
}

TEST(PointFilters, EmptyPictureRunsNoRow) {
  CRkImage img(0, 0, 0, 0, 0);
  EXPECT_EQ(ProgressSteps([&] {
              img.Invert();
              img.ChangeHSB(1, 1, 1);
              img.FillRecord(1, 2, 3);
            }),
            0);
}
