// Halftones: two or three print levels chosen by ordered dithering or by
// error diffusion (Jarvis, Judice and Ninke weights), coloured as grey, per
// channel, one ink on white, or two chosen colours.
#include <cstddef>
#include <cstring>
#include <vector>

#include "effects/EffectSupport.h"
#include "effects/PixelLoops.h"

using effects::PixelOffset;

namespace {

// Luma of the halftones: red, green, blue, summed in that order.
double PrintLuma(const BYTE* p) { return 0.30 * p[2] + 0.59 * p[1] + 0.11 * p[0]; }

// The dark, middle and light levels as blue, green, red.
struct Levels {
  BYTE level[3][3];
};

Levels FromColors(COLORREF dark, COLORREF light) {
  const BYTE d[3] = {GetBValue(dark), GetGValue(dark), GetRValue(dark)};
  const BYTE l[3] = {GetBValue(light), GetGValue(light), GetRValue(light)};
  Levels lv;
  for (int c = 0; c < 3; ++c) {
    lv.level[0][c] = d[c];
    lv.level[1][c] = static_cast<BYTE>((d[c] + l[c]) / 2);
    lv.level[2][c] = l[c];
  }
  return lv;
}

Levels MonoLevels() {
  Levels lv = FromColors(RGB(0, 0, 0), RGB(255, 255, 255));
  std::memset(lv.level[1], 128, 3);
  return lv;
}

// ---- Ordered dithering

// Luma members: the truncated luma against the matrix threshold.
void OrderedLuma(CRkImage& img, const int* matrix, int n, const Levels& lv) {
  img.EnsureRecord();
  if (!matrix || n < 1) return;
  effects::MapPixels(img, [&](int x, int y, const BYTE* s, BYTE* d) {
    const int v = TruncToInt(PrintLuma(s));
    std::memcpy(d, lv.level[v > matrix[(y % n) * n + x % n] ? 2 : 0], 3);
  });
}

// ---- Error diffusion

// Rows and columns 2 … size − 3 are diffused; the two-pixel frame is copied
// from inside afterwards. Values are read through a channel view: either the
// luma of a whole pixel or one byte of it.
struct LumaView {
  static double Value(const BYTE* p) { return PrintLuma(p); }
};
template <int kChannel>
struct ByteView {
  static double Value(const BYTE* p) { return p[kChannel]; }
};

int ChooseLevel(double value, bool threeLevel) {
  const int v = TruncToInt(value);
  if (!threeLevel) return v < 128 ? 0 : 2;
  if (v >= 171) return 2;
  if (v <= 85) return 0;
  return 1;
}

// The error of a pixel is its source value minus the value its result pixel
// holds when read. The result of a pixel never changes once the diffusion has
// passed it, and the frame is not touched until the diffusion ends, so the
// errors of the two rows below and of the current row are kept rather than
// recomputed for every neighbour.
template <typename View, typename Write>
void Diffuse(CRkImage& img, bool threeLevel, Write write) {
  const int w = img.width;
  const int h = img.height;
  const std::size_t stride = img.Stride();
  const BYTE* back = img.backPixels.get();
  const BYTE* rec = img.recordPixels.get();
  auto error = [&](int x, int y) {
    const std::size_t at = PixelOffset(stride, x, y);
    return View::Value(back + at) - View::Value(rec + at);
  };
  std::vector<double> rows[3];
  for (auto& r : rows) r.assign(w > 0 ? w : 0, 0.0);
  auto errRow = [&](int y) -> std::vector<double>& { return rows[y % 3]; };
  auto fillRow = [&](int y) {
    for (int x = 0; x < w; ++x) errRow(y)[x] = error(x, y);
  };
  if (h > 4) {
    fillRow(0);
    fillRow(1);
  }
  for (int y = 2; y <= h - 3; ++y) {
    platform::RowService row;
    if (w <= 4) continue;
    std::vector<double>& e0 = errRow(y);
    const std::vector<double>& e1 = errRow(y - 1);
    const std::vector<double>& e2 = errRow(y - 2);
    // The frame columns keep the result's earlier content.
    e0[0] = error(0, y);
    e0[1] = error(1, y);
    e0[w - 2] = error(w - 2, y);
    e0[w - 1] = error(w - 1, y);
    for (int x = 2; x <= w - 3; ++x) {
      // Neighbours in the order: same row right to left, then the row below
      // and the row two below, each left to right.
      double sum = 0.0;
      sum += 7 * e0[x - 1];
      sum += 5 * e0[x - 2];
      sum += 3 * e1[x - 2];
      sum += 5 * e1[x - 1];
      sum += 7 * e1[x];
      sum += 5 * e1[x + 1];
      sum += 3 * e1[x + 2];
      sum += 1 * e2[x - 2];
      sum += 3 * e2[x - 1];
      sum += 5 * e2[x];
      sum += 3 * e2[x + 1];
      sum += 1 * e2[x + 2];
      const std::size_t at = PixelOffset(stride, x, y);
      const double value = View::Value(back + at) + sum * 0.020833333333333332;
      write(at, ChooseLevel(value, threeLevel));
      e0[x] = error(x, y);
    }
  }
}

// Fills the two-pixel frame: rows first, then columns, each copy only where
// both pixels lie inside the picture. copy(dst offset, src offset).
template <typename Copy>
void CopyFrame(const CRkImage& img, Copy copy) {
  const int w = img.width;
  const int h = img.height;
  const std::size_t stride = img.Stride();
  auto copyRow = [&](int dst, int src) {
    if (dst < 0 || dst >= h || src < 0 || src >= h) return;
    for (int x = 0; x < w; ++x) copy(PixelOffset(stride, x, dst), PixelOffset(stride, x, src));
  };
  auto copyColumn = [&](int dst, int src) {
    if (dst < 0 || dst >= w || src < 0 || src >= w) return;
    for (int y = 0; y < h; ++y) copy(PixelOffset(stride, dst, y), PixelOffset(stride, src, y));
  };
  copyRow(0, 2);
  copyRow(1, 3);
  copyRow(h - 2, h - 4);
  copyRow(h - 1, h - 3);
  copyColumn(0, 2);
  copyColumn(1, 3);
  copyColumn(w - 2, w - 4);
  copyColumn(w - 1, w - 3);
}

void DiffuseLuma(CRkImage& img, bool threeLevel, const Levels& lv) {
  img.EnsureRecord();
  BYTE* rec = img.recordPixels.get();
  Diffuse<LumaView>(img, threeLevel, [&](std::size_t at, int level) { std::memcpy(rec + at, lv.level[level], 3); });
  CopyFrame(img, [rec](std::size_t dst, std::size_t src) { std::memcpy(rec + dst, rec + src, 3); });
}

template <int kChannel>
void DiffuseChannel(CRkImage& img, bool threeLevel) {
  static const BYTE kLevel[3] = {0, 128, 255};
  BYTE* rec = img.recordPixels.get();
  Diffuse<ByteView<kChannel>>(img, threeLevel, [&](std::size_t at, int level) { rec[at + kChannel] = kLevel[level]; });
  CopyFrame(img, [rec](std::size_t dst, std::size_t src) { rec[dst + kChannel] = rec[src + kChannel]; });
}

// Blue, then green, then red, each a whole pass of its own.
void DiffuseChannels(CRkImage& img, bool threeLevel) {
  img.EnsureRecord();
  DiffuseChannel<0>(img, threeLevel);
  DiffuseChannel<1>(img, threeLevel);
  DiffuseChannel<2>(img, threeLevel);
}

Levels InkLevels(COLORREF ink) { return FromColors(ink, RGB(255, 255, 255)); }

}  // namespace

