#pragma once
// The oil painting over pixel planes: every pixel takes the colour of the
// first window cell of the most frequent brightness level in its square
// window. Shared by CRkImage::OilPainting and the spray dialog's preview.
#include <algorithm>
#include <vector>

#include "effects/PixelPlanes.h"

namespace effects {

class OilPainter {
 public:
  OilPainter(const PixelPlanes& p, int radius, int roughness)
      : p_(p), radius_(radius), levels_(static_cast<std::size_t>(p.width) * static_cast<std::size_t>(p.height)) {
    // Level of each pixel: the luma (green and red terms first), truncated,
    // then divided by the roughness.
    for (int y = 0; y < p.height; ++y) {
      for (int x = 0; x < p.width; ++x) {
        const BYTE* q = p.In(x, y);
        const int luma = static_cast<int>(0.59 * q[1] + 0.30 * q[2] + 0.11 * q[0]);
        levels_[Index(x, y)] = static_cast<BYTE>(luma / roughness);
      }
    }
  }

  // Paints rows [y0, y1] x columns [x0, x1], clipped to the picture, with one
  // row start per visited row.
  template <typename Rows>
  void Pass(Rows rows, long long y0, long long y1, long long x0, long long x1) {
    y0 = std::max<long long>(y0, 0);
    y1 = std::min<long long>(y1, p_.height - 1LL);
    x0 = std::max<long long>(x0, 0);
    x1 = std::min<long long>(x1, p_.width - 1LL);
    for (long long y = y0; y <= y1; ++y) {
      [[maybe_unused]] auto row = rows();
      for (long long x = x0; x <= x1; ++x) Paint(static_cast<int>(x), static_cast<int>(y));
    }
  }

 private:
  std::size_t Index(int x, int y) const {
    return static_cast<std::size_t>(y) * static_cast<std::size_t>(p_.width) + static_cast<std::size_t>(x);
  }

  // A tap's coordinate: mirrored through the centre pixel when it falls
  // outside; on pictures smaller than the window even the mirror can fall
  // outside, and then it is pulled to the nearest edge.
  static int Tap(int centre, long long offset, int size) {
    long long s = centre + offset;
    if (s < 0 || s >= size) s = centre - offset;
    return static_cast<int>(std::clamp<long long>(s, 0, size - 1));
  }

  void Paint(int x, int y) {
    // Count the window's levels in cell order (row 0 of the window first,
    // each row from the left), remembering where each level first occurs. A
    // level's first cell carries its largest "later equal cells" count, so
    // the first cell with the largest such count is the first occurrence of
    // the most frequent level, ties going to the earliest.
    touched_.clear();
    for (long long dy = -radius_; dy <= radius_; ++dy) {
      const int sy = Tap(y, dy, p_.height);
      for (long long dx = -radius_; dx <= radius_; ++dx) {
        const int sx = Tap(x, dx, p_.width);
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
    const BYTE* from = best < 0 ? p_.In(x, y) : p_.In(firstX_[best], firstY_[best]);
    BYTE* to = p_.Out(x, y);
    to[0] = from[0];
    to[1] = from[1];
    to[2] = from[2];
  }

  PixelPlanes p_;
  long long radius_;
  std::vector<BYTE> levels_;
  std::vector<BYTE> touched_;
  int count_[256] = {};
  int firstX_[256] = {};
  int firstY_[256] = {};
};

// The five passes that cover every pixel once: the inner zone, which stops
// one row and one column short of a symmetric split (so the last bands are
// r + 1 lines thick), then the first and last rows, then the first and last
// columns. On a picture smaller than the window the passes are clipped and
// overlap; each pixel still comes out the same.
template <typename Rows>
void OilPainting(const PixelPlanes& p, Rows rows, int radius, int roughness) {
  if (radius < 0) radius = 0;
  if (roughness < 1) roughness = 1;
  OilPainter painter(p, radius, roughness);
  const long long r = radius, w = p.width, h = p.height;
  painter.Pass(rows, r, h - r - 2, r, w - r - 2);
  painter.Pass(rows, 0, r - 1, r, w - r - 2);
  painter.Pass(rows, h - r - 1, h - 1, r, w - r - 2);
  painter.Pass(rows, 0, h - 1, 0, r - 1);
  painter.Pass(rows, 0, h - 1, w - r - 1, w - 1);
}

}  // namespace effects
