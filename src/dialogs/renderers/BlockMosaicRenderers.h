#pragma once
// Preview renderers of the chocolate-bar and cylinder dialogs: rectangular
// blocks laid from the region's top-left pixel, in rows (the rows
// staggered) or in columns (the columns staggered), each filled from the
// mean of the region's pixels under it. The layer effects lay their blocks
// from the picture's lower-left corner and stagger them the other way, so
// these are renderers of their own.
#include "dialogs/renderers/PreviewBuffer.h"

namespace previews {

// Chocolate blocks bw x bl with bevels d deep: the truncated mean, the left
// band and the top band (a triangle) raised by `light`, the right band
// (d + 1 columns) and the bottom band (a triangle) lowered by `dark`, in that
// order of painting. Block row (column) n starts at
// (n mod feed) x (bw div feed) - bw (in columns: (n mod feed) x (bl div feed)
// - bl).
PreviewBuffer PreviewChocolate(const PreviewBuffer& in, int bw, int bl, int d, int light, int dark, int feed,
                               bool feedRows);

// Cylinder cells w x l: trunc(mean + light - E x shade), clamped, with
// E = |dx - w / 2| across the width (roundness 1) or |dy - l / 2| along the
// length (roundness 0), dx and dy from the cell's top-left pixel; any other
// roundness leaves the region as it is. Cell row n starts at
// ((n mod feed) x w) / feed - w; cell column n at (n mod feed) x (l / feed) - l.
PreviewBuffer PreviewCylinders(const PreviewBuffer& in, int w, int l, double light, double shade, int roundness,
                               int feed, bool feedRows);

}  // namespace previews
