// The mosaics commands.
#include "commands/FilterCommands.h"

namespace commands {

void RegisterMosaicCommands(CLumarcDoc& doc, platform::CommandRouter& router) {}

}  // namespace commands
