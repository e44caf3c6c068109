// The background-keeping mask commands commands.
#include "commands/FilterCommands.h"

namespace commands {

void RegisterBackgroundKeepingCommands(CLumarcDoc& doc, platform::CommandRouter& router) {}

}  // namespace commands
