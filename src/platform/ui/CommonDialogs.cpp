#include "platform/ui/CommonDialogs.h"

#include <QAbstractButton>
#include <QApplication>
#include <QColorDialog>
#include <QDesktopServices>
#include <QUrl>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QFileSystemModel>
#include <QHeaderView>
#include <QIdentityProxyModel>
#include <QLocale>
#include <QMessageBox>
#include <QPointer>
#include <QStyle>
#include <QTimer>
#include <QTreeView>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <new>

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

// The file list as a file dialog shows it. Qt's file model writes sizes and
// dates in the machine's locale, whatever the program's: here they are
// written in the program's, as the list's other texts are.
class ProgramLocaleFiles : public QIdentityProxyModel {
 public:
  using QIdentityProxyModel::QIdentityProxyModel;

  QVariant data(const QModelIndex& index, int role) const override {
    QVariant shown = QIdentityProxyModel::data(index, role);
    if (role != Qt::DisplayRole || (index.column() != kSize && index.column() != kDate)) return shown;
    const auto* files = qobject_cast<const QFileSystemModel*>(sourceModel());
    // A folder has no size, and an entry not read yet neither.
    if (!files || shown.toString().isEmpty()) return shown;
    const QModelIndex entry = mapToSource(index);
    const QLocale locale;
    if (index.column() == kSize) return locale.formattedDataSize(files->size(entry));
    return locale.toString(files->lastModified(entry), QLocale::ShortFormat);
  }

 private:
  // The file model's columns: name, size, type, date.
  static constexpr int kSize = 1;
  static constexpr int kDate = 3;
};

// Fits the list's columns to what they show whenever entries come or change
// and whenever the list is resized: the dialog sizes them for short Latin
// texts. Size, type and date grow to their widest text (a width the user gave
// that is wide enough stays) and the names take the room those leave, so
// that every column stays in view; a name longer than that room is shortened
// with "…". The names never get less than a few characters' room: a list
// narrower than that scrolls sideways rather than cutting the other columns.
class ColumnFit : public QObject {
 public:
  ColumnFit(QTreeView* view, QAbstractItemModel* list) : QObject(view), view_(view) {
    later_.setSingleShot(true);
    later_.setInterval(0);
    connect(&later_, &QTimer::timeout, this, &ColumnFit::Fit);
    connect(list, &QAbstractItemModel::rowsInserted, this, &ColumnFit::Later);
    connect(list, &QAbstractItemModel::dataChanged, this, &ColumnFit::Later);
    connect(list, &QAbstractItemModel::layoutChanged, this, &ColumnFit::Later);
    connect(list, &QAbstractItemModel::modelReset, this, &ColumnFit::Later);
    view->viewport()->installEventFilter(this);
  }

  bool eventFilter(QObject* watched, QEvent* event) override {
    if (event->type() == QEvent::Resize) Later();
    return QObject::eventFilter(watched, event);
  }

 private:
  void Later() { later_.start(); }

  void Fit() {
    QHeaderView* header = view_->header();
    const QAbstractItemView* entries = view_;  // where the tree's measure is public
    auto needed = [&](int column) {
      return std::max(entries->sizeHintForColumn(column), header->sectionSizeHint(column));
    };
    int others = 0;
    for (int column = kName + 1; column < header->count(); ++column) {
      if (header->isSectionHidden(column)) continue;
      if (const int width = needed(column); width > header->sectionSize(column)) header->resizeSection(column, width);
      others += header->sectionSize(column);
    }
    if (header->isSectionHidden(kName)) return;
    header->resizeSection(kName, std::max(LeastName(), view_->viewport()->width() - others));
  }

  // The icon and a few characters, and the column's title whole.
  int LeastName() const {
    const int icon = view_->iconSize().isValid()
                         ? view_->iconSize().width()
                         : view_->style()->pixelMetric(QStyle::PM_SmallIconSize, nullptr, view_);
    const int characters = view_->fontMetrics().horizontalAdvance(QString(kLeastNameCharacters, QChar(u'あ')));
    return std::max(icon + characters, view_->header()->sectionSizeHint(kName));
  }

  static constexpr int kName = 0;
  static constexpr int kLeastNameCharacters = 6;
  QTreeView* view_;
  QTimer later_;
};
}  // namespace

void PrepareFileDialog(QFileDialog& dialog) {
  dialog.setOption(QFileDialog::DontUseNativeDialog, true);
  auto* view = dialog.findChild<QTreeView*>();
  // A new model resets the list's header: its widths, hidden columns and
  // sort order come back as the dialog had them.
  const QByteArray header = view ? view->header()->saveState() : QByteArray();
  auto* list = new ProgramLocaleFiles(&dialog);
  dialog.setProxyModel(list);
  if (!view) return;
  view->header()->restoreState(header);
  new ColumnFit(view, list);
}

void SetMessageBoxCaption(const std::string& caption) { g_caption = caption; }
void SetDialogOwner(QWidget* owner) { g_owner = owner; }
QWidget* DialogOwner() { return g_owner.data(); }

namespace {

// The text of a box that could not be shown, on the standard error, written
// without taking memory.
void WriteToStandardError(const std::string& text) noexcept {
  const auto put = [](const char* data, std::size_t size) {
    while (size > 0) {
      const ssize_t n = ::write(STDERR_FILENO, data, size);
      if (n < 0 && errno == EINTR) continue;
      if (n <= 0) return;
      data += n;
      size -= static_cast<std::size_t>(n);
    }
  };
  static const char kPrefix[] = "lumarc: ";
  put(kPrefix, sizeof kPrefix - 1);
  put(text.data(), text.size());
  put("\n", 1);
}

int ShowMessageBox(const std::string& text, unsigned style) {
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

}  // namespace

int MessageBox(const std::string& text, unsigned style) {
  // A box that cannot be shown for want of memory (the memory message
  // itself, often) is told on the standard error; a question is then
  // answered No, which leaves things as they are.
  try {
    return ShowMessageBox(text, style);
  } catch (const std::bad_alloc&) {
    WriteToStandardError(text);
  }
  const unsigned buttons = style & 0xF;
  return buttons == MB_YESNO ? IDNO : buttons == MB_OKCANCEL ? IDCANCEL : IDOK;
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
  PrepareFileDialog(dlg);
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
  PrepareFileDialog(dlg);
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
  PrepareFileDialog(dlg);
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
