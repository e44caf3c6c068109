// The moving spray dialog's preview renderer and its pane scale.
#include <gtest/gtest.h>

#include <functional>

#include "dialogs/renderers/MoveSprayRenderer.h"

using previews::PreviewBuffer;

namespace {

// Blue the column, green the row from the top.
PreviewBuffer Numbered(int w, int h) {
  PreviewBuffer b(w, h);
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) b.Set(x, y, RGB(77, y, x));
  return b;
}

struct Source {
  int x, y;
  friend bool operator==(const Source&, const Source&) = default;
};
std::ostream& operator<<(std::ostream& os, const Source& s) { return os << "(" << s.x << ", " << s.y << ")"; }

Source From(const PreviewBuffer& out, int x, int y) { return {GetBValue(out.At(x, y)), GetGValue(out.At(x, y))}; }

// The preview of a numbered pane (rows from the top in and out).
PreviewBuffer Move(int w, int h, int direction, int cx, int cy, int c) {
  return previews::PreviewMove(previews::MoveSprayCache(Numbered(w, h)), direction, cx, cy, c);
}

}  // namespace

TEST(MoveSprayRenderer, ScaleKeepsTheWidthQuotientInDoublePrecision) {
  // 700 / 1000 stays the double 0.7 (10 x 0.7 is 7); 700 / 1000 on the
  // height is rounded to single precision first (10 x 0.7f is 6.99999988).
  EXPECT_EQ(previews::MoveSprayScale(700, 2000, 1000, 1000), 0.7);
  EXPECT_EQ(previews::MoveSprayScale(2000, 700, 1000, 1000), static_cast<double>(0.7f));
  EXPECT_EQ(static_cast<int>(10 * previews::MoveSprayScale(700, 2000, 1000, 1000)), 7);
  EXPECT_EQ(static_cast<int>(10 * previews::MoveSprayScale(2000, 700, 1000, 1000)), 6);
  // An image smaller than the pane: above 1.
  EXPECT_EQ(previews::MoveSprayScale(600, 400, 300, 100), 2.0);
}

TEST(MoveSprayRenderer, CacheKeepsTheRowsFromTheBottom) {
  const PreviewBuffer cache = previews::MoveSprayCache(Numbered(4, 3));
  EXPECT_EQ(From(cache, 1, 0), (Source{1, 2}));
  EXPECT_EQ(From(cache, 3, 2), (Source{3, 0}));
  // Without a direction the pane is shown as it is.
  EXPECT_EQ(Move(4, 3, 6, 0, 0, 10).pixels, Numbered(4, 3).pixels);
}

TEST(MoveSprayRenderer, RadiusBelowTwoMovesNothing) {
  // c = 0 (a large picture with a small radius) must not divide by zero;
  // c = 1 draws only zeros.
  for (int direction = 0; direction <= 5; ++direction)
    for (int c : {0, 1, -3}) EXPECT_EQ(Move(30, 20, direction, 4, 5, c).pixels, Numbered(30, 20).pixels) << direction;
}

TEST(MoveSprayRenderer, FirstPixelsRightToLeftByHand) {
  // Direction 0 on a 20 x 6 pane, c = 10: the bottom row is done first; its
  // draws 38, 7719, 21238 give 3, 4, 3, scaled by (20 - x) / 20: 3, 3.8 and
  // 2.7 columns.
  const PreviewBuffer out = Move(20, 6, 0, 0, 0, 10);
  EXPECT_EQ(From(out, 0, 5), (Source{3, 5}));
  EXPECT_EQ(From(out, 1, 5), (Source{4, 5}));
  EXPECT_EQ(From(out, 2, 5), (Source{4, 5}));
}

