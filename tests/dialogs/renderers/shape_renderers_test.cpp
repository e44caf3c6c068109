// The preview renderers of the blinds, button, random-polygon, washi and
// roll dialogs: values told by hand, and the previews against their layer
// effects on the same pixels (the blinds, the bevel and the rolls on the
// picture as it is; the random polygons and the washi on the picture turned
// upside down, since they walk their rows from the top).
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "dialogs/renderers/ShapeRenderers.h"
#include "dialogs/renderers/SketchRenderers.h"
#include "image/RkImage.h"
#include "support/TestSupport.h"

using previews::PreviewBuffer;
using testing_support::Bgr;

namespace {

COLORREF Grey(int v) { return RGB(v, v, v); }

PreviewBuffer Make(int w, int h, const std::function<COLORREF(int x, int y)>& fn) {
  PreviewBuffer b(w, h);
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) b.Set(x, y, fn(x, y));
  return b;
}

PreviewBuffer Flat(int w, int h, COLORREF c) {
  return Make(w, h, [c](int, int) { return c; });
}

// A picture of many colours: no two neighbours alike.
PreviewBuffer Pattern(int w, int h) {
  return Make(w, h, [](int x, int y) {
    return RGB((x * 37 + y * 11) % 256, (x * 5 + y * 53) % 256, (x * x + 3 * y * y + 7) % 256);
  });
}

// The region as a picture whose record and background hold it: screen row y
// of the region is buffer row h - 1 - y, or buffer row y when `upsideDown`.
std::unique_ptr<CRkImage> AsImage(const PreviewBuffer& b, bool upsideDown = false) {
  return testing_support::MakeImage(b.width, b.height, [&](int x, int row) {
    const COLORREF c = b.At(x, upsideDown ? row : b.height - 1 - row);
    return Bgr{GetBValue(c), GetGValue(c), GetRValue(c)};
  });
}

// The record of the picture read back as a region, the same way round.
PreviewBuffer FromRecord(const CRkImage& img, bool upsideDown = false) {
  PreviewBuffer b(img.width, img.height);
  for (int y = 0; y < img.height; ++y)
    for (int x = 0; x < img.width; ++x) {
      const Bgr p = testing_support::PixelAt(img, img.recordPixels, x, upsideDown ? y : img.height - 1 - y);
      b.Set(x, y, RGB(p.r, p.g, p.b));
    }
  return b;
}

// Index of the first pixel where two buffers differ, or -1.
long FirstDifference(const PreviewBuffer& a, const PreviewBuffer& b) {
  if (a.width != b.width || a.height != b.height) return -2;
  for (std::size_t i = 0; i < a.pixels.size(); ++i)
    if (a.pixels[i] != b.pixels[i]) return static_cast<long>(i / 3);
  return -1;
}

}  // namespace

// ---- Blinds

TEST(BlindsPreview, DefaultSlatsRunFromMinus45ToPlus42DownTheRows) {
  // Width 30, step 3.0: row y of the region gets 3 x ((y mod 30) - 15).
  const PreviewBuffer in = Flat(4, 64, Grey(128));
  PreviewBuffer out;
  ASSERT_TRUE(previews::BlindsPreview(in, 0, 30, 3.0, 0.0, out));
  const struct { int row, value; } rows[] = {{0, 83}, {1, 86}, {15, 128}, {29, 170}, {30, 83}, {59, 170}, {60, 83}};
  for (const auto& r : rows) {
    EXPECT_EQ(out.At(0, r.row), Grey(r.value)) << r.row;
    EXPECT_EQ(out.At(3, r.row), Grey(r.value)) << r.row;
  }
}

TEST(BlindsPreview, SlatFactorsTruncationAndSign) {
  // Mode 1 runs across the columns.
  struct Case {
    int slat;
    double step;
    std::vector<int> offsets;  // per column from 0
  };
  const Case cases[] = {
      {10, 1.0, {-5, -4, -3, -2, -1, 0, 1, 2, 3, 4, -5}},  // even: -a/2 .. a/2 - 1
      {11, 1.0, {-5, -4, -3, -2, -1, 0, 1, 2, 3, 4, 5}},   // odd: symmetric
      {10, 0.5, {-2, -2, -1, -1, 0, 0, 0, 1, 1, 2, -2}},   // -0.5 truncates to 0
      {10, -2.0, {10, 8, 6, 4, 2, 0, -2, -4, -6, -8, 10}}, {10, 0.0, {0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0}},
  };
  for (const Case& c : cases) {
    const PreviewBuffer in = Flat(11, 2, Grey(100));
    PreviewBuffer out;
    ASSERT_TRUE(previews::BlindsPreview(in, 1, c.slat, c.step, 0.0, out));
    for (int x = 0; x < 11; ++x)
      EXPECT_EQ(out.At(x, 1), Grey(100 + c.offsets[x])) << c.slat << " " << c.step << " @" << x;
  }
}

