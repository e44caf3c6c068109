#include "dialogs/renderers/SketchRenderers.h"

#include "dialogs/renderers/ConvolutionRenderers.h"
#include "effects/ConvolutionKernels.h"
#include "effects/EdgeKernels.h"
#include "effects/MetalCurve.h"
#include "platform/core/Clamp.h"
#include "platform/core/Random.h"

namespace previews {
namespace {

constexpr int kMargin = 10;

bool InMargin(const PreviewBuffer& b, int x, int y) {
  return x < kMargin || x >= b.width - kMargin || y < kMargin || y >= b.height - kMargin;
}

void SetWhite(BYTE* p) { p[0] = p[1] = p[2] = 255; }

// Luma of the thresholds and the overlay, its terms added in this order.
double Luma(const BYTE* p) { return 0.30 * p[2] + 0.11 * p[0] + 0.59 * p[1]; }

// Dark one-sided lines of the edge kernel on white; the region unchanged when
// the controls select no kernel.
PreviewBuffer EdgeStep(const PreviewBuffer& in, const SketchSettings& s) {
  const effects::Kernel* k = effects::EdgeKernel(s.direction, s.sensitivity, s.strength);
  if (!k) return in;
  return ConvolveInvertedOnce(in, k->data(), k->side, k->divisor);
}

PreviewBuffer InkPreview(const PreviewBuffer& region, const SketchSettings& s) {
  PreviewProgress none;
  PreviewBuffer m = region;
  // 1. Smoothing: the cone kernel, in place, once per unit of vagueness.
  if (s.vagueness >= 1 && s.vagueness <= 5) {
    const effects::Kernel& cone = effects::BlurKernel(5);
    m = ConvolvePasses(m, cone.data(), cone.side, cone.divisor, s.vagueness, none);
  }
  // 2. Metal tone, grey first for the ink wash.
  m = ToneCurvePass(m, 80 - s.brightness, s.mode == 1);
  // 3. Outlines.
  m = EdgeStep(m, s);
  // 4. Finishing: levels of the crispness, or its threshold for black ink.
  if (s.mode == 2) return ThresholdPass(m, s.crispness);
  return LevelsPass(m, s.crispness, 255 - 2 * s.crispness, false, true);
}

PreviewBuffer SketchChain(const PreviewBuffer& region, const SketchSettings& s) {
  // 1-2. Outlines, and the picture seen through them.
  PreviewBuffer m = OverlayPass(region, EdgeStep(region, s));
  if (s.mode == 3) return m;
  // 3. Stroke: sharpening by the pen pressure, or scattering.
  if (s.mode <= 6) {
    if (s.vagueness >= 1 && s.vagueness <= 5) {
      PreviewProgress none;
      const effects::Kernel& k = effects::SharpenKernel(s.vagueness);
      m = ConvolveOnce(m, k.data(), k.side, k.divisor, none);
    }
  } else {
    m = ScatterPixels(m, s.vagueness);
  }
  // 4. Finishing by the density.
  const int d = s.brightness;
  switch (s.mode) {
    case 4:
    case 7:
      return LevelsPass(m, d, 255 - d, false, false);
    case 5:
    case 8:
      return LevelsPass(m, d, 255 - d, true, false);
    default:
      return ThresholdPass(m, d);
  }
}

}  // namespace

PreviewBuffer ConvolveInvertedOnce(const PreviewBuffer& in, const short* kernel, int side, int divisor) {
  PreviewProgress none;
  // 255 - clamp(q) equals clamp(255 - q) for every sum q: invert the clamped
  // plain convolution inside the border.
  PreviewBuffer out = ConvolveOnce(in, kernel, side, divisor, none);
  const int e = side > 1 ? (side - 1) / 2 : 0;
  for (int y = e; y < out.height - e; ++y)
    for (int x = e; x < out.width - e; ++x) {
      BYTE* p = out.Pixel(x, y);
      for (int c = 0; c < 3; ++c) p[c] = static_cast<BYTE>(255 - p[c]);
    }
  return out;
}

PreviewBuffer ToneCurvePass(const PreviewBuffer& in, int strength, bool grey) {
  const effects::ToneCurve curve = effects::MetalToneCurve(strength);
  PreviewBuffer out(in.width, in.height);
  for (int y = 0; y < in.height; ++y)
    for (int x = 0; x < in.width; ++x) {
      const BYTE* s = in.Pixel(x, y);
      BYTE* d = out.Pixel(x, y);
      if (grey) {
        const BYTE g = ClampByte(0.11 * s[0] + 0.59 * s[1] + 0.30 * s[2]);
        d[0] = d[1] = d[2] = curve[g];
      } else {
        for (int c = 0; c < 3; ++c) d[c] = curve[s[c]];
      }
    }
  return out;
}

PreviewBuffer ScatterPixels(const PreviewBuffer& in, int a) {
  const int size = a < 1 ? 1 : a;
  const int half = size / 2;
  PreviewBuffer out = in;
  platform::SeedRandom(0);
  for (int y = 0; y < in.height; ++y)
    for (int x = 0; x < in.width; ++x) {
      // Both draws are made for every pixel: row offset first.
      const int dy = platform::Random() % size - half;
      const int dx = platform::Random() % size - half;
      const int cx[4] = {x + dx, x + dx, x - dx, x - dx};
      const int cy[4] = {y + dy, y - dy, y + dy, y - dy};
      for (int i = 0; i < 4; ++i) {
        if (cx[i] < 0 || cx[i] >= in.width || cy[i] < 0 || cy[i] >= in.height) continue;
        const BYTE* s = in.Pixel(cx[i], cy[i]);
        BYTE* d = out.Pixel(x, y);
        d[0] = s[0];
        d[1] = s[1];
        d[2] = s[2];
        break;
      }
    }
  return out;
}

PreviewBuffer LevelsPass(const PreviewBuffer& in, int low, int span, bool grey, bool margin) {
  const double factor = 255.0 / span;
  PreviewBuffer out(in.width, in.height);
  for (int y = 0; y < in.height; ++y)
    for (int x = 0; x < in.width; ++x) {
      BYTE* d = out.Pixel(x, y);
      if (margin && InMargin(in, x, y)) {
        SetWhite(d);
        continue;
      }
      const BYTE* s = in.Pixel(x, y);
      float level[3];
      for (int c = 0; c < 3; ++c) {
        const float v = static_cast<float>((s[c] - low) * factor);
        level[c] = v < 0.0f ? 0.0f : (v > 255.0f ? 255.0f : v);
      }
      if (grey) {
        d[0] = d[1] = d[2] = ClampByte(0.30 * level[2] + 0.11 * level[0] + 0.59 * level[1]);
      } else {
        for (int c = 0; c < 3; ++c) d[c] = static_cast<BYTE>(static_cast<int>(level[c]));
      }
    }
  return out;
}

PreviewBuffer ThresholdPass(const PreviewBuffer& in, int threshold) {
  PreviewBuffer out(in.width, in.height);
  for (int y = 0; y < in.height; ++y)
    for (int x = 0; x < in.width; ++x) {
      BYTE* d = out.Pixel(x, y);
      const bool white = InMargin(in, x, y) || static_cast<float>(Luma(in.Pixel(x, y))) > threshold;
      d[0] = d[1] = d[2] = white ? 255 : 0;
    }
  return out;
}

PreviewBuffer OverlayPass(const PreviewBuffer& picture, const PreviewBuffer& edges) {
  constexpr float kInverse255 = 1.0f / 255.0f;
  PreviewBuffer out(picture.width, picture.height);
  for (int y = 0; y < picture.height; ++y)
    for (int x = 0; x < picture.width; ++x) {
      BYTE* d = out.Pixel(x, y);
      if (InMargin(picture, x, y)) {
        SetWhite(d);
        continue;
      }
      const double luma = Luma(edges.Pixel(x, y));
      const float through = static_cast<float>(255.0 - luma);
      const BYTE* o = picture.Pixel(x, y);
      // (255 - Y) x c in single precision, as float times int gives; the sum
      // and the product with the single-precision 1/255 in double.
      for (int c = 0; c < 3; ++c) d[c] = ClampByte((through * o[c] + 255.0 * luma) * kInverse255);
    }
  return out;
}

bool SketchPreview(const PreviewBuffer& region, const SketchSettings& settings, PreviewBuffer& out) {
  if (settings.mode < 0 || settings.mode > 9) return false;
  out = settings.mode <= 2 ? InkPreview(region, settings) : SketchChain(region, settings);
  return true;
}

}  // namespace previews
