// The colour gradation dialog's preview renderers on small panes.
#include <gtest/gtest.h>

#include <functional>

#include "dialogs/renderers/GradationRenderers.h"

using namespace previews;

namespace {

constexpr COLORREF kWhite = RGB(255, 255, 255);
constexpr COLORREF kBlack = RGB(0, 0, 0);

PreviewBuffer Flat(int w, int h, COLORREF c) {
  PreviewBuffer b(w, h);
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) b.Set(x, y, c);
  return b;
}

COLORREF Grey(int v) { return RGB(v, v, v); }

}  // namespace

TEST(GradationRenderers, TwoColorsMapTheLumaBetweenTheColours) {
  // White and black give the luma as grey: pure red is 0.3 x 255 = 76.5.
  struct Case {
    COLORREF pixel, c1, c2, expected;
  };
  const Case cases[] = {
      {RGB(255, 0, 0), kWhite, kBlack, Grey(76)},
      {kWhite, RGB(10, 20, 30), RGB(200, 150, 100), RGB(10, 20, 30)},  // bright pixels take colour 1
      {kBlack, RGB(10, 20, 30), RGB(200, 150, 100), RGB(200, 150, 100)},
      // Pure blue has the luma 28.05: red and green 255 x 28.05 / 255.
      {RGB(0, 0, 255), kWhite, RGB(0, 0, 255), RGB(28, 28, 255)},
  };
  for (const Case& c : cases)
    EXPECT_EQ(PreviewTwoColors(Flat(1, 1, c.pixel), c.c1, c.c2).At(0, 0), c.expected) << std::hex << c.pixel;
}

TEST(GradationRenderers, LinearGradationWeights) {
  const COLORREF c = RGB(200, 100, 50);
  // Equal colours at r = 0.5 on an odd width mix to exactly the colour; the
  // black base keeps it on white, the white base keeps white white.
  const PreviewBuffer odd = PreviewLeftToRightBlackBase(Flat(5, 2, kWhite), c, c, 0.5);
  for (int x = 0; x < 5; ++x) EXPECT_EQ(odd.At(x, 1), c) << x;
  const PreviewBuffer whiteOnWhite = PreviewLeftToRightWhiteBase(Flat(5, 1, kWhite), RGB(9, 9, 9), kBlack, 0.5);
  for (int x = 0; x < 5; ++x) EXPECT_EQ(whiteOnWhite.At(x, 0), kWhite) << x;
  const PreviewBuffer blackOnBlack = PreviewTopToBottomBlackBase(Flat(2, 5, kBlack), kWhite, kWhite, 0.5);
  for (int y = 0; y < 5; ++y) EXPECT_EQ(blackOnBlack.At(1, y), kBlack) << y;
  // An even width loses half a weight to the truncated divisor: 3/2 of the
  // colour, clamped.
  const PreviewBuffer even = PreviewLeftToRightBlackBase(Flat(4, 1, kWhite), RGB(100, 60, 200), RGB(100, 60, 200), 0.5);
  for (int x = 0; x < 4; ++x) EXPECT_EQ(even.At(x, 0), RGB(150, 90, 255)) << x;
}

TEST(GradationRenderers, ZeroDivisorAtTheEndsComesOutBlack) {
  // r = 0 gives the first column 0 / 0, r = 1 the last: black in both bases.
  struct Case {
    double r;
    int column;
  };
  for (const Case& c : {Case{0.0, 0}, Case{1.0, 4}}) {
    const PreviewBuffer grey = Flat(5, 3, Grey(128));
    const PreviewBuffer black = PreviewLeftToRightBlackBase(grey, kWhite, RGB(0, 0, 255), c.r);
    const PreviewBuffer white = PreviewLeftToRightWhiteBase(grey, kWhite, RGB(0, 0, 255), c.r);
    const PreviewBuffer fade = PreviewFadeOutRight(grey, RGB(0, 0, 255), c.r);
    EXPECT_EQ(black.At(c.column, 1), kBlack) << c.r;
    EXPECT_EQ(white.At(c.column, 1), kBlack) << c.r;
    EXPECT_EQ(fade.At(c.column, 1), kBlack) << c.r;
    EXPECT_NE(black.At(2, 1), kBlack) << c.r;
  }
}

