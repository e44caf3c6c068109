// The spray dialog's preview renderers. Expected pixels come from the
// program's generator sequence after seeding with 0 (38, 7719, 21238, 2437,
// 8855, 11797, 8365, 32285, 10450, 30612, 5853, 28100, 1142, 281, 20537, ...)
// worked through by hand, or from properties of the picture.
#include <gtest/gtest.h>

#include <functional>
#include <set>

#include "dialogs/renderers/SprayDisplacementRenderers.h"
#include "dialogs/renderers/SprayGlowRenderers.h"
#include "dialogs/renderers/SprayRunRenderers.h"
#include "platform/core/Random.h"

using previews::PreviewBuffer;

namespace {

constexpr COLORREF kWhite = RGB(255, 255, 255);
constexpr COLORREF kBlack = RGB(0, 0, 0);

PreviewBuffer Make(int w, int h, const std::function<COLORREF(int x, int y)>& fn) {
  PreviewBuffer b(w, h);
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) b.Set(x, y, fn(x, y));
  return b;
}

COLORREF Grey(int v) { return RGB(v, v, v); }

PreviewBuffer Flat(int w, int h, COLORREF c) {
  return Make(w, h, [c](int, int) { return c; });
}

// Every pixel names where it stands: blue the column, green the row.
PreviewBuffer Numbered(int w, int h) {
  return Make(w, h, [](int x, int y) { return RGB(77, y, x); });
}

struct Source {
  int x, y;
  friend bool operator==(const Source&, const Source&) = default;
};
std::ostream& operator<<(std::ostream& os, const Source& s) { return os << "(" << s.x << ", " << s.y << ")"; }

// Where the pixel of a numbered picture came from.
Source From(const PreviewBuffer& out, int x, int y) { return {GetBValue(out.At(x, y)), GetGValue(out.At(x, y))}; }

double Luma(const PreviewBuffer& b, int x, int y) {
  const BYTE* p = b.Pixel(x, y);
  return 0.11 * p[0] + 0.59 * p[1] + 0.30 * p[2];
}

bool IsWhite(const PreviewBuffer& b, int x, int y) { return b.At(x, y) == kWhite; }

}  // namespace

TEST(SprayDisplacementRenderers, FirstPixelsFollowTheDrawSequence) {
  // a = 10: every draw d gives d % 10 - 5.
  const PreviewBuffer in = Numbered(12, 10);
  struct Case {
    const char* name;
    PreviewBuffer out;
    Source p0, p1, p2;  // sources of (0, 0), (1, 0), (2, 0)
  };
  const Case cases[] = {
      // Row offset 38 -> 3, column offset 7719 -> 4; then 3, 2; then 0, 2.
      {"scatter", previews::PreviewScatter(in, 10), {4, 3}, {3, 3}, {4, 0}},
      // One draw each: 3, 4, 3 along the row.
      {"horizontal", previews::PreviewSprayHorizontal(in, 10), {3, 0}, {5, 0}, {5, 0}},
      {"vertical", previews::PreviewSprayVertical(in, 10), {0, 3}, {1, 4}, {2, 3}},
      // Sand takes the sample of the scatter: brighter here (its column and
      // row are larger), so the same sources as the scatter.
      {"sand", previews::PreviewSandPainting(in, 10), {4, 3}, {3, 3}, {4, 0}},
      // Three draws a pixel: 21238 even, white; 2437, 8855 -> (1 + 0, 0 + 2);
      // 10450 even, white.
      {"white", previews::PreviewSprayWhite(in, 10), {255, 255}, {1, 2}, {255, 255}},
      // Block glass a = 2: windows 2 x 2, then 1 row x ... see below.
      // (0, 0): 38 % 2 = 0 down, 7719 % 2 = 1 across; (1, 0): window of
      // one column, 0 and 0; (2, 0): 8855 % 2 = 1 down, 11797 % 2 = 1 across.
      {"block glass", previews::PreviewBlockGlass(in, 2), {1, 0}, {1, 0}, {3, 1}},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(From(c.out, 0, 0), c.p0) << c.name;
    EXPECT_EQ(From(c.out, 1, 0), c.p1) << c.name;
    EXPECT_EQ(From(c.out, 2, 0), c.p2) << c.name;
  }
  // White spray: the fifth pixel's draws 1142, 281 give (-4, -3): outside,
  // and the mirror (4 - 4, 0 + 3) is the first candidate inside.
  EXPECT_EQ(From(previews::PreviewSprayWhite(in, 10), 4, 0), (Source{0, 3}));
}

