// What the poster render and the photomosaic generator do with whole
// pictures: colour statistics, the two resamplings, grey, colour shifts, a
// white canvas and pasting a tile into a sheet. Unlike the effects, these
// copy the record into the background themselves and write the record.
#include <algorithm>
#include <atomic>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <vector>

#if defined(__x86_64__) && defined(__GNUC__)
#include <immintrin.h>
#endif

#include "image/RkImage.h"
#include "image/Resampling.h"
#include "platform/core/Clamp.h"
#include "platform/core/DeviceContext.h"
#include "platform/core/ImageLimits.h"
#include "platform/core/RowService.h"
#include "platform/core/ScratchMemory.h"

namespace {

constexpr double kPi = 3.14159265358979;

// Whether there is a picture to resample and the new size is a picture.
bool CanResample(const CRkImage& img, int newWidth, int newHeight) {
  return img.recordPixels && img.width >= 1 && img.height >= 1 && platform::SaneImageSize(newWidth, newHeight);
}

// Starts a resampling: the old picture goes to the background and the record
// becomes one of the new size, in the memory given if any, its row padding
// zeroed (the resamplings write every pixel byte and nothing else; tiles are
// resampled by the thousand). False (nothing changed) unless CanResample.
// Both layers are had before the size changes: a failed allocation leaves
// the image as it was.
bool BeginResample(CRkImage& img, int newWidth, int newHeight, LayerBuffer memory) {
  if (!CanResample(img, newWidth, newHeight)) return false;
  LayerBuffer record =
      memory ? std::move(memory)
             : LayerBuffer(new BYTE[CRkImage::StrideOf(newWidth) * static_cast<std::size_t>(newHeight)]);
  img.CopyRecordToBackground();
  img.width = newWidth;
  img.height = newHeight;
  img.recordPixels = std::move(record);
  platform::ZeroRowPadding(img.recordPixels.get(), newWidth, newHeight);
  return true;
}

// Paints the record white at the image's size: 255 in every pixel byte, 0
// in the row padding.
void PaintWhite(CRkImage& img) {
  const std::size_t size = img.LayerSize();
  if (img.width <= 0 || img.height <= 0) {
    std::memset(img.recordPixels.get(), 0, size);
    return;
  }
  platform::PaintRows(img.recordPixels.get(), img.width, img.height, 255);
}

// The first factors of one source row for a new row: per new pixel j and
// channel c, left[3j + c] = P(x0 of j, c) x (1 - tx) and right[3j + c] =
// P(x1 of j, c) x tx. values holds the source row as doubles with one spare
// value at its end, and the two outputs one spare each: a pixel's three
// channels move as four lanes, the fourth overwritten by the next pixel.
using FactorRowFn = void (*)(const double* values, const std::size_t* at0, const std::size_t* at1,
                             const double* weight0, const double* weight1, std::size_t pixels, double* left,
                             double* right);

void FactorRowScalar(const double* values, const std::size_t* at0, const std::size_t* at1, const double* weight0,
                     const double* weight1, std::size_t pixels, double* left, double* right) {
  for (std::size_t j = 0; j < pixels; ++j)
    for (std::size_t c = 0; c < 3; ++c) {
      left[3 * j + c] = values[at0[j] + c] * weight0[j];
      right[3 * j + c] = values[at1[j] + c] * weight1[j];
    }
}

// One new row of the bilinear resampling from the first factors of its two
// source rows: ((a0 x b + a1 x b) + c0 x ty) + c1 x ty, truncated. The values
// lie in 0..255 (weights of a convex sum), so truncation needs no clamp. The
// vector paths do the same IEEE operations in the same order in each lane
// (never fused: no FMA).
using BilinearRowFn = void (*)(const double*, const double*, const double*, const double*, double, double, BYTE*,
                               std::size_t);

void BilinearRowScalar(const double* a0, const double* a1, const double* c0, const double* c1, double b, double ty,
                       BYTE* out, std::size_t count) {
  for (std::size_t k = 0; k < count; ++k)
    out[k] = static_cast<BYTE>(static_cast<int>(((a0[k] * b + a1[k] * b) + c0[k] * ty) + c1[k] * ty));
}

#if defined(__x86_64__) && defined(__GNUC__)
__attribute__((target("avx2"), always_inline)) inline __m128i BilinearQuad(const double* a0, const double* a1,
                                                                           const double* c0, const double* c1,
                                                                           __m256d vb, __m256d vty) {
  const __m256d top = _mm256_add_pd(_mm256_mul_pd(_mm256_loadu_pd(a0), vb), _mm256_mul_pd(_mm256_loadu_pd(a1), vb));
  const __m256d v = _mm256_add_pd(_mm256_add_pd(top, _mm256_mul_pd(_mm256_loadu_pd(c0), vty)),
                                  _mm256_mul_pd(_mm256_loadu_pd(c1), vty));
  return _mm256_cvttpd_epi32(v);
}

__attribute__((target("avx2"))) void BilinearRowAvx2(const double* a0, const double* a1, const double* c0,
                                                     const double* c1, double b, double ty, BYTE* out,
                                                     std::size_t count) {
  const __m256d vb = _mm256_set1_pd(b);
  const __m256d vty = _mm256_set1_pd(ty);
  std::size_t k = 0;
  for (; k + 16 <= count; k += 16) {
    const __m128i w0 = _mm_packs_epi32(BilinearQuad(a0 + k, a1 + k, c0 + k, c1 + k, vb, vty),
                                       BilinearQuad(a0 + k + 4, a1 + k + 4, c0 + k + 4, c1 + k + 4, vb, vty));
    const __m128i w1 = _mm_packs_epi32(BilinearQuad(a0 + k + 8, a1 + k + 8, c0 + k + 8, c1 + k + 8, vb, vty),
                                       BilinearQuad(a0 + k + 12, a1 + k + 12, c0 + k + 12, c1 + k + 12, vb, vty));
    _mm_storeu_si128(reinterpret_cast<__m128i*>(out + k), _mm_packus_epi16(w0, w1));
  }
  BilinearRowScalar(a0 + k, a1 + k, c0 + k, c1 + k, b, ty, out + k, count - k);
}

__attribute__((target("avx2"))) void FactorRowAvx2(const double* values, const std::size_t* at0, const std::size_t* at1,
                                                   const double* weight0, const double* weight1, std::size_t pixels,
                                                   double* left, double* right) {
  for (std::size_t j = 0; j < pixels; ++j) {
    _mm256_storeu_pd(left + 3 * j, _mm256_mul_pd(_mm256_loadu_pd(values + at0[j]), _mm256_set1_pd(weight0[j])));
    _mm256_storeu_pd(right + 3 * j, _mm256_mul_pd(_mm256_loadu_pd(values + at1[j]), _mm256_set1_pd(weight1[j])));
  }
}

bool HasAvx2() {
  __builtin_cpu_init();
  return __builtin_cpu_supports("avx2");
}
const bool kAvx2 = HasAvx2();
const BilinearRowFn BilinearRow = kAvx2 ? BilinearRowAvx2 : BilinearRowScalar;
const FactorRowFn FactorRow = kAvx2 ? FactorRowAvx2 : FactorRowScalar;
#else
const BilinearRowFn BilinearRow = BilinearRowScalar;
const FactorRowFn FactorRow = FactorRowScalar;
#endif

}  // namespace