TEST(BlindsPreview, DiagonalSlatsStartAtTheBottomCorners) {
  // Slat 10, step 1: the corner the slats are counted from has factor -5.
  const PreviewBuffer in = Flat(8, 6, Grey(100));
  PreviewBuffer left, right;
  ASSERT_TRUE(previews::BlindsPreview(in, 2, 10, 1.0, 0.0, left));
  ASSERT_TRUE(previews::BlindsPreview(in, 3, 10, 1.0, 0.0, right));
  EXPECT_EQ(left.At(0, 5), Grey(95));   // bottom-left: t = 0
  EXPECT_EQ(left.At(7, 0), Grey(97));   // t = 7 + 5 = 12: 2 - 5
  EXPECT_EQ(right.At(7, 5), Grey(95));  // bottom-right: t = 0
  EXPECT_EQ(right.At(0, 0), Grey(97));
}

TEST(BlindsPreview, CrossedSlatsClampTheFirstPassBeforeTheSecond) {
  // Column 9 of slat 10 at +25.5: 200 + 102 clamps to 255; row 9 at -25.5
  // then takes 102 from 255, not from 302.
  const PreviewBuffer in = Flat(10, 10, Grey(200));
  PreviewBuffer out;
  ASSERT_TRUE(previews::BlindsPreview(in, 4, 10, 25.5, -25.5, out));
  EXPECT_EQ(out.At(9, 9), Grey(153));
  // A second step of 0 leaves the first pass: the vertical blind alone.
  PreviewBuffer cross, vertical;
  const PreviewBuffer pattern = Pattern(23, 17);
  ASSERT_TRUE(previews::BlindsPreview(pattern, 4, 12, 3.0, 0.0, cross));
  ASSERT_TRUE(previews::BlindsPreview(pattern, 1, 12, 3.0, 0.0, vertical));
  EXPECT_EQ(FirstDifference(cross, vertical), -1);
}

TEST(BlindsPreview, ModeOutsideTheTableLeavesTheRegion) {
  const PreviewBuffer in = Pattern(9, 7);
  PreviewBuffer out;
  EXPECT_FALSE(previews::BlindsPreview(in, 6, 30, 3.0, 3.0, out));
  EXPECT_EQ(FirstDifference(in, out), -1);
}

TEST(BlindsPreview, EveryModeShowsWhatItsEffectMakesOfTheRegion) {
  // The region as a picture: the blind the command runs gives the same pixels.
  const PreviewBuffer in = Pattern(37, 29);
  struct Case {
    int mode;
    double step1, step2;
    std::function<void(CRkImage&)> effect;
  };
  const Case cases[] = {
      {0, 3.0, 0, [](CRkImage& i) { i.BlindHorizontal(14, 3.0); }},
      {1, -7.5, 0, [](CRkImage& i) { i.BlindVertical(14, -7.5); }},
      {2, 2.5, 0, [](CRkImage& i) { i.BlindLeftDiagonal(14, 2.5); }},
      {3, 4.2, 0, [](CRkImage& i) { i.BlindRightDiagonal(14, 4.2); }},
      {4, 25.5, -9.1, [](CRkImage& i) { i.BlindCross(14, 25.5, -9.1); }},
      {5, -3.3, 12.7, [](CRkImage& i) { i.BlindBothDiagonals(14, -3.3, 12.7); }},
  };
  for (const Case& c : cases) {
    PreviewBuffer preview;
    ASSERT_TRUE(previews::BlindsPreview(in, c.mode, 14, c.step1, c.step2, preview));
    auto img = AsImage(in);
    c.effect(*img);
    EXPECT_EQ(FirstDifference(preview, FromRecord(*img)), -1) << "mode " << c.mode;
  }
}

// ---- Button bevel

