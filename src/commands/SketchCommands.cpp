// The ink and sketch commands.
#include "commands/FilterCommands.h"

namespace commands {

void RegisterSketchCommands(CLumarcDoc& doc, platform::CommandRouter& router) {}

}  // namespace commands
