#pragma once
// Loops shared by the point, colour and noise families: one pass over the
// picture with the row service before each buffer row, and the row service
// that moves the bar by more than one step (grids and bands of rows).
#include <climits>
#include <cstddef>

#include "effects/EffectSupport.h"

namespace effects {

// The full row service, advancing the progress position by `steps` at once.
class RowServiceBy {
 public:
  explicit RowServiceBy(long long steps) {
    platform::FrameServices& f = platform::Frame();
    long long pos = static_cast<long long>(f.GetProgressPos()) + steps;
    if (pos > INT_MAX) pos = INT_MAX;
    if (pos < INT_MIN) pos = INT_MIN;
    f.SetProgressPos(static_cast<int>(pos));
    f.PumpEvents();
    f.DisableFrame();
    f.BeginWaitCursor();
    if (!f.IsProgressVisible()) f.BeginProgress();
  }
  ~RowServiceBy() { platform::Frame().EndWaitCursor(); }
  RowServiceBy(const RowServiceBy&) = delete;
  RowServiceBy& operator=(const RowServiceBy&) = delete;
};

// Calls fn(x, y, src, dst) for every pixel: src is the background pixel and
// dst the record pixel (blue, green, red), buffer rows from the bottom up,
// columns left to right. The record is created when absent.
template <typename Fn>
void MapPixels(CRkImage& img, Fn fn) {
  img.EnsureRecord();
  const std::size_t stride = img.Stride();
  for (int y = 0; y < img.height; ++y) {
    platform::RowService row;
    const BYTE* s = img.backPixels.get() + stride * static_cast<std::size_t>(y);
    BYTE* d = img.recordPixels.get() + stride * static_cast<std::size_t>(y);
    for (int x = 0; x < img.width; ++x, s += 3, d += 3) fn(x, y, s, d);
  }
}

// Copies the background into the record row by row (one row service each).
inline void CopyPassRows(CRkImage& img) {
  MapPixels(img, [](int, int, const BYTE* s, BYTE* d) {
    d[0] = s[0];
    d[1] = s[1];
    d[2] = s[2];
  });
}

}  // namespace effects
