// Colour statistics, resampling, colour shifts, the white canvas and pasting,
// checked against small cases worked out by hand.
#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <cmath>

#include "image/RkImage.h"
#include "platform/core/FrameServices.h"
#include "support/TestSupport.h"

using testing_support::Bgr;
using testing_support::LayerBytes;
using testing_support::MakeImage;
using testing_support::PixelAt;

TEST(ColourMeasures, HueChromaLuma) {
  EXPECT_NEAR(CRkImage::HueOf(0, 0, 255), -7.0458, 1e-4);
  EXPECT_NEAR(CRkImage::HueOf(255, 0, 0), 113.1986, 1e-4);
  EXPECT_NEAR(CRkImage::ChromaOf(100, 100, 100), 0.0, 1e-9);
  EXPECT_NEAR(CRkImage::ChromaOf(0, 0, 255), 228.6769, 1e-3);  // sqrt(226.95^2 + 28.05^2)
  EXPECT_NEAR(CRkImage::LumaOf(255, 255, 255), 255.0, 1e-9);
  EXPECT_NEAR(CRkImage::LumaOf(10, 20, 30), 18.1, 1e-9);
}

TEST(ColourStats, MeansOfTheRecord) {
  platform::HeadlessFrame frame;
  platform::ScopedFrame scope(&frame);
  auto img = MakeImage(2, 2, [](int x, int y) { return x == 0 ? Bgr{255, 0, 0} : Bgr{255, 0, y * 100}; });
  img->ComputeColorStats();
  EXPECT_DOUBLE_EQ(img->meanBlue, 255.0);
  EXPECT_DOUBLE_EQ(img->meanGreen, 0.0);
  EXPECT_DOUBLE_EQ(img->meanRed, 25.0);
  EXPECT_NEAR(img->meanLuma, 0.30 * 25 + 0.11 * 255, 1e-9);
  EXPECT_EQ(frame.pumpCalls, 2);
  EXPECT_EQ(frame.pos, 0);
  auto blue = MakeImage(3, 1, [](int, int) { return Bgr{255, 0, 0}; });
  blue->ComputeColorStats();
  EXPECT_NEAR(blue->meanHue, -7.0458, 1e-4);
  // No pixels: no 0 / 0.
  CRkImage empty;
  empty.recordPixels = empty.NewLayer();
  empty.ComputeColorStats();
  EXPECT_EQ(empty.meanRed, 0.0);
  EXPECT_FALSE(std::isnan(empty.meanHue));
}

TEST(ResizeAverage, HalvingAHundredIsASampling) {
  // sx = 50 / 99: blocks of one pixel at columns trunc(j * 1.98).
  auto img = MakeImage(100, 100, [](int x, int y) { return Bgr{x, y, 7}; });
  img->ResizeAverage(50, 50);
  EXPECT_EQ(img->width, 50);
  EXPECT_EQ(img->height, 50);
  const int cols[] = {0, 1, 3, 5, 7};
  for (int j = 0; j < 5; ++j) {
    EXPECT_EQ(PixelAt(*img, img->recordPixels, j, 0), (Bgr{cols[j], 0, 7})) << j;
    EXPECT_EQ(PixelAt(*img, img->recordPixels, 0, j), (Bgr{0, cols[j], 7})) << j;
  }
}

TEST(ResizeAverage, ATenthAveragesNineByNineBlocks) {
  platform::HeadlessFrame frame;
  platform::ScopedFrame scope(&frame);
  // Blocks start at trunc(j * 9.9) and hold 9 pixels, so a block of columns
  // c..c+8 averages to c + 4; rows count from the bottom.
  auto img = MakeImage(100, 100, [](int x, int y) { return Bgr{x, y, 200}; });
  img->ResizeAverage(10, 10);
  const int starts[] = {0, 9, 19, 29, 39, 49, 59, 69, 79, 89};
  for (int j = 0; j < 10; ++j) {
    EXPECT_EQ(PixelAt(*img, img->recordPixels, j, 3).b, starts[j] + 4) << j;
    EXPECT_EQ(PixelAt(*img, img->recordPixels, 3, j).g, starts[j] + 4) << j;
    EXPECT_EQ(PixelAt(*img, img->recordPixels, j, j).r, 200);
  }
  EXPECT_EQ(frame.pos, 10);
  EXPECT_EQ(frame.pumpCalls, 10);
  EXPECT_EQ(frame.disableCalls, 0);
  // The background keeps the old picture at the old size.
  EXPECT_EQ(img->backPixels[300 * 99 + 3 * 99], 99);
}

