#include <gtest/gtest.h>

#include "effects/EffectsTestUtil.h"

using effects_test::Back;
using effects_test::Grey;
using effects_test::ProgressSteps;
using effects_test::Rec;
using effects_test::Row;
using effects_test::Uniform;
using testing_support::Bgr;
using testing_support::LayerBytes;
using testing_support::MakeImage;
using testing_support::MakePatternImage;

namespace {

// A 3 x 3 kernel whose only non-zero entry (1) is at row i, column j.
std::vector<short> Pick3(int i, int j) {
  std::vector<short> k(9, 0);
  k[static_cast<size_t>(i * 3 + j)] = 1;
  return k;
}

// A picture whose pixel (x, y) holds the grey 10 x + y + 1, so that a pixel
// names where it came from.
std::unique_ptr<CRkImage> Numbered(int w, int h) {
  return MakeImage(w, h, [](int x, int y) { return Grey(10 * x + y + 1); });
}
Bgr From(int x, int y) { return Grey(10 * x + y + 1); }

}  // namespace

TEST(Convolve, OneByOneKernelCopies) {
  auto img = MakePatternImage(5, 4);
  img->recordPixels.reset();
  const short k[] = {7};
  img->Convolve(k, 1, 7);
  EXPECT_EQ(LayerBytes(*img, img->recordPixels), LayerBytes(*img, img->backPixels));
}

TEST(Convolve, FirstKernelRowMeetsTheRowBelow) {
  // Each pixel takes buffer row y - 1; the bottom row mirrors to row 1.
  auto img = Numbered(4, 5);
  const auto k = Pick3(0, 1);
  img->Convolve(k.data(), 3, 1);
  for (int y = 0; y < 5; ++y)
    for (int x = 0; x < 4; ++x) EXPECT_EQ(Rec(*img, x, y), From(x, y == 0 ? 1 : y - 1)) << x << ", " << y;
}

TEST(Convolve, MirrorsAboutTheOutermostPixel) {
  // 5 x 5 kernels with a single 1 in the middle row: at x = 0 the window's
  // columns are 2, 1, 0, 1, 2; at x = width - 1 they run back to width - 3.
  auto img = Numbered(6, 5);
  std::vector<short> farLeft(25, 0), farRight(25, 0);
  farLeft[2 * 5 + 0] = 1;
  farRight[2 * 5 + 4] = 1;
  img->Convolve(farLeft.data(), 5, 1);
  EXPECT_EQ(Rec(*img, 0, 2), From(2, 2));
  EXPECT_EQ(Rec(*img, 1, 0), From(1, 0));
  EXPECT_EQ(Rec(*img, 3, 4), From(1, 4));
  img->Convolve(farRight.data(), 5, 1);
  EXPECT_EQ(Rec(*img, 5, 2), From(3, 2));
  EXPECT_EQ(Rec(*img, 4, 4), From(4, 4));
  EXPECT_EQ(Rec(*img, 0, 0), From(2, 0));
}

TEST(Convolve, BoxAtTheCornerWeighsTheMirroredNeighbours) {
  // Rows 1, 0, 1 by columns 1, 0, 1: the corner once, its two neighbours
  // twice, the diagonal four times: (9 + 2*18 + 2*27 + 4*36) / 9 = 27.
  auto img = MakeImage(3, 3, [](int x, int y) {
    const int v[2][2] = {{9, 18}, {27, 36}};
    return Grey(x < 2 && y < 2 ? v[y][x] : 0);
  });
  const std::vector<short> box(9, 1);
  img->Convolve(box.data(), 3, 9);
  EXPECT_EQ(Rec(*img, 0, 0), Grey(27));
}

TEST(Convolve, AnEvenSizeActsAsTheNextSmallerOdd) {
  // Size 4 reads the first nine entries as a 3 x 3 kernel.
  auto img = Numbered(4, 5);
  std::vector<short> k = Pick3(0, 1);
  k.resize(16, 99);
  img->Convolve(k.data(), 4, 1);
  EXPECT_EQ(Rec(*img, 2, 3), From(2, 2));
}

