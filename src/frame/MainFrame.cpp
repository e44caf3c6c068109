/*
 * Builds the main window and serves the rest of the program through it. Create fills the menu bar,
 * the toolbar and the keyboard accelerators from the resource tables, then adds the bottom bar
 * (second text, progress bar, status text), the left list bar and the splitter holding the two
 * views; the progress, list and event-pumping services below use these widgets, so Create must run
 * before them. Each command id has one QAction, shared by menu and toolbar, and triggering it runs
 * the command through the CommandRouter. Enabled and checked states are pulled from the router
 * whenever a menu opens, every 250 ms, and whenever the router calls its listeners. EnableFrame
 * and InLongOperation shut the window during long operations, and dropped files and close requests
 * are refused while either applies.
 */
#include "frame/MainFrame.h"

#include <algorithm>

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QDateTime>
#include <QDockWidget>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QMimeData>
#include <QUrl>
#include <QLabel>
#include <QListWidget>
#include <QMenu>
#include <QMenuBar>
#include <QProgressBar>
#include <QSplitter>
#include <QTimer>
#include <QToolBar>
#include <QVBoxLayout>

#include "app/LumarcApp.h"
#include "document/LumarcDoc.h"
#include "frame/LumarcView.h"
#include "frame/QVMView.h"
#include "platform/ui/CommandRouter.h"
#include "platform/ui/CommonDialogs.h"
#include "platform/ui/Controls.h"
#include "platform/ui/Dialog.h"
#include "platform/ui/DialogTemplate.h"
#include "platform/ui/Profile.h"
#include "resources/CommandIds.h"
#include "resources/Icons.h"
#include "resources/Menus.h"

CMainFrame* g_pMainFrame = nullptr;

namespace {

using platform::DluToPixels;

// Converts as UTF-8.
QString Q(const std::string& s) { return QString::fromStdString(s); }

// Web pages of the author and the maker.
constexpr const char* kAuthorPage = "https://velmora.example.com/zandoria/author/";
constexpr const char* kHomePage = "https://velmora.example.com/";

// Events are handed on at most this often during long operations; the
// progress still moves every row.
constexpr qint64 kPumpIntervalMs = 10;

}  // namespace

CMainFrame::CMainFrame() {
  g_pMainFrame = this;
  m_compositeTool = 0;
  m_fullScreen = 0;
  setWindowIcon(resources::MainIcon());
}

CMainFrame::~CMainFrame() {
  if (&platform::Frame() == this) platform::SetFrame(nullptr);
}

// Keeps one action per id, so a menu item and a toolbar button for the same command share their
// enabled and checked states. The text given by the first caller is kept.
QAction* CMainFrame::CommandAction(int id, const std::string& text) {
  auto it = m_actions.find(id);
  if (it != m_actions.end()) return it->second;
  auto* action = new QAction(Q(text), this);
  action->setData(id);
  const std::string prompt = resources::CommandPrompt(id);
  if (!prompt.empty()) action->setToolTip(Q(prompt));
  connect(action, &QAction::triggered, this, [id] { platform::CommandRouter::Instance().Execute(id); });
  m_actions[id] = action;
  return action;
}

QAction* CMainFrame::ActionFor(int id) const {
  auto it = m_actions.find(id);
  return it == m_actions.end() ? nullptr : it->second;
}

// Builds submenus recursively. Items start uncheckable, and RefreshCommandStates makes one
// checkable the first time the router reports it checked. Refreshing on aboutToShow means an
// opened menu always shows current states.
QMenu* CMainFrame::BuildMenu(const resources::MenuItem& popup, QWidget* parent) {
  auto* menu = new QMenu(Q(popup.text), parent);
  for (const resources::MenuItem& item : popup.children) {
    if (item.IsSeparator()) {
      menu->addSeparator();
    } else if (item.IsPopup()) {
      menu->addMenu(BuildMenu(item, menu));
    } else {
      QAction* a = CommandAction(item.id, item.text);
      a->setCheckable(false);
      menu->addAction(a);
    }
  }
  connect(menu, &QMenu::aboutToShow, this, &CMainFrame::RefreshCommandStates);
  return menu;
}

