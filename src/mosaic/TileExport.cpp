// Saving the generator's result: the mosaic picture as one JPEG file, or the
// tiles themselves at their own size, tinted toward their cell's colour when
// the tint is on and named by the cell's column and row, one folder per
// mosaic row: the layout the tile list reads back for the poster sheets.
// Exported cells can be painted white or black in the right view.
#include <QScrollBar>
#include <algorithm>
#include <filesystem>

#include "document/CommandGuards.h"
#include "document/LumarcDoc.h"
#include "frame/LumarcView.h"
#include "frame/MainFrame.h"
#include "frame/QVMView.h"
#include "mosaic/GeneratorMath.h"
#include "mosaic/GeneratorSupport.h"
#include "platform/ui/CommandRouter.h"
#include "platform/ui/CommonDialogs.h"

namespace {

constexpr const char* kSaveFailed = "ファイルを保存できませんでした。";
constexpr const char* kJpegFilter = "Jpegファイル(*.jpg)|*.jpg||";

bool Capturing() { return g_pView && (g_pView->m_captureSession || g_pView->m_rangeMode); }

std::size_t CellCount(const CLumarcDoc& d) {
  if (d.m_gridColumns < 1 || d.m_gridRows < 1) return 0;
  return static_cast<std::size_t>(d.m_gridColumns) * static_cast<std::size_t>(d.m_gridRows);
}

// The last run's record of tiles and colours describes every cell of the
// current grid. A stopped run, or a grid changed since, leaves cells without
// a tile, and an export would name the wrong pictures after them.
bool ResultCoversGrid(const CLumarcDoc& d) {
  const std::size_t cells = CellCount(d);
  return cells > 0 && d.m_cellTiles.size() == cells && d.m_cellMeanR.size() == cells &&
         d.m_cellMeanG.size() == cells && d.m_cellMeanB.size() == cells;
}

bool InGrid(const CLumarcDoc& d, int column, int row) {
  return column >= 0 && row >= 0 && column < d.m_gridColumns && row < d.m_gridRows;
}

// Picks a cell of the result as a click in the right view would: its tile is
// selected in the list and loaded afresh as the current image, and the cell
// is named in the bottom bar. Loading afresh keeps an earlier tint of the
// current image out of the file.
void PickResultCell(CLumarcDoc& d, int column, int row) {
  const std::size_t cell = static_cast<std::size_t>(row) * static_cast<std::size_t>(d.m_gridColumns) +
                           static_cast<std::size_t>(column);
  const int tile = d.m_cellTiles[cell];
  if (g_pQVMView) {
    g_pQVMView->m_cellColumn = column;
    g_pQVMView->m_cellRow = row;
    g_pQVMView->m_lastCell = static_cast<int>(cell);
  }
  if (g_pMainFrame) g_pMainFrame->SelectTileItem(tile);
  if (g_pMainFrame) {
    g_pMainFrame->SelectTileItem(tile);
    g_pMainFrame->ShowSelectedTile();
  }
  if (g_pMainFrame) g_pMainFrame->SetSecondText(mosaic::CellName(column, row));
}

// Tints the current image toward the colour of a cell (row from the top).
void TintCurrentImage(CLumarcDoc& d, int column, int row) {
  if (!d.m_correctTiles || !d.m_pImage) return;
  const std::size_t k = static_cast<std::size_t>(d.m_gridRows - 1 - row) * static_cast<std::size_t>(d.m_gridColumns) +
                        static_cast<std::size_t>(column);
  if (k >= d.m_cellMeanR.size() || k >= d.m_cellMeanG.size() || k >= d.m_cellMeanB.size()) return;
  d.m_pImage->ShiftToColor(RGB(static_cast<int>(d.m_cellMeanR[k]), static_cast<int>(d.m_cellMeanG[k]),
                               static_cast<int>(d.m_cellMeanB[k])),
                           d.m_tileCorrectStrength);
}

void MarkCell(CLumarcDoc& d, int column, int row) {
  const int band = d.m_gridRows - 1 - row;
  if (d.m_cellMarkMode == 2) d.FillCell(column, band, 255, 255, 255);
  if (d.m_cellMarkMode == 3) d.FillCell(column, band, 0, 0, 0);
}

void SetMosaicViewFit(bool fit) {
  if (!g_pQVMView) return;
  g_pQVMView->m_fit = fit ? 1 : 0;
  g_pQVMView->UpdateZoom();
  if (!fit) {
    g_pQVMView->UpdateScrollSizes();
    g_pQVMView->horizontalScrollBar()->setValue(0);
    g_pQVMView->verticalScrollBar()->setValue(0);
  }
  g_pQVMView->InvalidateAll();
  if (fit) g_pQVMView->UpdateScrollSizes();
}

// Exports every row (allRows) or the selected cell's row.
void ExportTiles(CLumarcDoc& d, bool allRows) {
  if (d.m_busy || !ResultCoversGrid(d)) return;
  const int selectedRow = g_pQVMView ? g_pQVMView->m_cellRow : 0;
  if (!allRows && (selectedRow < 0 || selectedRow >= d.m_gridRows)) return;
  const auto path = platform::GetSaveFileName("", "", d.m_outputPrefix);
  if (!path) return;
  const std::string prefix = std::filesystem::path(*path).filename().string();
  d.m_outputPrefix = prefix;
  d.m_outputFolder = path->substr(0, path->size() - prefix.size());

  SetMosaicViewFit(false);
  const int firstRow = allRows ? 0 : selectedRow;
  const int lastRow = allRows ? d.m_gridRows - 1 : selectedRow;
  for (int row = firstRow; row <= lastRow; ++row) {
    // An existing folder is fine; one that cannot be made shows in the saves.
    const std::string folder = d.m_outputFolder + mosaic::RowFolderName(row);
    std::error_code ec;
    std::filesystem::create_directory(folder, ec);
    for (int column = 0; column < d.m_gridColumns; ++column) {
      PickResultCell(d, column, row);
      FrameDisabler frame;
      TintCurrentImage(d, column, row);
      const std::string file = folder + "/" + d.m_outputPrefix + mosaic::CellName(column, row) + ".jpg";
      if (!d.m_pImage || !d.m_pImage->SaveJpeg(file)) {
        frame.Release();
        platform::MessageBox(kSaveFailed);
        return;
      }
      MarkCell(d, column, row);
    }
  }
  SetMosaicViewFit(true);
  if (g_pMainFrame) g_pMainFrame->EnableFrame(true);
  if (allRows) {
    platform::MessageBox("全てのコマ画像を\n\n" + d.m_outputFolder + "\n\nに保存しました。");
  } else {
    platform::MessageBox(std::to_string(selectedRow) + "行のコマ画像を\n\n" + d.m_outputFolder + "\n\nに保存しました。");
  }
}

}  // namespace

