// Fade-outs: the picture fades into one colour towards an edge or from the
// centre towards the corners.
#include <algorithm>
#include <array>
#include <cmath>
#include <cstring>

#include "effects/EffectSupport.h"
#include "effects/PixelLoops.h"

namespace {

// The fade colour as blue, green, red.
std::array<double, 3> Channels(COLORREF colour) {
  return {static_cast<double>(GetBValue(colour)), static_cast<double>(GetGValue(colour)),
          static_cast<double>(GetRValue(colour))};
}

// Runs a straight fade. weights(column, buffer row, wb, wc) gives the weight
// of the picture and of the colour.
template <typename Weights>
void StraightFade(CRkImage& img, COLORREF colour, Weights weights) {
  const std::array<double, 3> light = Channels(colour);
  effects::MapPixels(img, [&](int j, int i, const BYTE* src, BYTE* dst) {
    double wb, wc;
    weights(j, i, wb, wc);
    // The divisor is the truncated weight sum, so the result can exceed the
    // exact mean (and is clamped). Where it truncates to 0 the division gives
    // inf or NaN, which the clamp turns into 255 or 0.
    const double s = TruncToInt(wb + wc);
    for (int c = 0; c < 3; ++c) dst[c] = ClampByte((src[c] * wb + light[c] * wc) / s);
  });
}

}  // namespace

void CRkImage::FadeOutRight(COLORREF colour, COLORREF, double position) {
  const int w = width;
  StraightFade(*this, colour, [w, position](int j, int, double& wb, double& wc) {
    wb = (w - 1 - j) * position;
    wc = j * (1 - position);
  });
}

void CRkImage::FadeOutLeft(COLORREF colour, COLORREF, double position) {
  const int w = width;
  StraightFade(*this, colour, [w, position](int j, int, double& wb, double& wc) {
    wb = j * (1 - position);
    wc = (w - 1 - j) * position;
  });
}

void CRkImage::FadeOutDown(COLORREF colour, COLORREF, double position) {
  const int h = height;
  StraightFade(*this, colour, [h, position](int, int i, double& wb, double& wc) {
    wb = i * position;
    wc = (h - 1 - i) * (1 - position);
  });
}

void CRkImage::FadeOutUp(COLORREF colour, COLORREF, double position) {
  const int h = height;
  StraightFade(*this, colour, [h, position](int, int i, double& wb, double& wc) {
    wb = (h - 1 - i) * (1 - position);
    wc = i * position;
  });
}

void CRkImage::FadeOutCircle(COLORREF colour, COLORREF, int cx, int cy, double position) {
  const std::array<double, 3> light = Channels(colour);
  // The squares are whole numbers, exact in double for any real picture, and
  // cannot overflow for far-off centres.
  auto distance = [cx, cy](long long x, long long y) {
    const double dx = static_cast<double>(cx - x), dy = static_cast<double>(cy - y);
    return std::sqrt(dx * dx + dy * dy);
  };
  // 1. The farthest corner pixel's distance, truncated.
  const double far = std::max({distance(0, 0), distance(width - 1, 0), distance(0, height - 1),
                               distance(width - 1, height - 1)});
  const int m = TruncToInt(far);
  effects::MapPixels(*this, [&](int j, int i, const BYTE* src, BYTE* dst) {
    if (m == 0) {
      // Only a one-pixel picture centred on itself: its pixel is the centre,
      // which keeps the picture (the formula would be 0 / 0).
      std::memcpy(dst, src, 3);
      return;
    }
    // 2. Distance scaled by the position; 3. blend, extrapolating past the
    // colour beyond position x M.
    const double q = distance(j, i) / position;
    for (int c = 0; c < 3; ++c) dst[c] = ClampByte((src[c] * (m - q) + light[c] * q) / m);
  });
}
