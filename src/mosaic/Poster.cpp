// Poster sheets: the division settings, rendering every sheet or one sheet
// from the tile files, and stepping back to the picture and forward to the
// last sheet.
#include <atomic>
#include <climits>
#include <cstddef>
#include <filesystem>
#include <map>
#include <memory>
#include <new>
#include <string>
#include <utility>
#include <vector>

#include "dialogs/DivideSettingDlg.h"
#include "dialogs/RunOneSheetDlg.h"
#include "document/CommandGuards.h"
#include "document/LumarcDoc.h"
#include "frame/LumarcView.h"
#include "frame/MainFrame.h"
#include "frame/QVMView.h"
#include "image/SheetPipeline.h"
#include "mosaic/SheetLayout.h"
#include "mosaic/TileNames.h"
#include "platform/core/FrameServices.h"
#include "platform/core/Termination.h"
#include "platform/ui/CommandRouter.h"
#include "platform/ui/CommonDialogs.h"
#include "platform/ui/Profile.h"
#include "resources/CommandIds.h"

namespace {

constexpr const char* kSizeMismatch = "フォトモザイクサイズとコマ数が合致しません。画像の設定をやり直してください。";
constexpr const char* kPrefixPrompt = "ファイル名の先頭に付加する文字列を入力してください。";
constexpr const char* kSaveFailed = "ファイルを保存できませんでした。";
constexpr const char* kOpenFailed = "ファイルを開けませんでした。";
constexpr const char* kDone = "完了";

bool CaptureBlocks() { return g_pView && (g_pView->m_captureSession || g_pView->m_rangeMode); }

// Hands waiting events to their windows, as the row service does.
void Pump() { platform::Frame().PumpEvents(); }

// Moves the progress bar by the steps a worker's row service counted, one
// at a time as the row service would have: a bar that ignores a step (at the
// end of its range) ignores every further one.
void AdvanceProgress(long long steps) {
  platform::FrameServices& frame = platform::Frame();
  for (long long i = 0; i < steps; ++i) {
    const int pos = frame.GetProgressPos();
    if (pos == INT_MAX) return;
    frame.SetProgressPos(pos + 1);
    if (frame.GetProgressPos() == pos) return;
  }
}

// A file written beside its place, removed unless it was moved there.
struct AsideFile {
  explicit AsideFile(std::string p) : path(std::move(p)) {}
  ~AsideFile() { CRkImage::DeleteFileIfExists(path); }
  AsideFile(const AsideFile&) = delete;
  AsideFile& operator=(const AsideFile&) = delete;
  const std::string path;
};

// How a sheet's last cell left the scratch image and the progress: the
// scratch held the tile of one cell (none yet: -1), made white when a cell
// without a tile came after it. Kept without the pixels, which can be as
// large as a sheet: a tile loads into the same bytes again.
struct SheetEnd {
  std::ptrdiff_t tileCell = -1;
  bool whitened = false;
  size_t cellsTaken = 0;  // the cells handed out when the sheet ended
  int progress = 0;
};

// The scratch image as the end left it, the tile loaded again (or left as
// it is when memory for that is short: it is only shown).
void RestoreScratch(CRkImage& scratch, const SheetEnd& end, const std::vector<std::string>& cellTiles, int tw,
                    int th) {
  try {
    if (end.tileCell < 0) {
      // As the render made it: empty.
      scratch.recordPixels.reset();
      scratch.width = 0;
      scratch.height = 0;
      scratch.bytesPerPixel = 0;
    } else if (auto tile = poster::LoadSheetTile(cellTiles[static_cast<size_t>(end.tileCell)], tw, th)) {
      scratch.recordPixels = std::move(tile->recordPixels);
      scratch.width = tile->width;
      scratch.height = tile->height;
      scratch.bytesPerPixel = tile->bytesPerPixel;
    }
    if (end.whitened) scratch.FillWhite();
  } catch (const std::bad_alloc&) {
  }
}

}  // namespace

// ---- Division settings.

