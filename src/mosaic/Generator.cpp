// The photomosaic generator: its settings dialog, the run that rebuilds the
// picture in the right view from the tile list, and the tile choice.
//
// The run:
//   1. statistics  every tile scaled to the cell size, its mean colour kept
//                  and the scaled tile written to its temporary file
//   2. correction  optionally the picture's colours stretched and shifted
//                  toward the range of the tiles
//   3. enlarging   the picture resized to the enlarged size
//   4. cell means  the mean colour of every cell
//   5. placement   a tile chosen for every cell, tinted toward the cell's
//                  colour, copied or blended into it
// It keeps the picture from before as snapshot 0 and the result as snapshot
// 1. The processing window's stop button clears the busy flag; the run looks
// at it once per tile and once per band of cells. A request to end the
// program stops the run at the same checks, without the stop's message.
#include <QScrollBar>
#include <algorithm>
#include <filesystem>
#include <memory>
#include <new>
#include <set>

#include "dialogs/MosaicSettingsDlg.h"
#include "document/CommandGuards.h"
#include "document/LumarcDoc.h"
#include "document/TempNames.h"
#include "frame/LumarcView.h"
#include "frame/MainFrame.h"
#include "frame/QVMView.h"
#include "mosaic/GeneratorMath.h"
#include "mosaic/GeneratorSupport.h"
#include "mosaic/TileMatching.h"
#include "platform/core/Random.h"
#include "platform/core/Termination.h"
#include "platform/ui/CommandRouter.h"
#include "platform/ui/CommonDialogs.h"
#include "resources/CommandIds.h"

namespace {

constexpr const char* kStopped = "処理を中止しました。";
constexpr const char* kDone = "完了";
constexpr const char* kNoUsableTile = "使用可能なコマ画像がありません。";
constexpr const char* kTilesUnreadable = "コマ画像を読み込めませんでした。";
constexpr const char* kCheckSettings = "フォトモザイク設定を確認してください。";
constexpr const char* kSaveFailed = "ファイルを保存できませんでした。";

int CountEnabled(const CLumarcDoc& doc) {
  int n = 0;
  for (std::size_t i = 0; i < doc.m_tilePaths.size() && i < doc.m_tileEnabled.size(); ++i)
    if (doc.m_tileEnabled[i]) ++n;
  return n;
}

// The settings a run needs: a picture, whole cells of a known size filling
// the enlarged size, and a defined way of choosing tiles.
bool RunSettingsUsable(const CLumarcDoc& doc) {
  if (!doc.m_pMosaic || !doc.m_pMosaic->recordPixels) return false;
  if (doc.m_cellWidth < 1 || doc.m_cellHeight < 1 || doc.m_gridColumns < 1 || doc.m_gridRows < 1) return false;
  if (static_cast<long long>(doc.m_cellWidth) * doc.m_gridColumns != doc.m_mosaicWidth) return false;
  if (static_cast<long long>(doc.m_cellHeight) * doc.m_gridRows != doc.m_mosaicHeight) return false;
  if (doc.m_pickMode < 0 || doc.m_pickMode > 2) return false;
  return doc.m_pickMode != 0 || doc.m_matchSpace == 0 || doc.m_matchSpace == 1;
}

// Each tile gets a temporary file of its own: two tiles of one file name
// (from two folders, or added singly) would otherwise share one.
void MakeTempNamesDistinct(CLumarcDoc& doc) {
  const std::size_t count = doc.m_tilePaths.size();
  if (doc.m_tileTempNames.size() < count) doc.m_tileTempNames.resize(count);
  if (doc.m_tileEnabled.size() < count) doc.m_tileEnabled.resize(count, 0);
  std::set<std::string> used;
  for (std::size_t i = 0; i < count; ++i) {
    std::string& name = doc.m_tileTempNames[i];
    if (doc.m_tileTempFolder.empty()) {
      // Nowhere to write them: the tiles cannot be loaded back.
      name.clear();
      continue;
    }
    if (name.empty() || used.count(name)) {
      const std::string base = std::filesystem::path(doc.m_tilePaths[i]).stem().string();
      name = doc.m_tileTempFolder + "/" + temp_names::kPrefix + std::to_string(i) + "_" + base + ".tmp";
    }
    used.insert(name);
  }
}

// Snapshot 0 back in the right view: the back command where the poster
// commands provide it, else the same steps here.
void ShowBeforeSnapshot(CLumarcDoc& doc) {
  if (platform::CommandRouter::Instance().ExecuteUnchecked(ids::ID_MOSAIC_BACK)) return;
  if (doc.m_busy) return;
  auto picture = std::make_unique<CRkImage>();
  picture->bytesPerPixel = 3;
  // As the back command: the view unchanged when the snapshot cannot be had,
  // and said why.
  try {
    if (!picture->LoadRecordRaw(doc.GetHistoryFileName(0))) {
      platform::MessageBox("ファイルを開けませんでした。");
      return;
    }
  } catch (const std::bad_alloc&) {
    platform::ReportOutOfMemory();
    return;
  }
  CLumarcDoc::ResetImage(doc.m_pMosaic, picture.release());
  if (g_pQVMView) {
    g_pQVMView->UpdateZoom();
    g_pQVMView->UpdateScrollSizes();
    g_pQVMView->InvalidateAll();
  }
  doc.m_showingBefore = 1;
}

void RefreshMosaicViewFitted() {
  if (!g_pQVMView) return;
  g_pQVMView->m_fit = 1;
  g_pQVMView->UpdateZoom();
  g_pQVMView->InvalidateAll();
  g_pQVMView->UpdateScrollSizes();
}

// Whatever way a run ends: the processing window hidden, the busy flag
// cleared, the frame enabled.
class RunGuard {
 public:
  explicit RunGuard(CLumarcDoc& doc) : doc_(doc) {}
  ~RunGuard() {
    if (g_pView) g_pView->HideProcessingDlg();
    doc_.m_busy = 0;
    if (g_pMainFrame) g_pMainFrame->EnableFrame(true);
  }
  RunGuard(const RunGuard&) = delete;
  RunGuard& operator=(const RunGuard&) = delete;

