#include <gtest/gtest.h>

#include <climits>
#include <vector>

#include "effects/EffectsTestUtil.h"
#include "platform/core/Random.h"

using effects_test::Back;
using effects_test::Rec;
using testing_support::Bgr;
using testing_support::LayerBytes;
using testing_support::MakeImage;
using testing_support::MakePatternImage;

// The generator seeded with 0 gives 38, 7719, 21238, 2437, 8855, 11797, 8365,
// 32285, 10450, 30612, 5853, 28100, 1142, 281, 20537, ...

namespace {

Bgr Code(int x, int y) { return Bgr{x * 30, y * 30, 9}; }

}  // namespace

TEST(Streaks, LinesOfRunsZeroOrOneLong) {
  // maxRun 2, band 1 on 3 x 2. Row 0: m = 0 (s = 0), m = 0 (s = 0), m = 1
  // with s = 11797 % 2 = 1: pixel 0 takes pixel 1; then runs of 1 at 1 and 2.
  // Row 1: m = 0 (s = 0), m = 1 with s = 28100 % 2 = 0; m = 0; m = 1; m = 1.
  auto img = MakeImage(3, 2, Code);
  img->StreaksHorizontal(2, 1);
  const Bgr expected[2][3] = {{Code(1, 0), Code(1, 0), Code(2, 0)}, {Code(0, 1), Code(1, 1), Code(2, 1)}};
  for (int y = 0; y < 2; ++y)
    for (int x = 0; x < 3; ++x) EXPECT_EQ(Rec(*img, x, y), expected[y][x]) << x << "," << y;
}

TEST(Streaks, StripsShareTheColoursOfTheirFirstLine) {
  // maxRun 4, band 2. Strip 0: m = 2 with s = 7719 % 3 = 0, m = 2, m = 1.
  // Strip 2: m = 3 with s = 11797 % 4 = 1, m = 1, m = 1.
  const int source[2][5] = {{0, 0, 2, 2, 4}, {1, 1, 1, 3, 4}};
  auto h = MakeImage(5, 3, Code);
  h->StreaksHorizontal(4, 2);
  for (int y = 0; y < 3; ++y)
    for (int x = 0; x < 5; ++x) {
      const int strip = y / 2;
      EXPECT_EQ(Rec(*h, x, y), Code(source[strip][x], strip * 2)) << x << "," << y;
    }
  // The same with rows and columns exchanged.
  auto v = MakeImage(3, 5, Code);
  v->StreaksVertical(4, 2);
  for (int x = 0; x < 3; ++x)
    for (int y = 0; y < 5; ++y) {
      const int strip = x / 2;
      EXPECT_EQ(Rec(*v, x, y), Code(strip * 2, source[strip][y])) << x << "," << y;
    }
}

TEST(Streaks, FirstRunFromOutsideThePictureKeepsTheRecord) {
  // maxRun 300: m = 38, s = 7719 % 39 = 36, beyond 5 pixels; the run covers
  // the line, so nothing is written.
  auto h = MakePatternImage(5, 1);
  h->recordPixels.reset();
  h->StreaksHorizontal(300, 1);
  EXPECT_EQ(LayerBytes(*h, h->recordPixels), std::vector<BYTE>(h->LayerSize(), 0));
  auto v = MakePatternImage(1, 5);
  v->recordPixels.reset();
  v->StreaksVertical(300, 1);
  EXPECT_EQ(LayerBytes(*v, v->recordPixels), std::vector<BYTE>(v->LayerSize(), 0));
}

TEST(Streaks, BandTallerThanThePictureMakesOneStrip) {
  auto img = MakePatternImage(8, 4);
  platform::HeadlessFrame frame;
  platform::ScopedFrame scope(&frame);
  img->StreaksHorizontal(3, 50);
  EXPECT_EQ(frame.pos, 50);
  for (int y = 1; y < 4; ++y)
    for (int x = 0; x < 8; ++x) EXPECT_EQ(Rec(*img, x, y), Rec(*img, x, 0));
}

TEST(Streaks, RepeatableAndBandStepsOfProgress) {
  using Method = void (CRkImage::*)(int, int);
  struct Case {
    Method method;
    int steps;  // 3 strips of 3 over 7 rows, or 4 over 10 columns
  };
  for (const Case& c : {Case{&CRkImage::StreaksHorizontal, 9}, Case{&CRkImage::StreaksVertical, 12}}) {
    auto a = MakePatternImage(10, 7);
    auto b = MakePatternImage(10, 7);
    platform::HeadlessFrame frame;
    platform::ScopedFrame scope(&frame);
    (a.get()->*c.method)(6, 3);
    EXPECT_EQ(frame.pos, c.steps);
    EXPECT_EQ(frame.waitDepth, 0);
    platform::Random();
    (b.get()->*c.method)(6, 3);
    EXPECT_EQ(LayerBytes(*a, a->recordPixels), LayerBytes(*b, b->recordPixels));
    EXPECT_NE(LayerBytes(*a, a->recordPixels), LayerBytes(*a, a->backPixels));
  }
}

TEST(Streaks, DegenerateInputEnds) {
  // Huge bands push the progress position to its limit; keep that local.
  platform::HeadlessFrame frame;
  platform::ScopedFrame scope(&frame);
  using Method = void (CRkImage::*)(int, int);
  for (Method m : {&CRkImage::StreaksHorizontal, &CRkImage::StreaksVertical}) {
    for (int maxRun : {1, 0, -7}) {
      auto img = MakePatternImage(4, 3);
      (img.get()->*m)(maxRun, 1);
      (img.get()->*m)(maxRun, 0);
      (img.get()->*m)(maxRun, -2);
    }
    // Only the picture's own pixel can be painted; otherwise it is kept.
    auto one = MakePatternImage(1, 1);
    (one.get()->*m)(2, INT_MAX);
    EXPECT_EQ(Rec(*one, 0, 0), Back(*one, 0, 0));
  }
}
