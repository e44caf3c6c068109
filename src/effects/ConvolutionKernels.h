#pragma once
// The square kernels of the blur and sharpen commands and of their previews:
// the five blur kernels, the five sharpen kernels and the nine line kernels
// of the flowing blur. Every table here is written as seen on screen, top row
// first. The preview renderers walk top-down rows and take a table as it is;
// the layer convolutions of CRkImage walk the bottom-up layers and take it
// with its rows reversed (RowsReversed). Symmetric tables read the same both
// ways.
#include <vector>

namespace effects {

struct Kernel {
  int side = 1;              // odd
  int divisor = 1;           // the sum of the cells
  std::vector<short> cells;  // side x side, row by row
  const short* data() const { return cells.data(); }
};

// Blur level 1..5: side 2 level + 1; each cell is 8 minus its distance from
// the centre rounded to the nearest integer. Divisors 64, 156, 264, 376, 472.
const Kernel& BlurKernel(int level);

// Sharpen level 1..5: 3 x 3, the outer cells -1, the centre 14 - level,
// divisor 6 - level. Level 1 is the mildest.
const Kernel& SharpenKernel(int level);

// Line kernel of the flowing blur, angle step 1..9 ("0°", "25°", "45°",
// "75°", "90°", "115°", "135°", "165°", "180°"): 11 x 11, divisor 58, the
// weights 3 4 5 6 7 8 7 6 5 4 3 along a line through the centre.
const Kernel& LineKernel(int step);

// The angle step's label, as the flowing-blur dialog echoes it; empty outside
// 1..9.
const char* LineKernelLabel(int step);

// The same table with its rows in reverse order (for the layer convolutions).
Kernel RowsReversed(const Kernel& kernel);

}  // namespace effects
