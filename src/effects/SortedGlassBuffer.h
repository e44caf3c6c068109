#pragma once
// The sorted-glass cells and the square pyramid over a plain pixel buffer,
// shared by the CRkImage effects and the previews of their dialogs: rows of
// 24-bit pixels `stride` bytes apart, walked in index order (the layers keep
// their rows bottom-up, the previews top-down, and each walks its own rows
// from row 0 on; the shapes' pixels come from platform::PolygonRegion).
#include <cstddef>

#include "effects/BufferConvolution.h"
#include "platform/core/Types.h"

namespace effects {

enum class GlassShape { kTriangles, kDiamonds, kHexagons };

// The glass cells of width a and length b: per cell the window's values are
// gathered (mirrored about the cell's corner where they fall outside), each
// channel sorted, and laid back in scan order, ascending into the cell's
// first region and descending into its second. dst must not be src. The
// hook runs at the start of every row of cells with the row's first index.
void GlassCellsBuffer(const BYTE* src, BYTE* dst, int width, int height, std::size_t stride, GlassShape shape, int a,
                      int b, const RowHook& hook);

// The square pyramid of blocks a wide and b long, staggered by half a block
// from block row to block row, the apex at column c of the block and row
// apexRow of it (counted from the block's first row in index order). Each of
// the four facets takes its own pixels sorted per channel; the facets at the
// block's first row fill forward, the others backward. dst must not be src.
// The hook runs at the start of every row of blocks.
void SquarePyramidBuffer(const BYTE* src, BYTE* dst, int width, int height, std::size_t stride, int a, int b, int c,
                         int apexRow, const RowHook& hook);

}  // namespace effects
