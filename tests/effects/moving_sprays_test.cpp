#include <gtest/gtest.h>

#include <climits>
#include <functional>
#include <string>
#include <vector>

#include "effects/EffectsTestUtil.h"
#include "platform/core/Random.h"

using effects_test::Back;
using effects_test::CodedColour;
using effects_test::CodedPicture;
using effects_test::Grey;
using effects_test::kBlack;
using effects_test::kMarker;
using effects_test::kWhite;
using effects_test::Rec;
using effects_test::Uniform;
using testing_support::Bgr;
using testing_support::LayerBytes;
using testing_support::MakeImage;
using testing_support::MakePatternImage;
using testing_support::SetPixel;

// With size 21 the centred draws rand() % 21 - 10 after seeding with 0 are
// 7, 2, -3, -9, 4, 6, -3, -2, 3, 5, 5, -8, -2, -2, 10.

namespace {

const COLORREF kInk = RGB(10, 20, 30);
const Bgr kInkBgr{30, 20, 10};
struct Named {
  std::string name;
  std::function<void(CRkImage&, int size)> run;
};

const std::vector<Named>& AllNine() {
  static const std::vector<Named> all = {
      {"RightToLeft", [](CRkImage& i, int s) { i.SprayMoveRightToLeft(s); }},
      {"LeftToRight", [](CRkImage& i, int s) { i.SprayMoveLeftToRight(s); }},
      {"TopToBottom", [](CRkImage& i, int s) { i.SprayMoveTopToBottom(s); }},
      {"BottomToTop", [](CRkImage& i, int s) { i.SprayMoveBottomToTop(s); }},
      {"FromCenter", [](CRkImage& i, int s) { i.SprayMoveFromCenter(s); }},
      {"FromPoint", [](CRkImage& i, int s) { i.SprayMoveFromPoint(s, 2, 1); }},
      {"SandArt", [](CRkImage& i, int s) { i.SandArt(s); }},
      {"SandMonoOnWhite", [](CRkImage& i, int s) { i.SandMonoOnWhite(s, kInk); }},
      {"SandMonoOnBlack", [](CRkImage& i, int s) { i.SandMonoOnBlack(s, kInk); }},
  };
  return all;
}

}  // namespace

TEST(SprayMove, LinearDisplacementGrowsAcrossThePicture) {
  // Four pixels along the line with the draws 7, 2, -3, -9. LeftToRight:
  // trunc(d x / 4) = 0, 0, -1, -6; RightToLeft: trunc(d (4 - x) / 4) = 7, 1,
  // -1, -2. -1 marks a pixel with no source inside (its record is kept).
  struct Case {
    std::string name;
    bool vertical;
    std::vector<int> source;
  };
  const Case cases[] = {
      {"LeftToRight", false, {0, 1, 1, -1}},
      {"RightToLeft", false, {-1, 2, 1, 1}},
      {"BottomToTop", true, {0, 1, 1, -1}},
      {"TopToBottom", true, {-1, 2, 1, 1}},
  };
  for (const Case& c : cases) {
    auto img = c.vertical ? CodedPicture(1, 4) : CodedPicture(4, 1);
    if (c.name == "LeftToRight") img->SprayMoveLeftToRight(21);
    if (c.name == "RightToLeft") img->SprayMoveRightToLeft(21);
    if (c.name == "BottomToTop") img->SprayMoveBottomToTop(21);
    if (c.name == "TopToBottom") img->SprayMoveTopToBottom(21);
    for (int i = 0; i < 4; ++i) {
      const int x = c.vertical ? 0 : i, y = c.vertical ? i : 0;
      const int s = c.source[i];
      const Bgr expected = s < 0 ? kMarker : (c.vertical ? CodedColour(0, s) : CodedColour(s, 0));
      EXPECT_EQ(Rec(*img, x, y), expected) << c.name << " " << i;
    }
  }
}

