#pragma once
// What the generator's run and its tile export share on the screen side: the
// tile list's lines, the current image, the cells of the right view and the
// scaled tiles' temporary files.
#include <string>

#include "platform/core/Types.h"

class CLumarcDoc;

namespace generator {

// Selects the list line of a tile (the newest tile is the top line); nothing
// when the list holds no such line.
void SelectTileLine(int tile);
// Loads a tile's own file at full size as the current image and refits the
// main view; a tile that cannot be loaded leaves an empty image.
void ShowTileAsCurrentImage(CLumarcDoc& doc, int tile);
// Refits, repaints and resizes the scroll range of the main view.
void RefreshMainView();
// The right view's client rectangle of the cell at a column and buffer band.
RECT CellRectInMosaicView(const CLumarcDoc& doc, int column, int band);
// Deletes the scaled tiles' temporary files.
void DeleteTileTemps(CLumarcDoc& doc);
// Hands every waiting event to its window.
void PumpMessages();

}  // namespace generator
