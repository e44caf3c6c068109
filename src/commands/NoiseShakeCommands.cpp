// The noise, shake and brightness extremes commands.
#include "commands/FilterCommands.h"

namespace commands {

void RegisterNoiseShakeCommands(CLumarcDoc& doc, platform::CommandRouter& router) {}

}  // namespace commands
