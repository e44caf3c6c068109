/*
 * Tests the main window that the AppTest fixture builds: its title, menus, toolbar and docked
 * bars, the list and progress services it offers, and how the bar toggles write the "frame"
 * section of the profile and are read back from it on start. Other tests check which commands are
 * enabled while a capture session or a busy document is set, and how closing, drag-and-drop and
 * the help commands answer in each state. Each test reaches the window, document and application
 * through frame(), doc() and app(), and drives commands through Run, Enabled and Checked. Tests
 * that set the busy flag, capture session, composite mode or enabled state put them back before
 * they end.
 */
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QContextMenuEvent>
#include <QDockWidget>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QImage>
#include <QListWidget>
#include <QMenu>
#include <QMenuBar>
#include <QMimeData>
#include <QToolBar>
#include <QUrl>
#include <filesystem>
#include <fstream>

#include "frame/LumarcView.h"
#include "frame/QVMView.h"
#include "platform/ui/Profile.h"
#include "resources/CommandIds.h"
#include "support/AppFixture.h"
#include "support/GuiSupport.h"

using testing_support::AppTest;

namespace {

// Keeps each top-level menu's text as shown, mnemonic marker included, in bar order, so one vector
// comparison checks names and order together.
std::vector<std::string> MenuTitles(QMenuBar* bar) {
  std::vector<std::string> out;
  for (QAction* a : bar->actions()) out.push_back(a->text().toStdString());
  return out;
}

// Separators become 0 and every other action becomes the command id held in its data, so the
// toolbar's whole layout reads as one list of ints in which each 0 splits two groups.
std::vector<int> ToolbarIds(QToolBar* bar) {
  std::vector<int> out;
  for (QAction* a : bar->actions()) out.push_back(a->isSeparator() ? 0 : a->data().toInt());
  return out;
}

}  // namespace

using MainFrameTest = AppTest;

TEST_F(MainFrameTest, ShowsTitleMenusToolbarAndBars) {
  EXPECT_EQ(frame().windowTitle().toStdString(), "Zandoria");
  EXPECT_EQ(MenuTitles(frame().menuBar()),
            (std::vector<std::string>{"ファイル(&F)", "編集(&E)", "設定(&S)", "ヘルプ(&H)"}));
  // Flattens the non-separator items of every popup in bar order, so a renamed, moved or added
  // item changes the single comparison below.
  std::vector<std::string> items;
  for (QAction* popup : frame().menuBar()->actions())
    for (QAction* a : popup->menu()->actions())
      if (!a->isSeparator()) items.push_back(a->text().toStdString());
  EXPECT_EQ(items, (std::vector<std::string>{"フォトモザイク画像を開く...", "コマ画像リストを開く",
                                             "コマ画像リストをクリア", "終了", "戻る", "進む", "全範囲実行",
                                             "１枚だけ実行", "設定", "バージョン情報...", "使い方"}));
  // Each 0 stands for a separator between button groups, as ToolbarIds records it.
  EXPECT_EQ(ToolbarIds(frame().ToolBar()),
            (std::vector<int>{32899, 33099, 0, 33101, 33102, 0, 33118, 0, 33119, 33120, 0, 33072}));
  EXPECT_TRUE(frame().ListBar()->isVisible());
  EXPECT_TRUE(frame().BottomBar()->isVisible());
  EXPECT_FALSE(frame().IsProgressVisible()) << "the progress bar hides until progress begins";
}

TEST_F(MainFrameTest, BothViewsShowGreyWithoutPictures) {
  // The resize and event pass give both views a laid-out size before they are grabbed.
  frame().resize(900, 600);
  QCoreApplication::processEvents();
  testing_support::MaybeScreenshot(&frame(), "main_frame_empty");
  for (QWidget* view : {static_cast<QWidget*>(frame().MainView()), static_cast<QWidget*>(frame().MosaicView())}) {
    const QImage shot = view->grab().toImage();
    ASSERT_FALSE(shot.isNull());
    // The centre pixel is grey 128, 128, 128, which is what a view with no picture paints.
    EXPECT_EQ(shot.pixelColor(shot.width() / 2, shot.height() / 2), QColor(128, 128, 128));
  }
}

