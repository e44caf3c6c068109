/*
 * Keeps preview pixels and captures the image's drawing into them. BufferDC is the drawing target
 * handed to CRkImage: each bitmap it receives is copied into its PreviewBuffer with the bitmap's
 * bottom-up rows turned over and clipped to the buffer. ScaledRecord and RecordPart start from a
 * white buffer, so pixels the image leaves undrawn stay white.
 */
#include "dialogs/renderers/PreviewBuffer.h"

#include <algorithm>
#include <cstring>

#include "image/RkImage.h"
#include "platform/core/Clamp.h"

namespace previews {

// Negative sizes become 0, giving an empty buffer; every byte starts as fill, so 255 gives white.
PreviewBuffer::PreviewBuffer(int w, int h, BYTE fill) : width(std::max(w, 0)), height(std::max(h, 0)) {
  pixels.assign(static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * 3, fill);
}

COLORREF PreviewBuffer::At(int x, int y) const {
  const BYTE* p = Pixel(x, y);
  return RGB(p[2], p[1], p[0]);
}

void PreviewBuffer::Set(int x, int y, COLORREF color) {
  BYTE* p = Pixel(x, y);
  p[0] = GetBValue(color);
  p[1] = GetGValue(color);
  p[2] = GetRValue(color);
}

// Clips on both axes before copying. Example: x = -3, width 10, target width 5 gives col0 = 3 and
// col1 = min(10, 8) = 8, so five pixels land at target columns 0..4.
void BufferDC::DrawBitmap(int x, int y, int width, int height, const BYTE* bits) {
  if (width <= 0 || height <= 0 || !bits) return;
  const std::size_t stride = platform::BitmapStride(width);
  const int col0 = std::max(0, -x), col1 = std::min(width, target_.width - x);
  const int row0 = std::max(0, -y), row1 = std::min(height, target_.height - y);
  if (col0 >= col1) return;
  for (int t = row0; t < row1; ++t) {
    // Row t from the top of the bitmap is its buffer row height - 1 - t.
    const BYTE* src = bits + stride * static_cast<std::size_t>(height - 1 - t) + static_cast<std::size_t>(col0) * 3;
    std::memcpy(target_.Pixel(x + col0, y + t), src, static_cast<std::size_t>(col1 - col0) * 3);
  }
}

PreviewBuffer ScaledRecord(CRkImage& image, float s) {
  const double scale = s;
  PreviewBuffer out(TruncToInt(image.width * scale), TruncToInt(image.height * scale), 255);
  BufferDC dc(out);
  image.DrawRecord(&dc, s);
  return out;
}

PreviewBuffer RecordPart(CRkImage& image, int x0, int y0, int x1, int y1) {
  PreviewBuffer out(x1 - x0, y1 - y0, 255);
  BufferDC dc(out);
  image.DrawRecordPart(&dc, x0, y0, x1, y1);
  return out;
}

}  // namespace previews
