#pragma once
// The fixed kernels of the background-keeping convolutions and of the shake
// dialog's preview: the six shake kernels, the contour-extraction ring and
// the diagonal mesh. As in ConvolutionKernels.h every table is written as
// seen on screen, top row first; the layer convolutions take them with
// their rows reversed.
#include "effects/ConvolutionKernels.h"

namespace effects {

// Shake direction 0..5 ("水平", "垂直", "右斜め", "左斜め", "縦横四方",
// "斜め四方"): 11 x 11, ones at distance five from the centre, divisor 2 or
// 4. "縦横四方" takes the four corners and "斜め四方" the four edge middles.
// An empty kernel (side 0) outside 0..5.
const Kernel& ShakeKernel(int direction);

// 7 x 7: -1 on the outer ring, +24 in the centre, divisor 1.
const Kernel& ContourExtractionKernel();

// 11 x 11: ones on both diagonals (21 cells), with the given divisor.
Kernel MeshKernel(int divisor);

}  // namespace effects