void CLumarcDoc::OnPosterSettings() {
  if (m_busy || !m_pMosaic) return;
  CDivideSettingDlg dlg;
  dlg.m_pPicture = m_pMosaic;
  dlg.m_pictureWidth = m_pMosaic->width;
  dlg.m_pictureHeight = m_pMosaic->height;
  const int columns = m_nameGridColumns;
  const int rows = m_nameGridRows;
  // The name grid is 0 x 0 until a tile folder has been read: no picture
  // matches it.
  if (columns <= 0 || rows <= 0 || dlg.m_pictureWidth % columns != 0 || dlg.m_pictureHeight % rows != 0) {
    platform::MessageBox(kSizeMismatch);
    return;
  }
  dlg.m_columns = columns;
  dlg.m_rows = rows;
  dlg.m_cellWidth = dlg.m_pictureWidth / columns;
  dlg.m_cellHeight = dlg.m_pictureHeight / rows;
  dlg.m_koma_su_width = platform::GetProfileInt("divide", "m_koma_su_width", 10);
  dlg.m_koma_su_length = platform::GetProfileInt("divide", "m_koma_su_length", 15);
  dlg.m_sheetsAcross = mosaic::SheetCount(columns, dlg.m_koma_su_width);
  dlg.m_sheetsDown = mosaic::SheetCount(rows, dlg.m_koma_su_length);
  mosaic::SheetTileSize(dlg.m_koma_su_width, dlg.m_koma_su_length, dlg.m_cellWidth, dlg.m_cellHeight, 10000,
                        dlg.m_tileWidth, dlg.m_tileHeight);
  dlg.m_sheetWidth = dlg.m_koma_su_width * dlg.m_tileWidth;
  dlg.m_sheetHeight = dlg.m_koma_su_length * dlg.m_tileHeight;
  if (dlg.DoModal() != platform::IDOK) return;
  m_sheetsAcross = dlg.m_sheetsAcross;
  m_sheetsDown = dlg.m_sheetsDown;
  m_sheetTilesAcross = dlg.m_koma_su_width;
  m_sheetTilesDown = dlg.m_koma_su_length;
  m_sheetTileWidth = dlg.m_tileWidth;
  m_sheetTileHeight = dlg.m_tileHeight;
  m_sheetWidth = dlg.m_sheetWidth;
  m_sheetHeight = dlg.m_sheetHeight;
  m_settingsDone = 1;
}

void CLumarcDoc::OnUpdatePosterSettings(platform::CCmdUI& ui) {
  ui.Enable(m_pImage && m_pMosaic && !m_busy && !CaptureBlocks());
}

// ---- Rendering.

void CLumarcDoc::OnPosterRenderAll() {
  if (m_busy) return;
  RenderSheets(-1, -1);
}

void CLumarcDoc::OnPosterRenderOne() {
  if (m_busy) return;
  CRunOneSheetDlg dlg;
  dlg.m_left = platform::GetProfileInt("divide", "m_left", 0);
  dlg.m_top = platform::GetProfileInt("divide", "m_top", 0);
  dlg.m_maxLeft = m_sheetsAcross - 1;
  dlg.m_maxTop = m_sheetsDown - 1;
  dlg.m_leftHint = "（0から" + std::to_string(dlg.m_maxLeft) + "の数値を入力してください。）";
  dlg.m_topHint = "（0から" + std::to_string(dlg.m_maxTop) + "の数値を入力してください。）";
  if (dlg.DoModal() != platform::IDOK) return;
  // OK is offered only for a sheet of the layout; a number that slipped past
  // would render nothing and take the picture for the last sheet.
  if (dlg.m_left < 0 || dlg.m_left > dlg.m_maxLeft || dlg.m_top < 0 || dlg.m_top > dlg.m_maxTop) return;
  RenderSheets(dlg.m_left, dlg.m_top);
}

