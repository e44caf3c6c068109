#include <gtest/gtest.h>

#include "effects/EffectsTestUtil.h"

using effects_test::Rec;
using effects_test::RecBlue;
using effects_test::RunCounted;
using effects_test::UniformGrey;
using testing_support::Bgr;
using testing_support::LayerBytes;
using testing_support::MakePatternImage;

namespace {

void ZeroRecord(CRkImage& img) {
  img.recordPixels.reset();
  img.EnsureRecord();
}

}  // namespace

// Raised bumps on a zero record with a disc covering every hexagon and shade 0
// add the brightness once to every pixel a hexagon claims: the honeycomb must
// claim every picture pixel exactly once.
TEST(Patterns, HexagonsClaimEveryPixelExactlyOnce) {
  for (int s : {5, 7, 10, 11, 20}) {
    for (auto [w, h] : {std::pair{60, 40}, std::pair{97, 83}}) {
      auto img = UniformGrey(w, h, 0);
      img->PatternRaised(s, 0, 1, 100.0);
      for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) ASSERT_EQ(RecBlue(*img, x, y), 1) << "s " << s << " at " << x << "," << y;
    }
  }
}

// Spacing 10 on 60 x 40: hexagon (0, 0) has the corners (-10, -10), (-15, -1),
// (-10, 7), (0, 7), (5, -1), (0, -10) and the centre (-5, -1) (the sums -30 and
// -8 divided by 6 toward zero); hexagon (1, 1) the corners (5, -1), (0, 7),
// (5, 15), (15, 15), (20, 7), (15, -1) and the centre (10, 7). With shade 1 and
// brightness 100 a pixel becomes 100 - trunc(distance to its centre).
TEST(Patterns, RaisedFollowsTheExampleLattice) {
  auto img = UniformGrey(60, 40, 0);
  img->PatternRaised(10, 1, 100, 100.0);
  EXPECT_EQ(RecBlue(*img, 0, 0), 95);  // hexagon (0, 0): sqrt(26)
  EXPECT_EQ(RecBlue(*img, 4, 0), 91);  // hexagon (0, 0): sqrt(82)
  EXPECT_EQ(RecBlue(*img, 5, 0), 92);  // right of (0, 0)'s edge: (1, 1), sqrt(74)
  // Either side of the shared edge from (5, -1) to (0, 7), which crosses row 1
  // at x = 3.75; the other hexagon's centre would give 91 for both.
  EXPECT_EQ(RecBlue(*img, 3, 1), 92);    // (0, 0): sqrt(68)
  EXPECT_EQ(RecBlue(*img, 4, 1), 92);    // (1, 1): sqrt(72)
  EXPECT_EQ(RecBlue(*img, 10, 7), 100);  // centre of (1, 1)
  EXPECT_EQ(RecBlue(*img, 5, 7), 95);
  EXPECT_EQ(RecBlue(*img, 0, 7), 90);  // (1, 1)'s left corner
}

TEST(Patterns, ProgressAdvancesByTheRowPitch) {
  // s = 10 on 60 x 40: t = 8, nr = 9: 4 rows in pass 1 and 3 in pass 2.
  auto img = MakePatternImage(60, 40);
  const platform::HeadlessFrame frame = RunCounted([&] { img->PatternDiscs(10, 0.5, 0, 0, 0); });
  EXPECT_EQ(frame.pumpCalls, 7);
  EXPECT_EQ(frame.pos, 56);
}

