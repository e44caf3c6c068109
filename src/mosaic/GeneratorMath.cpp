/*
 * Does the pixel and name arithmetic of the mosaic run. It finds the colour range and mean of the
 * enabled tiles, which correct the picture, and the mean colour of each cell, one band of cells
 * per call. It also copies or blends a scaled tile into its cell and gives a row folder its
 * zero-padded name. Pixels are three bytes each, in blue, green, red order.
 */
#include "mosaic/GeneratorMath.h"

#include <algorithm>
#include <cstdio>

#include "platform/core/Clamp.h"

namespace mosaic {

TileColorRange ComputeTileColorRange(const std::vector<double>& red, const std::vector<double>& green,
                                     const std::vector<double>& blue, const std::vector<int>& enabled) {
  TileColorRange r;
  double sumR = 0, sumG = 0, sumB = 0;
  // The scan stops at the shortest vector, so statistics without a matching enabled entry are
  // never read.
  const std::size_t n = std::min({red.size(), green.size(), blue.size(), enabled.size()});
  for (std::size_t i = 0; i < n; ++i) {
    if (!enabled[i]) continue;
    // With no enabled tile the minima stay at 255 and the maxima at 0.
    if (red[i] < r.minR) r.minR = red[i];
    if (red[i] > r.maxR) r.maxR = red[i];
    if (green[i] < r.minG) r.minG = green[i];
    if (green[i] > r.maxG) r.maxG = green[i];
    if (blue[i] < r.minB) r.minB = blue[i];
    if (blue[i] > r.maxB) r.maxB = blue[i];
    sumR += red[i];
    sumG += green[i];
    sumB += blue[i];
    ++r.count;
  }
  // No enabled tile leaves the means at 0 rather than 0 / 0.
  if (r.count > 0) {
    r.meanR = sumR / r.count;
    r.meanG = sumG / r.count;
    r.meanB = sumB / r.count;
  }
  return r;
}

void AppendBandMeans(const BYTE* pixels, std::size_t stride, int y0, int cellWidth, int cellHeight, int mosaicWidth,
                     std::vector<double>& red, std::vector<double>& green, std::vector<double>& blue) {
  if (cellWidth <= 0 || cellHeight <= 0) return;
  // Each mean is the channel sum over the area; for a 2 x 2 cell with blue bytes 10, 20, 30 and 40
  // the blue mean is 100 / 4 = 25.
  const double area = static_cast<double>(cellWidth) * cellHeight;
  for (int x0 = 0; x0 < mosaicWidth; x0 += cellWidth) {
    double sb = 0, sg = 0, sr = 0;
    for (int r = 0; r < cellHeight; ++r) {
      // A cell's first byte is its buffer row times the stride plus three bytes per column; p[3x]
      // is blue and p[3x + 2] is red.
      const BYTE* p = pixels + stride * static_cast<std::size_t>(y0 + r) + 3 * static_cast<std::size_t>(x0);
      for (int x = 0; x < cellWidth; ++x) {
        sb += p[3 * x];
        sg += p[3 * x + 1];
        sr += p[3 * x + 2];
      }
    }
    red.push_back(sr / area);
    green.push_back(sg / area);
    blue.push_back(sb / area);
  }
}

void PlaceTile(BYTE* picture, std::size_t pictureStride, const BYTE* tile, int x0, int y0, int cellWidth,
               int cellHeight, int blend, int transparency) {
  // Tile rows are padded to a multiple of four bytes: a cell 5 pixels wide gives (120 + 31) / 8 =
  // 18, rounded down to 16 bytes for 15 bytes of pixels.
  const std::size_t tileStride = ((static_cast<std::size_t>(cellWidth) * 24 + 31) / 8) & ~static_cast<std::size_t>(3);
  // Transparency 30 gives a = 0.3, so a tile byte of 200 over a picture byte of 100 becomes 0.7 x
  // 200 + 0.3 x 100 = 170.
  const double a = transparency * 0.01;
  for (int r = 0; r < cellHeight; ++r) {
    const BYTE* src = tile + tileStride * static_cast<std::size_t>(r);
    BYTE* dst = picture + pictureStride * static_cast<std::size_t>(y0 + r) + 3 * static_cast<std::size_t>(x0);
    for (std::size_t i = 0; i < 3 * static_cast<std::size_t>(cellWidth); ++i)
      dst[i] = blend ? ClampByte((1 - a) * src[i] + a * dst[i]) : src[i];
  }
}

std::string RowFolderName(int row) {
  char buf[16];
  // Row 7 gives "007" and row 1234 gives "1234".
  std::snprintf(buf, sizeof buf, "%03d", row);
  return buf;
}

}  // namespace mosaic