void CLumarcDoc::RenderSheets(int onlyColumn, int onlyRow) {
  // Without a picture or a layout there is nothing to render.
  if (!m_pMosaic || m_sheetTileWidth < 1 || m_sheetTileHeight < 1 || m_sheetTilesAcross < 1 || m_sheetTilesDown < 1)
    return;
  // 1. Busy until the render ends, whichever way.
  BusyGuard busy(*this);
  // 2.-3. The prefix and the folder of the sheets.
  const auto chosen = platform::GetSaveFileName("", "", kPrefixPrompt);
  if (!chosen) return;
  const std::filesystem::path chosenPath(*chosen);
  const std::string prefix = chosenPath.filename().string();
  const std::string folder = chosenPath.parent_path().string();
  m_outputPrefix = prefix;
  m_outputFolder = folder;
  // A termination signal stops the render at the next cell, and a snapshot,
  // a canvas being painted and an encode within a few rows, as a sheet that
  // cannot be written does, without the message: the program is about to end.
  const std::atomic<bool>& stop = platform::TerminationFlag();
  // 4.-5. The picture as it is now becomes snapshot 0.
  m_beforeWidth = m_pMosaic->width;
  m_beforeHeight = m_pMosaic->height;
  if (m_hasBeforeSnapshot) CRkImage::DeleteFileIfExists(GetHistoryFileName(0));
  m_hasBeforeSnapshot = 0;
  if (!m_pMosaic->SaveRecordRaw(GetHistoryFileName(0), &stop)) {
    if (!stop) platform::MessageBox(kSaveFailed);
    return;
  }
  m_hasBeforeSnapshot = 1;
  // 6. The frame stays disabled, under the wait cursor, until the end.
  FrameDisabler frame;
  // 7. The current image becomes the scratch image every tile is loaded into.
  ResetImage(m_pImage, new CRkImage);
  CRkImage& scratch = *m_pImage;

  const int ta = m_sheetTilesAcross, td = m_sheetTilesDown;
  const int tw = m_sheetTileWidth, th = m_sheetTileHeight;
  const int sw = m_sheetWidth, sh = m_sheetHeight;
  // 8. Rows of sheets from the top, each row from the left (or the one sheet).
  struct Sheet {
    int f, d;
  };
  std::vector<Sheet> order;
  for (int d = 0; d < m_sheetsDown; ++d)
    for (int f = 0; f < m_sheetsAcross; ++f)
      if (onlyColumn == -1 || (f == onlyColumn && d == onlyRow)) order.push_back({f, d});
  // The tile of every cell in the order the cells are pasted: tile rows
  // from the top of each sheet. Workers load and resample those ahead.
  std::vector<std::string> cellTiles;
  cellTiles.reserve(order.size() * static_cast<size_t>(ta) * static_cast<size_t>(td));
  for (const Sheet& sheet : order)
    for (int m = 0; m < td; ++m)
      for (int u = 0; u < ta; ++u) {
        const int tile = FindTileIndex(ta * sheet.f + u, td * sheet.d + m);
        cellTiles.push_back(tile == -1 ? std::string() : m_tilePaths[static_cast<size_t>(tile)]);
      }
  // The first canvas is painted where the picture lies when that has the
  // sheet's size (a render again without "戻る"); the others come from the
  // pipeline, or are painted here without workers.
  const size_t sheetBytes = CRkImage::StrideOf(sw) * static_cast<size_t>(sh);
  const bool firstInPlace = m_pMosaic->recordPixels && m_pMosaic->LayerSize() == sheetBytes;
  poster::SheetJob job{cellTiles, tw, th, sw, sh, static_cast<int>(order.size()) - (firstInPlace ? 1 : 0),
                       firstInPlace, 0, &stop};
  poster::SheetPipeline pipeline(poster::RenderThreads(), std::move(job));
  // Each sheet in flight with what its last cell left, to show it again
  // should its file fail once the render has moved on.
  std::map<size_t, SheetEnd> ends;
  size_t cellsTaken = 0;
  const auto fail = [&] {
    if (std::optional<poster::SheetFailure> failure = pipeline.TakeFailure(); failure && !stop) {
      if (failure->pixels) {
        m_pMosaic->recordPixels = std::move(failure->pixels);
        m_pMosaic->width = sw;
        m_pMosaic->height = sh;
      }
      if (auto end = ends.find(failure->index); end != ends.end()) {
        if (end->second.cellsTaken != cellsTaken) RestoreScratch(scratch, end->second, cellTiles, tw, th);
        platform::Frame().SetProgressPos(end->second.progress);
      }
      if (g_pQVMView) g_pQVMView->InvalidateAll();
    }
    pipeline.Stop(Pump);
    if (!stop) platform::MessageBox(kSaveFailed);
  };
  // The scratch image's tile: the cell it came from, and whether a white
  // cell came after it.
  std::ptrdiff_t tileCell = -1;
  bool whitened = false;

  LayerBuffer canvas = firstInPlace ? nullptr : pipeline.TakeCanvas(Pump);
  for (size_t k = 0; k < order.size(); ++k) {
    const Sheet sheet = order[k];
    const bool last = k + 1 == order.size();
    if (stop || !pipeline.CommitReady()) return fail();
    // 8.1 A white canvas of the sheet's size: painted by a worker while the
    // sheet before filled, or here.
    bool painted = true;
    if (canvas) {
      // The record and its size change together.
      m_pMosaic->recordPixels = std::move(canvas);
      m_pMosaic->width = sw;
      m_pMosaic->height = sh;
    } else {
      painted = m_pMosaic->CreateWhite(sw, sh, &stop);
    }
    // The picture is in snapshot 0 and no longer shown: "戻る" brings it
    // back, whichever way the render ends.
    m_showingBefore = 0;
    if (g_pQVMView) g_pQVMView->InvalidateAll();
    if (!painted) return fail();
    // 8.2 Every cell of the sheet, tile rows from the top.
    for (int m = 0; m < td; ++m) {
      for (int u = 0; u < ta; ++u) {
        poster::Tile tile = pipeline.NextTile(Pump);
        // Stopped: no tile came, and the cell is not made white (the
        // scratch image can be as large as a sheet).
        if (stop) return fail();
        const size_t cell = cellsTaken++;
        AdvanceProgress(tile.progress);
        if (tile.image) {
          tileCell = static_cast<std::ptrdiff_t>(cell);
          whitened = false;
          // The scratch image takes the tile as loaded and resampled; the
          // tile it held before lends its memory to a tile ahead.
          LayerBuffer before = std::exchange(scratch.recordPixels, std::move(tile.image->recordPixels));
          if (scratch.width == tw && scratch.height == th) pipeline.GiveTileMemory(std::move(before));
          scratch.width = tile.image->width;
          scratch.height = tile.image->height;
          scratch.bytesPerPixel = tile.image->bytesPerPixel;
          // A tile the resampling refused (no pixels) is not pasted.
          if (scratch.width == tw && scratch.height == th && scratch.recordPixels) {
            m_pMosaic->PasteBlock(mosaic::TileCanvasX(u, tw), mosaic::TileCanvasBufferRow(m, td, th), tw, th,
                                  scratch.recordPixels.get());
            if (g_pQVMView) g_pQVMView->ShowSheetCell(u, m, tw, th);
          }
        } else {
          // A missing or unreadable tile leaves its cell white.
          scratch.FillWhite();
          whitened = true;
        }
        // Tiles resampled by workers bring no rows of their own to hand
        // events on between.
        Pump();
        if (stop || !pipeline.CommitReady()) return fail();
      }
    }
    // 8.3 The sheet's file: encoded beside its place by a worker and put in
    // place after the sheets before it. The last sheet stays shown.
    if (!pipeline.WaitForRoom(Pump)) return fail();
    // The next sheet's canvas is taken while this sheet is still shown.
    if (!last) canvas = pipeline.TakeCanvas(Pump);
    ends[k] = SheetEnd{tileCell, whitened, cellsTaken, platform::Frame().GetProgressPos()};
    pipeline.AddSheet(m_pMosaic->recordPixels, last, folder + "/" + mosaic::SheetFileName(prefix, sheet.f, sheet.d),
                      Pump);
    if (!pipeline.CommitReady()) return fail();
    ends.erase(ends.begin(), ends.lower_bound(pipeline.SheetsCommitted()));
  }
  // 9. The last sheet becomes snapshot 1 and is shown. It is written beside
  // snapshot 1 while the last sheets are encoded, and takes its place once
  // every sheet is: a failed render leaves the snapshot 1 it found.
  // A sheet of the largest size takes a while to write: not when the
  // program is ending.
  if (stop) return fail();
  const std::string after = GetHistoryFileName(1);
  // No name without a temporary folder: the save then fails as snapshot 1's would.
  const AsideFile aside(after.empty() ? std::string() : after + ".part");
  const bool written = m_pMosaic->SaveRecordRaw(aside.path, &stop);
  if (stop || !pipeline.Finish(Pump)) return fail();
  if (m_hasAfterSnapshot) CRkImage::DeleteFileIfExists(after);
  m_hasAfterSnapshot = 0;
  std::error_code renamed;
  if (written) std::filesystem::rename(aside.path, after, renamed);
  if (!written || renamed) {
    platform::MessageBox(kSaveFailed);
    return;
  }
  m_hasAfterSnapshot = 1;
  m_showingBefore = 0;
  frame.Release();
  platform::MessageBox(kDone);
}

