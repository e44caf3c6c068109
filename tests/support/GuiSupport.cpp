#include "support/GuiSupport.h"

#include <QAbstractButton>
#include <QApplication>
#include <QDir>
#include <QMessageBox>
#include <QPixmap>
#include <QTimer>
#include <QWidget>
#include <cstdlib>

namespace testing_support {

void MaybeScreenshot(QWidget* widget, const std::string& name) {
  const char* dir = std::getenv("LUMARC_SCREENSHOTS");
  if (!dir || !widget) return;
  QDir().mkpath(dir);
  widget->grab().save(QDir(dir).filePath(QString::fromStdString(name) + ".png"));
}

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
    for (QAbstractButton* b : box->buttons()) seen.buttons.push_back(b->text().toStdString());
    for (QAbstractButton* b : box->buttons()) {
      if (b->text().toStdString() == click) {
        b->click();
        return;
      }
    }
    box->done(-1);
  });
  timer->start(5);
}

}  // namespace testing_support