TEST(SprayDisplacementRenderers, CutGlassGridWithAmplitudeTwo) {
  // trunc(2 sin i) for i = 0..5: 0, 1, 1, 0, -1, -1. No draws: the same
  // picture every time.
  const PreviewBuffer in = Numbered(6, 5);
  const PreviewBuffer out = previews::PreviewCutGlassGrid(in, 2);
  EXPECT_EQ(out.pixels, previews::PreviewCutGlassGrid(in, 2).pixels);
  const int off[6] = {0, 1, 1, 0, -1, -1};
  for (int y = 0; y < 5; ++y) {
    for (int x = 0; x < 6; ++x) {
      // Every offset lands inside except none here: the region is large
      // enough for steps of one.
      EXPECT_EQ(From(out, x, y), (Source{x + off[x], y + off[y]})) << x << "," << y;
    }
  }
  // Row 0 and column 0 never move in the direction of their own index.
  EXPECT_EQ(From(out, 0, 0), (Source{0, 0}));
  // Rows only, columns only.
  EXPECT_EQ(From(previews::PreviewCutGlassHorizontal(in, 2), 1, 4), (Source{1, 3}));
  EXPECT_EQ(From(previews::PreviewCutGlassVertical(in, 2), 5, 1), (Source{4, 1}));
}

TEST(SprayDisplacementRenderers, BlockGlassDoesNotMoveOddRowsAndColumns) {
  // a = 2: windows 2, 1, 2, 1 ... from the first row and column, so odd rows
  // never move down and odd columns never across; the others by 0 or 1.
  const PreviewBuffer out = previews::PreviewBlockGlass(Numbered(20, 16), 2);
  std::set<int> downs, acrosses;
  for (int y = 0; y < 15; ++y)
    for (int x = 0; x < 19; ++x) {
      const Source s = From(out, x, y);
      if (y % 2) {
        EXPECT_EQ(s.y, y);
      }
      if (x % 2) {
        EXPECT_EQ(s.x, x);
      }
      downs.insert(s.y - y);
      acrosses.insert(s.x - x);
    }
  EXPECT_EQ(downs, (std::set<int>{0, 1}));
  EXPECT_EQ(acrosses, (std::set<int>{0, 1}));
}

TEST(SprayDisplacementRenderers, DirectionsOnScreen) {
  // Inside a margin of 5 every first candidate lies inside, so the source is
  // (x + dx, y + dy) with rows growing downwards.
  const PreviewBuffer in = Numbered(40, 30);
  struct Case {
    const char* name;
    PreviewBuffer out;
    std::function<bool(int dx, int dy)> ok;
  };
  const Case cases[] = {
      // Rising to the right: a step down goes with a step left.
      {"rising right", previews::PreviewSprayRisingRight(in, 10), [](int dx, int dy) { return dx == -dy; }},
      {"rising left", previews::PreviewSprayRisingLeft(in, 10), [](int dx, int dy) { return dx == dy; }},
      {"angle 90", previews::PreviewSprayAngle(in, 10, 90), [](int dx, int) { return dx == 0; }},
      {"angle -90", previews::PreviewSprayAngle(in, 10, -90), [](int dx, int) { return dx == 0; }},
      // At 45 degrees tan is just below 1: the column offset is drawn and the
      // row offset one step shorter, upwards for a positive angle.
      {"angle 45", previews::PreviewSprayAngle(in, 10, 45),
       [](int dx, int dy) { return dx == 0 ? dy == 0 : dy == -(dx - (dx > 0 ? 1 : -1)); }},
      {"angle -45", previews::PreviewSprayAngle(in, 10, -45),
       [](int dx, int dy) { return dx == 0 ? dy == 0 : dy == dx - (dx > 0 ? 1 : -1); }},
  };
  for (const Case& c : cases) {
    std::set<int> seen;
    for (int y = 5; y < 25; ++y)
      for (int x = 5; x < 35; ++x) {
        const Source s = From(c.out, x, y);
        EXPECT_TRUE(c.ok(s.x - x, s.y - y)) << c.name << " at " << x << "," << y << " from " << s;
        seen.insert(s.x - x);
        seen.insert(s.y - y);
      }
    EXPECT_GT(seen.size(), 5u) << c.name << " moved pixels";
  }
  // At 0 degrees the angle spray is the horizontal spray, draw for draw; at
  // 90 degrees the vertical one.
  EXPECT_EQ(previews::PreviewSprayAngle(in, 10, 0).pixels, previews::PreviewSprayHorizontal(in, 10).pixels);
  EXPECT_EQ(previews::PreviewSprayAngle(in, 10, 90).pixels, previews::PreviewSprayVertical(in, 10).pixels);
  // r = 5 at 45 degrees: five across, four up.
  const PreviewBuffer at45 = previews::PreviewSprayAngle(in, 12, 45);
  bool sawFive = false;
  for (int y = 6; y < 24; ++y)
    for (int x = 6; x < 34; ++x) {
      const Source s = From(at45, x, y);
      if (s.x - x == 5) {
        EXPECT_EQ(s.y - y, -4);
        sawFive = true;
      }
    }
  EXPECT_TRUE(sawFive);
}

