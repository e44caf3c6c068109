#pragma once
// The rank filter over rows of 24-bit pixels (three bytes each) `stride`
// bytes apart, in whatever order the caller keeps them: the layer effect of
// CRkImage and the washi dialog's preview run the same windows.
#include <cstddef>
#include <functional>

#include "platform/core/Types.h"

namespace effects {

// Per pixel and channel, the value of the given rank (0 the smallest) among
// the (2 radius + 1)^2 values of the window around it in src, written to dst
// (not the same rows). The window's columns are the outer loop, its rows the
// inner. A tap outside the rows takes the first inside of the tap reflected
// through the centre, the column reflected, the row reflected; when none is
// inside (a window larger than the picture), the nearest pixel of the
// picture. Nothing is written when rank is not below the window's size.
// rowHook(row) runs before each row's work.
void RankFilterRows(const BYTE* src, BYTE* dst, int width, int height, std::size_t stride, int radius, int rank,
                    const std::function<void(int row)>& rowHook);

}  // namespace effects
