// Colour filters (a two-colour luma map, one hue for the whole picture) and
// single-colour patterns laid over regular pixel grids.
#include "effects/EffectSupport.h"
#include "effects/LumaChroma.h"
#include "effects/PixelLoops.h"

using effects::MapPixels;

namespace {

// Pixels for which pick(x, y) holds take the colour; the others keep the
// background.
template <typename Pick>
void ColorPattern(CRkImage& img, COLORREF color, Pick pick) {
  const BYTE bgr[3] = {GetBValue(color), GetGValue(color), GetRValue(color)};
  MapPixels(img, [&](int x, int y, const BYTE* s, BYTE* d) {
    const BYTE* from = pick(x, y) ? bgr : s;
    d[0] = from[0];
    d[1] = from[1];
    d[2] = from[2];
  });
}

}  // namespace

void CRkImage::ColorFilterTwoColors(int lightRed, int lightGreen, int lightBlue, int darkRed, int darkGreen,
                                    int darkBlue) {
  const int light[3] = {lightBlue & 0xFF, lightGreen & 0xFF, lightRed & 0xFF};
  const int dark[3] = {darkBlue & 0xFF, darkGreen & 0xFF, darkRed & 0xFF};
  MapPixels(*this, [&](int, int, const BYTE* s, BYTE* d) {
    // Luma, blue term first; kept as a real.
    const double luma = effects::LumaBgr(s);
    for (int c = 0; c < 3; ++c) d[c] = ClampByte((light[c] * luma + dark[c] * (255 - luma)) * 0.00392156862745098);
  });
}

void CRkImage::ColorFilterSingleHue(short hue) {
  MapPixels(*this, [=](int, int, const BYTE* s, BYTE* d) { effects::RecolorToHue(s, hue, d); });
}

void CRkImage::StripeHorizontal(COLORREF color) {
  ColorPattern(*this, color, [](int, int y) { return (y & 1) != 0; });
}

void CRkImage::StripeVertical(COLORREF color) {
  ColorPattern(*this, color, [](int x, int) { return (x & 1) != 0; });
}

void CRkImage::ColorDensityHigh(COLORREF color) {
  ColorPattern(*this, color, [](int x, int y) { return (x & 1) != 0 || (y & 1) != 0; });
}

void CRkImage::ColorDensityLow(COLORREF color) {
  ColorPattern(*this, color, [](int x, int y) { return (x & 1) != 0 && (y & 1) != 0; });
}

void CRkImage::ColorDensityMedium(COLORREF color) {
  ColorPattern(*this, color, [](int x, int y) { return (x & 1) == (y & 1); });
}
