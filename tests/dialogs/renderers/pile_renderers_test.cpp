#include "dialogs/renderers/PileRenderers.h"

#include <gtest/gtest.h>

#include <functional>
#include <vector>

using previews::PileRenderer;
using previews::PilePreview;
using previews::PreviewBuffer;

namespace {

COLORREF Grey(int v) { return RGB(v, v, v); }

PreviewBuffer Make(int w, int h, const std::function<COLORREF(int x, int y)>& fn) {
  PreviewBuffer b(w, h);
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) b.Set(x, y, fn(x, y));
  return b;
}

std::vector<int> Row(const PreviewBuffer& b, int y) {
  std::vector<int> out;
  for (int x = 0; x < b.width; ++x) out.push_back(GetRValue(b.At(x, y)));
  return out;
}

std::vector<int> Column(const PreviewBuffer& b, int x) {
  std::vector<int> out;
  for (int y = 0; y < b.height; ++y) out.push_back(GetRValue(b.At(x, y)));
  return out;
}

}  // namespace

// Seed 0 draws 38, 7719, 21238, 2437, 8855, 11797, 8365, ... With a longest
// run of 3 on eight pixels: n = 38 % 3 = 2 and o = 7719 % 2 = 1 at x = 0, then
// runs of 1, 1, 2 (at x = 4), 1 and 1. Pixel x holds 20 x + 5, step 10.
TEST(PileRenderers, OneLineByHand) {
  struct Case {
    PileRenderer renderer;
    int gloss;
    std::vector<int> expected;
  };
  const Case cases[] = {
      // The first run paints pixel 1's colour with ramps o + i = 1, 2; the
      // run at 4 paints pixel 4's colour with 0, 1.
      {PileRenderer::kPileRowsPeakRight, 1, {35, 45, 45, 65, 85, 95, 125, 145}},
      // Near-end ramps: o + (n - 1 - i) = 2, 1 and 1, 0.
      {PileRenderer::kPileRowsPeakLeft, 1, {45, 35, 45, 65, 95, 85, 125, 145}},
      {PileRenderer::kPileRowsPeakRight, 0, {15, 5, 45, 65, 85, 75, 125, 145}},
      // Brightness piles keep each pixel's colour under the same ramps.
      {PileRenderer::kBrightnessPileRowsPeakRight, 1, {15, 45, 45, 65, 85, 115, 125, 145}},
      {PileRenderer::kBrightnessPileRowsPeakLeft, 0, {0, 15, 45, 65, 75, 105, 125, 145}},
  };
  const PreviewBuffer in = Make(8, 1, [](int x, int) { return Grey(20 * x + 5); });
  for (const Case& c : cases) {
    const PreviewBuffer out = PilePreview(in, c.renderer, 3, 10.0, 1, c.gloss);
    EXPECT_EQ(Row(out, 0), c.expected) << static_cast<int>(c.renderer) << " gloss " << c.gloss;
  }
  // The column forms run the same pattern down a column from the top.
  const PreviewBuffer column = Make(1, 8, [](int, int y) { return Grey(20 * y + 5); });
  EXPECT_EQ(Column(PilePreview(column, PileRenderer::kPileColumnsPeakBottom, 3, 10.0, 1, 1), 0),
            (std::vector<int>{35, 45, 45, 65, 85, 95, 125, 145}));
  EXPECT_EQ(Column(PilePreview(column, PileRenderer::kBrightnessPileColumnsPeakTop, 3, 10.0, 1, 1), 0),
            (std::vector<int>{25, 35, 45, 65, 95, 105, 125, 145}));
}

