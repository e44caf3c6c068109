/*
 * Tests the edge effects that compare each pixel with its neighbour one column right and one
 * buffer row up, writing the result into the record. The Pair helper isolates a single processed
 * pixel so each mode's arithmetic can be traced exactly. The other cases cover the unprocessed
 * last column and top row, progress counts, pictures too small to process and an absent record.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "effects/EffectsTestUtil.h"

using effects_test::ProgressSteps;
using effects_test::Rec;
using effects_test::Uniform;
using testing_support::Bgr;
using testing_support::LayerBytes;
using testing_support::MakeImage;
using testing_support::MakePatternImage;

namespace {

// A 2 x 2 picture whose bottom-left pixel is P and top-right pixel is N, the
// only processed pixel and its diagonal neighbour.
std::unique_ptr<CRkImage> Pair(Bgr p, Bgr n) {
  // Buffer row 0 is the bottom screen row, so (0, 0) is compared with (1, 1); the other two pixels
  // get a colour matching neither.
  return MakeImage(2, 2, [&](int x, int y) {
    if (x == 0 && y == 0) return p;
    if (x == 1 && y == 1) return n;
    return Bgr{1, 2, 3};
  });
}

// In a 2 x 2 picture only (0, 0) has a neighbour at (x + 1, y + 1), so it is the only result worth
// reading.
Bgr Result(const CRkImage& img) { return Rec(img, 0, 0); }

}  // namespace

TEST(Edges, UniformPictureLeavesLastColumnAndTopRow) {
  struct Case {
    const char* name;
    std::function<void(CRkImage&)> run;
    Bgr processed;
  };
  const Case cases[] = {
      {"EdgeOnBlack", [](CRkImage& i) { i.EdgeOnBlack(); }, {0, 0, 0}},
      {"EdgeOnWhite", [](CRkImage& i) { i.EdgeOnWhite(); }, {255, 255, 255}},
      {"EdgeInImageColor", [](CRkImage& i) { i.EdgeInImageColor(1); }, {255, 255, 255}},
  };
  const Bgr colour{40, 90, 140};
  for (const Case& c : cases) {
    auto img = MakeImage(4, 3, [&](int, int) { return colour; });
    // Progress steps once per processed row, height - 1 = 2 here, since the top row has no row
    // above it.
    EXPECT_EQ(ProgressSteps([&] { c.run(*img); }), 2) << c.name;
    for (int y = 0; y < 3; ++y) {
      for (int x = 0; x < 4; ++x) {
        // With every pixel equal, XOR gives 0 on black and its complement 255 on white, and
        // EdgeInImageColor finds no differing channel so writes white; the last column and top row
        // keep what the record already held.
        const Bgr want = (x == 3 || y == 2) ? colour : c.processed;
        EXPECT_EQ(Rec(*img, x, y), want) << c.name << " " << x << "," << y;
      }
    }
  }
}

TEST(Edges, ComparesWithTheNeighbourOneRowHigherOnScreen) {
  // Column 0 of buffer row 0 against column 1 of buffer row 1: only that
  // pixel differs from the others, which are all (0, 0, 0).
  auto img = MakeImage(3, 3, [](int x, int y) { return x == 1 && y == 1 ? Bgr{0xF0, 0x0F, 0x55} : Bgr{0, 0, 0}; });
  img->EdgeOnBlack();
  EXPECT_EQ(Rec(*img, 0, 0), (Bgr{0xF0, 0x0F, 0x55}));
  EXPECT_EQ(Rec(*img, 1, 1), (Bgr{0xF0, 0x0F, 0x55}));  // P itself against (2, 2)
  EXPECT_EQ(Rec(*img, 0, 1), (Bgr{0, 0, 0}));
  EXPECT_EQ(Rec(*img, 1, 0), (Bgr{0, 0, 0}));
}

TEST(Edges, XorOnBlackAndComplementOnWhite) {
  auto img = Pair({0x0F, 0xF0, 0xAA}, {0xFF, 0x00, 0xAA});
  img->EdgeOnBlack();
  // Per channel XOR: 0x0F ^ 0xFF = 0xF0, 0xF0 ^ 0x00 = 0xF0 and 0xAA ^ 0xAA = 0; on white each of
  // these is complemented.
  EXPECT_EQ(Result(*img), (Bgr{0xF0, 0xF0, 0x00}));
  img->EdgeOnWhite();
  EXPECT_EQ(Result(*img), (Bgr{0x0F, 0x0F, 0xFF}));
}

TEST(EdgeShaded, DarkerSideShiftedByTheAmount) {
  struct Case {
    Bgr p, n;
    int amount;
    Bgr expected;
  };
  const Case cases[] = {
      {{10, 10, 10}, {200, 200, 200}, -50, {0, 0, 0}},        // P darker, clamped at 0
      {{10, 10, 10}, {200, 200, 200}, 50, {60, 60, 60}},      // P darker
      {{200, 200, 200}, {10, 20, 30}, 50, {60, 70, 80}},      // N darker
      {{200, 200, 200}, {10, 20, 30}, 0, {10, 20, 30}},       // amount 0: the darker colour
      {{240, 250, 200}, {255, 255, 255}, 100, {255, 255, 255}},  // clamped at 255
  };
  for (const Case& c : cases) {
    auto img = Pair(c.p, c.n);
    img->EdgeShaded(1, c.amount);
    EXPECT_EQ(Result(*img), c.expected);
  }
}

TEST(EdgeShaded, RedWeighsPointThirtyThree) {
  // Pure red beside black: L = 0.33 × 255 = 84.15, so threshold 80 finds the
  // edge (0.30 would give 76.5) and 85 does not.
  auto img = Pair({0, 0, 255}, {0, 0, 0});
  img->EdgeShaded(80, 30);
  EXPECT_EQ(Result(*img), (Bgr{30, 30, 30}));

  auto below = Pair({0, 0, 255}, {0, 0, 0});
  below->EdgeShaded(85, 30);
  EXPECT_EQ(Result(*below), (Bgr{0, 0, 255})) << "not an edge: the record keeps the picture";

  auto colour = Pair({0, 0, 255}, {0, 0, 0});
  // RGB(1, 2, 3) sets red 1 and blue 3, and the record stores blue first, so it reads {3, 2, 1}.
  colour->EdgeInColor(80, RGB(1, 2, 3));
  EXPECT_EQ(Result(*colour), (Bgr{3, 2, 1}));
  auto notColour = Pair({0, 0, 255}, {0, 0, 0});
  notColour->EdgeInColor(85, RGB(1, 2, 3));
  EXPECT_EQ(Result(*notColour), (Bgr{0, 0, 255}));
}

TEST(EdgeInImageColor, KeepsThePixelOnlyWhenEveryChannelDiffers) {
  struct Case {
    Bgr p, n;
    int threshold;
    Bgr expected;
  };
  const Case cases[] = {
      {{5, 6, 7}, {5, 9, 9}, 1, {255, 255, 255}},   // blue equal
      {{5, 6, 7}, {10, 9, 9}, 1, {5, 6, 7}},        // XOR 15, 15, 14
      {{5, 6, 7}, {10, 9, 9}, 14, {5, 6, 7}},
      {{5, 6, 7}, {10, 9, 9}, 15, {255, 255, 255}},  // red XOR 14 falls short
  };
  for (const Case& c : cases) {
    auto img = Pair(c.p, c.n);
    img->EdgeInImageColor(c.threshold);
    EXPECT_EQ(Result(*img), c.expected);
  }
}

TEST(Edges, NarrowOrLowPicturesStayAsTheRecordHoldsThem) {
  struct Case {
    int w, h, steps;
  };
  // Steps come to height - 1 whatever the width, even width 0; with one column or one row every
  // pixel lies in the unprocessed border, so all five effects must leave the record byte for byte
  // as before.
  const Case cases[] = {{1, 5, 4}, {5, 1, 0}, {1, 1, 0}, {0, 3, 2}};
  for (const Case& c : cases) {
    auto img = MakePatternImage(c.w, c.h);
    const auto before = LayerBytes(*img, img->recordPixels);
    EXPECT_EQ(ProgressSteps([&] {
                img->EdgeOnBlack();
                img->EdgeShaded(1, -50);
                img->EdgeInColor(1, RGB(9, 9, 9));
                img->EdgeInImageColor(1);
                img->EdgeOnWhite();
              }),
              5 * c.steps)
        << c.w << "x" << c.h;
    EXPECT_EQ(LayerBytes(*img, img->recordPixels), before);
  }
}

TEST(Edges, AbsentRecordIsCreatedBlack) {
  auto img = Uniform(3, 3, Bgr{9, 9, 9});
  img->recordPixels.reset();
  img->EdgeInColor(1, RGB(255, 0, 0));  // flat: nothing is an edge
  // The record is created zero-filled and no flat pixel counts as an edge, so it stays zero
  // instead of taking the picture's 9s.
  EXPECT_EQ(LayerBytes(*img, img->recordPixels), std::vector<BYTE>(img->LayerSize(), 0));
}
