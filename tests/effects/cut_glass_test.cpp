#include <gtest/gtest.h>

#include <climits>
#include <vector>

#include "effects/EffectsTestUtil.h"

using effects_test::Back;
using effects_test::CodedColour;
using effects_test::CodedPicture;
using effects_test::kMarker;
using effects_test::Rec;
using testing_support::Bgr;
using testing_support::LayerBytes;
using testing_support::MakePatternImage;

// With amplitude 10 the offsets trunc(10 sin i) for i = 0 .. 11 are
// 0, 8, 9, 1, -7, -9, -2, 6, 9, 4, -5, -9.

namespace {

// Where each of 12 lines takes its source from, -1 when neither the offset
// nor its mirror stays inside (the record keeps its value).
const int kSourceLine[12] = {0, 9, 11, 4, 11, -1, 4, 1, -1, 5, 5, 2};

}  // namespace

TEST(CutGlass, HorizontalTakesEachRowFromAnotherRow) {
  auto img = CodedPicture(2, 12);
  img->CutGlassHorizontal(10);
  for (int y = 0; y < 12; ++y)
    for (int x = 0; x < 2; ++x)
      EXPECT_EQ(Rec(*img, x, y), kSourceLine[y] < 0 ? kMarker : CodedColour(x, kSourceLine[y])) << x << "," << y;
}

TEST(CutGlass, VerticalTakesEachColumnFromAnotherColumn) {
  auto img = CodedPicture(12, 2);
  img->CutGlassVertical(10);
  for (int x = 0; x < 12; ++x)
    for (int y = 0; y < 2; ++y)
      EXPECT_EQ(Rec(*img, x, y), kSourceLine[x] < 0 ? kMarker : CodedColour(kSourceLine[x], y)) << x << "," << y;
}

TEST(CutGlass, GridTriesTheFourMirroredDisplacementsInOrder) {
  auto img = CodedPicture(12, 12);
  img->CutGlassGrid(10);
  struct Case {
    int x, y;
    Bgr expected;
  };
  const Case cases[] = {
      {0, 0, CodedColour(0, 0)},
      {1, 1, CodedColour(9, 9)},    // (+8, +8)
      {3, 2, CodedColour(4, 11)},   // (+1, +9)
      {2, 3, CodedColour(11, 4)},   // (+9, +1)
      {6, 7, CodedColour(4, 1)},    // (-2, +6) outside, then (-2, -6)
      {4, 4, CodedColour(11, 11)},  // (-7, -7): only the last candidate, (+7, +7), is inside
      {5, 1, kMarker},              // (-9, +8): no candidate inside
      {7, 5, kMarker},              // (+6, -9)
  };
  for (const Case& c : cases) EXPECT_EQ(Rec(*img, c.x, c.y), c.expected) << c.x << "," << c.y;
  // Row 0 has no row offset: every pixel comes from row 0 or, where both
  // column candidates fall outside (columns 5 and 8), is not written.
  for (int x = 0; x < 12; ++x) {
    const Bgr got = Rec(*img, x, 0);
    if (x == 5 || x == 8)
      EXPECT_EQ(got, kMarker) << x;
    else
      EXPECT_EQ(got.g, 0) << x;
  }
}

TEST(CutGlass, LargeAmplitudeLeavesRowsUnwrittenAndOneColumnIsCopied) {
  // 300 x sin y reaches beyond 100 rows both ways for most rows.
  auto img = MakePatternImage(3, 100);
  img->recordPixels.reset();
  img->CutGlassHorizontal(300);
  int unwritten = 0;
  for (int y = 0; y < 100; ++y) unwritten += Rec(*img, 1, y) == Bgr{0, 0, 0};
  EXPECT_GT(unwritten, 10);
  EXPECT_EQ(Rec(*img, 1, 0), Back(*img, 1, 0));

  auto column = MakePatternImage(1, 9);
  column->recordPixels.reset();
  column->CutGlassVertical(50);
  EXPECT_EQ(LayerBytes(*column, column->recordPixels), LayerBytes(*column, column->backPixels));
}

TEST(CutGlass, OneProgressStepPerRowAndExtremeAmplitudes) {
  using Method = void (CRkImage::*)(int);
  for (Method m : {&CRkImage::CutGlassGrid, &CRkImage::CutGlassHorizontal, &CRkImage::CutGlassVertical}) {
    auto img = MakePatternImage(5, 6);
    platform::HeadlessFrame frame;
    platform::ScopedFrame scope(&frame);
    (img.get()->*m)(3);
    EXPECT_EQ(frame.pos, 6);
    (img.get()->*m)(INT_MAX);
    (img.get()->*m)(INT_MIN);
    auto one = MakePatternImage(1, 1);
    (one.get()->*m)(INT_MAX);
    EXPECT_EQ(Rec(*one, 0, 0), Back(*one, 0, 0));
  }
}