TEST(MoveSprayRenderer, StrengthFollowsTheDirection) {
  const int w = 40, h = 30, c = 12;
  struct Case {
    int direction;
    // The line of the pane that never moves, and where the pixels move at
    // all: along rows or columns only.
    std::function<bool(int x, int y)> still;
    bool rowsOnly;  // offsets across only
  };
  const Case cases[] = {
      {0, [&](int x, int) { return x == w - 1; }, true},   // full at the left
      {1, [](int x, int) { return x == 0; }, true},        // full at the right
      {2, [](int, int y) { return y == 0; }, false},       // full at the bottom
      {3, [&](int, int y) { return y == h - 1; }, false},  // full at the top
  };
  for (const Case& k : cases) {
    const PreviewBuffer out = Move(w, h, k.direction, 0, 0, c);
    int moved = 0;
    for (int y = 0; y < h; ++y)
      for (int x = 0; x < w; ++x) {
        const Source s = From(out, x, y);
        if (k.still(x, y)) {
          EXPECT_EQ(s, (Source{x, y})) << k.direction;
        }
        if (k.rowsOnly) {
          EXPECT_EQ(s.y, y);
        } else {
          EXPECT_EQ(s.x, x);
        }
        moved += !(s == Source{x, y});
      }
    EXPECT_GT(moved, w * h / 3) << k.direction;
  }
  // Direction 2 scatters most at the bottom row, direction 3 at the top.
  auto spread = [&](const PreviewBuffer& out, int y) {
    int total = 0;
    for (int x = 0; x < w; ++x) total += std::abs(From(out, x, y).y - y);
    return total;
  };
  EXPECT_GT(spread(Move(w, h, 2, 0, 0, c), h - 1), spread(Move(w, h, 2, 0, 0, c), 1));
  EXPECT_GT(spread(Move(w, h, 3, 0, 0, c), 0), spread(Move(w, h, 3, 0, 0, c), h - 2));
}

TEST(MoveSprayRenderer, FromTheCentreAlongTheLineThroughIt) {
  // 41 x 31: the centre is column 20 and, counted from the bottom, row 15,
  // which is row 15 from the top as well.
  const int w = 41, h = 31;
  const PreviewBuffer out = Move(w, h, 4, 0, 0, 20);
  EXPECT_EQ(From(out, 20, 15), (Source{20, 15}));
  int movedRow = 0, movedColumn = 0;
  for (int x = 0; x < w; ++x) {
    EXPECT_EQ(From(out, x, 15).y, 15) << x;
    movedRow += From(out, x, 15).x != x;
  }
  for (int y = 0; y < h; ++y) {
    EXPECT_EQ(From(out, 20, y).x, 20) << y;
    movedColumn += From(out, 20, y).y != y;
  }
  EXPECT_GT(movedRow, 10);
  EXPECT_GT(movedColumn, 10);
  // On the diagonal through the centre the move keeps to the diagonal
  // where the source lies inside: the offsets are equal in size.
  for (int k = 1; k < 10; ++k) {
    const Source s = From(out, 20 + k, 15 - k);
    EXPECT_EQ(std::abs(s.x - (20 + k)), std::abs(s.y - (15 - k))) << k;
  }
}

TEST(MoveSprayRenderer, FromAPointAnywhere) {
  // Inside: the point itself (pane column 5, row 7 from the bottom, so row
  // 22 from the top of a 30-row pane) keeps its pixel.
  const PreviewBuffer inside = Move(40, 30, 5, 5, 7, 15);
  EXPECT_EQ(From(inside, 5, 22), (Source{5, 22}));
  EXPECT_NE(inside.pixels, Numbered(40, 30).pixels);
  // Far outside (a click is not clamped): the strength pattern changes,
  // every pixel still comes from the pane.
  const PreviewBuffer outside = Move(40, 30, 5, -500, 900, 15);
  EXPECT_NE(outside.pixels, inside.pixels);
  for (int y = 0; y < 30; ++y)
    for (int x = 0; x < 40; ++x) {
      const Source s = From(outside, x, y);
      EXPECT_TRUE(s.x < 40 && s.y < 30);
    }
  // Every render of the same settings is the same picture.
  EXPECT_EQ(Move(40, 30, 5, 5, 7, 15).pixels, inside.pixels);
}

TEST(MoveSprayRenderer, OnePixelPane) {
  // The half diagonal of a one-pixel pane is 0, and its one pixel is the
  // centre: nothing to divide, nothing moves.
  for (int direction = 0; direction <= 5; ++direction)
    EXPECT_EQ(Move(1, 1, direction, 0, 0, 30).pixels, Numbered(1, 1).pixels) << direction;
  EXPECT_EQ(Move(1, 1, 5, 7, -3, 30).pixels, Numbered(1, 1).pixels);
}
