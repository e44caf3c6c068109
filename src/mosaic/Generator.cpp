#include "document/LumarcDoc.h"
#include "platform/ui/CommandRouter.h"

void RegisterGeneratorCommands(CLumarcDoc& doc, platform::CommandRouter& router) {}
