#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <vector>

#include "dialogs/renderers/ConvolutionRenderers.h"
#include "effects/ConvolutionKernels.h"

using effects::BlurKernel;
using effects::LineKernel;
using effects::SharpenKernel;
using previews::PreviewBuffer;
using previews::PreviewProgress;

namespace {

constexpr COLORREF kWhite = RGB(255, 255, 255);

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

// Records what a renderer does with its progress bar.
struct Bar : PreviewProgress {
  int low = -1, high = -1, pos = 0, steps = 0;
  void SetRange(int l, int h) override { low = l, high = h; }
  void SetPos(int p) override {
    if (p == pos + 1) ++steps;
    pos = p;
  }
  int GetPos() override { return pos; }
};

// True when every pixel within `border` of an edge is white.
bool WhiteBorder(const PreviewBuffer& b, int border) {
  for (int y = 0; y < b.height; ++y)
    for (int x = 0; x < b.width; ++x) {
      const bool edge = x < border || y < border || x >= b.width - border || y >= b.height - border;
      if (edge && b.At(x, y) != kWhite) return false;
    }
  return true;
}

}  // namespace

TEST(ConvolveOnce, BlurLevelOneWeighsTheCentreEightOfSixtyFour) {
  // One grey pixel of 64 among black ones: the centre becomes 64 x 8 / 64.
  const PreviewBuffer in = Make(3, 3, [](int x, int y) { return x == 1 && y == 1 ? Grey(64) : Grey(0); });
  Bar bar;
  const PreviewBuffer out = previews::ConvolveOnce(in, BlurKernel(1).data(), 3, 64, bar);
  EXPECT_EQ(out.At(1, 1), Grey(8));
  EXPECT_TRUE(WhiteBorder(out, 1));
  EXPECT_EQ(bar.low, 0);
  EXPECT_EQ(bar.high, 3);
  EXPECT_EQ(bar.steps, 1) << "one convolved row";
  EXPECT_EQ(bar.pos, 3);
}

TEST(ConvolveOnce, SharpenLevelsOneAndFiveAtAnEdge) {
  // Left column 100, the rest 140; the eight neighbours sum to 3 x 100 +
  // 5 x 140 = 1000. Level 1 gives (13 x 140 - 1000) / 5 = 164, level 5 gives
  // 9 x 140 - 1000 = 260, clamped to 255.
  const PreviewBuffer in = Make(3, 3, [](int x, int) { return x == 0 ? Grey(100) : Grey(140); });
  PreviewProgress none;
  EXPECT_EQ(previews::ConvolveOnce(in, SharpenKernel(1).data(), 3, 5, none).At(1, 1), Grey(164));
  EXPECT_EQ(previews::ConvolveOnce(in, SharpenKernel(5).data(), 3, 1, none).At(1, 1), Grey(255));
  // Beside a bright column the pixel undershoots: 9 x 100 - (3 x 250 + 5 x
  // 100) = -350, clamped to 0.
  const PreviewBuffer dark = Make(3, 3, [](int x, int) { return x == 0 ? Grey(250) : Grey(100); });
  EXPECT_EQ(previews::ConvolveOnce(dark, SharpenKernel(5).data(), 3, 1, none).At(1, 1), Grey(0));
}

TEST(ConvolveOnce, FlatRegionKeepsItsColourInsideTheWhiteBorder) {
  PreviewProgress none;
  for (int v = 1; v <= 5; ++v) {
    const PreviewBuffer in = Flat(30, 25, RGB(10, 150, 240));
    for (const effects::Kernel* k : {&BlurKernel(v), &SharpenKernel(v)}) {
      const PreviewBuffer out = previews::ConvolveOnce(in, k->data(), k->side, k->divisor, none);
      const int c = (k->side - 1) / 2;
      EXPECT_TRUE(WhiteBorder(out, c)) << v;
      for (int y = c; y < 25 - c; ++y)
        for (int x = c; x < 30 - c; ++x) ASSERT_EQ(out.At(x, y), RGB(10, 150, 240)) << v << " " << x << "," << y;
    }
  }
}

