/*
 * Runs the moving-spray displacement kernels on the pane's pixels kept bottom-up, then turns the
 * result top-down again. MoveSprayCache flips the pane once. PreviewMove copies the cache, lets
 * the chosen kernel write the copy while reading the cache, and flips the copy.
 */
#include "dialogs/renderers/MoveSprayRenderer.h"

#include <algorithm>
#include <cstring>

#include "effects/DisplacementKernels.h"

namespace previews {

namespace displace = effects::displace;

double MoveSprayScale(int paneWidth, int paneHeight, int imageWidth, int imageHeight) {
  // A non-positive picture size would divide by zero; the scale falls back to 1.
  if (imageWidth <= 0 || imageHeight <= 0) return 1.0;
  const double across = static_cast<double>(paneWidth) / imageWidth;
  // Pane 200 x 150 and picture 800 x 600 give 0.25 both ways; only this quotient passes through
  // float.
  const double down = static_cast<float>(static_cast<double>(paneHeight) / imageHeight);
  return across < down ? across : down;
}

namespace {

PreviewBuffer Flipped(const PreviewBuffer& b) {
  PreviewBuffer out(b.width, b.height);
  // Each row is copied whole by stride, row y to row height - 1 - y, so flipping twice restores
  // the rows.
  for (int y = 0; y < b.height; ++y) std::memcpy(out.Pixel(0, b.height - 1 - y), b.Pixel(0, y), b.Stride());
  return out;
}

}  // namespace

PreviewBuffer MoveSprayCache(const PreviewBuffer& pane) { return Flipped(pane); }

PreviewBuffer PreviewMove(const PreviewBuffer& cache, int direction, int cx, int cy, int c) {
  PreviewBuffer out = cache;
  // With an empty cache or an unknown direction no kernel runs, and the copy is flipped like any
  // result.
  if (!cache.empty() && direction >= 0 && direction <= 5) {
    const effects::PixelPlanes p{cache.pixels.data(), out.pixels.data(), cache.width, cache.height, cache.Stride()};
    const effects::NoRows rows;
    // The spray's strength is the scaled radius; below 1 its one draw per
    // pixel is always 0.
    const int size = std::max(c, 1);
    switch (direction) {
      case 0:
        displace::MoveAlong(p, rows, size, displace::Along::kFullAtColumn0);
        break;
      case 1:
        displace::MoveAlong(p, rows, size, displace::Along::kFullAtLastColumn);
        break;
      case 2:
        displace::MoveAlong(p, rows, size, displace::Along::kFullAtRow0);
        break;
      case 3:
        displace::MoveAlong(p, rows, size, displace::Along::kFullAtLastRow);
        break;
      case 4:
        displace::MoveFromCenter(p, rows, size);
        break;
      case 5:
        displace::MoveFromPoint(p, rows, size, cx, cy);
        break;
    }
  }
  return Flipped(out);
}

}  // namespace previews
