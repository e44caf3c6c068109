#pragma once
// Luma and colour-difference space of the colour and hue effects. The order
// of every sum and product is fixed: grey pixels carry only rounding residue
// in U and V, and their hue depends on it. Also the blue-first luma that
// several families share.
#include <cmath>

#include "effects/EffectSupport.h"

namespace effects {

// Luma of a blue, green, red pixel: the blue term, then green, then red,
// summed left to right. Families whose luma has another order or other
// weights keep their own.
inline double LumaBgr(const BYTE* p) { return (0.11 * p[0] + 0.59 * p[1]) + 0.30 * p[2]; }

struct LumaChroma {
  double y;  // luma
  double u;  // R - Y
  double v;  // B - Y
  double c;  // chroma
};

inline LumaChroma ToLumaChroma(int red, int green, int blue) {
  const double p = 0.30 * red;
  const double q = 0.59 * green;
  const double s = 0.11 * blue;
  LumaChroma o;
  o.y = (p + q) + s;
  o.u = ((0.70 * red) - q) - s;
  o.v = (0.89 * blue) - (p + q);
  o.c = std::sqrt(o.v * o.v + o.u * o.u);
  return o;
}

// Hue in degrees: 0 toward positive V (bluer), 90 toward positive U (redder).
inline double HueDegrees(const LumaChroma& lc) { return std::atan2(lc.u, lc.v) * 180 / kPi; }

inline double Limit255(double v) { return v < 0 ? 0 : (v > 255 ? 255 : v); }

// Back to blue, green, red bytes from luma, chroma and the hue angle in
// radians; each channel truncated, then clamped.
inline void FromLumaChroma(double luma, double chroma, double theta, BYTE* bgr) {
  const double sn = std::sin(theta);
  const double cs = std::cos(theta);
  bgr[2] = ClampByte(luma + chroma * sn);
  bgr[1] = ClampByte(luma + chroma * ((sn * -0.3) - (cs * 0.11)) * 1.6949152542372883);
  bgr[0] = ClampByte(luma + chroma * cs);
}

// Keeps the luma and chroma of a pixel and gives it the hue h in degrees.
inline void RecolorToHue(const BYTE* src, double hueDegrees, BYTE* dst) {
  const LumaChroma lc = ToLumaChroma(src[2], src[1], src[0]);
  FromLumaChroma(Limit255(lc.y), Limit255(lc.c), DegToRad(hueDegrees), dst);
}

}  // namespace effects
