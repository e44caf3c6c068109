// Mask generators and overlay colour operations.
#include <gtest/gtest.h>

#include "image/RkImage.h"
#include "platform/core/FrameServices.h"
#include "platform/core/Region.h"
#include "support/TestSupport.h"

using testing_support::Bgr;
using testing_support::LayerBytes;
using testing_support::MakeImage;
using testing_support::PixelAt;
using testing_support::ScopedMessages;
using testing_support::SetPixel;

namespace {

// Mask value at (column, buffer row); the three bytes must agree.
int MaskAt(const CRkImage& img, int x, int y) {
  // The mask layer holds three equal bytes per pixel. Any pixel whose channels disagree is
  // reported with its coordinates, and the blue byte stands for the level.
  const Bgr p = PixelAt(img, img.maskPixels, x, y);
  EXPECT_TRUE(p.b == p.g && p.g == p.r) << x << "," << y;
  return p.b;
}

// An all-black record picture of the given size, so that every mask and overlay case starts from
// known bytes.
std::unique_ptr<CRkImage> Blank(int w, int h) {
  return MakeImage(w, h, [](int, int) { return Bgr{0, 0, 0}; });
}

// This is the exact text ChangeOverRGB reports when there is no overlay. The missing-overlay case
// below expects it three times in a row, before the other two messages.
const std::string kNoOverRGB = "void CRkImage::ChangeOverRGB(short red, short green, short blue) overPixelsが存在しません。";

}  // namespace

// Width 5 gives rows of 15 pixel bytes padded to a stride of 16. Byte 16 * y + 15 is the single
// padding byte of row y, and SetMaskLevel leaves it at 0.
TEST(MaskLevels, LevelFillsPixelsAndLeavesPadding) {
  auto img = Blank(5, 2);
  img->SetMaskLevel(77);
  EXPECT_TRUE(img->maskDirty);
  for (int y = 0; y < 2; ++y) {
    for (int x = 0; x < 5; ++x) EXPECT_EQ(MaskAt(*img, x, y), 77);
    EXPECT_EQ(img->maskPixels[16 * static_cast<std::size_t>(y) + 15], 0);
  }
}

// Rows up to the first end take the first level and rows from the second end take the second, with
// a straight line between. For example, row 15 is halfway, so 50, and row 12 is two tenths of the
// way, so 20.
TEST(MaskRamps, RowsAndColumnsInEitherOrder) {
  auto img = Blank(30, 30);
  img->SetMaskVerticalGradient(10, 20, 0, 100);
  for (int y : {0, 5, 10}) EXPECT_EQ(MaskAt(*img, 3, y), 0) << y;
  EXPECT_EQ(MaskAt(*img, 3, 15), 50);
  EXPECT_EQ(MaskAt(*img, 3, 12), 20);
  for (int y : {20, 25, 29}) EXPECT_EQ(MaskAt(*img, 3, y), 100) << y;

  // With the ends given in reverse, level 0 sits at row 20 and 100 at row 10. Rows at or below 10
  // therefore read 100, and rows from 20 up read 0.
  img->SetMaskVerticalGradient(20, 10, 0, 100);
  for (int y : {0, 10}) EXPECT_EQ(MaskAt(*img, 3, y), 100) << y;
  EXPECT_EQ(MaskAt(*img, 3, 15), 50);
  for (int y : {20, 29}) EXPECT_EQ(MaskAt(*img, 3, y), 0) << y;

  img->SetMaskHorizontalGradient(2, 9, 0, 255);  // 255 / 7 per column
  // Columns left of the start column clamp to the start level, just as rows below the start do.
  EXPECT_EQ(MaskAt(*img, 0, 7), 0);
  EXPECT_EQ(MaskAt(*img, 3, 7), 36);   // 36.43
  EXPECT_EQ(MaskAt(*img, 5, 0), 109);  // 109.29
  EXPECT_EQ(MaskAt(*img, 9, 7), 255);
  EXPECT_EQ(MaskAt(*img, 29, 7), 255);

  // Equal ends change nothing.
  img->maskDirty = 0;
  // Snapshot of the mask before the four generators are called with coinciding ends. Each of them
  // must leave every byte alone and must not raise maskDirty.
  const auto before = LayerBytes(*img, img->maskPixels);
  img->SetMaskVerticalGradient(4, 4, 0, 255);
  img->SetMaskHorizontalGradient(4, 4, 0, 255);
  img->SetMaskLineGradient(4, 4, 4, 4, 0, 255);
  img->SetMaskRadialGradient(4, 4, 4, 4, 0, 255);
  EXPECT_EQ(LayerBytes(*img, img->maskPixels), before);
  EXPECT_FALSE(img->maskDirty);
}

