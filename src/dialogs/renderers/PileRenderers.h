#pragma once
// Preview renderers of the pile dialog: the pile, random-tile and
// brightness-pile effects on a region of screen pixels (rows from the top).
// Each band of `band` rows (or columns) is cut into runs of rand() % maxRun
// pixels, starting at the top-left; every pixel of a run gets a ramp of
// `step` per pixel added (gloss 1) or subtracted (gloss 0).
#include "dialogs/renderers/PreviewBuffer.h"

namespace previews {

// The eight renderers of the dialog. Rows run left to right, columns top
// to bottom; the ramp peaks at the run's far end (right, bottom) or near end
// (left, top); a pile paints a run from its first pixel in the band's first
// line, a brightness pile keeps every pixel's own colour.
enum class PileRenderer {
  kPileRowsPeakRight,
  kPileRowsPeakLeft,
  kPileColumnsPeakBottom,
  kPileColumnsPeakTop,
  kBrightnessPileRowsPeakRight,
  kBrightnessPileRowsPeakLeft,
  kBrightnessPileColumnsPeakBottom,
  kBrightnessPileColumnsPeakTop,
};

// Seeds the program's generator with 0 first, so that the same settings give
// the same preview at every render.
PreviewBuffer PilePreview(const PreviewBuffer& in, PileRenderer renderer, int maxRun, double step, int band,
                          int gloss);

}  // namespace previews