TEST_F(MainFrameTest, ListServicesInsertSelectAndDelete) {
  int selChanges = 0;
  // Counts handler calls so the test can show that selecting from code does not fire it.
  frame().onListSelChange = [&] { ++selChanges; };
  frame().InsertListItem("b", 0);
  // Inserting "a" at 0 pushes "b" to index 1, and "c" at 2 then lands last, giving a, b, c.
  frame().InsertListItem("a", 0);
  frame().InsertListItem("c", 2);
  EXPECT_EQ(frame().GetListCount(), 3);
  EXPECT_EQ(frame().GetListItemText(0), "a");
  EXPECT_EQ(frame().GetListItemText(1), "b");
  frame().SelectListItem(1);
  EXPECT_TRUE(frame().IsListItemSelected(1));
  EXPECT_EQ(selChanges, 0) << "selecting from code runs no handler";
  // Removing index 0 shifts "b" to the front.
  frame().DeleteListItem(0);
  EXPECT_EQ(frame().GetListItemText(0), "b");
  frame().DeleteListItem(7);  // out of range: nothing
  // An index past the end reads as an empty string, and -1 reports unselected.
  EXPECT_EQ(frame().GetListItemText(9), "");
  EXPECT_FALSE(frame().IsListItemSelected(-1));
}

TEST_F(MainFrameTest, ARightClickOnTheBarsOpensNoMenu) {
  frame().resize(900, 600);
  QCoreApplication::processEvents();
  // The bottom bar sits inside a dock widget, so its parent is cast to QDockWidget to reach that
  // dock's title bar.
  QWidget* bottomBar = frame().BottomBar()->parentWidget();
  const std::vector<std::pair<const char*, QWidget*>> places = {
      {"menu bar", frame().menuBar()},
      {"toolbar", frame().ToolBar()},
      {"list bar's edge", frame().ListBar()->titleBarWidget()},
      {"bottom bar's edge", static_cast<QDockWidget*>(bottomBar)->titleBarWidget()},
  };
  for (const auto& [name, widget] : places) {
    SCOPED_TRACE(name);
    // What the window system makes of a right click there.
    const QPoint at(widget->width() - 2, std::max(0, widget->height() / 2));
    QContextMenuEvent e(QContextMenuEvent::Mouse, at, widget->mapToGlobal(at));
    QCoreApplication::sendEvent(widget, &e);
    // A menu opened by the event would be the active popup, and it is closed so it cannot linger
    // into the next case.
    QWidget* popup = QApplication::activePopupWidget();
    EXPECT_EQ(popup, nullptr);
    if (popup) popup->close();
  }
  // The toolbar is still shown after all four clicks.
  EXPECT_TRUE(frame().ToolBar()->isVisible());
}

TEST_F(MainFrameTest, ProgressServicesStepByOne) {
  // The position is stepped by reading it and adding one, so 0 becomes 1 within the range 0 to 10.
  frame().SetProgressRange(0, 10);
  frame().SetProgressPos(frame().GetProgressPos() + 1);
  EXPECT_EQ(frame().GetProgressPos(), 1);
  frame().SetSecondText("x");
  frame().BeginProgress();
  // BeginProgress shows the bar and clears the second status text, so "x" reads back empty.
  EXPECT_TRUE(frame().IsProgressVisible());
  EXPECT_EQ(frame().SecondText(), "");
}

TEST_F(MainFrameTest, BarTogglesWriteTheProfile) {
  struct Case {
    int command;
    const char* key;
  };
  // Toolbar maps to key re_bar, status bar to dlg_bar, list bar to right_bar; each starts checked,
  // a first run hides it and writes "HIDE", a second shows it and writes "SHOW".
  for (const Case& c : {Case{ids::ID_VIEW_TOOLBAR, "re_bar"}, Case{ids::ID_VIEW_STATUSBAR, "dlg_bar"},
                        Case{ids::ID_VIEW_LISTBAR, "right_bar"}}) {
    EXPECT_TRUE(Checked(c.command));
    ASSERT_TRUE(Run(c.command));
    EXPECT_FALSE(Checked(c.command));
    EXPECT_EQ(platform::GetProfileString("frame", c.key, ""), "HIDE");
    ASSERT_TRUE(Run(c.command));
    EXPECT_TRUE(Checked(c.command));
    EXPECT_EQ(platform::GetProfileString("frame", c.key, ""), "SHOW");
  }
}

