#pragma once
// CLumarcDoc: the one document. It owns the images, the tile list and its
// grid, the poster layout, the generator's settings, the filter history
// positions, the busy flag and the temporary folder of the snapshot files.
// Its commands are registered with the command router by the files that
// implement them.
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "dialogs/FillColorDlg.h"
#include "image/RkImage.h"
#include "platform/core/TempFolder.h"

namespace platform {
class CommandRouter;
class CCmdUI;
}  // namespace platform
class CCaptureAreaDlg;

class CLumarcDoc {
 public:
  CLumarcDoc();
  ~CLumarcDoc();
  CLumarcDoc(const CLumarcDoc&) = delete;
  CLumarcDoc& operator=(const CLumarcDoc&) = delete;

  // The framework's new document: only the title changes.
  bool OnNewDocument();
  void InitTempFolder();
  // The snapshot file of history step n (n = -1 names the background row file).
  // "" when there is no temporary folder: every reader and writer refuses it.
  std::string GetHistoryFileName(int n) const;
  // A file of the temporary folder; "" when there is none.
  std::string TempFilePath(const std::string& name) const;
  // A file this run writes into the temporary folder besides snapshots 0 and
  // 1 and the tile temporaries (later history steps, the row file, capture
  // test frames): removed when the document goes. What a run that never
  // reached its end left there went when this one took the folder.
  void NoteTempFile(const std::string& path);
  // The message map: every command of the document and its update handler.
  void RegisterCommands(platform::CommandRouter& router);

  // ---- Picture open, save-as, undo and redo (document/PictureCommands.cpp)
  void OnFileOpenMosaicImage();
  void OnSaveImageAs();
  void OnEditUndo();
  void OnEditRedo();
  void OnUpdateTileListCommand(platform::CCmdUI& ui);
  void OnUpdateFileSaveAs(platform::CCmdUI& ui);
  void OnUpdateEditUndo(platform::CCmdUI& ui);
  void OnUpdateEditRedo(platform::CCmdUI& ui);

  // ---- Filter command updates (commands/FilterUpdates.cpp)
  void OnUpdateFilterCommand(platform::CCmdUI& ui);
  void OnUpdateCompositeMode(platform::CCmdUI& ui);
  void OnUpdateCompositeCommand(platform::CCmdUI& ui);

  // ---- Tile list (mosaic/TileList.cpp)
  void OnTileListOpenFolder();
  void OnTileListAddFile();
  void OnTileListClear();
  void ClearTileList();
  void ClearTileVectors();
  // Column and row of every tile from its name, the grid they span and, with
  // a picture open, the size of one cell.
  void ComputeTileGrid();
  // The last tile of the list with this column and row; -1 when none.
  int FindTileIndex(int column, int row) const;
  void DeleteTileTempFiles();
  // Appends one tile file without subfolder, column or row (the single-file
  // command and the time-lapse capture) and adds its line; its index.
  int AppendTileFile(const std::string& path);

  // ---- Poster division and rendering (mosaic/Poster.cpp)
  void OnPosterSettings();
  void OnUpdatePosterSettings(platform::CCmdUI& ui);
  void OnPosterRenderAll();
  void OnPosterRenderOne();
  void OnUpdateMosaicRun(platform::CCmdUI& ui);
  void OnMosaicBack();
  void OnMosaicForward();
  void OnUpdateMosaicBack(platform::CCmdUI& ui);
  void OnUpdateMosaicForward(platform::CCmdUI& ui);
  // The render shared by both commands: every sheet, or only the sheet at
  // (onlyColumn, onlyRow) when onlyColumn is not -1.
  void RenderSheets(int onlyColumn, int onlyRow);

  // ---- Generator (mosaic/Generator.cpp, mosaic/TileExport.cpp)
  // The settings dialog; OK fixes the cell grid and enables the run.
  void OnMosaicSettings();
  // The run: tile statistics, picture correction, enlargement, cell colours
  // and placement, stoppable from the processing window.
  void OnMosaicRun();
  // Loads a tile's scaled temporary picture into m_pTileImage; false (and
  // no tile image) when it cannot be read or is not of the cell size.
  bool LoadTileTemp(int tile);
  int PickTileByRGB(double red, double green, double blue);
  int PickTileByHueChromaLuma(double red, double green, double blue);
  int TileIndexSpread(int k);
  // Saving the result: the mosaic picture, one cell's tile, all tiles or one
  // row of them in the folder layout the tile list reads; marks of exported
  // cells.
  void OnMosaicSaveJpeg();
  void OnSaveCellTile();
  void OnSaveAllTiles();
  void OnSaveRowTiles();
  void OnCellMarkNone();
  void OnCellMarkWhite();
  void OnCellMarkBlack();
  void OnUpdateMosaicSaveJpeg(platform::CCmdUI& ui);
  void OnUpdateTileExport(platform::CCmdUI& ui);
  void OnUpdateCellMarkNone(platform::CCmdUI& ui);
  void OnUpdateCellMarkWhite(platform::CCmdUI& ui);
  void OnUpdateCellMarkBlack(platform::CCmdUI& ui);
  // Fills the cell at a column and buffer band (from the bottom) of the
  // mosaic and repaints it.
  void FillCell(int column, int band, BYTE red, BYTE green, BYTE blue);

