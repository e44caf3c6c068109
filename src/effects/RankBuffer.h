#pragma once
// The rank filter over a plain pixel buffer, shared by CRkImage::RankFilter
// and the painting dialog's preview: rows of 24-bit pixels `stride` bytes
// apart, in whatever order the caller keeps them (the window and its
// reflections are the same either way up).
#include <cstddef>

#include "effects/BufferConvolution.h"
#include "platform/core/Types.h"

namespace effects {

// Every pixel of dst takes, per channel, the value of rank `rank` (0 the
// smallest) among the (2 radius + 1)^2 values of its window in src. A tap
// outside the buffer takes the first inside of its reflection through the
// centre pixel, its column reflected only and its row reflected only; a tap
// with none inside (a buffer smaller than the window) the nearest pixel of
// the buffer. dst must not be src. The hook runs at the start of every row.
// Nothing happens unless 0 <= rank < (2 radius + 1)^2 and radius >= 0.
void RankFilterBuffer(const BYTE* src, BYTE* dst, int width, int height, std::size_t stride, int radius, int rank,
                      const RowHook& hook);

}  // namespace effects
