// Metal and illustration tones: every byte mapped through a triangle-wave
// tone curve that folds the brightness range several times onto the bright
// end, applied to the grey, to each channel, or blended with the colours.
#include <array>
#include <cstdlib>

#include "effects/EffectSupport.h"
#include "effects/LumaChroma.h"
#include "effects/MetalCurve.h"
#include "effects/PixelLoops.h"

using effects::PixelOffset;

namespace {

using effects::ToneCurve;

BYTE Grey(const BYTE* p) { return ClampByte(effects::LumaBgr(p)); }

// Every byte of the background through the curve into the record.
void MapThroughCurve(CRkImage& img, const ToneCurve& curve) {
  effects::MapPixels(img, [&](int, int, const BYTE* s, BYTE* d) {
    for (int c = 0; c < 3; ++c) d[c] = curve[s[c]];
  });
}

}  // namespace

void CRkImage::MetalGray(int toneScale) {
  EnsureRecord();
  const std::size_t stride = Stride();
  // 1. Turn the background itself grey.
  for (int y = 0; y < height; ++y) {
    platform::RowService row;
    for (int x = 0; x < width; ++x) {
      BYTE* p = backPixels.get() + PixelOffset(stride, x, y);
      p[0] = Grey(p);
      p[1] = p[0];
      p[2] = p[0];
    }
  }
  // 2. Build the curve; 3. map the grey through it.
  MapThroughCurve(*this, effects::MetalToneCurve(toneScale));
}

void CRkImage::MetalColor(int toneScale) { MapThroughCurve(*this, effects::MetalToneCurve(toneScale)); }

void CRkImage::Illustration(int toneScale, int amount) {
  EnsureRecord();
  const std::size_t stride = Stride();
  // 1. The grey of every pixel, in a work layer.
  LayerBuffer grey = NewLayer();
  for (int y = 0; y < height; ++y) {
    platform::RowService row;
    for (int x = 0; x < width; ++x) {
      const std::size_t at = PixelOffset(stride, x, y);
      const BYTE g = Grey(backPixels.get() + at);
      grey[at] = g;
      grey[at + 1] = g;
      grey[at + 2] = g;
    }
  }
  // 2. Build the curve; 3. blend the curve's grey with the colours. Within the
  // callers' amounts (0..255) the blend stays in 0..255 and the clamp only
  // truncates; beyond them it keeps the byte defined.
  const ToneCurve curve = effects::MetalToneCurve(toneScale);
  effects::MapPixels(*this, [&](int x, int y, const BYTE* s, BYTE* d) {
    const double tone = static_cast<double>(amount) * curve[grey[PixelOffset(stride, x, y)]];
    for (int c = 0; c < 3; ++c) {
      const double picture = (255.0 - amount) * s[c];
      d[c] = ClampByte((tone + picture) * 0.00392156862745098);
    }
  });
}
