#include "document/LumarcDoc.h"
#include "platform/ui/CommandRouter.h"

void RegisterPosterCommands(CLumarcDoc& doc, platform::CommandRouter& router) {}
