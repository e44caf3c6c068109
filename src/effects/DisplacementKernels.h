#pragma once
// The displacement effects over pixel planes: every pixel takes the source
// pixel found at an offset (drawn at random or following a sine), trying the
// mirrored offsets when the first falls outside, or a colour chosen by
// comparing its luma with the source's. Shared by the sprays, cut glass,
// sand pictures and moving sprays of CRkImage and by the previews of the
// spray dialogs, which run them on the region's top-down rows.
//
// Draw order is part of each member: the randomised ones seed the program's
// generator with 0 and make their draws for every pixel, also for a pixel
// that finds no source. A size below 1 counts as 1 (no displacement) rather
// than reducing draws modulo 0 or a negative number.
#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "effects/LumaChroma.h"
#include "effects/PixelPlanes.h"

namespace effects::displace {

inline constexpr BYTE kWhite[3] = {255, 255, 255};
inline constexpr BYTE kBlack[3] = {0, 0, 0};

inline int AtLeastOne(int size) { return size < 1 ? 1 : size; }

// A centred draw, rand() % size - size / 2: -(size/2) .. size - 1 - size/2.
inline int Centred(int size) { return platform::Random() % size - size / 2; }

// The plain scatter: a row offset drawn first, then a column offset.
template <typename Rows>
void Scatter(const PixelPlanes& p, Rows rows, int size) {
  const int s = AtLeastOne(size);
  platform::SeedRandom(0);
  MapPicked(p, rows, [&](int x, int y) {
    const int dy = Centred(s);
    const int dx = Centred(s);
    return MirrorSource(p, x, y, dx, dy);
  });
}

// Block glass: the window grows across each block of `size` rows and
// columns, counted from row 0 and column 0, and falls to nothing at the
// block's last line.
template <typename Rows>
void BlockGlass(const PixelPlanes& p, Rows rows, int size) {
  const int s = AtLeastOne(size);
  platform::SeedRandom(0);
  MapPicked(p, rows, [&](int x, int y) {
    const int m = platform::Random() % ((y + 1) % s + 1);
    const int dy = m - m / 2;
    const int n = platform::Random() % ((x + 1) % s + 1);
    const int dx = n - n / 2;
    return MirrorSource(p, x, y, dx, dy);
  });
}

// One draw d per pixel, the offset (kx d, ky d): (1, 0) along the rows,
// (0, 1) across them, (1, 1) and (-1, 1) the two diagonals.
template <typename Rows>
void Spray(const PixelPlanes& p, Rows rows, int size, int kx, int ky) {
  const int s = AtLeastOne(size);
  platform::SeedRandom(0);
  MapPicked(p, rows, [&](int x, int y) {
    const int d = Centred(s);
    return MirrorSource(p, x, y, static_cast<long long>(kx) * d, static_cast<long long>(ky) * d);
  });
}

// Along a line at `angle` degrees to the rows, rising toward higher row
// indices: the draw goes on the axis along which the line is longer.
template <typename Rows>
void SprayAngle(const PixelPlanes& p, Rows rows, int size, int angle) {
  const int s = AtLeastOne(size);
  const double t = std::tan(DegToRad(angle));
  const bool alongX = std::fabs(t) < 1;
  const double inverse = 1 / t;
  platform::SeedRandom(0);
  MapPicked(p, rows, [&](int x, int y) {
    const int d = Centred(s);
    int dx, dy;
    if (alongX) {
      dx = d;
      dy = TruncToInt(d * t);
    } else {
      dy = d;
      dx = TruncToInt(d * inverse);
    }
    return MirrorSource(p, x, y, dx, dy);
  });
}

// Only samples darker than the pixel by more than the sensitivity survive;
// everything else turns white. One candidate, no mirrors.
template <typename Rows>
void SprayOutline(const PixelPlanes& p, Rows rows, int size, int sensitivity) {
  const int s = AtLeastOne(size);
  platform::SeedRandom(0);
  MapPicked(p, rows, [&](int x, int y) -> const BYTE* {
    const int dy = Centred(s);
    const int dx = Centred(s);
    if (!p.Contains(static_cast<long long>(x) + dx, static_cast<long long>(y) + dy)) return kWhite;
    // The pixel's own value is read where it is written, before it is.
    const double own = LumaBgr(p.Out(x, y));
    const BYTE* there = p.In(x + dx, y + dy);
    return own > LumaBgr(there) + sensitivity ? there : kWhite;
  });
}

// Half the pixels (an even third draw) white, the others scattered.
template <typename Rows>
void SprayWhite(const PixelPlanes& p, Rows rows, int size) {
  const int s = AtLeastOne(size);
  platform::SeedRandom(0);
  MapPicked(p, rows, [&](int x, int y) {
    const int dy = Centred(s);
    const int dx = Centred(s);
    const int w = platform::Random();
    return w % 2 == 0 ? kWhite : MirrorSource(p, x, y, dx, dy);
  });
}

// Cut glass: the offset of a pixel is trunc(amplitude x sin(index)) of its
// column (across) and of its row (down), one radian per pixel; no draws.
template <typename Rows>
void CutGlass(const PixelPlanes& p, Rows rows, int amplitude, bool byColumn, bool byRow) {
  auto offset = [amplitude](int index) { return TruncToInt(amplitude * std::sin(static_cast<double>(index))); };
  MapPicked(p, rows, [&](int x, int y) {
    const long long dx = byColumn ? offset(x) : 0;
    const long long dy = byRow ? offset(y) : 0;
    return MirrorSource(p, x, y, dx, dy);
  });
}

enum class Sand { kArt, kMonoOnWhite, kMonoOnBlack };

// The sand pictures scatter like Scatter and compare the pixel's luma with
// its source's: kArt keeps brighter sources and whitens the rest; the
// one-colour kinds paint the colour where the source is brighter (on white)
// or where it is not (on black).
template <typename Rows>
void SandPicture(const PixelPlanes& p, Rows rows, int size, Sand kind, COLORREF colour) {
  const int s = AtLeastOne(size);
  platform::SeedRandom(0);
  const BYTE ink[3] = {GetBValue(colour), GetGValue(colour), GetRValue(colour)};
  MapPicked(p, rows, [&](int x, int y) -> const BYTE* {
    const int dy = Centred(s);
    const int dx = Centred(s);
    const BYTE* src = MirrorSource(p, x, y, dx, dy);
    // The pixel's own value, read before it is written.
    const bool darker = src && LumaBgr(p.Out(x, y)) < LumaBgr(src);
    switch (kind) {
      case Sand::kArt:
        return !src ? nullptr : (darker ? src : kWhite);
      case Sand::kMonoOnWhite:
        return darker ? ink : kWhite;
      case Sand::kMonoOnBlack:
      default:
        return !src ? kBlack : (darker ? kBlack : ink);
    }
  });
}

// ---- Moving sprays: one centred draw per pixel, scaled by where the pixel
// lies.

// trunc of the distance. The squares are whole numbers, exact in double for
// any real picture, and cannot overflow for far-off points.
inline int TruncHypot(long long a, long long b) {
  const double x = static_cast<double>(a), y = static_cast<double>(b);
  return TruncToInt(std::sqrt(x * x + y * y));
}

template <typename Rows, typename OffsetFn>
void MovingSpray(const PixelPlanes& p, Rows rows, int size, OffsetFn offset) {
  const int s = AtLeastOne(size);
  platform::SeedRandom(0);
  MapPicked(p, rows, [&](int x, int y) {
    long long dx = 0, dy = 0;
    offset(x, y, Centred(s), dx, dy);
    return MirrorSource(p, x, y, dx, dy);
  });
}

// Directions along an axis: the strength grows from none to full.
enum class Along {
  kFullAtColumn0,     // (width - x) / width
  kFullAtLastColumn,  // x / width
  kFullAtRow0,        // (height - y) / height
  kFullAtLastRow,     // y / height
};

template <typename Rows>
void MoveAlong(const PixelPlanes& p, Rows rows, int size, Along along) {
  const int w = p.width, h = p.height;
  MovingSpray(p, rows, size, [w, h, along](int x, int y, int d, long long& dx, long long& dy) {
    switch (along) {
      case Along::kFullAtColumn0:
        dx = TruncToInt(static_cast<double>(d) * (w - x) / w);
        break;
      case Along::kFullAtLastColumn:
        dx = TruncToInt(static_cast<double>(d) * x / w);
        break;
      case Along::kFullAtRow0:
        dy = TruncToInt(static_cast<double>(d) * (h - y) / h);
        break;
      case Along::kFullAtLastRow:
        dy = TruncToInt(static_cast<double>(d) * y / h);
        break;
    }
  });
}

// Away from (cx, cy): the displacement lies on the line through the pixel
// and the centre and grows from 0 there to about size/2 at the distance
// reach. The centre itself never moves.
template <typename Rows>
void MoveRadial(const PixelPlanes& p, Rows rows, int size, long long cx, long long cy, int reach) {
  MovingSpray(p, rows, size, [cx, cy, reach](int x, int y, int d, long long& dx, long long& dy) {
    const long long rx = cx - x, ry = cy - y;
    if (rx == 0 && ry == 0) return;
    const int dist = TruncHypot(rx, ry);
    // reach >= dist > 0 whenever dist > 0; 0 / 0 would only arise on a
    // one-pixel picture, whose pixel is the centre.
    const int m = reach == 0 ? 0 : TruncToInt(static_cast<double>(d) * dist / reach);
    const double k = static_cast<double>(ry) / static_cast<double>(rx);  // +-inf when rx = 0
    if (std::llabs(ry) < std::llabs(rx)) {
      dx = m;
      dy = TruncToInt(m * k);
    } else {
      dy = m;
      dx = TruncToInt(m * (1 / k));
    }
  });
}

// From the middle (width / 2, height / 2) out to the half diagonal.
template <typename Rows>
void MoveFromCenter(const PixelPlanes& p, Rows rows, int size) {
  const int cx = p.width / 2, cy = p.height / 2;
  MoveRadial(p, rows, size, cx, cy, TruncHypot(cx, cy));
}

// From (x, y), possibly outside, out to the farthest of the corners (0, 0),
// (W, 0), (0, H) and (W, H).
template <typename Rows>
void MoveFromPoint(const PixelPlanes& p, Rows rows, int size, int x, int y) {
  const long long cx = x, cy = y, w = p.width, h = p.height;
  const int reach =
      std::max({TruncHypot(cx, cy), TruncHypot(w - cx, cy), TruncHypot(cx, h - cy), TruncHypot(w - cx, h - cy)});
  MoveRadial(p, rows, size, cx, cy, reach);
}

}  // namespace effects::displace
