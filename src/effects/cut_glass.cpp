// Cut glass: the picture seen through ribbed glass. Each pixel is taken from a
// place displaced by a sine of its own row or column index (one radian per
// pixel), or from the mirrored displacement when that falls outside.
#include <cmath>
#include <cstring>

#include "effects/EffectSupport.h"
#include "effects/PixelLoops.h"
#include "effects/SpraySupport.h"

using effects::PixelOffset;

namespace {

int Offset(int amplitude, int index) { return TruncToInt(amplitude * std::sin(static_cast<double>(index))); }

// offsets(x, y, ox, oy) gives the displacement of a pixel, which takes the
// background pixel at the first candidate of the sprays' mirror sequence
// inside the picture; a pixel with no candidate inside keeps what the record
// held.
template <typename Offsets>
void CutGlass(CRkImage& img, Offsets offsets) {
  const std::size_t stride = img.Stride();
  effects::MapPixels(img, [&](int x, int y, const BYTE*, BYTE* dst) {
    long long ox, oy;
    offsets(x, y, ox, oy);
    int sx, sy;
    if (effects::MirrorSource(img, x, y, ox, oy, sx, sy))
      std::memcpy(dst, img.backPixels.get() + PixelOffset(stride, sx, sy), 3);
  });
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
