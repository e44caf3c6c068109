#pragma once
// Listing a tile folder: its subfolders, and in each the files that match
// "*.jp*g", both in the order the original's file system gave (names sorted
// case-insensitively, compared upper-cased). Files directly in the folder and
// deeper folders are not read. No Qt here.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace mosaic {

struct TileFile {
  std::string folder;  // the subfolder's name
  std::string name;    // the file's name
  std::string path;    // folder/subfolder/name
};

// Whether a name matches "*.jp*g", ignoring case.
bool MatchesJpegPattern(std::string_view name);
// The listing order: names compared byte by byte with ASCII letters upper-cased.
bool ListsBefore(std::string_view a, std::string_view b);
// The tiles of a folder in reading order; nullopt when the folder cannot be
// listed. A subfolder that cannot be listed holds no tiles; only regular files
// (or links to them) are tiles.
std::optional<std::vector<TileFile>> ListTileFolder(const std::string& folder);

}  // namespace mosaic
