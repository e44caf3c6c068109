/*
 * Renders the chocolate and cylinder previews by copying the input and then overwriting the copy
 * block by block. Each public renderer walks the block origins row by row or column by column,
 * shifting each line's start by a stagger derived from feed. Each origin goes to a painter that
 * clips the block, averages the input pixels under it and writes shaded colours into the copy.
 * Because every mean is read from the untouched input, painted blocks never affect their
 * neighbours' averages.
 */
#include "dialogs/renderers/BlockMosaicRenderers.h"

#include <algorithm>
#include <cstdlib>

#include "platform/core/Clamp.h"

namespace previews {
namespace {

// The block's columns [x0, x0 + w) and rows [y0, y0 + l) clipped to the
// region; false when nothing of it lies inside.
struct Clipped {
  int xa, xb, ya, yb;
};
bool ClipBlock(const PreviewBuffer& in, int x0, int y0, int w, int l, Clipped& c) {
  c.xa = std::max(x0, 0);
  // The end is computed in 64 bits, so adding a large width to x0 cannot overflow before it is
  // clamped to the buffer width.
  c.xb = static_cast<int>(std::min<long long>(static_cast<long long>(x0) + w, in.width));
  c.ya = std::max(y0, 0);
  c.yb = static_cast<int>(std::min<long long>(static_cast<long long>(y0) + l, in.height));
  return c.xa < c.xb && c.ya < c.yb;
}

void Sums(const PreviewBuffer& in, const Clipped& c, long long sum[3], long long& count) {
  sum[0] = sum[1] = sum[2] = 0;
  count = 0;
  for (int y = c.ya; y < c.yb; ++y) {
    for (int x = c.xa; x < c.xb; ++x) {
      const BYTE* p = in.Pixel(x, y);
      sum[0] += p[0];
      sum[1] += p[1];
      sum[2] += p[2];
      ++count;
    }
  }
}

void ChocolateBlock(const PreviewBuffer& in, PreviewBuffer& out, int x0, int y0, int bw, int bl, int d, int light,
                    int dark) {
  Clipped c;
  if (!ClipBlock(in, x0, y0, bw, bl, c)) return;
  long long sum[3], count;
  Sums(in, c, sum, count);
  int mean[3];
  // The mean is truncated: a sum of 10 over 4 pixels gives 2. count is nonzero because ClipBlock
  // has already rejected empty blocks.
  for (int k = 0; k < 3; ++k) mean[k] = static_cast<int>(static_cast<double>(sum[k]) / static_cast<double>(count));
  BYTE flat[3], lit[3], shaded[3];
  for (int k = 0; k < 3; ++k) {
    flat[k] = ClampByte(mean[k]);
    lit[k] = ClampByte(mean[k] + light);
    shaded[k] = ClampByte(mean[k] - dark);
  }
  // Block-relative column i and row j (j = 0 the top row) of every pixel
  // inside, in the five passes; later passes overwrite earlier ones.
  auto paint = [&](auto inBand, const BYTE colour[3]) {
    for (int y = c.ya; y < c.yb; ++y) {
      const int j = y - y0;
      for (int x = c.xa; x < c.xb; ++x) {
        if (!inBand(x - x0, j)) continue;
        BYTE* o = out.Pixel(x, y);
        o[0] = colour[0];
        o[1] = colour[1];
        o[2] = colour[2];
      }
    }
  };
  const long long lastColumn = static_cast<long long>(bw) - 1;
  paint([](int, int) { return true; }, flat);
  paint([d](int i, int) { return i < d; }, lit);
  // With bw 10 and d 2, lastColumn is 9, so columns 7..9 are shaded, which is d + 1 columns.
  paint([&](int i, int) { return i >= lastColumn - d; }, shaded);
  // Top triangle: with bw 10, row 0 is relit through column 8 and row 1 through column 7, painting
  // over the right band drawn before it.
  paint([&](int i, int j) { return j < d && i < lastColumn - j; }, lit);
  // The bottom band: row k from the bottom from column k on.
  paint([&](int i, int j) { return j >= static_cast<long long>(bl) - d && i >= bl - 1 - j; }, shaded);
}

void CylinderCell(const PreviewBuffer& in, PreviewBuffer& out, int x0, int y0, int w, int l, double light, double shade,
                  bool acrossWidth) {
  Clipped c;
  if (!ClipBlock(in, x0, y0, w, l, c)) return;
  long long sum[3], count;
  Sums(in, c, sum, count);
  double mean[3];
  for (int k = 0; k < 3; ++k) mean[k] = static_cast<double>(sum[k]) / static_cast<double>(count);
  for (int y = c.ya; y < c.yb; ++y) {
    const int dy = y - y0;
    for (int x = c.xa; x < c.xb; ++x) {
      const int dx = x - x0;
      // E is the distance from the cell's middle column or row. With w 8, column dx 0 gets E 4 and
      // dx 4 gets E 0, so a positive shade leaves the middle brightest.
      const int e = acrossWidth ? std::abs(dx - w / 2) : std::abs(dy - l / 2);
      BYTE* o = out.Pixel(x, y);
      for (int k = 0; k < 3; ++k) o[k] = ClampByte(mean[k] + light - e * shade);
    }
  }
}

}  // namespace

PreviewBuffer PreviewChocolate(const PreviewBuffer& in, int bw, int bl, int d, int light, int dark, int feed,
                               bool feedRows) {
  PreviewBuffer out = in;
  // The sliders keep the sizes and the feed at 1 or more.
  if (in.empty() || bw < 1 || bl < 1 || feed < 1) return out;
  if (feedRows) {
    for (int y0 = 0; y0 < in.height; y0 += bl) {
      const int row = y0 / bl;
      // Stagger example: bw 12 and feed 3 give row starts of -12, -8 and -4, then -12 again, so
      // each row's first block covers column 0.
      for (int x0 = (row % feed) * (bw / feed) - bw; x0 < in.width; x0 += bw)
        ChocolateBlock(in, out, x0, y0, bw, bl, d, light, dark);
    }
  } else {
    for (int x0 = 0; x0 < in.width; x0 += bw) {
      const int column = x0 / bw;
      for (int y0 = (column % feed) * (bl / feed) - bl; y0 < in.height; y0 += bl)
        ChocolateBlock(in, out, x0, y0, bw, bl, d, light, dark);
    }
  }
  return out;
}

PreviewBuffer PreviewCylinders(const PreviewBuffer& in, int w, int l, double light, double shade, int roundness,
                               int feed, bool feedRows) {
  PreviewBuffer out = in;
  if (in.empty() || w < 1 || l < 1 || feed < 1 || (roundness != 0 && roundness != 1)) return out;
  const bool acrossWidth = roundness == 1;
  if (feedRows) {
    // The shift multiplies before it divides.
    for (int y0 = 0; y0 < in.height + l; y0 += l) {
      const int k = y0 / l;
      // With w 10 and feed 4, row 3 starts at 30/4 - 10 = -3, whereas dividing first would give
      // 2*3 - 10 = -4.
      for (int x0 = (k % feed) * w / feed - w; x0 < in.width + w; x0 += w)
        CylinderCell(in, out, x0, y0, w, l, light, shade, acrossWidth);
    }
  } else {
    // The shift divides the length first.
    for (int x0 = 0; x0 < in.width + w; x0 += w) {
      const int k = x0 / w;
      for (int y0 = (k % feed) * (l / feed) - l; y0 < in.height + l; y0 += l)
        CylinderCell(in, out, x0, y0, w, l, light, shade, acrossWidth);
    }
  }
  return out;
}

}  // namespace previews
