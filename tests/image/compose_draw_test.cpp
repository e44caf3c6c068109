// Compositing of the record and drawing of the layers into a drawing target.
#include <gtest/gtest.h>

#include "support/AllocationProbe.h"
#include "image/RkImage.h"
#include "platform/core/DeviceContext.h"
#include "platform/core/FrameServices.h"
#include "support/TestSupport.h"

using platform::MemoryDC;
using testing_support::Bgr;
using testing_support::LayerBytes;
using testing_support::MakeImage;
using testing_support::PixelAt;
using testing_support::SetPixel;

namespace {

// A fill colour no draw produces, so any target pixel still holding it was not written.
constexpr COLORREF kUntouched = RGB(1, 2, 3);
constexpr COLORREF kWhite = RGB(255, 255, 255);

// Picture pixel (x, buffer row y) is (blue x * 10, green y * 10, red 99).
std::unique_ptr<CRkImage> Coded(int w, int h) {
  // Blue steps 10 per column and green 10 per buffer row, so every pixel of a small picture is
  // distinct.
  return MakeImage(w, h, [](int x, int y) { return Bgr{x * 10, y * 10, 99}; });
}

// The colour a target shows for the coded picture's pixel (x, buffer row y).
COLORREF CodedAt(int x, int y) { return RGB(99, y * 10, x * 10); }

// An image with background, overlay and mask, each one solid colour.
std::unique_ptr<CRkImage> Layers(int w, int h, Bgr back, Bgr over, Bgr mask) {
  // The overlay and mask are the background buffers of temporary images of the same size, so all
  // three layers share one row layout.
  auto img = std::make_unique<CRkImage>(w, h, static_cast<BYTE>(back.r), static_cast<BYTE>(back.g), static_cast<BYTE>(back.b));
  CRkImage o(w, h, static_cast<BYTE>(over.r), static_cast<BYTE>(over.g), static_cast<BYTE>(over.b));
  CRkImage m(w, h, static_cast<BYTE>(mask.r), static_cast<BYTE>(mask.g), static_cast<BYTE>(mask.b));
  img->overPixels = std::move(o.backPixels);
  img->maskPixels = std::move(m.backPixels);
  return img;
}

}  // namespace

TEST(Compose, BlendsEachByteByItsOwnMaskByte) {
  struct Case {
    int b, o, m, want;
  };
  // Each result is (b * (255 - m) + o * m) / 255 truncated; for example 100, 50, 51 gives (20400 +
  // 2550) / 255 = 90.
  const Case cases[] = {
      {0, 255, 128, 128},  // 255 * 128 / 255
      {255, 0, 1, 254},    // 255 * 254 / 255
      {10, 200, 0, 10},    {10, 200, 255, 200},
      {100, 50, 51, 90},   // (20400 + 2550) / 255
      {7, 250, 3, 9},      // (1764 + 750) / 255 = 9.86
  };
  for (const Case& c : cases) {
    auto img = Layers(1, 1, {c.b, c.b, c.b}, {c.o, c.o, c.o}, {c.m, c.m, c.m});
    img->Compose();
    EXPECT_EQ(PixelAt(*img, img->recordPixels, 0, 0), (Bgr{c.want, c.want, c.want})) << c.b << " " << c.o << " " << c.m;
  }
  // A mask read from a file may differ per channel.
  auto img = Layers(1, 1, {30, 20, 10}, {220, 210, 200}, {128, 255, 0});
  img->Compose();
  // Blue takes mask 128, green 255 so overlay 210 alone, red 0 so background 10 alone.
  EXPECT_EQ(PixelAt(*img, img->recordPixels, 0, 0), (Bgr{125, 210, 10}));  // (3810 + 28160) / 255
}