bool CMainFrame::Create() {
  setDockOptions(QMainWindow::AnimatedDocks);
  // Both bottom corners go to the bottom dock, so the bottom bar spans the full width beneath the
  // list bar.
  setCorner(Qt::BottomLeftCorner, Qt::BottomDockWidgetArea);
  setCorner(Qt::BottomRightCorner, Qt::BottomDockWidgetArea);

  // Menu bar 128.
  for (const resources::MenuItem& popup : resources::kMainMenu.popups) menuBar()->addMenu(BuildMenu(popup, this));

  // Toolbar 213, flat, with tooltips.
  m_wndToolBar = new QToolBar(this);
  m_wndToolBar->setObjectName("toolbar213");
  m_wndToolBar->setMovable(false);
  m_wndToolBar->setIconSize(QSize(24, 24));
  for (int id : resources::kMainToolbar.buttons) {
    // A zero in the toolbar table stands for a separator.
    if (id == 0) {
      m_wndToolBar->addSeparator();
      continue;
    }
    // Toolbar buttons take the command prompt as their text; when a menu has already made the
    // action, it keeps the menu's text.
    QAction* a = CommandAction(id, resources::CommandPrompt(id));
    a->setIcon(resources::ToolbarIcon(id));
    m_wndToolBar->addAction(a);
  }
  addToolBar(Qt::TopToolBarArea, m_wndToolBar);

  // Accelerators 128 (keys only, no menu items).
  for (const resources::Accelerator& acc : resources::kAccelerators) {
    // Accelerators are plain window actions outside m_actions, so RefreshCommandStates never
    // touches them; EnableFrame switches them through actions().
    auto* a = new QAction(this);
    a->setShortcut(QKeySequence(Q(acc.keys)));
    a->setShortcutContext(Qt::WindowShortcut);
    const int id = acc.command;
    connect(a, &QAction::triggered, this, [id] { platform::CommandRouter::Instance().Execute(id); });
    addAction(a);
  }

  // Bottom bar 128: the second text, the progress bar and the status text.
  m_wndDlgBar = new QWidget;
  m_wndDlgBar->setFont(platform::DialogFont());
  // Sizes are in dialog units, converted for the dialog font; the bar is one 12-unit row plus 4
  // pixels.
  m_wndDlgBar->setFixedHeight(DluToPixels(12) + 4);
  m_secondText = new QLabel(m_wndDlgBar);
  m_secondText->setGeometry(DluToPixels(9), 2, DluToPixels(768), DluToPixels(12));
  m_progress = new QProgressBar(m_wndDlgBar);
  // The progress bar lies over the start of the second text; BeginProgress empties that text
  // before showing the bar.
  m_progress->setGeometry(DluToPixels(6), 3, DluToPixels(146), DluToPixels(12) - 2);
  m_progress->setTextVisible(false);
  m_progress->setRange(0, 100);
  m_progress->setValue(0);
  m_progress->hide();
  m_statusText = new QLabel(m_wndDlgBar);
  m_statusText->setGeometry(DluToPixels(451), 2, DluToPixels(326), DluToPixels(12));
  m_statusText->hide();
  auto* bottom = new QDockWidget(this);
  bottom->setObjectName("dlgbar128");
  bottom->setFeatures(QDockWidget::NoDockWidgetFeatures);
  // An empty title widget removes the dock's title bar, and with no dock features the bar cannot
  // be moved, floated or closed.
  bottom->setTitleBarWidget(new QWidget(bottom));
  bottom->setWidget(m_wndDlgBar);
  addDockWidget(Qt::BottomDockWidgetArea, bottom);

  // Left bar 163 with list box 1199.
  m_wndListBar = new QDockWidget(this);
  m_wndListBar->setObjectName("listbar163");
  m_wndListBar->setFeatures(QDockWidget::NoDockWidgetFeatures);
  m_wndListBar->setTitleBarWidget(new QWidget(m_wndListBar));
  m_listHolder = new QWidget;
  m_listHolder->setMinimumWidth(DluToPixels(110));
  // The list fills its bar but for 3 pixels on the right, at every size.
  auto* listLayout = new QVBoxLayout(m_listHolder);
  listLayout->setContentsMargins(0, 0, 3, 0);
  m_listBox = new platform::ListBoxCtrl(m_listHolder);
  m_listBox->setFont(platform::DialogFont());
  listLayout->addWidget(m_listBox);
  // The list's signals reach whichever callbacks are set at that moment; an unset callback makes
  // them do nothing.
  connect(m_listBox, &platform::ListBoxCtrl::selChange, this, [this] {
    if (onListSelChange) onListSelChange();
  });
  connect(m_listBox, &QListWidget::itemDoubleClicked, this, [this] {
    if (onListDblClk) onListDblClk();
  });
  m_wndListBar->setWidget(m_listHolder);
  addDockWidget(Qt::LeftDockWidgetArea, m_wndListBar);

  // The bars the profile hides.
  if (platform::GetProfileString("frame", "re_bar", "TRUE") == "HIDE") m_wndToolBar->hide();
  if (platform::GetProfileString("frame", "dlg_bar", "TRUE") == "HIDE") bottom->hide();
  if (platform::GetProfileString("frame", "right_bar", "TRUE") == "HIDE") m_wndListBar->hide();

  // Static splitter: main view left, mosaic view right.
  m_wndSplitter = new QSplitter(Qt::Horizontal, this);
  m_wndSplitter->setChildrenCollapsible(true);
  m_pView = new CLumarcView(m_wndSplitter);
  m_pMosaicView = new CQVMView(m_wndSplitter);
  m_wndSplitter->addWidget(m_pView);
  m_wndSplitter->addWidget(m_pMosaicView);
  // Initial widths only; the user can drag the divider and collapse either pane.
  m_wndSplitter->setSizes({300, 1000});
  setCentralWidget(m_wndSplitter);

  // Registers this window as the frame and as the owner of dialogs; the destructor unregisters it
  // only while it is still the registered frame.
  platform::SetFrame(this);
  platform::SetDialogOwner(this);

  // The original refreshed toolbar states when idle.
  auto* idle = new QTimer(this);
  connect(idle, &QTimer::timeout, this, &CMainFrame::RefreshCommandStates);
  idle->start(250);
  return true;
}

