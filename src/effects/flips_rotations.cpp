// Flips and rotations by whole pixels. The quarter turns exchange width and
// height: the record is made anew at the new size while the background stays
// at the old one and is read with its old stride.
#include <cstddef>
#include <cstring>

#include "effects/EffectSupport.h"

using effects::PixelOffset;

namespace {

// Same-size mirror: result pixel (x, y) takes background pixel
// (mirrorX ? W − 1 − x : x, mirrorY ? H − 1 − y : y).
void Mirror(CRkImage& img, bool mirrorX, bool mirrorY) {
  img.EnsureRecord();
  const int w = img.width;
  const int h = img.height;
  const std::size_t stride = img.Stride();
  const BYTE* back = img.backPixels.get();
  BYTE* rec = img.recordPixels.get();
  for (int y = 0; y < h; ++y) {
    platform::RowService row;
    const int sy = mirrorY ? h - 1 - y : y;
    BYTE* out = rec + PixelOffset(stride, 0, y);
    const BYTE* in = back + PixelOffset(stride, 0, sy);
    if (!mirrorX) {
      std::memcpy(out, in, static_cast<std::size_t>(w) * 3);
      continue;
    }
    for (int x = 0; x < w; ++x) std::memcpy(out + 3 * static_cast<std::size_t>(x), in + 3 * static_cast<std::size_t>(w - 1 - x), 3);
  }
}

// Quarter turn. Clockwise: result (x, y) takes background (W − 1 − y, x);
// counter-clockwise: (y, H − 1 − x); W and H are the old size.
void QuarterTurn(CRkImage& img, bool clockwise) {
  const int oldW = img.width;
  const int oldH = img.height;
  const std::size_t oldStride = img.Stride();
  img.TakeNewSize(oldH, oldW);
  const std::size_t stride = img.Stride();
  const BYTE* back = img.backPixels.get();
  BYTE* rec = img.recordPixels.get();
  for (int y = 0; y < oldW; ++y) {
    platform::RowService row;
    BYTE* out = rec + PixelOffset(stride, 0, y);
    for (int x = 0; x < oldH; ++x) {
      const BYTE* in = clockwise ? back + PixelOffset(oldStride, oldW - 1 - y, x) : back + PixelOffset(oldStride, y, oldH - 1 - x);
      std::memcpy(out + 3 * static_cast<std::size_t>(x), in, 3);
    }
  }
}

}  // namespace

void CRkImage::FlipVertical() { Mirror(*this, false, true); }
void CRkImage::FlipHorizontal() { Mirror(*this, true, false); }
void CRkImage::FlipBoth() { Mirror(*this, true, true); }
void CRkImage::Rotate180() { Mirror(*this, true, true); }
void CRkImage::Rotate90CW() { QuarterTurn(*this, true); }
void CRkImage::Rotate90CCW() { QuarterTurn(*this, false); }
