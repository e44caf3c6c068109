#include "platform/ui/Controls.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QStyleOptionFrame>
#include <QWheelEvent>
#include <new>

namespace platform {

SliderCtrl::SliderCtrl(Qt::Orientation orientation, QWidget* parent) : QSlider(orientation, parent) {
  // The trackbar's own default range.
  QSlider::setRange(0, 100);
  setPageStep(20);
  connect(this, &QSlider::valueChanged, this, &SliderCtrl::drawn);
}

void SliderCtrl::SetRange(int low, int high) {
  // QSlider clamps the value itself and reports the change.
  QSlider::setRange(low, high);
  emit drawn();
}

void SliderCtrl::mouseReleaseEvent(QMouseEvent* e) {
  QSlider::mouseReleaseEvent(e);
  if (e->button() == Qt::LeftButton) emit released();
}

void SliderCtrl::keyPressEvent(QKeyEvent* e) {
  const int before = value();
  QSlider::keyPressEvent(e);
  if (value() != before) emit released();
}

void SliderCtrl::wheelEvent(QWheelEvent* e) {
  const int before = value();
  QSlider::wheelEvent(e);
  if (value() != before) emit released();
}

PaneWidget::PaneWidget(QWidget* parent, bool sunken) : QWidget(parent), sunken_(sunken) {
  setAttribute(Qt::WA_OpaquePaintEvent, false);
}

void PaneWidget::SetImage(const QImage& image) {
  image_ = image;
  update();
}

void PaneWidget::Clear() {
  image_ = QImage();
  update();
}

void PaneWidget::paintEvent(QPaintEvent*) {
  // Short of memory the update stays as it was; nothing escapes into the
  // event loop.
  try {
    QPainter p(this);
    if (!image_.isNull()) p.drawImage(0, 0, image_);
    if (sunken_) {
      p.setPen(palette().color(QPalette::Dark));
      p.drawLine(0, 0, width() - 1, 0);
      p.drawLine(0, 0, 0, height() - 1);
      p.setPen(palette().color(QPalette::Light));
      p.drawLine(width() - 1, 0, width() - 1, height() - 1);
      p.drawLine(0, height() - 1, width() - 1, height() - 1);
    }
  } catch (const std::bad_alloc&) {
  }
}

}  // namespace platform