void CLumarcDoc::OnUpdateMosaicRun(platform::CCmdUI& ui) { ui.Enable(m_settingsDone && !m_busy && !CaptureBlocks()); }

// ---- Back and forward.

namespace {

// Shows snapshot n in the right view; false (the view unchanged) when it
// cannot be read. Memory that cannot be had is std::bad_alloc, the view
// unchanged: the command ends with the memory message.
bool ShowSnapshot(CLumarcDoc& doc, int n) {
  auto image = std::make_unique<CRkImage>();
  image->bytesPerPixel = 3;
  if (!image->LoadRecordRaw(doc.GetHistoryFileName(n))) {
    platform::MessageBox(kOpenFailed);
    return false;
  }
  CLumarcDoc::ResetImage(doc.m_pMosaic, image.release());
  if (g_pQVMView) {
    g_pQVMView->UpdateZoom();
    g_pQVMView->UpdateScrollSizes();
    g_pQVMView->InvalidateAll();
  }
  return true;
}

}  // namespace

void CLumarcDoc::OnMosaicBack() {
  if (m_busy) return;
  if (ShowSnapshot(*this, 0)) m_showingBefore = 1;
}

void CLumarcDoc::OnMosaicForward() {
  if (m_busy) return;
  if (ShowSnapshot(*this, 1)) m_showingBefore = 0;
}

