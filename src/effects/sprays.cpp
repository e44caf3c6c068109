// Sprays and scatter: every pixel takes the background pixel found at a small
// random offset, trying mirrored offsets when the first falls outside.
#include <cstring>

#include "effects/EffectSupport.h"

using effects::Inside;
using effects::PixelOffset;

namespace {

// First of (x+dx, y+dy), (x+dx, y-dy), (x-dx, y+dy), (x-dx, y-dy) inside the
// picture; false when none is.
bool MirrorSource(const CRkImage& img, int x, int y, int dx, int dy, int& sx, int& sy) {
  const int cx[4] = {x + dx, x + dx, x - dx, x - dx};
  const int cy[4] = {y + dy, y - dy, y + dy, y - dy};
  for (int i = 0; i < 4; ++i) {
    if (Inside(img, cx[i], cy[i])) {
      sx = cx[i];
      sy = cy[i];
      return true;
    }
  }
  return false;
}

}  // namespace

void CRkImage::SprayScatter(int size) {
  if (size < 1) size = 1;
  EnsureRecord();
  platform::SeedRandom(0);
  const std::size_t stride = Stride();
  const int half = size / 2;
  for (int y = 0; y < height; ++y) {
    platform::RowService row;
    for (int x = 0; x < width; ++x) {
      // Draw order: row offset first, then column offset.
      const int dy = platform::Random() % size - half;
      const int dx = platform::Random() % size - half;
      int sx, sy;
      if (MirrorSource(*this, x, y, dx, dy, sx, sy)) {
        std::memcpy(recordPixels.get() + PixelOffset(stride, x, y), backPixels.get() + PixelOffset(stride, sx, sy), 3);
      }
    }
  }
}
