// The blinds, button, random polygons commands.
#include "commands/FilterCommands.h"

namespace commands {

void RegisterBlindButtonPolygonCommands(CLumarcDoc& doc, platform::CommandRouter& router) {}

}  // namespace commands
