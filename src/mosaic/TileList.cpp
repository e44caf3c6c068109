#include "document/LumarcDoc.h"
#include "platform/ui/CommandRouter.h"

void RegisterTileListCommands(CLumarcDoc& doc, platform::CommandRouter& router) {}