double CRkImage::HueOf(double red, double green, double blue) {
  const double u = 0.70 * red - 0.59 * green - 0.11 * blue;
  const double v = 0.89 * blue - 0.59 * green - 0.30 * red;
  return std::atan2(u, v) * 180 / kPi;
}

double CRkImage::ChromaOf(double red, double green, double blue) {
  const double u = 0.70 * red - 0.59 * green - 0.11 * blue;
  const double v = 0.89 * blue - 0.59 * green - 0.30 * red;
  return std::sqrt(v * v + u * u);
}

double CRkImage::LumaOf(double red, double green, double blue) { return 0.30 * red + 0.59 * green + 0.11 * blue; }

void CRkImage::ComputeColorStats() {
  meanRed = 0;
  meanGreen = 0;
  meanBlue = 0;
  if (!recordPixels) return;
  const std::size_t stride = Stride();
  for (int r = 0; r < height; ++r) {
    platform::RowService row(platform::RowVariant::kEventsOnly);
    const BYTE* p = recordPixels.get() + stride * static_cast<std::size_t>(r);
    for (int x = 0; x < width; ++x) {
      meanBlue += p[3 * x];
      meanGreen += p[3 * x + 1];
      meanRed += p[3 * x + 2];
    }
  }
  // A picture of no pixels keeps means of 0 rather than 0 / 0.
  const std::int64_t count = static_cast<std::int64_t>(width) * height;
  if (count > 0) {
    meanRed /= static_cast<double>(count);
    meanGreen /= static_cast<double>(count);
    meanBlue /= static_cast<double>(count);
  }
  meanHue = HueOf(meanRed, meanGreen, meanBlue);
  meanChroma = ChromaOf(meanRed, meanGreen, meanBlue);
  meanLuma = LumaOf(meanRed, meanGreen, meanBlue);
}

