// The halftones commands.
#include "commands/FilterCommands.h"

namespace commands {

void RegisterHalftoneCommands(CLumarcDoc& doc, platform::CommandRouter& router) {}

}  // namespace commands
