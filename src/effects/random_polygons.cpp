// Random polygon mosaics: a grid of cells whose corners are jittered at random
// inside their grid squares; every cell becomes one quadrilateral or two
// triangles, each painted with the mean of the background under it.
#include <algorithm>
#include <optional>
#include <vector>

#include "effects/MosaicSupport.h"
#include "effects/RandomPolygonRows.h"

using effects::ForEachRegionPixel;
using effects::PixelOffset;
using platform::PolygonRegion;

namespace {

// Sums of one tile; the count of its pixels in the picture.
struct TileSum {
  double sum[3] = {0, 0, 0};
  long long count = 0;

  void Add(const BYTE* px) {
    for (int c = 0; c < 3; ++c) sum[c] += px[c];
    ++count;
  }
  void Mean(BYTE* out) const {
    for (int c = 0; c < 3; ++c) out[c] = ClampByte(sum[c] / static_cast<double>(count));
  }
};

// Writes one colour at every pixel of the region within the box, except
// those `except` holds.
void Paint(BYTE* dst, std::size_t stride, int width, int height, const PolygonRegion& region, int x0, int x1, int y0,
           int y1, const BYTE colour[3], const PolygonRegion* except = nullptr) {
  ForEachRegionPixel(region, x0, x1, y0, y1, width, height, [&](int x, int y) {
    if (except && except->Contains(x, y)) return;
    BYTE* out = dst + PixelOffset(stride, x, y);
    out[0] = colour[0];
    out[1] = colour[1];
    out[2] = colour[2];
  });
}

}  // namespace

namespace effects {

void RandomPolygonRows(const BYTE* src, BYTE* dst, int width, int height, std::size_t stride, int columns, int rows,
                       bool triangles, const std::function<void()>& cellHook) {
  // Fewer than one column or row (small or very wide pictures) would divide
  // by zero: the grid has at least one of each.
  const int C = std::max(columns, 1);
  const int R = std::max(rows, 1);
  const int cw = width / C + 1;
  const int ch = height / R + 1;
  const int nj = R + 2;
  std::vector<POINT> v(static_cast<size_t>(C + 2) * static_cast<size_t>(nj));
  auto V = [&](int i, int j) -> POINT& { return v[static_cast<size_t>(i) * nj + j]; };

  // Corner points: x drawn before y of the same point, columns outer.
  platform::SeedRandom(0);
  for (int i = 0; i <= C + 1; ++i) {
    for (int j = 0; j <= R + 1; ++j) {
      V(i, j).x = (i - 1) * cw + platform::Random() % cw;
      V(i, j).y = (j - 1) * ch + platform::Random() % ch;
    }
  }

  PolygonRegion tile, a, b;  // rebuilt for every cell
  for (int i = 0; i <= C; ++i) {
    for (int j = 0; j <= R; ++j) {
      if (cellHook) cellHook();
      // Scan window around the cell's lower-left corner; it holds the whole cell.
      const POINT o = V(i, j);
      const int x0 = o.x - 2 * cw, x1 = o.x + 2 * cw - 1;
      const int y0 = o.y - 2 * ch, y1 = o.y + 2 * ch - 1;
      if (!triangles) {
        const POINT quad[4] = {V(i, j), V(i + 1, j), V(i + 1, j + 1), V(i, j + 1)};
        tile.Reset(quad, 4);
        TileSum s;
        ForEachRegionPixel(tile, x0, x1, y0, y1, width, height,
                           [&](int x, int y) { s.Add(src + PixelOffset(stride, x, y)); });
        if (s.count == 0) continue;
        BYTE mean[3];
        s.Mean(mean);
        Paint(dst, stride, width, height, tile, x0, x1, y0, y1, mean);
        continue;
      }
      // Triangle A is the upper-right half, B the lower-left; a pixel in both
      // (concave cells) goes to A.
      const POINT ta[3] = {V(i + 1, j), V(i, j + 1), V(i + 1, j + 1)};
      const POINT tb[3] = {V(i, j), V(i + 1, j), V(i, j + 1)};
      a.Reset(ta, 3);
      b.Reset(tb, 3);
      TileSum sa, sb;
      ForEachRegionPixel(a, x0, x1, y0, y1, width, height,
                         [&](int x, int y) { sa.Add(src + PixelOffset(stride, x, y)); });
      ForEachRegionPixel(b, x0, x1, y0, y1, width, height, [&](int x, int y) {
        if (!a.Contains(x, y)) sb.Add(src + PixelOffset(stride, x, y));
      });
      BYTE meanA[3] = {0, 0, 0}, meanB[3] = {0, 0, 0};
      if (sa.count > 0) sa.Mean(meanA);
      if (sb.count > 0) sb.Mean(meanB);
      Paint(dst, stride, width, height, a, x0, x1, y0, y1, meanA);
      Paint(dst, stride, width, height, b, x0, x1, y0, y1, meanB, &a);
    }
  }
}

}  // namespace effects

namespace {

void RandomPolygons(CRkImage& img, int columns, int rows, bool triangles) {
  img.EnsureRecord();
  std::optional<platform::RowService> cell;
  effects::RandomPolygonRows(img.backPixels.get(), img.recordPixels.get(), img.width, img.height, img.Stride(), columns,
                             rows, triangles, [&cell] {
                               cell.reset();
                               cell.emplace();
                             });
}

}  // namespace

void CRkImage::MosaicRandomTriangles(int columns, int rows) { RandomPolygons(*this, columns, rows, true); }

void CRkImage::MosaicRandomQuads(int columns, int rows) { RandomPolygons(*this, columns, rows, false); }
