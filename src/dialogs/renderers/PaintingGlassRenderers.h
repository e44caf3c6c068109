#pragma once
// Preview renderers of the painting, glass effect, square pyramid and light
// diffusion dialogs. They run the loops of the full-image effects on the
// region's top-down rows, so a cell grid or a block grid is anchored at the
// region's top-left pixel, and a line at angle a on screen is a line at -a
// in the rows (which run downward).
#include <vector>

#include "dialogs/renderers/PreviewBuffer.h"
#include "effects/SortedGlassBuffer.h"

namespace previews {

// The rank filter of the painting: per channel the value of rank `rank` of
// the (2 radius + 1)^2 window; a tap outside the region takes the first
// inside of its reflection through the centre pixel, its column reflected,
// its row reflected, and failing those the nearest pixel of the region. A
// rank outside the window leaves the region as it is.
PreviewBuffer RankPreview(const PreviewBuffer& in, int radius, int rank);

// The glass cells: cw wide and a long, from the region's top-left pixel.
PreviewBuffer GlassPreview(const PreviewBuffer& in, effects::GlassShape shape, int cw, int a);

// The square pyramid of blocks W x L pixels whose apex lies cx pixels right
// of a block's left edge and cy pixels above its bottom.
PreviewBuffer PyramidPreview(const PreviewBuffer& in, int blockWidth, int blockLength, int cx, int cy);

// The light diffusion over the region: a disc without angles, otherwise the
// lines at the given angles in whole degrees as the rows run (downward: the
// dialogs pass the slider angles negated). Pixels with a channel at or
// above the threshold spread. Progress: range 0 to the height from 0, one
// step at the start of each row.
PreviewBuffer DiffusePreview(const PreviewBuffer& in, int radius, const std::vector<int>& angles, int threshold,
                             PreviewProgress& progress);

}  // namespace previews
