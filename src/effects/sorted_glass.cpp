// Sorted-glass regions and the square pyramid: every cell gathers the tones
// under a window, sorts each channel on its own and lays the sorted values
// back in scan order into polygon regions, so each region becomes a smooth
// ramp of the colours that were under it.
#include <algorithm>
#include <array>
#include <optional>
#include <vector>

#include "effects/MosaicSupport.h"
#include "effects/SortedGlassBuffer.h"

using effects::ForEachRegionPixel;
using effects::GlassShape;
using effects::PixelOffset;
using effects::SortBytesAscending;
using platform::PolygonRegion;

namespace {

// Makes the two interlocking regions of the cell with corner (x0, y0).
void MakeRegions(GlassShape shape, int x0, int y0, int a, int b, PolygonRegion& ascending, PolygonRegion& descending) {
  switch (shape) {
    case GlassShape::kTriangles: {
      const POINT t1[3] = {{x0, y0}, {x0 + a, y0}, {x0 + a / 2, y0 + b}};
      const POINT t2[3] = {{x0, y0}, {x0 + a / 2, y0 + b}, {x0 - a / 2, y0 + b}};
      ascending.Reset(t1, 3);
      descending.Reset(t2, 3);
      return;
    }
    case GlassShape::kDiamonds: {
      const POINT r1[4] = {{x0 + a / 2, y0}, {x0 + a, y0 + b / 2}, {x0 + a / 2, y0 + b}, {x0, y0 + b / 2}};
      const POINT r2[4] = {{x0, y0 + b / 2}, {x0 + a / 2, y0 + b}, {x0, y0 + b / 2 + b}, {x0 - a / 2, y0 + b}};
      ascending.Reset(r1, 4);
      descending.Reset(r2, 4);
      return;
    }
    case GlassShape::kHexagons: {
      const POINT h1[6] = {{x0 + a / 2, y0},     {x0 + a, y0 + b / 3}, {x0 + a, y0 + 2 * b / 3},
                           {x0 + a / 2, y0 + b}, {x0, y0 + 2 * b / 3}, {x0, y0 + b / 3}};
      POINT h2[6];
      for (int i = 0; i < 6; ++i) h2[i] = POINT{h1[i].x - a / 2, h1[i].y + 2 * b / 3};
      ascending.Reset(h1, 6);
      descending.Reset(h2, 6);
      return;
    }
  }
}

}  // namespace

