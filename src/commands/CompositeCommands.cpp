// The composite mode commands.
#include "commands/FilterCommands.h"

namespace commands {

void RegisterCompositeCommands(CLumarcDoc& doc, platform::CommandRouter& router) {}

}  // namespace commands
