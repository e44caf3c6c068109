#pragma once
// Templates of the poster dialogs: the sheet division and the one-sheet render.
#include "platform/ui/DialogTemplate.h"

namespace resources {
extern const platform::DialogTemplate kDivideSettingTemplate;  // 216
extern const platform::DialogTemplate kRunOneSheetTemplate;    // 217
}  // namespace resources
