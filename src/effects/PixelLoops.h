#pragma once
// Loops shared by the effect families: one pass over the picture with the row
// service before each buffer row.
#include <cstddef>

#include "effects/EffectSupport.h"

namespace effects {

// Calls fn(x, y, src, dst) for every pixel: src is the background pixel and
// dst the record pixel (blue, green, red), buffer rows from the bottom up,
// columns left to right. The record is created when absent.
template <typename Fn>
void MapPixels(CRkImage& img, Fn fn) {
  img.EnsureRecord();
  const std::size_t stride = img.Stride();
  for (int y = 0; y < img.height; ++y) {
    platform::RowService row;
    const BYTE* s = img.backPixels.get() + stride * static_cast<std::size_t>(y);
    BYTE* d = img.recordPixels.get() + stride * static_cast<std::size_t>(y);
    for (int x = 0; x < img.width; ++x, s += 3, d += 3) fn(x, y, s, d);
  }
}

// Copies the background into the record row by row (one row service each).
inline void CopyPassRows(CRkImage& img) {
  MapPixels(img, [](int, int, const BYTE* s, BYTE* d) {
    d[0] = s[0];
    d[1] = s[1];
    d[2] = s[2];
  });
}

}  // namespace effects