TEST_F(MainFrameTest, ProfileHidesBarsOnlyWithExactHide) {
  // The frame is stopped and started again so that it reads the three values written while it was
  // down.
  Stop();
  platform::WriteProfileString("frame", "re_bar", "HIDE");
  platform::WriteProfileString("frame", "dlg_bar", "hide");
  platform::WriteProfileString("frame", "right_bar", "HIDE");
  Start({"lumarc"});
  EXPECT_FALSE(frame().ToolBar()->isVisible());
  EXPECT_TRUE(frame().BottomBar()->isVisible()) << "lower-case hide shows the bar";
  EXPECT_FALSE(frame().ListBar()->isVisible());
  // Writes "TRUE" to every key; since only the exact "HIDE" hides a bar, later starts show all
  // three.
  for (const char* key : {"re_bar", "dlg_bar", "right_bar"}) platform::WriteProfileString("frame", key, "TRUE");
}

TEST_F(MainFrameTest, ExitAndHelpFollowCaptureAndBusy) {
  struct Case {
    int capture, busy;
    bool exitEnabled, helpEnabled;
  };
  // With neither flag set all three commands are enabled; a capture alone disables exit and both
  // help commands; busy, with or without capture, enables exit but disables the help commands.
  const Case cases[] = {{0, 0, true, true}, {1, 0, false, false}, {1, 1, true, false}, {0, 1, true, false}};
  for (const Case& c : cases) {
    frame().MainView()->m_captureSession = c.capture;
    doc().m_busy = c.busy;
    // The streamed capture and busy values name the row that failed.
    EXPECT_EQ(Enabled(ids::ID_APP_EXIT), c.exitEnabled) << c.capture << c.busy;
    EXPECT_EQ(Enabled(ids::ID_APP_ABOUT), c.helpEnabled) << c.capture << c.busy;
    EXPECT_EQ(Enabled(ids::ID_HELP_HOWTO), c.helpEnabled) << c.capture << c.busy;
  }
  // Both flags are cleared so the frame is left idle.
  frame().MainView()->m_captureSession = 0;
  doc().m_busy = 0;
}

TEST_F(MainFrameTest, CloseIsRefusedWhileBusy) {
  // While busy, close() leaves the window shown; busy is then cleared so the window is idle again.
  doc().m_busy = 1;
  frame().close();
  EXPECT_TRUE(frame().isVisible());
  doc().m_busy = 0;
}

