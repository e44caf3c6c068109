// Listing a tile folder in the original file system's order.
#include <gtest/gtest.h>

#include <fstream>

#include "mosaic/TileFolder.h"
#include "support/TestSupport.h"

namespace fs = std::filesystem;
using namespace mosaic;

TEST(TileFolder, JpegPatternIgnoresCase) {
  struct Case {
    const char* name;
    bool match;
  };
  const Case cases[] = {
      {"a.jpg", true},    {"a.JPG", true},  {"a.jpeg", true}, {"a.Jpeg", true}, {".jpg", true},
      {"a.jp.png", true},  // "*.jp*g": any characters between ".jp" and the final g
      {"a.jpgx", false},  {"a.png", false}, {"a.jp", false},  {"jpg", false},   {"a.gif", false},
  };
  for (const Case& c : cases) EXPECT_EQ(MatchesJpegPattern(c.name), c.match) << c.name;
}

TEST(TileFolder, OrderComparesUpperCased) {
  EXPECT_TRUE(ListsBefore("abc", "ABD"));
  EXPECT_TRUE(ListsBefore("000", "001"));
  EXPECT_TRUE(ListsBefore("ab", "abc"));
  // Upper-cased, letters come before "_" (lower-cased they would not).
  EXPECT_TRUE(ListsBefore("a", "_"));
  EXPECT_TRUE(ListsBefore("b1", "B_1"));
  EXPECT_FALSE(ListsBefore("A", "a"));
}

TEST(TileFolder, SubfoldersAndTheirJpegsInNameOrder) {
  testing_support::ScratchDir dir;
  const fs::path root = dir.path();
  auto touch = [](const fs::path& p) { std::ofstream(p) << "x"; };
  // Created out of order: the listing sorts.
  for (const char* sub : {"b", "001", "A", "000"}) fs::create_directory(root / sub);
  touch(root / "001" / "t_001_001.jpg");
  touch(root / "001" / "T_000_001.JPG");
  touch(root / "000" / "z.jpeg");
  touch(root / "000" / "a.png");
  touch(root / "000" / "_x.jpg");
  touch(root / "000" / "m.jpg");
  fs::create_directory(root / "000" / "deep.jpg");  // a folder, not a tile
  touch(root / "000" / "deep.jpg" / "inner.jpg");
  touch(root / "root.jpg");  // files of the chosen folder are not read
  touch(root / "A" / "only.jpg");
  const auto tiles = ListTileFolder(root.string());
  ASSERT_TRUE(tiles.has_value());
  std::vector<std::string> got;
  for (const TileFile& t : *tiles) {
    got.push_back(t.folder + "/" + t.name);
    EXPECT_EQ(t.path, root.string() + "/" + t.folder + "/" + t.name);
  }
  EXPECT_EQ(got, (std::vector<std::string>{"000/m.jpg", "000/z.jpeg", "000/_x.jpg", "001/T_000_001.JPG",
                                           "001/t_001_001.jpg", "A/only.jpg"}));
}

TEST(TileFolder, AFolderThatCannotBeListed) {
  testing_support::ScratchDir dir;
  EXPECT_FALSE(ListTileFolder((dir.path() / "missing").string()).has_value());
  const auto empty = ListTileFolder(dir.path().string());
  ASSERT_TRUE(empty.has_value());
  EXPECT_TRUE(empty->empty());
}
