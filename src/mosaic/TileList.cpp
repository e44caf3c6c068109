// The tile list: reading a tile folder (one subfolder per mosaic row), the
// grid the tile names span, adding a single file and clearing the list.
#include <algorithm>
#include <filesystem>

#include "document/LumarcDoc.h"
#include "frame/LumarcView.h"
#include "frame/MainFrame.h"
#include "mosaic/TileFolder.h"
#include "mosaic/TileNames.h"
#include "platform/ui/CommandRouter.h"
#include "platform/ui/CommonDialogs.h"
#include "resources/CommandIds.h"

namespace {

constexpr const char* kChooseFolder = "追加するフォルダを選択してください。";
constexpr const char* kOrderBroken =
    "コマ画像の読み込み順が不正です。コマ画像の読み込みを中止し、コマ画像リストをクリアします。";
constexpr const char* kOrderAdvice =
    "コマ画像の抜け落ちや重複がないかを確認してください。\n"
    "コマ画像のファイル名が途中で変更されていないかを確認してください。\n"
    "コマ画像の保存先ドライブをファイルシステムがNTFSのドライブに変更してください。";
constexpr const char* kCountMismatch =
    "横方向のコマ数×縦方向のコマ数のコマ数が全コマ数に合致しません。コマ画像が抜け落ちているか重複しています。\n"
    "コマ画像リストをクリアします。";

// Selects the newest tile and shows it in the main view.
void ShowNewestTile(CLumarcDoc& doc) {
  // Guards against an empty list, where size() - 1 would select row -1.
  if (doc.m_tilePaths.empty() || !g_pMainFrame) return;
  g_pMainFrame->SelectTileItem(static_cast<int>(doc.m_tilePaths.size()) - 1);
  g_pMainFrame->ShowSelectedTile();
}

}  // namespace

// ---- Document.

void CLumarcDoc::OnTileListOpenFolder() {
  // Each command is ignored while m_busy is set.
  if (m_busy) return;
  if (g_pView) g_pView->ChooseTileFolder();
  ShowNewestTile(*this);
  // Also after a cancelled choice: the grid follows the list as it stands.
  ComputeTileGrid();
}

void CLumarcDoc::OnTileListAddFile() {
  if (m_busy) return;
  if (g_pView) g_pView->AddTileFile();
  ShowNewestTile(*this);
}

void CLumarcDoc::OnTileListClear() {
  if (m_busy) return;
  ClearTileVectors();
  if (g_pMainFrame) g_pMainFrame->ResetTileList();
  ResetImage(m_pImage);
  if (g_pView) g_pView->InvalidateAll();
}

// Goes through the command handler, so it also honours m_busy: while busy, ClearTileList clears
// nothing.
void CLumarcDoc::ClearTileList() { OnTileListClear(); }

void CLumarcDoc::ClearTileVectors() {
  m_tileNames.clear();
  m_tileTempNames.clear();
  m_tilePaths.clear();
  m_tileEnabled.clear();
  m_tileFolders.clear();
  m_tileColumnNos.clear();
  m_tileRowNos.clear();
}

void CLumarcDoc::ComputeTileGrid() {
  // Every column and row number from DeriveTileGrid is at least 0, so the counts are at least 1
  // and the divisions below cannot divide by zero.
  mosaic::TileGrid grid = mosaic::DeriveTileGrid(m_tilePaths);
  m_tileColumnNos = std::move(grid.columnNos);
  m_tileRowNos = std::move(grid.rowNos);
  m_nameGridColumns = m_gridColumns = grid.columns;
  m_nameGridRows = m_gridRows = grid.rows;
  if (m_pMosaic) {
    // Integer division drops the remainder: a 1000-pixel-wide mosaic over 3 columns gives cells
    // 333 wide.
    m_cellWidth = m_pMosaic->width / m_gridColumns;
    m_cellHeight = m_pMosaic->height / m_gridRows;
  }
}

int CLumarcDoc::FindTileIndex(int column, int row) const {
  // Only tiles whose numbers were parsed; the last one wins.
  const size_t parsed = std::min({m_tileColumnNos.size(), m_tileRowNos.size(), m_tilePaths.size()});
  // The scan runs from the end, so with duplicate cells the highest index wins.
  for (size_t i = parsed; i-- > 0;) {
    if (m_tileColumnNos[i] == column && m_tileRowNos[i] == row) return static_cast<int>(i);
  }
  return -1;
}

