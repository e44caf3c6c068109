// The tile forms of the frame's list box: one line per tile, the newest at
// the top, and the handlers that show the chosen tile and switch a tile on or
// off for the generator.
#include <QListWidget>
#include <memory>
#include <new>

#include "document/LumarcDoc.h"
#include "frame/LumarcView.h"
#include "frame/MainFrame.h"
#include "frame/QVMView.h"
#include "mosaic/TileNames.h"
#include "platform/ui/CommandRouter.h"
#include "platform/ui/Controls.h"

namespace {

int TileCount() { return g_pDocument ? static_cast<int>(g_pDocument->m_tilePaths.size()) : 0; }
bool Busy() { return !g_pDocument || g_pDocument->m_busy; }

}  // namespace

void CMainFrame::AddTileItem(int tile) {
  if (tile < 0 || tile >= TileCount()) return;
  InsertListItem(FormatTileItem(tile, 1), 0);
}

void CMainFrame::RefreshTileItem(int tile) {
  if (tile < 0 || tile >= TileCount()) return;
  const int item = GetListCount() - (tile + 1);
  if (item < 0) return;
  const int enabled = static_cast<size_t>(tile) < g_pDocument->m_tileEnabled.size()
                          ? g_pDocument->m_tileEnabled[static_cast<size_t>(tile)]
                          : 1;
  DeleteListItem(item);
  InsertListItem(FormatTileItem(tile, enabled), item);
  SelectListItem(item);
}

void CMainFrame::SelectTileItem(int tile) { SelectListItem(GetListCount() - tile - 1); }

void CMainFrame::ResetTileList() {
  const QSignalBlocker block(m_listBox);
  m_listBox->clear();
}

std::string CMainFrame::FormatTileItem(int tile, int /*enabled: the line reads the same either way*/) const {
  if (!g_pDocument || tile < 0) return {};
  const auto at = static_cast<size_t>(tile);
  const auto& doc = *g_pDocument;
  const std::string folder = at < doc.m_tileFolders.size() ? doc.m_tileFolders[at] : std::string();
  const std::string name = at < doc.m_tileNames.size() ? doc.m_tileNames[at] : std::string();
  return "   " + folder + "   " + name;
}

void CMainFrame::ShowSelectedTile() { OnTileListSelChange(); }

int CMainFrame::SelectedListItem() const { return m_listBox->CurSel(); }

void CMainFrame::OnTileListSelChange() {
  if (Busy()) return;
  const int item = SelectedListItem();
  if (item < 0) return;
  // History lines share the list: only a line that stands for a tile counts.
  const int tile = TileCount() - 1 - item;
  if (tile < 0 || tile >= TileCount()) return;
  auto image = std::make_unique<CRkImage>();
  // A tile that cannot be loaded shows as an empty image, and so does one
  // that memory cannot hold, which says so.
  bool shortOfMemory = false;
  try {
    image->LoadFile(g_pDocument->m_tilePaths[static_cast<size_t>(tile)]);
  } catch (const std::bad_alloc&) {
    shortOfMemory = true;
  }
  CLumarcDoc::ResetImage(g_pDocument->m_pImage, image.release());
  if (g_pView) {
    g_pView->UpdateZoom();
    g_pView->UpdateScrollSizes();
    g_pView->InvalidateAll();
  }
  if (shortOfMemory) platform::ReportOutOfMemory();
}

void CMainFrame::OnTileListDblClk() {
  if (Busy()) return;
  const int item = SelectedListItem();
  if (item < 0) return;
  const int tile = TileCount() - (item + 1);
  auto& enabled = g_pDocument->m_tileEnabled;
  if (tile < 0 || static_cast<size_t>(tile) >= enabled.size()) return;
  int& flag = enabled[static_cast<size_t>(tile)];
  flag = flag ? 0 : 1;
  DeleteListItem(item);
  InsertListItem(FormatTileItem(tile, flag), item);
  SelectListItem(item);
}

void CMainFrame::ShowCellName() {
  if (!g_pQVMView) return;
  SetSecondText(mosaic::CellName(g_pQVMView->m_cellColumn, g_pQVMView->m_cellRow));
}

void CMainFrame::ConnectTileList() {
  onListSelChange = [this] { OnTileListSelChange(); };
  onListDblClk = [this] { OnTileListDblClk(); };
}
