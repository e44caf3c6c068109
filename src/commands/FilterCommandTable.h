#pragma once
// The regular filter commands as rows of a table: a command that asks its
// dialog (or none), runs one effect as one history step and records it under
// its history text. One file per menu group holds its table and registers it
// (BlurSharpenCommands.cpp shows the form); commands whose layers work
// otherwise are written by hand beside the table, from HistoryStep.
//
//   {32809, "OnBlur", "ぼかし", kImageTest, Modal<CBlurDlg>(1), TwiceHeight(),
//    Effect<CBlurDlg>([](CRkImage& image, const CBlurDlg& d) { ... })},
#include <functional>
#include <memory>
#include <vector>

#include "commands/HistoryStep.h"
#include "platform/ui/CommonDialogs.h"
#include "platform/ui/Dialog.h"

class CLumarcDoc;
class CRkImage;
namespace platform {
class CommandRouter;
}

namespace commands {

// Opens the command's dialog modally: null after Cancel, otherwise the
// dialog holding the answers, kept until the step has run.
using DialogCall = std::function<std::unique_ptr<platform::Dialog>()>;
// The progress maximum, from the image as it is before the effect.
using RangeCall = std::function<int(const CRkImage& image, const platform::Dialog* dialog)>;
// The effect on the image, from the dialog's answers (null without a dialog).
using EffectCall = std::function<void(CRkImage& image, const platform::Dialog* dialog)>;

enum ImageTest : bool { kNoImageTest = false, kImageTest = true };

struct FilterCommand {
  int id;
  const char* handler;  // the handler's name, as readers of the menus know it
  const char* text;     // history text: the status text and the list line
  ImageTest imageTest;  // the handler itself returns without a current image
  DialogCall dialog;    // empty: no dialog
  RangeCall range;
  EffectCall effect;
  AfterStep after = AfterStep::kRepaintImage;
};

// The dialog Dlg with its m_mode set before the modal loop.
template <typename Dlg>
DialogCall Modal(int mode) {
  return [mode]() -> std::unique_ptr<platform::Dialog> {
    auto dialog = std::make_unique<Dlg>();
    dialog->m_mode = mode;
    if (dialog->DoModal() == platform::IDCANCEL) return nullptr;
    return dialog;
  };
}

// The dialog Dlg of a command that sets no mode.
template <typename Dlg>
DialogCall Modal() {
  return []() -> std::unique_ptr<platform::Dialog> {
    auto dialog = std::make_unique<Dlg>();
    if (dialog->DoModal() == platform::IDCANCEL) return nullptr;
    return dialog;
  };
}

// An effect that reads the answers of its dialog Dlg.
template <typename Dlg>
EffectCall Effect(std::function<void(CRkImage&, const Dlg&)> fn) {
  return [fn](CRkImage& image, const platform::Dialog* dialog) { fn(image, static_cast<const Dlg&>(*dialog)); };
}

// An effect without a dialog.
EffectCall Effect(std::function<void(CRkImage&)> fn);

// 0 to 2 x height, the range of most steps.
RangeCall TwiceHeight();

// The handler of one row: image test, dialog, history step.
void RunFilterCommand(CLumarcDoc& doc, const FilterCommand& command);

// Routes every row's id to its handler (the update rules stay as the filter
// commands' registration set them).
void RegisterFilterTable(CLumarcDoc& doc, platform::CommandRouter& router, const std::vector<FilterCommand>& table);

}  // namespace commands
