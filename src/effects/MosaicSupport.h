#pragma once
// Helpers shared by the mosaic families (cells, patterns, polygon tiles and
// random polygons, sorted glass, blocks): a byte sort, walking a polygon
// region's pixels and painting a tile in one colour.
#include <algorithm>
#include <cstddef>

#include "effects/EffectSupport.h"
#include "platform/core/Region.h"

namespace effects {

// Sorts n bytes ascending. Any ascending sort of bytes gives the same result,
// so a counting sort does.
inline void SortBytesAscending(BYTE* values, std::size_t n) {
  std::size_t count[256] = {};
  for (std::size_t i = 0; i < n; ++i) ++count[values[i]];
  BYTE* out = values;
  for (int v = 0; v < 256; ++v) out = std::fill_n(out, count[v], static_cast<BYTE>(v));
}

// Calls fn(x, y) for every pixel of the region that lies in the box
// [x0, x1] x [y0, y1] (bounds included) and in the picture, rows from the
// lowest up and each row from the left: the scan order of a box walked pixel
// by pixel with a point-in-region test.
template <typename Fn>
void ForEachRegionPixel(const platform::PolygonRegion& region, int x0, int x1, int y0, int y1, int width, int height,
                        Fn&& fn) {
  const int rowLo = std::max({y0, 0, region.RowBegin()});
  const int rowHi = std::min({y1 + 1, height, region.RowEnd()});  // exclusive
  const int colLo = std::max(x0, 0);
  const int colHi = std::min(x1 + 1, width);  // exclusive
  for (int y = rowLo; y < rowHi; ++y) {
    for (const platform::PolygonRegion::Span& s : region.SpansOfRow(y)) {
      const int a = std::max(s.x0, colLo);
      const int b = std::min(s.x1, colHi);
      for (int x = a; x < b; ++x) fn(x, y);
    }
  }
}

// The same over the region's own pixels in the picture.
template <typename Fn>
void ForEachRegionPixel(const platform::PolygonRegion& region, int width, int height, Fn&& fn) {
  if (region.IsEmpty()) return;
  const RECT b = region.Bounds();
  ForEachRegionPixel(region, b.left, b.right - 1, b.top, b.bottom - 1, width, height, fn);
}

// Writes one colour (blue, green, red) into the record at every pixel that
// ForEachRegionPixel visits in the box, except those `except` holds.
inline void PaintRegion(CRkImage& img, const platform::PolygonRegion& region, int x0, int x1, int y0, int y1,
                        const BYTE colour[3], const platform::PolygonRegion* except = nullptr) {
  const std::size_t stride = img.Stride();
  BYTE* rec = img.recordPixels.get();
  ForEachRegionPixel(region, x0, x1, y0, y1, img.width, img.height, [&](int x, int y) {
    if (except && except->Contains(x, y)) return;
    BYTE* out = rec + PixelOffset(stride, x, y);
    out[0] = colour[0];
    out[1] = colour[1];
    out[2] = colour[2];
  });
}

}  // namespace effects
