#pragma once
// The moving spray dialog's preview: the whole picture scaled into the pane,
// scattered as the moving-spray effect does it with the radius scaled to the
// pane. The pane's pixels are kept with their rows from the bottom (row 0
// the bottom row), as the picture's layers keep them, so that the effect's
// loop runs on them unchanged.
#include "dialogs/renderers/PreviewBuffer.h"

namespace previews {

// The scale of the moving spray's pane: min(pw / W, ph / H), the first
// quotient in double precision, the second rounded to single precision, the
// smaller one kept as it is.
double MoveSprayScale(int paneWidth, int paneHeight, int imageWidth, int imageHeight);

// The pane's pixels with the rows turned bottom-up (the dialog's cache).
PreviewBuffer MoveSprayCache(const PreviewBuffer& pane);

// Direction 0 right to left, 1 left to right, 2 top to bottom, 3 bottom to
// top, 4 from the centre, 5 from (cx, cy) (pane column, and pane row counted
// from the bottom; possibly outside); c the scaled radius, below 1 no
// scatter. Reads the bottom-up cache, returns the result with its rows from
// the top, ready for the pane; another direction returns the cache as it is.
PreviewBuffer PreviewMove(const PreviewBuffer& cache, int direction, int cx, int cy, int c);

}  // namespace previews