TEST(SprayDisplacementRenderers, FlatRegionsAndTheSandBases) {
  const COLORREF colour = RGB(200, 30, 90);
  const PreviewBuffer flat = Flat(30, 20, RGB(120, 60, 30));
  struct Case {
    const char* name;
    PreviewBuffer out;
    COLORREF everywhere;
  };
  // Equal lumas count as not brighter.
  const Case cases[] = {
      {"sand", previews::PreviewSandPainting(flat, 10), kWhite},
      {"white base", previews::PreviewSandWhiteBase(flat, 10, colour), kWhite},
      {"black base", previews::PreviewSandBlackBase(flat, 10, colour), colour},
      {"outline k = 0", previews::PreviewSprayOutline(flat, 10, 0), kWhite},
  };
  for (const Case& c : cases)
    for (int y = 0; y < 20; ++y)
      for (int x = 0; x < 30; ++x) ASSERT_EQ(c.out.At(x, y), c.everywhere) << c.name << " " << x << "," << y;
}

TEST(SprayDisplacementRenderers, SandKeepsOnlyBrighterSamples) {
  // Brighter downwards: a pixel keeps a sample from below it and turns white
  // for one from its own row or above; the bases paint the colour (white
  // base) or black (black base) in the same places.
  const PreviewBuffer in = Make(30, 40, [](int, int y) { return Grey(5 * y); });
  const COLORREF colour = RGB(1, 2, 3);
  const PreviewBuffer scatter = previews::PreviewScatter(in, 10);
  const PreviewBuffer sand = previews::PreviewSandPainting(in, 10);
  const PreviewBuffer white = previews::PreviewSandWhiteBase(in, 10, colour);
  const PreviewBuffer black = previews::PreviewSandBlackBase(in, 10, colour);
  for (int y = 0; y < 40; ++y)
    for (int x = 0; x < 30; ++x) {
      const bool brighter = GetRValue(scatter.At(x, y)) > 5 * y;
      EXPECT_EQ(sand.At(x, y), brighter ? scatter.At(x, y) : kWhite);
      EXPECT_EQ(white.At(x, y), brighter ? colour : kWhite);
      EXPECT_EQ(black.At(x, y), brighter ? kBlack : colour);
    }
}

TEST(SprayDisplacementRenderers, OutlineKeepsSamplesDarkerByMoreThanTheSensitivity) {
  // Four grey levels a row: with a = 10 a sample lies at most 5 rows away,
  // 20 levels; k = 50 turns everything white, k = 0 keeps every sample from
  // above (darker), and the samples kept are exactly those.
  const PreviewBuffer in = Make(30, 40, [](int, int y) { return Grey(4 * y); });
  const PreviewBuffer all = previews::PreviewSprayOutline(in, 10, 50);
  const PreviewBuffer some = previews::PreviewSprayOutline(in, 10, 0);
  const PreviewBuffer nine = previews::PreviewSprayOutline(in, 10, 9);
  const PreviewBuffer scatter = previews::PreviewScatter(in, 10);
  int kept = 0;
  for (int y = 0; y < 40; ++y)
    for (int x = 0; x < 30; ++x) {
      EXPECT_TRUE(IsWhite(all, x, y));
      if (!IsWhite(some, x, y)) {
        ++kept;
        EXPECT_LT(GetRValue(some.At(x, y)), 4 * y);
      }
      // Kept samples lie three rows above or more: darker by 12 and more.
      if (!IsWhite(nine, x, y)) {
        EXPECT_LE(GetRValue(nine.At(x, y)), 4 * y - 12);
      }
      // Inside the margin the outline's sample is the scatter's own.
      if (y >= 5 && y < 35 && x >= 5 && x < 25 && !IsWhite(some, x, y)) {
        EXPECT_EQ(some.At(x, y), scatter.At(x, y));
      }
    }
  EXPECT_GT(kept, 300);
}

