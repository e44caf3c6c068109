// The two-colour dialog: colour filter, gradients, fade-outs commands.
#include "commands/FilterCommands.h"

namespace commands {

void RegisterTwoColorCommands(CLumarcDoc& doc, platform::CommandRouter& router) {}

}  // namespace commands
