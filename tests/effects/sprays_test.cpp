#include <gtest/gtest.h>

#include "image/RkImage.h"
#include "platform/core/Random.h"
#include "support/TestSupport.h"

using testing_support::LayerBytes;
using testing_support::MakePatternImage;

TEST(SprayScatter, SizeOneCopiesTheBackground) {
  auto img = MakePatternImage(7, 5);
  img->recordPixels.reset();
  img->SprayScatter(1);
  EXPECT_EQ(LayerBytes(*img, img->recordPixels), LayerBytes(*img, img->backPixels));
}

TEST(SprayScatter, TwoRunsAgreeWhateverRanBetween) {
  auto a = MakePatternImage(9, 6);
  auto b = MakePatternImage(9, 6);
  a->SprayScatter(5);
  platform::Random();
  platform::Random();
  b->SprayScatter(5);
  EXPECT_EQ(LayerBytes(*a, a->recordPixels), LayerBytes(*b, b->recordPixels));
}

TEST(SprayScatter, BottomRowTakesTheMirroredRowAbove) {
  // 2 x 2 picture, size 2. The draws after seed 0 are 38, 7719, 21238, 2437,
  // 8855, 11797, 8365, 32285: the bottom pixels get dy = -1, dx = 0, whose
  // first inside candidate is the mirrored (x, +1); the top pixels get 0, 0.
  auto img = MakePatternImage(2, 2);
  img->SprayScatter(2);
  using testing_support::PixelAt;
  for (int x = 0; x < 2; ++x) {
    EXPECT_EQ(PixelAt(*img, img->recordPixels, x, 0), PixelAt(*img, img->backPixels, x, 1));
    EXPECT_EQ(PixelAt(*img, img->recordPixels, x, 1), PixelAt(*img, img->backPixels, x, 1));
  }
}

TEST(SprayScatter, DegenerateSizesDoNotCrash) {
  auto img = MakePatternImage(1, 1);
  img->SprayScatter(0);
  img->SprayScatter(300);
  EXPECT_TRUE(img->recordPixels);
}
