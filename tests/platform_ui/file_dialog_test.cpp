// The real file dialogs (no script) on a machine whose locale is not set:
// their list speaks Japanese, as the rest of the program, shows every text
// whole, and the dialogs still give back what was chosen in it.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/stat.h>

#include <QApplication>
#include <QDateTime>
#include <QDir>
#include <QElapsedTimer>
#include <QFileDialog>
#include <QFileInfo>
#include <QHeaderView>
#include <QScrollBar>
#include <QSettings>
#include <QStyle>
#include <QTimer>
#include <QTreeView>
#include <array>
#include <cstdlib>
#include <fstream>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "dialogs/CustomFileDialog.h"
#include "platform/ui/CommonDialogs.h"
#include "platform/ui/Script.h"
#include "support/AppFixture.h"
#include "support/GuiSupport.h"
#include "support/TestSupport.h"

namespace {

// Qt reads the machine's locale once, before the first test: this program
// runs as on a machine whose locale is not set (an empty LANG, which Qt takes
// as C in UTF-8), where Qt's own formats are English.
[[maybe_unused]] const bool kLocaleUnset = [] {
  for (const char* name : {"LC_ALL", "LC_MESSAGES", "LC_TIME", "LC_NUMERIC", "LANGUAGE"}) unsetenv(name);
  setenv("LANG", "C.UTF-8", 1);
  return true;
}();

// What a file dialog's list showed once it had read its folder.
struct ShownList {
  bool listed = false;
  std::vector<std::string> headers;
  std::map<std::string, std::array<std::string, 4>> cells;  // name, size, type, date by entry
  std::vector<std::string> cut;                              // titles, sizes, types, dates too wide
  std::vector<std::string> cutNames;                         // names too wide
  int list = 0;                                              // the list's width
  int columns = 0;                                           // the columns' width together
  int sideways = 0;                                          // how far the list scrolls sideways
  bool elides = false;                                       // texts wider than their column end in "…"
};

// The width a column of `view` needs to show `text` whole: the text in the
// view's font with the style's margin either side, in the name column after
// the icon and its margins.
int WidthToShow(QTreeView* view, int column, const QString& text) {
  QStyle* style = view->style();
  const int margin = style->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, view) + 1;
  int width = view->fontMetrics().horizontalAdvance(text) + 2 * margin;
  if (column == 0) {
    const int icon = view->iconSize().isValid() ? view->iconSize().width()
                                                : style->pixelMetric(QStyle::PM_SmallIconSize, nullptr, view);
    width += icon + 2 * margin;
  }
  return width;
}

// Turns of the wait below in which the list's widths must stay the same.
constexpr int kSettled = 3;

// Waits for the next file dialog until its list shows each of `names` with
// its type and date, notes what the list shows, then selects `choose` in it
// as a click does and accepts. With a valid `size` the dialog is resized to
// it first, as the user would. A dialog that does not list them within a few
// seconds is cancelled; without a dialog the wait ends then too.
void ReadNextFileDialog(ShownList& shown, const std::vector<std::string>& names, const std::string& choose,
                        const std::string& screenshot, const QSize& size = {}) {
  auto* timer = new QTimer;
  auto waited = std::make_shared<QElapsedTimer>();
  auto settled = std::make_shared<int>(0);
  auto last = std::make_shared<std::vector<int>>();
  auto resized = std::make_shared<bool>(false);
  waited->start();
  QObject::connect(timer, &QTimer::timeout, [=, &shown] {
    auto* dialog = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
    auto* view = dialog && dialog->isVisible() ? dialog->findChild<QTreeView*>() : nullptr;
    const QAbstractItemModel* list = view ? view->model() : nullptr;
    std::map<std::string, QModelIndex> rows;
    if (list) {
      for (int row = 0; row < list->rowCount(view->rootIndex()); ++row) {
        const QModelIndex index = list->index(row, 0, view->rootIndex());
        if (!list->index(row, 2, view->rootIndex()).data().toString().isEmpty() &&
            !list->index(row, 3, view->rootIndex()).data().toString().isEmpty())
          rows[index.data().toString().toStdString()] = index;
      }
    }
    bool all = true;
    for (const std::string& name : names) all = all && rows.count(name);
    // Once all are there, a few more turns until the columns and the list
    // keep their widths (a scroll bar that comes makes the list narrower).
    if (all) {
      QHeaderView* header = view->header();
      std::vector<int> widths{view->viewport()->width(), view->horizontalScrollBar()->maximum()};
      for (int column = 0; column < header->count(); ++column) widths.push_back(header->sectionSize(column));
      *settled = widths == *last ? *settled + 1 : 0;
      *last = widths;
      if (*settled == kSettled && size.isValid() && !*resized) {
        dialog->resize(size);
        *resized = true;
        *settled = 0;
      }
    }
    if ((!all || *settled < kSettled) && waited->elapsed() < 10000) return;
    timer->stop();
    timer->deleteLater();
    if (!all) {
      if (dialog) dialog->reject();
      return;
    }
    shown.listed = true;
    QHeaderView* header = view->header();
    for (int column = 0; column < 4; ++column) {
      const QString title = list->headerData(column, Qt::Horizontal).toString();
      shown.headers.push_back(title.toStdString());
      if (header->sectionSizeHint(column) > header->sectionSize(column))
        shown.cut.push_back("header \"" + title.toStdString() + "\"");
    }
    shown.list = view->viewport()->width();
    shown.columns = header->length();
    shown.sideways = view->horizontalScrollBar()->isVisible() ? view->horizontalScrollBar()->maximum() : 0;
    shown.elides = view->textElideMode() != Qt::ElideNone;
    for (const auto& [name, index] : rows) {
      auto& cells = shown.cells[name];
      for (int column = 0; column < 4; ++column) {
        const QString text = index.siblingAtColumn(column).data().toString();
        cells[static_cast<size_t>(column)] = text.toStdString();
        const int needed = WidthToShow(view, column, text);
        if (!text.isEmpty() && needed > header->sectionSize(column))
          (column == 0 ? shown.cutNames : shown.cut)
              .push_back("\"" + text.toStdString() + "\" needs " + std::to_string(needed) + ", has " +
                         std::to_string(header->sectionSize(column)));
      }
    }
    testing_support::MaybeScreenshot(dialog, screenshot);
    view->setCurrentIndex(rows[choose]);
    static_cast<QDialog*>(dialog)->accept();  // the file dialog's own, as its button calls it
  });
  timer->start(5);
}

