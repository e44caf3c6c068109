#include <gtest/gtest.h>

#include <climits>
#include <limits>
#include <string>
#include <vector>

#include "effects/EffectsTestUtil.h"
#include "platform/core/Random.h"

using effects_test::Back;
using effects_test::Rec;
using testing_support::Bgr;
using testing_support::LayerBytes;
using testing_support::MakeImage;
using testing_support::MakePatternImage;

// The generator seeded with 0 gives 38, 7719, 21238, 2437, 8855, ... With
// maxRun 4 the runs of a 6-pixel line are: L = 38 % 4 = 2 with
// D = 7719 % (2 / 2 + 1) = 1; then L = 21238 % 4 = 2 at 2; L = 2437 % 4 = 1 at
// 4; L = 8855 % 4 = 3 at 5 (cut at the edge).

namespace {

using Method = void (CRkImage::*)(int, double, int, int);

struct Named {
  const char* name;
  Method method;
};

const Named kAll[] = {
    {"PileRowsPeakLeft", &CRkImage::PileRowsPeakLeft},
    {"PileRowsPeakRight", &CRkImage::PileRowsPeakRight},
    {"PileColumnsPeakTop", &CRkImage::PileColumnsPeakTop},
    {"PileColumnsPeakBottom", &CRkImage::PileColumnsPeakBottom},
    {"BrightnessPileRowsPeakLeft", &CRkImage::BrightnessPileRowsPeakLeft},
    {"BrightnessPileRowsPeakRight", &CRkImage::BrightnessPileRowsPeakRight},
    {"BrightnessPileColumnsPeakTop", &CRkImage::BrightnessPileColumnsPeakTop},
    {"BrightnessPileColumnsPeakBottom", &CRkImage::BrightnessPileColumnsPeakBottom},
};

// Blue 100 + i, green 240 + i, red i along the line (i the column or row).
Bgr Ramp(int i) { return Bgr{100 + i, 240 + i, i}; }

std::vector<Bgr> RowOf(const CRkImage& img) {
  std::vector<Bgr> out;
  for (int x = 0; x < img.width; ++x) out.push_back(Rec(img, x, 0));
  return out;
}

std::vector<Bgr> ColumnOf(const CRkImage& img, int x) {
  std::vector<Bgr> out;
  for (int y = 0; y < img.height; ++y) out.push_back(Rec(img, x, y));
  return out;
}

}  // namespace

TEST(Piles, RowRunsTakeTheirFirstPixelsColourWithARamp) {
  // Runs: [0, 2) coloured from column D = 1 with ramp 1, 2; [2, 4) from
  // column 2 with ramp 0, 1; [4] from column 4; [5] from column 5.
  struct Case {
    Method method;
    std::vector<Bgr> expected;
  };
  const Case cases[] = {
      {&CRkImage::PileRowsPeakRight,
       {{111, 251, 11}, {121, 255, 21}, {102, 242, 2}, {112, 252, 12}, {104, 244, 4}, {105, 245, 5}}},
      // Peak at the left end: the ramp runs backwards within each run, and
      // the last run (length 3, cut) keeps only its index 2 at column 5.
      {&CRkImage::PileRowsPeakLeft,
       {{121, 255, 21}, {111, 251, 11}, {112, 252, 12}, {102, 242, 2}, {104, 244, 4}, {125, 255, 25}}},
      // Brightness piles keep each pixel's colour and add only the ramp.
      {&CRkImage::BrightnessPileRowsPeakRight,
       {{110, 250, 10}, {121, 255, 21}, {102, 242, 2}, {113, 253, 13}, {104, 244, 4}, {105, 245, 5}}},
  };
  for (const Case& c : cases) {
    auto img = MakeImage(6, 1, [](int x, int) { return Ramp(x); });
    (img.get()->*c.method)(4, 10.0, 1, 1);
    EXPECT_EQ(RowOf(*img), c.expected);
  }
}

TEST(Piles, DarkeningTruncatesTowardZeroAndStopsAtZero) {
  auto img = MakeImage(6, 1, [](int x, int) { return Ramp(x); });
  img->BrightnessPileRowsPeakRight(4, 2.5, 1, 0);
  // Ramps 2.5, 5, 0, 2.5, 0, 0.
  const std::vector<Bgr> expected = {{97, 237, 0}, {96, 236, 0}, {102, 242, 2}, {100, 240, 0}, {104, 244, 4},
                                     {105, 245, 5}};
  EXPECT_EQ(RowOf(*img), expected);
}

