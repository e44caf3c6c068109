/*
 * Computes the gradation and fade-out previews. Each output pixel depends only on its position and
 * its own source pixel, visited once by EachPixel. Linear gives weights along x or y, and Distance
 * gives weights by distance from a centre over a reach. The two colours are mixed by those
 * weights, and ApplyBase lays the mix over the pixel's luma on a black or white base. Fade-outs
 * mix the pixel itself with colour 2 and use no base; the public functions only choose family,
 * direction and base.
 */
#include "dialogs/renderers/GradationRenderers.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "platform/core/Clamp.h"

namespace previews {
namespace {

constexpr double kInv255 = 1.0 / 255.0;

// Blue, green, red of a colour, in the buffer's byte order.
struct Channels {
  double c[3];
  // Stored blue, green, red, so c[k] lines up with pixel byte k.
  explicit Channels(COLORREF color) : c{double(GetBValue(color)), double(GetGValue(color)), double(GetRValue(color))} {}
};

// Luma of a pane pixel, blue term first.
double Luma(const BYTE* p) { return 0.11 * p[0] + 0.59 * p[1] + 0.3 * p[2]; }

enum class Base { kBlack, kWhite };

double ApplyBase(Base base, double m, double luma) {
  // On a black base, black pixels give 0 and white ones the full mix. On a white base, white
  // pixels stay 255 and black ones give 255 - m. Example with m 200 and luma 100: 78.4 on black,
  // 133.4 on white.
  return base == Base::kBlack ? m * luma * kInv255 : 255 - m * (255 - luma) * kInv255;
}

// Linear weights of coordinate i of n: L towards the end, M towards the start;
// their sum truncated is the divisor (0 at an end when r is 0 or 1).
struct Linear {
  double l, m, d;
  // Example with r 0.5, n 11 and i 2: l is 1, m is 4 and d is 5, so the mix is 4/5 colour 1 and
  // 1/5 colour 2. At i 0 only colour 1 counts; at i = n - 1 only colour 2. With r 0.3 at i 2, the
  // weights 1.4 and 2.4 sum to 3.8 but d is 3.
  Linear(int i, int n, double r) : l((1 - r) * i), m(r * (n - 1 - i)), d(static_cast<double>(TruncToInt(l + m))) {}
};

// Distance weights: t towards colour 2, u towards colour 1, out of the reach.
struct Distance {
  double t, u, reach;
  Distance(double distance, int reachMax, double r)
      : t(distance / r), u(reachMax - t), reach(static_cast<double>(reachMax)) {}
};

// Pane distances of the distance families about (cx, cy).
double RadialDistance(int cx, int cy, int x, int y) {
  // The squares are taken in 64 bits before the square root.
  return std::sqrt(
      static_cast<double>(static_cast<long long>(cx - x) * (cx - x) + static_cast<long long>(cy - y) * (cy - y)));
}

int RadialReach(int cx, int cy, int w, int h) {
  // The reach is the farthest corner, truncated: centre (0, 0) in a 100 x 50 region gives
  // sqrt(99^2 + 49^2) ≈ 110.5, so 110.
  const double corners[4] = {RadialDistance(cx, cy, 0, 0), RadialDistance(cx, cy, w - 1, 0),
                             RadialDistance(cx, cy, 0, h - 1), RadialDistance(cx, cy, w - 1, h - 1)};
  return TruncToInt(*std::max_element(corners, corners + 4));
}

template <typename Fn>
PreviewBuffer EachPixel(const PreviewBuffer& in, Fn fn) {
  PreviewBuffer out(in.width, in.height);
  for (int y = 0; y < in.height; ++y)
    for (int x = 0; x < in.width; ++x) fn(x, y, in.Pixel(x, y), out.Pixel(x, y));
  return out;
}

// Linear gradation along x (horizontal) or y.
PreviewBuffer LinearGradation(const PreviewBuffer& in, COLORREF color1, COLORREF color2, double r, bool horizontal,
                              Base base) {
  const Channels c1(color1), c2(color2);
  return EachPixel(in, [&](int x, int y, const BYTE* p, BYTE* o) {
    const Linear w = horizontal ? Linear(x, in.width, r) : Linear(y, in.height, r);
    const double luma = Luma(p);
    for (int k = 0; k < 3; ++k) o[k] = ClampByte(ApplyBase(base, (c1.c[k] * w.m + c2.c[k] * w.l) / w.d, luma));
  });
}

// Distance gradation with distance(x, y) and the reach.
template <typename DistanceFn>
PreviewBuffer DistanceGradation(const PreviewBuffer& in, COLORREF color1, COLORREF color2, double r, int reach,
                                Base base, DistanceFn distance) {
  const Channels c1(color1), c2(color2);
  return EachPixel(in, [&](int x, int y, const BYTE* p, BYTE* o) {
    const Distance w(distance(x, y), reach, r);
    const double luma = Luma(p);
    for (int k = 0; k < 3; ++k) o[k] = ClampByte(ApplyBase(base, (c1.c[k] * w.u + c2.c[k] * w.t) / w.reach, luma));
  });
}

PreviewBuffer Radial(const PreviewBuffer& in, COLORREF c1, COLORREF c2, int cx, int cy, double r, Base base) {
  return DistanceGradation(in, c1, c2, r, RadialReach(cx, cy, in.width, in.height), base,
                           [cx, cy](int x, int y) { return RadialDistance(cx, cy, x, y); });
}

PreviewBuffer CenterLeftRight(const PreviewBuffer& in, COLORREF c1, COLORREF c2, int cx, double r, Base base) {
  // The reach is the farther edge column: cx 10 in a region 100 wide gives max(10, 89) = 89.
  const int reach = std::max(std::abs(cx), std::abs(cx - (in.width - 1)));
  return DistanceGradation(in, c1, c2, r, reach, base, [cx](int x, int) { return double(std::abs(cx - x)); });
}

PreviewBuffer CenterUpDown(const PreviewBuffer& in, COLORREF c1, COLORREF c2, int cy, double r, Base base) {
  const int reach = std::max(std::abs(cy), std::abs(cy - (in.height - 1)));
  return DistanceGradation(in, c1, c2, r, reach, base, [cy](int, int y) { return double(std::abs(cy - y)); });
}

PreviewBuffer Square(const PreviewBuffer& in, COLORREF c1, COLORREF c2, int cx, int cy, double r, Base base) {
  // The distance is the larger of the horizontal and vertical offsets, and the reach is the
  // largest of the four edge distances.
  const int reach =
      std::max({std::abs(cx), std::abs(cx - (in.width - 1)), std::abs(cy), std::abs(cy - (in.height - 1))});
  return DistanceGradation(in, c1, c2, r, reach, base,
                           [cx, cy](int x, int y) { return double(std::max(std::abs(cx - x), std::abs(cy - y))); });
}

// Linear fade-out; `towardsEnd` fades into the colour at the right (bottom)
// end, otherwise at the left (top) end.
PreviewBuffer LinearFade(const PreviewBuffer& in, COLORREF color2, double r, bool horizontal, bool towardsEnd) {
  const Channels c2(color2);
  return EachPixel(in, [&](int x, int y, const BYTE* p, BYTE* o) {
    const Linear w = horizontal ? Linear(x, in.width, r) : Linear(y, in.height, r);
    // Here the pixel weighs m, strong at the start, and colour 2 weighs l, strong at the end;
    // without towardsEnd the two weights swap.
    for (int k = 0; k < 3; ++k)
      o[k] = ClampByte(towardsEnd ? (p[k] * w.m + c2.c[k] * w.l) / w.d : (p[k] * w.l + c2.c[k] * w.m) / w.d);
  });
}

}  // namespace

PreviewBuffer PreviewTwoColors(const PreviewBuffer& in, COLORREF color1, COLORREF color2) {
  const Channels c1(color1), c2(color2);
  return EachPixel(in, [&](int, int, const BYTE* p, BYTE* o) {
    const double luma = Luma(p);
    // Luma 255 gives colour 1 and luma 0 gives colour 2; luma 51 gives 1/5 colour 1 and 4/5 colour
    // 2.
    for (int k = 0; k < 3; ++k) o[k] = ClampByte((c1.c[k] * luma + c2.c[k] * (255 - luma)) * kInv255);
  });
}

PreviewBuffer PreviewLeftToRightBlackBase(const PreviewBuffer& in, COLORREF c1, COLORREF c2, double r) {
  return LinearGradation(in, c1, c2, r, true, Base::kBlack);
}
PreviewBuffer PreviewLeftToRightWhiteBase(const PreviewBuffer& in, COLORREF c1, COLORREF c2, double r) {
  return LinearGradation(in, c1, c2, r, true, Base::kWhite);
}
PreviewBuffer PreviewTopToBottomBlackBase(const PreviewBuffer& in, COLORREF c1, COLORREF c2, double r) {
  return LinearGradation(in, c1, c2, r, false, Base::kBlack);
}
PreviewBuffer PreviewTopToBottomWhiteBase(const PreviewBuffer& in, COLORREF c1, COLORREF c2, double r) {
  return LinearGradation(in, c1, c2, r, false, Base::kWhite);
}

PreviewBuffer PreviewRadialBlackBase(const PreviewBuffer& in, COLORREF c1, COLORREF c2, int cx, int cy, double r) {
  return Radial(in, c1, c2, cx, cy, r, Base::kBlack);
}
PreviewBuffer PreviewRadialWhiteBase(const PreviewBuffer& in, COLORREF c1, COLORREF c2, int cx, int cy, double r) {
  return Radial(in, c1, c2, cx, cy, r, Base::kWhite);
}
PreviewBuffer PreviewCenterLeftRightBlackBase(const PreviewBuffer& in, COLORREF c1, COLORREF c2, int cx, int,
                                              double r) {
  return CenterLeftRight(in, c1, c2, cx, r, Base::kBlack);
}
PreviewBuffer PreviewCenterLeftRightWhiteBase(const PreviewBuffer& in, COLORREF c1, COLORREF c2, int cx, int,
                                              double r) {
  return CenterLeftRight(in, c1, c2, cx, r, Base::kWhite);
}
PreviewBuffer PreviewCenterUpDownBlackBase(const PreviewBuffer& in, COLORREF c1, COLORREF c2, int, int cy, double r) {
  return CenterUpDown(in, c1, c2, cy, r, Base::kBlack);
}
PreviewBuffer PreviewCenterUpDownWhiteBase(const PreviewBuffer& in, COLORREF c1, COLORREF c2, int, int cy, double r) {
  return CenterUpDown(in, c1, c2, cy, r, Base::kWhite);
}
PreviewBuffer PreviewSquareBlackBase(const PreviewBuffer& in, COLORREF c1, COLORREF c2, int cx, int cy, double r) {
  return Square(in, c1, c2, cx, cy, r, Base::kBlack);
}
PreviewBuffer PreviewSquareWhiteBase(const PreviewBuffer& in, COLORREF c1, COLORREF c2, int cx, int cy, double r) {
  return Square(in, c1, c2, cx, cy, r, Base::kWhite);
}

PreviewBuffer PreviewFadeOutRight(const PreviewBuffer& in, COLORREF c2, double r) {
  return LinearFade(in, c2, r, true, true);
}
PreviewBuffer PreviewFadeOutDown(const PreviewBuffer& in, COLORREF c2, double r) {
  return LinearFade(in, c2, r, false, true);
}
PreviewBuffer PreviewFadeOutLeft(const PreviewBuffer& in, COLORREF c2, double r) {
  return LinearFade(in, c2, r, true, false);
}
PreviewBuffer PreviewFadeOutUp(const PreviewBuffer& in, COLORREF c2, double r) {
  return LinearFade(in, c2, r, false, false);
}

PreviewBuffer PreviewFadeOutCircle(const PreviewBuffer& in, COLORREF color2, int cx, int cy, double r) {
  const Channels c2(color2);
  const int reach = RadialReach(cx, cy, in.width, in.height);
  return EachPixel(in, [&](int x, int y, const BYTE* p, BYTE* o) {
    // As the radial gradation, with the pixel in place of colour 1 and no base. The centre keeps
    // the pixel, and with r 1 the farthest corner is almost entirely colour 2.
    const Distance w(RadialDistance(cx, cy, x, y), reach, r);
    for (int k = 0; k < 3; ++k) o[k] = ClampByte((p[k] * w.u + c2.c[k] * w.t) / w.reach);
  });
}

}  // namespace previews
