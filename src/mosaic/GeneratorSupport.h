#pragma once
// What the generator's run and its tile export share on the screen side: the
// main view's refresh, the cells of the right view and the event pump.
#include <string>

#include "platform/core/Types.h"

class CLumarcDoc;

namespace generator {

// Refits, repaints and resizes the scroll range of the main view.
void RefreshMainView();
// The right view's client rectangle of the cell at a column and buffer band.
RECT CellRectInMosaicView(const CLumarcDoc& doc, int column, int band);
// Hands every waiting event to its window.
void PumpMessages();

}  // namespace generator
