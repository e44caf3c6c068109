// Cell mosaics: beads, circles, crystals and weaves. Cells of (2r + 1)^2
// pixels on a grid of pitch 2r; every cell takes the mean colour of the
// background under its mean shape and paints its paint shape with it, flat or
// shaded by a profile. Later cells overwrite earlier ones where they overlap.
#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "effects/MosaicSupport.h"

using effects::PixelOffset;

namespace {

struct Mean {
  double c[3];  // blue, green, red
};

long long Square(int v) { return static_cast<long long>(v) * v; }

bool InDisc(int dx, int dy, long long radius) {
  // Wide enough for any squareness the int can carry.
  return static_cast<__int128>(Square(dx) + Square(dy)) < static_cast<__int128>(radius) * radius;
}

bool InDiamond(int dx, int dy, int r) { return std::abs(dx) + std::abs(dy) <= r; }

double Distance(int dx, int dy) { return std::sqrt(static_cast<double>(Square(dx) + Square(dy))); }

// One cell centred on (xc, yc): the mean over the window pixels in the picture
// whose offset is in the mean shape, then every window pixel in the picture
// whose offset is in the paint shape gets paint(out, mean, dx, dy).
template <typename MeanShape, typename PaintShape, typename Paint>
void PaintCell(CRkImage& img, int xc, int yc, int r, MeanShape inMean, PaintShape inPaint, Paint paint) {
  const std::size_t stride = img.Stride();
  // Offsets whose pixel lies in the picture.
  const int dyLo = std::max(-r, -yc);
  const int dyHi = std::min(r, img.height - 1 - yc);
  const int dxLo = std::max(-r, -xc);
  const int dxHi = std::min(r, img.width - 1 - xc);
  if (dyLo > dyHi || dxLo > dxHi) return;

  // Mean
  long long sum[3] = {0, 0, 0};
  long long count = 0;
  for (int dy = dyLo; dy <= dyHi; ++dy) {
    const BYTE* row = img.backPixels.get() + stride * static_cast<std::size_t>(yc + dy);
    for (int dx = dxLo; dx <= dxHi; ++dx) {
      if (!inMean(dx, dy)) continue;
      const BYTE* p = row + static_cast<std::size_t>(xc + dx) * 3;
      sum[0] += p[0];
      sum[1] += p[1];
      sum[2] += p[2];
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
      paint(img.recordPixels.get() + PixelOffset(stride, xc + dx, yc + dy), mean, dx, dy);
    }
  }
}

// trunc((mean + light) - shade * p), clamped, into all three channels.
struct Shaded {
  double light;
  double shade;
  void operator()(BYTE* out, const Mean& m, double p) const {
    for (int c = 0; c < 3; ++c) out[c] = ClampByte((m.c[c] + light) - shade * p);
  }
};

void PaintFlat(BYTE* out, const Mean& m) {
  for (int c = 0; c < 3; ++c) out[c] = ClampByte(m.c[c]);
}

// First centre of a row whose start alternates with q = trunc(yc / 2r).
int StartByQ(int yc, int r, int whenEven, int whenOdd) { return (yc / (2 * r)) % 2 == 0 ? whenEven : whenOdd; }

// Staggered bead layer: rows -r, r, 3r, ..., starting at 0 or r.
void StaggeredBeads(CRkImage& img, int r, double light, double shade, int squareness, int progressStep) {
  const Shaded shaded{light, shade};
  const long long paintRadius = static_cast<long long>(r) + squareness;
  for (int yc = -r; yc < img.height + 2 * r; yc += 2 * r) {
    platform::RowService row(platform::RowVariant::kFull, progressStep);
    for (int xc = StartByQ(yc, r, 0, r); xc < img.width + 2 * r; xc += 2 * r) {
      PaintCell(
          img, xc, yc, r, [r](int dx, int dy) { return InDisc(dx, dy, r); },
          [paintRadius](int dx, int dy) { return InDisc(dx, dy, paintRadius); },
          [&](BYTE* out, const Mean& m, int dx, int dy) { shaded(out, m, Distance(dx, dy)); });
    }
  }
}

// First pass of both crystal mosaics: rows -r, r, 3r, ... of diamonds.
void CrystalFirstPass(CRkImage& img, int r, const Shaded& shaded) {
  for (int yc = -r; yc < img.height + 2 * r; yc += 2 * r) {
    platform::RowService row(platform::RowVariant::kFull, r);
    for (int xc = StartByQ(yc, r, -r, -2 * r); xc < img.width + 2 * r; xc += 2 * r) {
      PaintCell(
          img, xc, yc, r, [](int, int) { return true; }, [r](int dx, int dy) { return InDiamond(dx, dy, r); },
          [&](BYTE* out, const Mean& m, int dx, int dy) { shaded(out, m, std::abs(dx) + std::abs(dy)); });
    }
  }
}

void CrystalSecondRow(CRkImage& img, int r, int yc, const Shaded& shaded) {
  platform::RowService row(platform::RowVariant::kFull, r);
  for (int xc = StartByQ(yc, r, 0, -r); xc < img.width + 2 * r; xc += 2 * r) {
    PaintCell(
        img, xc, yc, r, [](int, int) { return true; }, [r](int dx, int dy) { return InDiamond(dx, dy, r); },
        [&](BYTE* out, const Mean& m, int dx, int dy) { shaded(out, m, std::abs(dx) + std::abs(dy)); });
  }
}

// Weave profile of a type 1..12; rowIndex and columnIndex count cells from 1
// (only the cross weave's types 1 and 6 use them).
double WeaveProfile(int type, bool cross, int dx, int dy, int rowIndex, int columnIndex) {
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

}  // namespace

// A radius below 1 would give a grid of pitch 0: such calls paint nothing.

void CRkImage::MosaicBeadsDouble(int radius, double light, double shade, int squareness) {
  EnsureRecord();
  if (radius < 1) return;
  const int r = radius;
  const Shaded shaded{light, shade};
  // Pass 1: an unstaggered layer of discs.
  for (int yc = 0; yc < height + 2 * r; yc += 2 * r) {
    platform::RowService row(platform::RowVariant::kFull, r);
    for (int xc = r / 2; xc < width + 2 * r; xc += 2 * r) {
      PaintCell(
          *this, xc, yc, r, [r](int dx, int dy) { return InDisc(dx, dy, r); },
          [r](int dx, int dy) { return InDisc(dx, dy, r); },
          [&](BYTE* out, const Mean& m, int dx, int dy) { shaded(out, m, Distance(dx, dy)); });
    }
  }
  // Pass 2: the staggered layer over it.
  StaggeredBeads(*this, r, light, shade, squareness, r);
}

void CRkImage::MosaicBeadsSingle(int radius, double light, double shade, int squareness) {
  EnsureRecord();
  if (radius < 1) return;
  StaggeredBeads(*this, radius, light, shade, squareness, 2 * radius);
}

void CRkImage::MosaicCircles(int radius, int squareness) {
  EnsureRecord();
  if (radius < 1) return;
  const int r = radius;
  const long long meanRadius = static_cast<long long>(r) + squareness;
  auto inMean = [meanRadius](int dx, int dy) { return InDisc(dx, dy, meanRadius); };
  auto flat = [](BYTE* out, const Mean& m, int, int) { PaintFlat(out, m); };
  // Pass 1: whole squares, each of the mean of its disc.
  for (int yc = -r; yc < height + 2 * r; yc += 2 * r) {
    platform::RowService row(platform::RowVariant::kFull, 2 * r);
    for (int xc = StartByQ(yc, r, -r, 0); xc < width + 2 * r; xc += 2 * r) {
      PaintCell(
          *this, xc, yc, r, inMean, [](int, int) { return true; }, flat);
    }
  }
  // Pass 2: discs on the rows between the rows of squares.
  for (int yc = 0; yc < height + 2 * r; yc += 2 * r) {
    platform::RowService row(platform::RowVariant::kFull, 2 * r);
    for (int xc = StartByQ(yc, r, 0, r); xc < width + 2 * r; xc += 2 * r) {
      PaintCell(*this, xc, yc, r, inMean, inMean, flat);
    }
  }
}

void CRkImage::MosaicCrystalDown(int radius, double light, double shade) {
  EnsureRecord();
  if (radius < 1) return;
  const int r = radius;
  const Shaded shaded{light, shade};
  CrystalFirstPass(*this, r, shaded);
  // Pass 2 upward: each upper diamond lies over the one below.
  for (int yc = -r; yc < height + 2 * r; yc += r) CrystalSecondRow(*this, r, yc, shaded);
}

void CRkImage::MosaicCrystalUp(int radius, double light, double shade) {
  EnsureRecord();
  if (radius < 1) return;
  const int r = radius;
  const Shaded shaded{light, shade};
  CrystalFirstPass(*this, r, shaded);
  // Pass 2 downward: each lower diamond lies over the one above.
  for (int yc = height - 1 + 2 * r - height % r; yc >= -r; yc -= r) CrystalSecondRow(*this, r, yc, shaded);
}

// A type outside 1..12 paints nothing.

void CRkImage::MosaicWeaveCross(int radius, double light, double shade, int type) {
  EnsureRecord();
  if (radius < 1 || type < 1 || type > 12) return;
  const int r = radius;
  const Shaded shaded{light, shade};
  for (int yc = 0; yc < height + 2 * r; yc += 2 * r) {
    platform::RowService row(platform::RowVariant::kFull, 2 * r);
    const int rowIndex = yc / (2 * r) + 1;
    int columnIndex = 1;
    for (int xc = r / 2; xc < width + 2 * r; xc += 2 * r, ++columnIndex) {
      PaintCell(
          *this, xc, yc, r, [](int, int) { return true; }, [](int, int) { return true; },
          [&](BYTE* out, const Mean& m, int dx, int dy) {
            shaded(out, m, WeaveProfile(type, true, dx, dy, rowIndex, columnIndex));
          });
    }
  }
}

void CRkImage::MosaicWeaveDiagonal(int radius, double light, double shade, int type) {
  EnsureRecord();
  if (radius < 1 || type < 1 || type > 12) return;
  const int r = radius;
  const Shaded shaded{light, shade};
  for (int yc = 0; yc < height + 2 * r; yc += r) {
    platform::RowService row(platform::RowVariant::kFull, r);
    for (int xc = (yc / r) % 2 == 0 ? 0 : r; xc < width + 2 * r; xc += 2 * r) {
      PaintCell(
          *this, xc, yc, r, [](int, int) { return true; }, [r](int dx, int dy) { return InDiamond(dx, dy, r); },
          [&](BYTE* out, const Mean& m, int dx, int dy) { shaded(out, m, WeaveProfile(type, false, dx, dy, 0, 0)); });
    }
  }
}
