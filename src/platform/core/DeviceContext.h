#pragma once
// Drawing targets of the image layer. A target takes whole pictures: a W x H
// bottom-up 24-bit picture (pixels blue, green, red, rows padded to 4 bytes)
// placed with its top-left corner at (x, y); whatever falls outside the target
// is clipped. The window implementation lives in the UI layer; MemoryDC keeps
// the pixels in memory.
#include <atomic>
#include <cstddef>
#include <cstring>
#include <vector>

#include "platform/core/Types.h"

namespace platform {

class CDC {
 public:
  virtual ~CDC() = default;
  virtual void DrawBitmap(int x, int y, int width, int height, const BYTE* bits) = 0;
};

// Row length in bytes of a 24-bit picture of the given width.
inline std::size_t BitmapStride(int width) {
  return (static_cast<std::size_t>(width < 0 ? 0 : width) * 24 + 31) / 8 & ~static_cast<std::size_t>(3);
}

// Zeroes the padding at the end of every row of such a picture, for writers
// that fill only the pixels of memory kept from an earlier picture.
inline void ZeroRowPadding(BYTE* rows, int width, int height) {
  const std::size_t stride = BitmapStride(width);
  const std::size_t pixels = 3 * static_cast<std::size_t>(width < 0 ? 0 : width);
  if (pixels == stride) return;
  for (int r = 0; r < height; ++r) std::memset(rows + stride * static_cast<std::size_t>(r) + pixels, 0, stride - pixels);
}

// Paints such a picture: `value` in every pixel byte, zeros in the row
// padding. False when the stop, looked at every few rows, ended it
// part-way (a poster sheet is hundreds of megabytes).
inline bool PaintRows(BYTE* rows, int width, int height, BYTE value, const std::atomic<bool>* stop = nullptr) {
  const std::size_t stride = BitmapStride(width);
  const std::size_t pixels = 3 * static_cast<std::size_t>(width < 0 ? 0 : width);
  for (int r = 0; r < height; ++r) {
    if (stop && r % 64 == 0 && stop->load(std::memory_order_relaxed)) return false;
    BYTE* row = rows + stride * static_cast<std::size_t>(r);
    std::memset(row, value, pixels);
    std::memset(row + pixels, 0, stride - pixels);
  }
  return true;
}

// A target of fixed size holding top-down RGB pixels, 3 bytes each, no padding.
class MemoryDC : public CDC {
 public:
  MemoryDC(int width, int height, COLORREF fill = RGB(0, 0, 0));

  void DrawBitmap(int x, int y, int width, int height, const BYTE* bits) override;

  int Width() const { return width_; }
  int Height() const { return height_; }
  // The colour at (x, y), y from the top; 0xFFFFFFFF outside the target.
  COLORREF GetPixel(int x, int y) const;
  void SetPixel(int x, int y, COLORREF color);
  const std::vector<BYTE>& Pixels() const { return pixels_; }

 private:
  int width_;
  int height_;
  std::vector<BYTE> pixels_;
};

}  // namespace platform
