#pragma once
// A picture as the loops shared by the layer effects and the preview
// renderers see it: rows of three-byte pixels (blue, green, red) `stride`
// bytes apart, row 0 first. The effects hand over their bottom-up layers
// (row 0 the bottom of the picture), the previews their top-down buffers
// (row 0 the top of the region), so a loop written in index order does the
// same to both. The source is only read; the destination holds the picture
// before the loop runs, and a pixel the loop leaves alone keeps it.
//
// Each loop takes a row starter, called at the start of every row (or band)
// of work and kept alive until the row ends: the effects start the row
// service there, the previews nothing.
#include <cstddef>

#include "effects/EffectSupport.h"

namespace effects {

struct PixelPlanes {
  const BYTE* src = nullptr;
  BYTE* dst = nullptr;
  int width = 0;
  int height = 0;
  std::size_t stride = 0;

  const BYTE* In(int x, int y) const { return src + PixelOffset(stride, x, y); }
  BYTE* Out(int x, int y) const { return dst + PixelOffset(stride, x, y); }
  // Wide coordinates: an offset far outside cannot overflow.
  bool Contains(long long x, long long y) const { return x >= 0 && x < width && y >= 0 && y < height; }
};

// The background read and the record written; the record is created when
// absent.
inline PixelPlanes LayerPlanes(CRkImage& img) {
  img.EnsureRecord();
  return PixelPlanes{img.backPixels.get(), img.recordPixels.get(), img.width, img.height, img.Stride()};
}

// The row service of the layer effects, moving the bar by `steps`.
struct LayerRows {
  platform::RowService operator()(long long steps = 1) const {
    return platform::RowService(platform::RowVariant::kFull, steps);
  }
};

// The previews report no rows.
struct NoRows {
  int operator()(long long = 1) const { return 0; }
};
using NoRowService = NoRows;

// The first of (x+dx, y+dy), (x+dx, y-dy), (x-dx, y+dy), (x-dx, y-dy) inside
// the picture, as a source pixel; null when none is.
inline const BYTE* MirrorSource(const PixelPlanes& p, int x, int y, long long dx, long long dy) {
  const long long cx[4] = {x + dx, x + dx, x - dx, x - dx};
  const long long cy[4] = {y + dy, y - dy, y + dy, y - dy};
  for (int i = 0; i < 4; ++i)
    if (p.Contains(cx[i], cy[i])) return p.In(static_cast<int>(cx[i]), static_cast<int>(cy[i]));
  return nullptr;
}

// Calls pick(x, y) for every pixel, rows in index order, columns from the
// left; a pixel takes the three bytes pick returns, or keeps its value for
// null.
template <typename Rows, typename Pick>
void MapPicked(const PixelPlanes& p, Rows rows, Pick pick) {
  for (int y = 0; y < p.height; ++y) {
    [[maybe_unused]] auto row = rows();
    for (int x = 0; x < p.width; ++x) {
      const BYTE* from = pick(x, y);
      if (from) {
        BYTE* to = p.Out(x, y);
        to[0] = from[0];
        to[1] = from[1];
        to[2] = from[2];
      }
    }
  }
}

}  // namespace effects