// Uniform 100, brightness 50, shade 5: a sphere is 150 at its light point and
// the mean exactly at distance 10 from it. The light points of hexagon (1, 1):
// 0 the centre (10, 7), 2 (30 / 3, 37 / 3) = (10, 12), 5 (30 / 3, 5 / 3) = (10, 1).
TEST(Patterns, SpheresAreBrightestAtTheLightPoint) {
  struct Case {
    int position;
    int x, y;
    int expected;
  };
  // The last case has a position outside 0..6, which lights from the centre.
  const Case cases[] = {
      {0, 10, 7, 150}, {0, 0, 7, 100}, {0, 12, 7, 140}, {2, 10, 12, 150}, {2, 10, 7, 125},
      {5, 10, 1, 150}, {1, 5, 9, 150}, {4, 15, 4, 150}, {7, 10, 7, 150},
  };
  for (const Case& c : cases) {
    auto img = UniformGrey(60, 40, 100);
    img->PatternSpheres(10, 5, 50, 100.0, 0, 0, 0, c.position);
    EXPECT_EQ(RecBlue(*img, c.x, c.y), c.expected) << "position " << c.position;
    auto textured = UniformGrey(60, 40, 100);
    textured->PatternSpheresTextured(10, 5, 50, 100.0, 0, 0, 0, c.position);
    EXPECT_EQ(RecBlue(*textured, c.x, c.y), c.expected) << "textured, position " << c.position;
  }
}

TEST(Patterns, DiscsTakeTheMeanAndTheRestTheBackgroundColour) {
  auto img = UniformGrey(60, 40, 100);
  img->PatternDiscs(10, 0.35, 1, 2, 3);  // disc radius 3.5 around (10, 7)
  EXPECT_EQ(Rec(*img, 10, 7), (Bgr{100, 100, 100}));
  EXPECT_EQ(Rec(*img, 13, 7), (Bgr{100, 100, 100}));
  EXPECT_EQ(Rec(*img, 14, 7), (Bgr{3, 2, 1}));

  // Ratio 0: no disc at all.
  auto flat = MakePatternImage(30, 20);
  flat->PatternDiscs(10, 0.0, 1, 2, 3);
  for (int y = 0; y < 20; ++y)
    for (int x = 0; x < 30; ++x) ASSERT_EQ(Rec(*flat, x, y), (Bgr{3, 2, 1}));
}

// The textured methods shade what the record holds, not the background.
TEST(Patterns, TexturedMethodsWorkOnTheRecord) {
  auto img = UniformGrey(60, 40, 100);
  ZeroRecord(*img);
  img->PatternDiscsTextured(10, 0.35, 1, 2, 3);
  EXPECT_EQ(Rec(*img, 10, 7), (Bgr{0, 0, 0}));
  EXPECT_EQ(Rec(*img, 14, 7), (Bgr{3, 2, 1}));

  auto sphere = UniformGrey(60, 40, 100);
  ZeroRecord(*sphere);
  sphere->PatternSpheresTextured(10, 5, 50, 100.0, 0, 0, 0, 0);
  EXPECT_EQ(RecBlue(*sphere, 10, 7), 50);
  EXPECT_EQ(RecBlue(*sphere, 12, 7), 40);
  EXPECT_EQ(RecBlue(*sphere, 0, 7), 0);

  // Ratio 0: the bump changes nothing.
  auto raised = MakePatternImage(30, 20);
  const auto before = LayerBytes(*raised, raised->recordPixels);
  raised->PatternRaised(10, 5, 50, 0.0);
  EXPECT_EQ(LayerBytes(*raised, raised->recordPixels), before);
}

TEST(Patterns, SpacingBelowTwoPaintsNothing) {
  auto img = MakePatternImage(8, 6);
  const auto before = LayerBytes(*img, img->recordPixels);
  platform::HeadlessFrame frame;
  platform::ScopedFrame scope(&frame);
  img->PatternDiscs(1, 1.0, 0, 0, 0);
  img->PatternSpheres(0, 5, 50, 1.0, 0, 0, 0, 0);
  img->PatternRaised(-4, 5, 50, 1.0);
  EXPECT_EQ(LayerBytes(*img, img->recordPixels), before);
  EXPECT_EQ(frame.pos, 0);
}

TEST(Patterns, TinyPicturesAreCovered) {
  for (auto [w, h] : {std::pair{1, 1}, std::pair{2, 3}, std::pair{1, 9}}) {
    auto img = UniformGrey(w, h, 0);
    img->PatternRaised(5, 0, 1, 100.0);
    for (int y = 0; y < h; ++y)
      for (int x = 0; x < w; ++x) EXPECT_EQ(RecBlue(*img, x, y), 1);
  }
}