 private:
  CLumarcDoc& doc_;
};

enum class Outcome { kCompleted, kStopped, kTilesUnreadable, kBadSettings, kOutOfMemory, kSaveFailed };

class GeneratorRun {
 public:
  explicit GeneratorRun(CLumarcDoc& doc) : d_(doc) {}

  Outcome Run() {
    Outcome o = StatisticsPass();
    if (o != Outcome::kCompleted) return o;
    if (CountEnabled(d_) == 0) return Outcome::kTilesUnreadable;
    o = CorrectAndEnlarge();
    if (o != Outcome::kCompleted) return o;
    o = CellPass();
    if (o != Outcome::kCompleted) return o;
    return PlacementPass();
  }

 private:
  // A termination signal raises its flag at once, before its event reaches
  // the exit: the run gives way to the ending as to the stop button.
  bool Stopped() const { return d_.m_busy == 0 || platform::TerminationRequested(); }

  void Disable(int tile) {
    if (tile >= 0 && static_cast<std::size_t>(tile) < d_.m_tileEnabled.size())
      d_.m_tileEnabled[static_cast<std::size_t>(tile)] = 0;
  }

  Outcome StatisticsPass() {
    const int cw = d_.m_cellWidth, ch = d_.m_cellHeight;
    const std::size_t count = d_.m_tilePaths.size();
    for (std::size_t i = 0; i < count; ++i) {
      generator::PumpMessages();
      if (Stopped()) return Outcome::kStopped;
      if (g_pMainFrame) g_pMainFrame->SelectTileItem(static_cast<int>(i));
      CLumarcDoc::ResetImage(d_.m_pImage, new CRkImage);
      CRkImage& tile = *d_.m_pImage;
      if (!tile.LoadFile(d_.m_tilePaths[i])) {
        // An unreadable tile is disabled; its statistics only hold its place.
        CLumarcDoc::ResetImage(d_.m_pImage);
        Disable(static_cast<int>(i));
        for (auto* v : {&d_.m_tileMeanR, &d_.m_tileMeanG, &d_.m_tileMeanB, &d_.m_tileHue, &d_.m_tileChroma,
                        &d_.m_tileLuma})
          v->push_back(0);
        continue;
      }
      // Block averaging only when the tile is larger on both sides.
      if (tile.width > cw && tile.height > ch) {
        tile.ResizeAverage(cw, ch);
      } else {
        tile.ResizeBilinear(cw, ch);
      }
      tile.ComputeColorStats();
      d_.m_tileMeanR.push_back(tile.meanRed);
      d_.m_tileMeanG.push_back(tile.meanGreen);
      d_.m_tileMeanB.push_back(tile.meanBlue);
      d_.m_tileHue.push_back(tile.meanHue);
      d_.m_tileChroma.push_back(tile.meanChroma);
      d_.m_tileLuma.push_back(tile.meanLuma);
      // A scaled tile that cannot be written would be put aside in the
      // placement as unreadable, and the mosaic made of other tiles: the
      // run ends, as memory when the encode ran short of it (raised).
      if (!tile.SaveJpeg(d_.m_tileTempNames[i], platform::OnShortage::kRaise)) return Outcome::kSaveFailed;
    }
    // The last tile at full size in the main view (an empty image when it
    // cannot be read).
    if (count > 0) if (g_pMainFrame) {
    g_pMainFrame->SelectTileItem(static_cast<int>(count - 1));
    g_pMainFrame->ShowSelectedTile();
  }
    return Outcome::kCompleted;
  }

