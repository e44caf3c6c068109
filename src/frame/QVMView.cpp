/*
 * Shows the document's mosaic picture in the right pane and turns a client point over it into a
 * grid cell whose tile the main frame then selects, shows and names. Fit and actual size are two
 * commands that switch m_fit and relay out the view. A left press starts picking and moves keep it
 * going until release. m_lastCell skips repeat work while the pointer stays in one cell. A sheet
 * render calls ShowSheetCell after each pasted cell.
 */
#include "frame/QVMView.h"

#include <QMouseEvent>

#include "document/LumarcDoc.h"
#include "frame/MainFrame.h"
#include "image/RkImage.h"
#include "platform/ui/CommandRouter.h"
#include "resources/CommandIds.h"
#include "resources/Menus.h"

// Set by the constructor; the main frame's ShowCellName reads the picked cell from it.
CQVMView* g_pQVMView = nullptr;

CQVMView::CQVMView(QWidget* parent) : CImageView(parent) {
  g_pQVMView = this;
  m_keepFitted = true;
  setContextMenuPolicy(Qt::NoContextMenu);
}

void CQVMView::OnInitialUpdate() {
  m_zoom = 1.0f;
  m_lastCell = -1;
}

CRkImage* CQVMView::ShownImage() const { return g_pDocument ? g_pDocument->m_pMosaic : nullptr; }

void CQVMView::RegisterCommands(platform::CommandRouter& router) {
  using platform::CCmdUI;
  router.On(ids::ID_MOSAIC_VIEW_FIT, [this] { OnViewFit(); });
  router.On(ids::ID_MOSAIC_VIEW_ACTUAL, [this] { OnViewActualSize(); });
  router.OnUpdate(ids::ID_MOSAIC_VIEW_FIT, [this](CCmdUI& ui) {
    ui.SetCheck(m_fit);
    ui.Enable(ShownImage() != nullptr);
  });
  router.OnUpdate(ids::ID_MOSAIC_VIEW_ACTUAL, [this](CCmdUI& ui) {
    ui.SetCheck(!m_fit);
    ui.Enable(ShownImage() != nullptr);
  });
}

void CQVMView::OnViewFit() {
  if (m_fit) return;
  m_fit = 1;
  UpdateZoom();
  UpdateScrollSizes();
  InvalidateAll();
}

void CQVMView::OnViewActualSize() {
  if (!m_fit) return;
  m_fit = 0;
  UpdateZoom();
  UpdateScrollSizes();
  InvalidateAll();
}

bool CQVMView::CellAt(int x, int y, int& column, int& row) const {
  const CRkImage* img = ShownImage();
  const CLumarcDoc* doc = g_pDocument;
  if (!img || !doc) return false;
  const int cw = doc->m_cellWidth, ch = doc->m_cellHeight;
  // A picture smaller than its grid has no cells to pick.
  if (cw <= 0 || ch <= 0) return false;
  // When fitted, the point is divided by the scaled cell size. For example, at zoom 0.5 with
  // 40-pixel cells, x = 50 gives column 50 / 20 = 2. At actual size the scroll offset is added
  // first: x = 30 with scroll 90 gives 120 / 40 = 3.
  if (m_fit) {
    const double z = m_zoom;
    const int w = static_cast<int>(img->width * z), h = static_cast<int>(img->height * z);
    if (x < 0 || y < 0 || x >= w || y >= h) return false;
    column = static_cast<int>(x / (cw * z));
    row = static_cast<int>(y / (ch * z));
  } else {
    if (x < 0 || y < 0 || x >= img->width || y >= img->height) return false;
    const QPoint s = ScrollPosition();
    column = (x + s.x()) / cw;
    row = (y + s.y()) / ch;
  }
  return true;
}