TEST(SprayDisplacementRenderers, WhiteSprayWhitensAboutHalf) {
  const PreviewBuffer out = previews::PreviewSprayWhite(Flat(64, 64, Grey(10)), 10);
  int white = 0;
  for (int y = 0; y < 64; ++y)
    for (int x = 0; x < 64; ++x) white += IsWhite(out, x, y);
  EXPECT_GT(white, 64 * 64 * 45 / 100);
  EXPECT_LT(white, 64 * 64 * 55 / 100);
}

TEST(SprayDisplacementRenderers, EveryRepaintGivesTheSamePicture) {
  const PreviewBuffer in = Make(33, 27, [](int x, int y) { return RGB(x * 7, y * 9, (x * y) % 256); });
  const std::function<PreviewBuffer()> renders[] = {
      [&] { return previews::PreviewScatter(in, 13); },
      [&] { return previews::PreviewBlockGlass(in, 13); },
      [&] { return previews::PreviewSandBlackBase(in, 13, RGB(9, 9, 9)); },
      [&] { return previews::PreviewSprayAngle(in, 13, 30); },
      [&] { return previews::PreviewSprayOutline(in, 13, 3); },
      [&] { return previews::PreviewSprayWhite(in, 13); },
  };
  for (const auto& render : renders) {
    const PreviewBuffer first = render();
    // Draws made in between change nothing: every render seeds anew.
    platform::SeedRandom(5);
    platform::Random();
    EXPECT_EQ(render().pixels, first.pixels);
    EXPECT_NE(first.pixels, in.pixels);
  }
}

TEST(SprayRunRenderers, LinesAndRandomTilesByHand) {
  // Lines with m = 2 on a 3 x 2 region. Row 0 draws lengths 38 % 2 = 0 (its
  // random pixel 7719 % 1 = 0), 0 (2437 % 1), then 8855 % 2 = 1 with the
  // pixel 11797 % 2 = 1: the row's first pixel becomes its second; the runs
  // of length 1 after it copy each pixel onto itself.
  const PreviewBuffer in = Numbered(3, 2);
  const PreviewBuffer line = previews::PreviewLineHorizontal(in, 2);
  EXPECT_EQ(From(line, 0, 0), (Source{1, 0}));
  EXPECT_EQ(From(line, 1, 0), (Source{1, 0}));
  EXPECT_EQ(From(line, 2, 0), (Source{2, 0}));
  // Bands of one row are the lines.
  const PreviewBuffer big = Numbered(40, 30);
  EXPECT_EQ(previews::PreviewRandomHorizontal(big, 7, 1).pixels, previews::PreviewLineHorizontal(big, 7).pixels);

  // Mode 13, m = 3, bands of one column on a 2 x 3 region. Column 0: length
  // 2 with the pixel 7719 % 3 = 0 of row 0; length 1 with the pixel
  // 2437 % 2 = 1 of row 2 (the neighbouring column). Column 1: lengths 2 and
  // 1, each in the band's own column.
  const PreviewBuffer v = previews::PreviewRandomVertical(Numbered(2, 3), 3, 1);
  EXPECT_EQ(From(v, 0, 0), (Source{0, 0}));
  EXPECT_EQ(From(v, 0, 1), (Source{0, 0}));
  EXPECT_EQ(From(v, 0, 2), (Source{1, 2}));
  EXPECT_EQ(From(v, 1, 0), (Source{1, 0}));
  EXPECT_EQ(From(v, 1, 1), (Source{1, 0}));
  EXPECT_EQ(From(v, 1, 2), (Source{1, 2}));
  // The vertical line of the same region draws no pixel after the first
  // run: row 2 of column 0 keeps its own colour.
  EXPECT_EQ(From(previews::PreviewLineVertical(Numbered(2, 3), 3), 0, 2), (Source{0, 2}));
}

