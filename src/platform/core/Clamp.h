#pragma once
// The one clamp of channel values to 0..255. NaN becomes 0 and +inf 255, so no
// out-of-range real ever reaches an integer conversion.
#include <cmath>
#include "platform/core/Types.h"

inline BYTE ClampByte(double v) {
  if (!(v > 0.0)) return 0;  // also NaN
  if (v >= 255.0) return 255;
  return static_cast<BYTE>(static_cast<int>(v));  // truncation toward zero
}

inline BYTE ClampByte(int v) {
  return static_cast<BYTE>(v < 0 ? 0 : (v > 255 ? 255 : v));
}

inline BYTE ClampByte(long long v) {
  return static_cast<BYTE>(v < 0 ? 0 : (v > 255 ? 255 : v));
}

// Truncation toward zero of a real into an int that stays defined for NaN and
// values beyond the int range (they saturate; NaN gives 0).
inline int TruncToInt(double v) {
  if (std::isnan(v)) return 0;
  if (v >= 2147483647.0) return 2147483647;
  if (v <= -2147483648.0) return -2147483647 - 1;
  return static_cast<int>(v);
}