TEST(ResizeAverage, IntegerMeansAndDegenerateSizes) {
  // 3 x 2 to 1 x 1: sx = 1 / 2, blocks of 2 x 2 at the bottom-left.
  auto img = MakeImage(3, 3, [](int x, int y) { return Bgr{x * 3 + y, 10 * y, 1 + x}; });
  img->ResizeAverage(1, 1);
  // Blue (0 + 3 + 1 + 4) / 4 = 2, green (0 + 0 + 10 + 10) / 4 = 5, red (1 + 2 + 1 + 2) / 4 = 1.
  EXPECT_EQ(PixelAt(*img, img->recordPixels, 0, 0), (Bgr{2, 5, 1}));

  // A new side of 0 changes nothing.
  auto same = MakeImage(4, 4, [](int x, int y) { return Bgr{x, y, 0}; });
  const auto before = LayerBytes(*same, same->recordPixels);
  same->ResizeAverage(0, 2);
  same->ResizeBilinear(2, -1);
  EXPECT_EQ(same->width, 4);
  EXPECT_EQ(LayerBytes(*same, same->recordPixels), before);

  // Equal sides (outside the callers' range) give blocks of one pixel at
  // trunc(j * 3 / 4), never 0 / 0; so does a one-pixel-wide tile.
  same->ResizeAverage(4, 4);
  const int c[] = {0, 0, 1, 2};
  for (int i = 0; i < 4; ++i)
    for (int j = 0; j < 4; ++j) EXPECT_EQ(PixelAt(*same, same->recordPixels, j, i), (Bgr{c[j], c[i], 0}));
  auto thin = MakeImage(1, 3, [](int, int y) { return Bgr{y * 100, 0, 0}; });
  thin->ResizeAverage(1, 2);
  EXPECT_EQ(PixelAt(*thin, thin->recordPixels, 0, 0).b, 0);
  EXPECT_EQ(PixelAt(*thin, thin->recordPixels, 0, 1).b, 100);
}

TEST(ResizeBilinear, TwoByTwoToFourByFour) {
  platform::HeadlessFrame frame;
  platform::ScopedFrame scope(&frame);
  // Blue: P(0,0) = 0, P(1,0) = 100, P(0,1) = 200, P(1,1) = 40; green flat 10.
  const int p[2][2] = {{0, 100}, {200, 40}};  // [row][column]
  auto img = MakeImage(2, 2, [&](int x, int y) { return Bgr{p[y][x], 10, 250}; });
  img->ResizeBilinear(4, 4);
  // sx = sy = 4: the weights are quarters.
  struct Case {
    int j, i, blue;
  };
  const Case cases[] = {
      {0, 0, 0},   {1, 0, 25},  {2, 0, 50}, {3, 0, 75}, {0, 1, 50}, {0, 3, 150},
      {1, 1, 58},  // 18.75 + 37.5 + 2.5
      {2, 2, 85},  // 25 + 50 + 10
      {3, 3, 78},  // 18.75 + 37.5 + 22.5
      {3, 1, 76},  // 56.25 + 12.5 + 7.5
  };
  for (const Case& c : cases) {
    const Bgr px = PixelAt(*img, img->recordPixels, c.j, c.i);
    EXPECT_EQ(px.b, c.blue) << c.j << "," << c.i;
    EXPECT_EQ(px.g, 10);
    EXPECT_EQ(px.r, 250);
  }
  EXPECT_EQ(frame.pumpCalls, 4);
  EXPECT_EQ(frame.pos, 0);
}

