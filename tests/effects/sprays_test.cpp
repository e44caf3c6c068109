#include <gtest/gtest.h>

#include <functional>

#include "effects/EffectsTestUtil.h"
#include "platform/core/Random.h"

using effects_test::Back;
using effects_test::Rec;
using effects_test::Uniform;
using testing_support::Bgr;
using testing_support::LayerBytes;
using testing_support::MakeImage;
using testing_support::MakePatternImage;
using testing_support::SetPixel;

TEST(SprayScatter, SizeOneCopiesTheBackground) {
  auto img = MakePatternImage(7, 5);
  img->recordPixels.reset();
  img->SprayScatter(1);
  EXPECT_EQ(LayerBytes(*img, img->recordPixels), LayerBytes(*img, img->backPixels));
}

TEST(SprayScatter, TwoRunsAgreeWhateverRanBetween) {
  auto a = MakePatternImage(9, 6);
  auto b = MakePatternImage(9, 6);
  a->SprayScatter(5);
  platform::Random();
  platform::Random();
  b->SprayScatter(5);
  EXPECT_EQ(LayerBytes(*a, a->recordPixels), LayerBytes(*b, b->recordPixels));
}

TEST(SprayScatter, BottomRowTakesTheMirroredRowAbove) {
  // 2 x 2 picture, size 2. The draws after seed 0 are 38, 7719, 21238, 2437,
  // 8855, 11797, 8365, 32285: the bottom pixels get dy = -1, dx = 0, whose
  // first inside candidate is the mirrored (x, +1); the top pixels get 0, 0.
  auto img = MakePatternImage(2, 2);
  img->SprayScatter(2);
  for (int x = 0; x < 2; ++x) {
    EXPECT_EQ(Rec(*img, x, 0), Back(*img, x, 1));
    EXPECT_EQ(Rec(*img, x, 1), Back(*img, x, 1));
  }
}

TEST(SprayScatter, DegenerateSizesDoNotCrash) {
  auto img = MakePatternImage(1, 1);
  img->SprayScatter(0);
  img->SprayScatter(300);
  EXPECT_TRUE(img->recordPixels);
}

namespace {

struct Source {
  int x, y;    // pixel
  int sx, sy;  // background pixel it must hold; sx < 0: the record's old value
};

// A picture whose pixels all differ, with a record that differs from it.
std::unique_ptr<CRkImage> Distinct(int w, int h) {
  auto img = MakeImage(w, h, [](int x, int y) { return Bgr{10 + x, 20 + y, 30 + x + y}; });
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) SetPixel(*img, img->recordPixels, x, y, Bgr{200, 201, 202});
  return img;
}

void ExpectSources(const CRkImage& img, std::initializer_list<Source> sources, const char* name) {
  for (const Source& s : sources) {
    const Bgr want = s.sx < 0 ? Bgr{200, 201, 202} : Back(img, s.sx, s.sy);
    EXPECT_EQ(Rec(img, s.x, s.y), want) << name << " pixel " << s.x << "," << s.y;
  }
}

}  // namespace

// The draws after seeding with 0 are 38, 7719, 21238, 2437, 8855, 11797, 8365,
// 32285, 10450, 30612, 5853, 28100, ...; pixels take them row by row from the
// bottom, each row from the left.
TEST(Sprays, MembersTakeTheirDrawsInOrder) {
  {
    // Size 2: d = draw % 2 - 1 = -1, 0, -1, 0, 0, 0. (0, 0) falls outside at
    // -1 and takes the mirrored (1, 0).
    auto img = Distinct(3, 2);
    img->SprayHorizontal(2);
    ExpectSources(*img, {{0, 0, 1, 0}, {1, 0, 1, 0}, {2, 0, 1, 0}, {0, 1, 0, 1}, {1, 1, 1, 1}, {2, 1, 2, 1}},
                  "horizontal");
  }
  {
    auto img = Distinct(2, 3);
    img->SprayVertical(2);
    ExpectSources(*img, {{0, 0, 0, 1}, {1, 0, 1, 0}, {0, 1, 0, 0}, {1, 1, 1, 1}, {0, 2, 0, 2}, {1, 2, 1, 2}},
                  "vertical");
  }
  {
    // Size 3: d = draw % 3 - 1 = 1, -1, 0, 0, 1, 0.
    auto right = Distinct(3, 2);
    right->SprayRisingRight(3);
    ExpectSources(*right, {{0, 0, 1, 1}, {1, 0, 0, 1}, {2, 0, 2, 0}, {0, 1, 0, 1}, {1, 1, 2, 0}, {2, 1, 2, 1}},
                  "rising right");
    auto left = Distinct(3, 2);
    left->SprayRisingLeft(3);
    ExpectSources(*left, {{0, 0, 1, 1}, {1, 0, 2, 1}, {2, 0, 2, 0}, {0, 1, 0, 1}, {1, 1, 0, 0}, {2, 1, 2, 1}},
                  "rising left");
  }
  {
    // Size 3, windows hs = 2 in row 0 and 3 in row 1, ws = 2, 3, 1 in the
    // columns; offsets m - m / 2 and n - n / 2.
    auto img = Distinct(3, 2);
    img->BlockGlass(3);
    ExpectSources(*img, {{0, 0, 1, 0}, {1, 0, 2, 0}, {2, 0, 2, 1}, {0, 1, 1, 0}, {1, 1, 1, 0}, {2, 1, 2, 1}},
                  "block glass");
  }
  {
    // 45 degrees, size 5: d = 1, 2, 1; tan is just below 1, so dy = d - 1.
    // (1, 0) gets the offset (2, 1), whose four candidates all lie outside
    // 3 x 1: it keeps the record.
    auto img = Distinct(3, 1);
    img->SprayAngle(5, 45);
    ExpectSources(*img, {{0, 0, 1, 0}, {1, 0, -1, -1}, {2, 0, 1, 0}}, "angle 45");
  }
}

