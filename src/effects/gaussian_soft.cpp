// Gaussian blur (a horizontal and a vertical pass, taps outside the picture
// skipped and the weights normalised over the taps inside) and the soft-focus
// effects, which blend the picture with a scattered, heavily smoothed copy.
#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "effects/BufferConvolution.h"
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
  const double twoSigma2 = 2 * sigma * sigma;  // doubling is exact: any grouping gives the same value
  for (int i = -g.radius; i <= g.radius; ++i)
    g.w[static_cast<std::size_t>(i + g.radius)] = std::exp(-(static_cast<double>(i) * i) / twoSigma2);
  // exp(-0) = 1 whatever sigma is, also when sigma squared underflows to 0.
  g.w[static_cast<std::size_t>(g.radius)] = 1.0;
  return g;
}

// Four doubles handled as one, read from any double's address; arithmetic on
// them is lane by lane, the same multiplications and additions as on single
// doubles.
typedef double Double4 __attribute__((vector_size(32)));
typedef double Double4Unaligned __attribute__((vector_size(32), aligned(8), may_alias));

// sums[k] = w[0] src[k] + w[1] src[k + 1] + ... + w[taps - 1] src[k + taps - 1],
// added in that order for every k. Positions are summed side by side, 32 at a
// time in registers; each position still adds its taps one by one.
LUMARC_AVX2_CLONES void WindowSums(const double* w, int taps, const double* src, int count, double* sums) {
  constexpr int kVectors = 8;
  constexpr int kGroup = 4 * kVectors;
  int k0 = 0;
  for (; k0 + kGroup <= count; k0 += kGroup) {
    Double4 a[kVectors] = {};
    for (int t = 0; t < taps; ++t) {
      const double wt = w[t];
      const double* s = src + k0 + t;
      for (int v = 0; v < kVectors; ++v) a[v] += wt * *reinterpret_cast<const Double4Unaligned*>(s + 4 * v);
    }
    std::memcpy(sums + k0, a, sizeof a);
  }
  for (int k = k0; k < count; ++k) {
    double a = 0;
    for (int t = 0; t < taps; ++t) a += w[t] * src[k + t];
    sums[k] = a;
  }
}

// values[k] /= divisors[k] for every k.
LUMARC_AVX2_CLONES void DivideBy(double* values, const double* divisors, int count) {
  for (int k = 0; k < count; ++k) values[k] /= divisors[k];
}

// Blurs lines of one length. A line is held as three planes of reals (blue,
// green, red) with `radius` zeros on either side: a tap outside the line adds
// w * 0 = +0 to a sum of non-negative terms, which leaves the sum exactly as
// skipping the tap does, so every position is summed alike. The weight total
// of each position counts only its taps inside the line, added in tap order.
class LineBlur {
 public:
  LineBlur(const GaussWeights& g, int len) : g_(g), len_(len), padded_(static_cast<std::size_t>(len) + 2 * g.radius) {
    planes_.assign(3 * padded_, 0.0);
    sums_.resize(3 * static_cast<std::size_t>(len));
    totals_.resize(static_cast<std::size_t>(len));
    const int r = g.radius;
    double full = 0;
    for (int i = -r; i <= r; ++i) full += g.Weight(i);
    for (int p = 0; p < len; ++p) {
      if (p >= r && p + r <= len - 1) {
        totals_[static_cast<std::size_t>(p)] = full;
        continue;
      }
      double total = 0;
      for (int i = std::max(-r, -p); i <= std::min(r, len - 1 - p); ++i) total += g.Weight(i);
      totals_[static_cast<std::size_t>(p)] = total;
    }
  }

  // Pixel p of channel c of the line.
  double* Plane(int c) { return planes_.data() + static_cast<std::size_t>(c) * padded_ + g_.radius; }

  // Writes the blurred line as bytes, `step` bytes apart.
  void Blur(BYTE* out, std::size_t step) {
    const int taps = 2 * g_.radius + 1;
    for (int c = 0; c < 3; ++c) {
      double* sums = sums_.data() + static_cast<std::size_t>(c) * len_;
      WindowSums(g_.w.data(), taps, Plane(c) - g_.radius, len_, sums);
      DivideBy(sums, totals_.data(), len_);
    }
    for (int p = 0; p < len_; ++p, out += step)
      for (int c = 0; c < 3; ++c) out[c] = ClampByte(sums_[static_cast<std::size_t>(c) * len_ + p]);
  }

 private:
  const GaussWeights& g_;
  int len_;
  std::size_t padded_;
  std::vector<double> planes_;
  std::vector<double> sums_;
  std::vector<double> totals_;
};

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

  // Horizontal pass, row by row.
  LineBlur rows(g, std::max(width, 0));
  double* const rowPlane[3] = {rows.Plane(0), rows.Plane(1), rows.Plane(2)};
  for (int y = 0; y < height; ++y) {
    platform::RowService row;
    const BYTE* s = backPixels.get() + stride * static_cast<std::size_t>(y);
    for (int x = 0; x < width; ++x, s += 3)
      for (int c = 0; c < 3; ++c) rowPlane[c][x] = s[c];
    rows.Blur(recordPixels.get() + stride * static_cast<std::size_t>(y), 3);
  }
  // The horizontal result becomes the source of the vertical pass.
  std::memcpy(backPixels.get(), recordPixels.get(), LayerSize());
  // Vertical pass, column by column.
  LineBlur columns(g, std::max(height, 0));
  double* const columnPlane[3] = {columns.Plane(0), columns.Plane(1), columns.Plane(2)};
  for (int x = 0; x < width; ++x) {
    platform::RowService row;
    const BYTE* s = backPixels.get() + static_cast<std::size_t>(x) * 3;
    for (int y = 0; y < height; ++y, s += stride)
      for (int c = 0; c < 3; ++c) columnPlane[c][y] = s[c];
    columns.Blur(recordPixels.get() + static_cast<std::size_t>(x) * 3, stride);
  }
}

namespace effects {

void GaussianBlurBuffer(const BYTE* src, BYTE* dst, int width, int height, std::size_t stride, double sigma) {
  if (width <= 0 || height <= 0) return;
  const GaussWeights g = MakeWeights(sigma, std::max(width, height));
  // Horizontal pass, row by row.
  LineBlur rows(g, width);
  double* const rowPlane[3] = {rows.Plane(0), rows.Plane(1), rows.Plane(2)};
  for (int y = 0; y < height; ++y) {
    const BYTE* s = src + stride * static_cast<std::size_t>(y);
    for (int x = 0; x < width; ++x, s += 3)
      for (int c = 0; c < 3; ++c) rowPlane[c][x] = s[c];
    rows.Blur(dst + stride * static_cast<std::size_t>(y), 3);
  }
  // Vertical pass over the horizontal result; a column is read whole before
  // it is written, so the pass can stay in place.
  LineBlur columns(g, height);
  double* const columnPlane[3] = {columns.Plane(0), columns.Plane(1), columns.Plane(2)};
  for (int x = 0; x < width; ++x) {
    const BYTE* s = dst + static_cast<std::size_t>(x) * 3;
    for (int y = 0; y < height; ++y, s += stride)
      for (int c = 0; c < 3; ++c) columnPlane[c][y] = s[c];
    columns.Blur(dst + static_cast<std::size_t>(x) * 3, stride);
  }
}

}  // namespace effects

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