TEST(SprayRunRenderers, RunsCopyOneLinePixelAcrossTheirBand) {
  const PreviewBuffer in = Numbered(50, 40);
  // Bands of 4 rows: every pixel takes a pixel of its band's top row, at or
  // left of itself within one run.
  const PreviewBuffer h = previews::PreviewRandomHorizontal(in, 6, 4);
  // Bands of 3 columns: right of the first band, a pixel of the band's first
  // column at or above it; in the first band a pixel of a run's start row
  // from columns 0 to 5.
  const PreviewBuffer v = previews::PreviewRandomVertical(in, 6, 3);
  for (int y = 0; y < 40; ++y)
    for (int x = 0; x < 50; ++x) {
      const Source sh = From(h, x, y);
      EXPECT_EQ(sh.y, y / 4 * 4);
      EXPECT_LE(x - sh.x, 5);
      const Source sv = From(v, x, y);
      EXPECT_LE(y - sv.y, 5);
      EXPECT_GE(y - sv.y, 0);
      if (x >= 3) {
        EXPECT_EQ(sv.x, x / 3 * 3);
      } else {
        EXPECT_LE(sv.x, 5);
      }
    }
  // Lengths below 2 would never end a run; they count as 2.
  EXPECT_EQ(previews::PreviewRandomVertical(in, 1, 3).pixels, previews::PreviewRandomVertical(in, 2, 3).pixels);
  EXPECT_EQ(previews::PreviewLineVertical(in, 1).pixels, previews::PreviewLineVertical(in, 2).pixels);
}

TEST(SprayRunRenderers, OilPaintingByHand) {
  // r = 1, q = 1 on a 3 x 3 region: the centre's window is the region. Cells
  // 2 and 7 (top right, bottom middle) share a level, all others differ: the
  // centre takes cell 2. Window cells are counted from the top row.
  const int levels[3][3] = {{10, 20, 30}, {40, 50, 60}, {70, 30, 90}};
  const PreviewBuffer in = Make(3, 3, [&](int x, int y) { return Grey(levels[y][x]); });
  EXPECT_EQ(previews::PreviewOilPainting(in, 1, 1).At(1, 1), Grey(30));
  // All nine different: the centre keeps its colour.
  const PreviewBuffer distinct = Make(3, 3, [](int x, int y) { return Grey(10 + 20 * (3 * y + x)); });
  EXPECT_EQ(previews::PreviewOilPainting(distinct, 1, 1).At(1, 1), Grey(90));
  // q = 50 puts lumas 0..49 into one level: a soft gradient becomes flat
  // patches of the window's first cell.
  const PreviewBuffer soft = Make(20, 20, [](int x, int y) { return Grey(x + y); });
  const PreviewBuffer patches = previews::PreviewOilPainting(soft, 2, 50);
  for (int y = 2; y < 18; ++y)
    for (int x = 2; x < 18; ++x) EXPECT_EQ(patches.At(x, y), Grey(x - 2 + y - 2)) << x << "," << y;
  // A flat region stays flat.
  const PreviewBuffer flat = Flat(9, 7, RGB(3, 100, 200));
  EXPECT_EQ(previews::PreviewOilPainting(flat, 3, 10).pixels, flat.pixels);
}

TEST(SprayRunRenderers, OilPaintingOnRegionsSmallerThanTheWindow) {
  // Radius 5 wants an 11 x 11 window; these regions are far smaller. The
  // reflected taps are kept inside the region; every pixel is painted from
  // inside it.
  for (auto [w, h] : {std::pair{3, 3}, {1, 40}, {40, 1}, {1, 1}, {6, 5}}) {
    const PreviewBuffer in = Numbered(w, h);
    const PreviewBuffer out = previews::PreviewOilPainting(in, 5, 1);
    ASSERT_EQ(out.width, w);
    for (int y = 0; y < h; ++y)
      for (int x = 0; x < w; ++x) {
        const Source s = From(out, x, y);
        EXPECT_LT(s.x, w);
        EXPECT_LT(s.y, h);
      }
  }
}

