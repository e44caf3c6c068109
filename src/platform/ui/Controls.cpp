#include "platform/ui/Controls.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QStyleOptionFrame>
#include <QWheelEvent>
#include <algorithm>
#include <cstdlib>
#include <new>

namespace platform {

SliderCtrl::SliderCtrl(Qt::Orientation orientation, QWidget* parent) : QSlider(orientation, parent) {
  // The trackbar's own default range.
  QSlider::setRange(0, 100);
  fittedPage_ = 20;
  setPageStep(fittedPage_);
  connect(this, &QSlider::valueChanged, this, &SliderCtrl::drawn);
}

void SliderCtrl::SetRange(int low, int high) {
  const bool pageOfItsOwn = pageStep() != fittedPage_;
  // QSlider clamps the value itself and reports the change.
  QSlider::setRange(low, high);
  if (!pageOfItsOwn) {
    const long long span = static_cast<long long>(maximum()) - minimum();
    fittedPage_ = static_cast<int>(std::max(1LL, span / 5));
    setPageStep(fittedPage_);
  }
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
  if (e->modifiers() & (Qt::ControlModifier | Qt::ShiftModifier)) {
    QSlider::wheelEvent(e);
  } else {
    // A turn to the right counts as negative, as in QSlider.
    const QPoint angle = e->angleDelta();
    int delta = angle.y() != 0 ? angle.y() : -angle.x();
    if (e->inverted()) delta = -delta;
    if (invertedControls()) delta = -delta;
    // A fine wheel sends parts of a notch; a turn back starts afresh.
    if ((wheelRest_ > 0 && delta < 0) || (wheelRest_ < 0 && delta > 0)) wheelRest_ = 0;
    wheelRest_ += delta;
    const int lines = wheelRest_ / QWheelEvent::DefaultDeltasPerStep;
    wheelRest_ -= lines * QWheelEvent::DefaultDeltasPerStep;
    for (int i = 0; i < std::abs(lines); ++i) triggerAction(lines > 0 ? SliderSingleStepAdd : SliderSingleStepSub);
    // At an end the turn goes on to the window behind.
    const bool moved = value() != before;
    if (lines != 0 && !moved) wheelRest_ = 0;
    e->setAccepted(moved || (lines == 0 && wheelRest_ != 0));
  }
  if (value() != before) emit released();
}

ListBoxCtrl::ListBoxCtrl(QWidget* parent) : QListWidget(parent) {
  setSelectionMode(QAbstractItemView::SingleSelection);
  connect(this, &QListWidget::itemSelectionChanged, this, [this] {
    changedSincePress_ = true;
    emit selChange();
  });
}

void ListBoxCtrl::mousePressEvent(QMouseEvent* e) {
  changedSincePress_ = false;
  doubleClicked_ = false;
  QListWidget::mousePressEvent(e);
}

void ListBoxCtrl::mouseDoubleClickEvent(QMouseEvent* e) {
  // The double click has its own notification; its release reports nothing.
  doubleClicked_ = true;
  QListWidget::mouseDoubleClickEvent(e);
}

void ListBoxCtrl::mouseReleaseEvent(QMouseEvent* e) {
  QListWidget::mouseReleaseEvent(e);
  if (e->button() != Qt::LeftButton || changedSincePress_ || doubleClicked_ || signalsBlocked()) return;
  const QListWidgetItem* under = itemAt(e->position().toPoint());
  if (under && under->isSelected()) emit selChange();
}

int ListBoxCtrl::CurSel() const {
  const QList<QListWidgetItem*> items = selectedItems();
  return items.isEmpty() ? -1 : row(items.front());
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
