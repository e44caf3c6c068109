#include "commands/BackgroundKeeping.h"

#include "commands/HistoryStep.h"
#include "document/LumarcDoc.h"
#include "image/RkImage.h"
#include "platform/ui/CommonDialogs.h"

namespace commands {

void RunBackgroundKeepingStep(CLumarcDoc& doc, const std::string& text, int progressHigh,
                              const std::function<void(CRkImage&)>& effect) {
  CRkImage* image = doc.m_pImage;
  if (!image || doc.m_compositeMode) return;
  const std::string separator = "　：　";
  HistoryStep step(doc);
  step.Begin(progressHigh);
  step.SetStatus(text + separator + "編集の準備をしています。");

  // 1. The background's rows aside.
  const std::string scratch = doc.GetHistoryFileName(-1);
  const bool keep = !image->IsBackgroundEmpty();
  if (keep && !image->SaveBackgroundRows(scratch)) {
    platform::MessageBox("ファイルを保存できませんでした。");
    return;
  }
  // 2. The picture as the background, the mask at full weight.
  step.MarkScratch(kScratchBackground);
  image->CopyRecordToBackground();
  step.SetStatus(text + separator + "マスクを初期化しています。");
  image->SetMaskLevel(255);

  // 3. The effect.
  step.SetStatus(text);
  effect(*image);

  // 4. The background's own rows back, then the layer freed. A scratch file
  // that cannot be read back changes nothing: the layer goes either way.
  if (keep) image->LoadBackgroundRows(scratch);
  image->FreeBackground();

  // 5. The history step.
  if (!step.Record(text)) return;
  step.SetStatus(text + separator + "表示を更新しています。");
}

}  // namespace commands
