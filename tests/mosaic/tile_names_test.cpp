// Tile names, the folder order check and the grid, without a window.
#include <gtest/gtest.h>

#include "mosaic/TileNames.h"

using namespace mosaic;

// Checks the tile-name helpers of mosaic without a window. LeadingInt reads a leading integer; the
// column and row texts are three characters taken at fixed distances from the end of a name; the
// temp, cell and sheet names are built from parts. TileSequence takes names in order, refusing any
// whose column and row key does not rise, and reports the grid, the count check and a summary;
// DeriveTileGrid sizes the grid from the largest numbers of a list of paths.
TEST(LeadingInt, ReadsAsTheCLibraryDoes) {
  struct Case {
    const char* text;
    int value;
  };
  // Leading blanks and one sign are taken, reading stops at the first non-digit, no digits give 0,
  // and overflow settles at the int limits.
  const Case cases[] = {
      {"012", 12},
      {"  7x", 7},
      {"-3", -3},
      {"+4", 4},
      {"", 0},
      {"abc", 0},
      {"23_", 23},
      {"45.", 45},
      {"_01", 0},
      {"\t 9", 9},
      {"99999999999", 2147483647},
      {"-99999999999", -2147483647 - 1},
  };
  for (const Case& c : cases) EXPECT_EQ(LeadingInt(c.text), c.value) << c.text;
  // The dialogs read at most nine characters.
  EXPECT_EQ(LeadingInt("1234567890", 9), 123456789);
}

TEST(TileNames, ColumnAndRowFromTheEnd) {
  // The column text starts 11 characters before the end and the row text 7 before: in this
  // 13-character name, "012" and "003".
  EXPECT_EQ(ColumnTextOf("a_012_003.jpg"), "012");
  EXPECT_EQ(RowTextOf("a_012_003.jpg"), "003");
  // The numbers come from the same texts, so a leading path does not change them.
  EXPECT_EQ(ColumnOf("/tiles/003/a_012_003.jpg"), 12);
  EXPECT_EQ(RowOf("/tiles/003/a_012_003.jpg"), 3);
  // ".jpeg" shifts the reading one character to the left.
  EXPECT_EQ(ColumnTextOf("123_045.jpeg"), "23_");
  EXPECT_EQ(RowTextOf("123_045.jpeg"), "45.");
  // LeadingInt of "23_" stops at the underscore.
  EXPECT_EQ(ColumnOf("123_045.jpeg"), 23);
  EXPECT_EQ(RowOf("123_045.jpeg"), 45);
  // Names too short for the rule read from their start, never before it.
  EXPECT_EQ(ColumnTextOf("7.jpg"), "7.j");
  EXPECT_EQ(RowTextOf("7.jpg"), "7.j");
  EXPECT_EQ(ColumnTextOf(""), "");
}

TEST(TileNames, TempCellAndSheetNames) {
  // The name loses its last three characters and gains "tmp"; "ab" loses everything, leaving
  // "tvk_tmp".
  EXPECT_EQ(TileTempName("/tmp/z", "a_000_001.jpg"), "/tmp/z/tvk_a_000_001.tmp");
  EXPECT_EQ(TileTempName("/t", "ab"), "/t/tvk_tmp");
  EXPECT_EQ(TileTempName("", "a_000_001.jpg"), "") << "no folder: no name, never one at the root";
  // Each number has at least three digits; wider numbers are not cut.
  EXPECT_EQ(CellName(7, 12), "007_012");
  EXPECT_EQ(CellName(1234, 0), "1234_000");
  // The base is used as given, extension and all, followed by the cell name and ".jpg".
  EXPECT_EQ(SheetFileName("poster", 2, 0), "poster002_000.jpg");
  EXPECT_EQ(SheetFileName("a.jpg", 0, 0), "a.jpg000_000.jpg");
}

TEST(TileSequence, ThreeByTwoInRowOrder) {
  TileSequence seq;
  for (const char* n : {"000_000.jpg", "001_000.jpg", "002_000.jpg", "000_001.jpg", "001_001.jpg", "002_001.jpg"})
    EXPECT_TRUE(seq.Add(n)) << n;
  EXPECT_EQ(seq.count(), 6);
  EXPECT_EQ(seq.columns(), 3);
  EXPECT_EQ(seq.rows(), 2);
  // Six names against 3 columns times 2 rows.
  EXPECT_TRUE(seq.CountMatches());
  EXPECT_EQ(seq.Summary(),
            "横方向のコマ数は000から002までの3コマ、\n縦方向のコマ数は000から001までの2コマ、\n全コマ数は6コマです。");
}

TEST(TileSequence, AMissingTileBreaksTheCount) {
  TileSequence seq;
  for (const char* n : {"000_000.jpg", "001_000.jpg", "002_000.jpg", "000_001.jpg", "002_001.jpg"})
    EXPECT_TRUE(seq.Add(n));
  EXPECT_EQ(seq.count(), 5);
  // Five names against 3 x 2 fail the check.
  EXPECT_FALSE(seq.CountMatches());
  // The texts as the names give them: first 000/000, last 002/001.
  EXPECT_EQ(seq.Summary(),
            "横方向のコマ数は000から002までの3コマ、\n縦方向のコマ数は000から001までの2コマ、\n全コマ数は5コマです。");
}

TEST(TileSequence, KeysMustRise) {
  TileSequence dup;
  EXPECT_TRUE(dup.Add("x_000_000.jpg"));
  // Equal keys are refused as well as falling ones.
  EXPECT_FALSE(dup.Add("y_000_000.jpg")) << "a duplicate";
  TileSequence back;
  EXPECT_TRUE(back.Add("000_001.jpg"));
  EXPECT_FALSE(back.Add("005_000.jpg")) << "a row read after the next one";
  // A refused name is not counted.
  EXPECT_EQ(back.count(), 1);
  TileSequence negative;
  // A negative column is refused even as the first name.
  EXPECT_FALSE(negative.Add("-01_000.jpg")) << "keys start above -1";
}

TEST(TileSequence, NoTilesMatchesZeroTimesZero) {
  TileSequence seq;
  // Zero names match 0 x 0, and the summary's range texts are empty.
  EXPECT_TRUE(seq.CountMatches());
  EXPECT_EQ(seq.Summary(),
            "横方向のコマ数はからまでの0コマ、\n縦方向のコマ数はからまでの0コマ、\n全コマ数は0コマです。");
}

TEST(TileGrid, LargestNumbersPlusOne) {
  const TileGrid grid = DeriveTileGrid({"/a/000/t_000_000.jpg", "/a/001/t_004_001.jpg", "/a/002/t_001_002.jpg"});
  // Columns are the largest column 4 plus one and rows the largest row 2 plus one; an empty list
  // still gives a 1 x 1 grid.
  EXPECT_EQ(grid.columns, 5);
  EXPECT_EQ(grid.rows, 3);
  EXPECT_EQ(grid.columnNos, (std::vector<int>{0, 4, 1}));
  EXPECT_EQ(grid.rowNos, (std::vector<int>{0, 1, 2}));
  const TileGrid empty = DeriveTileGrid({});
  EXPECT_EQ(empty.columns, 1);
  EXPECT_EQ(empty.rows, 1);
}
