#include <gtest/gtest.h>

#include <algorithm>

#include "effects/EffectsTestUtil.h"
#include "effects/TileMap.h"
#include "platform/core/Random.h"

using effects_test::Rec;
using effects_test::Uniform;
using testing_support::Bgr;
using testing_support::ExpectTileMeans;
using testing_support::LayerBytes;
using testing_support::MakePatternImage;

// 10 x 8, two columns and two rows: cw = 6, ch = 5. After seeding with 0 the
// draws, x before y and columns outer, place the corners (bottom row first)
//   (-4, -1) (4, -3) (11, -5) (13, -2)
//   (-2, 2)  (3, 0)  (9, 0)   (15, 0)
//   (-1, 7)  (2, 6)  (6, 6)   (17, 8)
//   (-5, 10) (5, 11) (7, 11)  (16, 10)
// Letters name the cells (i, j) as a + 3i + j; the maps were worked out from
// these corners with the region rule, every pixel in exactly one tile.
TEST(RandomPolygons, QuadsClaimTheirPixelsAndTakeTheirMeans) {
  const char* const map[] = {
      "cccffffiii",  //
      "bbffffihhh",  //
      "bbbeeeehhh",  //
      "bbbeeeehhh",  //
      "bbbeeeeehh",  //
      "bbbeeeeehh",  //
      "abbeeeeeeh",  //
      "aaaeeeeeeh",  //
  };
  auto img = MakePatternImage(10, 8);
  img->MosaicRandomQuads(2, 2);
  ExpectTileMeans(*img, map);
}

// The same corners split into triangle A (upper right, capital) and B.
TEST(RandomPolygons, TrianglesShareTheCornersOfTheQuads) {
  const char* const map[] = {
      "cCCfffFiii",  //
      "BBffffiHHH",  //
      "bBBeEEEhHH",  //
      "bBBeeEEhhH",  //
      "bbBeeeEEhh",  //
      "bbBeeeeEhh",  //
      "AbbeeeeeEh",  //
      "aAAeeeeeeh",  //
  };
  auto img = MakePatternImage(10, 8, 7);
  img->MosaicRandomTriangles(2, 2);
  ExpectTileMeans(*img, map);
}

TEST(RandomPolygons, OneRowServicePerCellAndRepeatableDraws) {
  auto a = MakePatternImage(40, 30);
  auto b = MakePatternImage(40, 30);
  platform::HeadlessFrame frame;
  platform::ScopedFrame scope(&frame);
  a->MosaicRandomTriangles(5, 3);
  EXPECT_EQ(frame.pos, 6 * 4);
  EXPECT_EQ(frame.pumpCalls, 6 * 4);
  platform::Random();
  b->MosaicRandomTriangles(5, 3);
  EXPECT_EQ(LayerBytes(*a, a->recordPixels), LayerBytes(*b, b->recordPixels));
}

TEST(RandomPolygons, UniformPictureStaysUnchangedOnAFreshRecord) {
  for (bool triangles : {false, true}) {
    auto img = Uniform(37, 23, Bgr{9, 99, 199});
    const auto before = LayerBytes(*img, img->backPixels);
    img->recordPixels.reset();
    if (triangles) {
      img->MosaicRandomTriangles(4, 3);
    } else {
      img->MosaicRandomQuads(4, 3);
    }
    EXPECT_EQ(LayerBytes(*img, img->recordPixels), before) << "triangles " << triangles;
  }
}

// A side below 25 lets the dialog offer 0 columns, and a picture more than n
// times wider than high gives 0 rows: both work as 1.
TEST(RandomPolygons, ZeroColumnsOrRowsWorkAsOne) {
  struct Case {
    int w, h, columns, rows;
  };
  for (const Case& c : {Case{20, 20, 0, 0}, Case{1000, 30, 8, 0}, Case{30, 20, -3, 2}}) {
    for (bool triangles : {false, true}) {
      auto zero = MakePatternImage(c.w, c.h);
      auto one = MakePatternImage(c.w, c.h);
      if (triangles) {
        zero->MosaicRandomTriangles(c.columns, c.rows);
        one->MosaicRandomTriangles(std::max(c.columns, 1), std::max(c.rows, 1));
      } else {
        zero->MosaicRandomQuads(c.columns, c.rows);
        one->MosaicRandomQuads(std::max(c.columns, 1), std::max(c.rows, 1));
      }
      EXPECT_EQ(LayerBytes(*zero, zero->recordPixels), LayerBytes(*one, one->recordPixels));
    }
  }
}

TEST(RandomPolygons, OnePixelPicture) {
  auto img = Uniform(1, 1, Bgr{5, 6, 7});
  img->recordPixels.reset();
  img->MosaicRandomQuads(1, 1);
  EXPECT_EQ(Rec(*img, 0, 0), (Bgr{5, 6, 7}));
}
