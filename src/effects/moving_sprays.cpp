// Moving sprays and sand pictures. The moving sprays scatter pixels by a
// random displacement that grows across the picture, along one direction or
// away from a centre; the sand pictures scatter like the plain spray and
// compare each pixel's luma with its scattered source's.
#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>

#include "effects/EffectSupport.h"
#include "effects/LumaChroma.h"
#include "effects/PixelLoops.h"
#include "effects/SpraySupport.h"

using effects::CentredDraw;
using effects::LumaBgr;
using effects::MirrorSource;
using effects::PixelOffset;

namespace {

// trunc of the distance. The squares are whole numbers, exact in double for
// any real picture, and cannot overflow for far-off points.
int TruncHypot(long long a, long long b) {
  const double x = static_cast<double>(a), y = static_cast<double>(b);
  return TruncToInt(std::sqrt(x * x + y * y));
}

// Runs a moving spray: offset(x, y, draw, dx, dy) turns a pixel's one draw
// into its displacement; the record pixel takes the background pixel at the
// first candidate of the mirror sequence inside the picture, or keeps its
// value when there is none.
template <typename OffsetFn>
void MovingSpray(CRkImage& img, int size, OffsetFn offset) {
  if (size < 1) size = 1;
  platform::SeedRandom(0);
  const std::size_t stride = img.Stride();
  effects::MapPixels(img, [&](int x, int y, const BYTE*, BYTE* dst) {
    long long dx = 0, dy = 0;
    offset(x, y, CentredDraw(size), dx, dy);
    int sx, sy;
    if (MirrorSource(img, x, y, dx, dy, sx, sy))
      std::memcpy(dst, img.backPixels.get() + PixelOffset(stride, sx, sy), 3);
  });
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
  platform::SeedRandom(0);
  const std::size_t stride = img.Stride();
  const BYTE white[3] = {255, 255, 255};
  const BYTE black[3] = {0, 0, 0};
  const BYTE ink[3] = {GetBValue(colour), GetGValue(colour), GetRValue(colour)};
  effects::MapPixels(img, [&](int x, int y, const BYTE*, BYTE* dst) {
    // Draw order: row offset first, then column offset.
    const int dy = CentredDraw(size);
    const int dx = CentredDraw(size);
    int sx, sy;
    const bool found = MirrorSource(img, x, y, dx, dy, sx, sy);
    const BYTE* src = found ? img.backPixels.get() + PixelOffset(stride, sx, sy) : nullptr;
    // The record's own pixel, read before it is written.
    const bool darker = found && LumaBgr(dst) < LumaBgr(src);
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
  });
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