void CMainFrame::RegisterCommands(platform::CommandRouter& router) {
  using platform::CCmdUI;
  router.On(ids::ID_VIEW_TOOLBAR, [this] { OnViewToolBar(); });
  router.OnUpdate(ids::ID_VIEW_TOOLBAR, [this](CCmdUI& ui) { ui.SetCheck(m_wndToolBar->isVisible()); });
  router.On(ids::ID_VIEW_STATUSBAR, [this] { OnViewStatusBar(); });
  // ToggleBar hides the dock around the bottom bar, so the check reads the dock's visibility.
  router.OnUpdate(ids::ID_VIEW_STATUSBAR, [this](CCmdUI& ui) { ui.SetCheck(m_wndDlgBar->parentWidget()->isVisible()); });
  router.On(ids::ID_VIEW_LISTBAR, [this] { OnViewListBar(); });
  router.OnUpdate(ids::ID_VIEW_LISTBAR, [this](CCmdUI& ui) { ui.SetCheck(m_wndListBar->isVisible()); });
  router.On(ids::ID_VIEW_FULLSCREEN, [this] { OnViewFullScreen(); });
  router.OnUpdate(ids::ID_VIEW_FULLSCREEN, [this](CCmdUI& ui) { ui.SetCheck(m_fullScreen); });
  router.On(ids::ID_HELP_HOWTO, [this] { OnHelpHowTo(); });
  router.OnUpdate(ids::ID_HELP_HOWTO, [this](CCmdUI& ui) { OnUpdateHelp(ui); });
  router.OnUpdate(ids::ID_APP_ABOUT, [this](CCmdUI& ui) { OnUpdateHelp(ui); });
  router.On(ids::ID_HELP_MANUAL, [this] { OnHelpManual(); });
  router.On(ids::ID_AUTHOR_PAGE, [this] { OnOpenAuthorPage(); });
  router.On(ids::ID_HOME_PAGE, [this] { OnOpenHomePage(); });
  router.On(ids::ID_APP_EXIT, [this] { close(); });
  router.OnUpdate(ids::ID_APP_EXIT, [this](CCmdUI& ui) { OnUpdateAppExit(ui); });
  // A command's position in this array is its tool number (1 to 9), which CLumarcView reads from
  // m_compositeTool to choose the shape and the mask operation.
  const int tools[] = {32826, 32827, 32828, 32829, 32889, 32888, 32894, 32891, 32892};
  for (int i = 0; i < 9; ++i) {
    const int tool = i + 1;
    router.On(tools[i], [this, tool] { OnCompositeTool(tool); });
    router.OnUpdate(tools[i], [this, tool](CCmdUI& ui) { OnUpdateCompositeTool(ui, tool); });
  }
  for (int id : {32825, 32846, 32890, 32775}) router.On(id, [] {});
  // Moves focus to the other pane; unless the left view has focus, it goes to the left view.
  router.On(ids::ID_NEXT_PANE, [this] {
    (m_pView->hasFocus() ? static_cast<QWidget*>(m_pMosaicView) : m_pView)->setFocus();
  });
  router.On(ids::ID_PREV_PANE, [this] {
    (m_pMosaicView->hasFocus() ? static_cast<QWidget*>(m_pView) : m_pMosaicView)->setFocus();
  });
  router.AddListener([this](int) { RefreshCommandStates(); });
}

