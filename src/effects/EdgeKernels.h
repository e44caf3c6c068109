#pragma once
// The directional edge kernels of the contour, ink and sketch effects: one
// kernel for each of eight directions, each sensitivity s from 1 to 5 and
// each strength t from 1 to s, 120 in all, built once.
//
// A kernel has the side 2s + 1 and the divisor 1. Seen on screen, its t cells
// of +1 run from the corner or edge middle that the direction names toward
// the centre; the point reflection of each through the centre holds -1, every
// other cell 0. The sum is 0, so a flat area gives 0, and a pixel whose named
// side is brighter than the opposite one gives the difference.
#include "effects/ConvolutionKernels.h"

namespace effects {

// Directions as the dialogs' radio groups count them (group order): the
// centre has no kernel.
enum EdgeDirection : int {
  kEdgeUpperLeft = 0,
  kEdgeUp = 1,
  kEdgeUpperRight = 2,
  kEdgeLeft = 3,
  kEdgeCentre = 4,
  kEdgeRight = 5,
  kEdgeLowerLeft = 6,
  kEdgeDown = 7,
  kEdgeLowerRight = 8,
};

// True for a direction other than the centre, 1 <= sensitivity <= 5 and
// 1 <= strength <= sensitivity.
bool EdgeKernelExists(int direction, int sensitivity, int strength);

// The kernel as seen on screen (row 0 weighs the row above the pixel), for
// the preview renderers; null when it does not exist.
const Kernel* EdgeKernel(int direction, int sensitivity, int strength);

// The same kernel with its rows in reverse order, for the layer convolutions
// of CRkImage, whose rows run from the bottom of the picture; null when it
// does not exist.
const Kernel* EdgeKernelForLayers(int direction, int sensitivity, int strength);

}  // namespace effects
