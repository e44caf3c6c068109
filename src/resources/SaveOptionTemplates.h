#pragma once
// Templates of the save-option dialogs of the image files.
#include "platform/ui/DialogTemplate.h"

namespace resources {
extern const platform::DialogTemplate kJpegSaveTemplate;  // 167
extern const platform::DialogTemplate kTiffSaveTemplate;  // 168
extern const platform::DialogTemplate kPngSaveTemplate;   // 169
}  // namespace resources