TEST(BevelPreview, BandsAndCorners) {
  // 10 x 8 at band 3, +10 left, +20 top: left +10, right -10, top +20,
  // bottom -20 around 100.
  const PreviewBuffer in = Flat(10, 8, Grey(100));
  const PreviewBuffer out = previews::BevelPreview(in, 3, 10, 20);
  struct Case {
    int x, y, value;
  };
  const Case cases[] = {
      {0, 4, 110}, {2, 4, 110}, {3, 4, 100},  // left strip 3 wide
      {9, 4, 90},  {8, 4, 90},  {7, 4, 100},  // right strip 2 wide (dr = 1, 2)
      {5, 0, 120}, {5, 1, 120}, {5, 2, 100},  // top strip 2 wide (dt = 1, 2)
      {5, 7, 80},  {5, 5, 80},  {5, 4, 100},  // bottom strip 3 wide
      {0, 7, 110},                            // the bottom-left corner pixel is left
      {1, 6, 80},  {2, 5, 80},                // its diagonal (dl = db) is bottom
      {0, 6, 110}, {1, 5, 110},               // above the diagonal: left
      {1, 0, 120}, {2, 1, 120},               // top-left: dl = dt is top
      {0, 0, 110}, {0, 1, 110},               // dl < dt: left
      {9, 0, 120}, {8, 0, 120},               // top-right: dr = dt, dr > dt: top
      {9, 1, 90},                             // dr 1 < dt 2: right
      {9, 7, 80},  {9, 6, 80},                // bottom-right: dr >= db: bottom
      {9, 5, 90},                             // dr 1 < db 2: right
  };
  for (const Case& c : cases) EXPECT_EQ(out.At(c.x, c.y), Grey(c.value)) << c.x << "," << c.y;
}

TEST(BevelPreview, NarrowBandsAndWhite) {
  const PreviewBuffer flat = Flat(6, 5, Grey(100));
  // Band 0: nothing changes; band 1: the left column and the bottom row only.
  EXPECT_EQ(FirstDifference(previews::BevelPreview(flat, 0, 50, 50), flat), -1);
  const PreviewBuffer one = previews::BevelPreview(flat, 1, 50, 70);
  EXPECT_EQ(one.At(0, 2), Grey(150));
  EXPECT_EQ(one.At(3, 4), Grey(30));
  EXPECT_EQ(one.At(5, 2), Grey(100));
  EXPECT_EQ(one.At(3, 0), Grey(100));
  // White with +128, +128: the left and top bands stay white, the right and
  // bottom bands become 127; negative values turn it round.
  const PreviewBuffer white = Flat(20, 20, Grey(255));
  const PreviewBuffer raised = previews::BevelPreview(white, 4, 128, 128);
  EXPECT_EQ(raised.At(0, 10), Grey(255));
  EXPECT_EQ(raised.At(10, 0), Grey(255));
  EXPECT_EQ(raised.At(19, 10), Grey(127));
  EXPECT_EQ(raised.At(10, 19), Grey(127));
  const PreviewBuffer sunk = previews::BevelPreview(Flat(20, 20, Grey(128)), 4, -128, 0);
  EXPECT_EQ(sunk.At(0, 10), Grey(0));
  EXPECT_EQ(sunk.At(19, 10), Grey(255));
}

TEST(BevelPreview, ShowsWhatTheEffectMakesOfThePane) {
  const PreviewBuffer in = Pattern(31, 22);
  for (int band : {0, 1, 5, 11, 40}) {
    const PreviewBuffer preview = previews::BevelPreview(in, band, 77, -140);
    auto img = AsImage(in);
    img->ButtonBevel(band, 77, -140);
    EXPECT_EQ(FirstDifference(preview, FromRecord(*img)), -1) << band;
  }
}

// ---- Random polygons

TEST(RandomPolygonsPreview, CellsComeFromThePaneWidthAndThePictureProportions) {
  struct Case {
    int pane, n, w, h, across, down;
  };
  const Case cases[] = {
      {159, 216, 1000, 800, 34, 27},                             // 159 x 216 / 1000, then 34 x 800 / 1000
      {159, 100, 1000, 800, 15, 12}, {159, 3, 1000, 800, 0, 0},  // too few for one cell: the renderer takes 1
      {159, 10, 100, 300, 15, 45},                               // a picture narrower than the pane
      {159, 50, 4000, 100, 1, 0},
  };
  for (const Case& c : cases) {
    const previews::CellCounts cells = previews::RandomPolygonCells(c.pane, c.n, c.w, c.h);
    EXPECT_EQ(cells.across, c.across) << c.n << " " << c.w << "x" << c.h;
    EXPECT_EQ(cells.down, c.down) << c.n << " " << c.w << "x" << c.h;
  }
}