void CMainFrame::RefreshCommandStates() {
  // Also run by a timer: short of memory, the states stay as they are until
  // the next refresh, and nothing escapes into the event loop.
  try {
    const auto& router = platform::CommandRouter::Instance();
    for (auto& [id, action] : m_actions) {
      const platform::CommandState state = router.Query(id);
      // An action is enabled only if the router enables it and the frame is not disabled for a
      // long operation.
      action->setEnabled(state.enabled && m_frameEnabled);
      if (state.checked != action->isChecked()) {
        // Checkable never turns off once set, and setChecked runs only when the state differs, so
        // unchanged actions are left untouched.
        action->setCheckable(state.checked || action->isCheckable());
        action->setChecked(state.checked);
      }
    }
  } catch (const std::bad_alloc&) {
  }
}

// ---- Bottom bar services.

void CMainFrame::BeginProgress() {
  m_secondText->setText("");
  m_statusText->show();
  m_progress->show();
}

// With range 0 to 100 at position 70, a new range of 0 to 50 leaves the bar at 50. The min and max
// also cover a reversed pair. It always returns 1.
int CMainFrame::SetProgressRange(int low, int high) {
  // The position stays where it was, clamped into the new range (Qt would
  // reset it when it falls outside).
  const int pos = m_progress->value();
  m_progress->setRange(low, high);
  m_progress->setValue(std::clamp(pos, std::min(low, high), std::max(low, high)));
  return 1;
}

void CMainFrame::SetProgressPos(int pos) { m_progress->setValue(pos); }
int CMainFrame::GetProgressPos() { return m_progress->value(); }
// Relative to the bar, so this stays true while the bottom bar itself is hidden.
bool CMainFrame::IsProgressVisible() { return m_progress->isVisibleTo(m_wndDlgBar); }
void CMainFrame::SetStatusText(const std::string& text) { m_statusText->setText(Q(text)); }
void CMainFrame::SetSecondText(const std::string& text) { m_secondText->setText(Q(text)); }
std::string CMainFrame::StatusText() const { return m_statusText->text().toStdString(); }
std::string CMainFrame::SecondText() const { return m_secondText->text().toStdString(); }

// ---- List box services.

