// Preview renderers of the painting, glass, pyramid and light-diffusion
// dialogs: hand-computed pixels, the spread lines on screen, and the
// relation to the full-image effects they share their loops with.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <set>
#include <tuple>
#include <utility>
#include <vector>

#include "dialogs/renderers/PaintingGlassRenderers.h"
#include "image/RkImage.h"
#include "support/TestSupport.h"

using effects::GlassShape;
using previews::PreviewBuffer;
using previews::PreviewProgress;
using testing_support::Bgr;

namespace {

constexpr COLORREF kBlack = RGB(0, 0, 0);
constexpr COLORREF kMagenta = RGB(255, 0, 255);
constexpr COLORREF kRed = RGB(255, 0, 0);
constexpr COLORREF kBlue = RGB(0, 0, 255);

COLORREF Grey(int v) { return RGB(v, v, v); }

PreviewBuffer Make(int w, int h, const std::function<COLORREF(int x, int y)>& fn) {
  PreviewBuffer b(w, h);
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) b.Set(x, y, fn(x, y));
  return b;
}

// A region of varied colours, the same for the same seed.
PreviewBuffer Pattern(int w, int h, unsigned seed = 3) {
  unsigned s = seed;
  auto next = [&s] {
    s = s * 1103515245u + 12345u;
    return static_cast<int>((s >> 16) & 255);
  };
  return Make(w, h, [&](int, int) {
    const int r = next(), g = next(), b = next();
    return RGB(r, g, b);
  });
}

struct Bar : PreviewProgress {
  int low = -1, high = -1, pos = 0, steps = 0;
  void SetRange(int l, int h) override { low = l, high = h; }
  void SetPos(int p) override {
    if (p == pos + 1) ++steps;
    pos = p;
  }
  int GetPos() override { return pos; }
};

// The picture that shows the region on screen: its bottom-up layers hold the
// region's rows from the last up.
std::unique_ptr<CRkImage> OnScreen(const PreviewBuffer& b) {
  return testing_support::MakeImage(b.width, b.height, [&b](int x, int y) {
    const COLORREF c = b.At(x, b.height - 1 - y);
    return Bgr{GetBValue(c), GetGValue(c), GetRValue(c)};
  });
}

// The record of such a picture as it shows on screen.
PreviewBuffer ScreenOf(const CRkImage& img) {
  return Make(img.width, img.height, [&img](int x, int y) {
    const Bgr p = testing_support::PixelAt(img, img.recordPixels, x, img.height - 1 - y);
    return RGB(p.r, p.g, p.b);
  });
}

// The picture whose layer rows are the region's rows in the same order
// (upside down on screen), and its record read back the same way.
std::unique_ptr<CRkImage> InIndexOrder(const PreviewBuffer& b) {
  return testing_support::MakeImage(b.width, b.height, [&b](int x, int y) {
    const COLORREF c = b.At(x, y);
    return Bgr{GetBValue(c), GetGValue(c), GetRValue(c)};
  });
}
PreviewBuffer IndexOrderOf(const CRkImage& img) {
  return Make(img.width, img.height, [&img](int x, int y) {
    const Bgr p = testing_support::PixelAt(img, img.recordPixels, x, y);
    return RGB(p.r, p.g, p.b);
  });
}

// The pixels whose colour differs from `c`.
std::set<std::pair<int, int>> NotOf(const PreviewBuffer& b, COLORREF c) {
  std::set<std::pair<int, int>> out;
  for (int y = 0; y < b.height; ++y)
    for (int x = 0; x < b.width; ++x)
      if (b.At(x, y) != c) out.insert({x, y});
  return out;
}

double Radians(int degrees) { return degrees * 3.14159265358979 * (1.0 / 180); }

}  // namespace

// ---- Light diffusion

TEST(DiffusePreview, RadiusOneLeavesTheRegion) {
  const PreviewBuffer in = Pattern(17, 11);
  for (const std::vector<int>& angles : {std::vector<int>{}, {0}, {45, -45}, {-30, 30, 90}}) {
    Bar bar;
    EXPECT_EQ(previews::DiffusePreview(in, 1, angles, 0, bar).pixels, in.pixels) << angles.size();
  }
}

