#include "platform/ui/PainterDC.h"

#include <QImage>
#include <QPainter>

namespace platform {

void PainterDC::DrawBitmap(int x, int y, int width, int height, const BYTE* bits) {
  if (width <= 0 || height <= 0 || !bits) return;
  const std::size_t stride = BitmapStride(width);
  // Flipped and converted here in one pass: Qt draws an RGB32 picture as it
  // is, while a 24-bit one of some size is converted on its thread pool,
  // which waits for ever when no thread can be started.
  QImage picture(width, height, QImage::Format_RGB32);
  if (picture.isNull()) return;
  for (int row = 0; row < height; ++row) {
    // The rows come bottom-up.
    const BYTE* src = bits + stride * static_cast<std::size_t>(height - 1 - row);
    auto* dst = reinterpret_cast<QRgb*>(picture.scanLine(row));
    for (int i = 0; i < width; ++i, src += 3) dst[i] = qRgb(src[2], src[1], src[0]);
  }
  painter_.drawImage(x, y, picture);
}

}  // namespace platform