namespace resample {

std::size_t BilinearRows::Bytes() const {
  return (left.capacity() + right.capacity()) * sizeof(std::size_t) +
         (weightLeft.capacity() + weightRight.capacity() + values.capacity() + lower.left.capacity() +
          lower.right.capacity() + upper.left.capacity() + upper.right.capacity()) *
             sizeof(double);
}

std::size_t BilinearRows::BytesFor(int w0, int w1) {
  const std::size_t from = static_cast<std::size_t>(std::max(w0, 0)), to = static_cast<std::size_t>(std::max(w1, 0));
  // As Bilinear sizes them: four per new column, the source row, and four
  // rows of factors, each with its spare value.
  return 2 * to * sizeof(std::size_t) + (2 * to + (3 * from + 1) + 4 * (3 * to + 1)) * sizeof(double);
}

void BilinearRows::Prepare(int w0, int w1) {
  const std::size_t from = static_cast<std::size_t>(std::max(w0, 0)), to = static_cast<std::size_t>(std::max(w1, 0));
  left.resize(to);
  right.resize(to);
  weightLeft.resize(to);
  weightRight.resize(to);
  // One spare value at the end of each row, for the four-lane moves.
  values.resize(3 * from + 1);
  for (Factors* f : {&lower, &upper}) {
    f->left.resize(3 * to + 1);
    f->right.resize(3 * to + 1);
  }
}

bool Average(const BYTE* src, int w0, int h0, BYTE* dst, int w1, int h1, platform::Checkpoint* checkpoint) {
  // The scales divide by the old side minus one.
  const double sx = w1 / (w0 - 1.0);
  const double sy = h1 / (h0 - 1.0);
  // Blocks of at least one pixel and inside the old picture, which only
  // matters outside the callers' range (old sides of 1, enlargements).
  const int blockH = std::max(TruncToInt(1 / sy), 1);
  const int blockW = std::max(TruncToInt(1 / sx), 1);
  const std::size_t oldStride = CRkImage::StrideOf(w0);
  const std::size_t stride = CRkImage::StrideOf(w1);
  for (int i = 0; i < h1; ++i) {
    if (!platform::Pass(checkpoint)) return false;
    platform::RowService row(platform::RowVariant::kProgressAndEvents);
    const int u0 = std::min(TruncToInt(i / sy), h0 - 1);
    const int u1 = std::min(u0 + blockH, h0);
    BYTE* out = dst + stride * static_cast<std::size_t>(i);
    for (int j = 0; j < w1; ++j) {
      const int c0 = std::min(TruncToInt(j / sx), w0 - 1);
      const int c1 = std::min(c0 + blockW, w0);
      std::int64_t sum[3] = {0, 0, 0};
      for (int u = u0; u < u1; ++u) {
        const BYTE* in = src + oldStride * static_cast<std::size_t>(u);
        for (int c = c0; c < c1; ++c)
          for (int ch = 0; ch < 3; ++ch) sum[ch] += in[3 * static_cast<std::size_t>(c) + static_cast<std::size_t>(ch)];
      }
      const std::int64_t count = static_cast<std::int64_t>(u1 - u0) * (c1 - c0);
      for (int ch = 0; ch < 3; ++ch) out[3 * static_cast<std::size_t>(j) + static_cast<std::size_t>(ch)] = static_cast<BYTE>(sum[ch] / count);
    }
  }
  return true;
}

bool Bilinear(const BYTE* src, int w0, int h0, BYTE* dst, int w1, int h1, BilinearRows* rows,
              platform::Checkpoint* checkpoint) {
  BilinearRows own;
  BilinearRows& r = rows ? *rows : own;
  r.Prepare(w0, w1);
  const double sx = w1 / (w0 - 1.0);
  const double sy = h1 / (h0 - 1.0);
  const std::size_t oldStride = CRkImage::StrideOf(w0);
  const std::size_t stride = CRkImage::StrideOf(w1);
  const std::size_t bytes = 3 * static_cast<std::size_t>(w1);

  // Each value is P00 (1 - tx)(1 - ty) + P10 tx (1 - ty) + P01 (1 - tx) ty +
  // P11 tx ty, every term evaluated as (P x a) x b and the four summed left to
  // right. The first factors (P x (1 - tx) and P x tx) depend only on the
  // source row and the new column, so they are worked out once per source row
  // and byte of a new row and shared by the new rows that read that row.
  //
  // Per new column j: where its left and right neighbours start in a source
  // row, and 1 - tx and tx.
  const auto columns = static_cast<std::size_t>(w1);
  for (int j = 0; j < w1; ++j) {
    const double fx = j / sx;
    const int x0 = std::min(TruncToInt(fx), w0 - 1);
    const double tx = fx - x0;
    // With sides of at least 2 the neighbour is always inside; a side of 1
    // takes its one column twice.
    const int x1 = std::min(x0 + 1, w0 - 1);
    const auto at = static_cast<std::size_t>(j);
    r.left[at] = 3 * static_cast<std::size_t>(x0);
    r.right[at] = 3 * static_cast<std::size_t>(x1);
    r.weightLeft[at] = 1 - tx;
    r.weightRight[at] = tx;
  }
  // The first factors of two source rows, per byte of a new row: the lower
  // (y0) and the upper (y1) neighbour of the new row, P(x0) x (1 - tx) and
  // P(x1) x tx. One spare value at the end of each row, for the four-lane
  // moves.
  r.lower.row = r.upper.row = -1;
  // A source row as doubles, converted once per row.
  const std::size_t oldBytes = 3 * static_cast<std::size_t>(w0);
  auto fill = [&](BilinearRows::Factors& f, int row) {
    if (f.row == row) return;
    const BYTE* in = src + oldStride * static_cast<std::size_t>(row);
    for (std::size_t k = 0; k < oldBytes; ++k) r.values[k] = in[k];
    FactorRow(r.values.data(), r.left.data(), r.right.data(), r.weightLeft.data(), r.weightRight.data(), columns,
              f.left.data(), f.right.data());
    f.row = row;
  };

  for (int i = 0; i < h1; ++i) {
    if (!platform::Pass(checkpoint)) return false;
    platform::RowService row(platform::RowVariant::kEventsOnly);
    const double fy = i / sy;
    const int y0 = std::min(TruncToInt(fy), h0 - 1);
    const double ty = fy - y0;
    const int y1 = std::min(y0 + 1, h0 - 1);
    // Moving up one source row, the old upper row becomes the lower one.
    if (r.lower.row != y0 && r.upper.row == y0) std::swap(r.lower, r.upper);
    fill(r.lower, y0);
    fill(r.upper, y1);
    BilinearRow(r.lower.left.data(), r.lower.right.data(), r.upper.left.data(), r.upper.right.data(), 1 - ty, ty,
                dst + stride * static_cast<std::size_t>(i), bytes);
  }
  return true;
}

}  // namespace resample

