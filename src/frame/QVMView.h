#pragma once
// CQVMView: the right pane. Shows the photomosaic picture or the sheet being
// rendered, and lets the user point at a cell to pick its tile.
#include "frame/ImageView.h"

namespace platform {
class CCmdUI;
class CommandRouter;
}  // namespace platform

class CQVMView : public CImageView {
  Q_OBJECT
 public:
  explicit CQVMView(QWidget* parent = nullptr);

  void OnInitialUpdate();
  void RegisterCommands(platform::CommandRouter& router);
  void OnViewFit();
  void OnViewActualSize();

  // Picks the cell under a client point: selects its tile in the list, shows
  // it in the main view and names the cell in the bottom bar.
  void PickCellAt(int x, int y);
  void PickCell(int x, int y) { PickCellAt(x, y); }
  void PickResultCellAt(int x, int y);

  // A sheet render pasted tile (u, m) of tw x th pixels into the shown
  // sheet: fit the sheet to the pane and repaint only that cell (the whole
  // pane for the first cell of a sheet).
  void ShowSheetCell(int u, int m, int tileWidth, int tileHeight);

  int m_cellColumn = 0;
  int m_cellRow = 0;
  int m_picking = 0;
  int m_lastCell = -1;

 protected:
  CRkImage* ShownImage() const override;
  void mousePressEvent(QMouseEvent* e) override;
  void mouseMoveEvent(QMouseEvent* e) override;
  void mouseReleaseEvent(QMouseEvent* e) override;

 private:
  bool CellAt(int x, int y, int& column, int& row) const;
  bool m_captured = false;
};

extern CQVMView* g_pQVMView;
