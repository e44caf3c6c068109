#include "dialogs/renderers/PileRenderers.h"

#include "platform/core/Clamp.h"
#include "platform/core/Random.h"

namespace previews {
namespace {

struct Form {
  bool columns;    // runs go down the columns, bands are groups of columns
  bool farEnd;     // the ramp grows along the run
  bool ownColour;  // brightness pile
};

Form FormOf(PileRenderer r) {
  switch (r) {
    case PileRenderer::kPileRowsPeakRight: return {false, true, false};
    case PileRenderer::kPileRowsPeakLeft: return {false, false, false};
    case PileRenderer::kPileColumnsPeakBottom: return {true, true, false};
    case PileRenderer::kPileColumnsPeakTop: return {true, false, false};
    case PileRenderer::kBrightnessPileRowsPeakRight: return {false, true, true};
    case PileRenderer::kBrightnessPileRowsPeakLeft: return {false, false, true};
    case PileRenderer::kBrightnessPileColumnsPeakBottom: return {true, true, true};
    case PileRenderer::kBrightnessPileColumnsPeakTop: return {true, false, true};
  }
  return {};
}

}  // namespace

PreviewBuffer PilePreview(const PreviewBuffer& in, PileRenderer renderer, int maxRun, double step, int band,
                          int gloss) {
  PreviewBuffer out = in;
  if (in.empty()) return out;
  // A longest run below 2 would never leave the first pixel (and 0 would
  // divide by zero); the sliders start at 2.
  if (maxRun < 2) maxRun = 2;
  if (band < 1) band = 1;
  const Form form = FormOf(renderer);
  // "Along" runs the runs, "across" the bands.
  const int along = form.columns ? in.height : in.width;
  const int across = form.columns ? in.width : in.height;

  // Writes the pixel at (a, line) with ramp multiplier m, its colour from
  // (sourceA, first) or, in a brightness pile, its own.
  auto write = [&](int a, int line, int sourceA, int first, int m) {
    const int x = form.columns ? line : a, y = form.columns ? a : line;
    const int sx = form.ownColour ? x : (form.columns ? first : sourceA);
    const int sy = form.ownColour ? y : (form.columns ? sourceA : first);
    const BYTE* src = in.Pixel(sx, sy);
    BYTE* dst = out.Pixel(x, y);
    for (int c = 0; c < 3; ++c) dst[c] = ClampByte(gloss == 1 ? src[c] + step * m : src[c] - step * m);
  };

  // 1. One pattern of runs per band, drawn afresh from seed 0.
  platform::SeedRandom(0);
  for (long long first = 0; first < across; first += band) {
    const int y0 = static_cast<int>(first);
    const int last = static_cast<int>(first + band < across ? first + band : across);
    int x = 0;
    while (x < along) {
      // 2. The run's length; the first run of a band also draws its offset.
      const int n = platform::Random() % maxRun;
      if (x == 0) {
        const int o = platform::Random() % (n / 2 + 1);
        // 3. The first run takes its colour at the offset and starts its
        //    ramp there.
        if (o < along)
          for (int i = 0; i < n && i < along; ++i)
            for (int line = y0; line < last; ++line) write(i, line, o, y0, form.farEnd ? o + i : o + (n - 1 - i));
      } else {
        // 4. Later runs from their first pixel, cut at the region's edge.
        for (int i = 0; i < n && x + i < along; ++i)
          for (int line = y0; line < last; ++line) write(x + i, line, x, y0, form.farEnd ? i : n - 1 - i);
      }
      x += n;
    }
  }
  return out;
}

}  // namespace previews