void CLumarcDoc::OnUpdateMosaicBack(platform::CCmdUI& ui) {
  ui.Enable(!m_showingBefore && m_hasBeforeSnapshot && !m_busy);
}

void CLumarcDoc::OnUpdateMosaicForward(platform::CCmdUI& ui) {
  ui.Enable(m_showingBefore && m_hasAfterSnapshot && !m_busy);
}

// ---- Commands.

void RegisterPosterCommands(CLumarcDoc& doc, platform::CommandRouter& router) {
  using platform::CCmdUI;
  router.On(ids::ID_POSTER_SETTINGS, [&doc] { doc.OnPosterSettings(); });
  router.OnUpdate(ids::ID_POSTER_SETTINGS, [&doc](CCmdUI& ui) { doc.OnUpdatePosterSettings(ui); });
  router.On(ids::ID_POSTER_RENDER_ALL, [&doc] { doc.OnPosterRenderAll(); });
  router.OnUpdate(ids::ID_POSTER_RENDER_ALL, [&doc](CCmdUI& ui) { doc.OnUpdateMosaicRun(ui); });
  router.On(ids::ID_POSTER_RENDER_ONE, [&doc] { doc.OnPosterRenderOne(); });
  router.OnUpdate(ids::ID_POSTER_RENDER_ONE, [&doc](CCmdUI& ui) { doc.OnUpdateMosaicRun(ui); });
  router.On(ids::ID_MOSAIC_BACK, [&doc] { doc.OnMosaicBack(); });
  router.OnUpdate(ids::ID_MOSAIC_BACK, [&doc](CCmdUI& ui) { doc.OnUpdateMosaicBack(ui); });
  router.On(ids::ID_MOSAIC_FORWARD, [&doc] { doc.OnMosaicForward(); });
  router.OnUpdate(ids::ID_MOSAIC_FORWARD, [&doc](CCmdUI& ui) { doc.OnUpdateMosaicForward(ui); });
}
