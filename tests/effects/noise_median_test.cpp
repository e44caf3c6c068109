#include <gtest/gtest.h>

#include <algorithm>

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

// The generator's first draws after seeding with 0 are 38, 7719, 21238, 2437,
// 8855, 11797, 8365, 32285: even, odd, even, odd, odd, odd, odd, odd.

namespace {

const Bgr kDot{30, 20, 10};  // red 10, green 20, blue 30

// Every pixel of the record is either the dot colour (where painted(x, y))
// or the background.
void ExpectDots(const CRkImage& img, const std::function<bool(int, int)>& painted) {
  for (int y = 0; y < img.height; ++y)
    for (int x = 0; x < img.width; ++x)
      EXPECT_EQ(Rec(img, x, y), painted(x, y) ? kDot : Back(img, x, y)) << x << ", " << y;
}

}  // namespace

TEST(AddNoiseGrid, DotsOnTheGridFromTheBottomLeft) {
  auto img = MakePatternImage(25, 25);
  img->recordPixels.reset();
  const int steps = ProgressSteps([&] { img->AddNoiseGrid(10, 20, 30, 10, 10, 1, 1); });
  // Copy pass 25 rows, then grid rows 0, 10, 20 moving the bar by 10 each.
  EXPECT_EQ(steps, 25 + 3 * 10);
  ExpectDots(*img, [](int x, int y) { return x % 10 == 0 && y % 10 == 0; });
}

TEST(AddNoiseGrid, DotsAsLargeAsTheStepCoverEverything) {
  auto img = MakePatternImage(25, 23);
  img->AddNoiseGrid(10, 20, 30, 10, 10, 10, 10);
  ExpectDots(*img, [](int, int) { return true; });
}

TEST(AddNoiseGrid, DotsAreCutAtTheRightAndTopEdges) {
  auto img = MakePatternImage(12, 13);
  img->AddNoiseGrid(10, 20, 30, 10, 7, 5, 4);
  ExpectDots(*img, [](int x, int y) { return x % 10 < 5 && y % 7 < 4; });
}

TEST(AddNoiseGrid, StepsAndDotsBelowOneAreTakenAsOne) {
  auto img = MakePatternImage(3, 2);
  const int steps = ProgressSteps([&] { img->AddNoiseGrid(10, 20, 30, 0, -4, 0, -1); });
  EXPECT_EQ(steps, 2 + 2);
  ExpectDots(*img, [](int, int) { return true; });
  // Steps far beyond the picture make one dot and do not overflow.
  auto big = MakePatternImage(4, 4);
  big->AddNoiseGrid(10, 20, 30, 2147483647, 2147483647, 2147483647, 2147483647);
  ExpectDots(*big, [](int, int) { return true; });
}

TEST(AddNoiseRandom, OneDrawPerPositionThatKeepsTheDotInside) {
  // 3 x 2 with 1 x 1 dots: positions (0, 0) and (1, 0) only; chance 2 paints
  // where the draw is even: 38 yes, 7719 no.
  auto img = MakePatternImage(3, 2);
  img->recordPixels.reset();
  const int steps = ProgressSteps([&] { img->AddNoiseRandom(10, 20, 30, 1, 1, 2); });
  EXPECT_EQ(steps, 2 + 1);
  ExpectDots(*img, [](int x, int y) { return x == 0 && y == 0; });
}

TEST(AddNoiseRandom, ChanceOneNeverReachesTheLastColumnOrTopRow) {
  auto img = MakePatternImage(6, 5);
  img->AddNoiseRandom(10, 20, 30, 1, 1, 1);
  ExpectDots(*img, [](int x, int y) { return x < 5 && y < 4; });
  // 2 x 3 dots: the last positions are x = 3 and y = 1, reaching column 4 and
  // row 3.
  auto big = MakePatternImage(6, 5);
  EXPECT_EQ(ProgressSteps([&] { big->AddNoiseRandom(10, 20, 30, 2, 3, 1); }), 5 + 2);
  ExpectDots(*big, [](int x, int y) { return x < 5 && y < 4; });
}

