// The generator's arithmetic: the tiles' colour range, cell means, placing a
// tile with and without blending, and the export names.
#include <gtest/gtest.h>

#include "image/RkImage.h"
#include "mosaic/GeneratorMath.h"
#include "support/TestSupport.h"

using testing_support::Bgr;
using testing_support::MakeImage;
using testing_support::PixelAt;

TEST(GeneratorMath, ColourRangeCoversOnlyEnabledTiles) {
  const mosaic::TileColorRange r =
      mosaic::ComputeTileColorRange({10, 250, 30, 0}, {100, 0, 200, 5}, {7, 8, 9, 255}, {1, 0, 1, 0});
  EXPECT_EQ(r.count, 2);
  EXPECT_EQ(r.minR, 10);
  EXPECT_EQ(r.maxR, 30);
  EXPECT_EQ(r.meanR, 20);
  EXPECT_EQ(r.minG, 100);
  EXPECT_EQ(r.maxG, 200);
  EXPECT_EQ(r.meanG, 150);
  EXPECT_EQ(r.minB, 7);
  EXPECT_EQ(r.maxB, 9);
  EXPECT_EQ(r.meanB, 8);
  const mosaic::TileColorRange none = mosaic::ComputeTileColorRange({1}, {2}, {3}, {0});
  EXPECT_EQ(none.count, 0);
  EXPECT_EQ(none.minR, 255) << "the minima start at 255";
  EXPECT_EQ(none.maxR, 0);
  EXPECT_EQ(none.meanR, 0);
}

TEST(GeneratorMath, BandMeansAverageEachCellFromTheBottomBand) {
  // 4 x 4 picture, cells of 2 x 2; buffer row y, column x holds red x + 10 y.
  auto img = MakeImage(4, 4, [](int x, int y) { return Bgr{1, 2 * x, x + 10 * y}; });
  std::vector<double> r, g, b;
  for (int y0 = 0; y0 < 4; y0 += 2)
    mosaic::AppendBandMeans(img->recordPixels.get(), img->Stride(), y0, 2, 2, 4, r, g, b);
  // Bottom band first: cells (0,0) and (1,0), then (0,1) and (1,1).
  EXPECT_EQ(r, (std::vector<double>{5.5, 7.5, 25.5, 27.5}));
  EXPECT_EQ(g, (std::vector<double>{1, 5, 1, 5}));
  EXPECT_EQ(b, (std::vector<double>{1, 1, 1, 1}));
}

TEST(GeneratorMath, PlacingCopiesOrBlendsTheTile) {
  struct Case {
    int blend, transparency;
    int expected;  // picture 100, tile 200
  };
  const Case cases[] = {
      {0, 50, 200},   // copied whatever the weight
      {1, 0, 200},    // the tile alone
      {1, 100, 100},  // the picture alone
      {1, 50, 150},
      {1, 34, 165},   // 0.66 x 200 + 0.34 x 100 lands just below 166 and is truncated
  };
  for (const Case& c : cases) {
    auto picture = MakeImage(5, 4, [](int, int) { return Bgr{100, 100, 100}; });
    auto tile = MakeImage(3, 2, [](int, int) { return Bgr{200, 200, 200}; });
    mosaic::PlaceTile(picture->recordPixels.get(), picture->Stride(), tile->recordPixels.get(), 1, 2, 3, 2, c.blend,
                      c.transparency);
    const int v = c.expected;
    EXPECT_EQ(PixelAt(*picture, picture->recordPixels, 1, 2), (Bgr{v, v, v})) << c.transparency;
    EXPECT_EQ(PixelAt(*picture, picture->recordPixels, 3, 3), (Bgr{v, v, v})) << c.transparency;
    // Outside the cell nothing changes.
    EXPECT_EQ(PixelAt(*picture, picture->recordPixels, 0, 2), (Bgr{100, 100, 100}));
    EXPECT_EQ(PixelAt(*picture, picture->recordPixels, 4, 3), (Bgr{100, 100, 100}));
    EXPECT_EQ(PixelAt(*picture, picture->recordPixels, 1, 1), (Bgr{100, 100, 100}));
  }
}

TEST(GeneratorMath, ExportNamesHaveThreeDigitsAtLeast) {
  EXPECT_EQ(mosaic::CellName(7, 12), "007_012");
  EXPECT_EQ(mosaic::CellName(0, 0), "000_000");
  EXPECT_EQ(mosaic::CellName(1234, 5), "1234_005");
  EXPECT_EQ(mosaic::RowFolderName(12), "012");
  EXPECT_EQ(mosaic::RowFolderName(999), "999");
}
