// Cut glass: the picture seen through ribbed glass. Each pixel is taken from a
// place displaced by a sine of its own row or column index (one radian per
// pixel), or from the mirrored displacement when that falls outside.
#include <cmath>
#include <cstring>

#include "effects/EffectSupport.h"

using effects::PixelOffset;

namespace {

int Offset(int amplitude, int index) { return TruncToInt(amplitude * std::sin(static_cast<double>(index))); }

bool InPicture(const CRkImage& img, long long x, long long y) {
  return x >= 0 && x < img.width && y >= 0 && y < img.height;
}

// offsets(x, y, ox, oy) gives the displacement of a pixel; a zero component
// makes the mirrored candidates repeat the first ones, which changes nothing.
// Candidates: (x+ox, y+oy), (x+ox, y-oy), (x-ox, y+oy), (x-ox, y-oy). A pixel
// with no candidate inside keeps what the record held.
template <typename Offsets>
void CutGlass(CRkImage& img, Offsets offsets) {
  img.EnsureRecord();
  const std::size_t stride = img.Stride();
  for (int y = 0; y < img.height; ++y) {
    platform::RowService row;
    for (int x = 0; x < img.width; ++x) {
      long long ox, oy;
      offsets(x, y, ox, oy);
      const long long cx[4] = {x + ox, x + ox, x - ox, x - ox};
      const long long cy[4] = {y + oy, y - oy, y + oy, y - oy};
      for (int i = 0; i < 4; ++i) {
        if (InPicture(img, cx[i], cy[i])) {
          std::memcpy(img.recordPixels.get() + PixelOffset(stride, x, y),
                      img.backPixels.get() + PixelOffset(stride, static_cast<int>(cx[i]), static_cast<int>(cy[i])), 3);
          break;
        }
      }
    }
  }
}

}  // namespace

void CRkImage::CutGlassGrid(int amplitude) {
  CutGlass(*this, [amplitude](int x, int y, long long& ox, long long& oy) {
    ox = Offset(amplitude, x);
    oy = Offset(amplitude, y);
  });
}

void CRkImage::CutGlassHorizontal(int amplitude) {
  CutGlass(*this, [amplitude](int, int y, long long& ox, long long& oy) {
    ox = 0;
    oy = Offset(amplitude, y);
  });
}

void CRkImage::CutGlassVertical(int amplitude) {
  CutGlass(*this, [amplitude](int x, int, long long& ox, long long& oy) {
    ox = Offset(amplitude, x);
    oy = 0;
  });
}
