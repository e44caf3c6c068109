#include "platform/ui/PainterDC.h"

#include <QImage>
#include <QPainter>

namespace platform {

void PainterDC::DrawBitmap(int x, int y, int width, int height, const BYTE* bits) {
  if (width <= 0 || height <= 0 || !bits) return;
  const auto stride = static_cast<qsizetype>(BitmapStride(width));
  // The rows come bottom-up: wrap them without copying and flip once.
  const QImage wrapped(bits, width, height, stride, QImage::Format_BGR888);
  painter_.drawImage(x, y, wrapped.mirrored(false, true));
}

}  // namespace platform