int CMainFrame::InsertListItem(const std::string& text, int index) {
  // The list keeps at most 255 bytes of an item.
  std::string kept = text.size() > 255 ? text.substr(0, 255) : text;
  // A negative or too-large index appends, and the returned index is where the item went. Blocking
  // signals keeps selChange from firing for the insert.
  const int at = index < 0 || index > m_listBox->count() ? m_listBox->count() : index;
  const QSignalBlocker block(m_listBox);
  m_listBox->insertItem(at, QString::fromUtf8(kept.data(), static_cast<qsizetype>(kept.size())));
  return at;
}

int CMainFrame::SelectListItem(int index) {
  // Selecting from code runs no selection handler.
  const QSignalBlocker block(m_listBox);
  // An index out of range clears the selection and returns -1.
  if (index < 0 || index >= m_listBox->count()) {
    m_listBox->setCurrentRow(-1);
    return -1;
  }
  m_listBox->setCurrentRow(index);
  m_listBox->scrollToItem(m_listBox->item(index));
  return index;
}

void CMainFrame::DeleteListItem(int index) {
  if (index < 0 || index >= m_listBox->count()) return;
  const QSignalBlocker block(m_listBox);
  // takeItem only unlinks the item, so it is deleted here.
  delete m_listBox->takeItem(index);
}

std::string CMainFrame::GetListItemText(int index) const {
  if (index < 0 || index >= m_listBox->count()) return {};
  return m_listBox->item(index)->text().toStdString();
}

int CMainFrame::GetListCount() const { return m_listBox->count(); }

QListWidget* CMainFrame::ListBox() const { return m_listBox; }

bool CMainFrame::IsListItemSelected(int index) const {
  if (index < 0 || index >= m_listBox->count()) return false;
  return m_listBox->item(index)->isSelected();
}

// ---- Long operations.

void CMainFrame::PumpEvents() {
  // Calls closer together than kPumpIntervalMs return without handling events, which keeps per-row
  // calls cheap.
  const qint64 now = QDateTime::currentMSecsSinceEpoch();
  if (now - m_lastPump < kPumpIntervalMs) return;
  m_lastPump = now;
  QCoreApplication::processEvents();
}

void CMainFrame::EnableFrame(bool enable) {
  // A repeated call with the same value changes nothing. The final refresh updates the menu and
  // toolbar actions, which the widget switches alone leave stale.
  if (m_frameEnabled == enable) return;
  m_frameEnabled = enable;
  menuBar()->setEnabled(enable);
  m_wndToolBar->setEnabled(enable);
  m_wndDlgBar->setEnabled(enable);
  m_wndListBar->setEnabled(enable);
  m_wndSplitter->setEnabled(enable);
  for (QAction* a : actions()) a->setEnabled(enable);  // accelerators
  RefreshCommandStates();
}

void CMainFrame::DisableFrame() { EnableFrame(false); }
void CMainFrame::BeginWaitCursor() { platform::BeginWaitCursor(); }
void CMainFrame::EndWaitCursor() { platform::EndWaitCursor(); }

// ---- Commands.

void CMainFrame::ToggleBar(QWidget* bar, const char* key) {
  if (bar->isVisible()) {
    bar->hide();
    platform::WriteProfileString("frame", key, "HIDE");
  } else {
    bar->show();
    platform::WriteProfileString("frame", key, "SHOW");
  }
}

void CMainFrame::OnViewToolBar() { ToggleBar(m_wndToolBar, "re_bar"); }
void CMainFrame::OnViewStatusBar() { ToggleBar(m_wndDlgBar->parentWidget(), "dlg_bar"); }
void CMainFrame::OnViewListBar() { ToggleBar(m_wndListBar, "right_bar"); }

// Full screen is a maximized window without a frame. Qt hides a window whose flags change, so it
// is hidden first and shown again maximized.
void CMainFrame::OnViewFullScreen() {
  Qt::WindowFlags flags = windowFlags();
  if (m_fullScreen) {
    flags &= ~Qt::FramelessWindowHint;
  } else {
    flags |= Qt::FramelessWindowHint;
  }
  m_fullScreen = !m_fullScreen;
  hide();
  setWindowFlags(flags);
  showMaximized();
}

