#pragma once
// Light diffusion over a plain pixel buffer, shared by the CRkImage light
// diffusions and the preview renderers of their dialogs: rows of 24-bit
// pixels `stride` bytes apart. An offset's row difference dy counts in the
// direction the rows are stored, so a line at angle a in a bottom-up layer
// is the line at -a in a top-down buffer.
#include <cstddef>
#include <vector>

#include "effects/BufferConvolution.h"
#include "platform/core/Types.h"

namespace effects {

// Every src pixel with a channel at or above the threshold spreads each
// channel over the offsets within the radius (dx^2 + dy^2 < radius^2) that
// lie on one of the lines at the given angles (radians; none: every offset
// of the disc): a line of |angle| <= pi/4 holds dy = trunc(dx tan angle),
// a steeper one dx = trunc(dy tan(pi/2 - angle)). With S the spreading value,
// T the target's value in src and d the offset's length, the target of dst
// keeps the larger of its value and trunc((radius - d) (S / radius) +
// (T / radius) d). Pixels no light reaches keep what dst held (the picture
// itself in every use). dst must not be src. The hook runs at the start of
// every row.
void DiffuseBuffer(const BYTE* src, BYTE* dst, int width, int height, std::size_t stride, int radius,
                   const std::vector<double>& angles, BYTE threshold, const RowHook& hook);

}  // namespace effects
