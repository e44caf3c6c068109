#include <gtest/gtest.h>

#include <numeric>
#include <string>
#include <vector>

#include "effects/BufferConvolution.h"
#include "effects/ConvolutionKernels.h"
#include "effects/EffectsTestUtil.h"

using effects::BlurKernel;
using effects::Kernel;
using effects::LineKernel;
using effects::SharpenKernel;
using effects_test::Grey;
using effects_test::Rec;
using effects_test::Uniform;
using testing_support::Bgr;

namespace {

// Row r of a kernel as text, cells separated by blanks.
std::string RowText(const Kernel& k, int r) {
  std::string s;
  for (int c = 0; c < k.side; ++c) {
    if (c) s += ' ';
    s += std::to_string(k.cells[static_cast<size_t>(r * k.side + c)]);
  }
  return s;
}

int Sum(const Kernel& k) { return std::accumulate(k.cells.begin(), k.cells.end(), 0); }

// The cells of a kernel that are not 0, as (column, row) on screen.
std::vector<std::pair<int, int>> NonZero(const Kernel& k) {
  std::vector<std::pair<int, int>> out;
  for (int r = 0; r < k.side; ++r)
    for (int c = 0; c < k.side; ++c)
      if (k.cells[static_cast<size_t>(r * k.side + c)] != 0) out.emplace_back(c, r);
  return out;
}

}  // namespace

TEST(BlurKernels, RowsAndDivisorsOfTheFiveLevels) {
  // Top row down to the centre row, as the tables of the blur commands give
  // them; the rows below mirror those above.
  struct Case {
    int level, side, divisor;
    std::vector<std::string> rows;
  };
  const Case cases[] = {
      {1, 3, 64, {"7 7 7", "7 8 7"}},
      {2, 5, 156, {"5 6 6 6 5", "6 7 7 7 6", "6 7 8 7 6"}},
      {3, 7, 264, {"4 4 5 5 5 4 4", "4 5 6 6 6 5 4", "5 6 7 7 7 6 5", "5 6 7 8 7 6 5"}},
      {4,
       9,
       376,
       {"2 3 4 4 4 4 4 3 2", "3 4 4 5 5 5 4 4 3", "4 4 5 6 6 6 5 4 4", "4 5 6 7 7 7 6 5 4", "4 5 6 7 8 7 6 5 4"}},
      {5,
       11,
       472,
       {"1 2 2 3 3 3 3 3 2 2 1", "2 2 3 4 4 4 4 4 3 2 2", "2 3 4 4 5 5 5 4 4 3 2", "3 4 4 5 6 6 6 5 4 4 3",
        "3 4 5 6 7 7 7 6 5 4 3", "3 4 5 6 7 8 7 6 5 4 3"}},
  };
  for (const Case& c : cases) {
    const Kernel& k = BlurKernel(c.level);
    ASSERT_EQ(k.side, c.side);
    EXPECT_EQ(k.divisor, c.divisor);
    EXPECT_EQ(Sum(k), c.divisor);
    for (size_t r = 0; r < c.rows.size(); ++r) {
      EXPECT_EQ(RowText(k, static_cast<int>(r)), c.rows[r]) << "level " << c.level << " row " << r;
      EXPECT_EQ(RowText(k, c.side - 1 - static_cast<int>(r)), c.rows[r]) << "level " << c.level << " mirrored";
    }
  }
}

TEST(SharpenKernels, MildestAndStrongest) {
  EXPECT_EQ(RowText(SharpenKernel(1), 1), "-1 13 -1");
  EXPECT_EQ(SharpenKernel(1).divisor, 5);
  EXPECT_EQ(RowText(SharpenKernel(5), 0), "-1 -1 -1");
  EXPECT_EQ(RowText(SharpenKernel(5), 1), "-1 9 -1");
  EXPECT_EQ(SharpenKernel(5).divisor, 1);
  for (int v = 1; v <= 5; ++v) EXPECT_EQ(Sum(SharpenKernel(v)), SharpenKernel(v).divisor) << v;
}

