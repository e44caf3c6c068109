#pragma once
// Checks a mosaic against a map of which tile claims each pixel.
#include <gtest/gtest.h>

#include <array>
#include <map>

#include "image/RkImage.h"
#include "support/TestSupport.h"

namespace testing_support {

// map[row from the top][x] names the tile of each pixel; every pixel must hold
// the integer mean of the background over the pixels of its tile. Pixels
// marked '.' belong to no tile and must hold `unclaimed`.
inline void ExpectTileMeans(const CRkImage& img, const char* const map[], Bgr unclaimed = Bgr{-1, -1, -1}) {
  const int w = img.width, h = img.height;
  std::map<char, std::array<long long, 4>> sums;
  for (int y = 0; y < h; ++y) {
    for (int x = 0; x < w; ++x) {
      const Bgr p = PixelAt(img, img.backPixels, x, y);
      auto& s = sums[map[h - 1 - y][x]];
      s[0] += p.b;
      s[1] += p.g;
      s[2] += p.r;
      ++s[3];
    }
  }
  for (int y = 0; y < h; ++y) {
    for (int x = 0; x < w; ++x) {
      const char tile = map[h - 1 - y][x];
      const auto& s = sums[tile];
      const Bgr want = tile == '.' ? unclaimed
                                   : Bgr{static_cast<int>(s[0] / s[3]), static_cast<int>(s[1] / s[3]),
                                         static_cast<int>(s[2] / s[3])};
      EXPECT_EQ(PixelAt(img, img.recordPixels, x, y), want) << "pixel " << x << "," << y << " tile " << tile;
    }
  }
}

}  // namespace testing_support
