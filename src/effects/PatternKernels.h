#pragma once
// The pattern effects on pixel planes, shared by the layer effects
// (patterns.cpp) and the previews of their dialog: a honeycomb of
// flat-topped hexagons, each holding a disc (flat, shaded as a sphere, or a
// window onto the picture) on a background colour. The hexagons come from
// three point grids built by recurrences, so the one-pixel irregularities of
// odd spacings are kept exactly.
//
// Rows count from the planes' first row, and the names of the corners (top,
// bottom) and of the light positions are those of the layers, whose first
// row is the bottom of the picture. The means read the source plane; the
// textured kinds and the raised discs read the written plane in place.
#include <cmath>
#include <vector>

#include "effects/MosaicSupport.h"
#include "effects/PixelPlanes.h"

namespace effects::patterns {

enum class Kind { kDiscs, kDiscsTextured, kSpheres, kSpheresTextured, kRaised };

struct Params {
  Kind kind;
  int spacing;
  int shade;
  int brightness;
  double ratio;
  BYTE back[3];  // blue, green, red
  int lightPosition;
};

// Base, left and right points: nr rows of nc points each.
struct Grid {
  int nr = 0;
  int nc = 0;
  std::vector<POINT> base, left, right;
  POINT& B(int k, int i) { return base[static_cast<size_t>(k) * nc + i]; }
  POINT& L(int k, int i) { return left[static_cast<size_t>(k) * nc + i]; }
  POINT& R(int k, int i) { return right[static_cast<size_t>(k) * nc + i]; }
};

inline POINT Add(POINT p, int dx, int dy) { return POINT{p.x + dx, p.y + dy}; }

// The grids of spacing s and row pitch t over width x height.
inline Grid BuildGrid(int s, int t, int width, int height) {
  const int h2 = s / 2;
  Grid g;
  int count = 0;
  for (int v = -s; v < width; v += s) ++count;
  g.nc = 3 + count;
  count = 0;
  for (int v = -s; v < height; v += t) ++count;
  g.nr = 2 + count;
  const size_t n = static_cast<size_t>(g.nr) * g.nc;
  g.base.resize(n);
  g.left.resize(n);
  g.right.resize(n);

  // Row 0: base points on the level -s, side points on trunc(0.87 s - s).
  const int y1 = TruncToInt(0.87 * s - s);
  for (int i = 0; i < g.nc; ++i) g.B(0, i) = POINT{-s + i * s, -s};
  g.L(0, 0) = POINT{-s - h2, y1};
  g.R(0, 0) = POINT{-s + h2, y1};
  for (int i = 1; i < g.nc; ++i) {
    g.L(0, i) = g.R(0, i - 1);
    g.R(0, i) = Add(g.R(0, i - 1), s, 0);
  }
  // Later rows stand on the side points of the row below.
  for (int k = 1; k < g.nr; ++k) {
    for (int i = 0; i < g.nc; ++i) g.B(k, i) = k % 2 == 0 ? g.L(k - 1, i) : g.R(k - 1, i);
    g.L(k, 0) = Add(g.B(k, 0), -h2, t);
    g.R(k, 0) = Add(g.B(k, 0), h2, t);
    for (int i = 1; i < g.nc; ++i) {
      g.L(k, i) = g.R(k, i - 1);
      g.R(k, i) = Add(g.L(k, i), s, 0);
    }
  }
  return g;
}

inline double Dist(int ax, int ay, int bx, int by) {
  const long long dx = static_cast<long long>(ax) - bx;
  const long long dy = static_cast<long long>(ay) - by;
  return std::sqrt(static_cast<double>(dx * dx + dy * dy));
}

// (a + b + c) / 3 per coordinate, truncated toward zero.
inline POINT Third(POINT a, POINT b, POINT c) { return POINT{(a.x + b.x + c.x) / 3, (a.y + b.y + c.y) / 3}; }

inline BYTE Shade(long long value, int brightness, int shade, double distance) {
  return ClampByte(value + brightness - static_cast<long long>(TruncToInt(shade * distance)));
}

// The light position that names the same corner with the rows counted the
// other way: 1..3 (upper left, upper, upper right) and 6..4 (lower left,
// lower, lower right) trade places; the centre and any other value stay.
inline int LightPositionRowsReversed(int position) { return position >= 1 && position <= 6 ? 7 - position : position; }

inline void Hexagon(const PixelPlanes& pl, Grid& g, platform::PolygonRegion& region, int k, int i, const Params& p) {
  const POINT bottomLeft = g.B(k, i);
  const POINT left = g.L(k, i);
  const POINT topLeft = g.B(k + 2, i);
  const POINT topRight = g.B(k + 2, i + 1);
  const POINT right = g.R(k, i + 1);
  const POINT bottomRight = g.B(k, i + 1);
  const POINT corners[6] = {bottomLeft, left, topLeft, topRight, right, bottomRight};
  region.Reset(corners, 6);

  int sx = 0, sy = 0;
  for (const POINT& c : corners) {
    sx += c.x;
    sy += c.y;
  }
  const POINT centre{sx / 6, sy / 6};

  // Bounding box: the scan order of the pixels below.
  const int x0 = left.x, x1 = right.x, y0 = bottomLeft.y, y1 = topLeft.y;

  long long mean[3] = {0, 0, 0};
  if (p.kind == Kind::kDiscs || p.kind == Kind::kSpheres) {
    long long sum[3] = {0, 0, 0};
    long long count = 0;
    ForEachRegionPixel(region, x0, x1, y0, y1, pl.width, pl.height, [&](int x, int y) {
      const BYTE* px = pl.In(x, y);
      for (int c = 0; c < 3; ++c) sum[c] += px[c];
      ++count;
    });
    if (count > 0) {
      for (int c = 0; c < 3; ++c) mean[c] = sum[c] / count;
    }
  }

  POINT light = centre;
  switch (p.lightPosition) {
    case 1:
      light = Third(left, topLeft, centre);
      break;
    case 2:
      light = Third(topLeft, topRight, centre);
      break;
    case 3:
      light = Third(topRight, right, centre);
      break;
    case 4:
      light = Third(right, bottomRight, centre);
      break;
    case 5:
      light = Third(bottomRight, bottomLeft, centre);
      break;
    case 6:
      light = Third(bottomLeft, left, centre);
      break;
    default:
      break;  // 0, and any position outside 0..6: the centre
  }

  const double discRadius = p.spacing * p.ratio;
  ForEachRegionPixel(region, x0, x1, y0, y1, pl.width, pl.height, [&](int x, int y) {
    BYTE* out = pl.Out(x, y);
    const bool inDisc = Dist(centre.x, centre.y, x, y) < discRadius;
    if (!inDisc) {
      if (p.kind != Kind::kRaised) {
        for (int c = 0; c < 3; ++c) out[c] = p.back[c];
      }
      return;
    }
    switch (p.kind) {
      case Kind::kDiscs:
        for (int c = 0; c < 3; ++c) out[c] = static_cast<BYTE>(mean[c]);
        break;
      case Kind::kDiscsTextured:
        break;
      case Kind::kSpheres: {
        const double dL = Dist(light.x, light.y, x, y);
        for (int c = 0; c < 3; ++c) out[c] = Shade(mean[c], p.brightness, p.shade, dL);
        break;
      }
      case Kind::kSpheresTextured: {
        const double dL = Dist(light.x, light.y, x, y);
        for (int c = 0; c < 3; ++c) out[c] = Shade(out[c], p.brightness, p.shade, dL);
        break;
      }
      case Kind::kRaised: {
        const double dC = Dist(centre.x, centre.y, x, y);
        for (int c = 0; c < 3; ++c) out[c] = Shade(out[c], p.brightness, p.shade, dC);
        break;
      }
    }
  });
}

// Every hexagon of the two passes; the row start runs before each row of
// hexagons with the row pitch as its steps.
template <typename RowStart>
void RunPattern(const PixelPlanes& pl, const Params& p, RowStart&& rowStart) {
  // A spacing below 2 gives rows of hexagons 0 apart: nothing is painted.
  const int s = p.spacing;
  if (s < 2) return;
  const int t = TruncToInt(0.87 * s);
  Grid g = BuildGrid(s, t, pl.width, pl.height);
  platform::PolygonRegion region;  // rebuilt for every hexagon

  // Pass 1: every other row of hexagons, every third hexagon.
  const int rows1 = (g.nr - 1) / 2;
  for (int n = 0; n < rows1; ++n) {
    [[maybe_unused]] auto row = rowStart(t);
    for (int i = 0; i < g.nc - 2; i += 3) Hexagon(pl, g, region, 2 * n, i, p);
  }
  // Pass 2: the hexagons in the gaps.
  const int rows2 = (g.nr - 2) / 2;
  for (int n = 0; n < rows2; ++n) {
    [[maybe_unused]] auto row = rowStart(t);
    for (int i = 1; i < g.nc - 2; i += 3) Hexagon(pl, g, region, 2 * n + 1, i, p);
  }
}

}  // namespace effects::patterns