TEST(DiffusePreview, CloudValuesFadeWithTheDistance) {
  // A bright pixel at (5, 5) over grey 60, radius 3: (3 - d) x 255 / 3 +
  // 60 / 3 x d, truncated: d = 1 gives 170 + 20, d = sqrt 2 134.79 + 28.28,
  // d = 2 85 + 40, d = sqrt 5 64.93 + 44.72, d = sqrt 8 14.58 + 56.57; d = 3
  // lies outside the disc.
  const PreviewBuffer in = Make(11, 11, [](int x, int y) { return x == 5 && y == 5 ? Grey(255) : Grey(60); });
  Bar bar;
  const PreviewBuffer out = previews::DiffusePreview(in, 3, {}, 255, bar);
  struct Expect {
    int x, y, v;
  };
  for (const Expect& e : {Expect{5, 5, 255},
                          {6, 5, 190},
                          {5, 4, 190},
                          {6, 6, 163},
                          {4, 4, 163},
                          {7, 5, 125},
                          {7, 6, 109},
                          {3, 6, 109},
                          {7, 7, 71},
                          {3, 3, 71},
                          {8, 5, 60},
                          {5, 2, 60}})
    EXPECT_EQ(out.At(e.x, e.y), Grey(e.v)) << e.x << "," << e.y;
  EXPECT_EQ(bar.low, 0);
  EXPECT_EQ(bar.high, 11);
  EXPECT_EQ(bar.steps, 11) << "one step per row";
}

TEST(DiffusePreview, ThresholdAndChannels) {
  // Only a pixel with a channel at or above the threshold spreads, and it
  // spreads all three channels: pure red 200 over black at radius 3 lights
  // its neighbour red 133 (2 x 200 / 3), nothing else.
  const PreviewBuffer in = Make(9, 9, [](int x, int y) { return x == 4 && y == 4 ? RGB(200, 0, 0) : kBlack; });
  Bar bar;
  EXPECT_EQ(previews::DiffusePreview(in, 3, {}, 201, bar).pixels, in.pixels);
  const PreviewBuffer out = previews::DiffusePreview(in, 3, {}, 200, bar);
  EXPECT_EQ(out.At(5, 4), RGB(133, 0, 0));
  EXPECT_EQ(out.At(4, 2), RGB(66, 0, 0));
}

TEST(DiffusePreview, LightAtTheEdgeSpreadsOnlyInward) {
  const PreviewBuffer in = Make(8, 6, [](int x, int y) { return x == 0 && y == 0 ? Grey(255) : kBlack; });
  Bar bar;
  const PreviewBuffer out = previews::DiffusePreview(in, 3, {}, 255, bar);
  EXPECT_EQ(out.At(1, 0), Grey(170));
  EXPECT_EQ(out.At(0, 1), Grey(170));
  EXPECT_EQ(out.At(7, 0), kBlack) << "nothing wraps round";
  EXPECT_EQ(out.At(0, 5), kBlack);
  EXPECT_EQ(NotOf(out, kBlack).size(), 9u) << "the quarter of the disc of radius 3";
}

TEST(DiffusePreview, TheLinesAsTheySpreadOnScreen) {
  // One bright pixel at the centre of a 9 x 9 region, radius 4. The dialogs
  // pass the slider's angle negated, as the rows run downward. At 45 the
  // tangent is 0.9999999999999983, so the products are truncated one short:
  // up and to the right (dx, -dx + 1), down and to the left (dx, -dx - 1).
  using Offsets = std::set<std::pair<int, int>>;
  struct Case {
    std::vector<int> slider;
    Offsets lit;
  };
  const Case cases[] = {
      {{0}, {{-3, 0}, {-2, 0}, {-1, 0}, {0, 0}, {1, 0}, {2, 0}, {3, 0}}},
      {{90}, {{0, -3}, {0, -2}, {0, -1}, {0, 0}, {0, 1}, {0, 2}, {0, 3}}},
      {{-90}, {{0, -3}, {0, -2}, {0, -1}, {0, 0}, {0, 1}, {0, 2}, {0, 3}}},
      {{45}, {{-3, 2}, {-2, 1}, {-1, 0}, {0, 0}, {1, 0}, {2, -1}, {3, -2}}},
      {{-45}, {{-3, -2}, {-2, -1}, {-1, 0}, {0, 0}, {1, 0}, {2, 1}, {3, 2}}},
      // The cross's two lines; a line given twice counts once.
      {{45, -45}, {{-3, 2}, {-2, 1}, {-1, 0}, {0, 0}, {1, 0}, {2, -1}, {3, -2}, {-3, -2}, {-2, -1}, {2, 1}, {3, 2}}},
      {{0, 0, 0}, {{-3, 0}, {-2, 0}, {-1, 0}, {0, 0}, {1, 0}, {2, 0}, {3, 0}}},
  };
  const PreviewBuffer in = Make(9, 9, [](int x, int y) { return x == 4 && y == 4 ? Grey(255) : kBlack; });
  for (const Case& c : cases) {
    std::vector<int> passed;
    for (int a : c.slider) passed.push_back(-a);
    Bar bar;
    const PreviewBuffer out = previews::DiffusePreview(in, 4, passed, 255, bar);
    Offsets lit;
    for (const auto& [x, y] : NotOf(out, kBlack)) lit.insert({x - 4, y - 4});
    EXPECT_EQ(lit, c.lit) << c.slider.front() << " (" << c.slider.size() << " lines)";
  }
}

