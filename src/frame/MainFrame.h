#pragma once
// CMainFrame: the main window. A splitter with the main view on the left and
// the mosaic view on the right, the toolbar at the top, the bottom bar with
// two status texts and the progress bar, and the left bar with the program's
// one list box. It offers the progress, status and list services that every
// long operation and the tile and history lists use.
#include <QMainWindow>
#include <functional>
#include <map>
#include <string>

#include "platform/core/FrameServices.h"

class QAction;
class QDockWidget;
class QLabel;
class QListWidget;
class QMenu;
class QProgressBar;
class QSplitter;
class QToolBar;
class QWidget;
class CLumarcView;
class CQVMView;

namespace platform {
class CCmdUI;
class CommandRouter;
class ListBoxCtrl;
}  // namespace platform
namespace resources {
struct MenuItem;
struct MenuTemplate;
}  // namespace resources

class CMainFrame : public QMainWindow, public platform::FrameServices {
  Q_OBJECT
 public:
  CMainFrame();
  ~CMainFrame() override;

  // Window creation: bars, toolbar, splitter and views; false when it fails.
  bool Create();
  void RegisterCommands(platform::CommandRouter& router);

  // ---- Services of the bottom bar.
  void BeginProgress() override;
  int SetProgressRange(int low, int high) override;
  void SetProgressPos(int pos) override;
  int GetProgressPos() override;
  bool IsProgressVisible() override;
  void SetStatusText(const std::string& text) override;
  // The second text of the bottom bar.
  void SetSecondText(const std::string& text);
  std::string StatusText() const;
  std::string SecondText() const;

  // ---- Services of the list box (tiles and history share it).
  int InsertListItem(const std::string& text, int index);
  int SelectListItem(int index);
  void DeleteListItem(int index);
  std::string GetListItemText(int index) const;
  int GetListCount() const;
  bool IsListItemSelected(int index) const;
  QListWidget* ListBox() const;
  // Tile forms of the list (frame/MainFrameTiles.cpp): item i shows tile
  // count - 1 - i, the newest tile at the top.
  void AddTileItem(int tile);
  void RefreshTileItem(int tile);
  void SelectTileItem(int tile);
  void ResetTileList();
  std::string FormatTileItem(int tile, int enabled) const;
  void ShowSelectedTile();
  void ShowCellName();
  void OnTileListSelChange();
  void OnTileListDblClk();
  // Hands the list box's selection change and double click to the two
  // handlers above.
  void ConnectTileList();
  // The selected item, -1 when none.
  int SelectedListItem() const;

  // ---- Long operations: the frame is disabled while they run, the windows it
  // owns (processing and capture windows, dialogs) stay usable.
  void PumpEvents() override;
  void DisableFrame() override;
  void BeginWaitCursor() override;
  void EndWaitCursor() override;
  void EnableFrame(bool enable);
  bool IsFrameEnabled() const { return m_frameEnabled; }

  // Re-reads every menu and toolbar state from the command router.
  void RefreshCommandStates();
  // The menu built from a template, for context menus.
  QMenu* BuildMenu(const resources::MenuItem& popup, QWidget* parent);

  CLumarcView* MainView() const { return m_pView; }
  CQVMView* MosaicView() const { return m_pMosaicView; }
  QToolBar* ToolBar() const { return m_wndToolBar; }
  QWidget* BottomBar() const { return m_wndDlgBar; }
  QDockWidget* ListBar() const { return m_wndListBar; }
  QAction* ActionFor(int id) const;

  // ---- Commands of the frame.
  void OnViewToolBar();
  void OnViewStatusBar();
  void OnViewListBar();
  void OnViewFullScreen();
  void OnHelpHowTo();
  void OnHelpManual();
  void OnOpenAuthorPage();
  void OnOpenHomePage();
  void OnCompositeTool(int tool);
  void OnUpdateCompositeTool(platform::CCmdUI& ui, int tool);
  void OnUpdateAppExit(platform::CCmdUI& ui);
  void OnUpdateHelp(platform::CCmdUI& ui);
  void FitListToBar();

  // Tile-list selection and double click (the tile list connects them).
  std::function<void()> onListSelChange;
  std::function<void()> onListDblClk;

  int m_fullScreen = 0;
  int m_compositeTool = 0;

 protected:
  // None: Qt's menu of the bars would list them without names, and a
  // toolbar hidden there could come back only through that menu.
  QMenu* createPopupMenu() override;
  void closeEvent(QCloseEvent* e) override;
  void dragEnterEvent(QDragEnterEvent* e) override;
  void dragMoveEvent(QDragMoveEvent* e) override;
  void dropEvent(QDropEvent* e) override;

 private:
  QAction* CommandAction(int id, const std::string& text);
  // The frame is disabled or the document busy: nothing from outside (a
  // close, a drop) may start now.
  bool InLongOperation() const;
  void ToggleBar(QWidget* bar, const char* key);

  QSplitter* m_wndSplitter = nullptr;
  QToolBar* m_wndToolBar = nullptr;
  QWidget* m_wndDlgBar = nullptr;
  QDockWidget* m_wndListBar = nullptr;
  QWidget* m_listHolder = nullptr;
  platform::ListBoxCtrl* m_listBox = nullptr;
  QLabel* m_statusText = nullptr;
  QLabel* m_secondText = nullptr;
  QProgressBar* m_progress = nullptr;
  CLumarcView* m_pView = nullptr;
  CQVMView* m_pMosaicView = nullptr;
  std::map<int, QAction*> m_actions;
  bool m_frameEnabled = true;
  qint64 m_lastPump = 0;
};

extern CMainFrame* g_pMainFrame;
