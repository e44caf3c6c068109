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

#include "commands/BackgroundKeeping.h"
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

void Convolve(CRkImage& image, const effects::Kernel& screen) {
  const effects::Kernel k = effects::RowsReversed(screen);
  image.Convolve(k.data(), k.side, k.divisor);
}

// The commands with a dialog: nothing happens after Cancel.
template <typename Dlg>
void RunWithDialog(CLumarcDoc& doc, int mode, const KeepingStep& command,
                   const std::function<void(CRkImage&, const Dlg&)>& effect) {
  if (!doc.m_pImage || doc.m_compositeMode) return;
  Dlg dialog;
  if constexpr (requires { dialog.m_mode; }) dialog.m_mode = mode;
  if (dialog.DoModal() == platform::IDCANCEL) return;
  RunBackgroundKeepingStep(doc, command, [&](CRkImage& image) { effect(image, dialog); });
}

void OnCMYColorAdjust(CLumarcDoc& doc) {
  RunWithDialog<CColorAdjustDlg>(
      doc, 2, {"シアン・マゼンダ・イエロー　カラー調整", nullptr, 0}, [](CRkImage& image, const CColorAdjustDlg& d) {
        image.SetOverFromCMY(static_cast<short>(d.m_slider1), static_cast<short>(d.m_slider2),
                             static_cast<short>(d.m_slider3));
      });
}

void OnAverageColorAdjust(CLumarcDoc& doc) {
  RunWithDialog<CColorAdjustDlg>(doc, 4, {"平均色調整", nullptr, 0}, [](CRkImage& image, const CColorAdjustDlg& d) {
    image.SetOverFromAverage(static_cast<BYTE>(d.m_slider1), static_cast<BYTE>(d.m_slider2),
                             static_cast<BYTE>(d.m_slider3));
  });
}

void OnShakeDirectional(CLumarcDoc& doc) {
  if (!doc.m_pImage) return;
  RunWithDialog<CShakeDlg>(doc, 0, {"ぶれ", "ぶれ", 10 * doc.m_pImage->height}, [](CRkImage& image, const CShakeDlg& d) {
    // Only the six directions have a kernel.
    const effects::Kernel& k = effects::ShakeKernel(d.m_direction);
    if (k.side > 0) Convolve(image, k);
  });
}

void OnExtractContour(CLumarcDoc& doc) {
  if (!doc.m_pImage) return;
  RunBackgroundKeepingStep(doc, {"輪郭抽出", "輪郭抽出", 10 * doc.m_pImage->height},
                 [](CRkImage& image) { Convolve(image, effects::ContourExtractionKernel()); });
}

void OnMeshBright(CLumarcDoc& doc) {
  RunBackgroundKeepingStep(doc, {"網目", nullptr, 0}, [](CRkImage& image) { Convolve(image, effects::MeshKernel(10)); });
}

void OnMesh(CLumarcDoc& doc) {
  if (!doc.m_pImage) return;
  RunBackgroundKeepingStep(doc, {"網目", "網目", 10 * doc.m_pImage->height}, [](CRkImage& image) { Convolve(image, effects::MeshKernel(21)); });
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
