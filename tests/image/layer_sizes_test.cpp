// Layers left at another size than the picture's. A snapshot read into the
// record gives the picture its size and leaves background, overlay and mask
// as they were; so does every size-changing effect with the background it
// reads. Drawing shows each such layer at the size it has; compositing, the
// copies and the operations on mask, overlay and background take a layer
// that no longer fits for absent rather than read or write past it.
#include <gtest/gtest.h>

#include <array>
#include <functional>
#include <string>
#include <vector>

#include "image/RkImage.h"
#include "platform/core/DeviceContext.h"
#include "platform/core/FrameServices.h"
#include "support/CodecFixtures.h"
#include "support/TestSupport.h"

using platform::MemoryDC;
using testing_support::Bgr;
using testing_support::LayerBytes;
using testing_support::ScopedMessages;
using testing_support::ScratchDir;

namespace {

constexpr COLORREF kUntouched = RGB(1, 2, 3);
// The layers' size, and the picture's after the snapshot.
constexpr int kW = 6, kH = 4;
constexpr int kNewW = 9, kNewH = 7;

// The bytes of a layer of w x h.
std::vector<BYTE> BytesOf(const LayerBuffer& layer, int w, int h) {
  return {layer.get(), layer.get() + CRkImage::StrideOf(w) * static_cast<std::size_t>(h)};
}

// A 6 x 4 picture with its background, an overlay of other colours and a
// mask of 100 changed since the last draw, then a 9 x 7 snapshot read into
// its record.
struct Lagging {
  std::unique_ptr<CRkImage> img;
  std::vector<BYTE> back, over, mask, record;

  explicit Lagging(const ScratchDir& dir) {
    img = testing_support::MakeImage(kW, kH, [](int x, int y) { return Bgr{x * 40, y * 60, 7}; });
    img->CopyRecordToOver();
    for (int y = 0; y < kH; ++y)
      for (int x = 0; x < kW; ++x) testing_support::SetPixel(*img, img->overPixels, x, y, Bgr{200, x * 30, y * 50});
    img->SetMaskLevel(100);
    auto snapshot = testing_support::MakePatternImage(kNewW, kNewH, 5);
    EXPECT_TRUE(snapshot->SaveRecordRaw(dir.File("snapshot.raw")));
    EXPECT_TRUE(img->LoadRecordRaw(dir.File("snapshot.raw")));
    back = BytesOf(img->backPixels, kW, kH);
    this->over = BytesOf(img->overPixels, kW, kH);
    mask = BytesOf(img->maskPixels, kW, kH);
    record = LayerBytes(*img, img->recordPixels);
  }
  // Background, overlay and record as they were.
  void ExpectUnchanged(bool maskToo = true) const {
    EXPECT_EQ(BytesOf(img->backPixels, kW, kH), back);
    EXPECT_EQ(BytesOf(img->overPixels, kW, kH), over);
    if (maskToo) {
      EXPECT_EQ(BytesOf(img->maskPixels, kW, kH), mask);
    }
    EXPECT_EQ(LayerBytes(*img, img->recordPixels), record);
  }
};

}  // namespace

TEST(LayerSizes, EachLayerIsDrawnAtTheSizeItHas) {
  ScratchDir dir;
  Lagging l(dir);
  ASSERT_EQ(l.img->width, kNewW);
  const struct {
    const char* name;
    void (CRkImage::*draw)(CDC*, float);
    std::function<COLORREF(int x, int top)> colour;
  } cases[] = {
      {"background", &CRkImage::DrawBackground, [](int x, int t) { return RGB(7, (kH - 1 - t) * 60, x * 40); }},
      {"overlay", &CRkImage::DrawOver, [](int x, int t) { return RGB((kH - 1 - t) * 50, x * 30, 200); }},
      {"mask", &CRkImage::DrawMask, [](int, int) { return RGB(100, 100, 100); }},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    MemoryDC actual(2 * kNewW, 2 * kNewH, kUntouched);
    (l.img.get()->*c.draw)(&actual, 1.0f);
    for (int t = 0; t < 2 * kNewH; ++t)
      for (int x = 0; x < 2 * kNewW; ++x)
        ASSERT_EQ(actual.GetPixel(x, t), x < kW && t < kH ? c.colour(x, t) : kUntouched) << x << ", " << t;
    // Scaled, it covers its own size times the scale.
    for (float scale : {2.0f, 0.5f}) {
      MemoryDC dc(2 * kNewW, 2 * kNewH, kUntouched);
      (l.img.get()->*c.draw)(&dc, scale);
      const int w = static_cast<int>(kW * static_cast<double>(scale));
      const int h = static_cast<int>(kH * static_cast<double>(scale));
      EXPECT_NE(dc.GetPixel(w - 1, h - 1), kUntouched) << scale;
      EXPECT_EQ(dc.GetPixel(w, 0), kUntouched) << scale;
      EXPECT_EQ(dc.GetPixel(0, h), kUntouched) << scale;
    }
  }
  l.ExpectUnchanged();
}

