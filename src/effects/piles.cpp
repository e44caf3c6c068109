// Piles and brightness piles: bands of lines cut into runs of random length,
// each run given a brightness ramp, so that the picture looks stacked from
// sticks, bricks or tiles. A pile paints a whole run in the colour of its first
// pixel; a brightness pile keeps every pixel's colour and adds only the ramp.
#include "effects/EffectSupport.h"

using effects::PixelOffset;

namespace {

struct PileShape {
  bool alongColumns;  // runs go up the buffer rows in bands of columns
  bool peakAtStart;   // largest change at the run's first line (left, bottom)
  bool ownColour;     // brightness pile: each pixel keeps its own colour
};

// One pile, walking bands of `band` lines across the picture. "Along" is the
// direction of the runs (columns for the row forms), "across" the direction of
// the bands.
void Pile(CRkImage& img, PileShape shape, int maxRun, double step, int band, int brighten) {
  // Runs of draw % 1 are all empty and would never reach the edge; a zero
  // remainder is undefined. Two is the smallest count that makes progress.
  if (maxRun < 2) maxRun = 2;
  if (band < 1) band = 1;
  img.EnsureRecord();
  platform::SeedRandom(0);
  const std::size_t stride = img.Stride();
  const int alongSize = shape.alongColumns ? img.height : img.width;
  const int acrossSize = shape.alongColumns ? img.width : img.height;

  // Writes ramp index k at position `along` for every line of the band, with
  // the run's colour taken at `sourceAlong` of the band's first line.
  auto paint = [&](int first, int along, int sourceAlong, int k) {
    const double ramp = k * step;
    for (int line = first; line < static_cast<long long>(first) + band && line < acrossSize; ++line) {
      const int x = shape.alongColumns ? line : along;
      const int y = shape.alongColumns ? along : line;
      const int sx = shape.ownColour ? x : (shape.alongColumns ? first : sourceAlong);
      const int sy = shape.ownColour ? y : (shape.alongColumns ? sourceAlong : first);
      const BYTE* src = img.backPixels.get() + PixelOffset(stride, sx, sy);
      BYTE* dst = img.recordPixels.get() + PixelOffset(stride, x, y);
      for (int c = 0; c < 3; ++c) dst[c] = ClampByte(brighten ? src[c] + ramp : src[c] - ramp);
    }
  };

  for (long long first = 0; first < acrossSize; first += band) {
    platform::RowService row(platform::RowVariant::kFull, band);
    const int line = static_cast<int>(first);
    int pos = 0;
    while (pos < alongSize) {
      const int length = platform::Random() % maxRun;
      if (pos > 0) {
        for (int k = 0; k < length; ++k) {
          const int at = shape.peakAtStart ? pos + length - 1 - k : pos + k;
          if (at >= 0 && at < alongSize) paint(line, at, pos, k);
        }
      } else {
        // The band's first run takes its colour from a random place in its
        // first half and starts its ramp there.
        const int d = platform::Random() % (length / 2 + 1);
        if (d < alongSize) {
          for (int j = 0; j < length; ++j) {
            const int at = shape.peakAtStart ? length - 1 - j : j;
            if (at >= 0 && at < alongSize) paint(line, at, d, d + j);
          }
        }
      }
      pos += length;
    }
  }
}

constexpr PileShape kRowsPeakLeft{false, true, false};
constexpr PileShape kRowsPeakRight{false, false, false};
constexpr PileShape kColumnsPeakTop{true, false, false};
constexpr PileShape kColumnsPeakBottom{true, true, false};

PileShape Own(PileShape s) {
  s.ownColour = true;
  return s;
}

}  // namespace

void CRkImage::PileRowsPeakLeft(int maxRun, double step, int band, int brighten) {
  Pile(*this, kRowsPeakLeft, maxRun, step, band, brighten);
}

void CRkImage::PileRowsPeakRight(int maxRun, double step, int band, int brighten) {
  Pile(*this, kRowsPeakRight, maxRun, step, band, brighten);
}

void CRkImage::PileColumnsPeakTop(int maxRun, double step, int band, int brighten) {
  Pile(*this, kColumnsPeakTop, maxRun, step, band, brighten);
}

void CRkImage::PileColumnsPeakBottom(int maxRun, double step, int band, int brighten) {
  Pile(*this, kColumnsPeakBottom, maxRun, step, band, brighten);
}

void CRkImage::BrightnessPileRowsPeakLeft(int maxRun, double step, int band, int brighten) {
  Pile(*this, Own(kRowsPeakLeft), maxRun, step, band, brighten);
}

void CRkImage::BrightnessPileRowsPeakRight(int maxRun, double step, int band, int brighten) {
  Pile(*this, Own(kRowsPeakRight), maxRun, step, band, brighten);
}

void CRkImage::BrightnessPileColumnsPeakTop(int maxRun, double step, int band, int brighten) {
  Pile(*this, Own(kColumnsPeakTop), maxRun, step, band, brighten);
}

void CRkImage::BrightnessPileColumnsPeakBottom(int maxRun, double step, int band, int brighten) {
  Pile(*this, Own(kColumnsPeakBottom), maxRun, step, band, brighten);
}
