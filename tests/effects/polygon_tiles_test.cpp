#include <gtest/gtest.h>

#include <functional>

#include "effects/EffectsTestUtil.h"
#include "effects/TileMap.h"

using effects_test::Uniform;
using testing_support::Bgr;
using testing_support::ExpectTileMeans;
using testing_support::LayerBytes;
using testing_support::MakeImage;
using testing_support::MakePatternImage;
using testing_support::SetPixel;

// Side 5 on 12 x 9: half 2, pitch 4, y1 = trunc(4.35 - 5) = 0, so the lattice
// levels lie at -5, 0, 4, 8, ... and, the side being odd, the feet of a row
// are 4 apart around their apex and later rows drift. Letters name the tiles
// that reach the picture, in the order they are filled; the maps were worked
// out from the lattice with the region rule.
TEST(PolygonTiles, TrianglesClaimTheirPixels) {
  const char* const map[] = {
      "mmnnnnnooooo",  //
      "gghiiiijkkkk",  //
      "ghhiiijjkkkl",  //
      "hhhhijjjjkll",  //
      "hhhhjjjjjlll",  //
      "bbbbcddddeff",  //
      "abbcccddeeef",  //
      "aabccccdeeee",  //
      "aaccccceeeee",  //
  };
  auto img = MakePatternImage(12, 9);
  img->TileTriangles(5);
  ExpectTileMeans(*img, map);
}

TEST(PolygonTiles, DiamondsClaimTheirPixels) {
  const char* const map[] = {
      "ddeeeeefffff",  //
      "ddgeeeehffff",  //
      "dggeeehhfffi",  //
      "ggggehhhhfii",  //
      "gggghhhhhiii",  //
      "ggggbhhhhcii",  //
      "aggbbbhhccci",  //
      "aagbbbbhcccc",  //
      "aabbbbbccccc",  //
  };
  auto img = MakePatternImage(12, 9, 3);
  img->TileDiamonds(5);
  ExpectTileMeans(*img, map);
}

// Every third hexagon per row and i < P - 2 leave the right edge uncovered:
// those pixels keep the record.
TEST(PolygonTiles, HexagonsLeaveTheRightEdgeToTheRecord) {
  const char* const map[] = {
      "cceeeeeedddddddddffffff..",  //
      "ceeeeeeeddddddddfffffff..",  //
      "eeeeeeeeeddddddfffffffff.",  //
      "eeeeeeeeedddddffffffffff.",  //
      "eeeeeeeeebbbbbbfffffffff.",  //
      "aeeeeeeebbbbbbbbfffffff..",  //
      "aaeeeeeebbbbbbbbbffffff..",  //
      "aaeeeeebbbbbbbbbbfffff...",  //
  };
  auto img = MakePatternImage(25, 8, 5);
  for (int y = 0; y < 8; ++y)
    for (int x = 22; x < 25; ++x) SetPixel(*img, img->recordPixels, x, y, Bgr{1, 2, 3});
  img->TileHexagons(5);
  ExpectTileMeans(*img, map, Bgr{1, 2, 3});
}

// Side 20: pitch 17, y1 = -2; the lowest row of triangles spans buffer rows
// -20..-2, the next -2..15 and the one above 15..32, so a picture striped at
// rows 15 and 32 has uniform triangles and stays as it is. Side 100: pitch 87,
// y1 = -13, rows -13..74..161.
TEST(PolygonTiles, TriangleRowsFollowTheLatticeLevels) {
  struct Case {
    int side, h, stripe1, stripe2;
  };
  for (const Case& c : {Case{20, 40, 15, 32}, Case{100, 170, 74, 161}}) {
    auto img = MakeImage(61, c.h, [&](int, int y) {
      const int v = y < c.stripe1 ? 0 : (y < c.stripe2 ? 100 : 200);
      return Bgr{v, v + 1, v + 2};
    });
    const auto before = LayerBytes(*img, img->backPixels);
    img->recordPixels.reset();
    img->TileTriangles(c.side);
    EXPECT_EQ(LayerBytes(*img, img->recordPixels), before) << "side " << c.side;
  }
}

TEST(PolygonTiles, ProgressAndRepeatability) {
  // Side 20 on 60 x 40: pitch 17; rows counted from -20 by 17 below 40: 4.
  // Triangles and rhombi have N = 5 lattice rows (4 tile rows), hexagons
  // N = 6 (4 hexagon rows over both passes).
  struct Case {
    const char* name;
    std::function<void(CRkImage&)> run;
    int rows;
  };
  const Case cases[] = {
      {"triangles", [](CRkImage& i) { i.TileTriangles(20); }, 4},
      {"diamonds", [](CRkImage& i) { i.TileDiamonds(20); }, 4},
      {"hexagons", [](CRkImage& i) { i.TileHexagons(20); }, 4},
  };
  for (const Case& c : cases) {
    auto a = MakePatternImage(60, 40);
    auto b = MakePatternImage(60, 40);
    platform::HeadlessFrame frame;
    platform::ScopedFrame scope(&frame);
    c.run(*a);
    EXPECT_EQ(frame.pumpCalls, c.rows) << c.name;
    EXPECT_EQ(frame.pos, c.rows * 17) << c.name;
    c.run(*b);
    EXPECT_EQ(LayerBytes(*a, a->recordPixels), LayerBytes(*b, b->recordPixels)) << c.name;
  }
}

TEST(PolygonTiles, SideBelowTwoPaintsNothing) {
  auto img = MakePatternImage(9, 7);
  const auto before = LayerBytes(*img, img->recordPixels);
  img->TileTriangles(1);
  img->TileDiamonds(0);
  img->TileHexagons(-5);
  EXPECT_EQ(LayerBytes(*img, img->recordPixels), before);
}

// A picture smaller than one tile takes the mean of the tiles' parts inside.
TEST(PolygonTiles, TinyPicturesAreCovered) {
  for (auto [w, h] : {std::pair{1, 1}, std::pair{2, 3}, std::pair{3, 1}}) {
    auto img = Uniform(w, h, Bgr{40, 50, 60});
    const auto before = LayerBytes(*img, img->backPixels);
    img->recordPixels.reset();
    img->TileDiamonds(20);
    EXPECT_EQ(LayerBytes(*img, img->recordPixels), before);
    img->recordPixels.reset();
    img->TileTriangles(100);
    EXPECT_EQ(LayerBytes(*img, img->recordPixels), before);
  }
}
