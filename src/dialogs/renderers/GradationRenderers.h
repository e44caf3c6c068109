#pragma once
// Preview renderers of the colour gradation dialog: the two-colour filter, the
// gradations over the picture's luma and the fade-outs, each on the whole
// picture scaled into the pane (rows from the top, x from the left). c1 and c2
// are the dialog's first and second colours, r its ratio (slider x 0.01).
// Every value is computed in double and clamped with ClampByte (above 255 is
// 255; anything not at least 0, a NaN from a zero divisor included, is 0).
#include "dialogs/renderers/PreviewBuffer.h"

namespace previews {

// Each channel (c1 P + c2 (255 - P)) x (1/255) with the luma P: colour 1 on
// the bright pixels, colour 2 on the dark ones.
PreviewBuffer PreviewTwoColors(const PreviewBuffer& in, COLORREF c1, COLORREF c2);

// Linear gradations: colour 1 at the left (top) edge, colour 2 at the right
// (bottom) edge; the black base multiplies the mix into the luma, the white
// base its complement into the complement of the luma.
PreviewBuffer PreviewLeftToRightBlackBase(const PreviewBuffer& in, COLORREF c1, COLORREF c2, double r);
PreviewBuffer PreviewLeftToRightWhiteBase(const PreviewBuffer& in, COLORREF c1, COLORREF c2, double r);
PreviewBuffer PreviewTopToBottomBlackBase(const PreviewBuffer& in, COLORREF c1, COLORREF c2, double r);
PreviewBuffer PreviewTopToBottomWhiteBase(const PreviewBuffer& in, COLORREF c1, COLORREF c2, double r);

// Distance gradations about (cx, cy) in pane pixels: colour 1 at the centre,
// colour 2 at r times the reach, and on beyond it until the clamp.
PreviewBuffer PreviewRadialBlackBase(const PreviewBuffer& in, COLORREF c1, COLORREF c2, int cx, int cy, double r);
PreviewBuffer PreviewRadialWhiteBase(const PreviewBuffer& in, COLORREF c1, COLORREF c2, int cx, int cy, double r);
PreviewBuffer PreviewCenterLeftRightBlackBase(const PreviewBuffer& in, COLORREF c1, COLORREF c2, int cx, int cy,
                                              double r);
PreviewBuffer PreviewCenterLeftRightWhiteBase(const PreviewBuffer& in, COLORREF c1, COLORREF c2, int cx, int cy,
                                              double r);
PreviewBuffer PreviewCenterUpDownBlackBase(const PreviewBuffer& in, COLORREF c1, COLORREF c2, int cx, int cy, double r);
PreviewBuffer PreviewCenterUpDownWhiteBase(const PreviewBuffer& in, COLORREF c1, COLORREF c2, int cx, int cy, double r);
PreviewBuffer PreviewSquareBlackBase(const PreviewBuffer& in, COLORREF c1, COLORREF c2, int cx, int cy, double r);
PreviewBuffer PreviewSquareWhiteBase(const PreviewBuffer& in, COLORREF c1, COLORREF c2, int cx, int cy, double r);

// Fade-outs into colour 2: the picture stays at the side opposite the named
// one (or at the centre) and turns into the colour towards the named side.
PreviewBuffer PreviewFadeOutRight(const PreviewBuffer& in, COLORREF c2, double r);
PreviewBuffer PreviewFadeOutDown(const PreviewBuffer& in, COLORREF c2, double r);
PreviewBuffer PreviewFadeOutLeft(const PreviewBuffer& in, COLORREF c2, double r);
PreviewBuffer PreviewFadeOutUp(const PreviewBuffer& in, COLORREF c2, double r);
PreviewBuffer PreviewFadeOutCircle(const PreviewBuffer& in, COLORREF c2, int cx, int cy, double r);

}  // namespace previews
