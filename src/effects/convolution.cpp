// Square integer kernels applied to every pixel. The picture is done in nine
// zones (inner part first, then the border bands and corners in a fixed
// order) so that the inner part, nearly all pixels, reads the source without
// any reflection; the border zones mirror about the outermost pixel.
// ConvolveOver works in place, so each tap sees whatever the earlier zones,
// rows and columns have already written.
#include <algorithm>
#include <cstdint>
#include <type_traits>
#include <vector>

#include "effects/BufferConvolution.h"
#include "effects/EffectSupport.h"

namespace {

enum class StoreMode { kMean, kInverted, kUnsharp };

struct Convolution {
  const short* kernel = nullptr;
  int e = 0;  // half the window
  int n = 1;  // window side, 2e + 1
  int divisor = 1;
  StoreMode mode = StoreMode::kMean;
  double amount = 0;
  const BYTE* src = nullptr;   // taps are read here
  BYTE* dst = nullptr;         // may be src (in place)
  const BYTE* orig = nullptr;  // the unsharp mask's own pixel
  int width = 0;
  int height = 0;
  std::size_t stride = 0;
  // Byte offsets of the mirrored column (times 3) and row (times the stride)
  // of every window position, indexed from -e.
  std::vector<std::size_t> colOff;
  std::vector<std::size_t> rowOff;
};

// Mirror about the outermost pixel without repeating it; kept inside the
// picture when the picture is smaller than the window.
int Reflect(int c, int size) {
  if (c < 0) c = -c;
  if (c > size - 1) c = 2 * (size - 1) - c;
  return std::clamp(c, 0, size - 1);
}

// Sum / divisor, truncated toward zero as C integer division does. Below
// 2^53 the real quotient cannot round across an integer, so the sums of up to
// 15 x 15 taps take the quicker real division.
inline long long Quotient(long long sum, int divisor) { return sum / divisor; }
inline long long Quotient(std::int32_t sum, int divisor) {
  return static_cast<long long>(static_cast<double>(sum) / divisor);
}

inline BYTE StoreQuotient(const Convolution& cv, long long v, BYTE own) {
  switch (cv.mode) {
    case StoreMode::kMean:
      return ClampByte(v);
    case StoreMode::kInverted:
      return ClampByte(255 - v);
    case StoreMode::kUnsharp:
    default:
      return ClampByte(own * (cv.amount + 1) - static_cast<double>(v) * cv.amount);
  }
}

// One pixel of a border zone, every tap through the mirror tables.
void BorderPixel(const Convolution& cv, int x, int y) {
  long long sum[3] = {0, 0, 0};
  for (int i = 0; i < cv.n; ++i) {
    const std::size_t row = cv.rowOff[static_cast<std::size_t>(y + i)];
    for (int j = 0; j < cv.n; ++j) {
      const int w = cv.kernel[i * cv.n + j];
      const BYTE* p = cv.src + row + cv.colOff[static_cast<std::size_t>(x + j)];
      sum[0] += w * p[0];
      sum[1] += w * p[1];
      sum[2] += w * p[2];
    }
  }
  const std::size_t off = effects::PixelOffset(cv.stride, x, y);
  for (int c = 0; c < 3; ++c)
    cv.dst[off + c] = StoreQuotient(cv, Quotient(sum[c], cv.divisor), cv.orig ? cv.orig[off + c] : 0);
}

void BorderZone(const Convolution& cv, int y0, int y1, int x0, int x1) {
  for (int y = y0; y < y1; ++y)
    for (int x = x0; x < x1; ++x) BorderPixel(cv, x, y);
}

// acc[t] += w * p[t] over a run of bytes.
LUMARC_AVX2_CLONES void AddTap(const BYTE* p, int count, std::int32_t w, std::int32_t* acc) {
  for (int t = 0; t < count; ++t) acc[t] += w * static_cast<std::int32_t>(p[t]);
}
void AddTap(const BYTE* p, int count, long long w, long long* acc) {
  for (int t = 0; t < count; ++t) acc[t] += w * p[t];
}

// The weighted means (or their complements) of a run of sums, clamped.
LUMARC_AVX2_CLONES void StoreMeans(const std::int32_t* acc, int count, int divisor, bool inverted, BYTE* d) {
  const double div = divisor;
  for (int t = 0; t < count; ++t) {
    int v = static_cast<int>(acc[t] / div);
    if (inverted) v = 255 - v;
    v = v < 0 ? 0 : v;
    d[t] = static_cast<BYTE>(v > 255 ? 255 : v);
  }
}

// Adds the taps of kernel rows [i0, i1) and columns [j0, j1), for buffer row
// y and columns [x0, x1), to acc (one sum per byte). Every tap lies inside
// the picture. The row is taken in pieces small enough for their sums to stay
// in the nearest cache over all taps.
template <typename Acc>
void AccumulateTaps(const Convolution& cv, int y, int x0, int x1, int i0, int i1, int j0, int j1, Acc* acc) {
  constexpr int kPiece = 1536;  // bytes
  const int count = (x1 - x0) * 3;
  const BYTE* base = cv.src + static_cast<std::size_t>(x0 - cv.e) * 3;
  for (int t0 = 0; t0 < count; t0 += kPiece) {
    const int n = std::min(kPiece, count - t0);
    for (int i = i0; i < i1; ++i) {
      const BYTE* srow = base + cv.stride * static_cast<std::size_t>(y + i - cv.e) + t0;
      for (int j = j0; j < j1; ++j) {
        const Acc w = cv.kernel[i * cv.n + j];
        if (w != 0) AddTap(srow + static_cast<std::size_t>(j) * 3, n, w, acc + t0);
      }
    }
  }
}

// One buffer row of the inner zone.
template <typename Acc>
void InnerRow(const Convolution& cv, int y, int x0, int x1, std::vector<Acc>& acc) {
  const int count = (x1 - x0) * 3;
  std::fill(acc.begin(), acc.begin() + count, Acc{0});
  const std::size_t rowStart = cv.stride * static_cast<std::size_t>(y) + static_cast<std::size_t>(x0) * 3;
  if (cv.dst != cv.src) {
    AccumulateTaps(cv, y, x0, x1, 0, cv.n, 0, cv.n, acc.data());
    BYTE* d = cv.dst + rowStart;
    if constexpr (std::is_same_v<Acc, std::int32_t>) {
      if (cv.mode != StoreMode::kUnsharp) {
        StoreMeans(acc.data(), count, cv.divisor, cv.mode == StoreMode::kInverted, d);
        return;
      }
    }
    const BYTE* own = cv.orig ? cv.orig + rowStart : nullptr;
    for (int t = 0; t < count; ++t) d[t] = StoreQuotient(cv, Quotient(acc[t], cv.divisor), own ? own[t] : 0);
    return;
  }
  // In place: the rows below and above do not change while this row is
  // written, and the taps on the pixel itself and to its right still see the
  // old values, so all of those are summed first, side by side. The taps to
  // its left see the values just written and are added pixel by pixel.
  AccumulateTaps(cv, y, x0, x1, 0, cv.e, 0, cv.n, acc.data());
  AccumulateTaps(cv, y, x0, x1, cv.e, cv.e + 1, cv.e, cv.n, acc.data());
  AccumulateTaps(cv, y, x0, x1, cv.e + 1, cv.n, 0, cv.n, acc.data());
  const short* k = cv.kernel + cv.e * cv.n;
  BYTE* row = cv.dst + cv.stride * static_cast<std::size_t>(y);
  for (int x = x0; x < x1; ++x) {
    const BYTE* p = row + static_cast<std::size_t>(x - cv.e) * 3;
    Acc sum[3] = {acc[(x - x0) * 3], acc[(x - x0) * 3 + 1], acc[(x - x0) * 3 + 2]};
    for (int j = 0; j < cv.e; ++j, p += 3) {
      const Acc w = k[j];
      sum[0] += w * p[0];
      sum[1] += w * p[1];
      sum[2] += w * p[2];
    }
    for (int c = 0; c < 3; ++c)
      row[static_cast<std::size_t>(x) * 3 + c] = StoreQuotient(cv, Quotient(sum[c], cv.divisor), 0);
  }
}

// The inner zone: rows [yl, yr), columns [xl, xr), every tap inside the
// picture. makeRow() starts the work of each row (its result lives for the
// row).
template <typename MakeRow>
void InnerZone(const Convolution& cv, int yl, int yr, int xl, int xr, MakeRow makeRow) {
  // Sums of up to 15 x 15 taps of 16-bit weights by bytes fit in 32 bits.
  const bool narrow = cv.n <= 15;
  std::vector<std::int32_t> acc32(narrow ? static_cast<std::size_t>(std::max(xr - xl, 0)) * 3 : 0);
  std::vector<long long> acc64(narrow ? 0 : static_cast<std::size_t>(std::max(xr - xl, 0)) * 3);
  for (int y = yl; y < yr; ++y) {
    [[maybe_unused]] auto row = makeRow(y);
    if (xr <= xl) continue;
    if (narrow)
      InnerRow(cv, y, xl, xr, acc32);
    else
      InnerRow(cv, y, xl, xr, acc64);
  }
}

// The zone bounds; for a picture smaller than the window the bands are
// shortened so that no pixel belongs to two zones.
struct Zones {
  int xl, xr, yl, yr;
  explicit Zones(const Convolution& cv)
      : xl(std::min(cv.e, cv.width)),
        xr(std::max(cv.width - cv.e, xl)),
        yl(std::min(cv.e, cv.height)),
        yr(std::max(cv.height - cv.e, yl)) {}
};

void Run(Convolution& cv) {
  const int w = cv.width, h = cv.height;
  if (cv.divisor == 0) cv.divisor = 1;  // a zero divisor is never meant; keep the sum as it is
  const Zones z(cv);
  const int xl = z.xl, xr = z.xr, yl = z.yl, yr = z.yr;

  cv.colOff.resize(static_cast<std::size_t>(w) + 2 * cv.e);
  cv.rowOff.resize(static_cast<std::size_t>(h) + 2 * cv.e);
  if (w > 0)
    for (int c = -cv.e; c < w + cv.e; ++c)
      cv.colOff[static_cast<std::size_t>(c + cv.e)] = static_cast<std::size_t>(Reflect(c, w)) * 3;
  if (h > 0)
    for (int r = -cv.e; r < h + cv.e; ++r)
      cv.rowOff[static_cast<std::size_t>(r + cv.e)] = static_cast<std::size_t>(Reflect(r, h)) * cv.stride;

  // 1. Inner zone, with the row service.
  InnerZone(cv, yl, yr, xl, xr, [](int) { return platform::RowService(); });
  BorderZone(cv, yr, h, xr, w);   // 2. top-right corner
  BorderZone(cv, yl, yr, xr, w);  // 3. right band
  BorderZone(cv, yr, h, xl, xr);  // 4. top band
  BorderZone(cv, 0, yl, 0, xl);   // 5. bottom-left corner
  BorderZone(cv, yl, yr, 0, xl);  // 6. left band
  BorderZone(cv, 0, yl, xl, xr);  // 7. bottom band
  BorderZone(cv, 0, yl, xr, w);   // 8. bottom-right corner
  BorderZone(cv, yr, h, 0, xl);   // 9. top-left corner
}

Convolution Setup(int width, int height, std::size_t stride, const short* kernel, int size, int divisor) {
  Convolution cv;
  cv.kernel = kernel;
  cv.e = std::max((size - 1) / 2, 0);
  cv.n = 2 * cv.e + 1;
  cv.divisor = divisor;
  cv.width = std::max(width, 0);
  cv.height = std::max(height, 0);
  cv.stride = stride;
  return cv;
}

Convolution Setup(const CRkImage& img, const short* kernel, int size, int divisor) {
  return Setup(img.width, img.height, img.Stride(), kernel, size, divisor);
}

// The inner zone alone, for a buffer of the caller's.
void RunInside(Convolution& cv, const effects::RowHook& hook) {
  if (cv.divisor == 0) cv.divisor = 1;
  const Zones z(cv);
  // The hook's row has nothing to end.
  InnerZone(cv, z.yl, z.yr, z.xl, z.xr, [&hook](int y) {
    if (hook) hook(y);
    return 0;
  });
}

}  // namespace

