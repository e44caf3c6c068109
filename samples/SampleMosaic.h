#pragma once
// A made-up photomosaic for trying the poster road and for the benchmark: a
// sunset over the sea assembled from small synthetic "photos", each tile a
// sky over a darker ground with a ball in it, so a tile turned upside down
// shows. Writes the tile folder as the poster reads it (one subfolder per
// row, "t_CCC_RRR.jpg") and the mosaic picture, each cell the tile reduced.
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <string>

#include "image/RkImage.h"
#include "platform/core/IK5.h"
#include "platform/core/Random.h"

namespace sample {

struct Layout {
  int columns = 24, rows = 16;          // tiles across and down the mosaic
  int tileWidth = 96, tileHeight = 72;  // one tile file
  int cellWidth = 24, cellHeight = 18;  // one cell of the mosaic picture
  // Tiles with the fine detail of photos, which costs a decoder what real
  // photos cost; and how they are saved (quality 100 baseline, as
  // CRkImage::SaveJpeg, unless said otherwise).
  bool textured = false;
  bool progressive = false;
  int quality = 100;
};

struct Rgb {
  double r, g, b;
};

inline Rgb Mix(Rgb a, Rgb b, double t) { return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t}; }

// The scene at (u, v), both 0..1, v from the top.
inline Rgb Scene(double u, double v) {
  const double horizon = 0.62;
  const double du = u - 0.5, dv = (v - 0.5) * 0.6;
  const double sun = std::sqrt(du * du + dv * dv);
  if (v < horizon) {
    Rgb sky = Mix(Rgb{40, 30, 95}, Rgb{250, 140, 60}, std::pow(v / horizon, 1.6));
    if (sun < 0.11) return Mix(Rgb{255, 225, 130}, sky, std::max(0.0, (sun - 0.08) / 0.03));
    return sky;
  }
  Rgb sea = Mix(Rgb{35, 60, 110}, Rgb{10, 25, 55}, (v - horizon) / (1 - horizon));
  // The sun's path on the water.
  const double glitter = std::exp(-du * du / 0.004) * (0.6 + 0.4 * std::sin(v * 120));
  return Mix(sea, Rgb{250, 170, 90}, std::clamp(glitter, 0.0, 1.0) * 0.7);
}

inline BYTE Byte(double v) { return static_cast<BYTE>(std::clamp(v, 0.0, 255.0)); }

// Detail as a photo has it at (x, y): ripples of a few sizes and a grain of
// its own in every pixel, within about 30 levels.
inline double Detail(int x, int y, unsigned seed) {
  std::uint32_t n = static_cast<std::uint32_t>(x) * 73856093u ^ static_cast<std::uint32_t>(y) * 19349663u ^ seed * 83492791u;
  n ^= n >> 13;
  n *= 0x5bd1e995u;
  n ^= n >> 15;
  const double grain = static_cast<double>(n % 17) - 8;
  const double ripples = 7 * std::sin(x * 0.11 + seed) * std::sin(y * 0.07) + 5 * std::sin((x + 2 * y) * 0.023 + seed);
  return grain + ripples;
}

// One tile: sky over ground in the tone of its cell, a ball at a random place.
inline void PaintTile(CRkImage& tile, Rgb tone, int w, int h, bool textured = false, unsigned seed = 0) {
  tile.width = w;
  tile.height = h;
  tile.bytesPerPixel = 3;
  tile.recordPixels = tile.NewLayer();
  const double bx = (platform::Random() % 1000) / 1000.0 * w, by = (0.2 + (platform::Random() % 500) / 1000.0) * h;
  const double radius = (0.12 + (platform::Random() % 100) / 1000.0) * h;
  const Rgb ball = Mix(tone, Rgb{255 - tone.r, 255 - tone.g, 255 - tone.b}, 0.45);
  for (int y = 0; y < h; ++y) {
    BYTE* row = tile.recordPixels.get() + tile.Stride() * static_cast<std::size_t>(h - 1 - y);
    for (int x = 0; x < w; ++x) {
      const double t = static_cast<double>(y) / h;
      Rgb c = t < 0.55 ? Mix(Mix(tone, Rgb{255, 255, 255}, 0.25), tone, t / 0.55)
                       : Mix(tone, Rgb{0, 0, 0}, 0.15 + 0.3 * (t - 0.55));
      const double d = std::hypot(x - bx, y - by);
      if (d < radius) c = Mix(ball, c, std::pow(d / radius, 4));
      const double grain = textured ? Detail(x, y, seed) : ((x * 31 + y * 17) % 7 - 3) * 1.5;
      row[3 * x] = Byte(c.b + grain);
      row[3 * x + 1] = Byte(c.g + grain);
      row[3 * x + 2] = Byte(c.r + grain);
    }
  }
}

// Writes folder/tiles/RRR/t_CCC_RRR.jpg and folder/mosaic.jpg; false when a
// file cannot be written.
inline bool WriteSampleMosaic(const std::filesystem::path& folder, const Layout& layout) {
  platform::SeedRandom(0);
  CRkImage picture;
  picture.CreateWhite(layout.columns * layout.cellWidth, layout.rows * layout.cellHeight);
  picture.bytesPerPixel = 3;
  for (int r = 0; r < layout.rows; ++r) {
    char row[16];
    std::snprintf(row, sizeof row, "%03d", r);
    const std::filesystem::path sub = folder / "tiles" / row;
    std::error_code ec;
    std::filesystem::create_directories(sub, ec);
    for (int c = 0; c < layout.columns; ++c) {
      CRkImage tile;
      const Rgb tone = Scene((c + 0.5) / layout.columns, (r + 0.5) / layout.rows);
      PaintTile(tile, tone, layout.tileWidth, layout.tileHeight, layout.textured,
                static_cast<unsigned>(r * layout.columns + c));
      char name[48];
      std::snprintf(name, sizeof name, "t_%03d_%03d.jpg", c, r);
      if (!platform::IK5JpegFileSaveRows((sub / name).string(), tile.width, tile.height, tile.recordPixels.get(),
                                         layout.progressive ? 1 : 0, layout.quality))
        return false;
      // The mosaic's cell: the tile reduced by block averages.
      tile.ResizeAverage(layout.cellWidth, layout.cellHeight);
      picture.PasteBlock(c * layout.cellWidth, (layout.rows - 1 - r) * layout.cellHeight, layout.cellWidth,
                         layout.cellHeight, tile.recordPixels.get());
    }
  }
  return picture.SaveJpeg((folder / "mosaic.jpg").string());
}

}  // namespace sample
