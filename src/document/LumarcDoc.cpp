#include "document/LumarcDoc.h"

#include <filesystem>
#include <new>

#include "document/TempNames.h"
#include "platform/core/TempFolder.h"
#include "platform/ui/CommandRouter.h"
#include "resources/CommandIds.h"

CLumarcDoc* g_pDocument = nullptr;

namespace {

void RemoveIfExists(const std::string& path) {
  std::error_code ec;
  std::filesystem::remove(path, ec);
}

}  // namespace

CLumarcDoc::CLumarcDoc() : m_outputPrefix("ファイル名の先頭に付加する文字列を入力てください。") {
  m_compositeMode = 0;
  m_pCaptureAreaDlg = nullptr;
  InitTempFolder();
  g_pDocument = this;
  m_fillDlgNewImage = 1;
  m_historyLast = m_historyPos = -1;
  m_tileTempFolder = m_tempFolder;
  m_captureFolder = "";
}

CLumarcDoc::~CLumarcDoc() {
  m_pCaptureAreaDlg = nullptr;
  // Short of memory at the very end, what cannot be named stays behind (the
  // next start clears it): the program still ends as it should.
  try {
    for (const std::string& temp : m_tileTempNames)
      if (!temp.empty()) RemoveIfExists(temp);
    RemoveIfExists(GetHistoryFileName(0));
    RemoveIfExists(GetHistoryFileName(1));
    for (const std::string& path : m_ownTempFiles) RemoveIfExists(path);
    // Removed only when nothing else is left in it.
    std::error_code ec;
    if (!m_tempFolder.empty()) std::filesystem::remove(m_tempFolder, ec);
  } catch (const std::bad_alloc&) {
  }
  ResetImage(m_pImage);
  ResetImage(m_pMosaic);
  ResetImage(m_pTileImage);
  if (g_pDocument == this) g_pDocument = nullptr;
}

void CLumarcDoc::InitTempFolder() {
  // What a run that never reached its end left in the folder goes before
  // anything is written there.
  m_tempFolderHold = platform::PrivateTempFolder("Zandoria", temp_names::Leftovers());
  m_tempFolder = m_tempFolderHold.path();
}

std::string CLumarcDoc::GetHistoryFileName(int n) const {
  return TempFilePath(temp_names::Snapshot(n));
}

std::string CLumarcDoc::TempFilePath(const std::string& name) const {
  // Without a folder of our own there is nowhere to write: never "/" + name.
  if (m_tempFolder.empty()) return {};
  return m_tempFolder + "/" + name;
}

void CLumarcDoc::NoteTempFile(const std::string& path) {
  if (!path.empty()) m_ownTempFiles.insert(path);
}

bool CLumarcDoc::OnNewDocument() {
  g_pDocument = this;
  return true;
}

void CLumarcDoc::ResetImage(CRkImage*& slot, CRkImage* image) {
  delete slot;
  slot = image;
}

void CLumarcDoc::RegisterCommands(platform::CommandRouter& router) {
  RegisterDocumentCommands(router);
  RegisterTileListCommands(*this, router);
  RegisterPosterCommands(*this, router);
  RegisterGeneratorCommands(*this, router);
  RegisterCaptureCommands(*this, router);
  RegisterFilterCommands(*this, router);
}

void CLumarcDoc::RegisterDocumentCommands(platform::CommandRouter& router) {
  using platform::CCmdUI;
  router.On(ids::ID_OPEN_MOSAIC_IMAGE, [this] { OnFileOpenMosaicImage(); });
  router.OnUpdate(ids::ID_OPEN_MOSAIC_IMAGE, [this](CCmdUI& ui) { OnUpdateTileListCommand(ui); });
  router.On(ids::ID_SAVE_IMAGE_AS, [this] { OnSaveImageAs(); });
  router.OnUpdate(ids::ID_SAVE_IMAGE_AS, [this](CCmdUI& ui) { OnUpdateFileSaveAs(ui); });
  router.On(ids::ID_EDIT_UNDO, [this] { OnEditUndo(); });
  router.OnUpdate(ids::ID_EDIT_UNDO, [this](CCmdUI& ui) { OnUpdateEditUndo(ui); });
  router.On(ids::ID_EDIT_REDO, [this] { OnEditRedo(); });
  router.OnUpdate(ids::ID_EDIT_REDO, [this](CCmdUI& ui) { OnUpdateEditRedo(ui); });
  for (int id : {32776, 32778, 32841, 32878, 32895, 32980}) router.On(id, [] {});
}