void CRkImage::ResizeAverage(int newWidth, int newHeight, LayerBuffer memory) {
  const int w0 = width, h0 = height;
  if (!BeginResample(*this, newWidth, newHeight, std::move(memory))) return;
  resample::Average(backPixels.get(), w0, h0, recordPixels.get(), newWidth, newHeight);
}

void CRkImage::ResizeBilinear(int newWidth, int newHeight, LayerBuffer memory) {
  const int w0 = width, h0 = height;
  if (!CanResample(*this, newWidth, newHeight)) return;
  // Its rows are had before the size changes, with the layers.
  resample::BilinearRows rows;
  rows.Prepare(w0, newWidth);
  if (!BeginResample(*this, newWidth, newHeight, std::move(memory))) return;
  resample::Bilinear(backPixels.get(), w0, h0, recordPixels.get(), newWidth, newHeight, &rows);
}

void CRkImage::ToGray() {
  if (!recordPixels) return;
  CopyRecordToBackground();
  const std::size_t stride = Stride();
  for (int r = 0; r < height; ++r) {
    platform::RowService row(platform::RowVariant::kEventsFrameCursor);
    const BYTE* b = backPixels.get() + stride * static_cast<std::size_t>(r);
    BYTE* out = recordPixels.get() + stride * static_cast<std::size_t>(r);
    for (int x = 0; x < width; ++x) {
      const BYTE v = ClampByte(0.59 * b[3 * x + 1] + 0.30 * b[3 * x + 2] + 0.11 * b[3 * x]);
      out[3 * x] = v;
      out[3 * x + 1] = v;
      out[3 * x + 2] = v;
    }
  }
}

