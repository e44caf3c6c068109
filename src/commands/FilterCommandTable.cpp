/*
 * Runs the rows of a filter table. RunFilterCommand tests for an image, asks the row's dialog,
 * takes the progress range and hands the effect, with the dialog's answers, to RunHistoryStep.
 * RegisterFilterTable binds each row's id to it.
 */
#include "commands/FilterCommandTable.h"

#include "document/LumarcDoc.h"
#include "image/RkImage.h"
#include "platform/ui/CommandRouter.h"

namespace commands {

EffectCall Effect(std::function<void(CRkImage&)> fn) {
  return [fn](CRkImage& image, const platform::Dialog*) { fn(image); };
}

RangeCall TwiceHeight() {
  return [](const CRkImage& image, const platform::Dialog*) { return 2 * image.height; };
}

void RunFilterCommand(CLumarcDoc& doc, const FilterCommand& command) {
  if (command.imageTest && !doc.m_pImage) return;
  std::unique_ptr<platform::Dialog> dialog;
  if (command.dialog) {
    dialog = command.dialog();
    // After Cancel there is no step and nothing is changed.
    if (!dialog) return;
  }
  // The update rule keeps the command disabled without a current image; a
  // dialog cannot take it away either.
  if (!doc.m_pImage) return;
  // A row with no range uses twice the height: a picture 300 rows high gives 600.
  const int high = command.range ? command.range(*doc.m_pImage, dialog.get()) : 2 * doc.m_pImage->height;
  const platform::Dialog* answers = dialog.get();
  RunHistoryStep(
      doc, command.text, high, [&](CRkImage& image) { command.effect(image, answers); }, command.after);
}

void RegisterFilterTable(CLumarcDoc& doc, platform::CommandRouter& router, const std::vector<FilterCommand>& table) {
  for (const FilterCommand& command : table) router.On(command.id, [&doc, command] { RunFilterCommand(doc, command); });
}

}  // namespace commands