TEST(MaskRamps, AlongADirection) {
  auto img = Blank(12, 12);
  // The level follows the projection onto the drag direction. Point (5,5) is halfway, so 127.5
  // truncates to 127, and (2,8) projects onto (5,5) because (2 + 8) / 2 = 5. Point (11,11) lies
  // past the end and clamps to 255.
  img->SetMaskLineGradient(0, 0, 10, 10, 0, 255);
  EXPECT_EQ(MaskAt(*img, 5, 5), 127);  // half the distance between the perpendiculars
  EXPECT_EQ(MaskAt(*img, 0, 0), 0);
  EXPECT_EQ(MaskAt(*img, 10, 10), 255);
  EXPECT_EQ(MaskAt(*img, 11, 11), 255);
  EXPECT_EQ(MaskAt(*img, 2, 8), 127) << "constant along the perpendicular";

  // Levels given high to low stay at their own points.
  img->SetMaskLineGradient(0, 0, 10, 10, 200, 50);
  EXPECT_EQ(MaskAt(*img, 0, 0), 200);
  EXPECT_EQ(MaskAt(*img, 10, 10), 50);
  EXPECT_EQ(MaskAt(*img, 11, 11), 50);
  // At a tenth and nine tenths of the way the exact levels would be 185 and 65. The expected bytes
  // are one lower.
  EXPECT_EQ(MaskAt(*img, 1, 1), 184);
  EXPECT_EQ(MaskAt(*img, 9, 9), 64);

  // A vertical or horizontal drag is the row or column ramp.
  auto a = Blank(4, 12), b = Blank(4, 12);
  // A drag down column 3 from row 2 to row 9 must give the very same layer as the row ramp over
  // rows 2..9, padding included. The horizontal pair below is the same check for columns.
  a->SetMaskLineGradient(3, 2, 3, 9, 10, 240);
  b->SetMaskVerticalGradient(2, 9, 10, 240);
  EXPECT_EQ(LayerBytes(*a, a->maskPixels), LayerBytes(*b, b->maskPixels));
  a->SetMaskLineGradient(1, 5, 3, 5, 240, 10);
  b->SetMaskHorizontalGradient(1, 3, 240, 10);
  EXPECT_EQ(LayerBytes(*a, a->maskPixels), LayerBytes(*b, b->maskPixels));
}

TEST(MaskRamps, RadialAndItsIntersection) {
  auto img = Blank(61, 61);
  // The radius is the distance from (50,50) to (60,50), which is 10, so the level falls by 25.5
  // per unit. Point (53,54) lies sqrt(9 + 16) = 5 from the centre and gets 127.5, truncated to
  // 127. Points beyond the radius, such as (0,0), read 0.
  img->SetMaskRadialGradient(50, 50, 60, 50, 255, 0);
  EXPECT_EQ(MaskAt(*img, 50, 50), 255);
  EXPECT_EQ(MaskAt(*img, 55, 50), 127);  // 255 - 25.5 * 5
  EXPECT_EQ(MaskAt(*img, 50, 45), 127);
  EXPECT_EQ(MaskAt(*img, 60, 50), 0);
  EXPECT_EQ(MaskAt(*img, 0, 0), 0);
  EXPECT_EQ(MaskAt(*img, 53, 54), 127);  // distance 5

  // Intersection keeps the smaller byte, padding included.
  auto a = Blank(5, 5);
  // The radius is 4 and (2,0) is halfway, so it reads 100.
  a->IntersectMaskRadialGradient(0, 0, 4, 0, 200, 0);  // no mask yet: a plain build
  EXPECT_EQ(MaskAt(*a, 0, 0), 200);
  EXPECT_EQ(MaskAt(*a, 2, 0), 100);
  a->SetMaskLevel(150);
  // Byte 15 is the padding of row 0. Giving it 99 shows that the intersection takes the minimum
  // there too.
  a->maskPixels[15] = 99;
  a->maskDirty = 0;
  // Each byte becomes min(old, ramp). (0,0) gives min(150, 200) = 150. (2,0) gives min(150, 100) =
  // 100. (4,4) lies about 5.66 from the centre, past the radius, so it gets 0. The padding gives
  // min(99, 0) = 0.
  a->IntersectMaskRadialGradient(0, 0, 4, 0, 200, 0);
  EXPECT_TRUE(a->maskDirty);
  EXPECT_EQ(MaskAt(*a, 0, 0), 150);
  EXPECT_EQ(MaskAt(*a, 2, 0), 100);
  EXPECT_EQ(MaskAt(*a, 4, 4), 0);
  EXPECT_EQ(a->maskPixels[15], 0) << "padding of the ramp is 0";
}

