// Opening the photomosaic picture, saving the current image under another
// name, and stepping back and forward through the filter history.
#include <filesystem>
#include <memory>

#include "document/CommandGuards.h"
#include "document/LumarcDoc.h"
#include "frame/LumarcView.h"
#include "frame/MainFrame.h"
#include "frame/QVMView.h"
#include "platform/core/Checkpoint.h"
#include "platform/core/Termination.h"
#include "platform/ui/CommandRouter.h"
#include "platform/ui/CommonDialogs.h"

namespace {

constexpr const char* kOpenFailed = "ファイルを開けませんでした。";
constexpr const char* kSaveFailed = "ファイルを保存できませんでした。";

void RefreshMainView() {
  if (!g_pView) return;
  g_pView->UpdateZoom();
  g_pView->UpdateScrollSizes();
  g_pView->m_displayMode = 4;
  g_pView->InvalidateAll();
}

// The file type of a saved picture from its extension, compared exactly.
int SaveTypeOf(const std::string& path) {
  const std::string ext = std::filesystem::path(path).extension().string();
  if (ext == ".jpg") return 0;
  if (ext == ".bmp") return 1;
  if (ext == ".png") return 2;
  if (ext == ".tif") return 3;
  return -1;
}

// The snapshot of history step `step` becomes the picture; false, with the
// picture as it was, when it cannot be read (said) or a termination request
// ended the read (said by nobody: the program is ending). Memory that cannot
// be had is std::bad_alloc, the picture as it was: the command ends with the
// memory message.
bool LoadHistoryStep(CLumarcDoc& doc, int step) {
  platform::Checkpoint stop(&platform::TerminationFlag());
  if (doc.m_pImage->LoadRecordRaw(doc.GetHistoryFileName(step), &stop)) return true;
  if (!stop.Stopped()) platform::MessageBox(kOpenFailed);
  return false;
}

}  // namespace

void CLumarcDoc::OnFileOpenMosaicImage() {
  if (m_busy) return;
  const auto path = platform::GetOpenFileName("Jpegファイル(*.jpg,*.jpeg)|*.jp*g||");
  if (!path) return;
  FrameDisabler guard;

  // Load into a new image first: a picture that cannot be opened leaves the
  // one that was open, with its snapshots, as it was (memory that cannot be
  // had ends the command with its own message).
  auto picture = std::make_unique<CRkImage>();
  if (!picture->LoadFile(*path)) {
    guard.Release();
    platform::MessageBox(kOpenFailed);
    return;
  }
  ResetImage(m_pMosaic, picture.release());
  if (m_hasBeforeSnapshot) {
    CRkImage::DeleteFileIfExists(GetHistoryFileName(0));
    m_hasBeforeSnapshot = 0;
  }
  if (m_hasAfterSnapshot) {
    CRkImage::DeleteFileIfExists(GetHistoryFileName(1));
    m_hasAfterSnapshot = 0;
  }
  // The right view now shows a picture, not a result: cells can be picked.
  m_showingBefore = 1;
  if (m_gridColumns != 0 && m_gridRows != 0 && !m_tilePaths.empty()) {
    m_cellWidth = m_pMosaic->width / m_gridColumns;
    m_cellHeight = m_pMosaic->height / m_gridRows;
  }
  if (g_pQVMView) {
    g_pQVMView->UpdateZoom();
    g_pQVMView->InvalidateAll();
    g_pQVMView->UpdateScrollSizes();
  }
}

void CLumarcDoc::OnSaveImageAs() {
  const auto path = platform::GetSaveFileName("bmpファイル|*.bmp|Jpegファイル(*.jpg)|*.jpg|PNGファイル(*.png)|*.png||",
                                              "bmp", "名称未設定");
  if (!path || !m_pImage) return;
  {
    FrameDisabler guard;
    const bool saved = m_pImage->SaveRecordAs(*path, SaveTypeOf(*path));
    if (!saved) {
      guard.Release();
      platform::MessageBox(kSaveFailed);
    }
  }
  RefreshMainView();
}

void CLumarcDoc::OnEditUndo() {
  if (m_historyPos <= 0) {
    platform::MessageBox("初期状態です。元に戻せません。");
    return;
  }
  if (!LoadHistoryStep(*this, m_historyPos - 1)) return;
  --m_historyPos;
  if (g_pMainFrame) g_pMainFrame->SelectListItem(m_historyPos);
  RefreshMainView();
}

void CLumarcDoc::OnEditRedo() {
  if (m_historyPos == m_historyLast) {
    platform::MessageBox("最新状態です。やり直せません。");
    return;
  }
  if (!LoadHistoryStep(*this, m_historyPos + 1)) return;
  ++m_historyPos;
  if (g_pMainFrame) g_pMainFrame->SelectListItem(m_historyPos);
  RefreshMainView();
}

void CLumarcDoc::OnUpdateTileListCommand(platform::CCmdUI& ui) {
  ui.Enable(!m_busy && !(g_pView && g_pView->m_captureSession));
}

void CLumarcDoc::OnUpdateFileSaveAs(platform::CCmdUI& ui) { ui.Enable(m_pImage && !m_compositeMode); }

void CLumarcDoc::OnUpdateEditUndo(platform::CCmdUI& ui) {
  // Enabled only above the first step: below it there is no snapshot to load.
  ui.Enable(m_historyPos > 0 && m_pImage && !m_compositeMode);
}

void CLumarcDoc::OnUpdateEditRedo(platform::CCmdUI& ui) {
  ui.Enable(m_historyPos != m_historyLast && m_pImage && !m_compositeMode);
}