void CRkImage::ShiftToColor(COLORREF target, int percent) {
  if (!recordPixels) return;
  CopyRecordToBackground();
  const std::int64_t count = static_cast<std::int64_t>(width) * height;
  if (count <= 0) return;
  const std::size_t stride = Stride();
  std::int64_t sum[3] = {0, 0, 0};
  for (int r = 0; r < height; ++r) {
    const BYTE* b = backPixels.get() + stride * static_cast<std::size_t>(r);
    for (int x = 0; x < width; ++x)
      for (int ch = 0; ch < 3; ++ch) sum[ch] += b[3 * x + ch];
  }
  // Channels in buffer order: blue, green, red.
  const int d[3] = {static_cast<int>(GetBValue(target) - sum[0] / count),
                    static_cast<int>(GetGValue(target) - sum[1] / count),
                    static_cast<int>(GetRValue(target) - sum[2] / count)};
  for (int r = 0; r < height; ++r) {
    const BYTE* b = backPixels.get() + stride * static_cast<std::size_t>(r);
    BYTE* out = recordPixels.get() + stride * static_cast<std::size_t>(r);
    for (int x = 0; x < width; ++x)
      for (int ch = 0; ch < 3; ++ch) {
        const int X = b[3 * x + ch];
        out[3 * x + ch] = ClampByte((percent * (X + d[ch]) + (100 - percent) * X) * 0.01);
      }
  }
}

void CRkImage::StretchChannel(float outLow, float outHigh, float inLow, float inHigh, int channel, int percent) {
  if (!recordPixels) return;
  CopyRecordToBackground();
  if (inHigh == inLow) {
    if (inLow == 255) inLow = inHigh - 1;
    else inHigh = inLow + 1;
  }
  const double slope = (static_cast<double>(outHigh) - outLow) / (static_cast<double>(inHigh) - inLow);
  // Channel 1 red, 2 green, 3 blue: bytes 2, 1, 0.
  if (channel < 1 || channel > 3) return;
  const int byte = 3 - channel;
  const std::size_t stride = Stride();
  for (int r = 0; r < height; ++r) {
    platform::RowService row(platform::RowVariant::kEventsOnly);
    const BYTE* b = backPixels.get() + stride * static_cast<std::size_t>(r);
    BYTE* out = recordPixels.get() + stride * static_cast<std::size_t>(r);
    for (int x = 0; x < width; ++x) {
      const double t = b[3 * x + byte];
      const double v = (((t - inLow) * slope + outLow) * percent + t * (100 - percent)) * 0.01;
      out[3 * x + byte] = ClampByte(v);
    }
  }
}

bool CRkImage::CreateWhite(int newWidth, int newHeight, const std::atomic<bool>* stop) {
  // A record of the same byte size is painted over where it lies: a poster
  // sheet is large, and fresh memory costs more than the painting. Fresh
  // memory is had before the size changes: a failed allocation leaves the
  // image as it was.
  const std::size_t size = StrideOf(newWidth) * static_cast<std::size_t>(std::max(newHeight, 0));
  LayerBuffer fresh;
  if (!recordPixels || size != LayerSize()) {
    fresh.reset(new BYTE[size == 0 ? 1 : size]);
    // Filled at once: far fewer page faults (a sheet is hundreds of megabytes).
    platform::AdviseHugePages(fresh.get(), size);
  }
  width = newWidth;
  height = newHeight;
  if (fresh) recordPixels = std::move(fresh);
  if (width <= 0 || height <= 0) {
    PaintWhite(*this);
    return true;
  }
  return platform::PaintRows(recordPixels.get(), width, height, 255, stop);
}

void CRkImage::FillWhite() {
  if (!recordPixels) {
    const std::size_t size = LayerSize();
    recordPixels.reset(new BYTE[size == 0 ? 1 : size]);
  }
  PaintWhite(*this);
}

void CRkImage::PasteBlock(int x, int y, int blockWidth, int blockHeight, const BYTE* pixels) {
  if (!recordPixels || !pixels || blockWidth <= 0 || blockHeight <= 0) return;
  // Only the part of the block over the record is copied.
  const std::int64_t c0 = std::max<std::int64_t>(0, -static_cast<std::int64_t>(x));
  const std::int64_t c1 = std::min<std::int64_t>(blockWidth, static_cast<std::int64_t>(width) - x);
  const std::int64_t r0 = std::max<std::int64_t>(0, -static_cast<std::int64_t>(y));
  const std::int64_t r1 = std::min<std::int64_t>(blockHeight, static_cast<std::int64_t>(height) - y);
  if (c0 >= c1) return;
  const std::size_t blockStride = StrideOf(blockWidth);
  const std::size_t stride = Stride();
  for (std::int64_t r = r0; r < r1; ++r) {
    const BYTE* src = pixels + blockStride * static_cast<std::size_t>(r) + 3 * static_cast<std::size_t>(c0);
    BYTE* dst = recordPixels.get() + stride * static_cast<std::size_t>(y + r) + 3 * static_cast<std::size_t>(x + c0);
    std::memcpy(dst, src, 3 * static_cast<std::size_t>(c1 - c0));
  }
}
