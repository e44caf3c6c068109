// Sprays and scatter: every pixel takes the background pixel found at a small
// random offset, trying mirrored offsets when the first falls outside.
#include <cmath>
#include <cstring>

#include "effects/EffectSupport.h"
#include "effects/LumaChroma.h"
#include "effects/PixelLoops.h"
#include "effects/SpraySupport.h"

using effects::CentredDraw;
using effects::Inside;
using effects::PixelOffset;

namespace {

// Runs a spray member: pick(x, y, sx, sy) makes the member's draws for pixel
// (x, y) and returns what to write there.
enum class Pick { kKeep, kSource, kWhite };

template <typename PickFn>
void RunSpray(CRkImage& img, PickFn pick) {
  platform::SeedRandom(0);
  const std::size_t stride = img.Stride();
  effects::MapPixels(img, [&](int x, int y, const BYTE*, BYTE* out) {
    int sx = 0, sy = 0;
    switch (pick(x, y, sx, sy)) {
      case Pick::kKeep:
        break;
      case Pick::kSource:
        std::memcpy(out, img.backPixels.get() + PixelOffset(stride, sx, sy), 3);
        break;
      case Pick::kWhite:
        out[0] = out[1] = out[2] = 255;
        break;
    }
  });
}

Pick FromMirror(const CRkImage& img, int x, int y, long long dx, long long dy, int& sx, int& sy) {
  return effects::MirrorSource(img, x, y, dx, dy, sx, sy) ? Pick::kSource : Pick::kKeep;
}

}  // namespace

// Every member takes a size below 1 as 1 (no displacement) rather than
// reducing draws modulo 0 or a negative number.

void CRkImage::SprayScatter(int size) {
  const int s = size < 1 ? 1 : size;
  RunSpray(*this, [&](int x, int y, int& sx, int& sy) {
    // Draw order: row offset first, then column offset.
    const int dy = CentredDraw(s);
    const int dx = CentredDraw(s);
    return FromMirror(*this, x, y, dx, dy, sx, sy);
  });
}

void CRkImage::BlockGlass(int size) {
  const int s = size < 1 ? 1 : size;
  RunSpray(*this, [&](int x, int y, int& sx, int& sy) {
    // The window grows across each block of s rows and columns.
    const int hs = (y + 1) % s + 1;
    const int m = platform::Random() % hs;
    const int dy = m - m / 2;
    const int ws = (x + 1) % s + 1;
    const int n = platform::Random() % ws;
    const int dx = n - n / 2;
    return FromMirror(*this, x, y, dx, dy, sx, sy);
  });
}

void CRkImage::SprayHorizontal(int size) {
  const int s = size < 1 ? 1 : size;
  RunSpray(*this, [&](int x, int y, int& sx, int& sy) { return FromMirror(*this, x, y, CentredDraw(s), 0, sx, sy); });
}

void CRkImage::SprayVertical(int size) {
  const int s = size < 1 ? 1 : size;
  RunSpray(*this, [&](int x, int y, int& sx, int& sy) { return FromMirror(*this, x, y, 0, CentredDraw(s), sx, sy); });
}

void CRkImage::SprayRisingRight(int size) {
  const int s = size < 1 ? 1 : size;
  RunSpray(*this, [&](int x, int y, int& sx, int& sy) {
    const int d = CentredDraw(s);
    return FromMirror(*this, x, y, d, d, sx, sy);
  });
}

void CRkImage::SprayRisingLeft(int size) {
  const int s = size < 1 ? 1 : size;
  RunSpray(*this, [&](int x, int y, int& sx, int& sy) {
    const int d = CentredDraw(s);
    return FromMirror(*this, x, y, -d, d, sx, sy);
  });
}

void CRkImage::SprayAngle(int size, int angle) {
  const int s = size < 1 ? 1 : size;
  const double t = std::tan(effects::DegToRad(angle));
  // The drawn value goes on the axis along which the line is longer.
  const bool alongX = std::fabs(t) < 1;
  const double inverse = 1 / t;
  RunSpray(*this, [&](int x, int y, int& sx, int& sy) {
    const int d = CentredDraw(s);
    int dx, dy;
    if (alongX) {
      dx = d;
      dy = TruncToInt(d * t);
    } else {
      dy = d;
      dx = TruncToInt(d * inverse);
    }
    return FromMirror(*this, x, y, dx, dy, sx, sy);
  });
}

void CRkImage::SprayOutline(int size, int sensitivity) {
  const int s = size < 1 ? 1 : size;
  RunSpray(*this, [&](int x, int y, int& sx, int& sy) {
    const int dy = CentredDraw(s);
    const int dx = CentredDraw(s);
    // Only the first candidate; no mirrors.
    if (!Inside(*this, x + dx, y + dy)) return Pick::kWhite;
    const std::size_t stride = Stride();
    // The record pixel is read before this pixel is written.
    const double own = effects::LumaBgr(recordPixels.get() + PixelOffset(stride, x, y));
    const double there = effects::LumaBgr(backPixels.get() + PixelOffset(stride, x + dx, y + dy));
    if (own > there + sensitivity) {
      sx = x + dx;
      sy = y + dy;
      return Pick::kSource;
    }
    return Pick::kWhite;
  });
}

void CRkImage::SprayWhite(int size) {
  const int s = size < 1 ? 1 : size;
  RunSpray(*this, [&](int x, int y, int& sx, int& sy) {
    const int dy = CentredDraw(s);
    const int dx = CentredDraw(s);
    const int w = platform::Random();
    if (w % 2 == 0) return Pick::kWhite;
    return FromMirror(*this, x, y, dx, dy, sx, sy);
  });
}
