// The painting, glass, light diffusion, pyramid, flips, contour extraction commands.
#include "commands/FilterCommands.h"

namespace commands {

void RegisterPaintingGlassCommands(CLumarcDoc& doc, platform::CommandRouter& router) {}

}  // namespace commands