TEST(RandomPolygonsPreview, IsTheEffectOnThePictureUpsideDown) {
  const PreviewBuffer in = Pattern(53, 41);
  struct Case {
    int mode, across, down;
  };
  for (const Case& c : {Case{0, 5, 4}, Case{1, 5, 4}, Case{0, 1, 1}, Case{1, 9, 2}, Case{0, 20, 15}}) {
    const PreviewBuffer preview = previews::RandomPolygonsPreview(in, c.mode, c.across, c.down);
    auto img = AsImage(in, true);
    if (c.mode == 0) {
      img->MosaicRandomTriangles(c.across, c.down);
    } else {
      img->MosaicRandomQuads(c.across, c.down);
    }
    EXPECT_EQ(FirstDifference(preview, FromRecord(*img, true)), -1) << c.mode << " " << c.across << "x" << c.down;
    EXPECT_NE(FirstDifference(preview, in), -1) << "the mosaic changed the region";
  }
}

TEST(RandomPolygonsPreview, ZeroCountsGiveOneCellAndOtherModesNothing) {
  const PreviewBuffer in = Pattern(20, 20);
  EXPECT_EQ(FirstDifference(previews::RandomPolygonsPreview(in, 0, 0, 0), previews::RandomPolygonsPreview(in, 0, 1, 1)),
            -1);
  EXPECT_EQ(FirstDifference(previews::RandomPolygonsPreview(in, 2, 5, 5), in), -1);
  // The same settings give the same picture every time.
  EXPECT_EQ(FirstDifference(previews::RandomPolygonsPreview(in, 1, 4, 3), previews::RandomPolygonsPreview(in, 1, 4, 3)),
            -1);
  // A flat region stays flat: every polygon's mean is its colour.
  const PreviewBuffer flat = Flat(30, 25, RGB(10, 200, 77));
  EXPECT_EQ(FirstDifference(previews::RandomPolygonsPreview(flat, 0, 6, 5), flat), -1);
}

// ---- Washi

TEST(WashiPreview, IsTheCommandsChainOnThePictureUpsideDown) {
  const PreviewBuffer in = Pattern(40, 31);
  struct Case {
    int radius, rank, roughness;
  };
  // The last case's rank is beyond the 3 x 3 window: the scatter alone.
  for (const Case& c : {Case{3, 24, 5}, Case{1, 4, 2}, Case{2, 0, 9}, Case{7, 224, 4}, Case{1, 9, 6}}) {
    const PreviewBuffer preview = previews::WashiPreview(in, c.radius, c.rank, c.roughness);
    auto img = AsImage(in, true);
    img->SprayScatter(c.roughness);
    img->CopyRecordToBackground();
    img->RankFilter(c.radius, c.rank);
    EXPECT_EQ(FirstDifference(preview, FromRecord(*img, true)), -1) << c.radius << " " << c.rank << " " << c.roughness;
  }
  EXPECT_EQ(FirstDifference(previews::WashiPreview(in, 1, 9, 6), previews::ScatterPixels(in, 6)), -1);
}

TEST(WashiPreview, RoughnessTwoMovesPixelsByOneAtMost) {
  // Offsets -1 and 0: each pixel comes from itself, the pixel above, to the
  // left or above-left (or their mirrors at the region's edge); rank beyond
  // the window shows the scatter.
  const PreviewBuffer in = Make(12, 9, [](int x, int y) { return RGB(x, y, 0); });
  const PreviewBuffer out = previews::WashiPreview(in, 0, 1, 2);
  for (int y = 0; y < 9; ++y)
    for (int x = 0; x < 12; ++x) {
      const COLORREF c = out.At(x, y);
      EXPECT_LE(std::abs(GetRValue(c) - x), 1) << x << "," << y;
      EXPECT_LE(std::abs(GetGValue(c) - y), 1) << x << "," << y;
    }
  // Radius 0, rank 0: the window is the pixel itself, so the scatter.
  EXPECT_EQ(FirstDifference(previews::WashiPreview(in, 0, 0, 2), out), -1);
}

