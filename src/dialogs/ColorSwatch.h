#pragma once
// A colour swatch of a dialog: the pane's pixels inside a one-pixel border
// take the colour; the border stays the pane's own.
#include "platform/core/Types.h"

namespace platform {
class Dialog;
}

void PaintSwatch(platform::Dialog& dialog, int paneId, COLORREF color);
