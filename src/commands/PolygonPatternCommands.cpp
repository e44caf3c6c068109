// The polygon mosaics and patterns commands.
#include "commands/FilterCommands.h"

namespace commands {

void RegisterPolygonPatternCommands(CLumarcDoc& doc, platform::CommandRouter& router) {}

}  // namespace commands
