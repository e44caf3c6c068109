// A size change whose memory cannot be allocated must leave the image as it
// was: the size and the layers belong together.
#include <gtest/gtest.h>

#include <array>
#include <climits>
#include <functional>
#include <new>

#include "support/AllocationProbe.h"
#include "support/CodecFixtures.h"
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

namespace {

// Everything an image is, to tell whether an operation changed it.
struct ImageState {
  int width = 0, height = 0, bytesPerPixel = 0;
  std::vector<BYTE> record, back, over, mask;
  bool hasRecord = false;
  bool operator==(const ImageState&) const = default;
};

ImageState StateOf(const CRkImage& img) {
  using testing_support::LayerBytes;
  return {img.width,
          img.height,
          img.bytesPerPixel,
          LayerBytes(img, img.recordPixels),
          LayerBytes(img, img.backPixels),
          LayerBytes(img, img.overPixels),
          LayerBytes(img, img.maskPixels),
          img.recordPixels != nullptr};
}

}  // namespace

// Every member that changes the size and allocates has what it needs before
// anything changes: whichever of its allocations fails, the image is left as
// it was (LoadFile, which lets go of its record first, keeps its size).
TEST(SizeChanges, AFailedAllocationLeavesTheImageAsItWas) {
  testing_support::ScratchDir dir;
  const std::string bmp = dir.File("other.bmp");
  testing_support::WriteBytes(bmp, testing_support::MakeBmp([] {
                                testing_support::BmpSpec s;
                                s.width = 6;
                                s.height = 5;
                                s.rows = testing_support::Bmp24Rows(6, 5, [](int x, int r) {
                                  return std::array<int, 3>{x * 30, r * 40, 200};
                                });
                                return s;
                              }()));
  const std::string raw = dir.File("other.raw");
  ASSERT_TRUE(testing_support::MakePatternImage(7, 3, 4)->SaveRecordRaw(raw));
  const std::string jpeg = dir.File("other.jpg");
  ASSERT_TRUE(testing_support::MakePatternImage(9, 11, 5)->SaveJpeg(jpeg));

  struct Case {
    const char* what;
    std::function<bool(CRkImage&)> run;  // false: refused
    bool keepsOnlyItsSize = false;
  };
  const Case cases[] = {
      {"CreateWhite", [](CRkImage& i) { i.CreateWhite(30, 20); return true; }},
      {"ResizeAverage", [](CRkImage& i) { i.ResizeAverage(4, 3); return true; }},
      {"ResizeAverage into memory given",
       [](CRkImage& i) { i.ResizeAverage(4, 3, LayerBuffer(new BYTE[CRkImage::StrideOf(4) * 3])); return true; }},
      {"ResizeBilinear", [](CRkImage& i) { i.ResizeBilinear(25, 17); return true; }},
      {"TakeNewSize", [](CRkImage& i) { i.TakeNewSize(12, 9); return true; }},
      {"Rotate90CW", [](CRkImage& i) { i.Rotate90CW(); return true; }},
      {"ScaleBilinear", [](CRkImage& i) { i.ScaleBilinear(15, 12); return true; }},
      {"LoadBackgroundBmp", [&](CRkImage& i) { return i.LoadBackgroundBmp(bmp); }},
      {"LoadRecordRaw", [&](CRkImage& i) { return i.LoadRecordRaw(raw); }},
      {"LoadBackgroundRaw", [&](CRkImage& i) { return i.LoadBackgroundRaw(raw); }},
      {"LoadFile", [&](CRkImage& i) { return i.LoadFile(jpeg); }, true},
  };
  for (const Case& c : cases) {
    int failures = 0;
    for (long long n = 0; n < 200; ++n) {
      SCOPED_TRACE(std::string(c.what) + ", allocation " + std::to_string(n));
      // An image with all four layers, each of the picture's size.
      auto img = testing_support::MakePatternImage(10, 8);
      img->CopyRecordToBackground();
      img->CopyRecordToOver();
      img->CopyRecordToMask();
      const ImageState before = StateOf(*img);
      bool done = false, threw = false, failed = false;
      {
        alloc_probe::FailNth fail(n);
        try {
          done = c.run(*img);
        } catch (const std::bad_alloc&) {
          threw = true;
        }
        failed = fail.Failed();
      }
      if (!failed) {
        EXPECT_TRUE(done && !threw) << "ran through";
        break;
      }
      ++failures;
      EXPECT_FALSE(done) << "a failure reported as success";
      if (c.keepsOnlyItsSize) {
        EXPECT_EQ(img->width, before.width);
        EXPECT_EQ(img->height, before.height);
        EXPECT_EQ(img->recordPixels, nullptr);
      } else {
        EXPECT_TRUE(StateOf(*img) == before) << "the image changed";
      }
    }
    EXPECT_GT(failures, 0) << c.what << " allocates nothing";
  }
}