TEST(Convolve, NegativeSumsClampToBlack) {
  auto img = Row({Grey(10), Grey(10), Grey(10)});
  const short k[] = {0, 0, 0, 1, -2, 0, 0, 0, 0};
  img->Convolve(k, 3, 1);
  EXPECT_EQ(Rec(*img, 1, 0), Grey(0));
}

TEST(ConvolveInverted, StoresTheClampedComplement) {
  auto img = Row({Grey(0), Grey(100), Grey(200)});
  const short twice[] = {2};
  img->ConvolveInverted(twice, 1, 1);
  EXPECT_EQ(Rec(*img, 0, 0), Grey(255));  // v = 0
  EXPECT_EQ(Rec(*img, 1, 0), Grey(55));
  EXPECT_EQ(Rec(*img, 2, 0), Grey(0));  // v = 400
  const short negative[] = {-1};
  img->ConvolveInverted(negative, 1, 1);
  EXPECT_EQ(Rec(*img, 1, 0), Grey(255));  // 255 + 100
}

TEST(UnsharpMask, PushesThePixelAwayFromTheMean) {
  struct Case {
    int p;
    short k;
    int divisor;
    float amount;
    int expected;
  };
  const Case cases[] = {
      {100, 9, 10, 1.0f, 110},     // v = 90: 200 - 90
      {10, 4, 1, 1.0f, 0},         // v = 40: -20 clamps
      {101, 100, 101, 0.5f, 101},  // v = 100: 151.5 - 50 = 101.5
      // v = -7 / 2 = -3 (toward zero): 2 + 3 = 5, not 6.
      {1, -7, 2, 1.0f, 5},
  };
  for (const Case& c : cases) {
    auto img = Row({Grey(c.p)});
    img->UnsharpMask(&c.k, 1, c.divisor, c.amount);
    EXPECT_EQ(Rec(*img, 0, 0), Grey(c.expected)) << "p " << c.p;
  }
}

TEST(ConvolveOver, ReadsWhatEarlierZonesHaveWritten) {
  // Kernel taking the pixel below, on a 4 x 4 overlay. Inner columns smear
  // the bottom row upward; the right band runs before the bottom-right corner
  // and after the top-right corner; the left band after the bottom-left
  // corner and before the top-left corner.
  auto img = Numbered(4, 4);
  img->CopyRecordToOver();
  const auto k = Pick3(0, 1);
  const int steps = ProgressSteps([&] { img->ConvolveOver(k.data(), 3, 1); });
  EXPECT_EQ(steps, 2);
  auto over = [&](int x, int y) { return testing_support::PixelAt(*img, img->overPixels, x, y); };
  for (int y = 0; y < 4; ++y) {
    EXPECT_EQ(over(0, y), From(0, 1)) << "left column, row " << y;
    EXPECT_EQ(over(1, y), From(1, 0)) << "row " << y;
    EXPECT_EQ(over(2, y), From(2, 0)) << "row " << y;
  }
  EXPECT_EQ(over(3, 3), From(3, 2));
  EXPECT_EQ(over(3, 2), From(3, 0));
  EXPECT_EQ(over(3, 1), From(3, 0));
  EXPECT_EQ(over(3, 0), From(3, 0));
  // The record and background are not touched.
  EXPECT_EQ(Rec(*img, 3, 3), From(3, 3));
}

TEST(ConvolveOver, SmearsAlongTheRowItIsWriting) {
  // Kernel taking the left neighbour: in place, every inner pixel ends with
  // the value of column 0; Convolve shifts by one instead.
  auto img = Numbered(5, 3);
  img->CopyRecordToOver();
  const auto k = Pick3(1, 0);
  img->ConvolveOver(k.data(), 3, 1);
  img->Convolve(k.data(), 3, 1);
  for (int x = 0; x < 5; ++x) {
    EXPECT_EQ(testing_support::PixelAt(*img, img->overPixels, x, 1), From(0, 1)) << x;
    EXPECT_EQ(Rec(*img, x, 1), From(x == 0 ? 1 : x - 1, 1)) << x;
  }
}