void CLumarcDoc::DeleteTileTempFiles() {
  for (const std::string& temp : m_tileTempNames) CRkImage::DeleteFileIfExists(temp);
}

// Unlike ReadTileFolder, this leaves m_tileFolders and the grid numbers untouched.
int CLumarcDoc::AppendTileFile(const std::string& path) {
  const std::string name = std::filesystem::path(path).filename().string();
  m_tilePaths.push_back(path);
  m_tileNames.push_back(name);
  m_tileTempNames.push_back(mosaic::TileTempName(m_tileTempFolder, name));
  m_tileEnabled.push_back(1);
  const int tile = static_cast<int>(m_tilePaths.size()) - 1;
  if (g_pMainFrame) g_pMainFrame->AddTileItem(tile);
  return tile;
}

// ---- Main view: the folder and file choices.

void CLumarcView::ChooseTileFolder() {
  const auto folder = platform::BrowseForFolder(kChooseFolder);
  // A cancelled choice returns before the clear, so the current list survives.
  if (!folder || !g_pDocument) return;
  g_pDocument->ClearTileList();
  m_tileFolder = *folder;
  ReadTileFolder();
}

void CLumarcView::ReadTileFolder() {
  CLumarcDoc* doc = g_pDocument;
  if (!doc) return;
  const auto tiles = mosaic::ListTileFolder(m_tileFolder);
  // When the folder cannot be listed, the list stays as cleared and no message is shown.
  if (!tiles) return;
  mosaic::TileSequence sequence;
  for (const mosaic::TileFile& tile : *tiles) {
    doc->m_tilePaths.push_back(tile.path);
    doc->m_tileNames.push_back(tile.name);
    doc->m_tileTempNames.push_back(mosaic::TileTempName(doc->m_tileTempFolder, tile.name));
    doc->m_tileEnabled.push_back(1);
    doc->m_tileFolders.push_back(tile.folder);
    // Each tile is shown before its order check, so the offending tile is already in the list when
    // ClearTileList empties it.
    if (g_pMainFrame) g_pMainFrame->AddTileItem(static_cast<int>(doc->m_tilePaths.size()) - 1);
    // For "r_001_000.jpg", column "001" and row "000" give key 1. A repeated or earlier name gives
    // a key no higher than the previous one, and the read stops.
    if (!sequence.Add(tile.name)) {
      platform::MessageBox(kOrderBroken);
      doc->ClearTileList();
      platform::MessageBox(kOrderAdvice);
      return;
    }
  }
  // The summary is shown even when the count check below fails.
  platform::MessageBox(sequence.Summary());
  // For example, names spanning columns 0..2 and rows 0..1 need exactly 6 tiles.
  if (!sequence.CountMatches()) {
    platform::MessageBox(kCountMismatch);
    doc->ClearTileList();
  }
}

void CLumarcView::AddTileFile() {
  const auto path = platform::GetOpenFileName("Jpegファイル(*.jpg)|*.jpg||");
  if (!path || !g_pDocument) return;
  g_pDocument->AppendTileFile(*path);
}

// ---- Commands.

void RegisterTileListCommands(CLumarcDoc& doc, platform::CommandRouter& router) {
  using platform::CCmdUI;
  // The lambdas hold doc by reference, so doc must outlive the router's handlers.
  router.On(ids::ID_TILELIST_OPEN_FOLDER, [&doc] { doc.OnTileListOpenFolder(); });
  router.On(ids::ID_TILELIST_ADD_FILE, [&doc] { doc.OnTileListAddFile(); });
  router.On(ids::ID_TILELIST_CLEAR, [&doc] { doc.OnTileListClear(); });
  for (int id : {ids::ID_TILELIST_OPEN_FOLDER, ids::ID_TILELIST_ADD_FILE, ids::ID_TILELIST_CLEAR})
    router.OnUpdate(id, [&doc](CCmdUI& ui) { doc.OnUpdateTileListCommand(ui); });
  if (g_pMainFrame) g_pMainFrame->ConnectTileList();
}