TEST(AddNoiseRandom, RepeatsAndSurvivesDegenerateArguments) {
  auto a = MakePatternImage(40, 30);
  auto b = MakePatternImage(40, 30);
  a->AddNoiseRandom(255, 255, 0, 3, 3, 100);
  platform::Random();
  b->AddNoiseRandom(255, 255, 0, 3, 3, 100);
  EXPECT_EQ(LayerBytes(*a, a->recordPixels), LayerBytes(*b, b->recordPixels));
  EXPECT_NE(LayerBytes(*a, a->recordPixels), LayerBytes(*a, a->backPixels));
  // Chance 0 (no remainder by zero) acts as 1; dots larger than the picture
  // make no draw at all.
  auto c = MakePatternImage(2, 2);
  c->AddNoiseRandom(10, 20, 30, 0, 0, 0);
  ExpectDots(*c, [](int x, int y) { return x == 0 && y == 0; });
  c->AddNoiseRandom(10, 20, 30, 2147483647, 5, 1);
  EXPECT_EQ(LayerBytes(*c, c->recordPixels), LayerBytes(*c, c->backPixels));
}

TEST(RemoveNoise, MedianRemovesASpikeAndLeavesTheBorderUnwritten) {
  auto img = MakeImage(5, 4, [](int x, int y) { return x == 2 && y == 1 ? Bgr{255, 0, 200} : Bgr{10, 50, 90}; });
  const Bgr marker{7, 7, 7};
  effects_test::FillRecordWith(*img, marker);
  const int steps = ProgressSteps([&] { img->RemoveNoise(); });
  EXPECT_EQ(steps, 2);
  for (int y = 0; y < 4; ++y)
    for (int x = 0; x < 5; ++x) {
      const bool border = x == 0 || y == 0 || x == 4 || y == 3;
      EXPECT_EQ(Rec(*img, x, y), border ? marker : (Bgr{10, 50, 90})) << x << ", " << y;
    }
}

TEST(RemoveNoise, TakesTheFifthOfTheNineSortedValuesPerChannel) {
  auto img = MakePatternImage(23, 17, 5);
  img->RemoveNoise();
  for (int y = 1; y < 16; ++y)
    for (int x = 1; x < 22; ++x)
      for (int c = 0; c < 3; ++c) {
        std::vector<int> v;
        for (int dy = -1; dy <= 1; ++dy)
          for (int dx = -1; dx <= 1; ++dx) {
            const Bgr p = Back(*img, x + dx, y + dy);
            v.push_back(c == 0 ? p.b : c == 1 ? p.g : p.r);
          }
        std::sort(v.begin(), v.end());
        const Bgr out = Rec(*img, x, y);
        ASSERT_EQ(c == 0 ? out.b : c == 1 ? out.g : out.r, v[4]) << x << ", " << y << " channel " << c;
      }
}

TEST(RemoveNoise, PicturesOfTwoOrFewerRowsOrColumnsAreLeftAlone) {
  for (auto [w, h] : {std::pair{2, 9}, {9, 2}, {1, 1}, {0, 0}, {3, 3}}) {
    auto img = MakePatternImage(w, h);
    effects_test::FillRecordWith(*img, Grey(7));
    const auto before = LayerBytes(*img, img->recordPixels);
    const int steps = ProgressSteps([&] { img->RemoveNoise(); });
    if (w == 3 && h == 3) {
      EXPECT_EQ(steps, 1);
      EXPECT_NE(LayerBytes(*img, img->recordPixels), before);
    } else {
      EXPECT_EQ(steps, 0) << w << "x" << h;
      EXPECT_EQ(LayerBytes(*img, img->recordPixels), before) << w << "x" << h;
    }
  }
}

TEST(Shake, AveragesWithTheDisplacedPicture) {
  // 3 x 3 with pixel (x, y) = grey 10 x + 3 y + 1.
  auto make = [] { return MakeImage(3, 3, [](int x, int y) { return Grey(10 * x + 3 * y + 1); }); };
  const Bgr marker{7, 7, 7};
  // dx = 1: the pixel to the left, column 0 copied; (1 + 11) / 2 = 6,
  // (11 + 21) / 2 = 16; row 1: (4 + 14) / 2 = 9.
  auto img = make();
  img->Shake(1, 0);
  EXPECT_EQ(Rec(*img, 0, 0), Grey(1));
  EXPECT_EQ(Rec(*img, 1, 0), Grey(6));
  EXPECT_EQ(Rec(*img, 2, 0), Grey(16));
  EXPECT_EQ(Rec(*img, 1, 1), Grey(9));
  // dy = 1: the pixel above; the top row is not written. (1 + 4) / 2 = 2.
  img = make();
  effects_test::FillRecordWith(*img, marker);
  EXPECT_EQ(ProgressSteps([&] { img->Shake(0, 1); }), 3);
  EXPECT_EQ(Rec(*img, 0, 0), Grey(2));
  EXPECT_EQ(Rec(*img, 2, 1), Grey((24 + 27) / 2));
  EXPECT_EQ(Rec(*img, 1, 2), marker);
  // dx = -1, dy = -1: the pixel to the right and below; the bottom row and
  // the right column are left or copied.
  img = make();
  effects_test::FillRecordWith(*img, marker);
  img->Shake(-1, -1);
  EXPECT_EQ(Rec(*img, 0, 0), marker);
  EXPECT_EQ(Rec(*img, 0, 1), Grey((4 + 11) / 2));
  EXPECT_EQ(Rec(*img, 2, 2), Grey(27));
}

