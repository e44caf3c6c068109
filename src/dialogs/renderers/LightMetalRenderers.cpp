/*
 * Builds the previews of the light-source, metal and liquid dialogs, each returning a new buffer
 * made from the pane's pixels. Both lights go through BlendLight, which walks the rows with j
 * counted from the bottom and asks a distance lambda for each pixel. The tone curve, molten metal
 * and illustration previews each build a metal tone curve once per call and index it with a byte:
 * either each channel or the grey value from Grey. Molten metal first convolves a copy in place
 * for the given number of passes, then maps only the interior the kernel reached.
 */
#include "dialogs/renderers/LightMetalRenderers.h"

#include <cmath>
#include <cstring>

#include "effects/BufferConvolution.h"
#include "effects/MetalCurve.h"
#include "platform/core/Clamp.h"

namespace previews {
namespace {

// Blends the light by the distance of each pixel (pane column, row from the
// bottom).
template <typename DistanceFn>
PreviewBuffer BlendLight(const PreviewBuffer& in, int outer, int inner, COLORREF color, DistanceFn distance) {
  // Blue, green, red order to match the pixel bytes: doubles for the blend, bytes for copying the
  // solid colour whole.
  const double light[3] = {double(GetBValue(color)), double(GetGValue(color)), double(GetRValue(color))};
  const BYTE solid[3] = {GetBValue(color), GetGValue(color), GetRValue(color)};
  const double c = outer, d = inner;
  PreviewBuffer out = in;
  for (int row = 0; row < in.height; ++row) {
    // j counts from the bottom row, so the light's y, measured from the bottom, compares with it
    // directly.
    const int j = in.height - 1 - row;
    for (int k = 0; k < in.width; ++k) {
      const double u = distance(k, j);
      BYTE* o = out.Pixel(k, row);
      // Inside `inner` the pixel is the plain colour; at or beyond `outer` it keeps the copied
      // picture. When inner >= outer the blend branch is never reached, so c - d is never zero
      // there.
      if (u < d) {
        std::memcpy(o, solid, 3);
      } else if (u < c) {
        // inner <= u < outer, so the ring is never empty.
        const BYTE* v = in.Pixel(k, row);
        // Linear in u: inner 10, outer 20 and u 15 give half picture and half light; u 10 gives
        // all light, and as u nears 20 the result nears the picture.
        for (int ch = 0; ch < 3; ++ch) o[ch] = ClampByte(v[ch] * (u - d) / (c - d) + light[ch] * (c - u) / (c - d));
      }
    }
  }
  return out;
}

// Squares of whole numbers, exact in double; no overflow for a light placed
// far outside the pane.
double Square(long long v) { return static_cast<double>(v) * static_cast<double>(v); }

// Blue weighs 0.11, green 0.59 and red 0.30, from the blue, green, red byte order.
BYTE Grey(const BYTE* p) { return ClampByte(0.11 * p[0] + 0.59 * p[1] + 0.30 * p[2]); }

}  // namespace

PreviewBuffer PreviewLightSphere(const PreviewBuffer& in, int x, int y, int outer, int inner, COLORREF color) {
  return BlendLight(in, outer, inner, color, [x, y](int k, int j) {
    // Euclidean distance; the squares go through long long, so a far-off light cannot overflow
    // int.
    return std::sqrt(Square(static_cast<long long>(j) - y) + Square(static_cast<long long>(k) - x));
  });
}

PreviewBuffer PreviewLightCross(const PreviewBuffer& in, int x, int y, int outer, int inner, COLORREF color) {
  return BlendLight(in, outer, inner, color, [x, y](int k, int j) {
    // The fabs keeps the root real where the dy term is larger, e.g. dx 3, dy 4 gives sqrt(7).
    return std::sqrt(std::fabs(Square(static_cast<long long>(k) - x) - Square(static_cast<long long>(j) - y)));
  });
}

PreviewBuffer PreviewPictureFrame(const PreviewBuffer& in, int f, COLORREF color) {
  PreviewBuffer out = in;
  const int w = in.width, h = in.height;
  for (int row = 0; row < h; ++row) {
    // i counts from the bottom; a pixel is painted unless f <= j < ... Left and bottom bands are f
    // wide, right and top f - 1; f <= 0 paints nothing.
    const int i = h - 1 - row;
    for (int j = 0; j < w; ++j)
      if (!(j >= f && i >= f && h - i >= f && w - j >= f)) out.Set(j, row, color);
  }
  return out;
}

PreviewBuffer PreviewToneCurve(const PreviewBuffer& in, int strength, bool grey) {
  // Built once for the call and indexed by a byte, 0 to 255.
  const effects::ToneCurve curve = effects::MetalToneCurve(strength);
  PreviewBuffer out(in.width, in.height);
  for (int y = 0; y < in.height; ++y)
    for (int x = 0; x < in.width; ++x) {
      const BYTE* p = in.Pixel(x, y);
      BYTE* o = out.Pixel(x, y);
      if (grey) {
        o[0] = o[1] = o[2] = curve[Grey(p)];
      } else {
        for (int k = 0; k < 3; ++k) o[k] = curve[p[k]];
      }
    }
  return out;
}

PreviewBuffer PreviewMoltenMetal(const PreviewBuffer& in, const short* kernel, int side, int divisor, int passes,
                                 int toneScale, bool grey) {
  // The passes soften the region in place, each over the one before.
  PreviewBuffer work = in;
  // Source and destination are the same buffer, so each pass reads the result of the last; passes
  // <= 0 leaves the copy as it is.
  for (int pass = 0; pass < passes; ++pass)
    effects::ConvolveInside(work.pixels.data(), work.pixels.data(), work.width, work.height, work.Stride(), kernel,
                            side, divisor, [](int) {});
  // The tone curve inside the border the kernel cannot reach; white there.
  const effects::ToneCurve curve = effects::MetalToneCurve(toneScale);
  PreviewBuffer out(in.width, in.height, 255);
  // Side 5 gives r 2, so rows and columns 2 to size - 3 are mapped; a region narrower than the
  // kernel stays all white.
  const int r = (side - 1) / 2;
  for (int y = r; y < in.height - r; ++y)
    for (int x = r; x < in.width - r; ++x) {
      const BYTE* p = work.Pixel(x, y);
      BYTE* o = out.Pixel(x, y);
      if (grey) {
        o[0] = o[1] = o[2] = curve[Grey(p)];
      } else {
        for (int k = 0; k < 3; ++k) o[k] = curve[p[k]];
      }
    }
  return out;
}

PreviewBuffer PreviewIllustration(const PreviewBuffer& in, int toneScale, int strength) {
  const effects::ToneCurve curve = effects::MetalToneCurve(toneScale);
  const int a = strength;
  PreviewBuffer out(in.width, in.height);
  for (int y = 0; y < in.height; ++y)
    for (int x = 0; x < in.width; ++x) {
      const BYTE* p = in.Pixel(x, y);
      const int tone = curve[Grey(p)];
      BYTE* o = out.Pixel(x, y);
      // 0.0039215… is 1/255. With strength 128, tone 200 and channel 100: (25600 + 12700) / 255 =
      // 150.19 before ClampByte.
      for (int k = 0; k < 3; ++k) o[k] = ClampByte((a * tone + (255 - a) * p[k]) * 0.00392156862745098);
    }
  return out;
}

}  // namespace previews
