/*
 * Runs the effects layer's convolutions over a PreviewBuffer and drives the dialog's progress bar
 * around each call, one step per row through the callback. ConvolveOnce and UnsharpOnce write into
 * a buffer filled with 255, so the border pixels the effect does not write stay white.
 * ConvolvePasses filters one working copy in place pass after pass, and only then copies its
 * inside into a white buffer. GaussianPreview reports no progress.
 */
#include "dialogs/renderers/ConvolutionRenderers.h"

#include <algorithm>
#include <cstring>

#include "effects/BufferConvolution.h"

namespace previews {
namespace {

// Copies the inner part of `from` (rows and columns e .. size - e - 1) into
// `to`, which keeps its border.
void CopyInside(const PreviewBuffer& from, PreviewBuffer& to, int e) {
  const int x0 = e, x1 = from.width - e;
  // A region no wider than twice the reach copies nothing and stays all white.
  if (x1 <= x0) return;
  for (int y = e; y < from.height - e; ++y)
    std::memcpy(to.Pixel(x0, y), from.Pixel(x0, y), static_cast<std::size_t>(x1 - x0) * 3);
}

// Side 5 gives 2 and side 3 gives 1; sides 1 and below give 0.
int Reach(int side) { return std::max((side - 1) / 2, 0); }

}  // namespace

PreviewBuffer ConvolveOnce(const PreviewBuffer& in, const short* kernel, int side, int divisor,
                           PreviewProgress& progress) {
  progress.SetRange(0, in.height);
  progress.SetPos(0);
  PreviewBuffer out(in.width, in.height, 255);
  effects::ConvolveInside(in.pixels.data(), out.pixels.data(), in.width, in.height, in.Stride(), kernel, side, divisor,
                          [&progress](int) { progress.Step(); });
  progress.SetPos(in.height);
  return out;
}

PreviewBuffer ConvolvePasses(const PreviewBuffer& in, const short* kernel, int side, int divisor, int passes,
                             PreviewProgress& progress) {
  progress.SetRange(0, passes * in.height);
  progress.SetPos(0);
  PreviewBuffer work = in;
  // Each pass reads and writes the same buffer, so a pass sees the previous pass's result and its
  // own earlier rows.
  for (int pass = 0; pass < passes; ++pass)
    effects::ConvolveInside(work.pixels.data(), work.pixels.data(), work.width, work.height, work.Stride(), kernel,
                            side, divisor, [&progress](int) { progress.Step(); });
  progress.SetPos(passes * in.height);
  PreviewBuffer out(in.width, in.height, 255);
  // Only the inside is kept; the border shows the white of out.
  CopyInside(work, out, Reach(side));
  return out;
}

PreviewBuffer UnsharpOnce(const PreviewBuffer& in, const short* kernel, int side, int divisor, float amount,
                          PreviewProgress& progress) {
  progress.SetRange(0, in.height);
  progress.SetPos(0);
  PreviewBuffer out(in.width, in.height, 255);
  effects::UnsharpInside(in.pixels.data(), out.pixels.data(), in.width, in.height, in.Stride(), kernel, side, divisor,
                         amount, [&progress](int) { progress.Step(); });
  progress.SetPos(in.height);
  return out;
}

PreviewBuffer GaussianPreview(const PreviewBuffer& in, double sigma) {
  PreviewBuffer out(in.width, in.height);
  effects::GaussianBlurBuffer(in.pixels.data(), out.pixels.data(), in.width, in.height, in.Stride(), sigma);
  return out;
}

}  // namespace previews
