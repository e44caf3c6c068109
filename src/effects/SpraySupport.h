#pragma once
// Helpers shared by the sprays, the moving sprays and cut glass: the mirror
// sequence that finds a pixel's source inside the picture, and the sprays'
// centred draw.
#include "effects/EffectSupport.h"

namespace effects {

// Wide coordinates: an offset far outside the picture cannot overflow.
inline bool InPicture(const CRkImage& img, long long x, long long y) {
  return x >= 0 && x < img.width && y >= 0 && y < img.height;
}

// The first of (x+dx, y+dy), (x+dx, y-dy), (x-dx, y+dy), (x-dx, y-dy) inside
// the picture; false when none is. A zero component makes the mirrored
// candidates repeat the first ones, which changes nothing.
inline bool MirrorSource(const CRkImage& img, int x, int y, long long dx, long long dy, int& sx, int& sy) {
  const long long cx[4] = {x + dx, x + dx, x - dx, x - dx};
  const long long cy[4] = {y + dy, y - dy, y + dy, y - dy};
  for (int i = 0; i < 4; ++i) {
    if (InPicture(img, cx[i], cy[i])) {
      sx = static_cast<int>(cx[i]);
      sy = static_cast<int>(cy[i]);
      return true;
    }
  }
  return false;
}

// A centred draw, rand() % size - size / 2: -(size/2) .. size - 1 - size/2.
inline int CentredDraw(int size) { return platform::Random() % size - size / 2; }

}  // namespace effects
