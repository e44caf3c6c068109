#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <map>
#include <set>
#include <vector>

#include "effects/EffectsTestUtil.h"

using effects_test::Back;
using effects_test::Rec;
using effects_test::RecBlue;
using effects_test::RunCounted;
using effects_test::UniformGrey;
using testing_support::Bgr;
using testing_support::LayerBytes;
using testing_support::MakeImage;
using testing_support::MakePatternImage;

// a = b = 2 on 4 x 4 with every channel 10 (x + 4 y) + 5. The cell (0, 0)
// gathers, x from -2 to 1 and rows 0 and 1, the pixels (2,0) (1,0) (0,0) (1,0)
// (2,1) (1,1) (0,1) (1,1) (the first inside of each slot's mirror candidates),
// sorted 5 15 15 25 45 55 55 65. Its T1 holds (0,0), (1,0), (1,1) at slots
// 2, 3, 7 and its T2 holds (0,1) at slot 8 - 1 - 6 = 1.
TEST(SortedGlass, TrianglesLayTheSortedWindowBack) {
  auto img = MakeImage(4, 4, [](int x, int y) {
    const int v = 10 * (x + 4 * y) + 5;
    return Bgr{v, v, v};
  });
  img->GlassEffectTriangles(2, 2);
  EXPECT_EQ(RecBlue(*img, 0, 0), 15);
  EXPECT_EQ(RecBlue(*img, 1, 0), 25);
  EXPECT_EQ(RecBlue(*img, 1, 1), 65);
  EXPECT_EQ(RecBlue(*img, 0, 1), 15);
  // The rest, from the later cells (bottom row first).
  const int want[4][4] = {{15, 25, 25, 35}, {15, 65, 15, 75}, {85, 95, 105, 115}, {65, 135, 95, 155}};
  for (int y = 0; y < 4; ++y)
    for (int x = 0; x < 4; ++x) EXPECT_EQ(RecBlue(*img, x, y), want[y][x]) << x << "," << y;
}

TEST(SortedGlass, UniformPictureStaysUniform) {
  // Triangles with an even width tile the picture, and so do the pyramid's
  // facets, also when the apex lies on the rhombus edge.
  auto tri = UniformGrey(30, 20, 77);
  tri->recordPixels.reset();
  tri->GlassEffectTriangles(10, 10);
  EXPECT_EQ(LayerBytes(*tri, tri->recordPixels), LayerBytes(*tri, tri->backPixels));
  for (auto [c, d] : {std::pair{20, 20}, std::pair{10, 10}, std::pair{30, 12}}) {
    auto pyr = UniformGrey(50, 45, 77);
    pyr->recordPixels.reset();
    pyr->SquarePyramid(40, 40, c, d);
    EXPECT_EQ(LayerBytes(*pyr, pyr->recordPixels), LayerBytes(*pyr, pyr->backPixels)) << c << "," << d;
  }
}

// The lowest cell rows of the rhombus and hexagon effects have slots that no
// pixel reaches; the first cell of a call finds zeros there, so on a uniform
// 100 picture a few pixels at the bottom left become 0, the same on every run.
TEST(SortedGlass, UnreachedSlotsStartAtZero) {
  const std::set<std::pair<int, int>> diamondZeros = {{0, 1}, {0, 2}, {0, 3}, {0, 4}, {1, 1},
                                                      {1, 2}, {1, 3}, {2, 1}, {2, 2}, {3, 1}};
  std::set<std::pair<int, int>> hexagonZeros;
  for (int x = 0; x < 10; ++x) {
    hexagonZeros.insert({x, 0});
    hexagonZeros.insert({x, 1});
  }
  for (bool hexagons : {false, true}) {
    auto img = UniformGrey(30, 30, 100);
    if (hexagons) {
      img->GlassEffectHexagons(10, 10);
    } else {
      img->GlassEffectDiamonds(10, 10);
    }
    const auto& zeros = hexagons ? hexagonZeros : diamondZeros;
    for (int y = 0; y < 30; ++y)
      for (int x = 0; x < 30; ++x)
        ASSERT_EQ(RecBlue(*img, x, y), zeros.count({x, y}) ? 0 : 100)
            << "hexagons " << hexagons << " " << x << "," << y;
  }
}

TEST(SortedGlass, RunsAreRepeatable) {
  const std::function<void(CRkImage&)> runs[] = {
      [](CRkImage& i) { i.GlassEffectTriangles(7, 5); }, [](CRkImage& i) { i.GlassEffectDiamonds(9, 6); },
      [](CRkImage& i) { i.GlassEffectHexagons(10, 10); }, [](CRkImage& i) { i.SquarePyramid(12, 8, 5, 3); }};
  for (const auto& run : runs) {
    auto a = MakePatternImage(37, 23);
    auto b = MakePatternImage(37, 23);
    run(*a);
    run(*b);
    EXPECT_EQ(LayerBytes(*a, a->recordPixels), LayerBytes(*b, b->recordPixels));
  }
}

