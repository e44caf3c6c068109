#pragma once
// Tile and sheet names: the column and row a tile's file name ends in, the
// check that tiles of a folder come in rising cell order, the grid they span,
// and the names the poster writes. No Qt here.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace mosaic {

// The number a text starts with, as the C library's atoi reads it: white
// space skipped, an optional sign, then decimal digits up to the first other
// character; 0 when there are none. Saturates instead of overflowing.
int LeadingInt(std::string_view text);
// The same, reading at most the first maxChars bytes (the dialogs' fields).
int LeadingInt(std::string_view text, std::size_t maxChars);

// The three bytes that start 11 (column) or 7 (row) bytes before the end of a
// tile's name or path: "a_012_003.jpg" gives "012" and "003". A name too
// short for that is read from its start.
std::string ColumnTextOf(std::string_view name);
std::string RowTextOf(std::string_view name);
inline int ColumnOf(std::string_view name) { return LeadingInt(ColumnTextOf(name)); }
inline int RowOf(std::string_view name) { return LeadingInt(RowTextOf(name)); }

// Where the generator keeps a tile's resized copy: folder + "/tvk_" + the
// name with its last three characters replaced by "tmp"; "" without a folder.
std::string TileTempName(const std::string& folder, const std::string& name);

// "007_012": column and row with at least three digits.
std::string CellName(int column, int row);
// prefix + CellName(sheet column, sheet row) + ".jpg".
std::string SheetFileName(const std::string& prefix, int sheetColumn, int sheetRow);

// The order and count check of a tile folder, fed one file name at a time in
// reading order. Keys column + row * 1000 must rise over the whole sequence.
class TileSequence {
 public:
  // Takes the next name; false when its key does not rise above the last
  // one (the name is then not counted).
  bool Add(std::string_view name);
  // "横方向のコマ数は000から002までの3コマ、\n縦方向の..." with the texts as
  // they stand in the names.
  std::string Summary() const;
  // Whether columns x rows tiles were read.
  bool CountMatches() const { return static_cast<std::int64_t>(columns_) * rows_ == count_; }

  int count() const { return count_; }
  int columns() const { return columns_; }
  int rows() const { return rows_; }

 private:
  int previousKey_ = -1;
  int count_ = 0;
  int columns_ = 0;
  int rows_ = 0;
  bool first_ = true;
  std::string firstColumn_, firstRow_, lastColumn_, lastRow_;
};

// The grid a list of tiles spans: each tile's column and row from its path,
// and the largest of each plus one (1 x 1 for no tiles).
struct TileGrid {
  std::vector<int> columnNos;
  std::vector<int> rowNos;
  int columns = 1;
  int rows = 1;
};
TileGrid DeriveTileGrid(const std::vector<std::string>& paths);

}  // namespace mosaic
