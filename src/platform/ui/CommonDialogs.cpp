#include "platform/ui/CommonDialogs.h"

#include <QAbstractButton>
#include <QApplication>
#include <QColorDialog>
#include <QDesktopServices>
#include <QUrl>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QMessageBox>
#include <QPointer>

#include "platform/ui/Script.h"

namespace platform {
namespace {
std::string g_caption = "Zandoria";
QPointer<QWidget> g_owner;

QString Q(const std::string& s) { return QString::fromStdString(s); }

// The original's dialogs leave the chosen file's folder as the current directory.
void EnterFolderOf(const std::string& path) {
  QFileInfo info(Q(path));
  QDir::setCurrent(info.absolutePath());
}

std::string Absolute(const std::string& path) {
  return QFileInfo(Q(path)).absoluteFilePath().toStdString();
}
}  // namespace

void SetMessageBoxCaption(const std::string& caption) { g_caption = caption; }
void SetDialogOwner(QWidget* owner) { g_owner = owner; }
QWidget* DialogOwner() { return g_owner.data(); }

int MessageBox(const std::string& text, unsigned style) {
  const unsigned buttons = style & 0xF;
  Script& script = Script::Instance();
  if (script.active()) {
    script.RecordMessage(text);
    if (buttons == MB_YESNO) return script.TakeQuestion() ? IDYES : IDNO;
    if (buttons == MB_OKCANCEL) return script.TakeQuestion() ? IDOK : IDCANCEL;
    return IDOK;
  }
  QMessageBox box(g_owner);
  box.setWindowTitle(Q(g_caption));
  box.setText(Q(text));
  switch (style & 0xF0) {
    case MB_ICONQUESTION: box.setIcon(QMessageBox::Question); break;
    case MB_ICONINFORMATION: box.setIcon(QMessageBox::Information); break;
    default: box.setIcon(QMessageBox::Warning); break;
  }
  if (buttons == MB_YESNO) {
    box.setStandardButtons(QMessageBox::Yes | QMessageBox::No);
    box.button(QMessageBox::Yes)->setText(QString::fromUtf8("はい(&Y)"));
    box.button(QMessageBox::No)->setText(QString::fromUtf8("いいえ(&N)"));
    return box.exec() == QMessageBox::Yes ? IDYES : IDNO;
  }
  if (buttons == MB_OKCANCEL) {
    box.setStandardButtons(QMessageBox::Ok | QMessageBox::Cancel);
    box.button(QMessageBox::Cancel)->setText(QString::fromUtf8("キャンセル"));
    return box.exec() == QMessageBox::Ok ? IDOK : IDCANCEL;
  }
  box.setStandardButtons(QMessageBox::Ok);
  box.exec();
  return IDOK;
}

std::string QtNameFilters(const std::string& filter) {
  QStringList parts = Q(filter).split('|');
  QStringList out;
  for (int i = 0; i + 1 < parts.size(); i += 2) {
    if (parts[i].isEmpty() && parts[i + 1].isEmpty()) break;
    QString patterns = parts[i + 1];
    patterns.replace(';', ' ');
    out << parts[i] + " (" + patterns + ")";
  }
  return out.join(";;").toStdString();
}

std::optional<std::string> GetOpenFileName(const std::string& filter, const std::string& title) {
  Script& script = Script::Instance();
  if (script.active()) {
    std::string path;
    if (script.TakeFile(path) != Script::Take::kAnswer) return std::nullopt;
    path = Absolute(path);
    EnterFolderOf(path);
    return path;
  }
  QFileDialog dlg(g_owner, Q(title), QDir::currentPath(), Q(QtNameFilters(filter)));
  dlg.setOption(QFileDialog::DontUseNativeDialog, true);
  dlg.setFileMode(QFileDialog::ExistingFile);
  dlg.setAcceptMode(QFileDialog::AcceptOpen);
  if (dlg.exec() != QDialog::Accepted || dlg.selectedFiles().isEmpty()) return std::nullopt;
  const std::string path = dlg.selectedFiles().first().toStdString();
  EnterFolderOf(path);
  return path;
}

std::optional<std::string> GetSaveFileName(const std::string& filter, const std::string& defaultExt,
                                           const std::string& initialName, const std::string& title,
                                           bool confirmOverwrite) {
  Script& script = Script::Instance();
  if (script.active()) {
    std::string path;
    if (script.TakeFile(path) != Script::Take::kAnswer) return std::nullopt;
    path = Absolute(path);
    EnterFolderOf(path);
    return path;
  }
  QFileDialog dlg(g_owner, Q(title), QDir::current().filePath(Q(initialName)), Q(QtNameFilters(filter)));
  dlg.setOption(QFileDialog::DontUseNativeDialog, true);
  dlg.setAcceptMode(QFileDialog::AcceptSave);
  dlg.setFileMode(QFileDialog::AnyFile);
  dlg.setDefaultSuffix(Q(defaultExt));
  if (!confirmOverwrite) dlg.setOption(QFileDialog::DontConfirmOverwrite, true);
  if (dlg.exec() != QDialog::Accepted || dlg.selectedFiles().isEmpty()) return std::nullopt;
  const std::string path = dlg.selectedFiles().first().toStdString();
  EnterFolderOf(path);
  return path;
}

std::optional<std::string> BrowseForFolder(const std::string& title) {
  Script& script = Script::Instance();
  if (script.active()) {
    std::string path;
    if (script.TakeFolder(path) != Script::Take::kAnswer) return std::nullopt;
    return Absolute(path);
  }
  QFileDialog dlg(g_owner, Q(title), QDir::currentPath());
  dlg.setOption(QFileDialog::DontUseNativeDialog, true);
  dlg.setFileMode(QFileDialog::Directory);
  dlg.setOption(QFileDialog::ShowDirsOnly, true);
  if (dlg.exec() != QDialog::Accepted || dlg.selectedFiles().isEmpty()) return std::nullopt;
  return dlg.selectedFiles().first().toStdString();
}

std::optional<COLORREF> ChooseColor(COLORREF initial) {
  Script& script = Script::Instance();
  if (script.active()) {
    unsigned rgb = 0;
    if (script.TakeColor(rgb) != Script::Take::kAnswer) return std::nullopt;
    return RGB((rgb >> 16) & 0xFF, (rgb >> 8) & 0xFF, rgb & 0xFF);
  }
  QColorDialog dlg(QColor(GetRValue(initial), GetGValue(initial), GetBValue(initial)), nullptr);
  dlg.setOption(QColorDialog::DontUseNativeDialog, true);
  if (dlg.exec() != QDialog::Accepted) return std::nullopt;
  const QColor c = dlg.selectedColor();
  return RGB(c.red(), c.green(), c.blue());
}

bool ShellOpen(const std::string& target) {
  const QString t = Q(target);
  const bool isWeb = t.startsWith("http://") || t.startsWith("https://");
  if (!isWeb && !QFileInfo::exists(t)) return false;
  Script& script = Script::Instance();
  if (script.active()) {
    script.RecordOpen(target);
    return true;
  }
  return QDesktopServices::openUrl(isWeb ? QUrl(t) : QUrl::fromLocalFile(t));
}

void BeginWaitCursor() {
  if (qApp) QApplication::setOverrideCursor(Qt::WaitCursor);
}

void EndWaitCursor() {
  if (qApp && QApplication::overrideCursor()) QApplication::restoreOverrideCursor();
}

WaitCursor::WaitCursor() { BeginWaitCursor(); }
WaitCursor::~WaitCursor() { EndWaitCursor(); }

}  // namespace platform