TEST(SprayRunRenderers, NoiseByHand) {
  // n = 50 on grey 100: the step starts at +50 and flips on odd draws:
  // 38 even, 7719 % 50 = 19 odd, 21238 % 50 = 38 even for the first pixel's
  // blue, green, red; 2437 % 50 = 37 odd, 8855 % 50 = 5 odd, 11797 % 50 = 47
  // odd for the second's.
  const PreviewBuffer grey = Flat(2, 1, Grey(100));
  const PreviewBuffer colour = previews::PreviewNoiseColor(grey, 50);
  EXPECT_EQ(colour.At(0, 0), RGB(50, 50, 150));
  EXPECT_EQ(colour.At(1, 0), RGB(150, 50, 150));
  // Grey: one draw a pixel for all three: +50, then 19 odd, 38 even, 37 odd.
  const PreviewBuffer g = previews::PreviewNoiseGray(Flat(2, 2, Grey(100)), 50);
  EXPECT_EQ(g.At(0, 0), Grey(150));
  EXPECT_EQ(g.At(1, 0), Grey(50));
  EXPECT_EQ(g.At(0, 1), Grey(50));
  EXPECT_EQ(g.At(1, 1), Grey(150));
  // n = 255 leaves only 0 and 255.
  const PreviewBuffer wide =
      previews::PreviewNoiseColor(Make(30, 20, [](int x, int y) { return RGB(x * 8, y * 12, 128); }), 255);
  for (BYTE b : wide.pixels) ASSERT_TRUE(b == 0 || b == 255);
}

TEST(SprayRunRenderers, EdgesAgainstTheLowerRightNeighbour) {
  // 3 x 3: rows 60 | 200 at the column boundary 1/2 on row 0, a darker
  // pixel below right of (0, 0).
  const int v[3][3] = {{100, 100, 200}, {100, 40, 200}, {100, 100, 100}};
  const PreviewBuffer in = Make(3, 3, [&](int x, int y) { return Grey(v[y][x]); });
  // t = 1, d = 0: (0, 0) against (1, 1) = 40 takes 40; (1, 0) against
  // (2, 1) = 200 keeps its own 100 (it is the darker); (0, 1) against (1, 2)
  // = 100 is equal and kept; (1, 1) against (2, 2): 40 is darker, kept.
  const PreviewBuffer shaded = previews::PreviewEdgeShaded(in, 1, 0);
  EXPECT_EQ(shaded.At(0, 0), Grey(40));
  EXPECT_EQ(shaded.At(1, 0), Grey(100));
  EXPECT_EQ(shaded.At(0, 1), Grey(100));
  EXPECT_EQ(shaded.At(1, 1), Grey(40));
  // The last row and column are never written.
  EXPECT_EQ(shaded.At(2, 0), Grey(200));
  EXPECT_EQ(shaded.At(2, 2), Grey(100));
  // d = -50 darkens the darker one, clamped at 0.
  const PreviewBuffer darker = previews::PreviewEdgeShaded(in, 1, -50);
  EXPECT_EQ(darker.At(0, 0), Grey(0));
  EXPECT_EQ(darker.At(1, 0), Grey(50));
  // The luma weighs red 0.33: grey 100 against 40 differs by 61.8, so the
  // threshold 62 leaves (0, 0) alone and 61 does not.
  EXPECT_EQ(previews::PreviewEdgeShaded(in, 62, 0).At(0, 0), Grey(100));
  EXPECT_EQ(previews::PreviewEdgeShaded(in, 61, 0).At(0, 0), Grey(40));
  // In colour.
  const PreviewBuffer coloured = previews::PreviewEdgeInColor(in, 1, RGB(1, 2, 3));
  EXPECT_EQ(coloured.At(0, 0), RGB(1, 2, 3));
  EXPECT_EQ(coloured.At(0, 1), Grey(100));
  // Image colour: white where a channel's exclusive or is below t. 100 ^ 40
  // = 76, 100 ^ 200 = 172, 100 ^ 100 = 0.
  const PreviewBuffer own = previews::PreviewEdgeInImageColor(in, 77);
  EXPECT_EQ(own.At(0, 0), kWhite);
  EXPECT_EQ(own.At(1, 0), Grey(100));
  EXPECT_EQ(own.At(0, 1), kWhite);
  EXPECT_EQ(previews::PreviewEdgeInImageColor(in, 76).At(0, 0), Grey(100));
  // A flat region turns white but for its last row and column.
  const PreviewBuffer flat = previews::PreviewEdgeInImageColor(Flat(5, 4, RGB(9, 8, 7)), 1);
  for (int y = 0; y < 4; ++y)
    for (int x = 0; x < 5; ++x) EXPECT_EQ(flat.At(x, y), x == 4 || y == 3 ? RGB(9, 8, 7) : kWhite);
}