TEST(PileRenderers, ChannelsClampAtBothEnds) {
  // 250 + 20 and 10 - 20 on the first run of the line above.
  const PreviewBuffer in = Make(8, 1, [](int x, int) { return RGB(250, 10, 128 + x); });
  const PreviewBuffer up = PilePreview(in, PileRenderer::kPileRowsPeakRight, 3, 10.0, 1, 1);
  EXPECT_EQ(up.At(1, 0), RGB(255, 30, 149));
  const PreviewBuffer down = PilePreview(in, PileRenderer::kPileRowsPeakRight, 3, 10.0, 1, 0);
  EXPECT_EQ(down.At(1, 0), RGB(230, 0, 109));
}

TEST(PileRenderers, BandsShareTheirRunsAndColours) {
  // Seven rows in bands of three: every row of a band equals the band's
  // first row, and a band of one row is left at the bottom.
  const PreviewBuffer in = Make(40, 7, [](int x, int y) { return RGB((x * 37 + y * 91) % 256, x * 5, y * 30); });
  for (PileRenderer r : {PileRenderer::kPileRowsPeakRight, PileRenderer::kPileRowsPeakLeft}) {
    const PreviewBuffer out = PilePreview(in, r, 9, 3.0, 3, 1);
    for (int y : {1, 2}) EXPECT_EQ(Row(out, y), Row(out, 0));
    for (int y : {4, 5}) EXPECT_EQ(Row(out, y), Row(out, 3));
    EXPECT_NE(Row(out, 3), Row(out, 0));
    EXPECT_NE(Row(out, 6), Row(out, 3));
  }
  const PreviewBuffer tall = Make(7, 40, [](int x, int y) { return RGB((y * 37 + x * 91) % 256, y * 5, x * 30); });
  const PreviewBuffer out = PilePreview(tall, PileRenderer::kPileColumnsPeakTop, 9, 3.0, 3, 0);
  for (int x : {1, 2}) EXPECT_EQ(Column(out, x), Column(out, 0));
}

TEST(PileRenderers, StepZeroAndRepeatability) {
  const PreviewBuffer in = Make(53, 31, [](int x, int y) { return RGB(x * 4, y * 7, (x * y) % 256); });
  // A brightness pile without a ramp is the picture itself; a pile still
  // paints its runs in their source colours.
  for (PileRenderer r : {PileRenderer::kBrightnessPileRowsPeakLeft, PileRenderer::kBrightnessPileColumnsPeakBottom})
    EXPECT_EQ(PilePreview(in, r, 20, 0.0, 1, 1).pixels, in.pixels);
  const PreviewBuffer flat = PilePreview(in, PileRenderer::kPileRowsPeakRight, 20, 0.0, 1, 1);
  EXPECT_NE(flat.pixels, in.pixels);
  // Reseeded at every call.
  const PreviewBuffer a = PilePreview(in, PileRenderer::kPileColumnsPeakBottom, 17, 4.5, 2, 1);
  const PreviewBuffer b = PilePreview(in, PileRenderer::kPileColumnsPeakBottom, 17, 4.5, 2, 1);
  EXPECT_EQ(a.pixels, b.pixels);
}

TEST(PileRenderers, LongestRunsBelowTwoStillEnd) {
  // A run of draw % 1 never leaves the first pixel, and % 0 divides by zero:
  // both are taken as 2, the sliders' least value.
  const PreviewBuffer in = Make(12, 5, [](int x, int y) { return Grey(10 * x + y); });
  const PreviewBuffer two = PilePreview(in, PileRenderer::kPileRowsPeakRight, 2, 5.0, 1, 1);
  for (int maxRun : {1, 0, -4}) EXPECT_EQ(PilePreview(in, PileRenderer::kPileRowsPeakRight, maxRun, 5.0, 1, 1).pixels,
                                          two.pixels);
  // A band of 0 is taken as 1; an empty region gives an empty result.
  EXPECT_EQ(PilePreview(in, PileRenderer::kPileRowsPeakRight, 2, 5.0, 0, 1).pixels, two.pixels);
  EXPECT_TRUE(PilePreview(PreviewBuffer(), PileRenderer::kPileRowsPeakRight, 5, 1.0, 1, 1).empty());
}
