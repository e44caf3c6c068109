// The light sources, frame, metal, liquid commands.
#include "commands/FilterCommands.h"

namespace commands {

void RegisterLightMetalCommands(CLumarcDoc& doc, platform::CommandRouter& router) {}

}  // namespace commands
