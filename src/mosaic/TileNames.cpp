/*
 * Reads cell numbers from fixed byte positions near the end of tile names and builds the
 * temporary, cell and sheet names. LeadingInt parses like atoi but clamps to the int range.
 * ColumnTextOf and RowTextOf feed it three bytes from 11 and 7 before the end, for both
 * DeriveTileGrid and TileSequence. TileSequence keeps running state across Add calls in reading
 * order, so each instance checks one folder read.
 */
#include "mosaic/TileNames.h"

#include <algorithm>
#include <climits>
#include <cstdio>

#include "document/TempNames.h"

namespace mosaic {
namespace {

std::string ThreeBytesFrom(std::string_view name, std::size_t back) {
  // A name shorter than back is read from its start: for "ab.jpg" (6 bytes) the column text is
  // "ab.". substr also trims a count that runs past the end.
  const std::size_t start = name.size() > back ? name.size() - back : 0;
  return std::string(name.substr(start, 3));
}

bool IsSpace(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r'; }

}  // namespace

int LeadingInt(std::string_view text) {
  std::size_t i = 0;
  while (i < text.size() && IsSpace(text[i])) ++i;
  bool negative = false;
  if (i < text.size() && (text[i] == '+' || text[i] == '-')) {
    negative = text[i] == '-';
    ++i;
  }
  long long value = 0;
  for (; i < text.size() && text[i] >= '0' && text[i] <= '9'; ++i) {
    value = value * 10 + (text[i] - '0');
    // Capping at INT_MAX + 1 keeps long digit runs from overflowing long long and lets
    // "-2147483648" come out exact after negation.
    if (value > static_cast<long long>(INT_MAX) + 1) value = static_cast<long long>(INT_MAX) + 1;
  }
  if (negative) value = -value;
  return static_cast<int>(std::clamp<long long>(value, INT_MIN, INT_MAX));
}

int LeadingInt(std::string_view text, std::size_t maxChars) { return LeadingInt(text.substr(0, maxChars)); }

std::string ColumnTextOf(std::string_view name) { return ThreeBytesFrom(name, 11); }
std::string RowTextOf(std::string_view name) { return ThreeBytesFrom(name, 7); }

std::string TileTempName(const std::string& folder, const std::string& name) {
  // No temporary folder: no name, so that nothing is written in its place.
  if (folder.empty()) return {};
  // Drops the last three bytes and appends "tmp", so "a.jpg" becomes "a.tmp" behind the prefix.
  const std::string stem = name.substr(0, name.size() >= 3 ? name.size() - 3 : 0);
  return folder + "/" + temp_names::kPrefix + stem + "tmp";
}

std::string CellName(int column, int row) {
  char buf[32];
  // Zero-padded to width three; a negative value keeps its sign, so -5 gives "-05".
  std::snprintf(buf, sizeof buf, "%03d_%03d", column, row);
  return buf;
}

std::string SheetFileName(const std::string& prefix, int sheetColumn, int sheetRow) {
  return prefix + CellName(sheetColumn, sheetRow) + ".jpg";
}

bool TileSequence::Add(std::string_view name) {
  const std::string columnText = ColumnTextOf(name);
  const std::string rowText = RowTextOf(name);
  if (first_) {
    firstColumn_ = columnText;
    firstRow_ = rowText;
    first_ = false;
  }
  lastColumn_ = columnText;
  lastRow_ = rowText;
  const int column = LeadingInt(columnText);
  const int row = LeadingInt(rowText);
  // Three bytes each: the key cannot overflow.
  const int key = column + row * 1000;
  // previousKey_ starts at -1, so a first key of 0 passes. A rejected name is not counted, though
  // its texts already became the last ones.
  if (key <= previousKey_) return false;
  previousKey_ = key;
  ++count_;
  // Counts span from 0 to the largest number, not distinct values: columns 0 and 5 alone give 6.
  columns_ = std::max(columns_, column + 1);
  rows_ = std::max(rows_, row + 1);
  return true;
}

std::string TileSequence::Summary() const {
  return "横方向のコマ数は" + firstColumn_ + "から" + lastColumn_ + "までの" + std::to_string(columns_) + "コマ、\n" +
         "縦方向のコマ数は" + firstRow_ + "から" + lastRow_ + "までの" + std::to_string(rows_) + "コマ、\n" +
         "全コマ数は" + std::to_string(count_) + "コマです。";
}

TileGrid DeriveTileGrid(const std::vector<std::string>& paths) {
  TileGrid grid;
  grid.columnNos.reserve(paths.size());
  grid.rowNos.reserve(paths.size());
  // Starting at 0 keeps negative numbers from shrinking the grid below 1 x 1.
  int largestColumn = 0, largestRow = 0;
  for (const std::string& path : paths) {
    const int column = ColumnOf(path);
    const int row = RowOf(path);
    grid.columnNos.push_back(column);
    grid.rowNos.push_back(row);
    largestColumn = std::max(largestColumn, column);
    largestRow = std::max(largestRow, row);
  }
  grid.columns = largestColumn + 1;
  grid.rows = largestRow + 1;
  return grid;
}

}  // namespace mosaic
