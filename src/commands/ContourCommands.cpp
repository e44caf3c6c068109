// The contour commands.
#include "commands/FilterCommands.h"

namespace commands {

void RegisterContourCommands(CLumarcDoc& doc, platform::CommandRouter& router) {}

}  // namespace commands