  // ---- Time-lapse capture (mosaic/Capture.cpp)
  void OnShowCaptureArea();
  void OnCaptureRange();
  void OnSetCaptureFolder();
  void OnCaptureTestLoop();
  void OnCaptureTestStop();
  void OnCaptureTestPause();
  void OnCaptureStart();
  void OnCaptureStop();
  void OnCapturePause();
  void OnCaptureSettings();
  void OnUpdateCaptureRange(platform::CCmdUI& ui);
  void OnUpdateCaptureStart(platform::CCmdUI& ui);
  void OnUpdateCaptureStop(platform::CCmdUI& ui);
  void OnUpdateCapturePause(platform::CCmdUI& ui);
  void OnUpdateCaptureSettings(platform::CCmdUI& ui);
  // Bytes of the volume that holds root: kind 1 available to the program,
  // 2 total size, 3 total free; 0 for another kind or when it cannot be told.
  long long GetDiskSpace(const std::string& root, int kind) const;
  // KiB available on the volume of the capture folder; -1 when it cannot be
  // told.
  long long GetCaptureDriveFreeKB() const;

  // ---- Composite mode (commands/CompositeMode.cpp)
  // Back to the picture from before composite mode (the overlay) without the
  // background, overlay and mask layers; the caller clears m_compositeMode.
  void LeaveCompositeMode();

  // ---- Filter commands (commands/*.cpp)

  // Fields, in their declared order.
  std::string m_tileTempFolder;
  std::string m_captureFolder;
  std::vector<int> m_candidates;
  std::vector<double> m_distances;
  std::vector<int> m_cellTiles;
  std::vector<std::string> m_tileNames;
  std::vector<std::string> m_tileTempNames;
  std::vector<std::string> m_tilePaths;
  std::vector<double> m_tileMeanR, m_tileMeanG, m_tileMeanB;
  std::vector<double> m_tileHue, m_tileChroma, m_tileLuma;
  std::vector<int> m_tileEnabled;
  std::vector<std::string> m_tileFolders;
  std::vector<double> m_cellMeanR, m_cellMeanG, m_cellMeanB;
  std::vector<int> m_tileColumnNos, m_tileRowNos;
  int m_gridRows = 0;
  int m_gridColumns = 0;
  int m_enabledTileCount = 0;
  int m_pickMode = 0;
  int m_matchSpace = 0;
  int m_keepAspectBack = 1;
  int m_keepAspectTile = 1;
  int m_correctBack = 0;
  int m_correctTiles = 1;
  int m_blendBack = 0;
  int m_busy = 0;
  BYTE m_fillDlgNewImage = 1;
  CFillColorDlg m_fillColorDlg;
  CRkImage* m_pImage = nullptr;
  CRkImage* m_pMosaic = nullptr;
  CRkImage* m_pTileImage = nullptr;
  BYTE m_compositeMode = 0;
  int m_sheetsAcross = 0, m_sheetsDown = 0;
  int m_sheetTilesAcross = 0, m_sheetTilesDown = 0;
  int m_sheetTileWidth = 0, m_sheetTileHeight = 0;
  int m_sheetWidth = 0, m_sheetHeight = 0;
  int m_nameGridColumns = 0, m_nameGridRows = 0;
  std::string m_outputPrefix;
  std::string m_outputFolder;
  int m_cellMarkMode = 1;
  int m_weight1 = 50, m_weight2 = 50, m_weight3 = 50;
  int m_candidateCount = 20;
  int m_tileCorrectStrength = 100;
  int m_backCorrectStrength = 100;
  int m_backTransparency = 50;
  int m_captureFolderSet = 0;
  int m_settingsDone = 0;
  int m_showingBefore = 1;
  int m_hasBeforeSnapshot = 0;
  int m_hasAfterSnapshot = 0;
  int m_mosaicWidth = -1, m_mosaicHeight = -1;
  int m_cellWidth = -1, m_cellHeight = -1;
  int m_beforeWidth = 0, m_beforeHeight = 0;
  BYTE m_testPause = 0, m_testStop = 0;
  CCaptureAreaDlg* m_pCaptureAreaDlg = nullptr;
  std::string m_tempFolder;
  int m_historyLast = -1;
  int m_historyPos = -1;

  // Replaces an image slot, deleting what it held.
  static void ResetImage(CRkImage*& slot, CRkImage* image = nullptr);

 private:
  void RegisterDocumentCommands(platform::CommandRouter& router);

  platform::PrivateTempFolder m_tempFolderHold;
  std::set<std::string> m_ownTempFiles;
};

extern CLumarcDoc* g_pDocument;

// Registrars of the document's command groups, one per file that implements
// them.
void RegisterTileListCommands(CLumarcDoc& doc, platform::CommandRouter& router);
void RegisterPosterCommands(CLumarcDoc& doc, platform::CommandRouter& router);
void RegisterGeneratorCommands(CLumarcDoc& doc, platform::CommandRouter& router);
void RegisterCaptureCommands(CLumarcDoc& doc, platform::CommandRouter& router);
void RegisterFilterCommands(CLumarcDoc& doc, platform::CommandRouter& router);
