// Light sources and picture frame: a round light, a cross-shaped laser light
// and a band of one colour along the edges.
#include <cmath>
#include <cstring>

#include "effects/EffectSupport.h"
#include "effects/PixelLoops.h"

namespace {

// Blends the light into the picture by the distance d of each pixel, given by
// distance(column, buffer row): the pure colour inside innerRadius, a linear
// ramp to the picture at outerRadius, the picture beyond.
template <typename Distance>
void BlendLight(CRkImage& img, int outerRadius, int innerRadius, BYTE red, BYTE green, BYTE blue, Distance distance) {
  const BYTE light[3] = {blue, green, red};
  // The ring's width as an integer; 64 bits keep extreme radii from wrapping.
  const double ring = static_cast<double>(static_cast<long long>(outerRadius) - innerRadius);
  effects::MapPixels(img, [&](int j, int i, const BYTE* src, BYTE* dst) {
    const double d = distance(j, i);
    if (innerRadius - d > 0) {
      std::memcpy(dst, light, 3);
    } else if (outerRadius - d > 0) {
      // outerRadius > d >= innerRadius here, so the ring is never empty.
      for (int c = 0; c < 3; ++c)
        dst[c] = ClampByte(src[c] * (d - innerRadius) / ring + light[c] * (outerRadius - d) / ring);
    } else {
      std::memcpy(dst, src, 3);
    }
  });
}

// The squares are whole numbers, exact in double for any real picture, and
// cannot overflow for far-off centres.
double Square(long long v) { return static_cast<double>(v) * static_cast<double>(v); }

}  // namespace

void CRkImage::AddLightSphere(int x, int y, int outerRadius, int innerRadius, BYTE red, BYTE green, BYTE blue) {
  BlendLight(*this, outerRadius, innerRadius, red, green, blue, [x, y](int j, int i) {
    return std::sqrt(Square(static_cast<long long>(i) - y) + Square(static_cast<long long>(j) - x));
  });
}

void CRkImage::AddLightCrossLaser(int x, int y, int outerRadius, int innerRadius, BYTE red, BYTE green,
                                  BYTE blue) {
  // Zero on the two diagonals through (x, y), growing away from them.
  BlendLight(*this, outerRadius, innerRadius, red, green, blue, [x, y](int j, int i) {
    return std::sqrt(std::fabs(Square(static_cast<long long>(j) - x) - Square(static_cast<long long>(i) - y)));
  });
}

void CRkImage::PictureFrame(int width, BYTE red, BYTE green, BYTE blue) {
  // `width` is the band; the image's own width is this->width. The right and
  // top bands count from the edge itself, so they are one pixel narrower.
  const BYTE colour[3] = {blue, green, red};
  const int imageWidth = this->width;
  effects::MapPixels(*this, [&](int j, int i, const BYTE* src, BYTE* dst) {
    const bool band = j < width || i < width || height - i < width || imageWidth - j < width;
    std::memcpy(dst, band ? colour : src, 3);
  });
}
