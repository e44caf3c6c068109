#pragma once
// Templates of the time-lapse capture's windows: the capture-area window, the
// capture-range window and the capture settings dialog.
#include "platform/ui/DialogTemplate.h"

namespace resources {
extern const platform::DialogTemplate kCaptureAreaTemplate;      // 165
extern const platform::DialogTemplate kCaptureRangeTemplate;     // 200
extern const platform::DialogTemplate kCaptureSettingsTemplate;  // 202
}  // namespace resources