TEST(Compose, CreatesTheRecordLeavesPaddingAndStepsTheBarPerRow) {
  platform::HeadlessFrame frame;
  platform::ScopedFrame scope(&frame);
  auto img = Layers(5, 3, {0, 0, 0}, {255, 255, 255}, {255, 255, 255});
  // Byte 15 is padding of the first 16-byte row.
  img->backPixels[15] = 9;  // padding of the sources is not carried
  img->Compose();
  ASSERT_TRUE(img->recordPixels);
  for (int y = 0; y < 3; ++y) {
    for (int x = 0; x < 5; ++x) EXPECT_EQ(PixelAt(*img, img->recordPixels, x, y), (Bgr{255, 255, 255}));
    // The record's padding stays 0 though the background's was 9, and the progress position ends
    // at 3, one step per row, with no pump or disable calls.
    EXPECT_EQ(img->recordPixels[16 * static_cast<std::size_t>(y) + 15], 0);
  }
  EXPECT_EQ(frame.pos, 3);
  EXPECT_EQ(frame.pumpCalls, 0);
  EXPECT_EQ(frame.disableCalls, 0);
}

TEST(RedrawRule, RecomposesOnceWhenAllLayersArePresent) {
  auto img = Layers(2, 2, {0, 0, 0}, {200, 200, 200}, {0, 0, 0});
  // Setting the level marks the mask dirty; with all three layers present, DrawRecord recomposes
  // once, clears the flag and shows the overlay's 200.
  img->SetMaskLevel(255);
  EXPECT_TRUE(img->maskDirty);
  MemoryDC dc(2, 2);
  img->DrawRecord(&dc, 1.0f);
  EXPECT_FALSE(img->maskDirty);
  EXPECT_EQ(dc.GetPixel(0, 0), RGB(200, 200, 200));
  // Nothing stale: a changed overlay does not show until it is marked.
  std::fill(img->overPixels.get(), img->overPixels.get() + img->LayerSize(), 7);
  img->DrawRecord(&dc, 1.0f);
  EXPECT_EQ(dc.GetPixel(0, 0), RGB(200, 200, 200));
  img->overDirty = 1;
  img->DrawRecordPart(&dc, 0, 0, 2, 2);
  EXPECT_FALSE(img->overDirty);
  EXPECT_EQ(dc.GetPixel(1, 1), RGB(7, 7, 7));
}

TEST(RedrawRule, AMissingLayerLeavesTheRecordAndTheFlag) {
  auto img = Coded(3, 3);
  // No overlay exists, so neither draw may recompose: both flags stay set and the record bytes
  // stay the same.
  img->CopyRecordToBackground();
  img->SetMaskLevel(128);
  img->overDirty = 1;
  const auto record = LayerBytes(*img, img->recordPixels);
  MemoryDC dc(3, 3);
  img->DrawRecord(&dc, 1.0f);
  img->DrawRecordRect(&dc, RECT{0, 0, 3, 3});
  EXPECT_TRUE(img->maskDirty);
  EXPECT_TRUE(img->overDirty);
  EXPECT_EQ(LayerBytes(*img, img->recordPixels), record);
  // Target row 0 shows buffer row 2, as buffer rows run from the bottom.
  EXPECT_EQ(dc.GetPixel(2, 0), CodedAt(2, 2));
  // The other layers are drawn without the rule.
  img->CopyRecordToOver();
  img->DrawBackground(&dc, 1.0f);
  img->DrawMask(&dc, 1.0f);
  img->DrawOver(&dc, 1.0f);
  // Drawing background, mask and overlay does not compose the record even once an overlay exists.
  EXPECT_TRUE(img->maskDirty);
  EXPECT_EQ(LayerBytes(*img, img->recordPixels), record);
}

TEST(DrawRecord, ActualSizeLandsUpright) {
  auto img = Coded(4, 3);
  MemoryDC dc(6, 5, kUntouched);
  img->DrawRecord(&dc, 1.0f);
  for (int t = 0; t < 3; ++t)
    for (int x = 0; x < 4; ++x) EXPECT_EQ(dc.GetPixel(x, t), CodedAt(x, 2 - t)) << x << "," << t;
  EXPECT_EQ(dc.GetPixel(4, 0), kUntouched);
  EXPECT_EQ(dc.GetPixel(0, 3), kUntouched);
}

