// Hue gradients: every pixel keeps its luma and chroma and takes a hue that
// follows from its position (rows, columns, diagonals, rings, the angle about
// the centre, or the angle about the centre of its hexagon).
#include <algorithm>
#include <cmath>
#include <vector>

#include "effects/EffectSupport.h"
#include "effects/LumaChroma.h"
#include "effects/PixelLoops.h"
#include "platform/core/Region.h"

using effects::MapPixels;

namespace {

// Hue in whole degrees of a position value: value × rate first, then × 0.1.
inline int GradientHue(double value, int rate, int startHue) { return TruncToInt(value * rate * 0.1 + startHue); }

// Angle about a centre, 0 straight below, 180 to the left, 360 above; a full
// turn spans 720 units.
inline double RotationAngle(int dx, int dy) {
  if (dx == 0 && dy == 0) return 0;
  return std::atan2(static_cast<double>(dx), static_cast<double>(dy)) * 360 / effects::kPi;
}

template <typename ValueFn>
void PlainGradient(CRkImage& img, int rate, int startHue, ValueFn value) {
  MapPixels(img, [&](int x, int y, const BYTE* s, BYTE* d) {
    effects::RecolorToHue(s, GradientHue(value(x, y), rate, startHue), d);
  });
}

}  // namespace

void CRkImage::HueGradientHorizontal(int rate, int startHue) {
  PlainGradient(*this, rate, startHue, [](int, int y) { return static_cast<double>(y); });
}

void CRkImage::HueGradientVertical(int rate, int startHue) {
  PlainGradient(*this, rate, startHue, [](int x, int) { return static_cast<double>(x); });
}

void CRkImage::HueGradientLeftDiagonal(int rate, int startHue) {
  PlainGradient(*this, rate, startHue, [](int x, int y) { return static_cast<double>(x) + y; });
}

void CRkImage::HueGradientRightDiagonal(int rate, int startHue) {
  PlainGradient(*this, rate, startHue, [](int x, int y) { return static_cast<double>(x) - y; });
}

void CRkImage::HueGradientConcentric(int rate, int startHue) {
  const int cx = width / 2;
  const int cy = height / 2;
  PlainGradient(*this, rate, startHue, [=](int x, int y) {
    // Integer radius: one hue per ring.
    const long long dx = static_cast<long long>(cx) - x;
    const long long dy = static_cast<long long>(cy) - y;
    return static_cast<double>(TruncToInt(std::sqrt(static_cast<double>(dx * dx + dy * dy))));
  });
}

void CRkImage::HueGradientRotation(int rate, int startHue) {
  const int cx = width / 2;
  const int cy = height / 2;
  PlainGradient(*this, rate, startHue, [=](int x, int y) { return RotationAngle(cx - x, cy - y); });
}

COLORREF CRkImage::HueGradientRotationAt(int rate, int startHue, BYTE red, BYTE green, BYTE blue, int centreX,
                                         int centreY, int x, int y) {
  const BYTE src[3] = {blue, green, red};
  BYTE out[3];
  effects::RecolorToHue(src, GradientHue(RotationAngle(centreX - x, centreY - y), rate, startHue), out);
  return RGB(out[2], out[1], out[0]);
}

void CRkImage::HueGradientHexagons(int side, int rate, int startHue) {
  // A side below 2 gives hexagons of no height and a lattice that never ends;
  // a huge side only makes regions far larger than any picture.
  const int s = std::clamp(side, 2, 65536);
  EnsureRecord();

  // Lattice constants; the point counts take the ceiling of the real
  // quotients, as the formulas are written.
  const int a = s / 2;
  const int d = static_cast<int>(0.87 * s);
  const int y1 = static_cast<int>(0.87 * s - s);
  const int n = static_cast<int>(std::ceil(static_cast<double>(width) / s)) + 3;
  const int m = static_cast<int>(std::ceil((static_cast<double>(height) + s) / d)) + 2;

  // Base, left and right points of each lattice row.
  std::vector<POINT> base(static_cast<std::size_t>(m) * n), left(base.size()), right(base.size());
  auto at = [n](std::vector<POINT>& t, int r, int j) -> POINT& { return t[static_cast<std::size_t>(r) * n + j]; };
  for (int r = 0; r < m; ++r) {
    for (int j = 0; j < n; ++j) {
      if (r == 0)
        at(base, 0, j) = POINT{j * s - s, -s};
      else
        at(base, r, j) = (r % 2 == 0) ? at(left, r - 1, j) : at(right, r - 1, j);
      if (j == 0) {
        if (r == 0) {
          at(left, 0, 0) = POINT{-s - a, y1};
          at(right, 0, 0) = POINT{a - s, y1};
        } else {
          const POINT b = at(base, r, 0);
          at(left, r, 0) = POINT{b.x - a, b.y + d};
          at(right, r, 0) = POINT{b.x + a, b.y + d};
        }
      } else {
        const POINT p = at(right, r, j - 1);
        at(left, r, j) = p;
        at(right, r, j) = POINT{p.x + s, p.y};
      }
    }
  }

  const std::size_t stride = Stride();
  auto drawHexagon = [&](int r, int k) {
    const POINT corners[6] = {at(base, r, k),         at(left, r, k),      at(base, r + 2, k),
                              at(base, r + 2, k + 1), at(right, r, k + 1), at(base, r, k + 1)};
    const POINT centre = at(right, r, k);
    const platform::PolygonRegion region(corners, 6);
    // The hexagon's box, cut to the picture.
    const int yBegin = std::max(corners[0].y, 0);
    const int yEnd = std::min(corners[2].y, height - 1);
    const int xBegin = std::max(corners[1].x, 0);
    const int xEnd = std::min(corners[4].x, width - 1);
    for (int y = yBegin; y <= yEnd; ++y) {
      for (const platform::PolygonRegion::Span& span : region.SpansOfRow(y)) {
        const int x0 = std::max(span.x0, xBegin);
        const int x1 = std::min(span.x1 - 1, xEnd);
        for (int x = x0; x <= x1; ++x) {
          const std::size_t off = effects::PixelOffset(stride, x, y);
          const BYTE* src = backPixels.get() + off;
          const COLORREF c = HueGradientRotationAt(rate, startHue, src[2], src[1], src[0], centre.x, centre.y, x, y);
          BYTE* dst = recordPixels.get() + off;
          dst[0] = GetBValue(c);
          dst[1] = GetGValue(c);
          dst[2] = GetRValue(c);
        }
      }
    }
  };

  // First family: even bands, every third hexagon from k = 0.
  const int firstBands = (m - 2 + 1) / 2;
  for (int band = 0; band < firstBands; ++band) {
    platform::RowService row(platform::RowVariant::kFull, d);
    for (int k = 0; k < n - 2; k += 3) drawHexagon(2 * band, k);
  }
  // Second family: odd bands, every third hexagon from k = 1.
  if (m - 2 > 1) {
    const int secondBands = (m - 2) / 2;
    for (int band = 0; band < secondBands; ++band) {
      platform::RowService row(platform::RowVariant::kFull, d);
      for (int k = 1; k < n - 2; k += 3) drawHexagon(2 * band + 1, k);
    }
  }
}
