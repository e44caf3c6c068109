// Oil painting: every pixel takes the colour of the first neighbour of the
// most frequent brightness level in its square window.
#include <algorithm>
#include <cstring>
#include <vector>

#include "effects/EffectSupport.h"

using effects::PixelOffset;

namespace {

// A tap's coordinate: mirrored through the centre pixel when it falls
// outside; on pictures smaller than the window even the mirror can fall
// outside, and then it is pulled to the nearest edge.
int Tap(int centre, long long offset, int size) {
  long long s = centre + offset;
  if (s < 0 || s >= size) s = centre - offset;
  return static_cast<int>(std::clamp<long long>(s, 0, size - 1));
}

class OilPainter {
 public:
  OilPainter(CRkImage& img, int radius, int roughness)
      : img_(img), radius_(radius), stride_(img.Stride()),
        levels_(static_cast<std::size_t>(img.width) * static_cast<std::size_t>(img.height)) {
    // Level of each pixel: the luma (green and red terms first), truncated,
    // then divided by the roughness.
    for (int y = 0; y < img.height; ++y) {
      for (int x = 0; x < img.width; ++x) {
        const BYTE* p = img.backPixels.get() + PixelOffset(stride_, x, y);
        const int luma = static_cast<int>(0.59 * p[1] + 0.30 * p[2] + 0.11 * p[0]);
        levels_[Index(x, y)] = static_cast<BYTE>(luma / roughness);
      }
    }
  }

  // Paints rows [y0, y1] x columns [x0, x1], clipped to the picture, with one
  // row service per visited row.
  void Pass(long long y0, long long y1, long long x0, long long x1) {
    y0 = std::max<long long>(y0, 0);
    y1 = std::min<long long>(y1, img_.height - 1LL);
    x0 = std::max<long long>(x0, 0);
    x1 = std::min<long long>(x1, img_.width - 1LL);
    for (long long y = y0; y <= y1; ++y) {
      platform::RowService row;
      for (long long x = x0; x <= x1; ++x) Paint(static_cast<int>(x), static_cast<int>(y));
    }
  }

 private:
  std::size_t Index(int x, int y) const {
    return static_cast<std::size_t>(y) * static_cast<std::size_t>(img_.width) + static_cast<std::size_t>(x);
  }

  void Paint(int x, int y) {
    // Count the window's levels in slot order (bottom row first, each row
    // from the left), remembering where each level first occurs. A level's
    // first slot carries its largest "later equal slots" count, so the first
    // slot with the largest such count is the first occurrence of the most
    // frequent level, ties going to the earliest.
    touched_.clear();
    for (long long dy = -radius_; dy <= radius_; ++dy) {
      const int sy = Tap(y, dy, img_.height);
      for (long long dx = -radius_; dx <= radius_; ++dx) {
        const int sx = Tap(x, dx, img_.width);
        const BYTE level = levels_[Index(sx, sy)];
        if (count_[level]++ == 0) {
          firstX_[level] = sx;
          firstY_[level] = sy;
          touched_.push_back(level);
        }
      }
    }
    int best = -1;
    int bestCount = 0;
    for (BYTE level : touched_) {
      if (count_[level] - 1 > bestCount) {
        bestCount = count_[level] - 1;
        best = level;
      }
    }
    for (BYTE level : touched_) count_[level] = 0;
    // No level repeated: the pixel keeps its own colour.
    const int sx = best < 0 ? x : firstX_[best];
    const int sy = best < 0 ? y : firstY_[best];
    std::memcpy(img_.recordPixels.get() + PixelOffset(stride_, x, y),
                img_.backPixels.get() + PixelOffset(stride_, sx, sy), 3);
  }

  CRkImage& img_;
  long long radius_;
  std::size_t stride_;
  std::vector<BYTE> levels_;
  std::vector<BYTE> touched_;
  int count_[256] = {};
  int firstX_[256] = {};
  int firstY_[256] = {};
};

}  // namespace

void CRkImage::OilPainting(int radius, int roughness) {
  if (radius < 0) radius = 0;
  if (roughness < 1) roughness = 1;
  EnsureRecord();
  OilPainter painter(*this, radius, roughness);
  const long long r = radius, w = width, h = height;
  // The inner zone stops one row and one column short of a symmetric split,
  // so the top and right bands are r + 1 lines thick.
  painter.Pass(r, h - r - 2, r, w - r - 2);
  painter.Pass(0, r - 1, r, w - r - 2);
  painter.Pass(h - r - 1, h - 1, r, w - r - 2);
  painter.Pass(0, h - 1, 0, r - 1);
  painter.Pass(0, h - 1, w - r - 1, w - 1);
}