TEST(SprayMove, StartingEdgeStaysFixed) {
  auto ltr = MakePatternImage(30, 20);
  ltr->SprayMoveLeftToRight(40);
  for (int y = 0; y < 20; ++y) EXPECT_EQ(Rec(*ltr, 0, y), Back(*ltr, 0, y));
  auto btt = MakePatternImage(30, 20);
  btt->SprayMoveBottomToTop(40);
  for (int x = 0; x < 30; ++x) EXPECT_EQ(Rec(*btt, x, 0), Back(*btt, x, 0));
  // The other two directions move even their starting edge.
  auto rtl = MakePatternImage(30, 20);
  rtl->SprayMoveRightToLeft(40);
  int moved = 0;
  for (int y = 0; y < 20; ++y) moved += Rec(*rtl, 0, y) != Back(*rtl, 0, y);
  EXPECT_GT(moved, 0);
}

TEST(SprayMove, FromCenterAlongTheLineThroughTheCentre) {
  // 5 x 3: centre (2, 1), reach trunc(sqrt 5) = 2. For example (4, 0):
  // d = 4, m = 4, k = 1 / -2, offset (4, -2); only the last mirror, (0, 2),
  // is inside. (0, 1): offset (6, 0) is outside both ways.
  auto img = CodedPicture(5, 3);
  img->SprayMoveFromCenter(21);
  const Bgr M = kMarker;
  const Bgr expected[3][5] = {
      {M, CodedColour(2, 1), CodedColour(2, 1), M, CodedColour(0, 2)},
      {M, CodedColour(0, 1), CodedColour(2, 1), CodedColour(4, 1), M},
      {M, M, CodedColour(2, 1), CodedColour(2, 1), M},
  };
  for (int y = 0; y < 3; ++y)
    for (int x = 0; x < 5; ++x) EXPECT_EQ(Rec(*img, x, y), expected[y][x]) << x << "," << y;
}

TEST(SprayMove, FromAPointOutsideThePicture) {
  // Point (-10, 1) left of a 5 x 3 picture: reach 15 (to (5, 3) and (5, 0)).
  // Row 0: (0, 0) has dist 10, m = trunc(7 x 10 / 15) = 4, dy = trunc(-0.4)
  // = 0: source (4, 0); (3, 0) has m = -7: outside both ways.
  auto img = CodedPicture(5, 3);
  img->SprayMoveFromPoint(21, -10, 1);
  const Bgr row0[5] = {CodedColour(4, 0), CodedColour(2, 0), CodedColour(0, 0), kMarker, CodedColour(1, 0)};
  for (int x = 0; x < 5; ++x) EXPECT_EQ(Rec(*img, x, 0), row0[x]) << x;
  // Row 1 lies on the horizontal through the point: it moves only along it.
  for (int x = 0; x < 5; ++x) {
    const Bgr got = Rec(*img, x, 1);
    EXPECT_TRUE(got == kMarker || got.g == 20) << x;
  }
}

TEST(SprayMove, FromCenterMovesTheCentreColumnAndRowOnlyAlongThemselves) {
  // 100 x 60: centre (50, 30), reach 58.
  auto byColumn = MakeImage(100, 60, [](int x, int) { return Bgr{x, 0, 0}; });
  byColumn->SprayMoveFromCenter(10);
  for (int y = 0; y < 60; ++y) EXPECT_EQ(Rec(*byColumn, 50, y).b, 50) << y;
  auto byRow = MakeImage(100, 60, [](int, int y) { return Bgr{0, y, 0}; });
  byRow->SprayMoveFromCenter(10);
  for (int x = 0; x < 100; ++x) EXPECT_EQ(Rec(*byRow, x, 30).g, 30) << x;
  auto pattern = MakePatternImage(100, 60);
  pattern->SprayMoveFromCenter(300);
  EXPECT_EQ(Rec(*pattern, 50, 30), Back(*pattern, 50, 30));
}

