#include "commands/HistoryStep.h"

#include <atomic>
#include <exception>
#include <new>

#include "document/LumarcDoc.h"
#include "frame/LumarcView.h"
#include "frame/MainFrame.h"
#include "image/RkImage.h"
#include "platform/core/Checkpoint.h"
#include "platform/core/Termination.h"
#include "platform/ui/CommandRouter.h"
#include "platform/ui/CommonDialogs.h"
#include "platform/ui/Profile.h"

namespace commands {

HistoryStep::HistoryStep(CLumarcDoc& doc) : doc_(doc), exceptions_(std::uncaught_exceptions()) {}

HistoryStep::~HistoryStep() {
  if (recorded_ || std::uncaught_exceptions() <= exceptions_) return;
  // Left by an exception: no scratch layer stays behind, and the picture is
  // the one the history says is shown. Nothing may leave here while that
  // exception is on its way (it is reported where it is caught).
  try {
    if (CRkImage* image = doc_.m_pImage) {
      if (scratch_ & kScratchBackground) image->FreeBackground();
      if (scratch_ & kScratchOver) image->FreeOver();
    }
    const Restore restored = ShowCurrentPosition();
    frame_.Release();
    SayWhyNotRestored(restored);
  } catch (...) {
  }
}

void HistoryStep::CutOff() {
  // The steps above the current position are undone ones: the new step
  // replaces them.
  if (doc_.m_historyPos == doc_.m_historyLast) return;
  for (int i = doc_.m_historyPos + 1; i <= doc_.m_historyLast; ++i)
    CRkImage::DeleteFileIfExists(doc_.GetHistoryFileName(i));
  if (g_pMainFrame)
    for (int j = doc_.m_historyLast; j >= doc_.m_historyPos + 1; --j) g_pMainFrame->DeleteListItem(j);
  doc_.m_historyLast = doc_.m_historyPos;
}

void HistoryStep::Begin(int progressHigh) {
  CutOff();
  if (g_pMainFrame) {
    g_pMainFrame->BeginProgress();
    g_pMainFrame->SetProgressRange(0, progressHigh);
    // The effects advance the bar from where it stands: from the start.
    g_pMainFrame->SetProgressPos(0);
  }
}

void HistoryStep::SetStatus(const std::string& text) {
  if (g_pMainFrame) g_pMainFrame->SetStatusText(text);
}

bool HistoryStep::Record(const std::string& text, AfterStep after) {
  CRkImage* image = doc_.m_pImage;
  if (!image) return false;
  // The snapshot comes first: the history advances only to a step that is
  // on disk.
  const int step = doc_.m_historyPos + 1;
  const std::string file = doc_.GetHistoryFileName(step);
  doc_.NoteTempFile(file);
  // A termination request ends the write within a few rows: the program
  // is ending, and a step cut short is no step.
  const std::atomic<bool>& stop = platform::TerminationFlag();
  if (!image->SaveRecordRaw(file, &stop)) {
    CRkImage::DeleteFileIfExists(file);
    recorded_ = true;
    const Restore restored = ShowCurrentPosition();
    frame_.Release();
    // Nobody is left to answer a message.
    if (stop.load(std::memory_order_relaxed)) return false;
    platform::MessageBox("ファイルを保存できませんでした。");
    SayWhyNotRestored(restored);
    return false;
  }
  doc_.m_historyLast = doc_.m_historyPos = step;
  platform::WriteProfileInt("counter", "temp_file", doc_.m_historyLast);
  if (g_pMainFrame) {
    g_pMainFrame->InsertListItem(text, doc_.m_historyPos);
    g_pMainFrame->SelectListItem(doc_.m_historyPos);
  }
  if (g_pView) {
    if (after == AfterStep::kRefit) {
      g_pView->UpdateZoom();
      g_pView->m_displayMode = 4;
      g_pView->InvalidateAll();
      g_pView->UpdateScrollSizes();
    } else {
      g_pView->m_displayMode = 4;
      g_pView->InvalidateRect(g_pView->GetImageRect());
    }
  }
  recorded_ = true;
  return true;
}

HistoryStep::Restore HistoryStep::ShowCurrentPosition() {
  Restore restored = Restore::kShown;
  CRkImage* image = doc_.m_pImage;
  if (image && doc_.m_historyPos >= 0) {
    // Under a termination request the picture stays as the step left it:
    // reading a whole snapshot back would only hold the ending up.
    platform::Checkpoint stop(&platform::TerminationFlag());
    try {
      if (!image->LoadRecordRaw(doc_.GetHistoryFileName(doc_.m_historyPos), &stop))
        restored = stop.Stopped() ? Restore::kStopped : Restore::kUnreadable;
    } catch (const std::bad_alloc&) {
      restored = Restore::kShortOfMemory;
    }
  }
  if (g_pView) {
    g_pView->UpdateZoom();
    g_pView->m_displayMode = 4;
    g_pView->InvalidateAll();
    g_pView->UpdateScrollSizes();
  }
  return restored;
}

void HistoryStep::SayWhyNotRestored(Restore restored) {
  if (restored == Restore::kUnreadable) platform::MessageBox("ファイルを開けませんでした。");
  if (restored == Restore::kShortOfMemory) platform::ReportOutOfMemory();
}

void RunHistoryStep(CLumarcDoc& doc, const std::string& text, int progressHigh,
                    const std::function<void(CRkImage&)>& effect, AfterStep after) {
  CRkImage* image = doc.m_pImage;
  if (!image) return;
  HistoryStep step(doc);
  step.Begin(progressHigh);
  step.MarkScratch(kScratchBackground);
  image->CopyRecordToBackground();
  step.SetStatus(text);
  effect(*image);
  image->FreeBackground();
  step.Record(text, after);
}

}  // namespace commands
