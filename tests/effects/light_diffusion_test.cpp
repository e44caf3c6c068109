#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <limits>
#include <set>
#include <utility>

#include "effects/EffectsTestUtil.h"

using effects_test::Rec;
using effects_test::RunCounted;
using effects_test::Uniform;
using testing_support::Bgr;
using testing_support::LayerBytes;
using testing_support::MakeImage;
using testing_support::MakePatternImage;

namespace {

using Offsets = std::set<std::pair<int, int>>;

double Deg(double d) { return d * 3.14159265358979 * 0.005555555555555556; }

// A black 15 x 15 picture with one white pixel at (7, 7).
std::unique_ptr<CRkImage> Spot() {
  return MakeImage(15, 15, [](int x, int y) { return x == 7 && y == 7 ? Bgr{255, 255, 255} : Bgr{0, 0, 0}; });
}

// Offsets from (7, 7) of the pixels the light reached.
Offsets Lit(const CRkImage& img) {
  Offsets out;
  for (int y = 0; y < 15; ++y)
    for (int x = 0; x < 15; ++x)
      if (Rec(img, x, y).b != 0) out.insert({x - 7, y - 7});
  return out;
}

Offsets Mirror(const Offsets& half) {
  Offsets out = half;
  for (auto [dx, dy] : half) out.insert({-dx, -dy});
  return out;
}

}  // namespace

// Radius 6: the disc holds dx^2 + dy^2 < 36. The line rules give, at 45
// degrees (tangent 0.9999999999999983, shallow), dy = dx - 1 rather than the
// diagonal; at 30 degrees (1,0) (2,1) (3,1) (4,2) (5,2); at 0 the row; at 90
// and -90 (steep, tan(pi) about -3e-15) the column.
TEST(LightDiffusion, LinesLightTheirOffsetsOnly) {
  const Offsets at45 = Mirror({{0, 0}, {1, 0}, {2, 1}, {3, 2}, {4, 3}});
  const Offsets atMinus45 = Mirror({{0, 0}, {1, 0}, {2, -1}, {3, -2}, {4, -3}});
  const Offsets at30 = Mirror({{0, 0}, {1, 0}, {2, 1}, {3, 1}, {4, 2}, {5, 2}});
  const Offsets atMinus30 = Mirror({{0, 0}, {1, 0}, {2, -1}, {3, -1}, {4, -2}, {5, -2}});
  Offsets row, column;
  for (int d = -5; d <= 5; ++d) {
    row.insert({d, 0});
    column.insert({0, d});
  }
  auto unite = [](std::initializer_list<Offsets> sets) {
    Offsets out;
    for (const auto& s : sets) out.insert(s.begin(), s.end());
    return out;
  };
  struct Case {
    const char* name;
    std::function<void(CRkImage&)> run;
    Offsets expected;
  };
  const Case cases[] = {
      {"line 45", [](CRkImage& i) { i.DiffuseLine(6, Deg(45), 255); }, at45},
      {"line 30", [](CRkImage& i) { i.DiffuseLine(6, Deg(30), 255); }, at30},
      {"line 0", [](CRkImage& i) { i.DiffuseLine(6, Deg(0), 255); }, row},
      {"line 90", [](CRkImage& i) { i.DiffuseLine(6, Deg(90), 255); }, column},
      {"line -90", [](CRkImage& i) { i.DiffuseLine(6, Deg(-90), 255); }, column},
      {"cross", [](CRkImage& i) { i.DiffuseCross(6, Deg(45), Deg(-45), 255); }, unite({at45, atMinus45})},
      {"snow", [](CRkImage& i) { i.DiffuseSnow(6, Deg(-30), Deg(30), Deg(90), 255); },
       unite({atMinus30, at30, column})},
  };
  for (const Case& c : cases) {
    auto img = Spot();
    c.run(*img);
    EXPECT_EQ(Lit(*img), c.expected) << c.name;
  }
}

