// Sprays and scatter: every pixel takes the background pixel found at a small
// random offset, trying mirrored offsets when the first falls outside.
#include <cmath>
#include <cstring>

#include "effects/EffectSupport.h"

using effects::Inside;
using effects::PixelOffset;

namespace {

// First of (x+dx, y+dy), (x+dx, y-dy), (x-dx, y+dy), (x-dx, y-dy) inside the
// picture; false when none is.
bool MirrorSource(const CRkImage& img, int x, int y, int dx, int dy, int& sx, int& sy) {
  const int cx[4] = {x + dx, x + dx, x - dx, x - dx};
  const int cy[4] = {y + dy, y - dy, y + dy, y - dy};
  for (int i = 0; i < 4; ++i) {
    if (Inside(img, cx[i], cy[i])) {
      sx = cx[i];
      sy = cy[i];
      return true;
    }
  }
  return false;
}

}  // namespace

void CRkImage::SprayScatter(int size) {
  if (size < 1) size = 1;
  EnsureRecord();
  platform::SeedRandom(0);
  const std::size_t stride = Stride();
  const int half = size / 2;
  for (int y = 0; y < height; ++y) {
    platform::RowService row;
    for (int x = 0; x < width; ++x) {
      // Draw order: row offset first, then column offset.
      const int dy = platform::Random() % size - half;
      const int dx = platform::Random() % size - half;
      int sx, sy;
      if (MirrorSource(*this, x, y, dx, dy, sx, sy)) {
        std::memcpy(recordPixels.get() + PixelOffset(stride, x, y), backPixels.get() + PixelOffset(stride, sx, sy), 3);
      }
    }
  }
}

namespace {

// Runs a spray member: pick(x, y, sx, sy) makes the member's draws for pixel
// (x, y) and returns what to write there.
enum class Pick { kKeep, kSource, kWhite };

template <typename PickFn>
void RunSpray(CRkImage& img, PickFn pick) {
  img.EnsureRecord();
  platform::SeedRandom(0);
  const std::size_t stride = img.Stride();
  for (int y = 0; y < img.height; ++y) {
    platform::RowService row;
    for (int x = 0; x < img.width; ++x) {
      int sx = 0, sy = 0;
      BYTE* out = img.recordPixels.get() + PixelOffset(stride, x, y);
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
    }
  }
}

// A centred draw: rand() % s - s / 2.
int Centred(int s) { return platform::Random() % s - s / 2; }

Pick FromMirror(const CRkImage& img, int x, int y, int dx, int dy, int& sx, int& sy) {
  return MirrorSource(img, x, y, dx, dy, sx, sy) ? Pick::kSource : Pick::kKeep;
}

double Luma(const BYTE* p) { return 0.11 * p[0] + 0.59 * p[1] + 0.30 * p[2]; }

}  // namespace

// Every member takes a size below 1 as 1 (no displacement) rather than
// reducing draws modulo 0 or a negative number.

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
  RunSpray(*this, [&](int x, int y, int& sx, int& sy) {
    const int d = Centred(s);
    for (int cx : {x + d, x - d}) {
      if (Inside(*this, cx, y)) {
        sx = cx;
        sy = y;
        return Pick::kSource;
      }
    }
    return Pick::kKeep;
  });
}

void CRkImage::SprayVertical(int size) {
  const int s = size < 1 ? 1 : size;
  RunSpray(*this, [&](int x, int y, int& sx, int& sy) {
    const int d = Centred(s);
    for (int cy : {y + d, y - d}) {
      if (Inside(*this, x, cy)) {
        sx = x;
        sy = cy;
        return Pick::kSource;
      }
    }
    return Pick::kKeep;
  });
}

void CRkImage::SprayRisingRight(int size) {
  const int s = size < 1 ? 1 : size;
  RunSpray(*this, [&](int x, int y, int& sx, int& sy) {
    const int d = Centred(s);
    return FromMirror(*this, x, y, d, d, sx, sy);
  });
}

void CRkImage::SprayRisingLeft(int size) {
  const int s = size < 1 ? 1 : size;
  RunSpray(*this, [&](int x, int y, int& sx, int& sy) {
    const int d = Centred(s);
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
    const int d = Centred(s);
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
    const int dy = Centred(s);
    const int dx = Centred(s);
    // Only the first candidate; no mirrors.
    if (!Inside(*this, x + dx, y + dy)) return Pick::kWhite;
    const std::size_t stride = Stride();
    // The record pixel is read before this pixel is written.
    const double own = Luma(recordPixels.get() + PixelOffset(stride, x, y));
    const double there = Luma(backPixels.get() + PixelOffset(stride, x + dx, y + dy));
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
    const int dy = Centred(s);
    const int dx = Centred(s);
    const int w = platform::Random();
    if (w % 2 == 0) return Pick::kWhite;
    return FromMirror(*this, x, y, dx, dy, sx, sy);
  });
}
