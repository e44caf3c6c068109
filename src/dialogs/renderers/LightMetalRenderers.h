#pragma once
// Preview renderers of the light-source, metal and liquid dialogs.
#include "dialogs/renderers/PreviewBuffer.h"

namespace previews {

// A light centred on pane column x and pane row y counted from the pane's
// bottom row: the colour inside `inner`, a linear blend from the colour to the
// picture between `inner` and `outer`, the picture beyond. The sphere measures
// the distance sqrt(dx^2 + dy^2), the cross laser sqrt(|dx^2 - dy^2|), which
// is 0 on the two diagonals through the light.
PreviewBuffer PreviewLightSphere(const PreviewBuffer& in, int x, int y, int outer, int inner, COLORREF color);
PreviewBuffer PreviewLightCross(const PreviewBuffer& in, int x, int y, int outer, int inner, COLORREF color);

// A frame of the colour: the left and bottom bands `width` pixels wide, the
// right and top bands one pixel narrower, as the effect draws them.
PreviewBuffer PreviewPictureFrame(const PreviewBuffer& in, int width, COLORREF color);

// The metal tone curve of the strength on every byte, the pixels turned grey
// first when `grey` is set.
PreviewBuffer PreviewToneCurve(const PreviewBuffer& in, int strength, bool grey);

// Molten metal: `passes` passes of the kernel in place over the region, the
// pixels turned grey when `grey` is set, then the metal tone curve of
// toneScale; a white border where the kernel does not fit.
PreviewBuffer PreviewMoltenMetal(const PreviewBuffer& in, const short* kernel, int side, int divisor, int passes,
                                 int toneScale, bool grey);

// Illustration: strength / 255 of the metal tone of each pixel's grey value
// blended with (255 - strength) / 255 of the pixel.
PreviewBuffer PreviewIllustration(const PreviewBuffer& in, int toneScale, int strength);

}  // namespace previews
