#pragma once
// The metal tone curve: a triangle wave between 219 and 255 with period 73,
// stretched downwards by toneScale / 10 (integer division) and kept to its
// low 8 bits. The metal and illustration effects and the previews of the
// sketch, metal and liquid dialogs share it.
#include <array>
#include <cstdlib>

#include "platform/core/Types.h"

namespace effects {

using ToneCurve = std::array<BYTE, 256>;

inline ToneCurve MetalToneCurve(int toneScale) {
  ToneCurve curve;
  for (int i = 0; i < 256; ++i) {
    const int t = 255 - std::abs(i % 73 - 36);
    // 64 bits keep absurd scales from overflowing before the low byte is kept.
    const long long scaled = 255 - (static_cast<long long>(255 - t) * toneScale) / 10;
    curve[static_cast<std::size_t>(i)] = static_cast<BYTE>(scaled & 0xFF);
  }
  return curve;
}

}  // namespace effects
