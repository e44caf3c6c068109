#pragma once
// The polygon tile mosaics (triangles, rhombi, hexagons) on pixel planes,
// shared by the layer effects (polygon_tiles.cpp) and the preview of their
// dialog: one vertex lattice whose rows are trunc(0.87 s) apart, each tile
// painted with the integer mean of the source pixels it claims. The lattice
// is built by recurrences, not closed formulas, because the integer half side
// makes odd sides drift. Rows count from the planes' first row; pixels that
// no tile claims keep what the written plane held.
#include <initializer_list>
#include <iterator>
#include <vector>

#include "effects/MosaicSupport.h"
#include "effects/PixelPlanes.h"

namespace effects::tiles {

// Apexes A, left feet B and right feet C: n rows of p points each; h is the
// row pitch.
struct Lattice {
  int p = 0;
  int n = 0;
  int h = 0;
  std::vector<POINT> apex, leftFoot, rightFoot;
  POINT& A(int r, int i) { return apex[static_cast<size_t>(r) * p + i]; }
  POINT& B(int r, int i) { return leftFoot[static_cast<size_t>(r) * p + i]; }
  POINT& C(int r, int i) { return rightFoot[static_cast<size_t>(r) * p + i]; }
};

// The lattice of side s over width x height: p = 2 + the count of -s, 0, s,
// ... below the width; n = extraRows + the count of -s, -s + h, ... below
// the height.
inline Lattice BuildLattice(int s, int width, int height, int extraRows) {
  Lattice l;
  const int half = s / 2;
  l.h = TruncToInt(0.87 * s);
  const int y1 = TruncToInt(0.87 * s - s);
  int count = 0;
  for (int x = -s; x < width; x += s) ++count;
  l.p = count + 2;
  count = 0;
  for (int y = -s; y < height; y += l.h) ++count;
  l.n = count + extraRows;
  const size_t size = static_cast<size_t>(l.p) * static_cast<size_t>(l.n);
  l.apex.resize(size);
  l.leftFoot.resize(size);
  l.rightFoot.resize(size);

  for (int i = 0; i < l.p; ++i) {
    l.A(0, i) = POINT{-s + i * s, -s};
    l.C(0, i) = POINT{half - s + i * s, y1};
  }
  l.B(0, 0) = POINT{-s - half, y1};
  for (int i = 1; i < l.p; ++i) l.B(0, i) = l.C(0, i - 1);
  for (int r = 1; r < l.n; ++r) {
    for (int i = 0; i < l.p; ++i) l.A(r, i) = r % 2 == 0 ? l.B(r - 1, i) : l.C(r - 1, i);
    l.B(r, 0) = POINT{l.A(r, 0).x - half, l.A(r, 0).y + l.h};
    l.C(r, 0) = POINT{l.A(r, 0).x + half, l.A(r, 0).y + l.h};
    for (int i = 1; i < l.p; ++i) {
      l.B(r, i) = l.C(r, i - 1);
      l.C(r, i) = POINT{l.B(r, i).x + s, l.B(r, i).y};
    }
  }
  return l;
}

// One tile: the integer mean of the source over the pixels of the scan box
// (bounds included) that lie in the planes and the polygon, written into
// those pixels of the written plane. A tile with no such pixel writes
// nothing.
inline void FillTile(const PixelPlanes& p, platform::PolygonRegion& region, std::initializer_list<POINT> vertices,
                     int rowLo, int rowHi, int colLo, int colHi) {
  region.Reset(std::data(vertices), static_cast<int>(vertices.size()));
  long long sum[3] = {0, 0, 0};
  long long count = 0;
  ForEachRegionPixel(region, colLo, colHi, rowLo, rowHi, p.width, p.height, [&](int x, int y) {
    const BYTE* px = p.In(x, y);
    sum[0] += px[0];
    sum[1] += px[1];
    sum[2] += px[2];
    ++count;
  });
  if (count == 0) return;
  const BYTE mean[3] = {static_cast<BYTE>(sum[0] / count), static_cast<BYTE>(sum[1] / count),
                        static_cast<BYTE>(sum[2] / count)};
  ForEachRegionPixel(region, colLo, colHi, rowLo, rowHi, p.width, p.height, [&](int x, int y) {
    BYTE* out = p.Out(x, y);
    out[0] = mean[0];
    out[1] = mean[1];
    out[2] = mean[2];
  });
}

// A side below 2 gives a row pitch of 0, with which the rows of the lattice
// could not be counted: such calls paint nothing.
constexpr int kMinSide = 2;

// Each row of the lattice: the triangle standing on its apex row, then the
// one hanging between two apexes, along the row.
template <typename RowStart>
void Triangles(const PixelPlanes& p, int side, RowStart&& rowStart) {
  if (side < kMinSide) return;
  Lattice l = BuildLattice(side, p.width, p.height, 1);
  platform::PolygonRegion region;
  for (int r = 0; r <= l.n - 2; ++r) {
    [[maybe_unused]] auto row = rowStart(l.h);
    for (int i = 0; i <= l.p - 2; ++i) {
      FillTile(p, region, {l.A(r, i), l.B(r, i), l.C(r, i)}, l.A(r, i).y, l.B(r, i).y, l.B(r, i).x, l.C(r, i).x);
      FillTile(p, region, {l.A(r, i), l.A(r, i + 1), l.C(r, i)}, l.A(r, i + 1).y, l.C(r, i).y, l.A(r, i).x,
               l.A(r, i + 1).x);
    }
  }
}

// Rhombi: the even rows of apexes, then the odd rows between them.
template <typename RowStart>
void Diamonds(const PixelPlanes& p, int side, RowStart&& rowStart) {
  if (side < kMinSide) return;
  Lattice l = BuildLattice(side, p.width, p.height, 1);
  platform::PolygonRegion region;
  for (int r = 0; r <= l.n - 2; r += 2) {
    [[maybe_unused]] auto row = rowStart(l.h);
    for (int i = 0; i <= l.p - 2; ++i) {
      FillTile(p, region, {l.A(r, i), l.B(r, i), l.B(r + 1, i), l.C(r, i)}, l.A(r, i).y, l.B(r + 1, i).y, l.B(r, i).x,
               l.C(r, i).x);
    }
  }
  for (int r = 1; r <= l.n - 2; r += 2) {
    [[maybe_unused]] auto row = rowStart(l.h);
    for (int i = 0; i <= l.p - 2; ++i) {
      FillTile(p, region, {l.A(r, i), l.B(r, i), l.C(r + 1, i), l.C(r, i)}, l.A(r, i).y, l.C(r + 1, i).y, l.B(r, i).x,
               l.C(r, i).x);
    }
  }
}

// Hexagons two lattice rows high: every third one of the even rows, then
// every third one of the odd rows, shifted by one.
template <typename RowStart>
void Hexagons(const PixelPlanes& p, int side, RowStart&& rowStart) {
  if (side < kMinSide) return;
  Lattice l = BuildLattice(side, p.width, p.height, 2);
  platform::PolygonRegion region;
  auto hexagon = [&](int r, int i) {
    FillTile(p, region, {l.A(r, i), l.B(r, i), l.A(r + 2, i), l.A(r + 2, i + 1), l.C(r, i + 1), l.A(r, i + 1)},
             l.A(r, i).y, l.A(r + 2, i).y, l.B(r, i).x, l.C(r, i + 1).x);
  };
  for (int r = 0; r <= l.n - 3; r += 2) {
    [[maybe_unused]] auto row = rowStart(l.h);
    for (int i = 0; i < l.p - 2; i += 3) hexagon(r, i);
  }
  for (int r = 1; r <= l.n - 3; r += 2) {
    [[maybe_unused]] auto row = rowStart(l.h);
    for (int i = 1; i < l.p - 2; i += 3) hexagon(r, i);
  }
}

}  // namespace effects::tiles