TEST(ConvolveOnce, RegionSmallerThanTheKernelIsWhite) {
  struct Case {
    int w, h, level;
  };
  const Case cases[] = {{2, 10, 1}, {10, 2, 1}, {10, 10, 5}, {11, 10, 5}, {1, 1, 1}};
  for (const Case& c : cases) {
    Bar bar;
    const PreviewBuffer out = previews::ConvolveOnce(Flat(c.w, c.h, Grey(40)), BlurKernel(c.level).data(),
                                                     2 * c.level + 1, BlurKernel(c.level).divisor, bar);
    EXPECT_TRUE(WhiteBorder(out, std::max(c.w, c.h))) << c.w << "x" << c.h;
    EXPECT_EQ(bar.pos, c.h);
  }
}

TEST(ConvolveOnce, TopLeftCellMovesThePictureDownAndRight) {
  // The custom filter's grid with only its top-left box set: each pixel takes
  // the one five rows up and five columns left, so the picture moves down
  // and to the right by five pixels.
  std::vector<short> grid(121, 0);
  grid[0] = 1;
  const PreviewBuffer in = Make(20, 16, [](int x, int y) { return RGB(x * 10, y * 10, 7); });
  PreviewProgress none;
  const PreviewBuffer out = previews::ConvolveOnce(in, grid.data(), 11, 1, none);
  for (int y = 5; y < 11; ++y)
    for (int x = 5; x < 15; ++x) EXPECT_EQ(out.At(x, y), in.At(x - 5, y - 5)) << x << "," << y;
  EXPECT_TRUE(WhiteBorder(out, 5));
}

TEST(ConvolvePasses, InPlacePassesSmearRightAndDown) {
  // A 3 x 3 box of ones over a single pixel of 255 in black. The first pixel
  // whose window meets it, (4, 4), sees only unfiltered values: 255 / 9 = 28;
  // its right neighbour also sees the 28 just written: (28 + 255) / 9 = 31.
  // Later pixels take up the values written before them, so the smear
  // reaches two pixels to the right and downward but not to the left and
  // upward, beyond the kernel's own reach of one.
  const PreviewBuffer in = Make(11, 11, [](int x, int y) { return x == 5 && y == 5 ? Grey(255) : Grey(0); });
  const short box[9] = {1, 1, 1, 1, 1, 1, 1, 1, 1};
  Bar bar;
  const PreviewBuffer out = previews::ConvolvePasses(in, box, 3, 9, 1, bar);
  auto v = [&](int x, int y) { return static_cast<int>(GetRValue(out.At(x, y))); };
  EXPECT_EQ(v(4, 4), 28);
  EXPECT_EQ(v(5, 4), 31);
  EXPECT_GT(v(5, 7), 0) << "two rows down";
  EXPECT_EQ(v(5, 3), 0) << "two rows up";
  EXPECT_GT(v(7, 4), 0) << "two columns right";
  EXPECT_EQ(v(3, 4), 0) << "two columns left";
  EXPECT_TRUE(WhiteBorder(out, 1));
  EXPECT_EQ(bar.high, 11);
  EXPECT_EQ(bar.steps, 9);
}

TEST(ConvolvePasses, FlatRegionStaysFlatForAnyNumberOfPasses) {
  for (int passes : {2, 6}) {
    for (int a : {1, 3, 5, 8}) {
      Bar bar;
      const PreviewBuffer out =
          previews::ConvolvePasses(Flat(24, 21, RGB(200, 30, 90)), LineKernel(a).data(), 11, 58, passes, bar);
      for (int y = 5; y < 16; ++y)
        for (int x = 5; x < 19; ++x) ASSERT_EQ(out.At(x, y), RGB(200, 30, 90)) << a << " " << passes;
      EXPECT_TRUE(WhiteBorder(out, 5));
      EXPECT_EQ(bar.high, passes * 21);
      EXPECT_EQ(bar.steps, passes * 11);
      EXPECT_EQ(bar.pos, passes * 21);
    }
  }
}

TEST(ConvolvePasses, ZeroAndOneHundredEightyDegreesAgree) {
  const PreviewBuffer in = Make(30, 20, [](int x, int y) { return RGB((x * 37 + y * 11) % 256, y * 12, x * 8); });
  PreviewProgress none;
  EXPECT_EQ(previews::ConvolvePasses(in, LineKernel(1).data(), 11, 58, 3, none).pixels,
            previews::ConvolvePasses(in, LineKernel(9).data(), 11, 58, 3, none).pixels);
}

