#pragma once
// Convolutions over a plain pixel buffer, shared by the layer effects of
// CRkImage and the preview renderers of the effect dialogs: rows of 24-bit
// pixels (three bytes each) `stride` bytes apart, in whatever order the caller
// keeps them. Kernel row 0 meets the lowest-addressed row of the window and
// column 0 its leftmost column; the kernel is not flipped.
#include <cstddef>
#include <functional>

#include "platform/core/Types.h"

namespace effects {

// Called once at the start of each processed row with the row's index.
using RowHook = std::function<void(int row)>;

// Convolves the inner part of the buffer, the pixels whose whole window lies
// inside it (rows and columns e .. size - e - 1, e = (side - 1) / 2): each
// channel's weighted sum, divided by the divisor with truncation toward zero,
// clamped to 0..255, is stored into dst. Nothing else of dst is written.
// dst may be src: then the pass works in place, and a pixel's window sees the
// values already stored for the rows before it and for the pixels to its left
// in its own row. The hook runs for every row e .. height - e - 1, also when
// the buffer is narrower than the window. A divisor of 0 counts as 1.
void ConvolveInside(const BYTE* src, BYTE* dst, int width, int height, std::size_t stride, const short* kernel,
                    int side, int divisor, const RowHook& hook);

// The unsharp mask over the same inner part: with B the weighted mean of the
// window (as above, before clamping), dst = (amount + 1) x pixel - amount x B,
// truncated toward zero and clamped to 0..255. dst must not be src.
void UnsharpInside(const BYTE* src, BYTE* dst, int width, int height, std::size_t stride, const short* kernel, int side,
                   int divisor, float amount, const RowHook& hook);

// The separable Gaussian blur of CRkImage::GaussianBlur over a whole buffer:
// radius trunc(3 sigma), weights exp(-i^2 / (2 sigma^2)), a horizontal pass
// from src into dst and a vertical pass over that result, each tap outside
// the buffer skipped and the weights normalised over the taps inside; values
// truncated and clamped to 0..255 after each pass. dst may be src.
void GaussianBlurBuffer(const BYTE* src, BYTE* dst, int width, int height, std::size_t stride, double sigma);

}  // namespace effects
