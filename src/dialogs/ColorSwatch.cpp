/*
 * Fills a dialog pane with one colour, leaving a transparent one-pixel border.
 */
#include "dialogs/ColorSwatch.h"

#include <QImage>

#include "platform/ui/Controls.h"
#include "platform/ui/Dialog.h"

void PaintSwatch(platform::Dialog& dialog, int paneId, COLORREF color) {
  auto* pane = dialog.Item<platform::PaneWidget>(paneId);
  // A missing or empty pane is left untouched.
  if (!pane || pane->width() <= 0 || pane->height() <= 0) return;
  QImage image(pane->size(), QImage::Format_ARGB32);
  image.fill(Qt::transparent);
  const QRgb inside = qRgb(GetRValue(color), GetGValue(color), GetBValue(color));
  // In a 20 by 10 pane the fill covers x 1 to 18 and y 1 to 8, 18 by 8 pixels; the border keeps
  // the transparent fill.
  for (int y = 1; y <= pane->height() - 2; ++y)
    for (int x = 1; x <= pane->width() - 2; ++x) image.setPixel(x, y, inside);
  pane->SetImage(image);
}