TEST(Sprays, AngleZeroAndNinetyMatchTheAxisSprays) {
  auto horizontal = MakePatternImage(13, 9);
  auto vertical = MakePatternImage(13, 9);
  horizontal->SprayHorizontal(6);
  vertical->SprayVertical(6);
  for (int angle : {0, 90, -90}) {
    auto img = MakePatternImage(13, 9);
    img->SprayAngle(6, angle);
    const auto& want = angle == 0 ? horizontal : vertical;
    EXPECT_EQ(LayerBytes(*img, img->recordPixels), LayerBytes(*want, want->recordPixels)) << angle;
  }
}

// Whiteness depends only on the parity of every third draw.
TEST(Sprays, WhiteFollowsTheThirdDraw) {
  auto img = MakeImage(17, 11, [](int x, int y) { return Bgr{x, y, 0}; });
  img->SprayWhite(1);  // size 1: the other pixels keep their own value
  platform::SeedRandom(0);
  int whites = 0;
  for (int y = 0; y < 11; ++y) {
    for (int x = 0; x < 17; ++x) {
      platform::Random();
      platform::Random();
      const bool white = platform::Random() % 2 == 0;
      whites += white;
      EXPECT_EQ(Rec(*img, x, y), white ? (Bgr{255, 255, 255}) : (Bgr{x, y, 0}));
    }
  }
  EXPECT_GT(whites, 187 / 3);
  EXPECT_LT(whites, 2 * 187 / 3);
}

// The outline keeps a source only when the record pixel's luma exceeds the
// source's by more than the sensitivity; with size 1 the source is the pixel
// itself.
TEST(Sprays, OutlineComparesTheRecordWithTheSource) {
  auto img = MakePatternImage(6, 4);
  const auto picture = LayerBytes(*img, img->backPixels);
  img->SprayOutline(1, -1);
  EXPECT_EQ(LayerBytes(*img, img->recordPixels), picture);
  img->SprayOutline(1, 0);
  for (int y = 0; y < 4; ++y)
    for (int x = 0; x < 6; ++x) EXPECT_EQ(Rec(*img, x, y), (Bgr{255, 255, 255}));

  // Record luma 0.11 * 100 + 0.59 * 100 + 0.30 * 100 = 100 against the
  // background's 0.11 * 0 + 0.59 * 0 + 0.30 * 90 = 27: kept up to sensitivity 72.
  auto two = Uniform(1, 1, Bgr{0, 0, 90});
  SetPixel(*two, two->recordPixels, 0, 0, Bgr{100, 100, 100});
  two->SprayOutline(1, 72);
  EXPECT_EQ(Rec(*two, 0, 0), (Bgr{0, 0, 90}));
  SetPixel(*two, two->recordPixels, 0, 0, Bgr{100, 100, 100});
  two->SprayOutline(1, 73);
  EXPECT_EQ(Rec(*two, 0, 0), (Bgr{255, 255, 255}));

  // Offsets that leave the picture give white (no mirrors).
  auto edge = Uniform(1, 1, Bgr{0, 0, 0});
  SetPixel(*edge, edge->recordPixels, 0, 0, Bgr{100, 100, 100});
  edge->SprayOutline(40, -1000);
  EXPECT_EQ(Rec(*edge, 0, 0), (Bgr{255, 255, 255}));
}

TEST(Sprays, EveryMemberRepeatsAndStepsOncePerRow) {
  const std::function<void(CRkImage&)> members[] = {
      [](CRkImage& i) { i.BlockGlass(7); },      [](CRkImage& i) { i.SprayHorizontal(7); },
      [](CRkImage& i) { i.SprayVertical(7); },   [](CRkImage& i) { i.SprayRisingRight(7); },
      [](CRkImage& i) { i.SprayRisingLeft(7); }, [](CRkImage& i) { i.SprayAngle(7, -30); },
      [](CRkImage& i) { i.SprayOutline(7, 5); }, [](CRkImage& i) { i.SprayWhite(7); }};
  for (const auto& run : members) {
    auto a = MakePatternImage(15, 9);
    auto b = MakePatternImage(15, 9);
    platform::HeadlessFrame frame;
    platform::ScopedFrame scope(&frame);
    run(*a);
    EXPECT_EQ(frame.pos, 9);
    platform::Random();
    run(*b);
    EXPECT_EQ(LayerBytes(*a, a->recordPixels), LayerBytes(*b, b->recordPixels));
  }
}

// Sizes below 1 displace nothing instead of reducing modulo 0.
TEST(Sprays, SizesBelowOneCopyTheBackground) {
  const std::function<void(CRkImage&, int)> members[] = {
      [](CRkImage& i, int s) { i.BlockGlass(s); },      [](CRkImage& i, int s) { i.SprayHorizontal(s); },
      [](CRkImage& i, int s) { i.SprayVertical(s); },   [](CRkImage& i, int s) { i.SprayRisingRight(s); },
      [](CRkImage& i, int s) { i.SprayRisingLeft(s); }, [](CRkImage& i, int s) { i.SprayAngle(s, 45); }};
  for (const auto& run : members) {
    for (int size : {0, -4}) {
      auto img = MakePatternImage(5, 4);
      img->recordPixels.reset();
      run(*img, size);
      EXPECT_EQ(LayerBytes(*img, img->recordPixels), LayerBytes(*img, img->backPixels));
    }
  }
}