TEST(DrawRecord, ReductionSamplesFromTheBottomLeft) {
  // 5 x 5 at 0.5: 2 x 2 pixels from columns 0 and 2 of buffer rows 0 and 2.
  auto img = Coded(5, 5);
  MemoryDC dc(4, 4, kUntouched);
  img->DrawRecord(&dc, 0.5f);
  // Target row 0 shows buffer row 2 and row 1 shows row 0, as reduction counts from the bottom.
  EXPECT_EQ(dc.GetPixel(0, 0), CodedAt(0, 2));
  EXPECT_EQ(dc.GetPixel(1, 0), CodedAt(2, 2));
  EXPECT_EQ(dc.GetPixel(0, 1), CodedAt(0, 0));
  EXPECT_EQ(dc.GetPixel(1, 1), CodedAt(2, 0));
  EXPECT_EQ(dc.GetPixel(2, 0), kUntouched);
  EXPECT_EQ(dc.GetPixel(0, 2), kUntouched);
}

TEST(DrawRecord, SinglePrecisionScaleSamplesColumnNineAtOneTenth) {
  // 1 / 0.1f is slightly below 10.
  auto img = MakeImage(20, 20, [](int x, int y) { return Bgr{x, y, 1}; });
  MemoryDC dc(3, 3, kUntouched);
  img->DrawRecord(&dc, 0.1f);
  EXPECT_EQ(dc.GetPixel(1, 1), RGB(1, 0, 9));  // buffer row 0, column 9
  EXPECT_EQ(dc.GetPixel(1, 0), RGB(1, 9, 9));  // buffer row 9
  EXPECT_EQ(dc.GetPixel(0, 0), RGB(1, 9, 0));
  EXPECT_EQ(dc.GetPixel(2, 0), kUntouched) << "2 x 2 only";
}

TEST(DrawRecord, EnlargementStretchesByNearestNeighbour) {
  // 3 x 3 at 1.5 fills 4 x 4; target column k shows column trunc(k * 3 / 4),
  // and rows likewise from the top.
  auto img = Coded(3, 3);
  MemoryDC dc(5, 5, kUntouched);
  img->DrawRecord(&dc, 1.5f);
  // trunc(k * 3 / 4) for k = 0 to 3 is 0, 0, 1, 2.
  const int src[4] = {0, 0, 1, 2};
  for (int t = 0; t < 4; ++t)
    for (int k = 0; k < 4; ++k) EXPECT_EQ(dc.GetPixel(k, t), CodedAt(src[k], 2 - src[t])) << k << "," << t;
  for (int i = 0; i < 5; ++i) {
    EXPECT_EQ(dc.GetPixel(4, i), kUntouched);
    EXPECT_EQ(dc.GetPixel(i, 4), kUntouched);
  }
  // Doubling repeats every pixel twice.
  MemoryDC big(6, 6, kUntouched);
  img->DrawRecord(&big, 2.0f);
  for (int t = 0; t < 6; ++t)
    for (int k = 0; k < 6; ++k) EXPECT_EQ(big.GetPixel(k, t), CodedAt(k / 2, 2 - t / 2));
}

TEST(DrawRecord, AnAbsentLayerDrawsWhite) {
  CRkImage img(3, 2, 10, 20, 30);  // background only
  MemoryDC dc(4, 3, kUntouched);
  // No mask exists, so the mask draw paints its 3 x 2 area white and nothing beyond it.
  img.DrawMask(&dc, 1.0f);
  for (int t = 0; t < 2; ++t)
    for (int k = 0; k < 3; ++k) EXPECT_EQ(dc.GetPixel(k, t), kWhite);
  EXPECT_EQ(dc.GetPixel(3, 0), kUntouched);
  EXPECT_EQ(dc.GetPixel(0, 2), kUntouched);
  img.DrawBackground(&dc, 0.5f);
  EXPECT_EQ(dc.GetPixel(0, 0), RGB(10, 20, 30));
}

