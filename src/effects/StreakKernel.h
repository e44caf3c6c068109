#pragma once
// Streaks over pixel planes: strips of `band` lines, from line 0 on, smeared
// into runs of random length, each run in the colour of one pixel of the
// strip's first line. Shared by CRkImage::StreaksHorizontal and
// StreaksVertical and the line and random-tile previews of the spray dialog.
#include <cstring>

#include "effects/PixelPlanes.h"

namespace effects {

// alongColumns: the runs go along the columns (down the rows) in strips of
// columns; otherwise along the rows in strips of rows. One row start per
// strip, moving the bar by the strip's width.
template <typename Rows>
void Streaks(const PixelPlanes& p, Rows rows, bool alongColumns, int maxRun, int band) {
  // Runs of draw % 1 are all empty and would never reach the edge; a zero
  // remainder is undefined. Two is the smallest count that makes progress.
  if (maxRun < 2) maxRun = 2;
  if (band < 1) band = 1;
  platform::SeedRandom(0);
  const int alongSize = alongColumns ? p.height : p.width;
  const int acrossSize = alongColumns ? p.width : p.height;

  // Paints positions [from, to) of the strip starting at line `first` in the
  // colour found at position `source` of that line.
  auto paint = [&](int first, long long from, long long to, int source) {
    BYTE colour[3];
    std::memcpy(colour, alongColumns ? p.In(first, source) : p.In(source, first), 3);
    for (long long along = from; along < to && along < alongSize; ++along) {
      for (long long line = first; line < static_cast<long long>(first) + band && line < acrossSize; ++line) {
        const int x = static_cast<int>(alongColumns ? line : along);
        const int y = static_cast<int>(alongColumns ? along : line);
        std::memcpy(p.Out(x, y), colour, 3);
      }
    }
  };

  for (long long first = 0; first < acrossSize; first += band) {
    [[maybe_unused]] auto row = rows(band);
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

}  // namespace effects
