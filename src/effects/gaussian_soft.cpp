// Gaussian blur (a horizontal and a vertical pass, taps outside the picture
// skipped and the weights normalised over the taps inside) and the soft-focus
// effects, which blend the picture with a scattered, heavily smoothed copy.
#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "effects/EffectSupport.h"

namespace {

// Weights w(i) = exp(-i^2 / (2 sigma^2)) for i = -radius .. radius, at index
// i + radius.
struct GaussWeights {
  int radius = 0;
  std::vector<double> w;
  double Weight(int i) const { return w[static_cast<std::size_t>(i + radius)]; }
};

// The radius is trunc(3 sigma), but taps farther than the longest line of the
// picture never meet a pixel. A sigma that is not positive (or not a number)
// leaves a single tap of weight 1, which copies the picture.
GaussWeights MakeWeights(double sigma, int longest) {
  GaussWeights g;
  if (!(sigma > 0)) {
    g.w.assign(1, 1.0);
    return g;
  }
  g.radius = std::clamp(TruncToInt(3 * sigma), 0, std::max(longest - 1, 0));
  g.w.resize(static_cast<std::size_t>(2 * g.radius + 1));
  const double twoSigma2 = 2 * sigma * sigma;
  for (int i = -g.radius; i <= g.radius; ++i) g.w[static_cast<std::size_t>(i + g.radius)] = std::exp(-(static_cast<double>(i) * i) / twoSigma2);
  // exp(-0) = 1 whatever sigma is, also when sigma squared underflows to 0.
  g.w[static_cast<std::size_t>(g.radius)] = 1.0;
  return g;
}

inline BYTE StoreMean(double sum, double total) { return ClampByte(sum / total); }

// Blurs one line of `len` pixels held as three planes of reals (blue, green,
// red) and writes the bytes to out, `step` bytes apart. Each sum runs over the
// taps in order i = -R .. R; where the window lies wholly inside the line the
// positions are summed side by side, tap by tap, in the same order.
void BlurLine(const GaussWeights& g, const double* const plane[3], int len, BYTE* out, std::size_t step,
              std::vector<double>& acc) {
  const int r = g.radius;
  // Positions whose window reaches past an end: only the taps inside count.
  auto edge = [&](int p) {
    double total = 0, sum[3] = {0, 0, 0};
    const int i0 = std::max(-r, -p), i1 = std::min(r, len - 1 - p);
    for (int i = i0; i <= i1; ++i) {
      const double w = g.Weight(i);
      total += w;
      for (int c = 0; c < 3; ++c) sum[c] += w * plane[c][p + i];
    }
    BYTE* o = out + step * static_cast<std::size_t>(p);
    for (int c = 0; c < 3; ++c) o[c] = StoreMean(sum[c], total);
  };
  const int innerBegin = std::min(r, len);
  const int innerEnd = std::max(len - r, innerBegin);
  for (int p = 0; p < innerBegin; ++p) edge(p);

  if (innerEnd > innerBegin) {
    double total = 0;
    for (int i = -r; i <= r; ++i) total += g.Weight(i);
    constexpr int kBlock = 256;
    acc.resize(3 * kBlock);
    for (int p0 = innerBegin; p0 < innerEnd; p0 += kBlock) {
      const int count = std::min(kBlock, innerEnd - p0);
      std::fill(acc.begin(), acc.end(), 0.0);
      for (int c = 0; c < 3; ++c) {
        double* a = acc.data() + c * kBlock;
        for (int i = -r; i <= r; ++i) {
          const double w = g.Weight(i);
          const double* src = plane[c] + p0 + i;
          for (int k = 0; k < count; ++k) a[k] += w * src[k];
        }
      }
      for (int k = 0; k < count; ++k) {
        BYTE* o = out + step * static_cast<std::size_t>(p0 + k);
        for (int c = 0; c < 3; ++c) o[c] = StoreMean(acc[static_cast<std::size_t>(c * kBlock + k)], total);
      }
    }
  }
  for (int p = innerEnd; p < len; ++p) edge(p);
}

// 11 x 11 cone, sum 472, symmetric in both directions.
constexpr short kCone[121] = {
    1, 2, 2, 3, 3, 3, 3, 3, 2, 2, 1,  //
    2, 2, 3, 4, 4, 4, 4, 4, 3, 2, 2,  //
    2, 3, 4, 4, 5, 5, 5, 4, 4, 3, 2,  //
    3, 4, 4, 5, 6, 6, 6, 5, 4, 4, 3,  //
    3, 4, 5, 6, 7, 7, 7, 6, 5, 4, 3,  //
    3, 4, 5, 6, 7, 8, 7, 6, 5, 4, 3,  //
    3, 4, 5, 6, 7, 7, 7, 6, 5, 4, 3,  //
    3, 4, 4, 5, 6, 6, 6, 5, 4, 4, 3,  //
    2, 3, 4, 4, 5, 5, 5, 4, 4, 3, 2,  //
    2, 2, 3, 4, 4, 4, 4, 4, 3, 2, 2,  //
    1, 2, 2, 3, 3, 3, 3, 3, 2, 2, 1,  //
};

// Luma of the lighter/darker choice: blue term plus green term, then red.
inline double Luma(const BYTE* p) { return 0.11 * p[0] + 0.59 * p[1] + 0.30 * p[2]; }

// The soft-focus chain: the record is the picture P; it is scattered and
// smoothed into S, and combine(P, S) writes the result over S in the record.
template <typename Combine>
void SoftFocus(CRkImage& img, int amount, Combine combine) {
  if (!img.recordPixels) {
    // No picture to work on; leave no working layer behind either.
    img.FreeOver();
    img.FreeBackground();
    return;
  }
  // Scatter, then smooth the scattered copy six times in place.
  img.CopyRecordToBackground();
  img.SprayScatter(amount);
  img.CopyRecordToOver();
  for (int pass = 0; pass < 6; ++pass) img.ConvolveOver(kCone, 11, 472);
  img.CopyOverToRecord();
  img.FreeOver();
  // Combine picture and smoothed copy.
  const std::size_t stride = img.Stride();
  for (int y = 0; y < img.height; ++y) {
    platform::RowService row;
    const BYTE* p = img.backPixels.get() + stride * static_cast<std::size_t>(y);
    BYTE* s = img.recordPixels.get() + stride * static_cast<std::size_t>(y);
    for (int x = 0; x < img.width; ++x, p += 3, s += 3) combine(p, s);
  }
  img.FreeBackground();
}

}  // namespace

