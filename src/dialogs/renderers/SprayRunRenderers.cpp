/*
 * Wraps the streak, oil-painting, noise and edge kernels as preview renderers. Run copies the
 * input and hands the kernel a view that reads the input and writes the copy. The line previews
 * call Streaks with a band of 1, and the random previews call it with the slider's band.
 * PreviewRandomVertical uses its own loop instead, seeded with 0, so repeated calls give the same
 * tiles.
 */
#include "dialogs/renderers/SprayRunRenderers.h"

#include <cstring>

#include "effects/NoiseEdgeKernels.h"
#include "effects/OilPaintingKernel.h"
#include "effects/StreakKernel.h"

namespace previews {

using effects::NoRows;
using effects::PixelPlanes;

namespace {

template <typename Fn>
PreviewBuffer Run(const PreviewBuffer& in, Fn fn) {
  PreviewBuffer out = in;
  if (in.empty()) return out;
  fn(PixelPlanes{in.pixels.data(), out.pixels.data(), in.width, in.height, in.Stride()});
  return out;
}

}  // namespace

PreviewBuffer PreviewLineHorizontal(const PreviewBuffer& in, int m) {
  return Run(in, [m](const PixelPlanes& p) { effects::Streaks(p, NoRows{}, false, m, 1); });
}

PreviewBuffer PreviewLineVertical(const PreviewBuffer& in, int m) {
  return Run(in, [m](const PixelPlanes& p) { effects::Streaks(p, NoRows{}, true, m, 1); });
}

PreviewBuffer PreviewRandomHorizontal(const PreviewBuffer& in, int m, int band) {
  return Run(in, [m, band](const PixelPlanes& p) { effects::Streaks(p, NoRows{}, false, m, band); });
}

PreviewBuffer PreviewRandomVertical(const PreviewBuffer& in, int m, int band) {
  // As the horizontal streaks, lengths below 2 would never end a band.
  if (m < 2) m = 2;
  // A band of 0 would never advance s, and the outer loop would not end.
  if (band < 1) band = 1;
  return Run(in, [m, band](const PixelPlanes& p) {
    platform::SeedRandom(0);
    // s is long long so that s + band cannot overflow int when band is large.
    for (long long s = 0; s < p.width; s += band) {
      for (int y = 0; y < p.height;) {
        // A length of 0 leaves y unchanged, so the loop draws again at the same row.
        const int length = platform::Random() % m;
        // The leftmost band samples a random column of the run's start row,
        // the others their own first column.
        long long source = s;
        if (s == 0) {
          // The source column lies in [0, length]. With width 3 and length 5, a draw of 4 skips
          // the run, and those rows keep their input pixels.
          source = platform::Random() % (length + 1);
          if (source >= p.width) {
            y += length;
            continue;
          }
        }
        BYTE colour[3];
        // The colour is copied from the input, so runs already written never feed later samples.
        std::memcpy(colour, p.In(static_cast<int>(source), y), 3);
        // With width 10 and band 4, the last band starts at 8 and writes only columns 8 and 9.
        // Rows stop at the region's height.
        for (long long k = 0; k < length && y + k < p.height; ++k)
          for (long long j = s; j < s + band && j < p.width; ++j)
            std::memcpy(p.Out(static_cast<int>(j), static_cast<int>(y + k)), colour, 3);
        y += length;
      }
    }
  });
}

PreviewBuffer PreviewOilPainting(const PreviewBuffer& in, int r, int q) {
  return Run(in, [r, q](const PixelPlanes& p) { effects::OilPainting(p, NoRows{}, r, q); });
}

PreviewBuffer PreviewNoiseColor(const PreviewBuffer& in, int n) {
  return Run(in, [n](const PixelPlanes& p) { effects::SignedNoise(p, NoRows{}, n, false); });
}

PreviewBuffer PreviewNoiseGray(const PreviewBuffer& in, int n) {
  return Run(in, [n](const PixelPlanes& p) { effects::SignedNoise(p, NoRows{}, n, true); });
}

PreviewBuffer PreviewEdgeShaded(const PreviewBuffer& in, int t, int d) {
  return Run(in, [t, d](const PixelPlanes& p) { effects::EdgeShaded(p, NoRows{}, t, d); });
}

PreviewBuffer PreviewEdgeInColor(const PreviewBuffer& in, int t, COLORREF colour) {
  return Run(in, [t, colour](const PixelPlanes& p) { effects::EdgeInColor(p, NoRows{}, t, colour); });
}

PreviewBuffer PreviewEdgeInImageColor(const PreviewBuffer& in, int t) {
  return Run(in, [t](const PixelPlanes& p) { effects::EdgeInImageColor(p, NoRows{}, t); });
}

}  // namespace previews
