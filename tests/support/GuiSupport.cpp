#include "support/GuiSupport.h"

#include <QDir>
#include <QPixmap>
#include <QWidget>
#include <cstdlib>

namespace testing_support {

void MaybeScreenshot(QWidget* widget, const std::string& name) {
  const char* dir = std::getenv("LUMARC_SCREENSHOTS");
  if (!dir || !widget) return;
  QDir().mkpath(dir);
  widget->grab().save(QDir(dir).filePath(QString::fromStdString(name) + ".png"));
}

}  // namespace testing_support