void CMainFrame::OnHelpHowTo() {
  // The how-to page is refused while a generator runs. Both help pages are looked up under the
  // folder the program started in.
  if (g_pDocument && g_pDocument->m_busy) return;
  const std::string page = theApp().m_startFolder + "/Tukaikata/Tukaikata.htm";
  if (!platform::ShellOpen(page)) platform::MessageBox("説明用ファイルを開けませんでした。");
}

void CMainFrame::OnHelpManual() {
  const std::string page = theApp().m_startFolder + "/manual/index.html";
  if (!platform::ShellOpen(page)) platform::MessageBox("マニュアルを起動できません。");
}

void CMainFrame::OnOpenAuthorPage() {
  // The page opens only after the user agrees to go online.
  if (platform::MessageBox("作者のホームページに接続します。\nインターネットに接続してもよろしいですか？",
                           platform::MB_YESNO | platform::MB_ICONQUESTION) == platform::IDYES) {
    platform::ShellOpen(kAuthorPage);
  }
}

void CMainFrame::OnOpenHomePage() {
  if (!platform::ShellOpen(kHomePage)) platform::MessageBox("開けません。");
}

void CMainFrame::OnCompositeTool(int tool) { m_compositeTool = tool; }

void CMainFrame::OnUpdateCompositeTool(platform::CCmdUI& ui, int tool) {
  ui.Enable(g_pDocument && g_pDocument->m_compositeMode);
  ui.SetCheck(m_compositeTool == tool);
}

void CMainFrame::OnUpdateAppExit(platform::CCmdUI& ui) {
  const bool capturing = m_pView && m_pView->m_captureSession;
  const bool busy = g_pDocument && g_pDocument->m_busy;
  // Exit is disabled only while a capture session runs and no generator is busy.
  ui.Enable(!(capturing && !busy));
}

void CMainFrame::OnUpdateHelp(platform::CCmdUI& ui) {
  const bool capturing = m_pView && m_pView->m_captureSession;
  const bool busy = g_pDocument && g_pDocument->m_busy;
  // Help is disabled while either a capture session or a generator runs.
  ui.Enable(!capturing && !busy);
}

// Forces the layout to recompute now, so the list fills its bar before the next paint.
void CMainFrame::FitListToBar() { m_listHolder->layout()->activate(); }

// A long operation is either a disabled frame or a document marked busy.
bool CMainFrame::InLongOperation() const { return !m_frameEnabled || (g_pDocument && g_pDocument->m_busy); }

// What arrives while a long operation hands on events would be opened in the
// middle of it: a drag is refused there, so the cursor says so, and a drop
// that still comes is not taken.
void CMainFrame::dragEnterEvent(QDragEnterEvent* e) {
  if (InLongOperation()) {
    e->ignore();
    return;
  }
  if (e->mimeData()->hasUrls()) e->acceptProposedAction();
}

void CMainFrame::dragMoveEvent(QDragMoveEvent* e) {
  // A drag taken before the operation began is refused from then on.
  if (InLongOperation()) e->ignore();
}

void CMainFrame::dropEvent(QDropEvent* e) {
  if (InLongOperation()) {
    e->ignore();
    return;
  }
  // A dropped file becomes the framework's document, as the command line's.
  for (const QUrl& url : e->mimeData()->urls()) {
    // Only local files are opened, one after another; any other URLs are skipped, yet the drop is
    // still accepted.
    if (url.isLocalFile()) theApp().OpenDroppedFile(url.toLocalFile().toStdString());
  }
  e->acceptProposedAction();
}

// Returning null removes the right-click menu that QMainWindow would offer for showing and hiding
// the toolbar and docks.
QMenu* CMainFrame::createPopupMenu() { return nullptr; }

void CMainFrame::closeEvent(QCloseEvent* e) {
  // A close that arrives while a long operation hands on events would pull
  // the document away under the running loop.
  if (InLongOperation()) {
    e->ignore();
    return;
  }
  e->accept();
}
