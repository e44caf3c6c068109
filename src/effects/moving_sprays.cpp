// Moving sprays and sand pictures. The moving sprays scatter pixels by a
// random displacement that grows across the picture, along one direction or
// away from a centre; the sand pictures scatter like the plain spray and
// compare each pixel's luma with its scattered source's.
#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>

#include "effects/EffectSupport.h"

using effects::PixelOffset;

namespace {

bool InPicture(const CRkImage& img, long long x, long long y) {
  return x >= 0 && x < img.width && y >= 0 && y < img.height;
}

// The spray family's mirror sequence: the first of (x+dx, y+dy), (x+dx, y-dy),
// (x-dx, y+dy), (x-dx, y-dy) inside the picture; false when none is.
bool MirrorSource(const CRkImage& img, int x, int y, long long dx, long long dy, int& sx, int& sy) {
  const long long cx[4] = {x + dx, x + dx, x - dx, x - dx};
  const long long cy[4] = {y + dy, y - dy, y + dy, y - dy};
  for (int i = 0; i < 4; ++i) {
    if (InPicture(img, cx[i], cy[i])) {
      sx = static_cast<int>(cx[i]);
      sy = static_cast<int>(cy[i]);
      return true;
    }
  }
  return false;
}

// trunc of the distance. The squares are whole numbers, exact in double for
// any real picture, and cannot overflow for far-off points.
int TruncHypot(long long a, long long b) {
  const double x = static_cast<double>(a), y = static_cast<double>(b);
  return TruncToInt(std::sqrt(x * x + y * y));
}

// A centred draw, -(s/2) .. s - 1 - s/2.
int CentredDraw(int size) { return platform::Random() % size - size / 2; }

double Luma(const BYTE* p) { return 0.11 * p[0] + 0.59 * p[1] + 0.30 * p[2]; }

// Runs a moving spray: offset(x, y, draw, dx, dy) turns a pixel's one draw
// into its displacement; the record pixel takes the background pixel at the
// first candidate of the mirror sequence inside the picture, or keeps its
// value when there is none.
template <typename OffsetFn>
void MovingSpray(CRkImage& img, int size, OffsetFn offset) {
  if (size < 1) size = 1;
  img.EnsureRecord();
  platform::SeedRandom(0);
  const std::size_t stride = img.Stride();
  for (int y = 0; y < img.height; ++y) {
    platform::RowService row;
    for (int x = 0; x < img.width; ++x) {
      long long dx = 0, dy = 0;
      offset(x, y, CentredDraw(size), dx, dy);
      int sx, sy;
      if (MirrorSource(img, x, y, dx, dy, sx, sy))
        std::memcpy(img.recordPixels.get() + PixelOffset(stride, x, y),
                    img.backPixels.get() + PixelOffset(stride, sx, sy), 3);
    }
  }
}

// The radial sprays: the displacement lies on the line through the pixel and
// (cx, cy) and grows from 0 there to about size/2 at the distance reach.
void RadialSpray(CRkImage& img, int size, long long cx, long long cy, int reach) {
  MovingSpray(img, size, [cx, cy, reach](int x, int y, int d, long long& dx, long long& dy) {
    const long long rx = cx - x, ry = cy - y;
    if (rx == 0 && ry == 0) return;  // the centre itself never moves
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

enum class Sand { kArt, kMonoOnWhite, kMonoOnBlack };

void SandPicture(CRkImage& img, int size, Sand kind, COLORREF colour) {
  if (size < 1) size = 1;
  img.EnsureRecord();
  platform::SeedRandom(0);
  const std::size_t stride = img.Stride();
  const BYTE white[3] = {255, 255, 255};
  const BYTE black[3] = {0, 0, 0};
  const BYTE ink[3] = {GetBValue(colour), GetGValue(colour), GetRValue(colour)};
  const int half = size / 2;
  for (int y = 0; y < img.height; ++y) {
    platform::RowService row;
    for (int x = 0; x < img.width; ++x) {
      // Draw order: row offset first, then column offset.
      const int dy = platform::Random() % size - half;
      const int dx = platform::Random() % size - half;
      BYTE* dst = img.recordPixels.get() + PixelOffset(stride, x, y);
      int sx, sy;
      const bool found = MirrorSource(img, x, y, dx, dy, sx, sy);
      const BYTE* src = found ? img.backPixels.get() + PixelOffset(stride, sx, sy) : nullptr;
      // The record's own pixel, read before it is written.
      const bool darker = found && Luma(dst) < Luma(src);
      const BYTE* out = nullptr;
      switch (kind) {
        case Sand::kArt:
          out = !found ? nullptr : (darker ? src : white);
          break;
        case Sand::kMonoOnWhite:
          out = darker ? ink : white;
          break;
        case Sand::kMonoOnBlack:
          out = !found ? black : (darker ? black : ink);
          break;
      }
      if (out) std::memcpy(dst, out, 3);
    }
  }
}

}  // namespace

void CRkImage::SprayMoveLeftToRight(int size) {
  const int w = width;
  MovingSpray(*this, size, [w](int x, int, int d, long long& dx, long long&) {
    dx = TruncToInt(static_cast<double>(d) * x / w);
  });
}

void CRkImage::SprayMoveRightToLeft(int size) {
  const int w = width;
  MovingSpray(*this, size, [w](int x, int, int d, long long& dx, long long&) {
    dx = TruncToInt(static_cast<double>(d) * (w - x) / w);
  });
}

void CRkImage::SprayMoveTopToBottom(int size) {
  const int h = height;
  MovingSpray(*this, size, [h](int, int y, int d, long long&, long long& dy) {
    dy = TruncToInt(static_cast<double>(d) * (h - y) / h);
  });
}

void CRkImage::SprayMoveBottomToTop(int size) {
  const int h = height;
  MovingSpray(*this, size, [h](int, int y, int d, long long&, long long& dy) {
    dy = TruncToInt(static_cast<double>(d) * y / h);
  });
}

void CRkImage::SprayMoveFromCenter(int size) {
  const int cx = width / 2, cy = height / 2;
  RadialSpray(*this, size, cx, cy, TruncHypot(cx, cy));
}

void CRkImage::SprayMoveFromPoint(int size, int x, int y) {
  // The reach is the distance to the farthest of the corners (0, 0), (W, 0),
  // (0, H) and (W, H).
  const long long cx = x, cy = y, w = width, h = height;
  const int reach =
      std::max({TruncHypot(cx, cy), TruncHypot(w - cx, cy), TruncHypot(cx, h - cy), TruncHypot(w - cx, h - cy)});
  RadialSpray(*this, size, cx, cy, reach);
}

void CRkImage::SandArt(int size) { SandPicture(*this, size, Sand::kArt, 0); }

void CRkImage::SandMonoOnWhite(int size, COLORREF colour) { SandPicture(*this, size, Sand::kMonoOnWhite, colour); }

void CRkImage::SandMonoOnBlack(int size, COLORREF colour) { SandPicture(*this, size, Sand::kMonoOnBlack, colour); }