TEST(MaskRegions, ZeroInsideCountedFromTheTop) {
  auto img = Blank(5, 3);
  // Columns 1..2 of the two top rows.
  const platform::PolygonRegion rect({{1, 0}, {3, 0}, {3, 2}, {1, 2}});
  img->SetMaskFromRegion(rect);
  EXPECT_TRUE(img->maskDirty);
  for (int y = 0; y < 3; ++y) {
    for (int x = 0; x < 5; ++x) {
      const bool inside = x >= 1 && x <= 2 && y >= 1;  // buffer rows 1 and 2
      EXPECT_EQ(MaskAt(*img, x, y), inside ? 0 : 255) << x << "," << y;
    }
    EXPECT_EQ(img->maskPixels[16 * static_cast<std::size_t>(y) + 15], 255) << "padding";
  }
  // A membership test gives the same.
  auto other = Blank(5, 3);
  // The membership callback is asked in the same top-down coordinates as the polygon, and it must
  // yield identical bytes, padding included.
  other->SetMaskFromRegion([](int x, int y) { return x >= 1 && x <= 2 && y <= 1; });
  EXPECT_EQ(LayerBytes(*other, other->maskPixels), LayerBytes(*img, img->maskPixels));
  // An empty region, and one far outside the picture.
  img->SetMaskFromRegion(platform::PolygonRegion());
  // 48 is 3 rows of stride 16. Nothing inside means 255 everywhere, including the padding.
  EXPECT_EQ(LayerBytes(*img, img->maskPixels), std::vector<BYTE>(48, 255));
  img->SetMaskFromRegion(platform::PolygonRegion({{-50, -50}, {-40, -50}, {-40, 90}}));
  EXPECT_EQ(LayerBytes(*img, img->maskPixels), std::vector<BYTE>(48, 255));
}

TEST(MaskRegions, IntersectionKeepsTheSmaller) {
  auto img = Blank(5, 3);
  const platform::PolygonRegion rect({{0, 0}, {2, 0}, {2, 1}, {0, 1}});
  // The rectangle covers columns 0..1 of the top row, which is buffer row 2. Only those two pixels
  // get 0, and every other pixel gets 255.
  img->IntersectMaskRegion(rect);  // no mask yet: a plain build
  EXPECT_EQ(MaskAt(*img, 0, 2), 0);
  EXPECT_EQ(MaskAt(*img, 0, 1), 255);
  img->SetMaskLevel(100);
  // Against level 100, pixels inside become min(100, 0) = 0 and those outside become min(100, 255)
  // = 100. The padding stays at min(0, 255) = 0, because the region's padding is 255 and the
  // level's is 0.
  img->IntersectMaskRegion(rect);
  EXPECT_EQ(MaskAt(*img, 1, 2), 0);
  EXPECT_EQ(MaskAt(*img, 2, 2), 100);
  EXPECT_EQ(MaskAt(*img, 0, 0), 100);
  EXPECT_EQ(img->maskPixels[15], 0);
}

TEST(MaskInvert, TwiceRestoresAndPaddingIsKept) {
  auto img = Blank(5, 2);
  // Over rows 0..1 the ramp puts 30 on row 0 and 220 on row 1. Inverting gives 255 - x, which is
  // 225 and 35.
  img->SetMaskVerticalGradient(0, 1, 30, 220);
  // A marked padding byte shows that inversion touches pixel bytes only.
  img->maskPixels[15] = 7;
  const auto before = LayerBytes(*img, img->maskPixels);
  img->maskDirty = 0;
  img->InvertMask();
  EXPECT_TRUE(img->maskDirty);
  EXPECT_EQ(MaskAt(*img, 0, 0), 225);
  EXPECT_EQ(MaskAt(*img, 0, 1), 35);
  EXPECT_EQ(img->maskPixels[15], 7);
  img->InvertMask();
  EXPECT_EQ(LayerBytes(*img, img->maskPixels), before);
  CRkImage none;
  // An image without a mask stays without one after InvertMask.
  none.InvertMask();
  EXPECT_FALSE(none.maskPixels);
}

