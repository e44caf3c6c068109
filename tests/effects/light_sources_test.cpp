/*
 * Checks the light-source effects of CRkImage by applying each one to a small picture and reading
 * the record layer with Rec, comparing it against fixed colours or against the untouched
 * background layer from Back. The sphere and laser cases follow one pattern: the full light colour
 * up to the inner radius, a straight-line blend from light to picture across the ring, and the
 * picture from the outer radius on. Further tests check the frame bands, one progress step per row
 * with the record written in place, and extreme integer arguments.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <vector>

#include "effects/EffectsTestUtil.h"

using effects_test::Back;
using effects_test::Rec;
using effects_test::Uniform;
using testing_support::Bgr;
using testing_support::LayerBytes;
using testing_support::MakePatternImage;

namespace {

// Bgr lists blue first, so kLight is what the effects should produce for the red, green, blue
// arguments 200, 50, 0.
const Bgr kGrey{100, 100, 100};
// Light colour red 200, green 50, blue 0.
const Bgr kLight{0, 50, 200};

}  // namespace

TEST(AddLightSphere, DiscRingAndPictureAlongARow) {
  // Centre (5, 1), solid disc below 2, ring of width 3 out to 5, on grey 100.
  auto img = Uniform(11, 3, kGrey);
  img->AddLightSphere(5, 1, 5, 2, 200, 50, 0);
  struct Case {
    int x, y;
    Bgr expected;
  };
  const Case cases[] = {
      {5, 1, kLight},           // d = 0
      {4, 1, kLight},           // d = 1, inside the disc
      {7, 1, kLight},           // d = 2 = innerRadius: the ring formula gives the colour
      {8, 1, {33, 66, 166}},    // d = 3: B/3 + 2L/3, truncated
      {9, 1, {66, 83, 133}},    // d = 4: 2B/3 + L/3
      {10, 1, kGrey},           // d = 5 = outerRadius: the picture
      {0, 1, kGrey},            // beyond
      {7, 2, {7, 53, 192}},     // d = sqrt(5) = 2.236: B x 0.236 / 3 + L x 2.764 / 3
  };
  for (const Case& c : cases) EXPECT_EQ(Rec(*img, c.x, c.y), c.expected) << c.x << "," << c.y;
}

TEST(AddLightSphere, ZeroInnerRadiusStillLightsTheCentreThroughTheRing) {
  auto img = Uniform(3, 3, kGrey);
  img->AddLightSphere(1, 1, 2, 0, 200, 50, 0);
  EXPECT_EQ(Rec(*img, 1, 1), kLight);
  // d = 1: half way.
  EXPECT_EQ(Rec(*img, 0, 1), (Bgr{50, 75, 150}));

  auto dark = Uniform(3, 3, kGrey);
  // An outer radius of 0 lights nothing, not even the centre, so the record equals the background.
  dark->AddLightSphere(1, 1, 0, 0, 200, 50, 0);
  EXPECT_EQ(LayerBytes(*dark, dark->recordPixels), LayerBytes(*dark, dark->backPixels));
}

TEST(AddLightCrossLaser, LightsBothDiagonalsAndFadesAcrossThem) {
  auto img = Uniform(11, 11, kGrey);
  // With d = √3 across the ring from 1 to 3, the picture's share is (√3 − 1) / 2 ≈ 0.366: blue is
  // trunc(36.6) = 36 and red trunc(36.6 + 200 × 0.634) = 163.
  img->AddLightCrossLaser(5, 5, 3, 1, 200, 50, 0);
  // Both diagonals through (5, 5) get the plain light colour right up to the picture's edge, well
  // beyond the outer radius of 3.
  for (int t = -5; t <= 5; ++t) {
    EXPECT_EQ(Rec(*img, 5 + t, 5 + t), kLight) << t;
    EXPECT_EQ(Rec(*img, 5 + t, 5 - t), kLight) << t;
  }
  // dx = 2, dy = 0: d = 2, half way through the ring of width 2.
  EXPECT_EQ(Rec(*img, 7, 5), (Bgr{50, 75, 150}));
  // dx = 2, dy = 1: d = sqrt(3).
  EXPECT_EQ(Rec(*img, 7, 6), (Bgr{36, 68, 163}));
  // dx = 3, dy = 0: d = 3 = outerRadius.
  EXPECT_EQ(Rec(*img, 8, 5), kGrey);
}

TEST(PictureFrame, LeftAndBottomBandsAreOnePixelWiderThanRightAndTop) {
  const Bgr frameColour{30, 20, 10};
  struct Case {
    int band;
    std::vector<int> framedColumns;  // also the framed rows
  };
  const Case cases[] = {
      {0, {}},
      {1, {0}},
      {3, {0, 1, 2, 8, 9}},
  };
  for (const Case& c : cases) {
    auto img = MakePatternImage(10, 10);
    // The arguments 10, 20, 30 come back as blue 30, green 20, red 10, the same red, green, blue
    // order the light effects take.
    img->PictureFrame(c.band, 10, 20, 30);
    auto framed = [&](int v) {
      return std::find(c.framedColumns.begin(), c.framedColumns.end(), v) != c.framedColumns.end();
    };
    for (int y = 0; y < 10; ++y) {
      for (int x = 0; x < 10; ++x) {
        // Columns and rows share one list because the expected frame is the same for both; ASSERT
        // stops the test at the first wrong pixel instead of reporting all hundred.
        const Bgr expected = framed(x) || framed(y) ? frameColour : Back(*img, x, y);
        ASSERT_EQ(Rec(*img, x, y), expected) << c.band << ": " << x << "," << y;
      }
    }
  }
}

TEST(LightSources, OneProgressStepPerRowAndTheRecordIsWrittenInPlace) {
  auto img = MakePatternImage(6, 7);
  const BYTE* record = img->recordPixels.get();
  platform::HeadlessFrame frame;
  // All three calls report to this one frame, so pos grows by the height of 7 with each effect.
  platform::ScopedFrame scope(&frame);
  img->AddLightSphere(2, 2, 4, 1, 1, 2, 3);
  EXPECT_EQ(frame.pos, 7);
  img->AddLightCrossLaser(2, 2, 4, 1, 1, 2, 3);
  EXPECT_EQ(frame.pos, 14);
  img->PictureFrame(2, 1, 2, 3);
  EXPECT_EQ(frame.pos, 21);
  EXPECT_EQ(img->recordPixels.get(), record);
  EXPECT_FALSE(frame.frameEnabled);
  EXPECT_EQ(frame.waitDepth, 0);
}

TEST(LightSources, DegenerateInputStaysDefined) {
  auto img = MakePatternImage(1, 1);
  img->recordPixels.reset();
  // With the record reset, a zero-radius sphere leaves a record equal to the background.
  img->AddLightSphere(0, 0, 0, 0, 9, 9, 9);
  EXPECT_EQ(LayerBytes(*img, img->recordPixels), LayerBytes(*img, img->backPixels));
  // Extreme centres and radii must not overflow; the single pixel ends up in the light colour 9,
  // 9, 9.
  img->AddLightSphere(INT_MAX, INT_MIN, INT_MAX, INT_MIN, 9, 9, 9);
  img->AddLightCrossLaser(INT_MIN, INT_MAX, INT_MIN, INT_MAX, 9, 9, 9);
  EXPECT_EQ(Rec(*img, 0, 0), (Bgr{9, 9, 9}));
  img->PictureFrame(INT_MIN, 9, 9, 9);
  // A band of INT_MAX covers the whole picture in the frame colour.
  img->PictureFrame(INT_MAX, 7, 7, 7);
  EXPECT_EQ(Rec(*img, 0, 0), (Bgr{7, 7, 7}));
}