namespace effects {

void ConvolveInside(const BYTE* src, BYTE* dst, int width, int height, std::size_t stride, const short* kernel,
                    int side, int divisor, const RowHook& hook) {
  Convolution cv = Setup(width, height, stride, kernel, side, divisor);
  cv.src = src;
  cv.dst = dst;
  RunInside(cv, hook);
}

void UnsharpInside(const BYTE* src, BYTE* dst, int width, int height, std::size_t stride, const short* kernel,
                   int side, int divisor, float amount, const RowHook& hook) {
  Convolution cv = Setup(width, height, stride, kernel, side, divisor);
  cv.mode = StoreMode::kUnsharp;
  cv.amount = amount;
  cv.src = src;
  cv.orig = src;
  cv.dst = dst;
  RunInside(cv, hook);
}

}  // namespace effects

void CRkImage::Convolve(const short* kernel, int size, int divisor) {
  EnsureRecord();
  Convolution cv = Setup(*this, kernel, size, divisor);
  cv.src = backPixels.get();
  cv.dst = recordPixels.get();
  Run(cv);
}

void CRkImage::ConvolveOver(const short* kernel, int size, int divisor) {
  if (!Fits(overPixels)) return;
  Convolution cv = Setup(*this, kernel, size, divisor);
  cv.src = overPixels.get();
  cv.dst = overPixels.get();
  Run(cv);
}

void CRkImage::ConvolveInverted(const short* kernel, int size, int divisor) {
  EnsureRecord();
  Convolution cv = Setup(*this, kernel, size, divisor);
  cv.mode = StoreMode::kInverted;
  cv.src = backPixels.get();
  cv.dst = recordPixels.get();
  Run(cv);
}

void CRkImage::UnsharpMask(const short* kernel, int size, int divisor, float amount) {
  EnsureRecord();
  Convolution cv = Setup(*this, kernel, size, divisor);
  cv.mode = StoreMode::kUnsharp;
  cv.amount = amount;
  cv.src = backPixels.get();
  cv.orig = backPixels.get();
  cv.dst = recordPixels.get();
  Run(cv);
}