void CLumarcDoc::OnMosaicSaveJpeg() {
  if (m_busy || !m_pMosaic) return;
  const auto path = platform::GetSaveFileName(kJpegFilter, "jpg", "名称未設定");
  if (!path) return;
  {
    FrameDisabler frame;
    if (!m_pMosaic->SaveJpeg(*path)) {
      frame.Release();
      platform::MessageBox(kSaveFailed);
    }
  }
  if (g_pQVMView) g_pQVMView->InvalidateAll();
}

void CLumarcDoc::OnSaveCellTile() {
  if (m_busy) return;
  const int column = g_pQVMView ? g_pQVMView->m_cellColumn : 0;
  const int row = g_pQVMView ? g_pQVMView->m_cellRow : 0;
  const auto path = platform::GetSaveFileName(kJpegFilter, "jpg", mosaic::CellName(column, row));
  if (!path) return;
  FrameDisabler frame;
  if (ResultCoversGrid(*this) && InGrid(*this, column, row)) PickResultCell(*this, column, row);
  TintCurrentImage(*this, column, row);
  if (!m_pImage || !m_pImage->SaveJpeg(*path)) {
    frame.Release();
    platform::MessageBox(kSaveFailed);
    return;
  }
  // Only a cell whose tile was written shows as done.
  if (InGrid(*this, column, row)) MarkCell(*this, column, row);
}

void CLumarcDoc::OnSaveAllTiles() { ExportTiles(*this, true); }
void CLumarcDoc::OnSaveRowTiles() { ExportTiles(*this, false); }

void CLumarcDoc::OnCellMarkNone() { m_cellMarkMode = 1; }
void CLumarcDoc::OnCellMarkWhite() { m_cellMarkMode = 2; }
void CLumarcDoc::OnCellMarkBlack() { m_cellMarkMode = 3; }
void CLumarcDoc::OnUpdateCellMarkNone(platform::CCmdUI& ui) { ui.SetCheck(m_cellMarkMode == 1); }
void CLumarcDoc::OnUpdateCellMarkWhite(platform::CCmdUI& ui) { ui.SetCheck(m_cellMarkMode == 2); }
void CLumarcDoc::OnUpdateCellMarkBlack(platform::CCmdUI& ui) { ui.SetCheck(m_cellMarkMode == 3); }

void CLumarcDoc::OnUpdateMosaicSaveJpeg(platform::CCmdUI& ui) {
  ui.Enable(m_pMosaic && !m_showingBefore && !m_busy && !Capturing());
}

void CLumarcDoc::OnUpdateTileExport(platform::CCmdUI& ui) {
  ui.Enable(m_pImage && !m_busy && !Capturing() && !m_showingBefore && ResultCoversGrid(*this));
}

void CLumarcDoc::FillCell(int column, int band, BYTE red, BYTE green, BYTE blue) {
  if (!m_pMosaic || !m_pMosaic->recordPixels || m_cellWidth < 1 || m_cellHeight < 1) return;
  CRkImage& picture = *m_pMosaic;
  // Only the part of the cell inside the picture.
  const int x0 = std::max(0, column * m_cellWidth), x1 = std::min(picture.width, (column + 1) * m_cellWidth);
  const int y0 = std::max(0, band * m_cellHeight), y1 = std::min(picture.height, (band + 1) * m_cellHeight);
  const std::size_t stride = picture.Stride();
  for (int y = y0; y < y1; ++y) {
    BYTE* p = picture.recordPixels.get() + stride * static_cast<std::size_t>(y);
    for (int x = x0; x < x1; ++x) {
      p[3 * x] = blue;
      p[3 * x + 1] = green;
      p[3 * x + 2] = red;
    }
  }
  if (g_pQVMView) g_pQVMView->InvalidateRect(generator::CellRectInMosaicView(*this, column, band));
}
