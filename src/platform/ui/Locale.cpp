#include "platform/ui/Locale.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>

namespace platform {
namespace {

// Qt's Japanese catalogue. Qt 6 asks for the names of folders, drives and
// links under the icon provider's context, which the catalogue does not have
// yet: it keeps them under the file dialog's, where Qt 5 asked for them.
class QtJapanese : public QTranslator {
 public:
  using QTranslator::QTranslator;

  QString translate(const char* context, const char* source, const char* disambiguation, int n) const override {
    QString text = QTranslator::translate(context, source, disambiguation, n);
    if (text.isEmpty() && qstrcmp(context, "QAbstractFileIconProvider") == 0)
      text = QTranslator::translate("QFileDialog", source, disambiguation, n);
    return text;
  }
};

}  // namespace

void UseJapaneseLocale(QObject* owner) {
  // Widgets, the file dialogs' type names and whatever else Qt formats with
  // QLocale() follow it; on a Japanese machine it is the machine's locale.
  const QLocale japanese(QLocale::Japanese, QLocale::Japan);
  QLocale::setDefault(japanese);
  auto* qt = new QtJapanese(owner);
  if (qt->load(japanese, "qtbase", "_", QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
    QCoreApplication::installTranslator(qt);
}

}  // namespace platform
