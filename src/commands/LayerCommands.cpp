// The layer commands without a menu item commands.
#include "commands/FilterCommands.h"

namespace commands {

void RegisterLayerCommands(CLumarcDoc& doc, platform::CommandRouter& router) {}

}  // namespace commands