TEST(Sand, ComparesTheRecordsLumaWithTheScatteredSource) {
  // 2 x 2 greys 50, 100 (bottom row), 150, 200 (top row); size 3 gives the
  // sources (1, 1), itself, (0, 0) and (0, 1). The record at (0, 1) is made
  // darker (10) than the background there, so its pixel counts as darker
  // than its source (50).
  struct Case {
    std::string name;
    Bgr expected[4];  // (0, 0), (1, 0), (0, 1), (1, 1)
  };
  const Case cases[] = {
      {"art", {Grey(200), kWhite, Grey(50), kWhite}},
      {"white", {kInkBgr, kWhite, kInkBgr, kWhite}},
      {"black", {kBlack, kInkBgr, kBlack, kInkBgr}},
  };
  for (const Case& c : cases) {
    auto img = MakeImage(2, 2, [&](int x, int y) { return Grey(50 + 50 * x + 100 * y); });
    SetPixel(*img, img->recordPixels, 0, 1, Grey(10));
    if (c.name == "art") img->SandArt(3);
    if (c.name == "white") img->SandMonoOnWhite(3, kInk);
    if (c.name == "black") img->SandMonoOnBlack(3, kInk);
    for (int i = 0; i < 4; ++i) EXPECT_EQ(Rec(*img, i % 2, i / 2), c.expected[i]) << c.name << " " << i;
  }
}

TEST(Sand, NoSourceAndUniformPictures) {
  // One pixel, size 3: offset (-1, +1) and its mirrors all fall outside.
  auto art = CodedPicture(1, 1);
  art->SandArt(3);
  EXPECT_EQ(Rec(*art, 0, 0), kMarker);
  art->SandMonoOnWhite(3, kInk);
  EXPECT_EQ(Rec(*art, 0, 0), kWhite);
  art->SandMonoOnBlack(3, kInk);
  EXPECT_EQ(Rec(*art, 0, 0), kBlack);

  // Uniform picture: equal lumas everywhere.
  struct Case {
    std::string name;
    Bgr expected;
  };
  for (const Case& c : {Case{"art", kWhite}, Case{"white", kWhite}, Case{"black", kInkBgr}}) {
    for (int size : {1, 3}) {
      auto img = Uniform(9, 9, Bgr{40, 90, 140});
      if (c.name == "art") img->SandArt(size);
      if (c.name == "white") img->SandMonoOnWhite(size, kInk);
      if (c.name == "black") img->SandMonoOnBlack(size, kInk);
      for (int y = 0; y < 9; ++y)
        for (int x = 0; x < 9; ++x) ASSERT_EQ(Rec(*img, x, y), c.expected) << c.name << size;
    }
  }
}

TEST(SprayMove, SizeOneCopiesTheBackground) {
  for (const Named& m : AllNine()) {
    if (m.name.rfind("Sand", 0) == 0) continue;
    auto img = MakePatternImage(7, 5);
    img->recordPixels.reset();
    m.run(*img, 1);
    EXPECT_EQ(LayerBytes(*img, img->recordPixels), LayerBytes(*img, img->backPixels)) << m.name;
  }
}

TEST(MovingSpraysAndSand, RepeatableWithOneProgressStepPerRow) {
  for (const Named& m : AllNine()) {
    auto a = MakePatternImage(11, 8);
    auto b = MakePatternImage(11, 8);
    platform::HeadlessFrame frame;
    platform::ScopedFrame scope(&frame);
    m.run(*a, 7);
    EXPECT_EQ(frame.pos, 8) << m.name;
    EXPECT_EQ(frame.waitDepth, 0);
    platform::Random();
    m.run(*b, 7);
    EXPECT_EQ(LayerBytes(*a, a->recordPixels), LayerBytes(*b, b->recordPixels)) << m.name;
    EXPECT_NE(LayerBytes(*a, a->recordPixels), LayerBytes(*a, a->backPixels)) << m.name;
  }
}

TEST(MovingSpraysAndSand, DegenerateInputStaysDefined) {
  for (const Named& m : AllNine()) {
    for (int size : {0, -5, INT_MIN, INT_MAX}) {
      auto one = MakePatternImage(1, 1);
      m.run(*one, size);
      auto small = MakePatternImage(3, 2);
      m.run(*small, size);
    }
  }
  // A one-pixel picture is its own centre.
  auto one = MakePatternImage(1, 1);
  one->recordPixels.reset();
  one->SprayMoveFromCenter(300);
  EXPECT_EQ(Rec(*one, 0, 0), Back(*one, 0, 0));
  // Points far outside, on and off the axes.
  auto img = MakePatternImage(4, 3);
  img->SprayMoveFromPoint(50, INT_MIN, INT_MAX);
  img->SprayMoveFromPoint(50, INT_MAX, 1);
  img->SprayMoveFromPoint(50, 2, INT_MIN);
  img->SprayMoveFromPoint(50, 0, 0);
}