TEST(WashiPreview, RegionsSmallerThanTheWindow) {
  // 3 x 2 with a 15 x 15 window: taps with no reflection inside take the
  // nearest pixel; a flat region stays flat, a bright pixel is voted out.
  EXPECT_EQ(FirstDifference(previews::WashiPreview(Flat(3, 2, Grey(90)), 7, 112, 2), Flat(3, 2, Grey(90))), -1);
  const PreviewBuffer one = Make(3, 3, [](int x, int y) { return x == 1 && y == 1 ? Grey(250) : Grey(10); });
  const PreviewBuffer out = previews::WashiPreview(one, 7, 112, 1);
  for (int y = 0; y < 3; ++y)
    for (int x = 0; x < 3; ++x) EXPECT_EQ(out.At(x, y), Grey(10)) << x << "," << y;
  EXPECT_EQ(previews::WashiPreview(PreviewBuffer(1, 1, 7), 3, 24, 2).At(0, 0), Grey(7));
}

// ---- Rolls and turns

namespace {

previews::RollSettings Roll(int mode, int shade, int angle, float s, int w, int h) {
  previews::RollSettings st;
  st.mode = mode;
  st.shade = shade;
  st.angle = angle;
  st.scale = s;
  st.imageWidth = w;
  st.imageHeight = h;
  st.color = RGB(1, 2, 3);
  return st;
}

}  // namespace

TEST(RollPreview, HundredWideGivesThirtyColumns) {
  // r = trunc(100 / 2 pi) = 15; column 0 takes source column 0, column 15
  // (the cylinder's front) column trunc(100 / 4 + 0.5) = 25; with shade 0
  // nothing is darkened.
  const PreviewBuffer in = Make(100, 10, [](int x, int y) { return RGB(x, y, 9); });
  PreviewBuffer out;
  ASSERT_TRUE(previews::RollPreview(in, Roll(1, 0, 0, 1.0f, 100, 10), out));
  EXPECT_EQ(out.width, 30);
  EXPECT_EQ(out.height, 10);
  EXPECT_EQ(out.At(0, 4), RGB(0, 4, 9));
  EXPECT_EQ(out.At(15, 4), RGB(25, 4, 9));
  // 360 degrees turn the whole width: the same columns as 0.
  PreviewBuffer full;
  ASSERT_TRUE(previews::RollPreview(in, Roll(1, 0, 360, 1.0f, 100, 10), full));
  EXPECT_EQ(FirstDifference(full, out), -1);
  // 90 degrees start a quarter of the width further.
  PreviewBuffer quarter;
  ASSERT_TRUE(previews::RollPreview(in, Roll(1, 0, 90, 1.0f, 100, 10), quarter));
  EXPECT_EQ(quarter.At(0, 4), RGB(25, 4, 9));
}

TEST(RollPreview, ShadeBrightensOrDarkensTheCylindersEdges) {
  // Shade +10 on 100 wide: k = -3, so column 0 (depth 15) gains 45 and the
  // front column nothing; shade -10 takes 45 away.
  const PreviewBuffer in = Flat(100, 4, Grey(100));
  PreviewBuffer light, dark;
  ASSERT_TRUE(previews::RollPreview(in, Roll(1, 10, 0, 1.0f, 100, 4), light));
  ASSERT_TRUE(previews::RollPreview(in, Roll(1, -10, 0, 1.0f, 100, 4), dark));
  EXPECT_EQ(light.At(0, 0), Grey(145));
  EXPECT_EQ(light.At(15, 0), Grey(100));
  EXPECT_EQ(dark.At(0, 0), Grey(55));
  // Half scale: the pane's picture is 50 wide (r = 7) and the depth counts in
  // picture pixels: 7 / 0.5 x 3 = 42.
  PreviewBuffer half;
  ASSERT_TRUE(previews::RollPreview(Flat(50, 2, Grey(100)), Roll(1, 10, 0, 0.5f, 100, 4), half));
  EXPECT_EQ(half.width, 14);
  EXPECT_EQ(half.At(0, 0), Grey(142));
}