TEST(DrawRecordRect, ClipsToThePictureAndDrawsInPlace) {
  auto img = Coded(4, 3);
  MemoryDC dc(8, 8, kUntouched);
  // The rectangle is clipped to the 4 x 3 picture, leaving columns 2 and 3 of rows 1 and 2, drawn
  // at those same places.
  img->DrawRecordRect(&dc, RECT{2, 1, 10, 10});
  for (int t = 0; t < 8; ++t)
    for (int x = 0; x < 8; ++x) {
      const bool over = x >= 2 && x < 4 && t >= 1 && t < 3;
      EXPECT_EQ(dc.GetPixel(x, t), over ? CodedAt(x, 2 - t) : kUntouched) << x << "," << t;
    }
  // The same as the whole picture at 1:1 over that rectangle.
  MemoryDC whole(8, 8, kUntouched);
  img->DrawRecord(&whole, 1.0f);
  for (int t = 1; t < 3; ++t)
    for (int x = 2; x < 4; ++x) EXPECT_EQ(dc.GetPixel(x, t), whole.GetPixel(x, t));
  MemoryDC none(8, 8, kUntouched);
  // Rectangles wholly past the picture or wholly before it draw nothing.
  img->DrawRecordRect(&none, RECT{5, 5, 8, 8});
  img->DrawRecordRect(&none, RECT{-3, -3, 0, 2});
  EXPECT_EQ(none.Pixels(), MemoryDC(8, 8, kUntouched).Pixels());
}

TEST(DrawRecordPart, FullHeightPutsTheTopRowAtTheTop) {
  auto img = Coded(4, 3);
  MemoryDC dc(4, 3, kUntouched);
  // Columns 1 and 2 of buffer rows 0 to 2, ends exclusive; target row 0 shows buffer row 2.
  img->DrawRecordPart(&dc, 1, 0, 3, 3);
  for (int t = 0; t < 3; ++t)
    for (int k = 0; k < 2; ++k) EXPECT_EQ(dc.GetPixel(k, t), CodedAt(1 + k, 2 - t));
  EXPECT_EQ(dc.GetPixel(2, 0), kUntouched);
}

TEST(DrawRecordPart, TheRectangleOutsideThePictureShowsWhite) {
  // Columns -2..2 of buffer rows -1..3 over a 4 x 3 picture.
  auto img = Coded(4, 3);
  MemoryDC dc(6, 6, kUntouched);
  img->DrawRecordPart(&dc, -2, -1, 3, 4);
  for (int t = 0; t < 5; ++t)
    for (int k = 0; k < 5; ++k) {
      // Target row t shows buffer row -1 + (4 - t), so row 0 shows buffer row 3, which lies above
      // the picture.
      const int x = -2 + k, y = -1 + (4 - t);
      const bool inside = x >= 0 && x < 4 && y >= 0 && y < 3;
      EXPECT_EQ(dc.GetPixel(k, t), inside ? CodedAt(x, y) : kWhite) << k << "," << t;
    }
  EXPECT_EQ(dc.GetPixel(5, 0), kUntouched);
  // Entirely beside the picture.
  img->DrawRecordPart(&dc, 10, 10, 12, 12);
  EXPECT_EQ(dc.GetPixel(0, 0), kWhite);
  EXPECT_EQ(dc.GetPixel(1, 1), kWhite);
}

