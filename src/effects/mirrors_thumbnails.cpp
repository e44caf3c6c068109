// Half mirrors and thumbnail tilings: the picture interleaved with its mirror
// image, or covered with a copy of itself reduced by an integer divisor.
// Parities and tile indices are those of columns and buffer rows.
#include <cstddef>
#include <cstring>
#include <vector>

#include "effects/EffectSupport.h"
#include "effects/PixelLoops.h"

using effects::PixelOffset;

namespace {

// Result (x, y) takes the pixel pick(x, y) returns, one row service per
// buffer row; the record is created when absent.
template <typename Pick>
void Cover(CRkImage& img, Pick pick) {
  effects::MapPixels(img, [&](int x, int y, const BYTE*, BYTE* d) { std::memcpy(d, pick(x, y), 3); });
}

void HalfMirror(CRkImage& img, bool mirrorX, bool mirrorY) {
  const int w = img.width;
  const int h = img.height;
  const std::size_t stride = img.Stride();
  const BYTE* back = img.backPixels.get();
  Cover(img, [&](int x, int y) {
    const bool same = (x % 2) == (y % 2);
    const int sx = same || !mirrorX ? x : w - 1 - x;
    const int sy = same || !mirrorY ? y : h - 1 - y;
    return back + PixelOffset(stride, sx, sy);
  });
}

// A small padded picture owned by a tiling: the thumbnail or the woven tile.
struct Small {
  int w = 0;
  int h = 0;
  std::size_t stride = 0;
  std::vector<BYTE> pixels;

  Small(int width, int height)
      : w(width), h(height), stride(CRkImage::StrideOf(width)), pixels(stride * static_cast<std::size_t>(height)) {}
  BYTE* At(int x, int y) { return pixels.data() + PixelOffset(stride, x, y); }
  const BYTE* At(int x, int y) const { return pixels.data() + PixelOffset(stride, x, y); }
};

// First pass of every tiling: the picture reduced to W / n × H / n by box
// averaging, one row service per thumbnail row.
Small Reduce(const CRkImage& img, int n) {
  const int W = img.width;
  const int H = img.height;
  Small t(W / n, H / n);
  const std::size_t stride = img.Stride();
  const BYTE* back = img.backPixels.get();
  const double sx = static_cast<double>(t.w) / (W - 1);
  const double sy = static_cast<double>(t.h) / (H - 1);
  const int boxW = -TruncToInt(-1 / sx);
  const int boxH = -TruncToInt(-1 / sy);
  for (int ty = 0; ty < t.h; ++ty) {
    platform::RowService row;
    const int y0 = TruncToInt(ty / sy);
    const int y1 = y0 + boxH;
    for (int tx = 0; tx < t.w; ++tx) {
      const int x0 = TruncToInt(tx / sx);
      const int x1 = x0 + boxW;
      long long sum[3] = {0, 0, 0};
      long long count = 0;
      for (int by = y0; by < y1; ++by) {
        if (by < 0 || by >= H) continue;
        for (int bx = x0; bx < x1; ++bx) {
          if (bx < 0 || bx >= W) continue;
          const BYTE* p = back + PixelOffset(stride, bx, by);
          sum[0] += p[0];
          sum[1] += p[1];
          sum[2] += p[2];
          ++count;
        }
      }
      // An empty box counts as one pixel, which gives black.
      if (count == 0) count = 1;
      BYTE* out = t.At(tx, ty);
      for (int c = 0; c < 3; ++c) out[c] = static_cast<BYTE>(sum[c] / count);
    }
  }
  return t;
}

// Remakes the record at the picture's size. A divisor that leaves no pixel in
// the thumbnail (0 or below, or larger than the width or the height) leaves
// the picture as it is, copied row by row; returns false then.
bool StartTiling(CRkImage& img, int n) {
  img.recordPixels.reset();
  img.recordPixels = img.NewLayer();
  if (n >= 1 && img.width / n >= 1 && img.height / n >= 1) return true;
  effects::CopyPassRows(img);
  return false;
}

}  // namespace

void CRkImage::HalfMirrorHorizontal() { HalfMirror(*this, true, false); }
void CRkImage::HalfMirrorVertical() { HalfMirror(*this, false, true); }
void CRkImage::HalfMirrorBoth() { HalfMirror(*this, true, true); }

void CRkImage::ThumbnailTranslucent(int n) {
  if (!StartTiling(*this, n)) return;
  const Small t = Reduce(*this, n);
  const std::size_t stride = Stride();
  const BYTE* back = backPixels.get();
  Cover(*this, [&](int x, int y) {
    if ((x % 2) == (y % 2)) return back + PixelOffset(stride, x, y);
    return t.At(x % t.w, y % t.h);
  });
}

void CRkImage::ThumbnailKaleidoscope(int n) {
  if (!StartTiling(*this, n)) return;
  const Small t = Reduce(*this, n);
  Cover(*this, [&](int x, int y) {
    const int p = x / t.w, q = y / t.h;
    const int u = x % t.w, v = y % t.h;
    // Odd tiles show the thumbnail upright; even ones mirror it.
    const int tx = p % 2 == 1 ? u : t.w - 1 - u;
    const int ty = q % 2 == 1 ? v : t.h - 1 - v;
    return t.At(tx, ty);
  });
}

void CRkImage::ThumbnailWoven(int n) {
  if (!StartTiling(*this, n)) return;
  Small t = Reduce(*this, n);

  // Transpose: the tile is laid out for a thumbnail no wider than tall.
  if (width > height) {
    Small tr(t.h, t.w);
    for (int y = 0; y < tr.h; ++y)
      for (int x = 0; x < tr.w; ++x) std::memcpy(tr.At(x, y), t.At(y, x), 3);
    t = std::move(tr);
  }
  const int w = t.w, h = t.h;
  const int S = w + h;
  const int J = (h - w) / 2;

  // Four placed copies of the thumbnail; the cases exclude each other.
  Small q(S, S);
  for (int m = 0; m < S; ++m) {
    for (int i = 0; i < S; ++i) {
      BYTE* dst = nullptr;
      const BYTE* src = nullptr;
      if (i < w && m < h) {
        dst = q.At(J + i, m);  // upright
        src = t.At(i, m);
      } else if (i >= w && m < w) {
        dst = q.At((J + i) % S, J + m);  // reflected across the other diagonal
        src = t.At(w - 1 - m, S - 1 - i);
      } else if (i < h && m >= h) {
        dst = q.At(i, m);  // transposed
        src = t.At(m - h, i);
      } else if (i >= h && m >= w) {
        dst = q.At(i, (m + J) % S);  // half turn
        src = t.At(S - 1 - i, S - 1 - m);
      }
      if (dst) std::memcpy(dst, src, 3);
    }
  }

  Cover(*this, [&](int x, int y) { return q.At(x % S, y % S); });
}
