#pragma once
// Helpers of the preview-dialog tests: mouse input as a person gives it,
// pane pixels and a picture to preview.
#include <QApplication>
#include <QImage>
#include <QMouseEvent>
#include <QWidget>
#include <cstdlib>
#include <memory>

#include "dialogs/PreviewDialog.h"
#include "image/RkImage.h"
#include "support/TestSupport.h"

namespace dialog_test {

inline void Mouse(QWidget* target, QEvent::Type type, QPoint pos, Qt::MouseButton button, Qt::MouseButtons buttons) {
  QMouseEvent e(type, QPointF(pos), target->mapToGlobal(QPointF(pos)), button, buttons, Qt::NoModifier);
  QApplication::sendEvent(target, &e);
}

// Mouse input on the overview pane, in the pane's own coordinates: the press
// goes to the pane, which leaves it to the dialog; the moves and the release
// go to the dialog, which holds the mouse from the press on.
inline void PressOverview(PreviewDialog& d, QPoint p) {
  QWidget* pane = d.childAt(d.OverviewRect().topLeft());
  Mouse(pane, QEvent::MouseButtonPress, p, Qt::LeftButton, Qt::LeftButton);
}
inline void MoveOverview(PreviewDialog& d, QPoint p) {
  Mouse(&d, QEvent::MouseMove, d.OverviewRect().topLeft() + p, Qt::NoButton, Qt::LeftButton);
}
inline void ReleaseOverview(PreviewDialog& d, QPoint p) {
  Mouse(&d, QEvent::MouseButtonRelease, d.OverviewRect().topLeft() + p, Qt::LeftButton, Qt::NoButton);
}

// The colour of a pane picture's pixel as RGB.
inline COLORREF At(const QImage& image, int x, int y) {
  const QRgb c = image.pixel(x, y);
  return RGB(qRed(c), qGreen(c), qBlue(c));
}

// A picture that looks like one: smooth colour gradients with a few sharp
// shapes, or the picture named by $LUMARC_SCREENSHOT_PICTURE when set.
inline std::unique_ptr<CRkImage> Scene(int width, int height) {
  if (const char* path = std::getenv("LUMARC_SCREENSHOT_PICTURE")) {
    auto img = std::make_unique<CRkImage>();
    if (img->LoadFile(path)) return img;
  }
  return testing_support::MakeImage(width, height, [width, height](int x, int y) {
    const int top = height - 1 - y;
    int r = 60 + 150 * x / width, g = 90 + 120 * top / height, b = 200 - 120 * top / height;
    const int dx = x - width / 3, dy = top - height / 2;
    if (dx * dx + dy * dy < (height / 5) * (height / 5)) r = 240, g = 200, b = 40;  // sun
    if (top > height * 3 / 4 - (x % 97) / 3) r = r / 3, g = g / 2 + 40, b = b / 4;  // hills
    if ((x / 8 + top / 8) % 2 == 0 && x > width * 2 / 3 && top < height / 3) r = 250, g = 250, b = 250;
    return testing_support::Bgr{b, g, r};
  });
}

}  // namespace dialog_test
