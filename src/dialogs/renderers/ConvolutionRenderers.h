#pragma once
// Preview renderers of the blur, sharpen, custom-filter, unsharp-mask and
// flowing-blur dialogs. Kernels are taken as seen on screen: row 0 weighs
// the pixels above. Where a kernel does not fit, the convolving renderers
// leave a white border (side - 1) / 2 pixels wide; a region narrower or lower
// than the kernel comes out white.
#include "dialogs/renderers/PreviewBuffer.h"

namespace previews {

// One pass of the kernel (blur, sharpen and custom-filter previews).
// Progress: range 0 to the height, one step per convolved row, then the
// height. Nothing can watch the bar between two rows, so every renderer here
// steps at the start of a row.
PreviewBuffer ConvolveOnce(const PreviewBuffer& in, const short* kernel, int side, int divisor,
                           PreviewProgress& progress);

// `passes` passes of the kernel, each in place over the result of the one
// before: a pixel sees the already filtered pixels above it and to its left.
// The border keeps its unfiltered values for the taps of later pixels and is
// shown white. Progress: range 0 to passes x height, a step before each
// convolved row, then the whole range.
PreviewBuffer ConvolvePasses(const PreviewBuffer& in, const short* kernel, int side, int divisor, int passes,
                             PreviewProgress& progress);

// The unsharp mask: (amount + 1) x pixel - amount x (weighted mean), the
// mean truncated first; progress as ConvolveOnce.
PreviewBuffer UnsharpOnce(const PreviewBuffer& in, const short* kernel, int side, int divisor, float amount,
                          PreviewProgress& progress);

// The Gaussian blur of sigma pixels over the whole region, taps outside it
// skipped and the weights renormalised (no white border, no progress).
PreviewBuffer GaussianPreview(const PreviewBuffer& in, double sigma);

}  // namespace previews