TEST(DrawRecordScaledPart, DrawsExactlyItsPartOfTheWholeDrawing) {
  // Reduced (from the bottom-left) and enlarged (from the top-left) drawings:
  // a part holds the very pixels of the whole drawing there, and nothing else.
  auto img = testing_support::MakePatternImage(37, 29, 5);
  struct Case {
    float scale;
    RECT part;
  };
  const Case cases[] = {
      {0.37f, RECT{3, 2, 9, 7}},   {0.37f, RECT{0, 0, 13, 10}},  {0.37f, RECT{-5, 8, 40, 11}},
      {1.0f, RECT{10, 5, 12, 29}}, {2.5f, RECT{17, 40, 60, 72}}, {0.1f, RECT{1, 1, 2, 2}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.scale) + " " + std::to_string(c.part.left) + "," + std::to_string(c.part.top));
    // The drawn size is the truncated scaled size, for example 37 * 0.37 = 13.69 giving 13.
    const int w = static_cast<int>(37 * static_cast<double>(c.scale)),
              h = static_cast<int>(29 * static_cast<double>(c.scale));
    MemoryDC whole(w + 2, h + 2, kUntouched);
    img->DrawRecord(&whole, c.scale);
    MemoryDC part(w + 2, h + 2, kUntouched);
    img->DrawRecordScaledPart(&part, c.scale, c.part);
    int inside = 0;
    for (int y = 0; y < h + 2; ++y)
      for (int x = 0; x < w + 2; ++x) {
        // A pixel counts as inside only within both the part and the whole drawing's w x h.
        const bool in = x >= c.part.left && x < c.part.right && y >= c.part.top && y < c.part.bottom && x < w && y < h;
        inside += in;
        EXPECT_EQ(part.GetPixel(x, y), in ? whole.GetPixel(x, y) : kUntouched) << x << "," << y;
      }
    EXPECT_GT(inside, 0);
  }
}

TEST(DrawLayers, APartIsThatPartOfTheWholeLayerAndCostsNoMore) {
  // A view at actual size over a large layer draws what its pane shows:
  // the very pixels of the whole drawing there, without the rest.
  constexpr int kSide = 600;
  // A 200 x 150 pane inside the 600 x 600 layer.
  constexpr RECT kPane{300, 200, 500, 350};
  auto img = testing_support::MakePatternImage(kSide, kSide, 9);
  img->overPixels = std::move(testing_support::MakePatternImage(kSide, kSide, 2)->backPixels);
  img->maskPixels = std::move(testing_support::MakePatternImage(kSide, kSide, 4)->backPixels);
  using DrawFn = void (CRkImage::*)(CDC*, float, RECT);
  const std::pair<const char*, DrawFn> layers[] = {
      {"background", &CRkImage::DrawBackground}, {"overlay", &CRkImage::DrawOver}, {"mask", &CRkImage::DrawMask}};
  for (const auto& [name, draw] : layers) {
    SCOPED_TRACE(name);
    MemoryDC whole(kSide, kSide, kUntouched);
    (img.get()->*draw)(&whole, 1.0f, RECT{0, 0, kSide, kSide});
    MemoryDC part(kSide, kSide, kUntouched);
    const long long before = alloc_probe::Alive();
    // The peak is reset right after Alive is read, so Peak minus before is what the part's draw
    // adds.
    alloc_probe::ResetPeak();
    (img.get()->*draw)(&part, 1.0f, kPane);
    // The bound is 4 * 200 * 150 = 120000 bytes, four per pane pixel, against 1,440,000 at that
    // rate for the whole layer.
    EXPECT_LT(alloc_probe::Peak() - before, 4LL * 200 * 150) << "no more than the part";
    // Every third pixel each way, 40000 checks; ASSERT stops a layer at its first mismatch.
    for (int y = 0; y < kSide; y += 3)
      for (int x = 0; x < kSide; x += 3) {
        const bool in = x >= kPane.left && x < kPane.right && y >= kPane.top && y < kPane.bottom;
        ASSERT_EQ(part.GetPixel(x, y), in ? whole.GetPixel(x, y) : kUntouched) << x << "," << y;
      }
  }
}