  Outcome CorrectAndEnlarge() {
    FrameDisabler frame;
    CRkImage& picture = *d_.m_pMosaic;
    if (d_.m_correctBack) {
      const mosaic::TileColorRange r =
          mosaic::ComputeTileColorRange(d_.m_tileMeanR, d_.m_tileMeanG, d_.m_tileMeanB, d_.m_tileEnabled);
      const int s = d_.m_backCorrectStrength;
      picture.StretchChannel(0, 255, static_cast<float>(-r.minR), static_cast<float>(510 - r.maxR), 1, s);
      picture.StretchChannel(0, 255, static_cast<float>(-r.minG), static_cast<float>(510 - r.maxG), 2, s);
      picture.StretchChannel(0, 255, static_cast<float>(-r.minB), static_cast<float>(510 - r.maxB), 3, s);
      picture.ShiftToColor(RGB(static_cast<int>(r.meanR), static_cast<int>(r.meanG), static_cast<int>(r.meanB)), s);
    }
    // Bilinear also when the enlarged size is smaller than the picture.
    picture.ResizeBilinear(d_.m_mosaicWidth, d_.m_mosaicHeight);
    if (picture.width != d_.m_mosaicWidth || picture.height != d_.m_mosaicHeight || !picture.recordPixels)
      return Outcome::kBadSettings;
    frame.Release();
    RefreshMosaicViewFitted();
    return Outcome::kCompleted;
  }

  Outcome CellPass() {
    const CRkImage& picture = *d_.m_pMosaic;
    for (int y0 = 0; y0 < d_.m_mosaicHeight; y0 += d_.m_cellHeight) {
      generator::PumpMessages();
      if (Stopped()) return Outcome::kStopped;
      mosaic::AppendBandMeans(picture.recordPixels.get(), picture.Stride(), y0, d_.m_cellWidth, d_.m_cellHeight,
                              d_.m_mosaicWidth, d_.m_cellMeanR, d_.m_cellMeanG, d_.m_cellMeanB);
    }
    return Outcome::kCompleted;
  }

  // A tile for cell k whose scaled picture loads into m_pTileImage; a tile
  // that fails is disabled and the choice made again. -1 when none is left.
  int ChooseTile(std::size_t k) {
    const double red = d_.m_cellMeanR[k], green = d_.m_cellMeanG[k], blue = d_.m_cellMeanB[k];
    bool listFallback = false;
    for (;;) {
      int t = -1;
      if (listFallback) {
        int first = 0;
        t = mosaic::NextEnabledInListOrder(first, d_.m_tileEnabled, d_.m_tilePaths.size());
      } else if (d_.m_pickMode == 0) {
        t = d_.m_matchSpace == 0 ? d_.PickTileByRGB(red, green, blue) : d_.PickTileByHueChromaLuma(red, green, blue);
      } else if (d_.m_pickMode == 1) {
        t = mosaic::NextTileBySpread(spreadCounter_, d_.m_enabledTileCount, d_.m_gridColumns, d_.m_gridRows,
                                     d_.m_tileEnabled, d_.m_tileNames.size());
      } else {
        t = mosaic::NextEnabledInListOrder(listCursor_, d_.m_tileEnabled, d_.m_tileNames.size());
      }
      if (t < 0 || static_cast<std::size_t>(t) >= d_.m_tilePaths.size()) return -1;
      const bool wasEnabled = d_.m_tileEnabled[static_cast<std::size_t>(t)] != 0;
      if (d_.LoadTileTemp(t)) return t;
      Disable(t);
      if (g_pMainFrame) g_pMainFrame->SelectTileItem(t);
      if (d_.m_pickMode == 1 && !listFallback) {
        ++spreadCounter_;
        // The spread offers a disabled tile only past the end of its range,
        // and would offer it again for ever.
        if (!wasEnabled) listFallback = true;
      } else if (d_.m_pickMode == 2 && !listFallback) {
        const std::size_t n = d_.m_tileNames.size();
        listCursor_ = static_cast<std::size_t>(listCursor_) + 1 >= n ? 0 : listCursor_ + 1;
      }
    }
  }

