/*
 * Checks CRkImage in memory: row stride, the empty default, the solid-colour constructor, the
 * copies and frees between record, background, overlay and mask, and the release of a held IK5
 * bitmap. Layers are compared as raw bytes including row padding. A copy whose source is absent
 * must leave the destination's buffer in place, even when that buffer has another size.
 */
#include <gtest/gtest.h>

#include "image/RkImage.h"
#include "platform/core/IK5.h"
#include "support/TestSupport.h"

using testing_support::Bgr;
using testing_support::LayerBytes;
using testing_support::PixelAt;

TEST(ImageObject, StrideForSmallWidths) {
  // Stride is width x 3 rounded up to a multiple of 4: width 3 gives 9, rounded to 12; width 4
  // gives exactly 12; width 5 gives 15, rounded to 16; width 0 gives 0.
  const std::pair<int, size_t> cases[] = {{1, 4}, {2, 8}, {3, 12}, {4, 12}, {5, 16}, {0, 0}};
  for (auto [w, stride] : cases) EXPECT_EQ(CRkImage::StrideOf(w), stride) << "width " << w;
}

TEST(ImageObject, DefaultImageIsEmpty) {
  CRkImage img;
  EXPECT_TRUE(img.IsBackgroundEmpty());
  EXPECT_TRUE(img.IsOverEmpty());
  EXPECT_TRUE(img.IsMaskEmpty());
  EXPECT_FALSE(img.recordPixels);
  EXPECT_EQ(img.width, 0);
  EXPECT_EQ(img.height, 0);
  EXPECT_EQ(img.bytesPerPixel, 0);
}

TEST(ImageObject, SolidImageFillsTheBackgroundWithZeroPadding) {
  for (int w = 1; w <= 5; ++w) {
    // The colour arguments run red, green, blue, so 10, 20, 30 reads back as Bgr{30, 20, 10}; only
    // the background is filled.
    CRkImage img(w, 3, 10, 20, 30);
    EXPECT_FALSE(img.recordPixels);
    ASSERT_TRUE(img.backPixels);
    EXPECT_EQ(img.bytesPerPixel, 3);
    const size_t stride = img.Stride();
    for (int y = 0; y < 3; ++y) {
      for (int x = 0; x < w; ++x) EXPECT_EQ(PixelAt(img, img.backPixels, x, y), (Bgr{30, 20, 10}));
      // The bytes from w x 3 up to the stride are padding and must be zero.
      for (size_t k = static_cast<size_t>(w) * 3; k < stride; ++k)
        EXPECT_EQ(img.backPixels[stride * static_cast<size_t>(y) + k], 0) << "padding, width " << w;
    }
  }
}

TEST(ImageObject, CopiesCarryPaddingAndReplaceTheDestination) {
  CRkImage img(5, 2, 1, 2, 3);
  // With width 5, offset 15 is the only padding byte of row 0; the chain of copies must carry it
  // all the way to the mask.
  img.backPixels[15] = 0xAB;  // padding byte of row 0
  img.CopyBackgroundToOver();
  img.CopyOverToRecord();
  img.CopyRecordToMask();
  EXPECT_EQ(LayerBytes(img, img.maskPixels), LayerBytes(img, img.backPixels));
  EXPECT_EQ(img.maskPixels[15], 0xAB);
}

TEST(ImageObject, CopyFromAbsentLayerLeavesDestinationAlone) {
  using Copy = void (CRkImage::*)();
  struct Case {
    Copy copy;
    LayerBuffer CRkImage::*source;
    LayerBuffer CRkImage::*dest;
  };
  const Case cases[] = {
      {&CRkImage::CopyRecordToBackground, &CRkImage::recordPixels, &CRkImage::backPixels},
      {&CRkImage::CopyBackgroundToOver, &CRkImage::backPixels, &CRkImage::overPixels},
      {&CRkImage::CopyOverToBackground, &CRkImage::overPixels, &CRkImage::backPixels},
      {&CRkImage::CopyOverToRecord, &CRkImage::overPixels, &CRkImage::recordPixels},
      {&CRkImage::CopyRecordToOver, &CRkImage::recordPixels, &CRkImage::overPixels},
      {&CRkImage::CopyRecordToMask, &CRkImage::recordPixels, &CRkImage::maskPixels},
  };
  for (const Case& c : cases) {
    CRkImage img;
    img.width = 7;  // the destination holds a picture of another size
    img.height = 1;
    img.bytesPerPixel = 3;
    (img.*c.dest) = img.NewLayer();
    (img.*c.dest)[0] = 42;
    // The pointer is saved to show the copy neither reallocated nor freed the destination.
    BYTE* before = (img.*c.dest).get();
    // After this the destination no longer matches the picture's size.
    img.width = 2;
    (img.*c.source).reset();
    (img.*c.copy)();
    EXPECT_EQ((img.*c.dest).get(), before);
    EXPECT_EQ((img.*c.dest)[0], 42);
  }
}

TEST(ImageObject, CopyBackgroundToOverCreatesAMissingOverlay) {
  CRkImage img(3, 3, 9, 8, 7);
  ASSERT_TRUE(img.IsOverEmpty());
  img.CopyBackgroundToOver();
  ASSERT_FALSE(img.IsOverEmpty());
  EXPECT_EQ(LayerBytes(img, img.overPixels), LayerBytes(img, img.backPixels));
}

TEST(ImageObject, FillBackgroundNeedsARecord) {
  CRkImage img(2, 2, 1, 2, 3);
  const auto before = LayerBytes(img, img.backPixels);
  // With no record the fill does nothing; it takes effect only after a record exists.
  img.FillBackground(255, 255, 255);
  EXPECT_EQ(LayerBytes(img, img.backPixels), before);

  img.CopyBackgroundToOver();
  img.CopyOverToRecord();
  img.FillBackground(4, 5, 6);  // blue, green, red
  EXPECT_EQ(PixelAt(img, img.backPixels, 1, 1), (Bgr{4, 5, 6}));
}

TEST(ImageObject, FreesLeaveLayersAbsent) {
  CRkImage img(2, 2, 0, 0, 0);
  img.CopyBackgroundToOver();
  img.CopyOverToRecord();
  img.CopyRecordToMask();
  img.FreeOver();
  img.FreeMask();
  img.FreeBackground();
  img.FreeBackground();  // freeing an absent layer is no error
  EXPECT_TRUE(img.IsOverEmpty());
  EXPECT_TRUE(img.IsMaskEmpty());
  EXPECT_TRUE(img.IsBackgroundEmpty());
  // Freeing the other layers leaves the record in place.
  EXPECT_TRUE(img.recordPixels);
}

TEST(ImageObject, DestructorReleasesAHeldBitmapOnce) {
  const int live = platform::IK5LiveBitmaps();
  {
    CRkImage img;
    // The image takes the bitmap and must release it exactly once when it is destroyed.
    img.ikImage = platform::IK5CreateImage(4, 4, 24, 255, 255, 255);
    EXPECT_EQ(platform::IK5LiveBitmaps(), live + 1);
  }
  EXPECT_EQ(platform::IK5LiveBitmaps(), live);
}
