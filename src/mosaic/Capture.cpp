#include "document/LumarcDoc.h"
#include "platform/ui/CommandRouter.h"

void RegisterCaptureCommands(CLumarcDoc& doc, platform::CommandRouter& router) {}