  Outcome PlacementPass() {
    CRkImage& picture = *d_.m_pMosaic;
    const int cw = d_.m_cellWidth, ch = d_.m_cellHeight;
    platform::SeedRandom(0);
    spreadCounter_ = 0;
    listCursor_ = 0;
    // The top band of the picture first: buffer bands count from the bottom.
    for (int b = d_.m_gridRows - 1; b >= 0; --b) {
      generator::PumpMessages();
      if (Stopped()) return Outcome::kStopped;
      for (int c = 0; c < d_.m_gridColumns; ++c) {
        const std::size_t k = static_cast<std::size_t>(b) * static_cast<std::size_t>(d_.m_gridColumns) +
                              static_cast<std::size_t>(c);
        const int t = ChooseTile(k);
        if (t < 0) return Outcome::kTilesUnreadable;
        d_.m_cellTiles.push_back(t);
        if (g_pMainFrame) g_pMainFrame->SelectTileItem(t);
        CRkImage& tile = *d_.m_pTileImage;
        if (d_.m_correctTiles) {
          tile.ShiftToColor(RGB(static_cast<int>(d_.m_cellMeanR[k]), static_cast<int>(d_.m_cellMeanG[k]),
                                static_cast<int>(d_.m_cellMeanB[k])),
                            d_.m_tileCorrectStrength);
        }
        mosaic::PlaceTile(picture.recordPixels.get(), picture.Stride(), tile.recordPixels.get(), c * cw, b * ch, cw,
                          ch, d_.m_blendBack, d_.m_backTransparency);
        if (g_pQVMView) g_pQVMView->InvalidateRect(generator::CellRectInMosaicView(d_, c, b));
      }
    }
    return Outcome::kCompleted;
  }

  CLumarcDoc& d_;
  long long spreadCounter_ = 0;
  int listCursor_ = 0;
};

}  // namespace

void CLumarcDoc::OnMosaicSettings() {
  if (m_busy) return;
  CMosaicSettingsDlg dlg;
  dlg.m_pictureWidth = m_pMosaic ? m_pMosaic->width : 0;
  dlg.m_pictureHeight = m_pMosaic ? m_pMosaic->height : 0;
  dlg.m_mosaicWidth = m_mosaicWidth;
  dlg.m_mosaicHeight = m_mosaicHeight;
  dlg.m_refWidth = m_pImage ? m_pImage->width : 0;
  dlg.m_refHeight = m_pImage ? m_pImage->height : 0;
  dlg.m_cellWidth = m_cellWidth;
  dlg.m_cellHeight = m_cellHeight;
  dlg.m_keepAspectBack = m_keepAspectBack;
  dlg.m_keepAspectTile = m_keepAspectTile;
  dlg.m_correctTiles = m_correctTiles;
  dlg.m_correctBack = m_correctBack;
  dlg.m_blendBack = m_blendBack;
  dlg.m_pickMode = m_pickMode;
  dlg.m_matchSpace = m_matchSpace;
  dlg.m_tileCorrectStrength = m_tileCorrectStrength;
  dlg.m_backCorrectStrength = m_backCorrectStrength;
  dlg.m_backTransparency = m_backTransparency;
  dlg.m_candidateCount = m_candidateCount;
  dlg.m_weight1 = m_weight1;
  dlg.m_weight2 = m_weight2;
  dlg.m_weight3 = m_weight3;
  dlg.m_enabledTiles = CountEnabled(*this);
  if (dlg.DoModal() != platform::IDOK) return;

  // Whole cells: the enlarged size is rounded down to the grid.
  m_cellWidth = dlg.m_cellWidth;
  m_cellHeight = dlg.m_cellHeight;
  m_gridColumns = dlg.m_mosaicWidth / dlg.m_cellWidth;
  m_gridRows = dlg.m_mosaicHeight / dlg.m_cellHeight;
  m_mosaicWidth = m_cellWidth * m_gridColumns;
  m_mosaicHeight = m_cellHeight * m_gridRows;
  m_keepAspectBack = dlg.m_keepAspectBack;
  m_keepAspectTile = dlg.m_keepAspectTile;
  m_correctTiles = dlg.m_correctTiles;
  m_correctBack = dlg.m_correctBack;
  m_blendBack = dlg.m_blendBack;
  m_pickMode = dlg.m_pickMode;
  m_matchSpace = dlg.m_matchSpace;
  m_tileCorrectStrength = dlg.m_tileCorrectStrength;
  m_backCorrectStrength = dlg.m_backCorrectStrength;
  m_backTransparency = dlg.m_backTransparency;
  m_candidateCount = dlg.m_candidateCount;
  m_weight1 = dlg.m_weight1;
  m_weight2 = dlg.m_weight2;
  m_weight3 = dlg.m_weight3;
  const int lines = g_pMainFrame ? g_pMainFrame->GetListCount() : 0;
  if (m_candidateCount > lines) m_candidateCount = lines;
  m_settingsDone = 1;
}