TEST(ResizeBilinear, TheTermOrderDecidesWhereAFlatTileLosesOne) {
  // A flat 255 tile from 3 x 3 to 5 x 5. Summing (P x (1 - tx)) x (1 - ty) and
  // its siblings left to right falls just below 255 at these six pixels (worked
  // out in IEEE double arithmetic); grouping the weights first would not.
  auto img = MakeImage(3, 3, [](int, int) { return Bgr{255, 255, 255}; });
  img->ResizeBilinear(5, 5);
  const std::pair<int, int> low[] = {{3, 1}, {3, 2}, {2, 3}, {3, 3}, {4, 3}, {3, 4}};
  for (int i = 0; i < 5; ++i)
    for (int j = 0; j < 5; ++j) {
      const bool isLow = std::find(std::begin(low), std::end(low), std::pair<int, int>{j, i}) != std::end(low);
      EXPECT_EQ(PixelAt(*img, img->recordPixels, j, i).b, isLow ? 254 : 255) << j << "," << i;
    }
}

TEST(ResizeBilinear, AnchoredAtTheBottomRow) {
  // Buffer rows (from the bottom) 0, 90, 180 to four rows: sy = 4 / 2, so the
  // new rows read old rows 0, 0.5, 1 and 1.5; the top row of the old picture
  // is never reached.
  auto img = MakeImage(2, 3, [](int, int y) { return Bgr{90 * y, 7, 250}; });
  img->ResizeBilinear(2, 4);
  const int want[] = {0, 45, 90, 135};
  for (int i = 0; i < 4; ++i)
    for (int j = 0; j < 2; ++j)
      EXPECT_EQ(PixelAt(*img, img->recordPixels, j, i), (Bgr{want[i], 7, 250})) << j << "," << i;
}

TEST(ResizeBilinear, EveryByteAsThePixelByPixelFormula) {
  // The resampling shares work between rows and runs in vector lanes; every
  // byte must still equal the formula evaluated pixel by pixel in its order:
  // ((P00 (1 - tx)) (1 - ty) + (P10 tx) (1 - ty)) + (P01 (1 - tx)) ty + (P11 tx) ty.
  struct Size {
    int w0, h0, w1, h1;
  };
  const Size sizes[] = {{120, 90, 300, 225}, {7, 5, 23, 11},   {33, 17, 16, 40}, {5, 9, 3, 20},
                        {2, 2, 17, 3},       {40, 30, 41, 29}, {9, 9, 9, 9}};
  unsigned seed = 3;
  // Random pictures, and flat white ones, where the grouping of the factors
  // decides which bytes fall to 254.
  for (const bool flat : {false, true})
    for (const Size& z : sizes) {
      SCOPED_TRACE(std::to_string(z.w0) + "x" + std::to_string(z.h0) + " to " + std::to_string(z.w1) + "x" +
                   std::to_string(z.h1) + (flat ? " flat" : ""));
      auto img = flat ? MakeImage(z.w0, z.h0,
                                  [](int, int) {
                                    return Bgr{255, 255, 255};
                                  })
                      : testing_support::MakePatternImage(z.w0, z.h0, seed++);
      img->ResizeBilinear(z.w1, z.h1);
      ASSERT_EQ(img->width, z.w1);
      const double sx = z.w1 / (z.w0 - 1.0), sy = z.h1 / (z.h0 - 1.0);
      int mismatches = 0;
      for (int i = 0; i < z.h1; ++i) {
        const double fy = i / sy;
        const int y0 = static_cast<int>(fy);
        const double ty = fy - y0;
        for (int j = 0; j < z.w1; ++j) {
          const double fx = j / sx;
          const int x0 = static_cast<int>(fx);
          const double tx = fx - x0;
          // The background keeps the old picture at the old size.
          auto old = [&](int x, int y) {
            const BYTE* p =
                img->backPixels.get() + CRkImage::StrideOf(z.w0) * static_cast<size_t>(y) + 3 * static_cast<size_t>(x);
            return Bgr{p[0], p[1], p[2]};
          };
          const Bgr p00 = old(x0, y0), p10 = old(x0 + 1, y0), p01 = old(x0, y0 + 1), p11 = old(x0 + 1, y0 + 1);
          auto at = [&](int a, int b, int c, int d) {
            return static_cast<int>(a * (1 - tx) * (1 - ty) + b * tx * (1 - ty) + c * (1 - tx) * ty + d * tx * ty);
          };
          const Bgr want{at(p00.b, p10.b, p01.b, p11.b), at(p00.g, p10.g, p01.g, p11.g),
                         at(p00.r, p10.r, p01.r, p11.r)};
          if (PixelAt(*img, img->recordPixels, j, i) != want) ++mismatches;
        }
      }
      EXPECT_EQ(mismatches, 0);
    }
}