TEST(DiffusePreview, ShowsWhatTheEffectDoesToThePicture) {
  // The effect runs over bottom-up layers with the slider's angle in
  // radians; the preview over the region's rows with the angle negated. On
  // screen the two agree.
  struct Case {
    int radius;
    std::vector<int> slider;
    int threshold;
  };
  const Case cases[] = {{6, {}, 200},        {5, {0}, 180},       {7, {30}, 170},         {7, {-30}, 170},
                        {6, {45}, 190},      {6, {-60}, 150},     {8, {90}, 200},         {8, {-90}, 200},
                        {6, {45, -45}, 180}, {9, {75, -20}, 160}, {6, {-30, 30, 90}, 190}};
  const PreviewBuffer region = Pattern(23, 19, 11);
  for (const Case& c : cases) {
    std::vector<int> passed;
    for (int a : c.slider) passed.push_back(-a);
    Bar bar;
    const PreviewBuffer preview = previews::DiffusePreview(region, c.radius, passed, c.threshold, bar);
    auto img = OnScreen(region);
    const BYTE t = static_cast<BYTE>(c.threshold);
    switch (c.slider.size()) {
      case 0:
        img->DiffuseCloud(c.radius, t);
        break;
      case 1:
        img->DiffuseLine(c.radius, Radians(c.slider[0]), t);
        break;
      case 2:
        img->DiffuseCross(c.radius, Radians(c.slider[0]), Radians(c.slider[1]), t);
        break;
      default:
        img->DiffuseSnow(c.radius, Radians(c.slider[0]), Radians(c.slider[1]), Radians(c.slider[2]), t);
        break;
    }
    EXPECT_EQ(preview.pixels, ScreenOf(*img).pixels) << c.radius << " " << c.slider.size();
    EXPECT_NE(preview.pixels, region.pixels) << "the case shows light";
  }
}

// ---- Rank filter

TEST(RankPreview, RanksOfAThreeByThreeWindowPerChannel) {
  // Red 10x + 50y, green 200 - 10x, blue 7: the window of (2, 2) holds red
  // 60, 70, 80, 110, 120, 130, 160, 170, 180 and green 190, 180, 170 three
  // times each.
  const PreviewBuffer in = Make(5, 5, [](int x, int y) { return RGB(10 * x + 50 * y, 200 - 10 * x, 7); });
  struct Case {
    int rank;
    COLORREF centre;
  };
  for (const Case& c : {Case{0, RGB(60, 170, 7)}, {4, RGB(120, 180, 7)}, {8, RGB(180, 190, 7)}, {2, RGB(80, 170, 7)}})
    EXPECT_EQ(previews::RankPreview(in, 1, c.rank).At(2, 2), c.centre) << c.rank;
}

