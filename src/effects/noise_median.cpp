// Noise (dots on a grid or at random places, a signed amount whose sign flips
// at random), the 3 x 3 median filter and the shake.
#include <algorithm>
#include <cstring>

#include "effects/EffectSupport.h"
#include "effects/NoiseEdgeKernels.h"
#include "effects/PixelLoops.h"

using effects::MapPixels;

namespace {

// Paints columns [x0, x0 + w) and buffer rows [y0, y0 + h) of the record,
// cut at the picture's right and top edges.
void PaintDot(CRkImage& img, long long x0, long long y0, long long w, long long h, const BYTE bgr[3]) {
  const long long x1 = std::min(x0 + w, static_cast<long long>(img.width));
  const long long y1 = std::min(y0 + h, static_cast<long long>(img.height));
  const std::size_t stride = img.Stride();
  for (long long y = y0; y < y1; ++y) {
    BYTE* d = img.recordPixels.get() + stride * static_cast<std::size_t>(y) + static_cast<std::size_t>(x0) * 3;
    for (long long x = x0; x < x1; ++x, d += 3) std::memcpy(d, bgr, 3);
  }
}

// Median of nine bytes by a fixed exchange network; the same value as sorting
// the nine and taking the fifth.
inline void Sort2(BYTE& a, BYTE& b) {
  const BYTE lo = std::min(a, b);
  b = std::max(a, b);
  a = lo;
}

inline BYTE Median9(BYTE p0, BYTE p1, BYTE p2, BYTE p3, BYTE p4, BYTE p5, BYTE p6, BYTE p7, BYTE p8) {
  // clang-format off
  Sort2(p1, p2); Sort2(p4, p5); Sort2(p7, p8);
  Sort2(p0, p1); Sort2(p3, p4); Sort2(p6, p7);
  Sort2(p1, p2); Sort2(p4, p5); Sort2(p7, p8);
  Sort2(p0, p3); Sort2(p5, p8); Sort2(p4, p7);
  Sort2(p3, p6); Sort2(p1, p4); Sort2(p2, p5);
  Sort2(p4, p7); Sort2(p4, p2); Sort2(p6, p4);
  Sort2(p4, p2);
  // clang-format on
  return p4;
}

}  // namespace

void CRkImage::AddNoiseGrid(BYTE red, BYTE green, BYTE blue, int stepX, int stepY, int dotWidth, int dotHeight) {
  // Values below 1 would never advance the grid or would paint nothing.
  stepX = std::max(stepX, 1);
  stepY = std::max(stepY, 1);
  dotWidth = std::max(dotWidth, 1);
  dotHeight = std::max(dotHeight, 1);
  const BYTE bgr[3] = {blue, green, red};
  effects::CopyPassRows(*this);
  // Dots from the bottom-left pixel, each reaching right and up from its
  // grid point; one row service per grid row, moving the bar by the step.
  for (long long y = 0; y < height; y += stepY) {
    platform::RowService row(platform::RowVariant::kFull, stepY);
    for (long long x = 0; x < width; x += stepX) PaintDot(*this, x, y, dotWidth, dotHeight, bgr);
  }
}

void CRkImage::AddNoiseRandom(BYTE red, BYTE green, BYTE blue, int dotWidth, int dotHeight, int chance) {
  dotWidth = std::max(dotWidth, 1);
  dotHeight = std::max(dotHeight, 1);
  chance = std::max(chance, 1);  // a remainder by zero is never meant
  const BYTE bgr[3] = {blue, green, red};
  EnsureRecord();
  platform::SeedRandom(0);
  effects::CopyPassRows(*this);
  // One draw per position that keeps the dot inside; the last dotWidth
  // columns and dotHeight rows get none.
  for (int y = 0; y < height - dotHeight; ++y) {
    platform::RowService row;
    for (int x = 0; x < width - dotWidth; ++x)
      if (platform::Random() % chance == 0) PaintDot(*this, x, y, dotWidth, dotHeight, bgr);
  }
}

void CRkImage::RemoveNoise() {
  EnsureRecord();
  // Without an inner pixel there is no row of work at all.
  if (width <= 2 || height <= 2) return;
  const std::size_t stride = Stride();
  for (int y = 1; y < height - 1; ++y) {
    platform::RowService row;
    const BYTE* below = backPixels.get() + stride * static_cast<std::size_t>(y - 1);
    const BYTE* mid = below + stride;
    const BYTE* above = mid + stride;
    BYTE* d = recordPixels.get() + stride * static_cast<std::size_t>(y);
    // Each byte of columns 1 .. width - 2 with the same channel of its eight
    // neighbours, three bytes to either side.
    const int end = (width - 1) * 3;
    for (int t = 3; t < end; ++t)
      d[t] = Median9(below[t - 3], below[t], below[t + 3], mid[t - 3], mid[t], mid[t + 3], above[t - 3], above[t],
                     above[t + 3]);
  }
}

void CRkImage::Shake(int dx, int dy) {
  EnsureRecord();
  const std::size_t stride = Stride();
  for (int y = 0; y < height; ++y) {
    platform::RowService row;
    const long long sy = static_cast<long long>(y) + dy;
    // A source row outside the picture leaves the record row as it was.
    if (sy < 0 || sy >= height) continue;
    const BYTE* s = backPixels.get() + stride * static_cast<std::size_t>(y);
    const BYTE* other = backPixels.get() + stride * static_cast<std::size_t>(sy);
    BYTE* d = recordPixels.get() + stride * static_cast<std::size_t>(y);
    for (int x = 0; x < width; ++x) {
      const long long sx = static_cast<long long>(x) - dx;
      const std::size_t off = static_cast<std::size_t>(x) * 3;
      if (sx >= 0 && sx < width) {
        const std::size_t soff = static_cast<std::size_t>(sx) * 3;
        for (int c = 0; c < 3; ++c) d[off + c] = static_cast<BYTE>((s[off + c] + other[soff + c]) / 2);
      } else {
        std::memcpy(d + off, s + off, 3);
      }
    }
  }
}

void CRkImage::AddNoiseColor(int amount) {
  // A draw of its own for every channel.
  effects::SignedNoise(effects::LayerPlanes(*this), effects::LayerRows{}, amount, false);
}

void CRkImage::AddNoiseGray(int amount) {
  // One draw for the whole pixel.
  effects::SignedNoise(effects::LayerPlanes(*this), effects::LayerRows{}, amount, true);
}
