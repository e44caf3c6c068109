// Block mosaics: rectangular blocks laid in rows or columns, staggered every
// row like bricks, each taking the mean colour of the background it covers;
// chocolate blocks get bevelled bands, cylinder blocks a shading across their
// width or along their length.
#include <algorithm>
#include <cstdlib>

#include "effects/MosaicSupport.h"

using effects::PixelOffset;

namespace {

// Clips [lo, hi) to [0, limit).
void Clip(int& lo, int& hi, int limit) {
  lo = std::max(lo, 0);
  hi = std::min(hi, limit);
}

// Fills columns [xa, xb) of buffer row y with a colour, inside the picture
// only. Wide arithmetic: a band's ends may lie far outside for large depths.
void FillRun(CRkImage& img, long long y, long long xa, long long xb, const BYTE colour[3]) {
  if (y < 0 || y >= img.height) return;
  const int from = static_cast<int>(std::max(xa, 0LL));
  const int to = static_cast<int>(std::min<long long>(xb, img.width));
  BYTE* out = img.recordPixels.get() + PixelOffset(img.Stride(), 0, static_cast<int>(y));
  for (int x = from; x < to; ++x) {
    out[3 * x] = colour[0];
    out[3 * x + 1] = colour[1];
    out[3 * x + 2] = colour[2];
  }
}

// Integer sums of the background over the block's pixels in the picture.
long long BlockSums(const CRkImage& img, int x0, int y0, int w, int l, long long sum[3]) {
  int xa = x0, xb = x0 + w, ya = y0, yb = y0 + l;
  Clip(xa, xb, img.width);
  Clip(ya, yb, img.height);
  sum[0] = sum[1] = sum[2] = 0;
  long long count = 0;
  const std::size_t stride = img.Stride();
  for (int y = ya; y < yb; ++y) {
    const BYTE* row = img.backPixels.get() + PixelOffset(stride, 0, y);
    for (int x = xa; x < xb; ++x) {
      sum[0] += row[3 * x];
      sum[1] += row[3 * x + 1];
      sum[2] += row[3 * x + 2];
    }
    count += xb > xa ? xb - xa : 0;
  }
  return count;
}

void ChocolateBlock(CRkImage& img, int x0, int y0, int w, int l, int depth, short light, short dark) {
  long long sum[3];
  const long long count = BlockSums(img, x0, y0, w, l, sum);
  if (count == 0) return;
  BYTE mean[3], lit[3], shaded[3];
  for (int c = 0; c < 3; ++c) {
    const int m = static_cast<int>(sum[c] / count);
    mean[c] = static_cast<BYTE>(m);
    lit[c] = ClampByte(m + light);
    shaded[c] = ClampByte(m - dark);
  }
  const long long d = depth;
  const int ya = std::max(y0, 0), yb = std::min(y0 + l, img.height);
  // The block in its mean.
  for (int y = ya; y < yb; ++y) FillRun(img, y, x0, x0 + w, mean);
  // Left band, light: d columns.
  for (int y = ya; y < yb; ++y) FillRun(img, y, x0, x0 + d, lit);
  // Right band, dark: d + 1 columns.
  for (int y = ya; y < yb; ++y) FillRun(img, y, x0 + w - d - 1, x0 + w, shaded);
  // Bottom band, dark, rows y0 + k: its left end climbs one column per row.
  // Only the rows inside the picture are walked.
  for (long long k = std::max(0, -y0);
       k < std::min({d, static_cast<long long>(w), static_cast<long long>(img.height) - y0}); ++k) {
    FillRun(img, y0 + k, x0 + k, x0 + w, shaded);
  }
  // Top band, light, rows y0 + l - 1 - k: its right end recedes one column
  // per row.
  const long long top = static_cast<long long>(y0) + l - 1;
  for (long long k = std::max(0LL, top - (img.height - 1)); k < std::min(d, top + 1); ++k) {
    FillRun(img, top - k, x0, x0 + w - 1 - k, lit);
  }
}

void CylinderBlock(CRkImage& img, int x0, int y0, int w, int l, double light, double shade, bool acrossWidth) {
  long long sum[3];
  const long long count = BlockSums(img, x0, y0, w, l, sum);
  double mean[3] = {0, 0, 0};
  if (count > 0) {
    for (int c = 0; c < 3; ++c) mean[c] = static_cast<double>(sum[c]) / static_cast<double>(count);
  }
  int xa = x0, xb = x0 + w, ya = y0, yb = y0 + l;
  Clip(xa, xb, img.width);
  Clip(ya, yb, img.height);
  const std::size_t stride = img.Stride();
  for (int y = ya; y < yb; ++y) {
    BYTE* row = img.recordPixels.get() + PixelOffset(stride, 0, y);
    for (int x = xa; x < xb; ++x) {
      // Distance from the block's middle line.
      const int p = acrossWidth ? std::abs(x - x0 - w / 2) : std::abs(y - y0 - l / 2);
      for (int c = 0; c < 3; ++c) row[3 * x + c] = ClampByte((mean[c] + light) - shade * p);
    }
  }
}

}  // namespace

