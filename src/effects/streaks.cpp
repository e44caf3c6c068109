// Streaks: strips of `band` lines smeared into runs of random length, each run
// in the colour of one pixel of the strip's first line.
#include <cstring>

#include "effects/EffectSupport.h"

using effects::PixelOffset;

namespace {

// alongColumns: runs go up the buffer rows in strips of columns.
void Streaks(CRkImage& img, bool alongColumns, int maxRun, int band) {
  // Runs of draw % 1 are all empty and would never reach the edge; a zero
  // remainder is undefined. Two is the smallest count that makes progress.
  if (maxRun < 2) maxRun = 2;
  if (band < 1) band = 1;
  img.EnsureRecord();
  platform::SeedRandom(0);
  const std::size_t stride = img.Stride();
  const int alongSize = alongColumns ? img.height : img.width;
  const int acrossSize = alongColumns ? img.width : img.height;

  // Paints positions [from, to) of the strip starting at line `first` in the
  // colour found at position `source` of that line.
  auto paint = [&](int first, long long from, long long to, int source) {
    const int sx = alongColumns ? first : source;
    const int sy = alongColumns ? source : first;
    BYTE colour[3];
    std::memcpy(colour, img.backPixels.get() + PixelOffset(stride, sx, sy), 3);
    for (long long along = from; along < to && along < alongSize; ++along) {
      for (long long line = first; line < static_cast<long long>(first) + band && line < acrossSize; ++line) {
        const int x = static_cast<int>(alongColumns ? line : along);
        const int y = static_cast<int>(alongColumns ? along : line);
        std::memcpy(img.recordPixels.get() + PixelOffset(stride, x, y), colour, 3);
      }
    }
  };

  for (long long first = 0; first < acrossSize; first += band) {
    platform::RowService row(platform::RowVariant::kFull, band);
    const int line = static_cast<int>(first);
    int pos = 0;
    while (pos < alongSize) {
      const int length = platform::Random() % maxRun;
      if (pos == 0) {
        // The strip's first run takes a random pixel of its own extent.
        const int s = platform::Random() % (length + 1);
        if (s < alongSize) paint(line, 0, length, s);
      } else {
        paint(line, pos, static_cast<long long>(pos) + length, pos);
      }
      pos += length;
    }
  }
}

}  // namespace

void CRkImage::StreaksHorizontal(int maxRun, int band) { Streaks(*this, false, maxRun, band); }

void CRkImage::StreaksVertical(int maxRun, int band) { Streaks(*this, true, maxRun, band); }