TEST(RankPreview, TapsOutsideTheRegionAreReflected) {
  // At the corner (0, 0) the window of radius 1 holds (1, 1) four times,
  // (0, 1) and (1, 0) twice each and (0, 0) once: 10, 20 20, 30 30, 40 40 40
  // 40 when those hold 10, 20, 30 and 40.
  const PreviewBuffer in = Make(4, 3, [](int x, int y) {
    return Grey(x == 0 && y == 0 ? 10 : x == 1 && y == 0 ? 20 : x == 0 && y == 1 ? 30 : 40);
  });
  struct Case {
    int rank, value;
  };
  for (const Case& c : {Case{0, 10}, {1, 20}, {2, 20}, {3, 30}, {4, 30}, {5, 40}, {8, 40}})
    EXPECT_EQ(previews::RankPreview(in, 1, c.rank).At(0, 0), Grey(c.value)) << c.rank;
}

TEST(RankPreview, ARankOutsideTheWindowLeavesTheRegion) {
  const PreviewBuffer in = Pattern(12, 9);
  EXPECT_EQ(previews::RankPreview(in, 1, 9).pixels, in.pixels);
  EXPECT_EQ(previews::RankPreview(in, 2, -1).pixels, in.pixels);
}

TEST(RankPreview, ShowsWhatTheEffectDoesToThePicture) {
  // Including regions narrower or lower than the window, whose taps that
  // find no reflection inside take the nearest pixel.
  struct Case {
    int w, h, radius, rank;
  };
  const Case cases[] = {{20, 15, 1, 4}, {20, 15, 3, 24}, {20, 15, 3, 0}, {20, 15, 7, 224}, {9, 30, 2, 17},
                        {5, 4, 3, 30},  {1, 1, 7, 112},  {3, 1, 2, 12},  {2, 6, 1, 8}};
  for (const Case& c : cases) {
    const PreviewBuffer region = Pattern(c.w, c.h, 5);
    auto img = OnScreen(region);
    img->RankFilter(c.radius, c.rank);
    EXPECT_EQ(previews::RankPreview(region, c.radius, c.rank).pixels, ScreenOf(*img).pixels)
        << c.w << "x" << c.h << " r" << c.radius << " k" << c.rank;
  }
  // A single pixel is its own window.
  const PreviewBuffer one = Pattern(1, 1);
  EXPECT_EQ(previews::RankPreview(one, 7, 0).pixels, one.pixels);
}

// ---- Glass cells and the square pyramid

TEST(GlassPreview, AFlatRegionStaysFlat) {
  // Rhombi and hexagons start their first row of cells above the region,
  // where some window rows reach no pixel by any mirror: those slots start
  // at zero, as the effect's do, and their zeros are laid back within that
  // row of cells (rows up to a / 2 - 1 for rhombi, up to -(a / 3) + a +
  // 2a / 3 - 1 for hexagons). Everything else stays flat.
  const COLORREF colour = RGB(30, 140, 220);
  const PreviewBuffer flat = Make(61, 47, [colour](int, int) { return colour; });
  struct Case {
    GlassShape shape;
    int cw, a;
    int clearFrom;  // the first row that must stay flat
  };
  const Case cases[] = {
      {GlassShape::kTriangles, 3, 3, 0},  {GlassShape::kTriangles, 10, 10, 0}, {GlassShape::kTriangles, 30, 7, 0},
      {GlassShape::kTriangles, 4, 30, 0}, {GlassShape::kDiamonds, 3, 3, 0},    {GlassShape::kDiamonds, 10, 10, 5},
      {GlassShape::kDiamonds, 30, 7, 3},  {GlassShape::kDiamonds, 4, 30, 15},  {GlassShape::kHexagons, 10, 10, 13},
      {GlassShape::kHexagons, 30, 7, 9},  {GlassShape::kHexagons, 4, 30, 40},
  };
  for (const Case& c : cases) {
    const PreviewBuffer out = previews::GlassPreview(flat, c.shape, c.cw, c.a);
    for (const auto& [x, y] : NotOf(out, colour)) {
      EXPECT_LT(y, c.clearFrom) << static_cast<int>(c.shape) << " " << c.cw << "x" << c.a << " at " << x << "," << y;
      EXPECT_EQ(out.At(x, y), kBlack);
    }
  }
}

