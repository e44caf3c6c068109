// Point colour and tone filters: each record pixel follows from the
// background pixel at the same place alone.
#include <cmath>
#include <cstring>

#include "effects/EffectSupport.h"
#include "effects/LumaChroma.h"
#include "effects/PixelLoops.h"

using effects::LumaBgr;
using effects::MapPixels;

void CRkImage::ChangeRGB(int red, int green, int blue) {
  MapPixels(*this, [=](int, int, const BYTE* s, BYTE* d) {
    d[0] = ClampByte(static_cast<long long>(s[0]) + blue);
    d[1] = ClampByte(static_cast<long long>(s[1]) + green);
    d[2] = ClampByte(static_cast<long long>(s[2]) + red);
  });
}

void CRkImage::ChangeBrightness(int level) { ChangeRGB(level, level, level); }

void CRkImage::ChangeHSB(short hue, short sat, short bri) {
  MapPixels(*this, [=](int, int, const BYTE* s, BYTE* d) {
    // Into luma, chroma and hue; shift each; back.
    const effects::LumaChroma lc = effects::ToLumaChroma(s[2], s[1], s[0]);
    const double luma = effects::Limit255(lc.y + bri);
    const double chroma = effects::Limit255(lc.c + sat);
    double h = effects::HueDegrees(lc) + hue;
    if (h < 0) h += 360;
    if (h > 360) h -= 360;
    effects::FromLumaChroma(luma, chroma, effects::DegToRad(h), d);
  });
}

void CRkImage::FillRecord(int red, int green, int blue) {
  const BYTE r = static_cast<BYTE>(red & 0xFF), g = static_cast<BYTE>(green & 0xFF), b = static_cast<BYTE>(blue & 0xFF);
  MapPixels(*this, [=](int, int, const BYTE*, BYTE* d) {
    d[0] = b;
    d[1] = g;
    d[2] = r;
  });
}

void CRkImage::LinearLevels(float outLow, float outHigh, float inLow, float inHigh, int channel) {
  // An empty input range is widened by one level so the slope stays finite.
  if (inHigh == inLow) {
    if (inLow == 255)
      inLow = inHigh - 1;
    else
      inHigh = inLow + 1;
  }
  const double slope = (static_cast<double>(outHigh) - outLow) / (static_cast<double>(inHigh) - inLow);
  BYTE map[256];
  for (int v = 0; v < 256; ++v) {
    const float t = static_cast<float>(outLow + (v - static_cast<double>(inLow)) * slope);
    map[v] = ClampByte(static_cast<double>(t));
  }
  // Byte indices (blue 0, green 1, red 2) of the channels written.
  bool write[3] = {false, false, false};
  switch (channel) {
    case 0:
      write[0] = write[1] = write[2] = true;
      break;
    case 1:
      write[2] = true;
      break;
    case 2:
      write[1] = true;
      break;
    case 3:
      write[0] = true;
      break;
    default:
      break;
  }
  MapPixels(*this, [&](int, int, const BYTE* s, BYTE* d) {
    for (int c = 0; c < 3; ++c)
      if (write[c]) d[c] = map[s[c]];
  });
}

void CRkImage::GetHistogram(int* red, int* green, int* blue) {
  if (!recordPixels) {
    // Without a record the histogram is of the composed picture; without the
    // layers to compose, of a black one.
    Compose();
    EnsureRecord();
  }
  std::memset(red, 0, 256 * sizeof(int));
  std::memset(green, 0, 256 * sizeof(int));
  std::memset(blue, 0, 256 * sizeof(int));
  const std::size_t stride = Stride();
  for (int y = 0; y < height; ++y) {
    const BYTE* p = recordPixels.get() + stride * static_cast<std::size_t>(y);
    for (int x = 0; x < width; ++x, p += 3) {
      ++blue[p[0]];
      ++green[p[1]];
      ++red[p[2]];
    }
  }
}

void CRkImage::GammaCorrect(double gammaRed, double gammaGreen, double gammaBlue) {
  const double exponent[3] = {1.0 / gammaBlue, 1.0 / gammaGreen, 1.0 / gammaRed};
  BYTE map[3][256];
  for (int c = 0; c < 3; ++c)
    for (int v = 0; v < 256; ++v) map[c][v] = ClampByte(255 * std::pow(v * 0.00392156862745098, exponent[c]));
  MapPixels(*this, [&](int, int, const BYTE* s, BYTE* d) {
    for (int c = 0; c < 3; ++c) d[c] = map[c][s[c]];
  });
}

void CRkImage::Invert() {
  MapPixels(*this, [](int, int, const BYTE* s, BYTE* d) {
    for (int c = 0; c < 3; ++c) d[c] = static_cast<BYTE>(255 - s[c]);
  });
}

void CRkImage::GrayScale() {
  MapPixels(*this, [](int, int, const BYTE* s, BYTE* d) { d[0] = d[1] = d[2] = ClampByte(LumaBgr(s)); });
}

void CRkImage::Posterize(int levels) {
  // Fewer than one level would divide by zero; one level makes everything white.
  if (levels < 1) levels = 1;
  const int step = 255 / levels;
  // Each value takes the upper end of its band; the last band ends at 256,
  // stored as 255. With more than 255 levels every band but the last is empty.
  BYTE map[256];
  for (int v = 0; v < 256; ++v) {
    const long long band = step > 0 ? v / step : levels;
    map[v] = band >= levels - 1 ? 255 : static_cast<BYTE>((band + 1) * step);
  }
  MapPixels(*this, [&](int, int, const BYTE* s, BYTE* d) {
    for (int c = 0; c < 3; ++c) d[c] = map[s[c]];
  });
}

void CRkImage::TwoTone(int threshold) {
  MapPixels(*this, [=](int, int, const BYTE* s, BYTE* d) { d[0] = d[1] = d[2] = LumaBgr(s) > threshold ? 255 : 0; });
}