void CRkImage::GaussianBlur(double sigma) {
  EnsureRecord();
  const int longest = std::max(std::max(width, height), 0);
  const GaussWeights g = MakeWeights(sigma, longest);
  const std::size_t stride = Stride();
  // One line of the picture as three planes of reals.
  std::vector<double> planes(3 * static_cast<std::size_t>(longest));
  double* const writable[3] = {planes.data(), planes.data() + longest, planes.data() + 2 * static_cast<std::size_t>(longest)};
  const double* const plane[3] = {writable[0], writable[1], writable[2]};
  std::vector<double> acc;

  // Horizontal pass, row by row.
  for (int y = 0; y < height; ++y) {
    platform::RowService row;
    const BYTE* s = backPixels.get() + stride * static_cast<std::size_t>(y);
    for (int x = 0; x < width; ++x)
      for (int c = 0; c < 3; ++c) writable[c][x] = s[3 * x + c];
    BlurLine(g, plane, width, recordPixels.get() + stride * static_cast<std::size_t>(y), 3, acc);
  }
  // The horizontal result becomes the source of the vertical pass.
  std::memcpy(backPixels.get(), recordPixels.get(), LayerSize());
  // Vertical pass, column by column.
  for (int x = 0; x < width; ++x) {
    platform::RowService row;
    const BYTE* s = backPixels.get() + static_cast<std::size_t>(x) * 3;
    for (int y = 0; y < height; ++y, s += stride)
      for (int c = 0; c < 3; ++c) writable[c][y] = s[c];
    BlurLine(g, plane, height, recordPixels.get() + static_cast<std::size_t>(x) * 3, stride, acc);
  }
}

void CRkImage::Pearl(int amount) {
  SoftFocus(*this, amount, [](const BYTE* p, BYTE* s) {
    for (int c = 0; c < 3; ++c) s[c] = static_cast<BYTE>(255 - std::abs(p[c] - s[c]));
  });
}

void CRkImage::Haze(int amount) {
  SoftFocus(*this, amount, [](const BYTE* p, BYTE* s) {
    if (Luma(p) > Luma(s)) std::memcpy(s, p, 3);
  });
}

void CRkImage::Dull(int amount) {
  SoftFocus(*this, amount, [](const BYTE* p, BYTE* s) {
    if (Luma(p) < Luma(s)) std::memcpy(s, p, 3);
  });
}

void CRkImage::SoftGlow(int amount) {
  SoftFocus(*this, amount, [](const BYTE* p, BYTE* s) {
    for (int c = 0; c < 3; ++c) s[c] = static_cast<BYTE>(std::abs(p[c] - s[c]));
  });
}