TEST(SprayGlowRenderers, FlatAndSmallRegions) {
  struct Region {
    int w, h;
    bool flat;
  };
  // A flat region scatters and blurs into itself; a region lower or
  // narrower than 11 is not blurred at all: F = I either way.
  for (const Region& r : {Region{30, 20, true}, Region{30, 10, false}, Region{10, 30, false}}) {
    const PreviewBuffer in =
        r.flat ? Flat(r.w, r.h, RGB(200, 100, 50)) : Make(r.w, r.h, [](int x, int y) { return RGB(x * 9, y * 7, 99); });
    const PreviewBuffer pearl = previews::PreviewPearl(in, 10);
    const PreviewBuffer glow = previews::PreviewSoftGlow(in, 10);
    for (int y = 0; y < r.h; ++y)
      for (int x = 0; x < r.w; ++x) {
        ASSERT_EQ(pearl.At(x, y), kWhite) << r.w << "x" << r.h;
        ASSERT_EQ(glow.At(x, y), kBlack) << r.w << "x" << r.h;
      }
    EXPECT_EQ(previews::PreviewHaze(in, 10).pixels, in.pixels);
    EXPECT_EQ(previews::PreviewDull(in, 10).pixels, in.pixels);
  }
}

TEST(SprayGlowRenderers, OneBrightPixelThroughSixPasses) {
  // A scatter of size 1 moves nothing. 11 x 11 black with 236 in the
  // middle: only the middle is blurred, 8 x 236 / 472 = 4 after the first
  // pass and 8 x 4 / 472 = 0 after the second.
  const PreviewBuffer in = Make(11, 11, [](int x, int y) { return x == 5 && y == 5 ? Grey(236) : kBlack; });
  EXPECT_EQ(previews::PreviewPearl(in, 1).At(5, 5), Grey(19));
  EXPECT_EQ(previews::PreviewSoftGlow(in, 1).At(5, 5), Grey(236));
  EXPECT_EQ(previews::PreviewHaze(in, 1).At(5, 5), Grey(236)) << "the brighter";
  EXPECT_EQ(previews::PreviewDull(in, 1).At(5, 5), kBlack) << "the darker";
  EXPECT_EQ(previews::PreviewPearl(in, 1).At(4, 5), kWhite);
}

TEST(SprayGlowRenderers, BorderKeepsTheInputAndRepaintsAgree) {
  const PreviewBuffer in =
      Make(40, 40, [](int x, int y) { return RGB((x * 37 + y * 11) % 256, (x * y) % 256, y * 6); });
  const PreviewBuffer pearl = previews::PreviewPearl(in, 10);
  const PreviewBuffer glow = previews::PreviewSoftGlow(in, 10);
  const PreviewBuffer haze = previews::PreviewHaze(in, 10);
  const PreviewBuffer dull = previews::PreviewDull(in, 10);
  int changedInside = 0;
  for (int y = 0; y < 40; ++y)
    for (int x = 0; x < 40; ++x) {
      const bool border = x < 5 || y < 5 || x >= 35 || y >= 35;
      if (border) {
        EXPECT_EQ(pearl.At(x, y), kWhite);
        EXPECT_EQ(glow.At(x, y), kBlack);
        EXPECT_EQ(haze.At(x, y), in.At(x, y));
        EXPECT_EQ(dull.At(x, y), in.At(x, y));
      } else {
        changedInside += glow.At(x, y) != kBlack;
        // Pearl and glow are complements; haze takes the brighter of I and
        // F, dull the darker.
        for (int c = 0; c < 3; ++c) EXPECT_EQ(pearl.Pixel(x, y)[c], 255 - glow.Pixel(x, y)[c]);
        EXPECT_GE(Luma(haze, x, y), Luma(dull, x, y));
        EXPECT_GE(Luma(haze, x, y), Luma(in, x, y));
        EXPECT_LE(Luma(dull, x, y), Luma(in, x, y));
      }
    }
  EXPECT_GT(changedInside, 500);
  EXPECT_EQ(previews::PreviewPearl(in, 10).pixels, pearl.pixels);
}
