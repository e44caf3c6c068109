#pragma once
// Previews of the spray dialog that build each pixel from one input pixel at
// an offset: the uniform spray (mode 0), cut and block glass (1, 2, 14, 15),
// the sand pictures (3, 20, 21) and the sprays (4 to 8, 26, 28). Each takes
// the region's pixels (rows from the top) and the positions of the dialog's
// sliders, seeds the program's generator with 0 where it draws, and returns
// the result; every sample is read from the input. They run the effects' own
// loops on the region, row 0 of the region standing for buffer row 0 of the
// picture, so the preview shows what the effect does in screen directions.
#include "dialogs/renderers/PreviewBuffer.h"

namespace previews {

// The scatter step: a row offset, then a column offset, both rand() % a -
// a / 2, the first of the four mirrored candidates inside the region.
PreviewBuffer PreviewScatter(const PreviewBuffer& in, int a);
// Offsets trunc(a sin y) down and trunc(a sin x) across, from the region's
// top-left corner; no draws.
PreviewBuffer PreviewCutGlassGrid(const PreviewBuffer& in, int a);
PreviewBuffer PreviewCutGlassHorizontal(const PreviewBuffer& in, int a);  // rows only
PreviewBuffer PreviewCutGlassVertical(const PreviewBuffer& in, int a);    // columns only
// The scatter window ((y + 1) % a) + 1 rows and ((x + 1) % a) + 1 columns.
PreviewBuffer PreviewBlockGlass(const PreviewBuffer& in, int a);
// The scattered sample where it is brighter than the pixel, white elsewhere.
PreviewBuffer PreviewSandPainting(const PreviewBuffer& in, int a);
// The colour where the sample is brighter, white elsewhere.
PreviewBuffer PreviewSandWhiteBase(const PreviewBuffer& in, int a, COLORREF colour);
// The colour where the sample is not brighter, black elsewhere.
PreviewBuffer PreviewSandBlackBase(const PreviewBuffer& in, int a, COLORREF colour);
// One draw c per pixel: along the row, along the column, or on the
// diagonal rising to the right (a step down with a step left) or to the left.
PreviewBuffer PreviewSprayHorizontal(const PreviewBuffer& in, int a);
PreviewBuffer PreviewSprayVertical(const PreviewBuffer& in, int a);
PreviewBuffer PreviewSprayRisingRight(const PreviewBuffer& in, int a);
PreviewBuffer PreviewSprayRisingLeft(const PreviewBuffer& in, int a);
// Along a line at `angle` degrees, a positive angle rising to the right on
// screen.
PreviewBuffer PreviewSprayAngle(const PreviewBuffer& in, int a, int angle);
// Samples darker than the pixel by more than k, white elsewhere.
PreviewBuffer PreviewSprayOutline(const PreviewBuffer& in, int a, int k);
// White where the third draw is even, scattered elsewhere.
PreviewBuffer PreviewSprayWhite(const PreviewBuffer& in, int a);

}  // namespace previews
