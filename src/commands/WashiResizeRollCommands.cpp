// The washi, resize, smooth reduction, rolls commands.
#include "commands/FilterCommands.h"

namespace commands {

void RegisterWashiResizeRollCommands(CLumarcDoc& doc, platform::CommandRouter& router) {}

}  // namespace commands