namespace effects {

void GlassCellsBuffer(const BYTE* src, BYTE* dst, int width, int height, std::size_t stride, GlassShape shape, int a,
                      int b, const RowHook& hook) {
  // Cell rows of the shape, the first gathered row below the cell's corner and
  // the number of rows laid back.
  int firstRow = 0, rowStep = b, gatherBelow = 0, gatherRows = b, layRows = b;
  switch (shape) {
    case GlassShape::kTriangles:
      break;
    case GlassShape::kDiamonds:
      firstRow = -b;
      gatherBelow = 2 * b;
      gatherRows = 2 * b;
      layRows = b + b / 2;
      break;
    case GlassShape::kHexagons:
      firstRow = -(b / 3);
      rowStep = 4 * b / 3 - 1;  // consecutive rows overlap by one buffer row
      gatherBelow = b;
      gatherRows = 2 * b;
      layRows = b + 2 * b / 3;
      break;
  }
  // Sizes below these would give empty windows or cell rows 0 apart.
  if (a < 1 || b < 1 || rowStep < 1) return;

  const int windowWidth = 2 * a;
  const std::size_t n = static_cast<std::size_t>(gatherRows) * static_cast<std::size_t>(windowWidth);
  // Slots that no pixel reaches keep what the previous cell left; the first
  // cell of a call finds zeros there.
  std::array<std::vector<BYTE>, 3> slots;
  for (auto& s : slots) s.assign(n, 0);

  const BYTE* back = src;
  BYTE* rec = dst;
  auto inside = [&](int x, int y) { return x >= 0 && x < width && y >= 0 && y < height; };
  PolygonRegion ascending, descending;
  for (int y0 = firstRow; y0 < height + b; y0 += rowStep) {
    if (hook) hook(y0);
    for (int x0 = 0; x0 < width + a; x0 += a) {
      // Gather: the first of (x, yu), (x', yd), (x', yu), (x, yd) inside, the
      // primes mirrored about (x0, y0).
      for (int j = 0; j < gatherRows; ++j) {
        const int yu = y0 - gatherBelow + j;
        const int yd = 2 * y0 - yu;
        for (int k = 0; k < windowWidth; ++k) {
          const int x = x0 - a + k;
          const int xm = 2 * x0 - x;
          const int cx[4] = {x, xm, xm, x};
          const int cy[4] = {yu, yd, yu, yd};
          for (int c = 0; c < 4; ++c) {
            if (!inside(cx[c], cy[c])) continue;
            const BYTE* px = back + PixelOffset(stride, cx[c], cy[c]);
            const std::size_t p = static_cast<std::size_t>(j) * windowWidth + k;
            slots[0][p] = px[0];
            slots[1][p] = px[1];
            slots[2][p] = px[2];
            break;
          }
        }
      }
      for (auto& s : slots) SortBytesAscending(s.data(), n);

      // Lay back the window's pixels in scan order, slot p = j * 2a + k:
      // ascending into the first region, descending into the second where the
      // first does not hold the pixel.
      MakeRegions(shape, x0, y0, a, b, ascending, descending);
      auto put = [&](int x, int y, std::size_t slot) {
        BYTE* out = rec + PixelOffset(stride, x, y);
        out[0] = slots[0][slot];
        out[1] = slots[1][slot];
        out[2] = slots[2][slot];
      };
      auto slotOf = [&](int x, int y) {
        return static_cast<std::size_t>(y - y0) * windowWidth + static_cast<std::size_t>(x - (x0 - a));
      };
      const int xLast = x0 + a - 1, yLast = y0 + layRows - 1;
      ForEachRegionPixel(ascending, x0 - a, xLast, y0, yLast, width, height,
                         [&](int x, int y) { put(x, y, slotOf(x, y)); });
      ForEachRegionPixel(descending, x0 - a, xLast, y0, yLast, width, height, [&](int x, int y) {
        if (!ascending.Contains(x, y)) put(x, y, n - 1 - slotOf(x, y));
      });
    }
  }
}

void SquarePyramidBuffer(const BYTE* src, BYTE* dst, int width, int height, std::size_t stride, int a, int b, int c,
                         int apexRow, const RowHook& hook) {
  // A block length below 2 gives block rows 0 apart (and a division by 0).
  if (a < 1 || b < 2) return;
  const int halfA = a / 2;
  const int halfB = b / 2;
  const std::size_t n = static_cast<std::size_t>(a) * static_cast<std::size_t>(b);
  // Blue, green and red of the four facets.
  std::array<std::array<std::vector<BYTE>, 3>, 4> facet;
  for (auto& f : facet)
    for (auto& ch : f) ch.resize(n);

  const BYTE* back = src;
  BYTE* rec = dst;
  PolygonRegion regions[4];
  for (int y0 = -b; y0 < height; y0 += halfB) {
    if (hook) hook(y0);
    const int q = y0 / -halfB;
    const int m = q % 2;  // -1, 0 or 1
    for (int x0 = m * halfA - a; x0 < width; x0 += a) {
      // Blocks wholly outside the picture gather and write nothing.
      if (x0 + a <= 0 || y0 + b <= 0) continue;
      for (auto& f : facet)
        for (auto& ch : f) std::fill(ch.begin(), ch.end(), BYTE{255});

      // Facets F1 (lower right), F2 (upper right), F3 (upper left), F4 (lower
      // left) meeting at the apex.
      const POINT e{x0 + c, y0 + apexRow};
      const POINT f1[3] = {{x0 + halfA, y0}, {x0 + a, y0 + halfB}, e};
      const POINT f2[3] = {{x0 + a, y0 + halfB}, {x0 + halfA, y0 + b}, e};
      const POINT f3[3] = {{x0 + halfA, y0 + b}, {x0, y0 + halfB}, e};
      const POINT f4[3] = {{x0, y0 + halfB}, {x0 + halfA, y0}, e};
      regions[0].Reset(f1, 3);
      regions[1].Reset(f2, 3);
      regions[2].Reset(f3, 3);
      regions[3].Reset(f4, 3);
      const int xLo = std::max(x0, 0), xHi = std::min(x0 + a, width);
      const int yLo = std::max(y0, 0), yHi = std::min(y0 + b, height);

      // Gather into the first facet holding the pixel, tested F1, F4, F2, F3.
      static constexpr int kGatherOrder[4] = {0, 3, 1, 2};
      std::size_t count[4] = {0, 0, 0, 0};
      for (int y = yLo; y < yHi; ++y) {
        for (int x = xLo; x < xHi; ++x) {
          for (int f : kGatherOrder) {
            if (!regions[f].Contains(x, y)) continue;
            const BYTE* px = back + PixelOffset(stride, x, y);
            for (int ch = 0; ch < 3; ++ch) facet[f][ch][count[f]] = px[ch];
            ++count[f];
            break;
          }
        }
      }
      // The unfilled entries are 255 and stay above the gathered values, so
      // sorting the gathered part sorts the whole array.
      for (int f = 0; f < 4; ++f)
        for (auto& ch : facet[f]) SortBytesAscending(ch.data(), count[f]);

      std::size_t next[4] = {0, 0, 0, 0};
      auto give = [&](int f, int x, int y) {
        BYTE* out = rec + PixelOffset(stride, x, y);
        for (int ch = 0; ch < 3; ++ch) out[ch] = facet[f][ch][next[f]];
        ++next[f];
      };
      // Lower facets upward, upper facets downward: brightest at the apex.
      for (int y = yLo; y < yHi; ++y) {
        for (int x = xLo; x < xHi; ++x) {
          if (regions[0].Contains(x, y)) {
            give(0, x, y);
          } else if (regions[3].Contains(x, y)) {
            give(3, x, y);
          }
        }
      }
      for (int y = yHi - 1; y >= yLo; --y) {
        for (int x = xLo; x < xHi; ++x) {
          if (regions[1].Contains(x, y)) {
            give(1, x, y);
          } else if (regions[2].Contains(x, y)) {
            give(2, x, y);
          }
        }
      }
    }
  }
}

}  // namespace effects