TEST(OverlayColours, ChangesAreClampedSums) {
  auto img = MakeImage(2, 1, [](int x, int) { return Bgr{100, 100, 100 - x}; });
  img->CopyRecordToOver();
  // Pixel 0 is (b100, g100, r100). Red 100 + 300 clamps to 255, blue 100 - 300 clamps to 0, and
  // green is unchanged.
  img->ChangeOverRGB(300, 0, -300);
  EXPECT_EQ(PixelAt(*img, img->overPixels, 0, 0), (Bgr{0, 100, 255}));
  EXPECT_TRUE(img->overDirty);

  img->CopyRecordToOver();
  img->ChangeOverCMY(10, 0, 0);
  // A cyan amount of 10 raises blue and green by 10 each and lowers red by three times 10, giving
  // 70.
  EXPECT_EQ(PixelAt(*img, img->overPixels, 0, 0), (Bgr{110, 110, 70}));

  // Each of the three steps is clamped before the next.
  img->CopyRecordToOver();
  // Cyan: red 100 - 180 -> 0, green and blue 160. Magenta: red 0 + 60 = 60
  // (not 100 - 180 + 60), green 160 - 180 -> 0, blue 220.
  img->ChangeOverCMY(60, 60, 0);
  EXPECT_EQ(PixelAt(*img, img->overPixels, 0, 0), (Bgr{220, 0, 60}));

  // Byte and short are added in 16 bits: 100 + 32767 wraps below zero.
  img->CopyRecordToOver();
  img->ChangeOverRGB(0, 32767, 0);
  // 100 + 32767 wraps to a negative value in 16 bits, and the clamp then turns it into 0.
  EXPECT_EQ(PixelAt(*img, img->overPixels, 0, 0).g, 0);
}

TEST(OverlayColours, MissingOverlayIsReported) {
  auto img = Blank(2, 2);
  // ScopedMessages collects the message texts in the order they are reported.
  ScopedMessages messages;
  img->ChangeOverCMY(1, 2, 3);
  img->ChangeOverHSB(1, 2, 3);
  img->ColorOverAverage(1, 2, 3);
  EXPECT_EQ(messages.texts,
            (std::vector<std::string>{
                kNoOverRGB, kNoOverRGB, kNoOverRGB,
                "void CRkImage::ChangeOverHSB(short hue, short sat, short bri) overPixelsが存在しません。",
                "void CRkImage::ColorOverAverage(BYTE red, BYTE green, BYTE blue) overPixelsが存在しません。"}));
  // None of the three calls creates an overlay or marks one dirty.
  EXPECT_FALSE(img->overPixels);
  EXPECT_FALSE(img->overDirty);
}

TEST(OverlayColours, MeanColourShifts) {
  // Background pixels (b10, g20, r30) and (b20, g40, r50): means b15, g30, r40.
  auto img = MakeImage(2, 1, [](int x, int) { return x == 0 ? Bgr{10, 20, 30} : Bgr{20, 40, 50}; });
  img->CopyRecordToBackground();
  // Each channel moves by target minus background mean. Red gets 100 - 40 = +60 and green gets 0 -
  // 30 = -30. So pixel 0 has green 20 - 30 clamped to 0 and red 30 + 60 = 90, while pixel 1 has
  // green 10 and red 110.
  img->SetOverFromAverage(100, 0, 15);
  EXPECT_TRUE(img->overDirty);
  EXPECT_EQ(PixelAt(*img, img->overPixels, 0, 0), (Bgr{10, 0, 90}));
  EXPECT_EQ(PixelAt(*img, img->overPixels, 1, 0), (Bgr{20, 10, 110}));

  // The background's own mean copies it.
  img->SetOverFromAverage(40, 30, 15);
  EXPECT_EQ(PixelAt(*img, img->overPixels, 0, 0), (Bgr{10, 20, 30}));
  EXPECT_EQ(PixelAt(*img, img->overPixels, 1, 0), (Bgr{20, 40, 50}));

  // In place on the overlay: means b15, g30, r40 again; blue moves by +5.
  img->ColorOverAverage(40, 30, 20);
  EXPECT_EQ(PixelAt(*img, img->overPixels, 0, 0), (Bgr{15, 20, 30}));
  EXPECT_EQ(PixelAt(*img, img->overPixels, 1, 0), (Bgr{25, 40, 50}));
}