void CRkImage::PrintMonoOrdered(const int* matrix, int n) { OrderedLuma(*this, matrix, n, MonoLevels()); }

void CRkImage::PrintColorOrdered(const int* matrix, int n) {
  EnsureRecord();
  if (!matrix || n < 1) return;
  effects::MapPixels(*this, [&](int x, int y, const BYTE* s, BYTE* d) {
    const int t = matrix[(y % n) * n + x % n];
    for (int c = 0; c < 3; ++c) d[c] = s[c] > t ? 255 : 0;
  });
}

void CRkImage::PrintSingleColorOrdered(const int* matrix, int n, COLORREF ink) {
  OrderedLuma(*this, matrix, n, InkLevels(ink));
}

void CRkImage::PrintTwoColorOrdered(const int* matrix, int n, COLORREF dark, COLORREF light) {
  OrderedLuma(*this, matrix, n, FromColors(dark, light));
}

void CRkImage::PrintMonoErrorDiffusion() { DiffuseLuma(*this, false, MonoLevels()); }
void CRkImage::PrintColorErrorDiffusion() { DiffuseChannels(*this, false); }
void CRkImage::PrintSingleColorErrorDiffusion(COLORREF ink) { DiffuseLuma(*this, false, InkLevels(ink)); }
void CRkImage::PrintTwoColorErrorDiffusion(COLORREF dark, COLORREF light) {
  DiffuseLuma(*this, false, FromColors(dark, light));
}

void CRkImage::PrintMonoThreeLevel() { DiffuseLuma(*this, true, MonoLevels()); }
void CRkImage::PrintColorThreeLevel() { DiffuseChannels(*this, true); }
void CRkImage::PrintSingleColorThreeLevel(COLORREF ink) { DiffuseLuma(*this, true, InkLevels(ink)); }
void CRkImage::PrintTwoColorThreeLevel(COLORREF dark, COLORREF light) {
  DiffuseLuma(*this, true, FromColors(dark, light));
}
