// Resampling and rolls: pictures of another size made from the background.
// Each sets the new size and makes the record anew; the background keeps the
// old size and is read with the old stride.
//
// The resizes scale by new / (old − 1), so the last source row and column
// are reached only by rounding, and a source one pixel wide or high gives an
// infinite factor: every sample then falls on column or row 0.
#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstring>

#include "effects/EffectSupport.h"

using effects::PixelOffset;

namespace {

// Two turns with the effects' pi.
constexpr double kTurn = 6.28318530717958;

struct Source {
  const BYTE* pixels;
  int width;
  int height;
  std::size_t stride;
  const BYTE* At(int x, int y) const { return pixels + PixelOffset(stride, x, y); }
};

// Switches the image to the new size with a fresh zero-filled record and
// returns the background as it was.
Source Resize(CRkImage& img, int newWidth, int newHeight) {
  Source src{img.backPixels.get(), img.width, img.height, img.Stride()};
  img.TakeNewSize(newWidth, newHeight);
  return src;
}

int ClampIndex(int v, int size) { return v < 0 ? 0 : (v >= size ? size - 1 : v); }

// Non-negative remainder, so that any offset keeps the index inside.
int Wrap(long long v, int n) {
  long long m = v % n;
  return static_cast<int>(m < 0 ? m + n : m);
}

}  // namespace

void CRkImage::ScaleNearest(int newWidth, int newHeight) {
  if (newWidth < 1 || newHeight < 1) return;
  const Source src = Resize(*this, newWidth, newHeight);
  const std::size_t stride = Stride();
  BYTE* rec = recordPixels.get();
  const double sx = static_cast<double>(newWidth) / (src.width - 1);
  const double sy = static_cast<double>(newHeight) / (src.height - 1);
  for (int y = 0; y < newHeight; ++y) {
    platform::RowService row;
    if (src.width < 1 || src.height < 1) continue;
    const int srcY = ClampIndex(TruncToInt(y / sy + 0.5), src.height);
    for (int x = 0; x < newWidth; ++x) {
      const int srcX = ClampIndex(TruncToInt(x / sx + 0.5), src.width);
      std::memcpy(rec + PixelOffset(stride, x, y), src.At(srcX, srcY), 3);
    }
  }
}

void CRkImage::ScaleBilinear(int newWidth, int newHeight) {
  if (newWidth < 1 || newHeight < 1) return;
  const Source src = Resize(*this, newWidth, newHeight);
  const std::size_t stride = Stride();
  BYTE* rec = recordPixels.get();
  const double sx = static_cast<double>(newWidth) / (src.width - 1);
  const double sy = static_cast<double>(newHeight) / (src.height - 1);
  for (int y = 0; y < newHeight; ++y) {
    platform::RowService row;
    if (src.width < 1 || src.height < 1) continue;
    const double fy0 = y / sy;
    const int y0 = ClampIndex(TruncToInt(fy0), src.height);
    const double fy = fy0 - y0;
    // The neighbour below the last row would lie outside a 1-pixel-high
    // source, where it has weight zero: row 0 stands in.
    const int y1 = std::min(y0 + 1, src.height - 1);
    for (int x = 0; x < newWidth; ++x) {
      const double fx0 = x / sx;
      const int x0 = ClampIndex(TruncToInt(fx0), src.width);
      const double fx = fx0 - x0;
      const int x1 = std::min(x0 + 1, src.width - 1);
      const BYTE* p00 = src.At(x0, y0);
      const BYTE* p10 = src.At(x1, y0);
      const BYTE* p01 = src.At(x0, y1);
      const BYTE* p11 = src.At(x1, y1);
      BYTE* out = rec + PixelOffset(stride, x, y);
      for (int c = 0; c < 3; ++c) {
        // Weights first, then the byte; the four terms summed left to right.
        const double v = (1 - fx) * (1 - fy) * p00[c] + fx * (1 - fy) * p10[c] + (1 - fx) * fy * p01[c] + fx * fy * p11[c];
        out[c] = ClampByte(TruncToInt(v));
      }
    }
  }
}

