#include "commands/BackgroundKeeping.h"

#include "commands/HistoryStep.h"
#include "document/LumarcDoc.h"
#include "image/RkImage.h"
#include "platform/ui/CommonDialogs.h"

namespace commands {

void RunBackgroundKeepingStep(CLumarcDoc& doc, const KeepingStep& command,
                              const std::function<void(CRkImage&)>& effect) {
  CRkImage* image = doc.m_pImage;
  if (!image || doc.m_compositeMode) return;
  HistoryStep step(doc);
  if (command.progressHigh > 0) {
    step.Begin(command.progressHigh);
  } else {
    step.CutOff();
  }
  const std::string separator = "　：　";
  const std::string name = command.status ? command.status : "";
  auto status = [&](const std::string& text) {
    if (command.status) step.SetStatus(text);
  };
  status(name + separator + "編集の準備をしています。");

  // 1. The background's rows aside; without a background there is nothing
  // to keep.
  const std::string scratch = doc.GetHistoryFileName(-1);
  const bool keep = !image->IsBackgroundEmpty();
  if (keep) doc.NoteTempFile(scratch);
  if (keep && !image->SaveBackgroundRows(scratch)) {
    platform::MessageBox("ファイルを保存できませんでした。");
    return;
  }
  // 2. The picture as the background, the mask at full weight. While
  // background, overlay and mask all exist, a repaint during the step would
  // compose the record from them over the effect's result: the dirty flags
  // are raised only once the background is gone.
  step.MarkScratch(kScratchBackground);
  image->CopyRecordToBackground();
  status(name + separator + "マスクを初期化しています。");
  image->SetMaskLevel(255);
  const BYTE overDirty = image->overDirty;
  image->maskDirty = image->overDirty = 0;

  // 3. The effect.
  status(name);
  effect(*image);
  const BYTE overChanged = image->overDirty;
  image->overDirty = 0;

  // 4. The background's own rows back, then the layer freed. A scratch file
  // that cannot be read back changes nothing: the layer goes either way.
  if (keep) image->LoadBackgroundRows(scratch);
  image->FreeBackground();
  image->maskDirty = 1;
  image->overDirty = overDirty | overChanged;

  // 5. The history step.
  if (!step.Record(command.text)) return;
  status(name + separator + "表示を更新しています。");
}

}  // namespace commands
