// A size change whose new record cannot be allocated must leave the image as
// it was: the size and the record belong together.
#include <gtest/gtest.h>

#include <climits>
#include <new>

#include "support/TestSupport.h"

TEST(TakeNewSize, AFailedAllocationKeepsTheOldSize) {
  auto img = testing_support::MakePatternImage(10, 8);
  const auto before = testing_support::LayerBytes(*img, img->recordPixels);
  EXPECT_THROW(img->TakeNewSize(INT_MAX / 4, INT_MAX / 4), std::bad_alloc);
  EXPECT_EQ(img->width, 10);
  EXPECT_EQ(img->height, 8);
  EXPECT_EQ(testing_support::LayerBytes(*img, img->recordPixels), before);
}