TEST(GradationRenderers, TopToBottomPutsColourOneOnTheTopRow) {
  const PreviewBuffer out = PreviewTopToBottomBlackBase(Flat(2, 3, kWhite), RGB(255, 0, 0), RGB(0, 0, 255), 0.5);
  EXPECT_EQ(out.At(0, 0), RGB(255, 0, 0));
  EXPECT_EQ(out.At(0, 1), RGB(127, 0, 127));
  EXPECT_EQ(out.At(0, 2), RGB(0, 0, 255));
}

TEST(GradationRenderers, DistanceGradations) {
  // Colour 1 black at the centre, colour 2 grey 100 at r x the reach; on a
  // white pane the black base shows the mix itself.
  const PreviewBuffer white = Flat(5, 5, kWhite);
  const COLORREF c1 = kBlack, c2 = Grey(100);
  struct Case {
    const char* name;
    PreviewBuffer out;
    int x, y;
    COLORREF expected;
  };
  const Case cases[] = {
      // Reach trunc(sqrt 8) = 2: the corner lies beyond colour 2, at 100 sqrt 8 / 2.
      {"radial centre", PreviewRadialBlackBase(white, c1, c2, 2, 2, 1.0), 2, 2, kBlack},
      {"radial edge", PreviewRadialBlackBase(white, c1, c2, 2, 2, 1.0), 4, 2, Grey(100)},
      {"radial corner", PreviewRadialBlackBase(white, c1, c2, 2, 2, 1.0), 4, 4, Grey(141)},
      {"radial half ratio", PreviewRadialBlackBase(white, c1, c2, 2, 2, 0.5), 3, 2, Grey(100)},
      // A centre beyond the pane's corner: colour 1 is never reached; reach 7.
      {"outside centre", PreviewRadialBlackBase(white, Grey(100), kBlack, 5, 5, 1.0), 4, 4, Grey(79)},
      // Vertical stripes about column 2, whatever the row.
      {"left-right", PreviewCenterLeftRightBlackBase(white, c1, c2, 2, 0, 1.0), 0, 4, Grey(100)},
      {"left-right near", PreviewCenterLeftRightBlackBase(white, c1, c2, 2, 0, 1.0), 3, 0, Grey(50)},
      {"up-down", PreviewCenterUpDownBlackBase(white, c1, c2, 0, 2, 1.0), 4, 1, Grey(50)},
      // Square contours: the corner is as far as the edge's middle.
      {"square corner", PreviewSquareBlackBase(white, c1, c2, 2, 2, 1.0), 0, 0, Grey(100)},
      {"square edge", PreviewSquareBlackBase(white, c1, c2, 2, 2, 1.0), 4, 2, Grey(100)},
      {"square inner", PreviewSquareBlackBase(white, c1, c2, 2, 2, 1.0), 1, 3, Grey(50)},
      // The white base on white stays white.
      {"radial white base", PreviewRadialWhiteBase(white, c1, c2, 2, 2, 1.0), 4, 4, kWhite},
  };
  for (const Case& c : cases) EXPECT_EQ(c.out.At(c.x, c.y), c.expected) << c.name;
}

TEST(GradationRenderers, FadeOuts) {
  // Picture 40 at r = 0.5 on an odd width: the picture at the far side, the
  // colour at the named side, linear between.
  const PreviewBuffer grey = Flat(5, 5, Grey(40));
  const COLORREF c2 = Grey(200);
  const PreviewBuffer right = PreviewFadeOutRight(grey, c2, 0.5);
  const PreviewBuffer left = PreviewFadeOutLeft(grey, c2, 0.5);
  const PreviewBuffer down = PreviewFadeOutDown(grey, c2, 0.5);
  const PreviewBuffer up = PreviewFadeOutUp(grey, c2, 0.5);
  for (int i = 0; i < 5; ++i) {
    const COLORREF expected = Grey(40 + 40 * i);
    EXPECT_EQ(right.At(i, 2), expected) << i;
    EXPECT_EQ(left.At(4 - i, 2), expected) << i;
    EXPECT_EQ(down.At(2, i), expected) << i;
    EXPECT_EQ(up.At(2, 4 - i), expected) << i;
  }
  // The circle keeps the picture at the centre and reaches the colour at the
  // reach (2 in a 5 x 5 pane).
  const PreviewBuffer circle = PreviewFadeOutCircle(grey, c2, 2, 2, 1.0);
  EXPECT_EQ(circle.At(2, 2), Grey(40));
  EXPECT_EQ(circle.At(3, 2), Grey(120));
  EXPECT_EQ(circle.At(2, 0), Grey(200));
}
