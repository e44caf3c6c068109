#pragma once
// Preview renderers of the bead, circle, crystal and weave dialogs. Each
// lays its cells from the region's top-left pixel, rows downward, with the
// cells of the layer effects (CellMosaicKernels.h): a cell takes the mean of
// the region's pixels under it and paints the part of it inside the region;
// pixels that no cell covers keep their colour.
#include "dialogs/renderers/PreviewBuffer.h"

namespace previews {

// Beads of radius r: with `doubleLayer` first a layer of discs on the rows
// 0, 2r, ... from r / 2, then always the staggered layer on the rows -r, r,
// 3r, ... (starting at 0, 0, r, 0, r, ...) painted on the radius
// r + squareness. Each bead: trunc(mean + light - shade x distance), clamped.
PreviewBuffer PreviewBeads(const PreviewBuffer& in, int r, double light, double shade, int squareness,
                           bool doubleLayer);

// Circles of radius r: squares on the rows 0, 2r, ... (from -r, then 0 on
// odd rows of squares), then discs on the rows r, 3r, ... (from 0, then r),
// each of the mean of its disc (x^2 + y^2 < (r + squareness)^2), truncated;
// a disc with no pixel in the region gives black.
PreviewBuffer PreviewCircles(const PreviewBuffer& in, int r, int squareness);

// The crystal layouts of the four type buttons.
enum class CrystalLayout {
  kType1,     // one pass of diamonds on rows 0, r, 2r, ...
  kUpward,    // "上向き": second pass from the top down
  kDownward,  // "下向き": second pass from the bottom up
  kType4,     // one pass of squares on rows 0, 2r, ..., from r / 2
};
// Diamonds (squares for kType4) of the mean of their (2r + 1)^2 window:
// trunc(mean + light - shade x (|dx| + |dy|)), clamped.
PreviewBuffer PreviewCrystal(const PreviewBuffer& in, CrystalLayout layout, int r, double light, double shade);

// The weave of `mode` (0 vertical-horizontal, 1 diagonal; any other mode
// leaves the region as it is) with the profile of the type button `button`
// (0..11 in the dialog's order "右から" ... "四角錘", dy growing downward):
// trunc(mean + light - profile x shade), clamped.
PreviewBuffer PreviewWeave(const PreviewBuffer& in, int mode, int r, double light, double shade, int button);

}  // namespace previews