// Sets the modification time of `path` to 2023-12-15 16:51:34, local time.
void SetModified(const std::string& path) {
  const qint64 at = QDateTime(QDate(2023, 12, 15), QTime(16, 51, 34)).toSecsSinceEpoch();
  const timespec times[2] = {{at, 0}, {at, 0}};
  ASSERT_EQ(::utimensat(AT_FDCWD, path.c_str(), times, 0), 0) << path;
}

class RealFileDialog : public testing_support::AppTest {
 protected:
  void SetUp() override {
    AppTest::SetUp();
    start_ = QDir::currentPath();
    platform::Script::Instance().Activate(false);
    // A folder of pictures, one picture too short to count in KiB, and a
    // folder in it.
    std::filesystem::create_directory(dir_.path() / "sub");
    for (auto [name, bytes] : {std::pair{"photo.jpg", 259500}, std::pair{"tiny.jpg", 500}, std::pair{"mask.bmp", 500}})
      std::ofstream(dir_.File(name), std::ios::binary) << std::string(static_cast<size_t>(bytes), 'x');
    for (const char* name : {"sub", "photo.jpg", "tiny.jpg", "mask.bmp"}) SetModified(dir_.File(name));
  }
  void TearDown() override {
    platform::Script::Instance().Activate(true);
    QDir::setCurrent(start_);
    AppTest::TearDown();
  }

  testing_support::ScratchDir dir_;
  QString start_;
};