TEST(ConvolveOver, TapsToTheRightStillSeeTheOldRow) {
  // Kernel taking the right neighbour and the pixel above: in place, the
  // inner pixels of a row read their right neighbours before those are
  // written, and the row above before it is written: a plain shift.
  auto img = Numbered(6, 4);
  img->CopyRecordToOver();
  std::vector<short> k(9, 0);
  k[1 * 3 + 2] = 1;
  k[2 * 3 + 1] = 2;
  img->ConvolveOver(k.data(), 3, 3);
  for (int y = 1; y < 3; ++y)
    for (int x = 1; x < 5; ++x) {
      const int expected = (From(x + 1, y).b + 2 * From(x, y + 1).b) / 3;
      EXPECT_EQ(testing_support::PixelAt(*img, img->overPixels, x, y), Grey(expected)) << x << ", " << y;
    }
}

TEST(ConvolveOver, WithoutAnOverlayDoesNothing) {
  auto img = MakePatternImage(3, 3);
  const short k[] = {1};
  img->ConvolveOver(k, 1, 1);
  EXPECT_TRUE(img->IsOverEmpty());
}

TEST(Convolution, ProgressCountsTheInnerRows) {
  struct Case {
    int height, size, steps;
  };
  const Case cases[] = {{7, 3, 5}, {7, 5, 3}, {7, 1, 7}, {4, 5, 0}, {3, 11, 0}};
  for (const Case& c : cases) {
    auto img = MakePatternImage(6, c.height);
    const std::vector<short> k(static_cast<size_t>(c.size * c.size), 1);
    EXPECT_EQ(ProgressSteps([&] { img->Convolve(k.data(), c.size, c.size * c.size); }), c.steps)
        << c.height << " rows, size " << c.size;
  }
}

TEST(Convolution, PictureOfHeightTwoEIsWrittenByTheBorderZones) {
  // Size 5 on 4 rows: no inner rows, yet every pixel is written.
  auto img = MakePatternImage(6, 4);
  effects_test::FillRecordWith(*img, Bgr{1, 2, 3});
  std::vector<short> k(25, 0);
  k[12] = 1;
  img->Convolve(k.data(), 5, 1);
  EXPECT_EQ(LayerBytes(*img, img->recordPixels), LayerBytes(*img, img->backPixels));
}

TEST(Convolution, PicturesSmallerThanTheWindowStayInside) {
  // A uniform picture stays uniform under a normalised kernel, whatever
  // mirrored taps the small picture gives; every pixel is written.
  const std::vector<short> cone(121, 1);
  for (auto [w, h] : {std::pair{1, 1}, {2, 1}, {1, 2}, {2, 2}, {3, 7}, {9, 4}}) {
    auto img = Uniform(w, h, Bgr{40, 50, 60});
    effects_test::FillRecordWith(*img, Bgr{0, 0, 0});
    img->Convolve(cone.data(), 11, 121);
    img->CopyBackgroundToOver();
    img->ConvolveOver(cone.data(), 11, 121);
    for (int y = 0; y < h; ++y)
      for (int x = 0; x < w; ++x) {
        EXPECT_EQ(Rec(*img, x, y), (Bgr{40, 50, 60})) << w << "x" << h << " at " << x << ", " << y;
        EXPECT_EQ(testing_support::PixelAt(*img, img->overPixels, x, y), (Bgr{40, 50, 60}));
      }
  }
}

TEST(Convolution, DegenerateSizeAndDivisorDoNotCrash) {
  auto img = Row({Grey(10), Grey(20)});
  const short k[] = {3};
  img->Convolve(k, 0, 0);  // size 0 acts as 1; divisor 0 as 1
  EXPECT_EQ(Rec(*img, 1, 0), Grey(60));
  img->Convolve(k, -7, 1);
  EXPECT_EQ(Rec(*img, 0, 0), Grey(30));
  CRkImage empty(0, 0, 0, 0, 0);
  const std::vector<short> box(9, 1);
  empty.Convolve(box.data(), 3, 9);
  EXPECT_TRUE(empty.recordPixels);
}
