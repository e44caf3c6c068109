#include <gtest/gtest.h>

#include "dialogs/renderers/PreviewBuffer.h"
#include "dialogs/renderers/PreviewGeometry.h"
#include "image/RkImage.h"
#include "platform/core/Clamp.h"
#include "support/TestSupport.h"

using previews::Corner;
using previews::PreviewBuffer;
using previews::Rect;

TEST(OverviewScale, SinglePrecisionDecidesTheScaledSize) {
  struct Case {
    int pw, ph, w, h;
    float scale;
    int scaledW, scaledH;
  };
  const Case cases[] = {
      // 166 / 400 = 0.415 in double, 0.41499999 in single: 165 columns, not 166.
      {166, 159, 400, 300, 0.415f, 165, 124},
      // 195 / 4000 = 0.04875 -> 0.048749998: 194 x 146.
      {195, 172, 4000, 3000, 0.04875f, 194, 146},
      // The height decides; a tie takes the width's quotient (the same value).
      {300, 100, 300, 200, 0.5f, 150, 100},
      {100, 100, 200, 200, 0.5f, 100, 100},
      // A picture smaller than the pane is enlarged.
      {166, 159, 50, 100, 1.59f, 79, 159},
  };
  for (const Case& c : cases) {
    const float s = previews::OverviewScale(c.pw, c.ph, c.w, c.h);
    EXPECT_EQ(s, c.scale) << c.w << "x" << c.h;
    EXPECT_EQ(TruncToInt(c.w * static_cast<double>(s)), c.scaledW) << c.w << "x" << c.h;
    EXPECT_EQ(TruncToInt(c.h * static_cast<double>(s)), c.scaledH) << c.w << "x" << c.h;
  }
}

TEST(RegionFrame, FollowsTheRegionAndIsClippedToThePicture) {
  struct Case {
    int x, y, dw, dh, w, h;
    float s;
    Rect frame;
  };
  const Case cases[] = {
      // left 0 s + 1 = 1; right 264 s - 1 = 108.56; bottom 300 s - 1 = 123.49;
      // top 123 - 280 s + 1 = 7.8.
      {0, 0, 264, 280, 400, 300, 0.415f, {1, 7, 108, 123}},
      // At the top right of the picture: right 400 s - 1 = 164.99, bottom
      // 280 s - 1 = 115.2, top 115 - 280 s + 1 = -0.2, truncated to 0.
      {136, 20, 264, 280, 400, 300, 0.415f, {57, 0, 164, 115}},
      // A picture smaller than the pane: the frame ends on the column and
      // row just past the scaled picture.
      {0, 0, 264, 280, 50, 100, 1.59f, {1, 0, 79, 158}},
      // A picture so long that nothing of its height is left: no frame.
      {0, 0, 264, 280, 100000, 50, 0.00166f, {0, 0, 0, 0}},
  };
  for (const Case& c : cases)
    EXPECT_EQ(previews::RegionFrame(c.x, c.y, c.dw, c.dh, c.w, c.h, c.s), c.frame) << c.x << "," << c.y;
}

TEST(RegionCornerAt, TheMouseMarksTheLowerLeftCornerKeptInsideThePicture) {
  // 400 x 300 picture at 0.415, detail 264 x 280.
  const float s = 0.415f;
  struct Case {
    int px, py;
    Corner corner;
  };
  const Case cases[] = {
      {50, 120, {120, 11}},  // 50 / s = 120.48; 300 - trunc(289.15) = 11
      {500, 60, {136, 20}},  // beyond the right edge: W - dw
      {-40, 60, {0, 20}},    // beyond the left edge
      {50, -30, {120, 20}},  // above the top: H - dh
      {50, 400, {120, 0}},   // below the bottom
      {0, 124, {0, 2}},      // the bottom-left pixel of the overview
  };
  for (const Case& c : cases)
    EXPECT_EQ(previews::RegionCornerAt(c.px, c.py, s, 264, 280, 400, 300), c.corner) << c.px << "," << c.py;
  // A picture smaller than the pane: the clamp goes negative, then to 0.
  EXPECT_EQ(previews::RegionCornerAt(30, 40, 1.59f, 264, 280, 50, 100), (Corner{0, 0}));
}

TEST(DetailRegion, IsClippedToThePicture) {
  EXPECT_EQ(previews::DetailRegion(136, 20, 264, 280, 400, 300), (Rect{136, 20, 400, 300}));
  EXPECT_EQ(previews::DetailRegion(0, 0, 264, 280, 50, 100), (Rect{0, 0, 50, 100}));
}

TEST(DrawOutline, CornersInclusiveAndClipped) {
  PreviewBuffer b(6, 5, 0);
  previews::DrawOutline(b, Rect{1, 1, 4, 3}, RGB(255, 0, 0));
  const char* expected[] = {"......", ".####.", ".#..#.", ".####.", "......"};
  for (int y = 0; y < 5; ++y)
    for (int x = 0; x < 6; ++x) EXPECT_EQ(b.At(x, y) == RGB(255, 0, 0), expected[y][x] == '#') << x << "," << y;
  PreviewBuffer none(3, 3, 0);
  previews::DrawOutline(none, Rect{}, RGB(255, 0, 0));
  EXPECT_EQ(none.pixels, PreviewBuffer(3, 3, 0).pixels);
  previews::DrawOutline(none, Rect{1, 1, 9, 9}, RGB(255, 0, 0));  // clipped, no crash
  EXPECT_EQ(none.At(2, 1), RGB(255, 0, 0));
}

TEST(RecordPart, TheHighestRowComesFirst) {
  // Buffer row y holds grey 10 y + x: the region of rows 1..2 shows row 2 on top.
  auto img = testing_support::MakeImage(4, 4, [](int x, int y) { return testing_support::Bgr{10 * y + x, 0, 0}; });
  const PreviewBuffer part = previews::RecordPart(*img, 1, 1, 3, 3);
  ASSERT_EQ(part.width, 2);
  ASSERT_EQ(part.height, 2);
  EXPECT_EQ(part.Pixel(0, 0)[0], 21);
  EXPECT_EQ(part.Pixel(1, 1)[0], 12);
}

TEST(ScaledRecord, SamplesFromTheBottomLeftCorner) {
  // 4 x 4 at 0.5: pane column k shows column trunc(k / 0.5), pane row r from
  // the bottom shows buffer row trunc(r / 0.5).
  auto img = testing_support::MakeImage(4, 4, [](int x, int y) { return testing_support::Bgr{10 * y + x, 0, 0}; });
  const PreviewBuffer s = previews::ScaledRecord(*img, 0.5f);
  ASSERT_EQ(s.width, 2);
  ASSERT_EQ(s.height, 2);
  EXPECT_EQ(s.Pixel(0, 1)[0], 0);   // bottom-left: buffer row 0, column 0
  EXPECT_EQ(s.Pixel(1, 0)[0], 22);  // top-right: buffer row 2, column 2
}
