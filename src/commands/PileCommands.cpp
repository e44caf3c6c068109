// The piles, random tiles, brightness piles commands.
#include "commands/FilterCommands.h"

namespace commands {

void RegisterPileCommands(CLumarcDoc& doc, platform::CommandRouter& router) {}

}  // namespace commands
