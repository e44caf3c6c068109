// The reduced images commands.
#include "commands/FilterCommands.h"

namespace commands {

void RegisterReducedImageCommands(CLumarcDoc& doc, platform::CommandRouter& router) {}

}  // namespace commands
