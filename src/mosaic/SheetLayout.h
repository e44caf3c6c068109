#pragma once
// Poster sheets: how many sheets a mosaic needs and how large one sheet and
// one tile on it are, the paper a sheet suits, and where each tile of a sheet
// goes. No Qt here.
#include <string>

namespace mosaic {

struct SheetLayout {
  int sheetsAcross = 0;  // Sa
  int sheetsDown = 0;    // Sd
  int tileWidth = 0;     // tw
  int tileHeight = 0;    // th
  int sheetWidth = 0;    // sw = Ta * tw
  int sheetHeight = 0;   // sh = Td * th
};

enum class LayoutStatus {
  kOk,
  kNoTiles,          // tiles across or down is 0: nothing to compute
  kCountOutOfRange,  // sheets across or down below 1 or above the mosaic's count
  kTooSmall,         // a tile on a sheet would be less than a pixel
};

// cells / perSheet rounded up (the quotient truncated, plus 1 for a remainder).
int SheetCount(int cells, int perSheet);

// The tile size on a sheet whose longer side is longSide, for ta x td tiles of
// cells cellWidth x cellHeight: the longer side gets longSide / tiles, the
// shorter follows the picture's proportion, (A / B * L) truncated, then divided.
void SheetTileSize(int ta, int td, int cellWidth, int cellHeight, int longSide, int& tileWidth, int& tileHeight);

// The whole layout of a mosaic of columns x rows cells.
LayoutStatus ComputeSheetLayout(int columns, int rows, int cellWidth, int cellHeight, int ta, int td, int longSide,
                                SheetLayout& out);

// "最適な用紙サイズ：..." for the long sides that have a paper; empty otherwise.
std::string PaperHint(int longSide);

// Where tile (u, m) of a sheet (u from the left, m from the top) lies on the
// sheet's canvas: its left column and its bottom buffer row.
inline int TileCanvasX(int u, int tileWidth) { return u * tileWidth; }
inline int TileCanvasBufferRow(int m, int tilesDown, int tileHeight) { return (tilesDown - 1 - m) * tileHeight; }

}  // namespace mosaic
