// The rotations, half mirrors, edges, colour filters, Gaussian blur commands.
#include "commands/FilterCommands.h"

namespace commands {

void RegisterRotationEdgeColorCommands(CLumarcDoc& doc, platform::CommandRouter& router) {}

}  // namespace commands
