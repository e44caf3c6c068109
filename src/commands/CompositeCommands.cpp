// Composite mode: the current picture blended with an earlier step of the
// history through a mask. The chosen step becomes the background, the
// current picture the overlay, the mask starts at 128; the mask can then be
// inverted, reset, loaded from a BMP file (alone or combined) and saved, and
// the frame's composite tools shape it with the mouse. The capture-area
// window shows the mode; its Cancel leaves it (CompositeMode.cpp), bringing
// back the picture from before. Nothing here writes a history step.
#include <QWidget>
#include <memory>

#include "commands/FilterCommands.h"
#include "dialogs/CaptureAreaDlg.h"
#include "dialogs/CompositeSelectDlg.h"
#include "dialogs/CustomFileDialog.h"
#include "dialogs/OpenMaskDlg.h"
#include "document/CommandGuards.h"
#include "document/LumarcDoc.h"
#include "frame/LumarcView.h"
#include "frame/MainFrame.h"
#include "image/RkImage.h"
#include "platform/ui/CommandRouter.h"
#include "platform/ui/CommonDialogs.h"

namespace commands {
namespace {

constexpr char kSameStep[] = "合成画像が現在の画像と同一です。\n合成モードに入れません。";
constexpr char kCannotOpen[] = "ファイルを開けませんでした。";
constexpr char kCannotSave[] = "ファイルを保存できませんでした。";

// The capture-area window takes no input while a mask file is read or
// written: those loops serve the window system, and its Cancel would free
// the layers they work on.
class AreaWindowLock {
 public:
  explicit AreaWindowLock(CLumarcDoc& doc) : window_(doc.m_pCaptureAreaDlg) {
    if (window_) {
      wasEnabled_ = window_->isEnabled();
      window_->setEnabled(false);
    }
  }
  ~AreaWindowLock() {
    if (window_) window_->setEnabled(wasEnabled_);
  }
  AreaWindowLock(const AreaWindowLock&) = delete;
  AreaWindowLock& operator=(const AreaWindowLock&) = delete;

 private:
  QWidget* window_;
  bool wasEnabled_ = true;
};

// The picture's rectangle in the main view repainted with the record; a
// stale mask recomposes it there.
void RepaintRecord() {
  if (!g_pView) return;
  g_pView->m_displayMode = 4;
  g_pView->InvalidateRect(g_pView->GetImageRect());
}

void OnCompositeMode(CLumarcDoc& doc) {
  // Without a record there is no picture to blend (nor to bring back).
  if (doc.m_compositeMode || !doc.m_pImage || !doc.m_pImage->recordPixels) return;
  CRkImage& image = *doc.m_pImage;

  // 1. The step to blend with: after OK the background holds its snapshot.
  auto dlg = std::make_unique<CCompositeSelectDlg>();
  if (dlg->DoModal() == platform::IDCANCEL) {
    image.FreeBackground();
    return;
  }
  if (dlg->m_selected == doc.m_historyPos) {
    platform::MessageBox(kSameStep, platform::MB_OK);
    image.FreeBackground();
    return;
  }
  if (image.IsBackgroundEmpty()) return;

  {
    FrameDisabler frame;
    // 2. A window of an earlier entry goes first.
    delete doc.m_pCaptureAreaDlg;
    doc.m_pCaptureAreaDlg = nullptr;
    // 3. Even mask, the current picture as the overlay, the blend as record.
    image.SetMaskLevel(128);
    image.CopyRecordToOver();
    image.Compose();
    RepaintRecord();
    dlg.reset();
  }
  // 4. The capture-area window shows the mode.
  auto* area = new CCaptureAreaDlg(g_pMainFrame);
  doc.m_pCaptureAreaDlg = area;
  area->CreateModeless();
  area->show();
  doc.m_compositeMode = 1;
}

void OnCompositeInvertMask(CLumarcDoc& doc) {
  if (!doc.m_pImage) return;
  doc.m_pImage->InvertMask();
  RepaintRecord();
}

void OnCompositeResetMask(CLumarcDoc& doc) {
  if (!doc.m_pImage) return;
  doc.m_pImage->SetMaskLevel(128);
  RepaintRecord();
}

// A BMP mask file, as it is or joined with the current mask.
void OnCompositeOpenMask(CLumarcDoc& doc) {
  CCustomFileDialog file(true, "", "", "bmpファイル(*.bmp)|*.bmp||");
  if (file.DoModal() != platform::IDOK) return;
  auto dlg = std::make_unique<COpenMaskDlg>();
  if (dlg->DoModal() == platform::IDCANCEL) return;
  if (!doc.m_pImage) return;
  CRkImage& image = *doc.m_pImage;
  const std::string path = file.GetPathName();

  FrameDisabler frame;
  AreaWindowLock lock(doc);
  // The readers refuse a file of another size or depth with their own
  // message, and one that cannot be opened at all without one: every
  // refusal ends with the same word here.
  bool read = true;
  switch (dlg->m_combine) {
    case 0: read = image.LoadMaskBmp(path); break;
    case 1: read = image.LoadMaskBmpCombine(path, false); break;
    case 2: read = image.LoadMaskBmpCombine(path, true); break;
    default: break;
  }
  if (!read) {
    frame.Release();
    platform::MessageBox(kCannotOpen, platform::MB_OK);
    return;
  }
  // The readers leave the mask clean: the blend is made here.
  if (!image.IsOverEmpty() && !image.IsBackgroundEmpty()) image.Compose();
  if (g_pView) g_pView->InvalidateAll();
}

void OnCompositeSaveMask(CLumarcDoc& doc) {
  const auto path = platform::GetSaveFileName("bmpファイル|*.bmp||", "bmp", "名称未設定");
  if (!path || !doc.m_pImage) return;
  FrameDisabler frame;
  AreaWindowLock lock(doc);
  if (!doc.m_pImage->SaveMaskAs(*path, 1)) {
    frame.Release();
    platform::MessageBox(kCannotSave, platform::MB_OK);
  }
  if (g_pView) g_pView->InvalidateAll();
}

}  // namespace

void RegisterCompositeCommands(CLumarcDoc& doc, platform::CommandRouter& router) {
  router.On(32886, [&doc] { OnCompositeMode(doc); });
  router.On(32887, [&doc] { OnCompositeInvertMask(doc); });
  router.On(32898, [&doc] { OnCompositeResetMask(doc); });
  router.On(32901, [&doc] { OnCompositeOpenMask(doc); });
  router.On(32781, [&doc] { OnCompositeSaveMask(doc); });
}

}  // namespace commands