TEST(Shake, ZeroIsTheIdentityAndHugeShiftsWriteNothing) {
  auto img = MakePatternImage(6, 4);
  img->recordPixels.reset();
  img->Shake(0, 0);
  EXPECT_EQ(LayerBytes(*img, img->recordPixels), LayerBytes(*img, img->backPixels));
  effects_test::FillRecordWith(*img, Grey(7));
  const auto before = LayerBytes(*img, img->recordPixels);
  img->Shake(-2147483647 - 1, 2147483647);
  img->Shake(2147483647, -2147483647 - 1);
  EXPECT_EQ(LayerBytes(*img, img->recordPixels), before);
  img->Shake(2147483647, 0);
  EXPECT_EQ(LayerBytes(*img, img->recordPixels), LayerBytes(*img, img->backPixels));
}

TEST(AddNoiseColor, SignFlipsOnOddDrawsAndRunsOn) {
  // Amount 2: draws % 2 = 0, 1, 0 | 1, 1, 1 for blue, green, red of two
  // pixels: +2, -2, -2 | +2, -2, +2.
  auto img = Row({Grey(100), Grey(100)});
  img->AddNoiseColor(2);
  EXPECT_EQ(Rec(*img, 0, 0), (Bgr{102, 98, 98}));
  EXPECT_EQ(Rec(*img, 1, 0), (Bgr{102, 98, 102}));
}

TEST(AddNoiseColor, AmountOneAddsOneEverywhere) {
  auto img = MakeImage(4, 3, [](int x, int y) { return Bgr{x * 80, 255, y}; });
  EXPECT_EQ(ProgressSteps([&] { img->AddNoiseColor(1); }), 3);
  for (int y = 0; y < 3; ++y)
    for (int x = 0; x < 4; ++x) EXPECT_EQ(Rec(*img, x, y), (Bgr{x * 80 + 1, 255, y + 1}));
}

TEST(AddNoiseGray, OneDrawPerPixelKeepsGreyGrey) {
  // Draws % 2 = 0, 1, 0, 1 for four pixels: +2, -2, -2, +2.
  auto img = Row({Grey(100), Grey(100), Grey(0), Grey(254)});
  img->AddNoiseGray(2);
  EXPECT_EQ(Rec(*img, 0, 0), Grey(102));
  EXPECT_EQ(Rec(*img, 1, 0), Grey(98));
  EXPECT_EQ(Rec(*img, 2, 0), Grey(0));
  EXPECT_EQ(Rec(*img, 3, 0), Grey(255));
}

TEST(SignedNoise, RepeatsAndCopiesWithoutAnAmount) {
  for (auto method : {&CRkImage::AddNoiseColor, &CRkImage::AddNoiseGray}) {
    auto a = MakePatternImage(17, 9);
    auto b = MakePatternImage(17, 9);
    (a.get()->*method)(50);
    platform::Random();
    (b.get()->*method)(50);
    EXPECT_EQ(LayerBytes(*a, a->recordPixels), LayerBytes(*b, b->recordPixels));
    EXPECT_NE(LayerBytes(*a, a->recordPixels), LayerBytes(*a, a->backPixels));
    // No remainder by zero: an amount below 1 copies the picture.
    auto c = MakePatternImage(5, 3);
    effects_test::FillRecordWith(*c, Grey(7));
    EXPECT_EQ(ProgressSteps([&] { (c.get()->*method)(0); }), 3);
    EXPECT_EQ(LayerBytes(*c, c->recordPixels), LayerBytes(*c, c->backPixels));
    (c.get()->*method)(2147483647);
  }
}
