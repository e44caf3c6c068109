#pragma once
// Options of a picture save and the prompt that asks for them. The UI layer
// installs a prompt that runs the option dialog of the file type; without one,
// the answer is what the dialogs give when confirmed unchanged.
#include <functional>

namespace platform {

struct SaveOptions {
  int quality = 75;      // JPEG, 0..100
  int progressive = 0;   // JPEG, 1 = progressive
  int interlace = 0;     // PNG, 1 = Adam7
  int compression = -1;  // TIFF: the checked radio, -1 none, 0 uncompressed, 1 PackBits
};

// type: 0 JPEG, 2 PNG, 3 TIFF. Returns false when the user cancels.
using SaveOptionsPrompt = std::function<bool(int type, SaveOptions& options)>;

bool PromptSaveOptions(int type, SaveOptions& options);
// Installs a prompt (an empty one restores the default); returns the previous.
SaveOptionsPrompt SetSaveOptionsPrompt(SaveOptionsPrompt prompt);

}  // namespace platform
