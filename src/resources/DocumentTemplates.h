#pragma once
// Templates of the dialogs the document and the application own.
#include "platform/ui/DialogTemplate.h"

namespace resources {
extern const platform::DialogTemplate kFillColorTemplate;  // 132
extern const platform::DialogTemplate kAboutTemplate;      // 100
}  // namespace resources
