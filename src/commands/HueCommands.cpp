// The hue gradients and single hue commands.
#include "commands/FilterCommands.h"

namespace commands {

void RegisterHueCommands(CLumarcDoc& doc, platform::CommandRouter& router) {}

}  // namespace commands
