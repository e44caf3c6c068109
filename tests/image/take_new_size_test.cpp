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

// Sizes beyond the largest picture the readers (snapshots included) take back
// fail the same way, before anything is allocated, even where memory would
// have been had.
TEST(TakeNewSize, ASizeBeyondTheLargestPictureFailsAsMemoryDoes) {
  struct Case {
    int width, height;
  };
  for (const Case c : {Case{16385, 16385}, Case{(1 << 28) + 1, 1}, Case{1, (1 << 28) + 1}}) {
    SCOPED_TRACE(std::to_string(c.width) + " x " + std::to_string(c.height));
    auto img = testing_support::MakePatternImage(10, 8);
    const auto before = testing_support::LayerBytes(*img, img->recordPixels);
    EXPECT_THROW(img->TakeNewSize(c.width, c.height), std::bad_alloc);
    EXPECT_EQ(img->width, 10);
    EXPECT_EQ(img->height, 8);
    EXPECT_EQ(testing_support::LayerBytes(*img, img->recordPixels), before);
  }
}
