// Gradients: a two-colour gradient laid over the picture's light and shade.
// On the black base the gradient is scaled by each pixel's luma; on the white
// base the inverted gradient is scaled by the inverted luma and inverted back.
#include <algorithm>
#include <climits>
#include <cmath>
#include <cstdlib>

#include "effects/EffectSupport.h"
#include "effects/PixelLoops.h"

namespace {

struct Weights {
  double end;
  double start;
  double divisor;
};

// Runs one gradient; weights(column, buffer row) gives the two weights and
// the divisor of a pixel.
template <typename WeightsFn>
void Gradient(CRkImage& img, COLORREF endColour, COLORREF startColour, bool whiteBase, WeightsFn weights) {
  double end[3] = {static_cast<double>(GetBValue(endColour)), static_cast<double>(GetGValue(endColour)),
                   static_cast<double>(GetRValue(endColour))};
  double start[3] = {static_cast<double>(GetBValue(startColour)), static_cast<double>(GetGValue(startColour)),
                     static_cast<double>(GetRValue(startColour))};
  if (whiteBase) {
    for (int c = 0; c < 3; ++c) {
      end[c] = 255 - end[c];
      start[c] = 255 - start[c];
    }
  }
  effects::MapPixels(img, [&](int x, int y, const BYTE* src, BYTE* dst) {
    const Weights w = weights(x, y);
    double luma = (0.59 * src[1] + 0.30 * src[2]) + 0.11 * src[0];
    if (whiteBase) luma = 255 - luma;
    for (int c = 0; c < 3; ++c) {
      // A zero divisor gives inf or NaN; the clamp maps them to 255 or 0.
      double v = (end[c] * w.end + start[c] * w.start) / w.divisor * luma * 0.00392156862745098;
      if (whiteBase) v = 255 - v;
      dst[c] = ClampByte(v);
    }
  });
}

// The linear forms divide by their weight sum truncated to an integer.
Weights Linear(double start, double end) { return Weights{end, start, static_cast<double>(TruncToInt(start + end))}; }

// The centred forms put the start colour at the centre and reach the end
// colour at bias x D, extrapolating beyond it.
Weights Centred(double d, int divisor, double bias) {
  const double end = d / bias;
  return Weights{end, divisor - end, static_cast<double>(divisor)};
}

long long Abs(long long v) { return v < 0 ? -v : v; }

// The squares are whole numbers, exact in double for any real picture, and
// cannot overflow for far-off centres.
double Distance(long long dx, long long dy) {
  const double x = static_cast<double>(dx), y = static_cast<double>(dy);
  return std::sqrt(x * x + y * y);
}

// The four corner pixels, for the divisors of the centred forms.
template <typename Fn>
double LargestOverCorners(const CRkImage& img, Fn fn) {
  const long long r = img.width - 1LL, t = img.height - 1LL;
  return std::max({fn(0LL, 0LL), fn(r, 0LL), fn(0LL, t), fn(r, t)});
}

void LeftToRight(CRkImage& img, COLORREF endColour, COLORREF startColour, double bias, bool whiteBase) {
  const int w = img.width;
  Gradient(img, endColour, startColour, whiteBase,
           [w, bias](int x, int) { return Linear((w - 1 - x) * bias, x * (1.0 - bias)); });
}

void TopToBottom(CRkImage& img, COLORREF endColour, COLORREF startColour, double bias, bool whiteBase) {
  const int h = img.height;
  Gradient(img, endColour, startColour, whiteBase,
           [h, bias](int, int y) { return Linear(y * bias, (h - 1 - y) * (1.0 - bias)); });
}

void Radial(CRkImage& img, COLORREF endColour, COLORREF startColour, int cx, int cy, double bias,
            bool whiteBase) {
  const int divisor =
      TruncToInt(LargestOverCorners(img, [cx, cy](long long x, long long y) { return Distance(cx - x, cy - y); }));
  Gradient(img, endColour, startColour, whiteBase, [=](int x, int y) {
    return Centred(Distance(static_cast<long long>(cx) - x, static_cast<long long>(cy) - y), divisor, bias);
  });
}

void CenterLeftRight(CRkImage& img, COLORREF endColour, COLORREF startColour, int cx, double bias,
                     bool whiteBase) {
  const long long far = std::max(Abs(cx), Abs(cx - (img.width - 1LL)));
  const int divisor = static_cast<int>(std::min<long long>(far, INT_MAX));
  Gradient(img, endColour, startColour, whiteBase, [=](int x, int) {
    return Centred(static_cast<double>(Abs(static_cast<long long>(cx) - x)), divisor, bias);
  });
}

void CenterUpDown(CRkImage& img, COLORREF endColour, COLORREF startColour, int cy, double bias, bool whiteBase) {
  const long long far = std::max(Abs(cy), Abs(cy - (img.height - 1LL)));
  const int divisor = static_cast<int>(std::min<long long>(far, INT_MAX));
  Gradient(img, endColour, startColour, whiteBase, [=](int, int y) {
    return Centred(static_cast<double>(Abs(static_cast<long long>(cy) - y)), divisor, bias);
  });
}

void Square(CRkImage& img, COLORREF endColour, COLORREF startColour, int cx, int cy, double bias, bool whiteBase) {
  auto ring = [cx, cy](long long x, long long y) { return std::max(Abs(cx - x), Abs(cy - y)); };
  const long long far = static_cast<long long>(
      LargestOverCorners(img, [&ring](long long x, long long y) { return static_cast<double>(ring(x, y)); }));
  const int divisor = static_cast<int>(std::min<long long>(far, INT_MAX));
  Gradient(img, endColour, startColour, whiteBase,
           [=](int x, int y) { return Centred(static_cast<double>(ring(x, y)), divisor, bias); });
}

}  // namespace