TEST(Piles, ColumnRunsShareTheBandsFirstColumnsColour) {
  // A band of 2 columns on a 2 x 6 picture; runs along buffer rows with the
  // draws above. Grey 50 + 20 y + x; darkening by 10 per step.
  auto grey = [](int v) { return Bgr{v, v, v}; };
  struct Case {
    Method method;
    std::vector<int> column;  // buffer rows 0..5, the same in both columns
  };
  const Case cases[] = {
      // Rows 0, 1 from row D = 1 (70) ramped 1, 2; rows 2, 3 from row 2 (90)
      // ramped 0, 1; row 4 (130); row 5 (150).
      {&CRkImage::PileColumnsPeakTop, {60, 50, 90, 80, 130, 150}},
      {&CRkImage::PileColumnsPeakBottom, {50, 60, 80, 90, 130, 130}},
  };
  for (const Case& c : cases) {
    auto img = MakeImage(2, 6, [&](int x, int y) { return grey(50 + 20 * y + x); });
    (img.get()->*c.method)(4, 10.0, 2, 0);
    std::vector<Bgr> expected;
    for (int v : c.column) expected.push_back(grey(v));
    EXPECT_EQ(ColumnOf(*img, 0), expected);
    EXPECT_EQ(ColumnOf(*img, 1), expected);
  }
}

TEST(Piles, FirstRunBeyondTheEdgeWritesNothing) {
  // maxRun 100: L = 38, D = 7719 % 20 = 19, beyond a 10-pixel line; the run
  // also covers the whole line, so nothing is written at all.
  for (const Named& m : kAll) {
    const bool columns = std::string(m.name).find("Columns") != std::string::npos;
    auto img = columns ? MakePatternImage(1, 10) : MakePatternImage(10, 1);
    img->recordPixels.reset();
    (img.get()->*m.method)(100, 3.0, 1, 1);
    EXPECT_EQ(LayerBytes(*img, img->recordPixels), std::vector<BYTE>(img->LayerSize(), 0)) << m.name;
  }
}

TEST(Piles, StepZeroBrightnessPilesCopyThePicture) {
  for (const Named& m : kAll) {
    if (std::string(m.name).rfind("Brightness", 0) != 0) continue;
    auto img = MakePatternImage(9, 7);
    img->recordPixels.reset();
    (img.get()->*m.method)(5, 0.0, 3, 1);
    EXPECT_EQ(LayerBytes(*img, img->recordPixels), LayerBytes(*img, img->backPixels)) << m.name;
  }
}

TEST(Piles, StepZeroPilesPaintFlatBarsFromTheBandsFirstLine) {
  // Every pixel of a row pile with band 3 takes a colour found in the first
  // row of its band; the rows of a band are identical.
  auto img = MakePatternImage(9, 7);
  img->PileRowsPeakLeft(5, 0.0, 3, 1);
  for (int y = 0; y < 7; ++y) {
    const int first = y / 3 * 3;
    for (int x = 0; x < 9; ++x) {
      const Bgr got = Rec(*img, x, y);
      EXPECT_EQ(got, Rec(*img, x, first));
      bool found = false;
      for (int s = 0; s < 9; ++s) found = found || got == Back(*img, s, first);
      EXPECT_TRUE(found) << x << "," << y;
    }
  }
}

TEST(Piles, RepeatableAndOneProgressStepPerBandLine) {
  for (const Named& m : kAll) {
    const bool columns = std::string(m.name).find("Columns") != std::string::npos;
    auto a = MakePatternImage(7, 5);
    auto b = MakePatternImage(7, 5);
    platform::HeadlessFrame frame;
    platform::ScopedFrame scope(&frame);
    (a.get()->*m.method)(6, 4.0, 2, 1);
    // Bands of 2 over 5 rows (or 7 columns): 3 (or 4) bands of 2 steps.
    EXPECT_EQ(frame.pos, columns ? 8 : 6) << m.name;
    EXPECT_EQ(frame.waitDepth, 0);
    platform::Random();
    (b.get()->*m.method)(6, 4.0, 2, 1);
    EXPECT_EQ(LayerBytes(*a, a->recordPixels), LayerBytes(*b, b->recordPixels)) << m.name;
  }
}

TEST(Piles, DegenerateInputEnds) {
  // Huge bands push the progress position to its limit; keep that local.
  platform::HeadlessFrame frame;
  platform::ScopedFrame scope(&frame);
  for (const Named& m : kAll) {
    for (int maxRun : {1, 0, -3}) {
      auto img = MakePatternImage(4, 3);
      (img.get()->*m.method)(maxRun, 1.0, 1, 1);
      (img.get()->*m.method)(maxRun, 1.0, 0, 0);
    }
    auto one = MakePatternImage(1, 1);
    (one.get()->*m.method)(2, 1e300, 1, 1);
    EXPECT_EQ(Rec(*one, 0, 0), Back(*one, 0, 0)) << m.name;
    (one.get()->*m.method)(100, std::numeric_limits<double>::quiet_NaN(), INT_MAX, 0);
  }
}
