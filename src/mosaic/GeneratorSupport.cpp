/*
 * Gives the generator's screen-side help: it repaints the main view, maps a cell to its rectangle
 * in the right view, and hands waiting events on during long loops.
 */
#include "mosaic/GeneratorSupport.h"

#include <QCoreApplication>
#include <filesystem>

#include "document/LumarcDoc.h"
#include "frame/LumarcView.h"
#include "frame/MainFrame.h"
#include "frame/QVMView.h"

namespace generator {

void RefreshMainView() {
  if (!g_pView) return;
  g_pView->UpdateZoom();
  g_pView->InvalidateAll();
  g_pView->UpdateScrollSizes();
}

RECT CellRectInMosaicView(const CLumarcDoc& doc, int column, int band) {
  const int cw = doc.m_cellWidth, ch = doc.m_cellHeight;
  // Bands count from the bottom, so with 10 rows band 0 is row 9 from the top.
  const int rowFromTop = doc.m_gridRows - band - 1;
  if (!g_pQVMView) return RECT{};
  // A fitted view scales cell edges by the zoom; otherwise they are unscaled pixels shifted by the
  // scroll position.
  if (g_pQVMView->m_fit) {
    const double z = g_pQVMView->m_zoom;
    // The top edge is taken one unit higher.
    return RECT{static_cast<int>(z * column * cw), static_cast<int>(z * rowFromTop * ch - 1),
                static_cast<int>(z * (column + 1) * cw), static_cast<int>(z * (rowFromTop + 1) * ch)};
  }
  const QPoint s = g_pQVMView->ScrollPosition();
  return RECT{column * cw - s.x(), rowFromTop * ch - s.y(), (column + 1) * cw - s.x(), (rowFromTop + 1) * ch - s.y()};
}

// Processing events here lets a click on the stop button run in the middle of the run.
void PumpMessages() { QCoreApplication::processEvents(); }

}  // namespace generator