TEST_F(RealFileDialog, ListsInJapaneseAndWholeWhateverTheMachinesLocale) {
  ASSERT_NE(QLocale::system().language(), QLocale::Japanese);
  struct Case {
    std::string name;
    std::function<std::optional<std::string>()> show;
    std::vector<std::string> listed;
    std::string choose;
  };
  const std::vector<Case> cases{
      {"open", [] { return platform::GetOpenFileName("Jpegファイル(*.jpg,*.jpeg)|*.jp*g||"); },
       {"sub", "photo.jpg", "tiny.jpg"}, "photo.jpg"},
      {"save", [] { return platform::GetSaveFileName("Jpegファイル(*.jpg)|*.jpg||", "jpg", "poster", {}, false); },
       {"sub", "photo.jpg", "tiny.jpg"}, "tiny.jpg"},
      {"folder", [] { return platform::BrowseForFolder("追加するフォルダを選択してください。"); }, {"sub"}, "sub"},
      {"mask",
       [] {
         CCustomFileDialog mask(true, "", "", "bmpファイル(*.bmp)|*.bmp||");
         if (mask.DoModal() != platform::IDOK) return std::optional<std::string>();
         return std::optional<std::string>(mask.GetPathName());
       },
       {"sub", "mask.bmp"}, "mask.bmp"},
  };
  // Size and type of each entry as a Japanese machine shows them; every
  // entry was last changed at the same minute.
  const std::map<std::string, std::pair<std::string, std::string>> expected{
      {"sub", {"", "フォルダ"}},
      {"photo.jpg", {"253.42 KiB", "JPEG 画像"}},
      {"tiny.jpg", {"500 バイト", "JPEG 画像"}},
      {"mask.bmp", {"500 バイト", "BMP 画像"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Each dialog opens as on a first start, with the widths Qt gives it.
    QSettings(QSettings::UserScope, "QtProject").remove("FileDialog");
    QDir::setCurrent(QString::fromStdString(dir_.path().string()));
    ShownList shown;
    ReadNextFileDialog(shown, c.listed, c.choose, "file_dialog_" + c.name);
    const std::optional<std::string> chosen = c.show();
    ASSERT_TRUE(shown.listed);
    EXPECT_EQ(shown.headers, (std::vector<std::string>{"名前", "サイズ", "タイプ", "更新日"}));
    for (const std::string& name : c.listed) {
      SCOPED_TRACE(name);
      const auto& cells = shown.cells[name];
      EXPECT_EQ(cells[1], expected.at(name).first);
      EXPECT_THAT(cells[2], testing::HasSubstr(expected.at(name).second));
      EXPECT_EQ(cells[3], "2023/12/15 16:51");
    }
    EXPECT_TRUE(shown.cut.empty()) << testing::PrintToString(shown.cut);
    EXPECT_TRUE(shown.cutNames.empty()) << testing::PrintToString(shown.cutNames);
    // Short names leave room for every column in the dialog as it opens.
    EXPECT_LE(shown.columns, shown.list);
    ASSERT_TRUE(chosen.has_value());
    EXPECT_EQ(QFileInfo(QString::fromStdString(*chosen)).canonicalFilePath(),
              QFileInfo(QString::fromStdString(dir_.File(c.choose))).canonicalFilePath());
  }
}

TEST_F(RealFileDialog, ColumnsStayInViewAndOnlyLongNamesAreShortened) {
  const std::string longName =
      "二〇二三年十二月十五日に港町の丘の上から撮影した夕暮れの海と灯台と漁船を写した大きな写真.jpg";
  std::vector<std::string> many;  // more than the list shows at once
  for (int i = 1; i <= 300; ++i) {
    char name[32];
    std::snprintf(name, sizeof name, "photo_%03d.jpg", i);
    many.push_back(name);
  }
  struct Folder {
    std::string name;
    std::vector<std::string> files;
    std::vector<std::string> shortened;  // when the names have the room the others leave
  };
  const std::vector<Folder> folders{
      {"short", {"photo.jpg", "tiny.jpg"}, {}},
      {"long", {"photo.jpg", "tiny.jpg", longName}, {longName}},
      {"many", many, {}},
  };
  for (const Folder& folder : folders) {
    const std::filesystem::path at = dir_.path() / folder.name;
    std::filesystem::create_directories(at / "sub");
    SetModified((at / "sub").string());
    // Sizes from bytes to hundreds of MiB (the files are sparse).
    uintmax_t i = 0;
    for (const std::string& file : folder.files) {
      const std::string path = (at / file).string();
      std::ofstream{path};
      std::filesystem::resize_file(path, 500 + 7919 * i * i);
      ++i;
      SetModified(path);
    }
  }
  struct Size {
    std::string name;
    QSize size;  // invalid: as the dialog opens
    bool roomy;  // wide enough for size, type, date and a few characters of names
  };
  const std::vector<Size> sizes{{"first", {}, true}, {"narrow", {520, 416}, true}, {"cramped", {300, 416}, false}};
  for (const Folder& folder : folders) {
    for (const Size& size : sizes) {
      SCOPED_TRACE(folder.name + " " + size.name);
      QSettings(QSettings::UserScope, "QtProject").remove("FileDialog");
      QDir::setCurrent(QString::fromStdString((dir_.path() / folder.name).string()));
      ShownList shown;
      std::vector<std::string> listed = folder.files;
      listed.push_back("sub");
      ReadNextFileDialog(shown, listed, folder.files.front(), "file_dialog_" + folder.name + "_" + size.name,
                         size.size);
      const std::optional<std::string> chosen = platform::GetOpenFileName("Jpegファイル(*.jpg,*.jpeg)|*.jp*g||");
      ASSERT_TRUE(shown.listed);
      ASSERT_TRUE(chosen.has_value());
      // Titles, sizes, types and dates are whole whatever the width.
      EXPECT_TRUE(shown.cut.empty()) << testing::PrintToString(shown.cut);
      EXPECT_TRUE(shown.elides);
      if (size.roomy) {
        // The date column ends inside the list; the names have the rest.
        EXPECT_EQ(shown.columns, shown.list);
        EXPECT_EQ(shown.sideways, 0);
        std::vector<std::string> shortened;
        for (const std::string& text : shown.cutNames) shortened.push_back(text.substr(1, text.find("\" needs") - 1));
        EXPECT_EQ(shortened, folder.shortened);
      } else {
        // Narrower than the other columns and a few characters: the names
        // keep those and the list scrolls as far as the end of the date.
        EXPECT_GT(shown.columns, shown.list);
        EXPECT_EQ(shown.sideways, shown.columns - shown.list);
      }
    }
  }
}

}  // namespace
