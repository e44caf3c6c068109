// The background-keeping mask commands: for a layered picture, whose
// background holds a picture of its own, the background's rows go to the
// scratch file of step -1, the current picture becomes the background, the
// mask is set to full weight, the effect runs, and the saved rows come back
// before the background is freed. Two change the overlay (a cyan, magenta
// and yellow shift, a shift to a target mean colour); four convolve the
// picture with fixed kernels. Each records a history step of its own form.
//
// Unlike the other steps these began without cutting off the undone steps
// and recorded four of their steps without a list line, which left the
// history list and the snapshots out of step; every one of them now cuts
// off and adds its line.
#include <functional>
#include <string>

#include "commands/FilterCommands.h"
#include "commands/HistoryStep.h"
#include "dialogs/ColorAdjustDlg.h"
#include "dialogs/ShakeDlg.h"
#include "document/LumarcDoc.h"
#include "effects/ShakeMeshKernels.h"
#include "frame/MainFrame.h"
#include "image/RkImage.h"
#include "platform/ui/CommandRouter.h"
#include "platform/ui/CommonDialogs.h"

namespace commands {
namespace {

struct KeepingCommand {
  const char* text;    // the list line
  const char* status;  // the status texts' name; null: no status, no range
};

// The snapshots and list lines above the current position are undone
// steps: the new step replaces them.
void CutOff(CLumarcDoc& doc) {
  if (doc.m_historyPos == doc.m_historyLast) return;
  for (int i = doc.m_historyPos + 1; i <= doc.m_historyLast; ++i)
    CRkImage::DeleteFileIfExists(doc.GetHistoryFileName(i));
  if (g_pMainFrame)
    for (int j = doc.m_historyLast; j >= doc.m_historyPos + 1; --j) g_pMainFrame->DeleteListItem(j);
  doc.m_historyLast = doc.m_historyPos;
}

void Convolve(CRkImage& image, const effects::Kernel& screen) {
  const effects::Kernel k = effects::RowsReversed(screen);
  image.Convolve(k.data(), k.side, k.divisor);
}

// The sequence around the effect, once the dialog (if any) has answered.
void RunKeepingStep(CLumarcDoc& doc, const KeepingCommand& command, const std::function<void(CRkImage&)>& effect) {
  CRkImage* image = doc.m_pImage;
  if (!image) return;
  HistoryStep step(doc);
  const std::string name = command.status ? command.status : "";
  if (command.status) {
    if (g_pMainFrame) {
      g_pMainFrame->BeginProgress();
      g_pMainFrame->SetProgressRange(0, 10 * image->height);
      g_pMainFrame->SetProgressPos(0);
    }
    step.SetStatus(name + "　：　編集の準備をしています。");
  }
  // Without a background there is nothing to keep: the scratch file is
  // neither written nor read.
  const std::string scratch = doc.GetHistoryFileName(-1);
  const bool keep = !image->IsBackgroundEmpty();
  if (keep && !image->SaveBackgroundRows(scratch)) {
    // The background would be lost: nothing is changed.
    platform::MessageBox("ファイルを保存できませんでした。");
    return;
  }
  step.MarkScratch(kScratchBackground);
  image->CopyRecordToBackground();
  if (command.status) step.SetStatus(name + "　：　マスクを初期化しています。");
  image->SetMaskLevel(255);
  // While background, overlay and mask all exist, a repaint during the
  // step would compose the record from them over the effect's result; the
  // dirty flags are raised only once the background is gone.
  const BYTE overDirty = image->overDirty;
  image->maskDirty = image->overDirty = 0;
  if (command.status) step.SetStatus(name);
  effect(*image);
  const BYTE overChanged = image->overDirty;
  image->overDirty = 0;
  if (keep) image->LoadBackgroundRows(scratch);
  image->FreeBackground();
  image->maskDirty = 1;
  image->overDirty = overDirty | overChanged;
  CutOff(doc);
  if (!step.Record(command.text)) return;
  if (command.status) step.SetStatus(name + "　：　表示を更新しています。");
}

// The commands with a dialog: nothing happens after Cancel.
template <typename Dlg>
void RunWithDialog(CLumarcDoc& doc, int mode, const KeepingCommand& command,
                   const std::function<void(CRkImage&, const Dlg&)>& effect) {
  if (!doc.m_pImage) return;
  Dlg dialog;
  if constexpr (requires { dialog.m_mode; }) dialog.m_mode = mode;
  if (dialog.DoModal() == platform::IDCANCEL) return;
  RunKeepingStep(doc, command, [&](CRkImage& image) { effect(image, dialog); });
}

void OnCMYColorAdjust(CLumarcDoc& doc) {
  RunWithDialog<CColorAdjustDlg>(
      doc, 2, {"シアン・マゼンダ・イエロー　カラー調整", nullptr}, [](CRkImage& image, const CColorAdjustDlg& d) {
        image.SetOverFromCMY(static_cast<short>(d.m_slider1), static_cast<short>(d.m_slider2),
                             static_cast<short>(d.m_slider3));
      });
}

void OnAverageColorAdjust(CLumarcDoc& doc) {
  RunWithDialog<CColorAdjustDlg>(doc, 4, {"平均色調整", nullptr}, [](CRkImage& image, const CColorAdjustDlg& d) {
    image.SetOverFromAverage(static_cast<BYTE>(d.m_slider1), static_cast<BYTE>(d.m_slider2),
                             static_cast<BYTE>(d.m_slider3));
  });
}

void OnShakeDirectional(CLumarcDoc& doc) {
  RunWithDialog<CShakeDlg>(doc, 0, {"ぶれ", "ぶれ"}, [](CRkImage& image, const CShakeDlg& d) {
    // Only the six directions have a kernel.
    const effects::Kernel& k = effects::ShakeKernel(d.m_direction);
    if (k.side > 0) Convolve(image, k);
  });
}

void OnExtractContour(CLumarcDoc& doc) {
  RunKeepingStep(doc, {"輪郭抽出", "輪郭抽出"},
                 [](CRkImage& image) { Convolve(image, effects::ContourExtractionKernel()); });
}

void OnMeshBright(CLumarcDoc& doc) {
  RunKeepingStep(doc, {"網目", nullptr}, [](CRkImage& image) { Convolve(image, effects::MeshKernel(10)); });
}

void OnMesh(CLumarcDoc& doc) {
  RunKeepingStep(doc, {"網目", "網目"}, [](CRkImage& image) { Convolve(image, effects::MeshKernel(21)); });
}

}  // namespace

void RegisterBackgroundKeepingCommands(CLumarcDoc& doc, platform::CommandRouter& router) {
  router.On(32806, [&doc] { OnCMYColorAdjust(doc); });
  router.On(32808, [&doc] { OnAverageColorAdjust(doc); });
  router.On(32824, [&doc] { OnShakeDirectional(doc); });
  router.On(32838, [&doc] { OnExtractContour(doc); });
  router.On(32839, [&doc] { OnMeshBright(doc); });
  router.On(32840, [&doc] { OnMesh(doc); });
}

}  // namespace commands
