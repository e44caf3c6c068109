#pragma once
// Frame services for the GUI tests that hand events on at every row of a
// long operation by painting both views at once and rendering the main view
// as printing does, then let the test look at what they drew: a paint in the
// middle of an operation, every time instead of now and then.
#include <QAbstractScrollArea>
#include <QImage>
#include <QSize>
#include <functional>
#include <ostream>
#include <string>
#include <utility>

#include "frame/LumarcView.h"
#include "frame/QVMView.h"
#include "support/ForwardingFrame.h"

namespace testing_support {

class PaintingFrame : public ForwardingFrame {
 public:
  explicit PaintingFrame(CMainFrame& f, std::function<void()> look = nullptr)
      : ForwardingFrame(f), look_(std::move(look)) {}
  void PumpEvents() override {
    ++pumps;
    frame().MainView()->viewport()->repaint();
    frame().MosaicView()->viewport()->repaint();
    if (look_) look_();
  }
  int pumps = 0;

 private:
  std::function<void()> look_;
};

// What a view shows, drawn through the same path as printing.
inline QImage Shot(QAbstractScrollArea* view) {
  return view->viewport()->grab().toImage().convertToFormat(QImage::Format_RGB32);
}

// How far a picture drawn at a view's top-left corner reaches over the grey
// of the view: along the top row and down the left column.
inline QSize DrawnExtent(const QImage& shot) {
  const QRgb grey = qRgb(128, 128, 128);
  int w = 0, h = 0;
  while (w < shot.width() && (shot.pixel(w, 0) | 0xff000000) != grey) ++w;
  while (h < shot.height() && (shot.pixel(0, h) | 0xff000000) != grey) ++h;
  return QSize(w, h);
}

}  // namespace testing_support

// Sizes in test failures as width x height.
inline void PrintTo(const QSize& size, std::ostream* os) { *os << size.width() << " x " << size.height(); }