void CLumarcDoc::OnMosaicRun() {
  if (m_busy) return;
  if (!RunSettingsUsable(*this)) {
    platform::MessageBox(kCheckSettings);
    return;
  }
  if (CountEnabled(*this) == 0) {
    platform::MessageBox(kNoUsableTile);
    return;
  }

  // Start.
  m_candidates.clear();
  m_cellTiles.clear();
  for (auto* v : {&m_tileMeanR, &m_tileMeanG, &m_tileMeanB, &m_tileHue, &m_tileChroma, &m_tileLuma, &m_cellMeanR,
                  &m_cellMeanG, &m_cellMeanB})
    v->clear();
  m_busy = 1;
  RunGuard guard(*this);
  if (g_pView) g_pView->ShowProcessingDlg();
  MakeTempNamesDistinct(*this);
  m_beforeWidth = m_pMosaic->width;
  m_beforeHeight = m_pMosaic->height;
  if (m_hasBeforeSnapshot) CRkImage::DeleteFileIfExists(GetHistoryFileName(0));
  m_hasBeforeSnapshot = 0;
  if (!m_pMosaic->SaveRecordRaw(GetHistoryFileName(0))) {
    // Without snapshot 0 a stop could not bring the picture back.
    if (g_pView) g_pView->HideProcessingDlg();
    platform::MessageBox(kSaveFailed);
    return;
  }
  m_hasBeforeSnapshot = 1;
  m_enabledTileCount = CountEnabled(*this);

  Outcome outcome = Outcome::kCompleted;
  try {
    outcome = GeneratorRun(*this).Run();
  } catch (const std::bad_alloc&) {
    // Ends as a stop does, the picture brought back: never a tile skipped
    // as unreadable for want of memory.
    outcome = Outcome::kOutOfMemory;
  }
  if (g_pMainFrame) g_pMainFrame->EnableFrame(true);
  if (outcome != Outcome::kCompleted) {
    // The stop button has hidden the window already; the other endings hide
    // it here, which also clears the busy flag.
    if (g_pView) g_pView->HideProcessingDlg();
    m_busy = 0;
    // Stopped because the program is ending: nobody is left to read it.
    const bool ending = outcome == Outcome::kStopped && platform::TerminationRequested();
    if (outcome == Outcome::kOutOfMemory) {
      platform::ReportOutOfMemory();
    } else if (!ending) {
      platform::MessageBox(outcome == Outcome::kStopped           ? kStopped
                           : outcome == Outcome::kTilesUnreadable ? kTilesUnreadable
                           : outcome == Outcome::kSaveFailed      ? kSaveFailed
                                                                  : kCheckSettings);
    }
    ShowBeforeSnapshot(*this);
    DeleteTileTempFiles();
    return;
  }

  // End of a completed run.
  if (m_hasAfterSnapshot) CRkImage::DeleteFileIfExists(GetHistoryFileName(1));
  m_hasAfterSnapshot = m_pMosaic->SaveRecordRaw(GetHistoryFileName(1)) ? 1 : 0;
  m_showingBefore = 0;
  DeleteTileTempFiles();
  if (g_pView) g_pView->HideProcessingDlg();
  m_busy = 0;
  platform::MessageBox(kDone);
  if (!m_cellTiles.empty()) {
    if (g_pMainFrame) g_pMainFrame->SelectTileItem(m_cellTiles.front());
    if (g_pMainFrame) {
    g_pMainFrame->SelectTileItem(m_cellTiles.front());
    g_pMainFrame->ShowSelectedTile();
  }
  }
}

