/*
 * Builds each kind of kernel once, on the first call of its accessor, into a static table of ten
 * whose unfilled entries are never returned, because Pick clamps every index into the filled
 * range. The accessors return references into those tables; RowsReversed returns an owned copy
 * with its rows flipped.
 */
#include "effects/ConvolutionKernels.h"

#include <array>
#include <cmath>
#include <cstdlib>
#include <utility>

namespace effects {
namespace {

Kernel MakeBlur(int level) {
  Kernel k;
  k.side = 2 * level + 1;
  k.cells.resize(static_cast<std::size_t>(k.side * k.side));
  k.divisor = 0;
  for (int r = 0; r < k.side; ++r)
    for (int c = 0; c < k.side; ++c) {
      const int dy = r - level, dx = c - level;
      // No distance between cells of a grid lies exactly halfway.
      const short v = static_cast<short>(8 - std::lround(std::sqrt(static_cast<double>(dx * dx + dy * dy))));
      k.cells[static_cast<std::size_t>(r * k.side + c)] = v;
      // The divisor is the sum of the cells. At level 1 the centre is 8 and all eight neighbours
      // lie at distance 1 or 1.41, which both round to 1, so the sum is 8 + 8 x 7 = 64.
      k.divisor += v;
    }
  return k;
}

Kernel MakeSharpen(int level) {
  Kernel k;
  k.side = 3;
  k.cells.assign(9, -1);
  k.cells[4] = static_cast<short>(14 - level);
  // The eight cells of -1 plus the centre 14 - level sum to 6 - level, so a flat area keeps its
  // value; level 5 divides by 1.
  k.divisor = 6 - level;
  return k;
}

// sign(i) * floor(|i| / 2)
int Half(int i) { return i < 0 ? -(-i / 2) : i / 2; }

// The cell of step i along the line of an angle step: columns to the right
// of the centre and rows above it, with g = sign(i) floor(|i| / 2).
std::pair<int, int> LineCell(int step, int i) {
  const int g = Half(i);
  // Entry 0 is never read, and steps 1 and 9 give the same horizontal line (i, 0).
  const std::pair<int, int> cells[10] = {{0, 0}, {i, 0},  {i, g},  {i, i},  {g, i},
                                         {0, i}, {-g, i}, {-i, i}, {i, -g}, {i, 0}};
  return cells[step];
}

Kernel MakeLine(int step) {
  Kernel k;
  k.side = 11;
  k.divisor = 58;
  k.cells.assign(121, 0);
  for (int i = -5; i <= 5; ++i) {
    const auto [dx, dy] = LineCell(step, i);
    // Row 5 - dy puts positive dy above the centre. The weights fall from 8 at the centre to 3 at
    // i = +-5, summing to 58.
    k.cells[static_cast<std::size_t>((5 - dy) * 11 + (5 + dx))] = static_cast<short>(8 - std::abs(i));
  }
  return k;
}

// The dialogs keep every level in range; anything else takes the nearest.
const Kernel& Pick(const std::array<Kernel, 10>& table, int index, int low, int high) {
  return table[static_cast<std::size_t>(index < low ? low : (index > high ? high : index))];
}

}  // namespace

const Kernel& BlurKernel(int level) {
  static const std::array<Kernel, 10> table = [] {
    std::array<Kernel, 10> t;
    for (int v = 1; v <= 5; ++v) t[static_cast<std::size_t>(v)] = MakeBlur(v);
    return t;
  }();
  return Pick(table, level, 1, 5);
}

const Kernel& SharpenKernel(int level) {
  static const std::array<Kernel, 10> table = [] {
    std::array<Kernel, 10> t;
    for (int v = 1; v <= 5; ++v) t[static_cast<std::size_t>(v)] = MakeSharpen(v);
    return t;
  }();
  return Pick(table, level, 1, 5);
}

const Kernel& LineKernel(int step) {
  static const std::array<Kernel, 10> table = [] {
    std::array<Kernel, 10> t;
    for (int a = 1; a <= 9; ++a) t[static_cast<std::size_t>(a)] = MakeLine(a);
    return t;
  }();
  return Pick(table, step, 1, 9);
}

const char* LineKernelLabel(int step) {
  static const char* const labels[] = {"0°", "25°", "45°", "75°", "90°", "115°", "135°", "165°", "180°"};
  // Outside 1..9 the label is empty rather than clamped like the kernel.
  return step >= 1 && step <= 9 ? labels[step - 1] : "";
}

Kernel RowsReversed(const Kernel& kernel) {
  // Side and divisor carry over; only the cells move, row r taking row side - 1 - r.
  Kernel out = kernel;
  for (int r = 0; r < kernel.side; ++r)
    for (int c = 0; c < kernel.side; ++c)
      out.cells[static_cast<std::size_t>(r * kernel.side + c)] =
          kernel.cells[static_cast<std::size_t>((kernel.side - 1 - r) * kernel.side + c)];
  return out;
}

}  // namespace effects
