// The colour correction and fill commands.
#include "commands/FilterCommands.h"

namespace commands {

void RegisterColorCorrectionCommands(CLumarcDoc& doc, platform::CommandRouter& router) {}

}  // namespace commands