TEST(ResizeBilinear, OnePixelWideTileReadsOnlyItsColumn) {
  auto img = MakeImage(1, 3, [](int, int y) { return Bgr{y * 100, 0, 0}; });
  img->ResizeBilinear(4, 4);
  // sy = 2: rows 0, 0.5, 1, 1.5 of the old picture.
  const int want[] = {0, 50, 100, 150};
  for (int i = 0; i < 4; ++i)
    for (int j = 0; j < 4; ++j) EXPECT_EQ(PixelAt(*img, img->recordPixels, j, i).b, want[i]) << j << "," << i;
}

TEST(ToGray, WeightsGreenRedBlue) {
  platform::HeadlessFrame frame;
  platform::ScopedFrame scope(&frame);
  auto img = MakeImage(2, 1, [](int x, int) { return x == 0 ? Bgr{30, 20, 10} : Bgr{50, 100, 200}; });
  img->ToGray();
  EXPECT_EQ(PixelAt(*img, img->recordPixels, 0, 0), (Bgr{18, 18, 18}));     // 11.8 + 3 + 3.3
  EXPECT_EQ(PixelAt(*img, img->recordPixels, 1, 0), (Bgr{124, 124, 124}));  // 59 + 60 + 5.5
  EXPECT_EQ(PixelAt(*img, img->backPixels, 1, 0), (Bgr{50, 100, 200}));
  EXPECT_EQ(frame.pumpCalls, 1);
  EXPECT_EQ(frame.pos, 0);
  EXPECT_FALSE(frame.frameEnabled);
  EXPECT_EQ(frame.waitDepth, 0);
}

TEST(ShiftToColor, MovesTheMeanByAPercentage) {
  auto flat = [] { return MakeImage(3, 2, [](int, int) { return Bgr{100, 100, 100}; }); };
  auto a = flat();
  a->ShiftToColor(RGB(200, 0, 100), 0);
  EXPECT_EQ(PixelAt(*a, a->recordPixels, 2, 1), (Bgr{100, 100, 100}));
  a->ShiftToColor(RGB(200, 0, 100), 100);
  EXPECT_EQ(PixelAt(*a, a->recordPixels, 2, 1), (Bgr{100, 0, 200}));
  auto b = flat();
  b->ShiftToColor(RGB(200, 0, 100), 50);
  // Red (50 * 200 + 50 * 100) * 0.01, green (50 * 0 + 50 * 100) * 0.01.
  EXPECT_EQ(PixelAt(*b, b->recordPixels, 0, 0), (Bgr{100, 50, 150}));
  // Means divide in integers: red 10 and 11 have the mean 10.
  auto c = MakeImage(2, 1, [](int x, int) { return Bgr{0, 0, 10 + x}; });
  c->ShiftToColor(RGB(20, 0, 0), 100);
  EXPECT_EQ(PixelAt(*c, c->recordPixels, 0, 0).r, 20);
  EXPECT_EQ(PixelAt(*c, c->recordPixels, 1, 0).r, 21);
}

