#pragma once
// Previews of the spray dialog for the lines and random tiles (modes 9, 10,
// 12, 13), the oil painting (11), the full-area noise (16, 17) and the edge
// drawings (18, 19, 27). Each takes the region's pixels (rows from the top)
// and the positions of the dialog's sliders and returns the result; the
// output starts as a copy of the input and every sample is read from the
// input. All but mode 13 run the effects' own loops on the region.
#include "dialogs/renderers/PreviewBuffer.h"

namespace previews {

// Runs of length rand() % m along each row (each column), every run in the
// colour of its first pixel; the first run of a line takes a random pixel
// of its own extent.
PreviewBuffer PreviewLineHorizontal(const PreviewBuffer& in, int m);
PreviewBuffer PreviewLineVertical(const PreviewBuffer& in, int m);
// The same along bands of `band` rows, every run in the colour of the
// band's top row.
PreviewBuffer PreviewRandomHorizontal(const PreviewBuffer& in, int m, int band);
// Runs down bands of `band` columns in the colour of the band's first
// column; in the leftmost band every run takes a random pixel of its start
// row instead, drawn right after its length.
PreviewBuffer PreviewRandomVertical(const PreviewBuffer& in, int m, int band);
// The colour of the first cell of the most frequent level (luma / q) in the
// (2r + 1)-square window, reflected about the centre pixel at the region's
// edges and kept inside the region where even that falls outside.
PreviewBuffer PreviewOilPainting(const PreviewBuffer& in, int r, int q);
// Every channel moved by n up or down, the sign flipping at odd draws; a
// draw per channel, or one per pixel for all three.
PreviewBuffer PreviewNoiseColor(const PreviewBuffer& in, int n);
PreviewBuffer PreviewNoiseGray(const PreviewBuffer& in, int n);
// Each pixel against its lower-right neighbour (luma 0.11 B + 0.59 G +
// 0.33 R): where they differ by at least t, the darker plus d, or the
// colour; the last row and column kept.
PreviewBuffer PreviewEdgeShaded(const PreviewBuffer& in, int t, int d);
PreviewBuffer PreviewEdgeInColor(const PreviewBuffer& in, int t, COLORREF colour);
// White where some channel's exclusive or with the neighbour is below t.
PreviewBuffer PreviewEdgeInImageColor(const PreviewBuffer& in, int t);

}  // namespace previews
