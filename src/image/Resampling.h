#pragma once
// The two resamplings of the photomosaic helpers over bare rows: bottom-up
// 24-bit rows padded to 4 bytes, from a source of w0 x h0 into a target of
// w1 x h1 whose every pixel byte they write (the padding is left as it is).
// CRkImage::ResizeAverage and ResizeBilinear run them from the background;
// the poster render from a tile as decoded. Each hands events on (and steps
// the progress bar) row by row as those members do.
#include <cstddef>
#include <vector>

#include "platform/core/Checkpoint.h"
#include "platform/core/Types.h"

namespace resample {

// What the bilinear resampling works with beside its source and target,
// kept from one call to the next by a caller that resamples tile after
// tile.
struct BilinearRows {
  std::vector<std::size_t> left, right;
  std::vector<double> weightLeft, weightRight, values;
  struct Factors {
    int row = -1;
    std::vector<double> left, right;
  };
  Factors lower, upper;
  // Sized for a width w0 resampled to w1 (Bilinear does it too).
  void Prepare(int w0, int w1);
  // The bytes it holds, and those it takes to resample a width w0 to w1.
  std::size_t Bytes() const;
  static std::size_t BytesFor(int w0, int w1);
};

// Block averages (for a reduction). False when the checkpoint, passed every
// row, stopped it part-way, the target then written in part.
bool Average(const BYTE* src, int w0, int h0, BYTE* dst, int w1, int h1, platform::Checkpoint* checkpoint = nullptr);
// Bilinear interpolation, in rows given or of its own.
bool Bilinear(const BYTE* src, int w0, int h0, BYTE* dst, int w1, int h1, BilinearRows* rows = nullptr,
              platform::Checkpoint* checkpoint = nullptr);

}  // namespace resample
