/*
 * Keeps a drawing target in memory as top-down RGB bytes and copies bottom-up BGR pictures into
 * it. The constructor clamps negative sizes to 0 and paints every pixel with the fill colour.
 * DrawBitmap clips, flips rows and swaps channel order; GetPixel and SetPixel use the same layout
 * and ignore points outside the target.
 */
#include "platform/core/DeviceContext.h"

#include <algorithm>

namespace platform {

MemoryDC::MemoryDC(int width, int height, COLORREF fill)
    : width_(std::max(width, 0)), height_(std::max(height, 0)) {
  pixels_.resize(static_cast<std::size_t>(width_) * static_cast<std::size_t>(height_) * 3);
  for (std::size_t i = 0; i < pixels_.size(); i += 3) {
    pixels_[i] = GetRValue(fill);
    pixels_[i + 1] = GetGValue(fill);
    pixels_[i + 2] = GetBValue(fill);
  }
}

void MemoryDC::DrawBitmap(int x, int y, int width, int height, const BYTE* bits) {
  if (width <= 0 || height <= 0 || !bits) return;
  const std::size_t stride = BitmapStride(width);
  // Clip the picture to the target.
  const int col0 = std::max(0, -x);
  const int col1 = std::min(width, width_ - x);
  const int row0 = std::max(0, -y);
  const int row1 = std::min(height, height_ - y);
  for (int t = row0; t < row1; ++t) {
    // Row t from the top of the picture is buffer row height - 1 - t.
    const BYTE* src = bits + stride * static_cast<std::size_t>(height - 1 - t);
    BYTE* dst = pixels_.data() + (static_cast<std::size_t>(y + t) * static_cast<std::size_t>(width_)) * 3;
    for (int k = col0; k < col1; ++k) {
      BYTE* p = dst + static_cast<std::size_t>(x + k) * 3;
      const BYTE* s = src + static_cast<std::size_t>(k) * 3;
      // The picture's bytes are blue, green, red; the target stores red first.
      p[0] = s[2];
      p[1] = s[1];
      p[2] = s[0];
    }
  }
}

COLORREF MemoryDC::GetPixel(int x, int y) const {
  if (x < 0 || y < 0 || x >= width_ || y >= height_) return 0xFFFFFFFFu;
  const BYTE* p = pixels_.data() + (static_cast<std::size_t>(y) * static_cast<std::size_t>(width_) + static_cast<std::size_t>(x)) * 3;
  return RGB(p[0], p[1], p[2]);
}

void MemoryDC::SetPixel(int x, int y, COLORREF color) {
  if (x < 0 || y < 0 || x >= width_ || y >= height_) return;
  BYTE* p = pixels_.data() + (static_cast<std::size_t>(y) * static_cast<std::size_t>(width_) + static_cast<std::size_t>(x)) * 3;
  p[0] = GetRValue(color);
  p[1] = GetGValue(color);
  p[2] = GetBValue(color);
}

}  // namespace platform
