#include <gtest/gtest.h>

#include <climits>
#include <functional>
#include <limits>
#include <string>

#include "effects/EffectsTestUtil.h"

using effects_test::Rec;
using effects_test::RunCounted;
using effects_test::Uniform;
using testing_support::Bgr;
using testing_support::LayerBytes;
using testing_support::MakePatternImage;

namespace {

// Picture blue 100, green 240, red 0; fade colour blue 200, green 0, red 255.
const Bgr kPicture{100, 240, 0};
const COLORREF kColour = RGB(255, 0, 200);
const Bgr kColourBgr{200, 0, 255};
// The ignored second colour.
const COLORREF kSecond = RGB(1, 2, 3);

}  // namespace

TEST(FadeOut, StraightFadesDivideByTheTruncatedWeightSum) {
  struct Case {
    std::string name;
    int w, h;
    double position;
    int x, y;
    Bgr expected;
  };
  const Case cases[] = {
      // 11 wide at 0.5: weights 2.5 and 2.5 in column 5, the exact middle.
      {"right", 11, 1, 0.5, 5, 0, {150, 120, 127}},
      // Column 3: weights 3.5 and 1.5, sum 5.
      {"right", 11, 1, 0.5, 3, 0, {130, 168, 76}},
      {"right", 11, 1, 0.5, 0, 0, kPicture},
      {"right", 11, 1, 0.5, 10, 0, kColourBgr},
      {"left", 11, 1, 0.5, 0, 0, kColourBgr},
      {"left", 11, 1, 0.5, 10, 0, kPicture},
      // 11 rows: the top row keeps the picture, the bottom row is the colour.
      {"down", 1, 11, 0.5, 0, 10, kPicture},
      {"down", 1, 11, 0.5, 0, 0, kColourBgr},
      // 12 rows: weight 5.5 over S = 5 gives 1.1 times the value, clamped.
      {"down", 1, 12, 0.5, 0, 11, {110, 255, 0}},
      {"down", 1, 12, 0.5, 0, 0, {220, 0, 255}},
      // 5 rows at 0.25, buffer row 1: weights 2.25 and 0.25, sum 2.5, S = 2.
      {"up", 1, 5, 0.25, 0, 1, {137, 255, 31}},
      {"up", 1, 5, 0.25, 0, 0, kPicture},
      {"up", 1, 5, 0.25, 0, 4, kColourBgr},
  };
  for (const Case& c : cases) {
    auto img = Uniform(c.w, c.h, kPicture);
    if (c.name == "right") img->FadeOutRight(kColour, kSecond, c.position);
    if (c.name == "left") img->FadeOutLeft(kColour, kSecond, c.position);
    if (c.name == "down") img->FadeOutDown(kColour, kSecond, c.position);
    if (c.name == "up") img->FadeOutUp(kColour, kSecond, c.position);
    EXPECT_EQ(Rec(*img, c.x, c.y), c.expected) << c.name << " " << c.x << "," << c.y;
  }
}

TEST(FadeOut, PositionWeighsThePictureRightwardsAndTheColourLeftwards) {
  // Black picture, white colour: the smaller the value, the more picture.
  auto right = Uniform(11, 1, Bgr{0, 0, 0});
  auto left = Uniform(11, 1, Bgr{0, 0, 0});
  right->FadeOutRight(RGB(255, 255, 255), kSecond, 0.8);
  left->FadeOutLeft(RGB(255, 255, 255), kSecond, 0.8);
  for (int j = 1; j < 10; ++j) EXPECT_LT(Rec(*right, j, 0).g, Rec(*left, 10 - j, 0).g) << j;
}

TEST(FadeOut, ZeroWeightSumGivesBlackForNothingAndWhiteForSomething) {
  // Position 0: column 0 has both weights 0 (0 / 0), column 1 the colour.
  auto img = Uniform(11, 1, kPicture);
  img->FadeOutRight(kColour, kSecond, 0.0);
  EXPECT_EQ(Rec(*img, 0, 0), (Bgr{0, 0, 0}));
  EXPECT_EQ(Rec(*img, 1, 0), kColourBgr);
  // Position 0.05: column 0 has weight sum 0.5, S = 0: a positive channel
  // saturates, a zero channel stays 0.
  img->FadeOutRight(kColour, kSecond, 0.05);
  EXPECT_EQ(Rec(*img, 0, 0), (Bgr{255, 255, 0}));
  // Position 1: the far column has both weights 0.
  img->FadeOutLeft(kColour, kSecond, 1.0);
  EXPECT_EQ(Rec(*img, 10, 0), (Bgr{0, 0, 0}));
  // A picture one pixel across has no weight anywhere.
  auto thin = Uniform(1, 3, kPicture);
  thin->FadeOutRight(kColour, kSecond, 0.5);
  thin->FadeOutLeft(kColour, kSecond, 0.5);
  for (int y = 0; y < 3; ++y) EXPECT_EQ(Rec(*thin, 0, y), (Bgr{0, 0, 0}));
  auto flat = Uniform(3, 1, kPicture);
  flat->FadeOutDown(kColour, kSecond, 0.5);
  flat->FadeOutUp(kColour, kSecond, 0.5);
  for (int x = 0; x < 3; ++x) EXPECT_EQ(Rec(*flat, x, 0), (Bgr{0, 0, 0}));
}