void CRkImage::GradientLeftToRightBlackBase(COLORREF endColour, COLORREF startColour, double bias) {
  LeftToRight(*this, endColour, startColour, bias, false);
}

void CRkImage::GradientLeftToRightWhiteBase(COLORREF endColour, COLORREF startColour, double bias) {
  LeftToRight(*this, endColour, startColour, bias, true);
}

void CRkImage::GradientTopToBottomBlackBase(COLORREF endColour, COLORREF startColour, double bias) {
  TopToBottom(*this, endColour, startColour, bias, false);
}

void CRkImage::GradientTopToBottomWhiteBase(COLORREF endColour, COLORREF startColour, double bias) {
  TopToBottom(*this, endColour, startColour, bias, true);
}

void CRkImage::GradientRadialBlackBase(COLORREF endColour, COLORREF startColour, int cx, int cy, double bias) {
  Radial(*this, endColour, startColour, cx, cy, bias, false);
}

void CRkImage::GradientRadialWhiteBase(COLORREF endColour, COLORREF startColour, int cx, int cy, double bias) {
  Radial(*this, endColour, startColour, cx, cy, bias, true);
}

void CRkImage::GradientCenterLeftRightBlackBase(COLORREF endColour, COLORREF startColour, int cx, int, double bias) {
  CenterLeftRight(*this, endColour, startColour, cx, bias, false);
}

void CRkImage::GradientCenterLeftRightWhiteBase(COLORREF endColour, COLORREF startColour, int cx, int, double bias) {
  CenterLeftRight(*this, endColour, startColour, cx, bias, true);
}

void CRkImage::GradientCenterUpDownBlackBase(COLORREF endColour, COLORREF startColour, int, int cy, double bias) {
  CenterUpDown(*this, endColour, startColour, cy, bias, false);
}

void CRkImage::GradientCenterUpDownWhiteBase(COLORREF endColour, COLORREF startColour, int, int cy, double bias) {
  CenterUpDown(*this, endColour, startColour, cy, bias, true);
}

void CRkImage::GradientSquareBlackBase(COLORREF endColour, COLORREF startColour, int cx, int cy, double bias) {
  Square(*this, endColour, startColour, cx, cy, bias, false);
}

void CRkImage::GradientSquareWhiteBase(COLORREF endColour, COLORREF startColour, int cx, int cy, double bias) {
  Square(*this, endColour, startColour, cx, cy, bias, true);
}
