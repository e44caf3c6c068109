/*
 * Works out poster-sheet geometry in plain integer arithmetic. SheetCount rounds up, SheetTileSize
 * fits a sheet's longer side to longSide, and ComputeSheetLayout combines both into a checked
 * layout. PaperHint maps a long side to a paper label.
 */
#include "mosaic/SheetLayout.h"

#include <cstdint>

#include "platform/core/Clamp.h"

namespace mosaic {

int SheetCount(int cells, int perSheet) {
  // A zero per-sheet count gives 0 sheets instead of dividing by zero; for example, 25 cells at 10
  // per sheet give 2 + 1 = 3.
  if (perSheet == 0) return 0;
  return cells / perSheet + (cells % perSheet != 0 ? 1 : 0);
}

void SheetTileSize(int ta, int td, int cellWidth, int cellHeight, int longSide, int& tileWidth, int& tileHeight) {
  // The sheet's extent in picture pixels; 64-bit, as huge tile counts are
  // typed in and must not overflow.
  const std::int64_t a = static_cast<std::int64_t>(ta) * cellWidth;
  const std::int64_t b = static_cast<std::int64_t>(td) * cellHeight;
  if (a <= 0 || b <= 0 || ta <= 0 || td <= 0) {
    tileWidth = tileHeight = 0;
    return;
  }
  // For 10 x 15 tiles of 100 x 100 cells, a = 1000 and b = 1500, so the sheet is tall: tileHeight
  // = 10000 / 15 = 666, and tileWidth = 6666 / 10 = 666.
  if (a < b) {
    // Tall: the height takes the long side. (A / B) first, then * L.
    tileHeight = longSide / td;
    tileWidth = TruncToInt(static_cast<double>(a) / static_cast<double>(b) * longSide) / ta;
  } else {
    tileWidth = longSide / ta;
    tileHeight = TruncToInt(static_cast<double>(b) / static_cast<double>(a) * longSide) / td;
  }
}

LayoutStatus ComputeSheetLayout(int columns, int rows, int cellWidth, int cellHeight, int ta, int td, int longSide,
                                SheetLayout& out) {
  if (ta == 0 || td == 0) return LayoutStatus::kNoTiles;
  const int sa = SheetCount(columns, ta);
  const int sd = SheetCount(rows, td);
  // For example, 0 columns gives 0 sheets across, which is rejected here.
  if (sa < 1 || sd < 1 || sa > columns || sd > rows) return LayoutStatus::kCountOutOfRange;
  SheetLayout layout;
  layout.sheetsAcross = sa;
  layout.sheetsDown = sd;
  SheetTileSize(ta, td, cellWidth, cellHeight, longSide, layout.tileWidth, layout.tileHeight);
  // Both at most the long side: no overflow.
  layout.sheetWidth = ta * layout.tileWidth;
  layout.sheetHeight = td * layout.tileHeight;
  // The layout is stored even when the status is kTooSmall.
  out = layout;
  return layout.tileWidth >= 1 && layout.tileHeight >= 1 ? LayoutStatus::kOk : LayoutStatus::kTooSmall;
}

std::string PaperHint(int longSide) {
  switch (longSide) {
    case 3000:
      return "最適な用紙サイズ：Ｌ版";
    case 4000:
      return "最適な用紙サイズ：２Ｌ版";
    case 5000:
      return "最適な用紙サイズ：Ａ５";
    case 6000:
      return "最適な用紙サイズ：Ｂ５";
    case 7000:
      return "最適な用紙サイズ：Ａ４";
    case 8000:
    case 9000:
      return "最適な用紙サイズ：Ｂ４";
    case 10000:
      return "最適な用紙サイズ：Ａ３";
    default:
      return {};
  }
}

}  // namespace mosaic