TEST(FadeOutCircle, CornersOvershootTheColourAtPositionOne) {
  // 101 x 101 around (50, 50): corner distance 70.71, M = 70.
  auto img = Uniform(101, 101, Bgr{100, 100, 100});
  img->FadeOutCircle(RGB(200, 200, 200), kSecond, 50, 50, 1.0);
  EXPECT_EQ(Rec(*img, 50, 50), (Bgr{100, 100, 100}));
  for (auto [x, y] : {std::pair{0, 0}, {100, 0}, {0, 100}, {100, 100}})
    EXPECT_EQ(Rec(*img, x, y), (Bgr{201, 201, 201})) << x << "," << y;
}

TEST(FadeOutCircle, BelowOneThePureColourIsReachedEarlyAndOvershoots) {
  // Position 0.5: q = 2 x distance, pure colour from distance 35 outwards.
  struct Case {
    COLORREF colour;
    int x;
    int expected;
  };
  const Case cases[] = {
      {RGB(255, 255, 255), 84, 250},  // (100 x 2 + 255 x 68) / 70
      {RGB(255, 255, 255), 85, 255},
      {RGB(255, 255, 255), 100, 255},
      {RGB(0, 0, 0), 84, 2},  // 100 x 2 / 70
      {RGB(0, 0, 0), 85, 0},
      {RGB(0, 0, 0), 100, 0},  // overshoots below 0
  };
  for (const Case& c : cases) {
    auto img = Uniform(101, 101, Bgr{100, 100, 100});
    img->FadeOutCircle(c.colour, kSecond, 50, 50, 0.5);
    EXPECT_EQ(Rec(*img, c.x, 50).g, c.expected) << c.x;
  }
}

TEST(FadeOutCircle, OnePixelPictureKeepsItsPixel) {
  // The only pixel is the centre, so the farthest corner is at distance 0.
  auto img = Uniform(1, 1, kPicture);
  img->recordPixels.reset();
  img->FadeOutCircle(kColour, kSecond, 0, 0, 1.0);
  EXPECT_EQ(Rec(*img, 0, 0), kPicture);
  img->FadeOutCircle(kColour, kSecond, 0, 0, 0.0);
  EXPECT_EQ(Rec(*img, 0, 0), kPicture);
}

TEST(FadeOut, DegenerateInputStaysDefined) {
  auto img = MakePatternImage(2, 2);
  img->FadeOutCircle(kColour, kSecond, 1, 1, 0.0);  // q = d / 0
  img->FadeOutCircle(kColour, kSecond, INT_MIN, INT_MAX, 1e-300);
  img->FadeOutRight(kColour, kSecond, -1e308);
  img->FadeOutDown(kColour, kSecond, std::numeric_limits<double>::quiet_NaN());
  for (int y = 0; y < 2; ++y)
    for (int x = 0; x < 2; ++x) EXPECT_EQ(Rec(*img, x, y), (Bgr{0, 0, 0}));
}

TEST(FadeOut, OneProgressStepPerRow) {
  using Fade = std::function<void(CRkImage&)>;
  const Fade fades[] = {
      [](CRkImage& i) { i.FadeOutRight(kColour, kSecond, 0.5); },
      [](CRkImage& i) { i.FadeOutLeft(kColour, kSecond, 0.5); },
      [](CRkImage& i) { i.FadeOutDown(kColour, kSecond, 0.5); },
      [](CRkImage& i) { i.FadeOutUp(kColour, kSecond, 0.5); },
      [](CRkImage& i) { i.FadeOutCircle(kColour, kSecond, 2, 3, 1.0); },
  };
  for (const Fade& fade : fades) {
    auto img = MakePatternImage(5, 7);
    const platform::HeadlessFrame frame = RunCounted([&] { fade(*img); });
    EXPECT_EQ(frame.pos, 7);
    EXPECT_NE(LayerBytes(*img, img->recordPixels), LayerBytes(*img, img->backPixels));
  }
}