void CRkImage::ShrinkSmooth(int newWidth, int newHeight, COLORREF ignoredColor) {
  if (newWidth < 1 || newHeight < 1) return;
  const Source src = Resize(*this, newWidth, newHeight);
  const std::size_t stride = Stride();
  BYTE* rec = recordPixels.get();
  const BYTE ignored[3] = {GetBValue(ignoredColor), GetGValue(ignoredColor), GetRValue(ignoredColor)};
  const double sx = static_cast<double>(newWidth) / (src.width - 1);
  const double sy = static_cast<double>(newHeight) / (src.height - 1);
  // Box lengths; the end is formed as start − trunc(−1 / s).
  const int boxW = -TruncToInt(-1 / sx);
  const int boxH = -TruncToInt(-1 / sy);
  for (int y = 0; y < newHeight; ++y) {
    platform::RowService row;
    const int y0 = TruncToInt(y / sy);
    const int y1 = std::min<long long>(static_cast<long long>(y0) + boxH, src.height);
    for (int x = 0; x < newWidth; ++x) {
      const int x0 = TruncToInt(x / sx);
      const int x1 = std::min<long long>(static_cast<long long>(x0) + boxW, src.width);
      // Sums in 64 bits: a box of a very large reduction overflows an int.
      std::int64_t sum[3] = {0, 0, 0};
      std::int64_t count = 0;
      for (int by = std::max(y0, 0); by < y1; ++by) {
        for (int bx = std::max(x0, 0); bx < x1; ++bx) {
          const BYTE* p = src.At(bx, by);
          if (p[0] == ignored[0] && p[1] == ignored[1] && p[2] == ignored[2]) continue;
          sum[0] += p[0];
          sum[1] += p[1];
          sum[2] += p[2];
          ++count;
        }
      }
      BYTE* out = rec + PixelOffset(stride, x, y);
      for (int c = 0; c < 3; ++c) out[c] = count > 0 ? static_cast<BYTE>(sum[c] / count) : ignored[c];
    }
  }
}

void CRkImage::RollHorizontal(double shade, int offset) {
  const int oldW = width;
  const int r = TruncToInt(oldW / kTurn);
  const Source src = Resize(*this, 2 * r, height);
  const std::size_t stride = Stride();
  BYTE* rec = recordPixels.get();
  for (int y = 0; y < height; ++y) {
    platform::RowService row;
    for (int j = 0; j < 2 * r; ++j) {
      const double theta = std::acos(1 - static_cast<double>(j) / r);
      const double depth = r - r * std::sin(theta);
      const int c = Wrap(static_cast<long long>(offset) + TruncToInt(theta * oldW / kTurn + 0.5), oldW);
      const BYTE* in = src.At(c, y);
      BYTE* out = rec + PixelOffset(stride, j, y);
      for (int k = 0; k < 3; ++k) out[k] = ClampByte(in[k] - depth * shade);
    }
  }
}

void CRkImage::RollVertical(double shade, int offset) {
  const int oldH = height;
  const int r = TruncToInt(oldH / kTurn);
  const Source src = Resize(*this, width, 2 * r);
  const std::size_t stride = Stride();
  BYTE* rec = recordPixels.get();
  // Screen rows from the top: result screen row j takes source screen row k.
  for (int j = 0; j < 2 * r; ++j) {
    platform::RowService row;
    const double theta = std::acos(1 - static_cast<double>(j) / r);
    const double depth = r - r * std::sin(theta);
    const int k = Wrap(static_cast<long long>(offset) + TruncToInt(theta * oldH / kTurn + 0.5), oldH);
    const BYTE* in = src.At(0, oldH - 1 - k);
    BYTE* out = rec + PixelOffset(stride, 0, 2 * r - 1 - j);
    for (int x = 0; x < width; ++x)
      for (int c = 0; c < 3; ++c) out[3 * x + c] = ClampByte(in[3 * x + c] - depth * shade);
  }
}