namespace {

void GlassEffect(CRkImage& img, GlassShape shape, int a, int b) {
  img.EnsureRecord();
  std::optional<platform::RowService> row;
  effects::GlassCellsBuffer(img.backPixels.get(), img.recordPixels.get(), img.width, img.height, img.Stride(), shape, a,
                            b, [&row, b](int) {
                              row.reset();
                              row.emplace(platform::RowVariant::kFull, b);
                            });
}

}  // namespace

void CRkImage::GlassEffectTriangles(int a, int b) { GlassEffect(*this, GlassShape::kTriangles, a, b); }

void CRkImage::GlassEffectDiamonds(int a, int b) { GlassEffect(*this, GlassShape::kDiamonds, a, b); }

void CRkImage::GlassEffectHexagons(int a, int b) { GlassEffect(*this, GlassShape::kHexagons, a, b); }

void CRkImage::SquarePyramid(int a, int b, int c, int d) {
  EnsureRecord();
  // The apex d rows above the block's lowest row: the layers keep their rows
  // bottom-up.
  std::optional<platform::RowService> row;
  const int halfB = b / 2;
  effects::SquarePyramidBuffer(backPixels.get(), recordPixels.get(), width, height, Stride(), a, b, c, d,
                               [&row, halfB](int) {
                                 row.reset();
                                 row.emplace(platform::RowVariant::kFull, halfB);
                               });
}
