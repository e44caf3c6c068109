#pragma once
// The step of the commands that work on a layered image and keep its
// background layer through their effect: the background's rows go to the
// scratch file of history step -1, the picture is copied into the
// background, the mask set to full weight, the effect run, the saved rows
// read back and the background freed; the result is recorded as a history
// step under the command's text.
#include <functional>
#include <string>

class CLumarcDoc;
class CRkImage;

namespace commands {

struct KeepingStep {
  std::string text;    // the list line
  const char* status;  // name of the status texts ("name　：　編集の準備をしています。"…); null: none
  int progressHigh;    // the progress range 0..progressHigh; 0: the range is left as it is
};

// Does nothing without a current image or in composite mode (whose blend
// lives in the background, overlay and mask layers). Steps after the current
// history position are cut off first, as in every history step. An image
// without a background layer of its own has nothing to keep: no scratch
// file is written or read. A background that cannot be saved stops the
// command before anything changes, with a message.
void RunBackgroundKeepingStep(CLumarcDoc& doc, const KeepingStep& step, const std::function<void(CRkImage&)>& effect);

}  // namespace commands