TEST(RollPreview, AtScaleOneTheRollsAreTheirEffects) {
  const PreviewBuffer in = Pattern(70, 45);
  struct Case {
    int mode, shade, angle;
  };
  // Shades whose two formulas (-30 x shade / W here, -shade / W x 30 in the
  // command) give the same double.
  for (const Case& c :
       {Case{1, 0, 0}, Case{1, 14, 37}, Case{1, -70, 360}, Case{2, 0, 0}, Case{2, 15, 200}, Case{2, -45, 90}}) {
    PreviewBuffer preview;
    ASSERT_TRUE(previews::RollPreview(in, Roll(c.mode, c.shade, c.angle, 1.0f, 70, 45), preview));
    auto img = AsImage(in);
    const int length = c.mode == 1 ? 70 : 45;
    const double shade = static_cast<double>(-c.shade) / length * 30.0;
    const int offset = c.angle * length / 360;
    img->CopyRecordToBackground();
    if (c.mode == 1) {
      img->RollHorizontal(shade, offset);
    } else {
      img->RollVertical(shade, offset);
    }
    EXPECT_EQ(FirstDifference(preview, FromRecord(*img)), -1) << c.mode << " " << c.shade << " " << c.angle;
  }
}

TEST(RollPreview, PanesUnderSevenPixelsShowNoCylinder) {
  PreviewBuffer out;
  ASSERT_TRUE(previews::RollPreview(Flat(6, 6, Grey(5)), Roll(1, 0, 0, 1.0f, 6, 6), out));
  EXPECT_TRUE(out.empty());
  ASSERT_TRUE(previews::RollPreview(Flat(6, 6, Grey(5)), Roll(2, 0, 0, 1.0f, 6, 6), out));
  EXPECT_TRUE(out.empty());
  EXPECT_FALSE(previews::RollPreview(Flat(6, 6, Grey(5)), Roll(5, 0, 0, 1.0f, 6, 6), out));
}

TEST(TurnPreview, AngleZeroKeepsThePicture) {
  const PreviewBuffer in = Pattern(41, 30);
  for (int mode : {3, 4}) {
    PreviewBuffer out;
    ASSERT_TRUE(previews::RollPreview(in, Roll(mode, 30, 0, 1.0f, 41, 30), out));
    EXPECT_EQ(FirstDifference(out, in), -1) << mode;
  }
}

TEST(TurnPreview, SteepAnglesLeaveAThinStripOverTheBackground) {
  // 400 wide at 89 degrees: d = 200, g = trunc(200 cos 89) = 3, so columns
  // 0..196 and 203..399 take the colour, 197..202 the picture.
  const PreviewBuffer in = Flat(400, 3, Grey(100));
  PreviewBuffer out;
  ASSERT_TRUE(previews::RollPreview(in, Roll(3, 0, 89, 1.0f, 400, 3), out));
  const COLORREF colour = RGB(1, 2, 3);
  EXPECT_EQ(out.At(0, 1), colour);
  EXPECT_EQ(out.At(196, 1), colour);
  for (int x = 197; x <= 202; ++x) EXPECT_EQ(out.At(x, 1), Grey(100)) << x;
  EXPECT_EQ(out.At(203, 1), colour);
  EXPECT_EQ(out.At(399, 1), colour);
  // The same along the rows in mode 4.
  const PreviewBuffer tall = Flat(3, 400, Grey(100));
  ASSERT_TRUE(previews::RollPreview(tall, Roll(4, 0, 89, 1.0f, 3, 400), out));
  EXPECT_EQ(out.At(1, 196), colour);
  EXPECT_EQ(out.At(1, 197), Grey(100));
  EXPECT_EQ(out.At(1, 203), colour);
}

TEST(TurnPreview, NegativeAnglesDarkenTheLeftHalf) {
  // Shade 30 on 100 wide: o = 3; at -45 degrees the left half loses
  // 3 sin 45 (d - u) and the right half gains as much.
  const PreviewBuffer in = Flat(100, 2, Grey(128));
  PreviewBuffer out;
  ASSERT_TRUE(previews::RollPreview(in, Roll(3, 30, -45, 1.0f, 100, 2), out));
  // Column 20: q = 30, u = trunc(50 - 30 / cos 45) = 7; 128 - 3 x 0.7071 x 43 = 36.78.
  EXPECT_EQ(out.At(20, 0), Grey(36));
  // Column 80: u = trunc(50 + 30 / cos 45) = 92; 128 + 3 x 0.7071 x 42 = 217.09.
  EXPECT_EQ(out.At(80, 0), Grey(217));
  EXPECT_EQ(out.At(50, 0), Grey(128));
  EXPECT_EQ(out.At(10, 0), RGB(1, 2, 3));  // m = 50 - trunc(50 cos 45) = 15
}