// a = b = 8, apex at the centre, on 8 x 8: the facets of the blocks that reach
// the picture (lower facets lowercase, upper ones capital), worked out with the
// region rule. Each facet holds its own pixels' values sorted, the lower
// facets ascending upward and the upper ones ascending downward, each row
// from the left.
TEST(SortedGlass, PyramidFacetsAreRampsTowardTheApex) {
  const char* const map[] = {
      "cccCDddd",  //
      "ccCCDDdd",  //
      "cCCCDDDd",  //
      "CCCCDDDD",  //
      "AaaabbbB",  //
      "AAaabbBB",  //
      "AAAabBBB",  //
      "AAAABBBB",  //
  };
  auto img = MakePatternImage(8, 8, 11);
  img->SquarePyramid(8, 8, 4, 4);
  std::map<char, std::vector<std::pair<int, int>>> pixels;  // in lay-back order
  for (int y = 0; y < 8; ++y)
    for (int x = 0; x < 8; ++x) {
      const char f = map[7 - y][x];
      if (std::islower(static_cast<unsigned char>(f))) pixels[f].push_back({x, y});
    }
  for (int y = 7; y >= 0; --y)
    for (int x = 0; x < 8; ++x) {
      const char f = map[7 - y][x];
      if (std::isupper(static_cast<unsigned char>(f))) pixels[f].push_back({x, y});
    }
  for (const auto& [f, list] : pixels) {
    for (int ch = 0; ch < 3; ++ch) {
      std::vector<int> values;
      for (auto [x, y] : list) {
        const Bgr p = Back(*img, x, y);
        values.push_back(ch == 0 ? p.b : (ch == 1 ? p.g : p.r));
      }
      std::sort(values.begin(), values.end());
      for (size_t i = 0; i < list.size(); ++i) {
        const Bgr p = Rec(*img, list[i].first, list[i].second);
        EXPECT_EQ(ch == 0 ? p.b : (ch == 1 ? p.g : p.r), values[i]) << "facet " << f << " entry " << i;
      }
    }
  }
}

TEST(SortedGlass, ProgressPerCellRow) {
  struct Case {
    const char* name;
    int height;
    std::function<void(CRkImage&)> run;
    int rows;
    int progress;
  };
  const Case cases[] = {
      // Rows 0, 10, 20, 30 below 40; -10 ... 30; -3, 9, 21, 33.
      {"triangles", 30, [](CRkImage& i) { i.GlassEffectTriangles(10, 10); }, 4, 40},
      {"diamonds", 30, [](CRkImage& i) { i.GlassEffectDiamonds(10, 10); }, 5, 50},
      {"hexagons", 30, [](CRkImage& i) { i.GlassEffectHexagons(10, 10); }, 4, 40},
      // Block rows -40, -20, ..., 80 below 100, step 20.
      {"pyramid", 100, [](CRkImage& i) { i.SquarePyramid(40, 40, 20, 20); }, 7, 140},
  };
  for (const Case& c : cases) {
    auto img = MakePatternImage(30, c.height);
    const platform::HeadlessFrame frame = RunCounted([&] { c.run(*img); });
    EXPECT_EQ(frame.pumpCalls, c.rows) << c.name;
    EXPECT_EQ(frame.pos, c.progress) << c.name;
  }
}

TEST(SortedGlass, DegenerateSizesAndTinyPictures) {
  auto img = MakePatternImage(9, 7);
  const auto before = LayerBytes(*img, img->recordPixels);
  img->GlassEffectHexagons(5, 1);  // cell rows would be 0 apart
  img->GlassEffectTriangles(0, 5);
  img->GlassEffectDiamonds(5, 0);
  img->SquarePyramid(8, 1, 2, 0);  // block rows would be 0 apart
  img->SquarePyramid(0, 8, 0, 2);
  EXPECT_EQ(LayerBytes(*img, img->recordPixels), before);

  for (auto [w, h] : {std::pair{1, 1}, std::pair{1, 9}, std::pair{2, 3}}) {
    auto tiny = UniformGrey(w, h, 60);
    tiny->GlassEffectTriangles(30, 30);
    tiny->GlassEffectDiamonds(3, 3);
    tiny->GlassEffectHexagons(30, 30);
    tiny->SquarePyramid(4, 4, 1, 1);
    EXPECT_TRUE(tiny->recordPixels);
  }
}
