#pragma once
// The slat and band rules of the blinds and the button bevel over rows of
// 24-bit pixels (three bytes each) `stride` bytes apart, in whatever order
// the caller keeps them: the layer effects of CRkImage and the previews of
// their dialogs run the same loops.
#include <cstddef>

#include "platform/core/Clamp.h"
#include "platform/core/Types.h"

namespace effects {

// The offset of a pixel at slat position t >= 0: each slat of `slat` pixels
// runs from -(slat / 2) up to slat - 1 - slat / 2 times the strength,
// truncated toward zero. A slat below one pixel counts as one (no ramp).
inline long long SlatOffset(long long t, int slat, double strength) {
  if (slat < 1) slat = 1;
  const long long k = t % slat - slat / 2;
  return TruncToInt(k * strength);
}

// One pass of a blind from the rows of `from` into those of `to` (the same
// rows for a pass in place): every channel plus the offset of position
// slatIndex(x, row), clamped. rowHook(row) runs before each row's work.
template <typename SlatIndex, typename RowHook>
void BlindPassRows(const BYTE* from, BYTE* to, int width, int height, std::size_t stride, int slat, double strength,
                   SlatIndex slatIndex, RowHook rowHook) {
  for (int y = 0; y < height; ++y) {
    rowHook(y);
    const BYTE* s = from + stride * static_cast<std::size_t>(y);
    BYTE* d = to + stride * static_cast<std::size_t>(y);
    for (int x = 0; x < width; ++x, s += 3, d += 3) {
      const long long offset = SlatOffset(slatIndex(x, y), slat, strength);
      for (int c = 0; c < 3; ++c) d[c] = ClampByte(s[c] + offset);
    }
  }
}

enum class BevelBand { kNone, kLeft, kRight, kTop, kBottom };

// The band of a pixel of the bevel `a` pixels wide, from its distances to
// the four edges as seen on screen: dl its column, dr the width minus its
// column, dt the rows above it plus one, db the rows below it. The right and
// top strips are therefore one line narrower than the left and bottom ones;
// a pixel of a corner goes to one of its two bands by the diagonal.
inline BevelBand BevelBandOf(long long dl, long long dr, long long dt, long long db, long long a) {
  if (dl < a && db < a) return dl < db || (dl == 0 && db == 0) ? BevelBand::kLeft : BevelBand::kBottom;
  if (dr < a && dt < a) return dr < dt ? BevelBand::kRight : BevelBand::kTop;
  if (dl < a && dt < a) return dl < dt ? BevelBand::kLeft : BevelBand::kTop;
  if (dr < a && db < a) return dr < db ? BevelBand::kRight : BevelBand::kBottom;
  if (dl < a) return BevelBand::kLeft;
  if (dt < a) return BevelBand::kTop;
  if (db < a) return BevelBand::kBottom;
  if (dr < a) return BevelBand::kRight;
  return BevelBand::kNone;
}

// What the band adds to each channel: the left band gains leftRight and the
// right band loses it, the top band gains topBottom and the bottom one loses it.
inline long long BevelOffset(BevelBand band, long long leftRight, long long topBottom) {
  switch (band) {
    case BevelBand::kLeft:
      return leftRight;
    case BevelBand::kRight:
      return -leftRight;
    case BevelBand::kTop:
      return topBottom;
    case BevelBand::kBottom:
      return -topBottom;
    default:
      return 0;
  }
}

}  // namespace effects
