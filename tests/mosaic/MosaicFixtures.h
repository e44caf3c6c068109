#pragma once
// Photomosaic fixtures written by the tests: a picture and a tile folder of
// one subfolder per row ("000", "001", ...) holding "t_CCC_RRR.jpg", each
// tile with a top half and a bottom half of different colours so that a
// flipped tile shows.
#include <QSettings>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>

#include "image/RkImage.h"
#include "mosaic/TileNames.h"
#include "support/TestSupport.h"

namespace mosaic_fixtures {

using testing_support::Bgr;

// The two halves of tile (column, row): blue and green name the tile (for
// the first eight columns and rows; they repeat after that), red tells top
// (230) from bottom (30).
inline Bgr TileTop(int column, int row) { return Bgr{20 + 30 * (column % 8), 20 + 30 * (row % 8), 230}; }
inline Bgr TileBottom(int column, int row) { return Bgr{20 + 30 * (column % 8), 20 + 30 * (row % 8), 30}; }

inline std::string TileName(int column, int row) { return "t_" + mosaic::CellName(column, row) + ".jpg"; }

// Writes a tile of w x h pixels; fn(x, y from the top) gives the colour, the
// two halves by default.
inline void WriteTile(const std::filesystem::path& file, int column, int row, int w, int h,
                      std::function<Bgr(int, int)> fn = nullptr) {
  auto img = testing_support::MakeImage(w, h, [&](int x, int bufferRow) {
    const int y = h - 1 - bufferRow;
    if (fn) return fn(x, y);
    return y < h / 2 ? TileTop(column, row) : TileBottom(column, row);
  });
  std::filesystem::create_directories(file.parent_path());
  img->SaveJpeg(file.string());
}

// A complete folder of columns x rows tiles of w x h pixels.
inline void WriteTileFolder(const std::filesystem::path& root, int columns, int rows, int w, int h) {
  for (int r = 0; r < rows; ++r)
    for (int c = 0; c < columns; ++c) {
      char sub[16];
      std::snprintf(sub, sizeof sub, "%03d", r);
      WriteTile(root / sub / TileName(c, r), c, r, w, h);
    }
}

inline std::string WritePicture(const std::filesystem::path& file, int w, int h, Bgr colour = Bgr{90, 120, 150}) {
  auto img = testing_support::MakeImage(w, h, [&](int, int) { return colour; });
  img->SaveJpeg(file.string());
  return file.string();
}

// Forgets the division and one-sheet settings, so every test starts from the
// defaults.
inline void ForgetPosterSettings() {
  QSettings(QSettings::IniFormat, QSettings::UserScope, "Velmora", "Zandoria").remove("divide");
}

}  // namespace mosaic_fixtures
