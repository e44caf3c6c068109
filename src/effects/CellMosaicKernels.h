#pragma once
// The cells of the cell mosaics (beads, circles, crystals, weaves) on pixel
// planes, shared by the layer effects (cell_mosaics.cpp) and the previews of
// their dialogs. A cell has a centre and a window of (2r + 1)^2 pixels; it
// takes the mean of the source pixels of its window that lie in the planes
// and in its mean shape, and paints the pixels of its window that lie in the
// planes and in its paint shape. Later cells overwrite earlier ones.
//
// The layouts take a row start, called before each row of cells with the
// progress steps of that row and kept until the row ends (the effects pass
// the row service, the previews NoRowService).
#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "effects/PixelPlanes.h"
#include "platform/core/Clamp.h"

namespace effects::cells {

struct Mean {
  double c[3];  // blue, green, red
};

inline long long Square(int v) { return static_cast<long long>(v) * v; }

inline bool InDisc(int dx, int dy, long long radius) {
  // Wide enough for any squareness the int can carry.
  return static_cast<__int128>(Square(dx) + Square(dy)) < static_cast<__int128>(radius) * radius;
}

inline bool InDiamond(int dx, int dy, int r) { return std::abs(dx) + std::abs(dy) <= r; }

inline double Distance(int dx, int dy) { return std::sqrt(static_cast<double>(Square(dx) + Square(dy))); }

// One cell centred on (xc, yc): the mean over the window pixels in the planes
// whose offset is in the mean shape, then every window pixel in the planes
// whose offset is in the paint shape gets paint(out, mean, dx, dy). A window
// with no pixel in the planes paints nothing.
template <typename MeanShape, typename PaintShape, typename Paint>
void PaintCell(const PixelPlanes& p, int xc, int yc, int r, MeanShape inMean, PaintShape inPaint, Paint paint) {
  // Offsets whose pixel lies in the planes.
  const int dyLo = std::max(-r, -yc);
  const int dyHi = std::min(r, p.height - 1 - yc);
  const int dxLo = std::max(-r, -xc);
  const int dxHi = std::min(r, p.width - 1 - xc);
  if (dyLo > dyHi || dxLo > dxHi) return;

  // Mean
  long long sum[3] = {0, 0, 0};
  long long count = 0;
  for (int dy = dyLo; dy <= dyHi; ++dy) {
    for (int dx = dxLo; dx <= dxHi; ++dx) {
      if (!inMean(dx, dy)) continue;
      const BYTE* px = p.In(xc + dx, yc + dy);
      sum[0] += px[0];
      sum[1] += px[1];
      sum[2] += px[2];
      ++count;
    }
  }
  Mean mean{{0.0, 0.0, 0.0}};
  if (count > 0) {
    for (int c = 0; c < 3; ++c) mean.c[c] = static_cast<double>(sum[c]) / static_cast<double>(count);
  }

  // Paint
  for (int dy = dyLo; dy <= dyHi; ++dy) {
    for (int dx = dxLo; dx <= dxHi; ++dx) {
      if (!inPaint(dx, dy)) continue;
      paint(p.Out(xc + dx, yc + dy), mean, dx, dy);
    }
  }
}

// trunc((mean + light) - shade * profile), clamped, into all three channels.
struct Shaded {
  double light;
  double shade;
  void operator()(BYTE* out, const Mean& m, double profile) const {
    for (int c = 0; c < 3; ++c) out[c] = ClampByte((m.c[c] + light) - shade * profile);
  }
};

inline void PaintFlat(BYTE* out, const Mean& m) {
  for (int c = 0; c < 3; ++c) out[c] = ClampByte(m.c[c]);
}

// First centre of a row whose start alternates with q = trunc(yc / 2r).
inline int StartByQ(int yc, int r, int whenEven, int whenOdd) { return (yc / (2 * r)) % 2 == 0 ? whenEven : whenOdd; }

// ---- Beads

// A bead: the mean of the disc of radius r, painted on the disc of radius
// paintRadius with the shade by the distance from the centre.
inline void Bead(const PixelPlanes& p, int xc, int yc, int r, long long paintRadius, const Shaded& shaded) {
  PaintCell(
      p, xc, yc, r, [r](int dx, int dy) { return InDisc(dx, dy, r); },
      [paintRadius](int dx, int dy) { return InDisc(dx, dy, paintRadius); },
      [&](BYTE* out, const Mean& m, int dx, int dy) { shaded(out, m, Distance(dx, dy)); });
}

// The first layer of the double beads: rows 0, 2r, ..., each from trunc(r / 2).
template <typename RowStart>
void BeadsFlatLayer(const PixelPlanes& p, int r, double light, double shade, RowStart&& rowStart) {
  const Shaded shaded{light, shade};
  for (int yc = 0; yc < p.height + 2 * r; yc += 2 * r) {
    [[maybe_unused]] auto row = rowStart(r);
    for (int xc = r / 2; xc < p.width + 2 * r; xc += 2 * r) Bead(p, xc, yc, r, r, shaded);
  }
}

// The staggered layer: rows -r, r, 3r, ..., starting at 0 or r; its beads
// are painted on the disc of radius r + squareness.
template <typename RowStart>
void StaggeredBeads(const PixelPlanes& p, int r, double light, double shade, int squareness, int progressStep,
                    RowStart&& rowStart) {
  const Shaded shaded{light, shade};
  const long long paintRadius = static_cast<long long>(r) + squareness;
  for (int yc = -r; yc < p.height + 2 * r; yc += 2 * r) {
    [[maybe_unused]] auto row = rowStart(progressStep);
    for (int xc = StartByQ(yc, r, 0, r); xc < p.width + 2 * r; xc += 2 * r) Bead(p, xc, yc, r, paintRadius, shaded);
  }
}

// ---- Circles

// A disc's mean (radius r + squareness), painted on the whole window or on
// that disc only.
inline void CircleSquare(const PixelPlanes& p, int xc, int yc, int r, long long meanRadius) {
  PaintCell(
      p, xc, yc, r, [meanRadius](int dx, int dy) { return InDisc(dx, dy, meanRadius); }, [](int, int) { return true; },
      [](BYTE* out, const Mean& m, int, int) { PaintFlat(out, m); });
}
inline void CircleDisc(const PixelPlanes& p, int xc, int yc, int r, long long meanRadius) {
  auto inMean = [meanRadius](int dx, int dy) { return InDisc(dx, dy, meanRadius); };
  PaintCell(p, xc, yc, r, inMean, inMean, [](BYTE* out, const Mean& m, int, int) { PaintFlat(out, m); });
}

// The circle mosaic of the layer effect: squares on the rows -r, r, 3r, ...,
// then discs on the rows 0, 2r, 4r, ... between them.
template <typename RowStart>
void Circles(const PixelPlanes& p, int r, int squareness, RowStart&& rowStart) {
  const long long meanRadius = static_cast<long long>(r) + squareness;
  for (int yc = -r; yc < p.height + 2 * r; yc += 2 * r) {
    [[maybe_unused]] auto row = rowStart(2 * r);
    for (int xc = StartByQ(yc, r, -r, 0); xc < p.width + 2 * r; xc += 2 * r) CircleSquare(p, xc, yc, r, meanRadius);
  }
  for (int yc = 0; yc < p.height + 2 * r; yc += 2 * r) {
    [[maybe_unused]] auto row = rowStart(2 * r);
    for (int xc = StartByQ(yc, r, 0, r); xc < p.width + 2 * r; xc += 2 * r) CircleDisc(p, xc, yc, r, meanRadius);
  }
}

// ---- Crystals

// A crystal: the mean of the whole window, painted on the diamond
// |dx| + |dy| <= r with the shade by |dx| + |dy|.
inline void Crystal(const PixelPlanes& p, int xc, int yc, int r, const Shaded& shaded) {
  PaintCell(
      p, xc, yc, r, [](int, int) { return true; }, [r](int dx, int dy) { return InDiamond(dx, dy, r); },
      [&](BYTE* out, const Mean& m, int dx, int dy) { shaded(out, m, std::abs(dx) + std::abs(dy)); });
}

// First pass of both crystal mosaics: rows -r, r, 3r, ... of diamonds.
template <typename RowStart>
void CrystalFirstPass(const PixelPlanes& p, int r, const Shaded& shaded, RowStart&& rowStart) {
  for (int yc = -r; yc < p.height + 2 * r; yc += 2 * r) {
    [[maybe_unused]] auto row = rowStart(r);
    for (int xc = StartByQ(yc, r, -r, -2 * r); xc < p.width + 2 * r; xc += 2 * r) Crystal(p, xc, yc, r, shaded);
  }
}

template <typename RowStart>
void CrystalSecondRow(const PixelPlanes& p, int r, int yc, const Shaded& shaded, RowStart&& rowStart) {
  [[maybe_unused]] auto row = rowStart(r);
  for (int xc = StartByQ(yc, r, 0, -r); xc < p.width + 2 * r; xc += 2 * r) Crystal(p, xc, yc, r, shaded);
}

// Second pass rows -r, 0, r, ... in increasing row order: each diamond of a
// later row lies over the one before it.
template <typename RowStart>
void CrystalsRowsRising(const PixelPlanes& p, int r, double light, double shade, RowStart&& rowStart) {
  const Shaded shaded{light, shade};
  CrystalFirstPass(p, r, shaded, rowStart);
  for (int yc = -r; yc < p.height + 2 * r; yc += r) CrystalSecondRow(p, r, yc, shaded, rowStart);
}

// Second pass from height - 1 + 2r - (height mod r) down by r: each diamond
// of a lower-numbered row lies over the one after it.
template <typename RowStart>
void CrystalsRowsFalling(const PixelPlanes& p, int r, double light, double shade, RowStart&& rowStart) {
  const Shaded shaded{light, shade};
  CrystalFirstPass(p, r, shaded, rowStart);
  for (int yc = p.height - 1 + 2 * r - p.height % r; yc >= -r; yc -= r) CrystalSecondRow(p, r, yc, shaded, rowStart);
}

// ---- Weaves

// Weave profile of a type 1..12, dy counted in the planes' row order;
// rowIndex and columnIndex count cells from 1 (only the cross weave's types
// 1 and 6 use them).
inline double WeaveProfile(int type, bool cross, int dx, int dy, int rowIndex, int columnIndex) {
  const double dx2 = static_cast<double>(Square(dx));
  const double dy2 = static_cast<double>(Square(dy));
  switch (type) {
    case 1:
      if (!cross || (rowIndex + columnIndex) % 2 == 0) return dx2 - dy2;
      return dy2 - dx2;
    case 2:
      return std::abs(dx);
    case 3:
      return -std::abs(dx);
    case 4:
      return dx;
    case 5:
      return -dx;
    case 6:
      if (!cross) return dy2 - dx2;
      if ((rowIndex % 3 == 0) == (columnIndex % 3 == 0)) return dx2 - dy2;
      return dy2 - dx2;
    case 7:
      return std::abs(dy);
    case 8:
      return -std::abs(dy);
    case 9:
      return dy;
    case 10:
      return -dy;
    case 11:
      return Distance(dx, dy);
    default:
      return std::abs(dx) + std::abs(dy);  // 12
  }
}

// Square cells on rows 0, 2r, ..., each from trunc(r / 2); the caller
// keeps the type within 1..12.
template <typename RowStart>
void WeaveCross(const PixelPlanes& p, int r, double light, double shade, int type, RowStart&& rowStart) {
  const Shaded shaded{light, shade};
  for (int yc = 0; yc < p.height + 2 * r; yc += 2 * r) {
    [[maybe_unused]] auto row = rowStart(2 * r);
    const int rowIndex = yc / (2 * r) + 1;
    int columnIndex = 1;
    for (int xc = r / 2; xc < p.width + 2 * r; xc += 2 * r, ++columnIndex) {
      PaintCell(
          p, xc, yc, r, [](int, int) { return true; }, [](int, int) { return true; },
          [&](BYTE* out, const Mean& m, int dx, int dy) {
            shaded(out, m, WeaveProfile(type, true, dx, dy, rowIndex, columnIndex));
          });
    }
  }
}

// Diamond cells on rows 0, r, 2r, ..., starting at 0 or r by the row.
template <typename RowStart>
void WeaveDiagonal(const PixelPlanes& p, int r, double light, double shade, int type, RowStart&& rowStart) {
  const Shaded shaded{light, shade};
  for (int yc = 0; yc < p.height + 2 * r; yc += r) {
    [[maybe_unused]] auto row = rowStart(r);
    for (int xc = (yc / r) % 2 == 0 ? 0 : r; xc < p.width + 2 * r; xc += 2 * r) {
      PaintCell(
          p, xc, yc, r, [](int, int) { return true; }, [r](int dx, int dy) { return InDiamond(dx, dy, r); },
          [&](BYTE* out, const Mean& m, int dx, int dy) { shaded(out, m, WeaveProfile(type, false, dx, dy, 0, 0)); });
    }
  }
}

}  // namespace effects::cells
