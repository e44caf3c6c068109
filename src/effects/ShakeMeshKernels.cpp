/*
 * Builds the fixed convolution tables, each stored top row first. The six shake tables and the
 * contour ring are built once into function-local statics and returned by reference, while
 * MeshKernel builds a fresh table per call because its divisor varies.
 */
#include "effects/ShakeMeshKernels.h"

#include <array>
#include <cstdlib>
#include <initializer_list>
#include <utility>

namespace effects {
namespace {

// An 11 x 11 table with ones at the given (dx, dy) offsets, dy counted up.
Kernel Taps(std::initializer_list<std::pair<int, int>> taps, int divisor) {
  Kernel k;
  k.side = 11;
  k.divisor = divisor;
  k.cells.assign(121, 0);
  // Row 5 - dy puts positive dy above the centre: (5, 5) lands at row 0, column 10, index 10.
  for (auto [dx, dy] : taps) k.cells[static_cast<std::size_t>((5 - dy) * 11 + (5 + dx))] = 1;
  return k;
}

}  // namespace

const Kernel& ShakeKernel(int direction) {
  static const std::array<Kernel, 6> kernels = {
      Taps({{-5, 0}, {5, 0}}, 2),                     // 水平
      Taps({{0, 5}, {0, -5}}, 2),                     // 垂直
      Taps({{5, 5}, {-5, -5}}, 2),                    // 右斜め
      Taps({{-5, 5}, {5, -5}}, 2),                    // 左斜め
      Taps({{-5, 5}, {5, 5}, {-5, -5}, {5, -5}}, 4),  // 縦横四方
      Taps({{0, 5}, {-5, 0}, {5, 0}, {0, -5}}, 4),    // 斜め四方
  };
  // A static so that the reference returned for an out-of-range direction stays valid.
  static const Kernel none{0, 1, {}};
  if (direction < 0 || direction > 5) return none;
  return kernels[static_cast<std::size_t>(direction)];
}

const Kernel& ContourExtractionKernel() {
  static const Kernel k = [] {
    Kernel r;
    r.side = 7;
    r.divisor = 1;
    r.cells.assign(49, 0);
    for (int row = 0; row < 7; ++row)
      for (int col = 0; col < 7; ++col)
        if (row == 0 || row == 6 || col == 0 || col == 6) r.cells[static_cast<std::size_t>(row * 7 + col)] = -1;
    // Index 24 is row 3, column 3, the centre; +24 balances the 24 ring cells, so the table sums
    // to zero.
    r.cells[24] = 24;
    return r;
  }();
  return k;
}

Kernel MeshKernel(int divisor) {
  Kernel k;
  k.side = 11;
  k.divisor = divisor;
  k.cells.assign(121, 0);
  for (int row = 0; row < 11; ++row)
    for (int col = 0; col < 11; ++col)
      if (row == col || row + col == 10) k.cells[static_cast<std::size_t>(row * 11 + col)] = 1;
  return k;
}

}  // namespace effects
