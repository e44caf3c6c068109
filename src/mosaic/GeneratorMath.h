#pragma once
// The generator's arithmetic on pixels and names, free of Qt: the colour
// range of the tiles that corrects the picture, the mean colour of the cells,
// placing a tile into its cell (copied or blended with the picture), and the
// names of exported tiles and their row folders.
#include <cstddef>
#include <string>
#include <vector>

#include "platform/core/Types.h"
#include "mosaic/TileNames.h"

namespace mosaic {

// Minimum, maximum and mean of the tiles' mean colours over the enabled
// tiles; the minima start at 255 and the maxima at 0.
struct TileColorRange {
  double minR = 255, maxR = 0, meanR = 0;
  double minG = 255, maxG = 0, meanG = 0;
  double minB = 255, maxB = 0, meanB = 0;
  int count = 0;
};
TileColorRange ComputeTileColorRange(const std::vector<double>& red, const std::vector<double>& green,
                                     const std::vector<double>& blue, const std::vector<int>& enabled);

// Appends the mean red, green and blue of each cell of one band of cells:
// buffer rows y0 .. y0 + cellHeight - 1, cells from x = 0 in steps of
// cellWidth while below mosaicWidth. The picture must hold those rows and
// columns.
void AppendBandMeans(const BYTE* pixels, std::size_t stride, int y0, int cellWidth, int cellHeight, int mosaicWidth,
                     std::vector<double>& red, std::vector<double>& green, std::vector<double>& blue);

// Places a cellWidth x cellHeight tile with its bottom-left pixel at column
// x0, buffer row y0 of the picture. blend = 0 copies the bytes; otherwise
// each channel becomes (1 - a) x tile + a x picture with a = transparency x
// 0.01, clamped and truncated.
void PlaceTile(BYTE* picture, std::size_t pictureStride, const BYTE* tile, int x0, int y0, int cellWidth,
               int cellHeight, int blend, int transparency);

// CellName(column, row) comes from mosaic/TileNames.h.
// A row folder's name: the row as three digits or more.
std::string RowFolderName(int row);

}  // namespace mosaic
