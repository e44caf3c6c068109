#pragma once
// The random polygon mosaic over rows of 24-bit pixels (three bytes each)
// `stride` bytes apart, in whatever order the caller keeps them: the layer
// effects of CRkImage and the preview of their dialog run the same cells.
#include <cstddef>
#include <functional>

#include "platform/core/Types.h"

namespace effects {

// Lays a grid of columns x rows cells, each width / columns + 1 by
// height / rows + 1 pixels, over the rows (the row index is the vertex
// grid's y), jitters its corners from the program's generator seeded with 0
// (x before y, columns outer) and paints each cell's quadrilateral, or its
// two triangles, with the mean of src under it into dst. Pixels no polygon
// covers keep what dst held. A count below 1 counts as 1. cellHook() runs
// before each cell's work. src and dst must not be the same rows.
void RandomPolygonRows(const BYTE* src, BYTE* dst, int width, int height, std::size_t stride, int columns, int rows,
                       bool triangles, const std::function<void()>& cellHook);

}  // namespace effects