TEST(ConvolvePasses, NinetyDegreesBlursDownTheColumns) {
  // Columns of alternating black and white: a vertical blur leaves them.
  const PreviewBuffer in = Make(24, 24, [](int x, int) { return x % 2 ? Grey(255) : Grey(0); });
  PreviewProgress none;
  const PreviewBuffer out = previews::ConvolvePasses(in, LineKernel(5).data(), 11, 58, 2, none);
  for (int y = 5; y < 19; ++y)
    for (int x = 5; x < 19; ++x) ASSERT_EQ(out.At(x, y), in.At(x, y)) << x << "," << y;
}

TEST(UnsharpOnce, PushesThePixelAwayFromTheTruncatedMean) {
  // Centre 100 among 50s, level-1 blur: S = 8 x 100 + 56 x 50 = 3600, B = 56.
  const PreviewBuffer in = Make(3, 3, [](int x, int y) { return x == 1 && y == 1 ? Grey(100) : Grey(50); });
  struct Case {
    float amount;
    int expected;
  };
  // 3.5 x 100 - 2.5 x 56 = 210; 1.1 x 100 - 0.1 x 56 = 104.4; 4.0: 500 - 224.
  const Case cases[] = {{2.5f, 210}, {0.1f, 104}, {4.0f, 255}};
  for (const Case& c : cases) {
    Bar bar;
    const PreviewBuffer out = previews::UnsharpOnce(in, BlurKernel(1).data(), 3, 64, c.amount, bar);
    EXPECT_EQ(out.At(1, 1), Grey(c.expected)) << c.amount;
    EXPECT_TRUE(WhiteBorder(out, 1));
    EXPECT_EQ(bar.pos, 3);
  }
}

TEST(UnsharpOnce, FlatRegionIsUnchangedAtEveryRadiusAndAmount) {
  PreviewProgress none;
  for (int r = 1; r <= 5; ++r)
    for (float amount : {0.1f, 2.5f, 4.0f}) {
      const PreviewBuffer out = previews::UnsharpOnce(Flat(25, 25, RGB(3, 128, 252)), BlurKernel(r).data(), 2 * r + 1,
                                                      BlurKernel(r).divisor, amount, none);
      for (int y = r; y < 25 - r; ++y)
        for (int x = r; x < 25 - r; ++x) ASSERT_EQ(out.At(x, y), RGB(3, 128, 252)) << r << " " << amount;
      EXPECT_TRUE(WhiteBorder(out, r));
    }
}

TEST(GaussianPreview, EdgesAreRenormalisedNotDarkened) {
  const PreviewBuffer out = previews::GaussianPreview(Flat(20, 15, RGB(90, 180, 45)), 3.0);
  for (int y = 0; y < 15; ++y)
    for (int x = 0; x < 20; ++x) ASSERT_EQ(out.At(x, y), RGB(90, 180, 45)) << x << "," << y;
}

TEST(GaussianPreview, NineteenTapsAtSigmaThree) {
  // One row, 255 at x = 9 of 19: the centre keeps 255 / (the sum of the 19
  // weights); x = 0 meets the pixel through its last tap k = 9, weighed
  // against its ten taps inside the row.
  const PreviewBuffer in = Make(19, 1, [](int x, int) { return x == 9 ? Grey(255) : Grey(0); });
  const PreviewBuffer out = previews::GaussianPreview(in, 3.0);
  double all = 0, right = 0;
  for (int k = -9; k <= 9; ++k) all += std::exp(-(k * k) / 18.0);
  for (int k = 0; k <= 9; ++k) right += std::exp(-(k * k) / 18.0);
  // 255 / 7.5199 = 33.9; seventeen taps would give 255 / 7.4977 = 34.01.
  EXPECT_EQ(GetRValue(out.At(9, 0)), static_cast<int>(255 / all));
  EXPECT_EQ(GetRValue(out.At(9, 0)), 33);
  EXPECT_EQ(GetRValue(out.At(0, 0)), static_cast<int>(255 * std::exp(-4.5) / right));
  // One column: the same along the rows.
  const PreviewBuffer tall = Make(1, 19, [](int, int y) { return y == 9 ? Grey(255) : Grey(0); });
  EXPECT_EQ(GetRValue(previews::GaussianPreview(tall, 3.0).At(0, 9)), 33);
}