TEST_F(MainFrameTest, DropsAreRefusedWhileBusyOrDisabled) {
  testing_support::ScratchDir dir;
  const std::string picture = dir.File("picture.jpg"), folder = dir.File("folder");
  // The picture file holds a single zero byte, and the folder is created empty.
  std::ofstream(picture).put('\0');
  std::filesystem::create_directory(folder);
  enum class State { kBusy, kDisabled, kIdle };
  struct Case {
    State state;
    std::string dropped;
    bool taken;
    std::string caption;  // after the drop
    std::vector<std::string> messages;
  };
  // The idle cases last: their drop changes the document.
  const Case cases[] = {
      {State::kBusy, picture, false, "Zandoria", {}},
      {State::kBusy, folder, false, "Zandoria", {}},
      {State::kDisabled, picture, false, "Zandoria", {}},
      {State::kDisabled, folder, false, "Zandoria", {}},
      {State::kIdle, folder, true, "Zandoria", {folder + "\nファイルを開けませんでした。"}},
      {State::kIdle, picture, true, "Lumarc - picture.jpg", {}},
  };
  // Drops land at the frame's centre with copy, move and link all offered.
  const QPoint at = frame().rect().center();
  const Qt::DropActions actions = Qt::CopyAction | Qt::MoveAction | Qt::LinkAction;
  // Busy sets the document's busy flag; disabled calls EnableFrame(false); idle clears both.
  auto setState = [&](State state) {
    doc().m_busy = state == State::kBusy;
    frame().EnableFrame(state != State::kDisabled);
  };
  // Puts the frame in a state, sends a drag-enter carrying the data and returns whether the frame
  // accepted it.
  auto enterIn = [&](State state, QMimeData& data) {
    setState(state);
    QDragEnterEvent enter(at, actions, &data, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(&frame(), &enter);
    return enter.isAccepted();
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.dropped + (c.state == State::kBusy ? " busy" : c.state == State::kDisabled ? " disabled" : " idle"));
    QMimeData data;
    data.setUrls({QUrl::fromLocalFile(QString::fromStdString(c.dropped))});
    // A drag that comes in now: refused, the platform sends nothing more.
    EXPECT_EQ(enterIn(c.state, data), c.taken) << "enter";
    // A taken enter is followed by a leave so the next drag starts with none in progress.
    if (c.taken) {
      QDragLeaveEvent leave;
      QCoreApplication::sendEvent(&frame(), &leave);
    }

    // A drag that came in before and is let go now.
    const size_t shown = platform::Script::Instance().messages().size();
    // The drag enters while idle and is taken, and only then does the state change, as when the
    // frame turns busy or disabled during a drag.
    ASSERT_TRUE(enterIn(State::kIdle, data));
    setState(c.state);
    // The platform carries the last answer on until the frame gives another.
    QDragMoveEvent move(at, actions, &data, Qt::LeftButton, Qt::NoModifier);
    // The move starts accepted; in a refusing state the frame has to turn it down itself.
    move.setAccepted(true);
    QCoreApplication::sendEvent(&frame(), &move);
    EXPECT_EQ(move.isAccepted(), c.taken) << "move";
    QDropEvent drop(QPointF(at), actions, &data, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(&frame(), &drop);
    EXPECT_EQ(drop.isAccepted(), c.taken) << "drop";
    // Lets any work the drop posted run before the caption and messages are read.
    QCoreApplication::processEvents();
    EXPECT_EQ(frame().windowTitle().toStdString(), c.caption);
    const auto& messages = platform::Script::Instance().messages();
    // For the folder, one message of its path followed by a second line; for the picture, none,
    // and the caption names the file.
    EXPECT_EQ(std::vector<std::string>(messages.begin() + static_cast<std::ptrdiff_t>(shown), messages.end()),
              c.messages);
  }
  // Leaves the frame idle and enabled.
  setState(State::kIdle);
}

TEST_F(MainFrameTest, HowToPageOpensFromTheStartFolderOrSaysItCannot) {
  // A start folder that does not exist makes the how-to command report one message; the manual
  // command then adds a second.
  app().m_startFolder = "/nonexistent-lumarc";
  ASSERT_TRUE(Run(ids::ID_HELP_HOWTO));
  ASSERT_EQ(platform::Script::Instance().messages().size(), 1u);
  EXPECT_EQ(platform::Script::Instance().messages()[0], "説明用ファイルを開けませんでした。");
  ASSERT_TRUE(Run(ids::ID_HELP_MANUAL));
  EXPECT_EQ(platform::Script::Instance().messages()[1], "マニュアルを起動できません。");
}

TEST_F(MainFrameTest, CompositeToolsNeedCompositeMode) {
  // 32826 stays disabled until composite mode is set; running 32828 sets the tool to 3, checks
  // 32828 and unchecks 32826.
  EXPECT_FALSE(Enabled(32826));
  doc().m_compositeMode = 1;
  EXPECT_TRUE(Enabled(32826));
  ASSERT_TRUE(Run(32828));
  EXPECT_EQ(frame().m_compositeTool, 3);
  EXPECT_TRUE(Checked(32828));
  EXPECT_FALSE(Checked(32826));
  doc().m_compositeMode = 0;
}

TEST_F(MainFrameTest, ANewRangeKeepsThePositionClampedIntoIt) {
  frame().SetProgressRange(0, 100);
  frame().SetProgressPos(40);
  // Widening the range keeps 40; the range 50 to 60 then pulls 40 up to its lower end, 50.
  frame().SetProgressRange(0, 200);
  EXPECT_EQ(frame().GetProgressPos(), 40);
  frame().SetProgressRange(50, 60);
  EXPECT_EQ(frame().GetProgressPos(), 50);
}