TEST(LayerSizes, ALayerThatNoLongerFitsCountsAsAbsent) {
  ScratchDir dir;
  // A 24-bit mask file of the picture's size, for the combining reader.
  testing_support::BmpSpec file;
  file.width = kNewW;
  file.height = kNewH;
  file.rows = testing_support::Bmp24Rows(kNewW, kNewH, [](int, int) { return std::array<int, 3>{0, 0, 0}; });
  testing_support::WriteBytes(dir.File("mask.bmp"), testing_support::MakeBmp(file));
  const std::string rows = dir.File("rows.bin");
  const short kernel[9] = {1, 1, 1, 1, 1, 1, 1, 1, 1};

  struct Case {
    const char* name;
    std::function<void(CRkImage&)> operation;
    bool showsMessage;
  };
  const Case cases[] = {
      // The redraw rule and compositing need all three layers at the size.
      {"DrawRecord", [](CRkImage& i) { MemoryDC dc(kNewW, kNewH); i.DrawRecord(&dc, 1.0f); }, false},
      {"Compose", [](CRkImage& i) { i.Compose(); }, false},
      {"CopyOverToRecord", [](CRkImage& i) { i.CopyOverToRecord(); }, false},
      {"CopyOverToBackground", [](CRkImage& i) { i.CopyOverToBackground(); }, false},
      {"CopyBackgroundToOver", [](CRkImage& i) { i.CopyBackgroundToOver(); }, false},
      {"InvertMask", [](CRkImage& i) { i.InvertMask(); }, false},
      {"ChangeOverRGB", [](CRkImage& i) { i.ChangeOverRGB(10, 20, 30); }, true},
      {"ChangeOverHSB", [](CRkImage& i) { i.ChangeOverHSB(10, 20, 30); }, true},
      {"ColorOverAverage", [](CRkImage& i) { i.ColorOverAverage(10, 20, 30); }, true},
      {"ConvolveOver", [&](CRkImage& i) { i.ConvolveOver(kernel, 3, 9); }, false},
      // The background is the source of these: there is none to read.
      {"SetOverFromAverage", [](CRkImage& i) { i.SetOverFromAverage(10, 20, 30); }, false},
      {"SetOverFromCMY", [](CRkImage& i) { i.SetOverFromCMY(10, 20, 30); }, false},
      {"LightenOver", [](CRkImage& i) { i.LightenOver(); }, false},
      {"SaveBackgroundRows", [&](CRkImage& i) { EXPECT_FALSE(i.SaveBackgroundRows(rows)); }, false},
      {"LoadBackgroundRows",
       [&](CRkImage& i) {
         testing_support::WriteBytes(rows, std::vector<BYTE>(i.LayerSize(), 9));
         EXPECT_FALSE(i.LoadBackgroundRows(rows));
       },
       false},
      {"LoadMaskBmpCombine", [&](CRkImage& i) { EXPECT_FALSE(i.LoadMaskBmpCombine(dir.File("mask.bmp"), true)); },
       false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Lagging l(dir);
    platform::HeadlessFrame frame;
    platform::ScopedFrame scope(&frame);
    ScopedMessages messages;
    c.operation(*l.img);
    l.ExpectUnchanged();
    EXPECT_TRUE(l.img->maskDirty) << "the record is still to be recomposed";
    EXPECT_EQ(messages.texts.size(), c.showsMessage ? 1u : 0u);
  }
}

TEST(LayerSizes, ANewMaskOrOverlayTakesThePlaceOfOneThatNoLongerFits) {
  ScratchDir dir;
  {
    // Intersecting with a mask that is not there makes the region's mask.
    Lagging l(dir);
    l.img->IntersectMaskRegion([](int x, int y) { return x < 2 && y < 3; });
    MemoryDC dc(kNewW + 1, kNewH + 1, kUntouched);
    l.img->DrawMask(&dc, 1.0f);
    EXPECT_EQ(dc.GetPixel(1, 2), RGB(0, 0, 0));
    EXPECT_EQ(dc.GetPixel(kNewW - 1, kNewH - 1), RGB(255, 255, 255));
    EXPECT_EQ(dc.GetPixel(kNewW, 0), kUntouched);
    l.ExpectUnchanged(false);
  }
  {
    // The record copied into the background first: the overlay is made anew
    // at the picture's size from it.
    Lagging l(dir);
    l.img->CopyRecordToBackground();
    l.img->CopyBackgroundToOver();
    EXPECT_EQ(LayerBytes(*l.img, l.img->overPixels), l.record);
    MemoryDC dc(kNewW + 1, kNewH + 1, kUntouched);
    l.img->DrawOver(&dc, 1.0f);
    EXPECT_NE(dc.GetPixel(kNewW - 1, kNewH - 1), kUntouched);
    EXPECT_EQ(dc.GetPixel(kNewW, 0), kUntouched);
  }
}

TEST(LayerSizes, ASnapshotOfAnotherSizeInTheBackgroundDropsTheRecord) {
  // The record is the picture: it cannot stay at the former size.
  ScratchDir dir;
  auto other = testing_support::MakePatternImage(7, 3, 2);
  ASSERT_TRUE(other->SaveRecordRaw(dir.File("other.raw")));
  auto same = testing_support::MakePatternImage(5, 5, 3);
  ASSERT_TRUE(same->SaveRecordRaw(dir.File("same.raw")));

  auto img = testing_support::MakePatternImage(5, 5, 4);
  const auto record = LayerBytes(*img, img->recordPixels);
  ASSERT_TRUE(img->LoadBackgroundRaw(dir.File("same.raw")));
  EXPECT_EQ(LayerBytes(*img, img->recordPixels), record);
  ASSERT_TRUE(img->LoadBackgroundRaw(dir.File("other.raw")));
  EXPECT_EQ(img->width, 7);
  EXPECT_EQ(img->height, 3);
  EXPECT_FALSE(img->recordPixels);
  EXPECT_EQ(LayerBytes(*img, img->backPixels), LayerBytes(*other, other->recordPixels));
}
