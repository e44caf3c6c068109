#pragma once
// Templates of the photomosaic generator's windows.
#include "platform/ui/DialogTemplate.h"

namespace resources {
extern const platform::DialogTemplate kMosaicSettingsTemplate;  // 209
extern const platform::DialogTemplate kProcessingTemplate;      // 210
}  // namespace resources