TEST(LineKernels, TheTwentyFiveDegreeLineRisesToTheRight) {
  // On screen: row 3 holds 4 and 3 in columns 9 and 10, row 4 holds 6 and 5
  // in columns 7 and 8, row 5 holds 7 8 7 in columns 4 to 6, row 6 holds 5
  // and 6 in columns 2 and 3, row 7 holds 3 and 4 in columns 0 and 1.
  const Kernel& k = LineKernel(2);
  EXPECT_EQ(RowText(k, 3), "0 0 0 0 0 0 0 0 0 4 3");
  EXPECT_EQ(RowText(k, 4), "0 0 0 0 0 0 0 6 5 0 0");
  EXPECT_EQ(RowText(k, 5), "0 0 0 0 7 8 7 0 0 0 0");
  EXPECT_EQ(RowText(k, 6), "0 0 5 6 0 0 0 0 0 0 0");
  EXPECT_EQ(RowText(k, 7), "3 4 0 0 0 0 0 0 0 0 0");
  for (int r : {0, 1, 2, 8, 9, 10}) EXPECT_EQ(RowText(k, r), "0 0 0 0 0 0 0 0 0 0 0") << r;
}

TEST(LineKernels, EveryStepWeighsElevenCellsSummingToTheDivisor) {
  for (int a = 1; a <= 9; ++a) {
    const Kernel& k = LineKernel(a);
    EXPECT_EQ(k.side, 11);
    EXPECT_EQ(k.divisor, 58);
    EXPECT_EQ(Sum(k), 58) << a;
    EXPECT_EQ(NonZero(k).size(), 11u) << a;
    EXPECT_EQ(k.cells[60], 8) << a;
  }
  EXPECT_EQ(LineKernel(1).cells, LineKernel(9).cells) << "0° and 180° are one horizontal line";
  EXPECT_EQ(RowText(LineKernel(1), 5), "3 4 5 6 7 8 7 6 5 4 3");
  // 90°: the centre column; 45°: the diagonal rising to the right.
  for (auto [c, r] : NonZero(LineKernel(5))) EXPECT_EQ(c, 5);
  for (auto [c, r] : NonZero(LineKernel(3))) EXPECT_EQ(c + r, 10);
  for (auto [c, r] : NonZero(LineKernel(7))) EXPECT_EQ(c, r);
  EXPECT_STREQ(effects::LineKernelLabel(1), "0°");
  EXPECT_STREQ(effects::LineKernelLabel(9), "180°");
  EXPECT_STREQ(effects::LineKernelLabel(10), "");
}

TEST(LineKernels, RowsReversedTurnTheRisingDiagonalIntoTheFallingOne) {
  const Kernel k = effects::RowsReversed(LineKernel(3));
  for (auto [c, r] : NonZero(k)) EXPECT_EQ(c, r);
  EXPECT_EQ(effects::RowsReversed(BlurKernel(4)).cells, BlurKernel(4).cells);
}

TEST(BufferConvolution, FirstKernelRowMeetsTheLowestAddressedRow) {
  // 4 x 4 buffer numbering its pixels; a 3 x 3 kernel with 1 at its top-left
  // cell copies the pixel one row and one column lower in the buffer.
  const int w = 4, h = 4;
  std::vector<BYTE> src(w * h * 3), dst(w * h * 3, 0);
  for (int i = 0; i < w * h; ++i) src[i * 3] = src[i * 3 + 1] = src[i * 3 + 2] = static_cast<BYTE>(10 * i);
  const short k[9] = {1, 0, 0, 0, 0, 0, 0, 0, 0};
  std::vector<int> rows;
  effects::ConvolveInside(src.data(), dst.data(), w, h, w * 3, k, 3, 1, [&](int r) { rows.push_back(r); });
  EXPECT_EQ(rows, (std::vector<int>{1, 2}));
  for (int y = 1; y <= 2; ++y)
    for (int x = 1; x <= 2; ++x) EXPECT_EQ(dst[(y * w + x) * 3], 10 * ((y - 1) * w + x - 1)) << x << "," << y;
  EXPECT_EQ(dst[0], 0) << "the border is not written";
}

TEST(BlurKernels, FlatPictureIsUnchangedByEveryCommandKernel) {
  // Every divisor equals its kernel's sum, so a flat picture keeps its colour
  // everywhere, the mirrored border zones included.
  const Bgr c{40, 130, 220};
  auto check = [&](const Kernel& k, const char* what, int level) {
    auto img = Uniform(23, 19, c);
    img->Convolve(k.data(), k.side, k.divisor);
    for (int y = 0; y < img->height; ++y)
      for (int x = 0; x < img->width; ++x)
        ASSERT_EQ(Rec(*img, x, y), c) << what << " " << level << " at " << x << "," << y;
  };
  for (int v = 1; v <= 5; ++v) check(BlurKernel(v), "blur", v);
  for (int v = 1; v <= 5; ++v) check(SharpenKernel(v), "sharpen", v);
  for (int a = 1; a <= 9; ++a) check(effects::RowsReversed(LineKernel(a)), "line", a);
}
