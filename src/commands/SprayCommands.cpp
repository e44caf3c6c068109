// The spray dialog commands and the moving spray commands.
#include "commands/FilterCommands.h"

namespace commands {

void RegisterSprayCommands(CLumarcDoc& doc, platform::CommandRouter& router) {}

}  // namespace commands
