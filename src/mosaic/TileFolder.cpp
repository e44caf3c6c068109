/*
 * Lists a tile folder two levels deep: the subfolders of the given folder, then in each subfolder
 * the regular files that pass MatchesJpegPattern. SortedNames lists and sorts both levels with
 * ListsBefore. Only a top folder that cannot be opened gives nullopt; a subfolder that cannot be
 * opened adds no tiles. Each tile keeps its subfolder, its name, and a path joined with "/" onto
 * the folder string exactly as passed.
 */
#include "mosaic/TileFolder.h"

#include <algorithm>
#include <filesystem>

namespace mosaic {
namespace {

namespace fs = std::filesystem;

// Upper-cases ASCII letters only; bytes outside a..z, including those of multibyte names, pass
// through unchanged.
char Upper(char c) { return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c; }

bool SameLetter(char a, char b) { return Upper(a) == Upper(b); }

// Entry names of a folder that pass the test, in listing order.
template <typename Keep>
std::optional<std::vector<std::string>> SortedNames(const fs::path& folder, Keep keep) {
  std::error_code ec;
  fs::directory_iterator it(folder, ec);
  if (ec) return std::nullopt;
  std::vector<std::string> names;
  for (const fs::directory_entry& entry : it) {
    if (keep(entry)) names.push_back(entry.path().filename().string());
  }
  // The names are sorted after they are all collected, so the result does not depend on the order
  // the directory iterator yields them.
  std::sort(names.begin(), names.end(), [](const std::string& a, const std::string& b) { return ListsBefore(a, b); });
  return names;
}

}  // namespace

bool MatchesJpegPattern(std::string_view name) {
  // "*" ".jp" "*" "g": some ".jp" whose end leaves room for the closing "g".
  if (name.size() < 4 || !SameLetter(name.back(), 'g')) return false;
  // The match may start at most four bytes before the end, so the last byte stays free for the
  // "g". For "a.jpg" (5 bytes), i runs 0..1 and matches at 1; ".jpg" alone matches at 0.
  for (std::size_t i = 0; i + 4 <= name.size(); ++i) {
    if (name[i] == '.' && SameLetter(name[i + 1], 'j') && SameLetter(name[i + 2], 'p')) return true;
  }
  return false;
}

bool ListsBefore(std::string_view a, std::string_view b) {
  const std::size_t n = std::min(a.size(), b.size());
  for (std::size_t i = 0; i < n; ++i) {
    // The unsigned cast makes bytes above 127 sort after every ASCII character rather than before
    // it.
    const auto x = static_cast<unsigned char>(Upper(a[i]));
    const auto y = static_cast<unsigned char>(Upper(b[i]));
    if (x != y) return x < y;
  }
  // When one name is a prefix of the other, the shorter comes first. Names differing only in case
  // compare equal, and std::sort leaves their relative order unspecified.
  return a.size() < b.size();
}

std::optional<std::vector<TileFile>> ListTileFolder(const std::string& folder) {
  const fs::path root(folder);
  auto subfolders = SortedNames(root, [](const fs::directory_entry& e) {
    std::error_code ec;
    return e.is_directory(ec);
  });
  if (!subfolders) return std::nullopt;
  std::vector<TileFile> tiles;
  for (const std::string& sub : *subfolders) {
    const auto files = SortedNames(root / sub, [](const fs::directory_entry& e) {
      std::error_code ec;
      return e.is_regular_file(ec) && MatchesJpegPattern(e.path().filename().string());
    });
    if (!files) continue;
    // A separator already at the end of folder is kept, so the path then holds two separators in a
    // row.
    for (const std::string& name : *files) tiles.push_back({sub, name, folder + "/" + sub + "/" + name});
  }
  return tiles;
}

}  // namespace mosaic