// S = 255 over black, r = 6: v = trunc(42.5 x (6 - d)).
TEST(LightDiffusion, CloudFadesLinearlyToTheRim) {
  auto img = Spot();
  img->DiffuseCloud(6, 255);
  Offsets disc;
  for (int dy = -5; dy <= 5; ++dy)
    for (int dx = -5; dx <= 5; ++dx)
      if (dx * dx + dy * dy < 36) disc.insert({dx, dy});
  EXPECT_EQ(Lit(*img), disc);
  struct Probe {
    int dx, dy, v;
  };
  for (const Probe& p : {Probe{0, 0, 255}, Probe{1, 0, 212}, Probe{-1, 1, 194}, Probe{2, -1, 159}, Probe{3, 2, 101},
                         Probe{0, -5, 42}, Probe{-5, 3, 7}}) {
    EXPECT_EQ(Rec(*img, 7 + p.dx, 7 + p.dy), (Bgr{p.v, p.v, p.v})) << p.dx << "," << p.dy;
  }
}

// v = trunc((S / r)(r - d) + (T / r) d) per channel, kept only where it is
// larger than the record.
TEST(LightDiffusion, RecordKeepsTheLargerValue) {
  auto img = MakeImage(9, 1, [](int x, int) { return x == 0 ? Bgr{200, 10, 120} : Bgr{100, 150, 120}; });
  img->DiffuseLine(6, 0.0, 200);
  // d = 3: blue 200/6*3 + 100/6*3 = 150; green 10/6*3 + 150/6*3 = 80 < 150
  // stays; red equal to the bright pixel's stays.
  EXPECT_EQ(Rec(*img, 3, 0), (Bgr{150, 150, 120}));
  EXPECT_EQ(Rec(*img, 6, 0), (Bgr{100, 150, 120}));  // d = r: unlit
  // A fresh record stays black outside the glow.
  img->recordPixels.reset();
  img->DiffuseLine(6, 0.0, 200);
  EXPECT_EQ(Rec(*img, 3, 0), (Bgr{150, 80, 120}));
  EXPECT_EQ(Rec(*img, 6, 0), (Bgr{0, 0, 0}));
}

TEST(LightDiffusion, ThresholdSelectsTheBrightPixels) {
  auto dim = MakeImage(5, 5, [](int x, int y) { return x == 2 && y == 2 ? Bgr{10, 199, 10} : Bgr{0, 0, 0}; });
  const auto before = LayerBytes(*dim, dim->recordPixels);
  dim->DiffuseCloud(3, 200);
  EXPECT_EQ(LayerBytes(*dim, dim->recordPixels), before);
  dim->DiffuseCloud(3, 199);
  EXPECT_EQ(Rec(*dim, 3, 2), (Bgr{6, 132, 6}));  // (S / 3) x 2

  // Threshold 0 makes every pixel bright; radius 1 lights only the pixel
  // itself, so a record holding the picture stays as it is.
  auto img = MakePatternImage(12, 9);
  const auto picture = LayerBytes(*img, img->recordPixels);
  img->DiffuseCloud(1, 0);
  img->DiffuseSnow(1, 0.1, 0.2, 0.3, 0);
  EXPECT_EQ(LayerBytes(*img, img->recordPixels), picture);
}

TEST(LightDiffusion, OneRowServicePerRow) {
  auto img = MakePatternImage(6, 11);
  const platform::HeadlessFrame frame = RunCounted([&] { img->DiffuseCross(4, 0.3, -0.3, 128); });
  EXPECT_EQ(frame.pos, 11);
  EXPECT_EQ(frame.pumpCalls, 11);
}

// Radius 0 lights nothing (no division by it); non-finite angles and angles
// whose steep slope overflows an int light only what their saturated
// products allow, without undefined conversions; a radius far beyond the
// picture is clipped to it.
TEST(LightDiffusion, DegenerateArgumentsStaySound) {
  auto img = Spot();
  const auto before = LayerBytes(*img, img->recordPixels);
  img->DiffuseCloud(0, 0);
  img->DiffuseLine(-3, 0.0, 0);
  EXPECT_EQ(LayerBytes(*img, img->recordPixels), before);

  img->DiffuseLine(6, std::nan(""), 255);
  img->DiffuseCross(6, 1e300, -std::numeric_limits<double>::infinity(), 255);
  img->DiffuseLine(6, 3.14159265358979, 255);  // steep slope near tan(-pi/2)
  EXPECT_EQ(Rec(*img, 7, 7), (Bgr{255, 255, 255}));

  auto tiny = Uniform(1, 1, Bgr{255, 0, 0});
  tiny->DiffuseCloud(1000000, 0);
  EXPECT_EQ(Rec(*tiny, 0, 0), (Bgr{255, 0, 0}));
}