void CQVMView::PickCellAt(int x, int y) {
  CLumarcDoc* doc = g_pDocument;
  // Runs only while the left button is held and the before picture is shown. m_picking refuses a
  // nested pick while the frame is disabled.
  if (!doc || !doc->m_pMosaic || doc->m_tilePaths.empty() || !m_captured || !doc->m_showingBefore || m_picking) return;
  g_pMainFrame->DisableFrame();
  m_picking = 1;
  int column = 0, row = 0;
  if (CellAt(x, y, column, row)) {
    const int cell = row * doc->m_gridColumns + column;
    // With no cell tiles recorded, only a negative cell counts as outside.
    const bool outside = cell < 0 || (!doc->m_cellTiles.empty() && cell >= static_cast<int>(doc->m_cellTiles.size()));
    if (!outside) {
      m_cellColumn = column;
      m_cellRow = row;
      if (cell != m_lastCell) {
        const int tile = doc->FindTileIndex(column, row);
        // A cell with no tile still becomes m_lastCell, so it is not looked up again until the
        // pointer leaves it.
        if (tile != -1) {
          g_pMainFrame->SelectTileItem(tile);
          g_pMainFrame->ShowSelectedTile();
          g_pMainFrame->ShowCellName();
        }
        m_lastCell = cell;
      }
    }
  }
  m_picking = 0;
  g_pMainFrame->EnableFrame(true);
}

void CQVMView::PickResultCellAt(int x, int y) {
  CLumarcDoc* doc = g_pDocument;
  // In the result picture the cell's tile comes straight from m_cellTiles, and indexes past it are
  // ignored.
  if (!doc || doc->m_showingBefore || m_picking) return;
  g_pMainFrame->DisableFrame();
  m_picking = 1;
  int column = 0, row = 0;
  if (CellAt(x, y, column, row)) {
    const int cell = row * doc->m_gridColumns + column;
    if (cell >= 0 && cell < static_cast<int>(doc->m_cellTiles.size())) {
      m_cellColumn = column;
      m_cellRow = row;
      if (cell != m_lastCell) {
        g_pMainFrame->SelectTileItem(doc->m_cellTiles[static_cast<size_t>(cell)]);
        g_pMainFrame->ShowSelectedTile();
        g_pMainFrame->ShowCellName();
        m_lastCell = cell;
      }
    }
  }
  m_picking = 0;
  g_pMainFrame->EnableFrame(true);
}

void CQVMView::ShowSheetCell(int u, int m, int tileWidth, int tileHeight) {
  // The first cell of a sheet repaints the whole pane; what changed in the
  // picture is still only the cell (marked below), so the kept drawing of the
  // white sheet serves the rest.
  if (u == 0 && m == 0) viewport()->update();
  // The zoom before the refit places the cell: the sheet keeps its size from
  // its first cell on.
  const double z = m_zoom;
  m_fit = 1;
  UpdateZoom();
  // The rectangle is widened by one pixel on each side to cover rounding at the scaled edges. For
  // example, u = 2, tileWidth = 100 and z = 0.5 give x from 99 to 151.
  InvalidateRect(RECT{static_cast<int>(u * tileWidth * z - 1), static_cast<int>(m * tileHeight * z - 1),
                      static_cast<int>((u + 1) * tileWidth * z + 1), static_cast<int>((m + 1) * tileHeight * z + 1)});
  UpdateScrollSizes();
}

void CQVMView::mousePressEvent(QMouseEvent* e) {
  if (e->button() == Qt::RightButton) {
    if (ShownImage()) ShowContextMenu(resources::kMosaicContextMenu, e->globalPosition().toPoint());
    return;
  }
  if (e->button() != Qt::LeftButton) return;
  // Set before picking so that the press itself picks. Moves pick only while it stays set, and
  // release clears it.
  m_captured = true;
  const QPoint p = e->position().toPoint();
  PickCellAt(p.x(), p.y());
}

void CQVMView::mouseMoveEvent(QMouseEvent* e) {
  const QPoint p = e->position().toPoint();
  PickCellAt(p.x(), p.y());
}

void CQVMView::mouseReleaseEvent(QMouseEvent* e) {
  if (e->button() == Qt::LeftButton) m_captured = false;
}
