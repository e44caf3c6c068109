/*
 * Helpers that drive the Qt GUI from a test: saving screenshots on request, finding a click point
 * near either end of a slider's groove, answering the next modal message box, polling a condition
 * until a deadline, and launching a child process on the offscreen platform. AnswerNextMessageBox
 * only arms a polling timer, so it must be called before the code that opens the box; the box's
 * own modal loop then runs that timer.
 */
#include "support/GuiSupport.h"

#include <QAbstractButton>
#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QMessageBox>
#include <QPixmap>
#include <QProcessEnvironment>
#include <QSlider>
#include <QStyle>
#include <QStyleOptionSlider>
#include <QThread>
#include <QTimer>
#include <QWidget>
#include <cstdlib>

namespace testing_support {

// Returns at once when the variable is unset or the widget is null; otherwise mkpath makes any
// missing nested folders, and a shot saved under the same name replaces the earlier one.
void MaybeScreenshot(QWidget* widget, const std::string& name) {
  const char* dir = std::getenv("LUMARC_SCREENSHOTS");
  if (!dir || !widget) return;
  QDir().mkpath(dir);
  widget->grab().save(QDir(dir).filePath(QString::fromStdString(name) + ".png"));
}

// Fills the style option as the slider's own painting would, so the groove rectangle the style
// returns matches what is drawn; the point lies 2 pixels inside the chosen end.
QPoint SliderChannelEnd(const QSlider* slider, bool high) {
  // The slider's own style option from what it shows (QSlider keeps its
  // builder to itself).
  QStyleOptionSlider opt;
  opt.initFrom(slider);
  opt.orientation = slider->orientation();
  if (opt.orientation == Qt::Horizontal) opt.state |= QStyle::State_Horizontal;
  opt.minimum = slider->minimum();
  opt.maximum = slider->maximum();
  opt.tickPosition = slider->tickPosition();
  opt.tickInterval = slider->tickInterval();
  // For a left-to-right horizontal slider that is not inverted this gives false, so the low end is
  // on the left; vertical sliders count as upside down unless inverted, because their minimum sits
  // at the bottom.
  opt.upsideDown = opt.orientation == Qt::Horizontal ? slider->invertedAppearance() != (opt.direction == Qt::RightToLeft)
                                                     : !slider->invertedAppearance();
  opt.sliderPosition = slider->sliderPosition();
  opt.sliderValue = slider->value();
  opt.singleStep = slider->singleStep();
  opt.pageStep = slider->pageStep();
  const QRect groove = slider->style()->subControlRect(QStyle::CC_Slider, &opt, QStyle::SC_SliderGroove, slider);
  // With the default vertical slider, lowFirst is false, so high=true picks top()+2, where the
  // maximum is drawn.
  const bool lowFirst = !opt.upsideDown;
  if (opt.orientation == Qt::Horizontal) {
    return QPoint(high == lowFirst ? groove.right() - 2 : groove.left() + 2, groove.center().y());
  }
  return QPoint(groove.center().x(), high == lowFirst ? groove.bottom() - 2 : groove.top() + 2);
}

// The timer has no parent and ticks every 5 ms; ticks before a visible QMessageBox is the active
// modal widget just return. `seen` is captured by reference and must outlive the box.
void AnswerNextMessageBox(SeenMessageBox& seen, const std::string& click) {
  auto* timer = new QTimer;
  QObject::connect(timer, &QTimer::timeout, [timer, &seen, click] {
    auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
    if (!box || !box->isVisible()) return;
    timer->stop();
    timer->deleteLater();
    seen.shown = true;
    seen.caption = box->windowTitle().toStdString();
    seen.text = box->text().toStdString();
    seen.icon = box->icon();
    // Every button text is recorded before any click, so the list is complete even though clicking
    // closes the box.
    for (QAbstractButton* b : box->buttons()) seen.buttons.push_back(b->text().toStdString());
    for (QAbstractButton* b : box->buttons()) {
      if (b->text().toStdString() == click) {
        b->click();
        return;
      }
    }
    // With no button of that text, done(-1) closes the box with a result that no button gives.
    box->done(-1);
  });
  timer->start(5);
}

// Sleeps between checks without processing events, so `ready` must be made true by other threads
// or processes, not by this thread's event loop.
bool WaitFor(const std::function<bool()>& ready, int timeoutMs) {
  QElapsedTimer timer;
  timer.start();
  while (!ready()) {
    if (timer.elapsed() > timeoutMs) return false;
    QThread::msleep(10);
  }
  return true;
}

// The child gets the whole system environment with three variables overridden; start does not
// wait, so callers wait for it to start or finish.
void StartIn(QProcess& p, const ScratchDir& dir, const QString& program, const QStringList& args) {
  QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
  env.insert("QT_QPA_PLATFORM", "offscreen");
  env.insert("TMPDIR", QString::fromStdString(dir.path().string()));
  env.insert("XDG_CONFIG_HOME", QString::fromStdString(dir.File("config")));
  p.setProcessEnvironment(env);
  p.start(program, args);
}

}  // namespace testing_support
