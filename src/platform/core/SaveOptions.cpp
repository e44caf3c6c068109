/*
 * Holds one process-wide prompt; with none installed, PromptSaveOptions returns true and leaves
 * the options unchanged.
 */
#include "platform/core/SaveOptions.h"

#include <utility>

namespace platform {
namespace {
SaveOptionsPrompt& Prompt() {
  static SaveOptionsPrompt prompt;
  return prompt;
}
}  // namespace

bool PromptSaveOptions(int type, SaveOptions& options) {
  if (Prompt()) return Prompt()(type, options);
  return true;
}

SaveOptionsPrompt SetSaveOptionsPrompt(SaveOptionsPrompt prompt) {
  // Returns the replaced prompt, so a caller can put it back later.
  return std::exchange(Prompt(), std::move(prompt));
}

}  // namespace platform
