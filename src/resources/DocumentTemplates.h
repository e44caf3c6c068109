#pragma once
// Templates of the dialogs the document and the application own.
#include "platform/ui/DialogTemplate.h"

namespace resources {
extern const platform::DialogTemplate kFillColorTemplate;  // 132
extern const platform::DialogTemplate kAboutTemplate;      // 100
// The panel the BMP open dialog adds under the standard controls.
extern const platform::DialogTemplate kCustomFilePanelTemplate;  // 171
}  // namespace resources
