/*
 * Wraps the full-image buffer effects for the painting, glass, pyramid and diffusion previews.
 * Each copies the region into the output and returns the copy untouched for an empty region.
 * Otherwise the effect reads the input and writes the copy, using the region's own stride and an
 * empty or progress-stepping row callback.
 */
#include "dialogs/renderers/PaintingGlassRenderers.h"

#include "effects/DiffusionBuffer.h"
#include "effects/RankBuffer.h"

namespace previews {

PreviewBuffer RankPreview(const PreviewBuffer& in, int radius, int rank) {
  PreviewBuffer out = in;
  if (in.empty()) return out;
  effects::RankFilterBuffer(in.pixels.data(), out.pixels.data(), in.width, in.height, in.Stride(), radius, rank, {});
  return out;
}

PreviewBuffer GlassPreview(const PreviewBuffer& in, effects::GlassShape shape, int cw, int a) {
  PreviewBuffer out = in;
  if (in.empty()) return out;
  effects::GlassCellsBuffer(in.pixels.data(), out.pixels.data(), in.width, in.height, in.Stride(), shape, cw, a, {});
  return out;
}

PreviewBuffer PyramidPreview(const PreviewBuffer& in, int blockWidth, int blockLength, int cx, int cy) {
  PreviewBuffer out = in;
  if (in.empty()) return out;
  // The rows run downward: the apex lies blockLength - cy rows below the
  // block's top row.
  effects::SquarePyramidBuffer(in.pixels.data(), out.pixels.data(), in.width, in.height, in.Stride(), blockWidth,
                               blockLength, cx, blockLength - cy, {});
  return out;
}

PreviewBuffer DiffusePreview(const PreviewBuffer& in, int radius, const std::vector<int>& angles, int threshold,
                             PreviewProgress& progress) {
  // The bar is reset before the empty and threshold checks, so every call restarts it.
  progress.SetRange(0, in.height);
  progress.SetPos(0);
  std::vector<double> radians;
  // 0.00555… is 1/180, so 90 degrees becomes pi / 2.
  for (int a : angles) radians.push_back(a * 3.14159265358979 * 0.005555555555555556);
  PreviewBuffer out = in;
  // The sliders keep the threshold to a byte; above it nothing is bright.
  if (in.empty() || threshold > 255) return out;
  effects::DiffuseBuffer(in.pixels.data(), out.pixels.data(), in.width, in.height, in.Stride(), radius, radians,
                         static_cast<BYTE>(threshold < 0 ? 0 : threshold), [&progress](int) { progress.Step(); });
  return out;
}

}  // namespace previews
