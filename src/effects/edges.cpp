// Edge effects: every pixel is compared with its diagonal neighbour one column
// to the right and one buffer row up (one row higher on screen). The last
// column and the top row have no such neighbour and are never written.
#include <cmath>
#include <cstddef>

#include "effects/EffectSupport.h"

using effects::PixelOffset;

namespace {

// Luma of the edge effects: blue and green first, then red, whose weight 0.33
// makes the weights add up to 1.03.
double EdgeLuma(const BYTE* p) { return 0.11 * p[0] + 0.59 * p[1] + 0.33 * p[2]; }

// Runs fn(P, N, record pixel) over the processed pixels, one row service per
// processed buffer row (also when the picture is one pixel wide).
template <typename Fn>
void ForEachEdgePair(CRkImage& img, Fn fn) {
  img.EnsureRecord();
  const std::size_t stride = img.Stride();
  const BYTE* back = img.backPixels.get();
  BYTE* rec = img.recordPixels.get();
  for (int y = 0; y < img.height - 1; ++y) {
    platform::RowService row;
    for (int x = 0; x < img.width - 1; ++x) {
      const BYTE* p = back + PixelOffset(stride, x, y);
      const BYTE* n = back + PixelOffset(stride, x + 1, y + 1);
      fn(p, n, rec + PixelOffset(stride, x, y));
    }
  }
}

}  // namespace

void CRkImage::EdgeOnBlack() {
  ForEachEdgePair(*this, [](const BYTE* p, const BYTE* n, BYTE* out) {
    for (int c = 0; c < 3; ++c) out[c] = static_cast<BYTE>(p[c] ^ n[c]);
  });
}

void CRkImage::EdgeOnWhite() {
  ForEachEdgePair(*this, [](const BYTE* p, const BYTE* n, BYTE* out) {
    for (int c = 0; c < 3; ++c) out[c] = static_cast<BYTE>(255 - (p[c] ^ n[c]));
  });
}

void CRkImage::EdgeShaded(int threshold, int amount) {
  ForEachEdgePair(*this, [threshold, amount](const BYTE* p, const BYTE* n, BYTE* out) {
    const double lp = EdgeLuma(p);
    const double ln = EdgeLuma(n);
    if (std::fabs(lp - ln) < threshold) return;
    // The darker of the two, shifted by the amount.
    const BYTE* darker = lp > ln ? n : p;
    for (int c = 0; c < 3; ++c) out[c] = ClampByte(static_cast<long long>(darker[c]) + amount);
  });
}

void CRkImage::EdgeInColor(int threshold, COLORREF color) {
  const BYTE bgr[3] = {GetBValue(color), GetGValue(color), GetRValue(color)};
  ForEachEdgePair(*this, [threshold, &bgr](const BYTE* p, const BYTE* n, BYTE* out) {
    if (std::fabs(EdgeLuma(p) - EdgeLuma(n)) < threshold) return;
    for (int c = 0; c < 3; ++c) out[c] = bgr[c];
  });
}

void CRkImage::EdgeInImageColor(int threshold) {
  ForEachEdgePair(*this, [threshold](const BYTE* p, const BYTE* n, BYTE* out) {
    const bool keep = (p[0] ^ n[0]) >= threshold && (p[1] ^ n[1]) >= threshold && (p[2] ^ n[2]) >= threshold;
    for (int c = 0; c < 3; ++c) out[c] = keep ? p[c] : 255;
  });
}
