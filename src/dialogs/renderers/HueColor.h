#pragma once
// Colour with a new hue, as the previews of the hue-gradient, colour-adjust
// and single-hue dialogs compute it: the pixel keeps its luma and chroma and
// takes the hue given in whole degrees. Double precision, every sum in the
// order written.
#include <cmath>

#include "platform/core/Clamp.h"
#include "platform/core/Types.h"

namespace previews {

struct LumaChromaOf {
  double luma;    // 0.3 R + 0.59 G + 0.11 B, clamped to 0..255
  double u;       // 0.7 R - 0.59 G - 0.11 B
  double v;       // 0.89 B - 0.59 G - 0.3 R
  double chroma;  // sqrt(V^2 + U^2), at most 255
};

inline LumaChromaOf MeasureColor(int red, int green, int blue) {
  LumaChromaOf m;
  m.luma = 0.3 * red + 0.59 * green + 0.11 * blue;
  if (m.luma > 255) m.luma = 255;
  if (m.luma < 0) m.luma = 0;
  m.u = 0.7 * red - 0.59 * green - 0.11 * blue;
  m.v = 0.89 * blue - 0.59 * green - 0.3 * red;
  m.chroma = std::sqrt(m.v * m.v + m.u * m.u);
  if (m.chroma > 255) m.chroma = 255;
  return m;
}

// The pixel (blue, green, red bytes) rebuilt from luma and chroma with the
// hue in whole degrees; each channel truncated, then clamped.
inline void ColorWithHue(double luma, double chroma, int hueDegrees, BYTE* bgr) {
  const double phi = hueDegrees * 3.14159265358979 * 0.005555555555555556;
  const double s = std::sin(phi);
  const double c = std::cos(phi);
  bgr[2] = ClampByte(static_cast<double>(TruncToInt(luma + chroma * s)));
  bgr[1] = ClampByte(static_cast<double>(TruncToInt(luma + chroma * (-0.3 * s - 0.11 * c) * 1.6949152542372883)));
  bgr[0] = ClampByte(static_cast<double>(TruncToInt(luma + chroma * c)));
}

inline void RecolorWithHue(const BYTE* in, int hueDegrees, BYTE* out) {
  const LumaChromaOf m = MeasureColor(in[2], in[1], in[0]);
  ColorWithHue(m.luma, m.chroma, hueDegrees, out);
}

}  // namespace previews