bool CLumarcDoc::LoadTileTemp(int tile) {
  ResetImage(m_pTileImage);
  if (tile < 0 || static_cast<std::size_t>(tile) >= m_tileTempNames.size()) return false;
  auto image = std::make_unique<CRkImage>();
  // A temporary file of another size than the cell would be copied past its
  // rows: it counts as unreadable.
  if (!image->LoadFile(m_tileTempNames[static_cast<std::size_t>(tile)]) || image->width != m_cellWidth ||
      image->height != m_cellHeight)
    return false;
  m_pTileImage = image.release();
  return true;
}

int CLumarcDoc::PickTileByRGB(double red, double green, double blue) {
  mosaic::ComputeDistances({m_tileMeanR, m_tileMeanG, m_tileMeanB}, m_tileEnabled, red, green, blue, m_weight1,
                           m_weight2, m_weight3, m_distances);
  return mosaic::PickFromDistances(m_distances, m_tileEnabled, m_candidateCount, m_candidates);
}

int CLumarcDoc::PickTileByHueChromaLuma(double red, double green, double blue) {
  mosaic::ComputeDistances({m_tileHue, m_tileChroma, m_tileLuma}, m_tileEnabled, CRkImage::HueOf(red, green, blue),
                           CRkImage::ChromaOf(red, green, blue), CRkImage::LumaOf(red, green, blue), m_weight1,
                           m_weight2, m_weight3, m_distances);
  return mosaic::PickFromDistances(m_distances, m_tileEnabled, m_candidateCount, m_candidates);
}

int CLumarcDoc::TileIndexSpread(int k) {
  return mosaic::TileIndexSpread(k, m_enabledTileCount, m_gridColumns, m_gridRows, m_tileEnabled,
                                 m_tileNames.size());
}

void RegisterGeneratorCommands(CLumarcDoc& doc, platform::CommandRouter& router) {
  using platform::CCmdUI;
  router.On(ids::ID_MOSAIC_SETTINGS, [&doc] { doc.OnMosaicSettings(); });
  // The generator shares the poster's update rules.
  router.OnUpdate(ids::ID_MOSAIC_SETTINGS, [&doc](CCmdUI& ui) { doc.OnUpdatePosterSettings(ui); });
  router.On(ids::ID_MOSAIC_RUN, [&doc] { doc.OnMosaicRun(); });
  router.OnUpdate(ids::ID_MOSAIC_RUN, [&doc](CCmdUI& ui) { doc.OnUpdateMosaicRun(ui); });

  router.On(ids::ID_MOSAIC_SAVE_JPEG, [&doc] { doc.OnMosaicSaveJpeg(); });
  router.OnUpdate(ids::ID_MOSAIC_SAVE_JPEG, [&doc](CCmdUI& ui) { doc.OnUpdateMosaicSaveJpeg(ui); });
  router.On(ids::ID_SAVE_CELL_TILE, [&doc] { doc.OnSaveCellTile(); });
  router.On(ids::ID_SAVE_ALL_TILES, [&doc] { doc.OnSaveAllTiles(); });
  router.On(ids::ID_SAVE_ROW_TILES, [&doc] { doc.OnSaveRowTiles(); });
  for (int id : {ids::ID_SAVE_CELL_TILE, ids::ID_SAVE_ALL_TILES, ids::ID_SAVE_ROW_TILES})
    router.OnUpdate(id, [&doc](CCmdUI& ui) { doc.OnUpdateTileExport(ui); });
  router.On(ids::ID_CELL_MARK_NONE, [&doc] { doc.OnCellMarkNone(); });
  router.OnUpdate(ids::ID_CELL_MARK_NONE, [&doc](CCmdUI& ui) { doc.OnUpdateCellMarkNone(ui); });
  router.On(ids::ID_CELL_MARK_WHITE, [&doc] { doc.OnCellMarkWhite(); });
  router.OnUpdate(ids::ID_CELL_MARK_WHITE, [&doc](CCmdUI& ui) { doc.OnUpdateCellMarkWhite(ui); });
  router.On(ids::ID_CELL_MARK_BLACK, [&doc] { doc.OnCellMarkBlack(); });
  router.OnUpdate(ids::ID_CELL_MARK_BLACK, [&doc](CCmdUI& ui) { doc.OnUpdateCellMarkBlack(ui); });
}
