#pragma once
// Preview renderers of the sketch and ink dialog, and the passes its chains
// are made of. Kernels are taken as seen on screen (row 0 weighs the pixels
// above); a convolved region keeps a white border (side - 1) / 2 pixels wide.
// The finishing passes that paint a margin leave the pixels within 10 of the
// region's edges white.
#include "dialogs/renderers/PreviewBuffer.h"

namespace previews {

// 255 minus the kernel's sum (divided, truncated) per channel, clamped: a
// flat area becomes white, dark lines mark where the weighted side is
// brighter.
PreviewBuffer ConvolveInvertedOnce(const PreviewBuffer& in, const short* kernel, int side, int divisor);

// The metal tone curve of the given strength (80 - the brightness slider)
// on every byte; `grey` first turns each pixel grey (0.11 B + 0.59 G + 0.30 R).
PreviewBuffer ToneCurvePass(const PreviewBuffer& in, int strength, bool grey);

// Each pixel replaced by one of its neighbours at most a / 2 away: two draws
// per pixel from the program's generator seeded with 0 (row offset, then
// column offset), the first of the four mirrored positions inside the region,
// always read from the unchanged input. A window below 1 counts as 1.
PreviewBuffer ScatterPixels(const PreviewBuffer& in, int a);

// Levels: each channel v -> (v - low) x 255 / span, rounded to single
// precision, clamped and truncated. `grey` then gives all three channels
// trunc(0.30 R' + 0.11 B' + 0.59 G') of the clamped values before their
// truncation; `margin` paints the margin white.
PreviewBuffer LevelsPass(const PreviewBuffer& in, int low, int span, bool grey, bool margin);

// White where the luma 0.30 R + 0.11 B + 0.59 G, in single precision, is
// above the threshold, black elsewhere; the margin white.
PreviewBuffer ThresholdPass(const PreviewBuffer& in, int threshold);

// The picture seen through the edge image: with Y the luma of the edge pixel,
// each channel c of the picture becomes ((255 - Y) c + 255 Y) / 255, so white
// edges give white and dark ones let the picture through; the margin white.
PreviewBuffer OverlayPass(const PreviewBuffer& picture, const PreviewBuffer& edges);

// The controls of the sketch dialog as the preview reads them.
struct SketchSettings {
  int mode = -1;  // 0..2 ink, 3 trace, 4..6 pencils and pen, 7..9 pastel, charcoal, conte
  int direction = -1;
  int sensitivity = 0;
  int strength = 0;
  int vagueness = 0;   // slider 1068
  int brightness = 0;  // slider 1069
  int crispness = 0;   // slider 1070
};

// The chain of the mode over the region. False for a mode outside 0..9: the
// region is shown as it is.
bool SketchPreview(const PreviewBuffer& region, const SketchSettings& settings, PreviewBuffer& out);

}  // namespace previews
