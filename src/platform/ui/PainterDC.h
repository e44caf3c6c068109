#pragma once
// A drawing target over a QPainter: the image layer's pictures land on a
// widget, a pixmap or a QImage.
#include "platform/core/DeviceContext.h"

class QPainter;

namespace platform {

class PainterDC : public CDC {
 public:
  explicit PainterDC(QPainter& painter) : painter_(painter) {}
  void DrawBitmap(int x, int y, int width, int height, const BYTE* bits) override;

 private:
  QPainter& painter_;
};

}  // namespace platform
