#include <gtest/gtest.h>

#include <climits>
#include <functional>
#include <string>
#include <vector>

#include "image/RkImage.h"
#include "platform/core/FrameServices.h"
#include "platform/core/Random.h"
#include "support/TestSupport.h"

using testing_support::Bgr;
using testing_support::LayerBytes;
using testing_support::MakeImage;
using testing_support::MakePatternImage;
using testing_support::PixelAt;
using testing_support::SetPixel;

// With size 21 the centred draws rand() % 21 - 10 after seeding with 0 are
// 7, 2, -3, -9, 4, 6, -3, -2, 3, 5, 5, -8, -2, -2, 10.

namespace {

const Bgr kMarker{1, 2, 3};
const COLORREF kInk = RGB(10, 20, 30);
const Bgr kInkBgr{30, 20, 10};
const Bgr kWhite{255, 255, 255};
const Bgr kBlack{0, 0, 0};

Bgr Code(int x, int y) { return Bgr{x * 20, y * 20, 7}; }

void FillRecord(CRkImage& img, Bgr c) {
  for (int y = 0; y < img.height; ++y)
    for (int x = 0; x < img.width; ++x) SetPixel(img, img.recordPixels, x, y, c);
}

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
    auto img = c.vertical ? MakeImage(1, 4, Code) : MakeImage(4, 1, Code);
    FillRecord(*img, kMarker);
    if (c.name == "LeftToRight") img->SprayMoveLeftToRight(21);
    if (c.name == "RightToLeft") img->SprayMoveRightToLeft(21);
    if (c.name == "BottomToTop") img->SprayMoveBottomToTop(21);
    if (c.name == "TopToBottom") img->SprayMoveTopToBottom(21);
    for (int i = 0; i < 4; ++i) {
      const int x = c.vertical ? 0 : i, y = c.vertical ? i : 0;
      const int s = c.source[i];
      const Bgr expected = s < 0 ? kMarker : (c.vertical ? Code(0, s) : Code(s, 0));
      EXPECT_EQ(PixelAt(*img, img->recordPixels, x, y), expected) << c.name << " " << i;
    }
  }
}

TEST(SprayMove, StartingEdgeStaysFixed) {
  auto ltr = MakePatternImage(30, 20);
  ltr->SprayMoveLeftToRight(40);
  for (int y = 0; y < 20; ++y) EXPECT_EQ(PixelAt(*ltr, ltr->recordPixels, 0, y), PixelAt(*ltr, ltr->backPixels, 0, y));
  auto btt = MakePatternImage(30, 20);
  btt->SprayMoveBottomToTop(40);
  for (int x = 0; x < 30; ++x) EXPECT_EQ(PixelAt(*btt, btt->recordPixels, x, 0), PixelAt(*btt, btt->backPixels, x, 0));
  // The other two directions move even their starting edge.
  auto rtl = MakePatternImage(30, 20);
  rtl->SprayMoveRightToLeft(40);
  int moved = 0;
  for (int y = 0; y < 20; ++y) moved += PixelAt(*rtl, rtl->recordPixels, 0, y) != PixelAt(*rtl, rtl->backPixels, 0, y);
  EXPECT_GT(moved, 0);
}

TEST(SprayMove, FromCenterAlongTheLineThroughTheCentre) {
  // 5 x 3: centre (2, 1), reach trunc(sqrt 5) = 2. For example (4, 0):
  // d = 4, m = 4, k = 1 / -2, offset (4, -2); only the last mirror, (0, 2),
  // is inside. (0, 1): offset (6, 0) is outside both ways.
  auto img = MakeImage(5, 3, Code);
  FillRecord(*img, kMarker);
  img->SprayMoveFromCenter(21);
  const Bgr M = kMarker;
  const Bgr expected[3][5] = {
      {M, Code(2, 1), Code(2, 1), M, Code(0, 2)},
      {M, Code(0, 1), Code(2, 1), Code(4, 1), M},
      {M, M, Code(2, 1), Code(2, 1), M},
  };
  for (int y = 0; y < 3; ++y)
    for (int x = 0; x < 5; ++x) EXPECT_EQ(PixelAt(*img, img->recordPixels, x, y), expected[y][x]) << x << "," << y;
}

TEST(SprayMove, FromAPointOutsideThePicture) {
  // Point (-10, 1) left of a 5 x 3 picture: reach 15 (to (5, 3) and (5, 0)).
  // Row 0: (0, 0) has dist 10, m = trunc(7 x 10 / 15) = 4, dy = trunc(-0.4)
  // = 0: source (4, 0); (3, 0) has m = -7: outside both ways.
  auto img = MakeImage(5, 3, Code);
  FillRecord(*img, kMarker);
  img->SprayMoveFromPoint(21, -10, 1);
  const Bgr row0[5] = {Code(4, 0), Code(2, 0), Code(0, 0), kMarker, Code(1, 0)};
  for (int x = 0; x < 5; ++x) EXPECT_EQ(PixelAt(*img, img->recordPixels, x, 0), row0[x]) << x;
  // Row 1 lies on the horizontal through the point: it moves only along it.
  for (int x = 0; x < 5; ++x) {
    const Bgr got = PixelAt(*img, img->recordPixels, x, 1);
    EXPECT_TRUE(got == kMarker || got.g == 20) << x;
  }
}