TEST(StretchChannel, MapsOneChannelAndBlends) {
  auto img = MakeImage(3, 1, [](int x, int) { return Bgr{x * 100, 7, 255 - x * 100}; });
  // Red 255, 155, 55; blue 0, 100, 200.
  img->StretchChannel(0, 255, 255, 255, 1, 100);  // the range becomes 254..255
  EXPECT_EQ(PixelAt(*img, img->recordPixels, 0, 0), (Bgr{0, 7, 255}));
  EXPECT_EQ(PixelAt(*img, img->recordPixels, 1, 0), (Bgr{100, 7, 0}));
  img->CopyBackgroundToOver();
  img->CopyOverToRecord();
  img->StretchChannel(0, 100, 0, 200, 3, 50);
  // Blue 100: (50 * 50 + 100 * 50) * 0.01 = 75; blue 200: (100 * 50 + 200 * 50) * 0.01 = 150.
  EXPECT_EQ(PixelAt(*img, img->recordPixels, 1, 0), (Bgr{75, 7, 155}));
  EXPECT_EQ(PixelAt(*img, img->recordPixels, 2, 0), (Bgr{150, 7, 55}));
  const auto before = LayerBytes(*img, img->recordPixels);
  img->StretchChannel(0, 100, 0, 200, 0, 50);
  EXPECT_EQ(LayerBytes(*img, img->recordPixels), before);
}

TEST(Canvas, CreateWhiteAndFillWhite) {
  CRkImage img;
  img.CreateWhite(5, 1);
  EXPECT_EQ(img.width, 5);
  EXPECT_EQ(img.height, 1);
  std::vector<BYTE> want(15, 255);
  want.push_back(0);
  EXPECT_EQ(LayerBytes(img, img.recordPixels), want);
  EXPECT_EQ(img.bytesPerPixel, 0) << "the caller keeps the pixel step";
  img.recordPixels[3] = 1;
  img.FillWhite();
  EXPECT_EQ(LayerBytes(img, img.recordPixels), want);
}

TEST(Canvas, CreateWhiteSeesTheStopEveryFewRows) {
  // A poster sheet is hundreds of megabytes of fresh memory: a termination
  // signal must not wait for the whole of it to be painted.
  std::atomic<bool> stop = true;
  CRkImage img;
  EXPECT_FALSE(img.CreateWhite(5, 300, &stop));
  EXPECT_EQ(img.width, 5);
  EXPECT_EQ(img.height, 300);
  ASSERT_NE(img.recordPixels, nullptr);
  stop = false;
  EXPECT_TRUE(img.CreateWhite(5, 300, &stop));
  std::vector<BYTE> want;
  for (int r = 0; r < 300; ++r) {
    want.insert(want.end(), 15, 255);
    want.push_back(0);
  }
  EXPECT_EQ(LayerBytes(img, img.recordPixels), want);
}

TEST(PasteBlock, AnchoredAtTheBottomLeftAndClipped) {
  // A 2 x 2 block: (0,0) 11, (1,0) 22, (0,1) 33, (1,1) 44 in every byte; rows of 8 bytes.
  const BYTE block[16] = {11, 11, 11, 22, 22, 22, 0, 0, 33, 33, 33, 44, 44, 44, 0, 0};
  auto fresh = [] {
    auto img = std::make_unique<CRkImage>();
    img->CreateWhite(4, 3);
    return img;
  };
  auto img = fresh();
  img->PasteBlock(1, 1, 2, 2, block);
  EXPECT_EQ(PixelAt(*img, img->recordPixels, 1, 1).b, 11);
  EXPECT_EQ(PixelAt(*img, img->recordPixels, 2, 1).b, 22);
  EXPECT_EQ(PixelAt(*img, img->recordPixels, 1, 2).b, 33);
  EXPECT_EQ(PixelAt(*img, img->recordPixels, 2, 2).b, 44);
  EXPECT_EQ(PixelAt(*img, img->recordPixels, 0, 0).b, 255);
  EXPECT_EQ(PixelAt(*img, img->recordPixels, 3, 1).b, 255);

  auto corner = fresh();
  corner->PasteBlock(3, 2, 2, 2, block);
  corner->PasteBlock(-1, -1, 2, 2, block);
  EXPECT_EQ(PixelAt(*corner, corner->recordPixels, 3, 2).b, 11);
  EXPECT_EQ(PixelAt(*corner, corner->recordPixels, 0, 0).b, 44);
  EXPECT_EQ(PixelAt(*corner, corner->recordPixels, 1, 0).b, 255);
}
