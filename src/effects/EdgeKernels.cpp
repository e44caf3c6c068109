/*
 * Builds the directional edge kernels into two static tables, each filled on first use: one in
 * screen row order, one with rows reversed for the layers. MakeEdge lays out one kernel from a
 * direction's unit step, Index turns direction, sensitivity and strength into a table slot, and
 * both lookups check the triple before returning a pointer into their table, or null.
 */
#include "effects/EdgeKernels.h"

#include <array>
#include <cstddef>

namespace effects {
namespace {

constexpr int kDirections = 9;
constexpr int kMaxSensitivity = 5;

// Unit step from the centre toward the named corner or edge middle, in screen
// rows (down positive) and columns (right positive).
struct Step {
  int row, column;
};
// Indexed by EdgeDirection; entry 4, the centre, is {0, 0} and gets no kernel.
constexpr Step kSteps[kDirections] = {{-1, -1}, {-1, 0}, {-1, 1}, {0, -1}, {0, 0}, {0, 1}, {1, -1}, {1, 0}, {1, 1}};

Kernel MakeEdge(int direction, int s, int t) {
  Kernel k;
  k.side = 2 * s + 1;
  k.divisor = 1;
  k.cells.assign(static_cast<std::size_t>(k.side * k.side), 0);
  const Step step = kSteps[direction];
  // From the named edge (distance s) toward the centre, t cells; each +1
  // mirrored through the centre as -1.
  for (int d = s; d > s - t; --d) {
    // Example: upper right (step {-1, 1}), s = 2, t = 1 gives d = 2, r = 0, c = 4, so cell 4 is
    // +1; its mirror mr = 4, mc = 0 makes cell 20 -1.
    const int r = s + d * step.row, c = s + d * step.column;
    const int mr = s - d * step.row, mc = s - d * step.column;
    k.cells[static_cast<std::size_t>(r * k.side + c)] = 1;
    k.cells[static_cast<std::size_t>(mr * k.side + mc)] = -1;
  }
  return k;
}

// Sensitivity and strength index slots 0..5 directly, so slots with 0, strength above sensitivity
// or the centre direction stay default kernels.
std::size_t Index(int direction, int s, int t) {
  return (static_cast<std::size_t>(direction) * (kMaxSensitivity + 1) + static_cast<std::size_t>(s)) *
             (kMaxSensitivity + 1) +
         static_cast<std::size_t>(t);
}

using Table = std::array<Kernel, kDirections*(kMaxSensitivity + 1) * (kMaxSensitivity + 1)>;

template <bool kLayers>
const Table& Kernels() {
  // The static local is filled once for each of the two instantiations.
  static const Table table = [] {
    Table t;
    for (int d = 0; d < kDirections; ++d) {
      if (d == kEdgeCentre) continue;
      for (int s = 1; s <= kMaxSensitivity; ++s)
        for (int n = 1; n <= s; ++n) {
          const Kernel screen = MakeEdge(d, s, n);
          t[Index(d, s, n)] = kLayers ? RowsReversed(screen) : screen;
        }
    }
    return t;
  }();
  return table;
}

}  // namespace

bool EdgeKernelExists(int direction, int sensitivity, int strength) {
  return direction >= 0 && direction < kDirections && direction != kEdgeCentre && sensitivity >= 1 &&
         sensitivity <= kMaxSensitivity && strength >= 1 && strength <= sensitivity;
}

const Kernel* EdgeKernel(int direction, int sensitivity, int strength) {
  if (!EdgeKernelExists(direction, sensitivity, strength)) return nullptr;
  return &Kernels<false>()[Index(direction, sensitivity, strength)];
}

const Kernel* EdgeKernelForLayers(int direction, int sensitivity, int strength) {
  if (!EdgeKernelExists(direction, sensitivity, strength)) return nullptr;
  return &Kernels<true>()[Index(direction, sensitivity, strength)];
}

}  // namespace effects