TEST(GlassPreview, TheCellsOfTheEffectAnchoredAtTheRegionsTopLeft) {
  // The preview walks the region's rows from the top as the effect walks
  // its layer's rows from the bottom: the same cells in index order.
  const PreviewBuffer region = Pattern(53, 41, 8);
  for (GlassShape shape : {GlassShape::kTriangles, GlassShape::kDiamonds, GlassShape::kHexagons})
    for (auto [cw, a] : {std::pair{10, 10}, {3, 5}, {17, 4}, {30, 30}}) {
      auto img = InIndexOrder(region);
      switch (shape) {
        case GlassShape::kTriangles:
          img->GlassEffectTriangles(cw, a);
          break;
        case GlassShape::kDiamonds:
          img->GlassEffectDiamonds(cw, a);
          break;
        case GlassShape::kHexagons:
          img->GlassEffectHexagons(cw, a);
          break;
      }
      const PreviewBuffer preview = previews::GlassPreview(region, shape, cw, a);
      EXPECT_EQ(preview.pixels, IndexOrderOf(*img).pixels) << static_cast<int>(shape) << " " << cw << "x" << a;
      EXPECT_NE(preview.pixels, region.pixels);
    }
}

TEST(GlassPreview, ARegionNarrowerThanAWindowRendersTheSameTwice) {
  // Slots no pixel reaches start at zero in every render.
  const PreviewBuffer region = Pattern(4, 3, 2);
  for (GlassShape shape : {GlassShape::kTriangles, GlassShape::kDiamonds, GlassShape::kHexagons}) {
    const PreviewBuffer first = previews::GlassPreview(region, shape, 30, 30);
    EXPECT_EQ(previews::GlassPreview(region, shape, 30, 30).pixels, first.pixels);
  }
}

TEST(PyramidPreview, AFlatRegionStaysFlat) {
  const PreviewBuffer flat = Make(70, 55, [](int, int) { return RGB(200, 20, 90); });
  for (auto [w, l, cx, cy] : {std::tuple{40, 40, 20, 20}, {4, 4, 1, 1}, {20, 48, 15, 36}, {200, 8, 50, 2}})
    EXPECT_EQ(previews::PyramidPreview(flat, w, l, cx, cy).pixels, flat.pixels) << w << "x" << l;
}

TEST(PyramidPreview, ChannelsAreSortedEachOnItsOwn) {
  // Red and blue pixels alternate. A facet with R red and B blue pixels
  // sorts its red channel into B zeros and then R 255s, its blue channel
  // into R zeros and then B 255s: black first, magenta last, red or blue
  // between. So black and magenta pixels come in equal numbers.
  const PreviewBuffer in = Make(64, 50, [](int x, int y) { return (x + y) % 2 ? kRed : kBlue; });
  for (auto [w, l, cx, cy] : {std::tuple{40, 40, 20, 20}, {20, 12, 5, 3}, {8, 8, 6, 6}}) {
    const PreviewBuffer out = previews::PyramidPreview(in, w, l, cx, cy);
    int black = 0, magenta = 0, other = 0;
    for (int y = 0; y < out.height; ++y)
      for (int x = 0; x < out.width; ++x) {
        const COLORREF c = out.At(x, y);
        if (c == kBlack)
          ++black;
        else if (c == kMagenta)
          ++magenta;
        else if (c != kRed && c != kBlue)
          ++other;
      }
    EXPECT_GT(black, 1000) << w << "x" << l;
    EXPECT_EQ(black, magenta) << w << "x" << l;
    EXPECT_EQ(other, 0) << w << "x" << l;
  }
}

TEST(PyramidPreview, TheBlocksOfTheEffectWithTheApexMeasuredFromTheBottom) {
  // The effect counts the apex row up from a block's lowest layer row, the
  // preview cy up from the block's bottom edge on screen, which is L - cy
  // rows below its top: in index order the two are the same walk.
  const PreviewBuffer region = Pattern(57, 45, 4);
  for (auto [w, l, cx, cy] : {std::tuple{40, 40, 20, 20}, {40, 48, 10, 36}, {12, 8, 9, 2}, {4, 4, 1, 3}}) {
    auto img = InIndexOrder(region);
    img->SquarePyramid(w, l, cx, l - cy);
    const PreviewBuffer preview = previews::PyramidPreview(region, w, l, cx, cy);
    EXPECT_EQ(preview.pixels, IndexOrderOf(*img).pixels) << w << "x" << l << " " << cx << "," << cy;
    EXPECT_NE(preview.pixels, region.pixels);
  }
}
