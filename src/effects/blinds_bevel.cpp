// Blinds and bevel: one signed offset added to the three channels of each
// pixel, as a repeating sawtooth across slats (blinds) or as raised and sunken
// bands along the edges (button bevel).
#include <cstring>

#include "effects/EffectSupport.h"
#include "effects/PixelLoops.h"

using effects::PixelOffset;

namespace {

void AddOffset(const BYTE* src, BYTE* dst, long long offset) {
  for (int c = 0; c < 3; ++c) dst[c] = ClampByte(src[c] + offset);
}

// One pass of a blind from layer `from` into layer `to` (the same layer for
// the first pattern of the double blinds). slatIndex(x, buffer row y) >= 0.
template <typename SlatIndex>
void BlindPass(CRkImage& img, const BYTE* from, BYTE* to, int slat, double strength, SlatIndex slatIndex) {
  // A slat of one pixel has no ramp; narrower ones are never asked for.
  if (slat < 1) slat = 1;
  const std::size_t stride = img.Stride();
  for (int y = 0; y < img.height; ++y) {
    platform::RowService row;
    for (int x = 0; x < img.width; ++x) {
      // Each slat runs from -slat/2 up to slat - 1 - slat/2.
      const long long k = slatIndex(x, y) % slat - slat / 2;
      const std::size_t at = PixelOffset(stride, x, y);
      AddOffset(from + at, to + at, TruncToInt(k * strength));
    }
  }
}

auto VerticalSlats() {
  return [](int x, int) { return static_cast<long long>(x); };
}
// Counted from the top row on screen.
auto HorizontalSlats(const CRkImage& img) {
  const int h = img.height;
  return [h](int, int y) { return h - 1LL - y; };
}
auto LeftDiagonalSlats() {
  return [](int x, int y) { return static_cast<long long>(x) + y; };
}
auto RightDiagonalSlats(const CRkImage& img) {
  const int w = img.width;
  return [w](int x, int y) { return (w - 1LL - x) + y; };
}

}  // namespace

void CRkImage::BlindVertical(int width, double strength) {
  EnsureRecord();
  BlindPass(*this, backPixels.get(), recordPixels.get(), width, strength, VerticalSlats());
}

void CRkImage::BlindHorizontal(int width, double strength) {
  EnsureRecord();
  BlindPass(*this, backPixels.get(), recordPixels.get(), width, strength, HorizontalSlats(*this));
}

void CRkImage::BlindLeftDiagonal(int width, double strength) {
  EnsureRecord();
  BlindPass(*this, backPixels.get(), recordPixels.get(), width, strength, LeftDiagonalSlats());
}

void CRkImage::BlindRightDiagonal(int width, double strength) {
  EnsureRecord();
  BlindPass(*this, backPixels.get(), recordPixels.get(), width, strength, RightDiagonalSlats(*this));
}

void CRkImage::BlindCross(int width, double strength1, double strength2) {
  EnsureRecord();
  // The first pattern goes into the background itself, clamped, and the
  // second starts from there.
  BlindPass(*this, backPixels.get(), backPixels.get(), width, strength1, VerticalSlats());
  BlindPass(*this, backPixels.get(), recordPixels.get(), width, strength2, HorizontalSlats(*this));
}

void CRkImage::BlindBothDiagonals(int width, double strength1, double strength2) {
  EnsureRecord();
  BlindPass(*this, backPixels.get(), backPixels.get(), width, strength1, LeftDiagonalSlats());
  BlindPass(*this, backPixels.get(), recordPixels.get(), width, strength2, RightDiagonalSlats(*this));
}

void CRkImage::ButtonBevel(int height, int leftRight, int upDown) {
  // `height` is the band; the image's own height is this->height. The right
  // and top bands count from the edge itself, so they are one line narrower.
  const int a = height;
  const long long b = leftRight, c = upDown;
  const int imageHeight = this->height;
  effects::MapPixels(*this, [&](int x, int y, const BYTE* src, BYTE* dst) {
    const int yt = imageHeight - y;
    const int xr = width - x;
    long long offset = 0;
    if (x < a && y < a) {
      // Split along the diagonal by x / y < 1; y = 0 makes the quotient
      // infinite (-c), except at (0, 0) where it is not a number (+b).
      offset = (y == 0) ? (x == 0 ? b : -c) : (x < y ? b : -c);
    } else if (xr < a && yt < a) {
      offset = xr < yt ? -b : c;
    } else if (x < a && yt < a) {
      offset = x < yt ? b : c;
    } else if (xr < a && y < a) {
      // xr / y < 1; y = 0 makes it infinite.
      offset = (y != 0 && xr < y) ? -b : -c;
    } else if (x < a) {
      offset = b;
    } else if (yt < a) {
      offset = c;
    } else if (y < a) {
      offset = -c;
    } else if (xr < a) {
      offset = -b;
    }
    AddOffset(src, dst, offset);
  });
}