// Widths, lengths or feeds below 1 would divide by zero or lay blocks 0
// apart: such calls paint nothing.

void CRkImage::MosaicChocolateHorizontalFeed(int blockWidth, int length, int depth, short light, short dark, int feed) {
  EnsureRecord();
  if (blockWidth < 1 || length < 1 || feed < 1) return;
  const int w = blockWidth, l = length;
  for (int y0 = 0; y0 < height; y0 += l) {
    platform::RowService row(platform::RowVariant::kFull, l);
    const int j = y0 / l;
    for (int x0 = -(w / feed) * (j % feed); x0 < width; x0 += w)
      ChocolateBlock(*this, x0, y0, w, l, depth, light, dark);
  }
}

void CRkImage::MosaicChocolateVerticalFeed(int blockWidth, int length, int depth, short light, short dark, int feed) {
  EnsureRecord();
  if (blockWidth < 1 || length < 1 || feed < 1) return;
  const int w = blockWidth, l = length;
  const int step = TruncToInt(static_cast<double>(height) * w / width);
  for (int x0 = 0; x0 < width; x0 += w) {
    platform::RowService row(platform::RowVariant::kFull, step);
    const int j = x0 / w;
    for (int y0 = -(l / feed) * (j % feed); y0 < height; y0 += l)
      ChocolateBlock(*this, x0, y0, w, l, depth, light, dark);
  }
}

void CRkImage::MosaicCylinderHorizontalFeed(int blockWidth, int length, double light, double shade, bool acrossWidth,
                                            int feed) {
  EnsureRecord();
  if (blockWidth < 1 || length < 1 || feed < 1) return;
  const int w = blockWidth, l = length;
  for (int y0 = 0; y0 < height + l; y0 += l) {
    platform::RowService row(platform::RowVariant::kFull, l);
    const int j = y0 / l;
    for (int x0 = -((j % feed) * w / feed); x0 < width + w; x0 += w) {
      CylinderBlock(*this, x0, y0, w, l, light, shade, acrossWidth);
    }
  }
}

void CRkImage::MosaicCylinderVerticalFeed(int blockWidth, int length, double light, double shade, bool acrossWidth,
                                          int feed) {
  EnsureRecord();
  if (blockWidth < 1 || length < 1 || feed < 1) return;
  const int w = blockWidth, l = length;
  // With fewer than one whole block across the picture the step's divisor is
  // 0; each column of blocks then counts as the whole height.
  const int columns = width / w;
  const int step = columns == 0 ? height : TruncToInt(height / static_cast<double>(columns));
  for (int x0 = 0; x0 < width + w; x0 += w) {
    platform::RowService row(platform::RowVariant::kFull, step);
    const int j = x0 / w;
    for (int y0 = -((j % feed) * l / feed); y0 < height + l; y0 += l) {
      CylinderBlock(*this, x0, y0, w, l, light, shade, acrossWidth);
    }
  }
}