TEST(OverlayColours, CyanMagentaYellowFromTheBackground) {
  auto img = MakeImage(1, 1, [](int, int) { return Bgr{100, 100, 100}; });
  img->CopyRecordToBackground();
  // From the expected bytes, a cyan amount c adds c to blue and green and subtracts 3c from red.
  // Magenta and yellow do the same with green and blue as the lowered channel.
  img->SetOverFromCMY(10, 20, 5);
  // blue 100 + 10 + 20 - 15, green 100 + 10 + 5 - 60, red 100 + 20 + 5 - 30.
  EXPECT_EQ(PixelAt(*img, img->overPixels, 0, 0), (Bgr{115, 55, 95}));
  // Only the overlay is written, and the background keeps its bytes.
  EXPECT_EQ(PixelAt(*img, img->backPixels, 0, 0), (Bgr{100, 100, 100}));
}

TEST(OverlayColours, HueSaturationBrightness) {
  // R 200, G 100, B 50: luma 124.5.
  auto img = MakeImage(1, 1, [](int, int) { return Bgr{50, 100, 200}; });
  img->CopyRecordToOver();
  img->ChangeOverHSB(0, -255, 10);  // no chroma left: every channel is the luma
  // Luma is 0.3 * 200 + 0.59 * 100 + 0.11 * 50 = 124.5. Adding 10 gives 134.5, which truncates to
  // 134.
  EXPECT_EQ(PixelAt(*img, img->overPixels, 0, 0), (Bgr{134, 134, 134}));

  img->CopyRecordToOver();
  img->ChangeOverHSB(0, 0, 0);
  Bgr p = PixelAt(*img, img->overPixels, 0, 0);
  // With no change the channels only need to come back within one, allowing for rounding in the
  // conversion and back.
  EXPECT_NEAR(p.b, 50, 1);
  EXPECT_NEAR(p.g, 100, 1);
  EXPECT_NEAR(p.r, 200, 1);

  // Half a turn mirrors each channel about the luma: 2Y - X.
  img->CopyRecordToOver();
  img->ChangeOverHSB(180, 0, 0);
  p = PixelAt(*img, img->overPixels, 0, 0);
  EXPECT_NEAR(p.b, 199, 1);
  EXPECT_NEAR(p.g, 149, 1);
  EXPECT_NEAR(p.r, 49, 1);
}

TEST(OverlayColours, LightenKeepsTheLargerByteRowByRow) {
  platform::HeadlessFrame frame;
  platform::ScopedFrame scope(&frame);
  // In background pixel (x,y), blue is x * 100, green is y * 50 and red is 60.
  auto img = MakeImage(2, 3, [](int x, int y) { return Bgr{x * 100, y * 50, 60}; });
  img->CopyRecordToBackground();
  img->LightenOver();  // no overlay yet: a zero one, so the background
  EXPECT_EQ(LayerBytes(*img, img->overPixels), LayerBytes(*img, img->backPixels));
  SetPixel(*img, img->overPixels, 0, 0, Bgr{30, 0, 200});
  // Cleared so that the second call alone has to set it.
  img->overDirty = 0;
  img->LightenOver();
  // The byte-wise maximum of overlay (30, 0, 200) and background (0, 0, 60) keeps the overlay's
  // bytes. At (1,2) the overlay equals the background.
  EXPECT_EQ(PixelAt(*img, img->overPixels, 0, 0), (Bgr{30, 0, 200}));
  EXPECT_EQ(PixelAt(*img, img->overPixels, 1, 2), (Bgr{100, 100, 60}));
  EXPECT_TRUE(img->overDirty);
  // Position 6 matches one step for each of the 3 rows in each of the two calls.
  EXPECT_EQ(frame.pos, 6);
  EXPECT_FALSE(frame.frameEnabled);
}