TEST(SprayMove, FromCenterMovesTheCentreColumnAndRowOnlyAlongThemselves) {
  // 100 x 60: centre (50, 30), reach 58.
  auto byColumn = MakeImage(100, 60, [](int x, int) { return Bgr{x, 0, 0}; });
  byColumn->SprayMoveFromCenter(10);
  for (int y = 0; y < 60; ++y) EXPECT_EQ(PixelAt(*byColumn, byColumn->recordPixels, 50, y).b, 50) << y;
  auto byRow = MakeImage(100, 60, [](int, int y) { return Bgr{0, y, 0}; });
  byRow->SprayMoveFromCenter(10);
  for (int x = 0; x < 100; ++x) EXPECT_EQ(PixelAt(*byRow, byRow->recordPixels, x, 30).g, 30) << x;
  auto pattern = MakePatternImage(100, 60);
  pattern->SprayMoveFromCenter(300);
  EXPECT_EQ(PixelAt(*pattern, pattern->recordPixels, 50, 30), PixelAt(*pattern, pattern->backPixels, 50, 30));
}

TEST(Sand, ComparesTheRecordsLumaWithTheScatteredSource) {
  // 2 x 2 greys 50, 100 (bottom row), 150, 200 (top row); size 3 gives the
  // sources (1, 1), itself, (0, 0) and (0, 1). The record at (0, 1) is made
  // darker (10) than the background there, so its pixel counts as darker
  // than its source (50).
  auto grey = [](int v) { return Bgr{v, v, v}; };
  struct Case {
    std::string name;
    Bgr expected[4];  // (0, 0), (1, 0), (0, 1), (1, 1)
  };
  const Case cases[] = {
      {"art", {grey(200), kWhite, grey(50), kWhite}},
      {"white", {kInkBgr, kWhite, kInkBgr, kWhite}},
      {"black", {kBlack, kInkBgr, kBlack, kInkBgr}},
  };
  for (const Case& c : cases) {
    auto img = MakeImage(2, 2, [&](int x, int y) { return grey(50 + 50 * x + 100 * y); });
    SetPixel(*img, img->recordPixels, 0, 1, grey(10));
    if (c.name == "art") img->SandArt(3);
    if (c.name == "white") img->SandMonoOnWhite(3, kInk);
    if (c.name == "black") img->SandMonoOnBlack(3, kInk);
    for (int i = 0; i < 4; ++i)
      EXPECT_EQ(PixelAt(*img, img->recordPixels, i % 2, i / 2), c.expected[i]) << c.name << " " << i;
  }
}

TEST(Sand, NoSourceAndUniformPictures) {
  // One pixel, size 3: offset (-1, +1) and its mirrors all fall outside.
  auto art = MakeImage(1, 1, Code);
  FillRecord(*art, kMarker);
  art->SandArt(3);
  EXPECT_EQ(PixelAt(*art, art->recordPixels, 0, 0), kMarker);
  art->SandMonoOnWhite(3, kInk);
  EXPECT_EQ(PixelAt(*art, art->recordPixels, 0, 0), kWhite);
  art->SandMonoOnBlack(3, kInk);
  EXPECT_EQ(PixelAt(*art, art->recordPixels, 0, 0), kBlack);

  // Uniform picture: equal lumas everywhere.
  struct Case {
    std::string name;
    Bgr expected;
  };
  for (const Case& c : {Case{"art", kWhite}, Case{"white", kWhite}, Case{"black", kInkBgr}}) {
    for (int size : {1, 3}) {
      auto img = MakeImage(9, 9, [](int, int) { return Bgr{40, 90, 140}; });
      if (c.name == "art") img->SandArt(size);
      if (c.name == "white") img->SandMonoOnWhite(size, kInk);
      if (c.name == "black") img->SandMonoOnBlack(size, kInk);
      for (int y = 0; y < 9; ++y)
        for (int x = 0; x < 9; ++x) ASSERT_EQ(PixelAt(*img, img->recordPixels, x, y), c.expected) << c.name << size;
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
  EXPECT_EQ(PixelAt(*one, one->recordPixels, 0, 0), PixelAt(*one, one->backPixels, 0, 0));
  // Points far outside, on and off the axes.
  auto img = MakePatternImage(4, 3);
  img->SprayMoveFromPoint(50, INT_MIN, INT_MAX);
  img->SprayMoveFromPoint(50, INT_MAX, 1);
  img->SprayMoveFromPoint(50, 2, INT_MIN);
  img->SprayMoveFromPoint(50, 0, 0);
}
