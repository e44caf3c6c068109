#include "dialogs/renderers/SprayGlowRenderers.h"

#include <cstdlib>

#include "dialogs/renderers/SprayDisplacementRenderers.h"
#include "effects/BufferConvolution.h"
#include "effects/ConvolutionKernels.h"
#include "effects/LumaChroma.h"

namespace previews {
namespace {

// Scatter, then six passes of the cone kernel from E into F, F copied whole
// into E after each; the combination writes into F.
template <typename Combine>
PreviewBuffer SoftFocus(const PreviewBuffer& in, int a, Combine combine) {
  PreviewBuffer f = in;
  if (in.empty()) return f;
  PreviewBuffer e = PreviewScatter(in, a);
  const effects::Kernel& cone = effects::BlurKernel(5);
  // The window must fit in height; narrower regions have no inner columns.
  if (in.height >= cone.side) {
    for (int pass = 0; pass < 6; ++pass) {
      effects::ConvolveInside(e.pixels.data(), f.pixels.data(), in.width, in.height, in.Stride(), cone.data(),
                              cone.side, cone.divisor, nullptr);
      e.pixels = f.pixels;
    }
  }
  for (int y = 0; y < in.height; ++y)
    for (int x = 0; x < in.width; ++x) combine(in.Pixel(x, y), f.Pixel(x, y));
  return f;
}

}  // namespace

PreviewBuffer PreviewPearl(const PreviewBuffer& in, int a) {
  return SoftFocus(in, a, [](const BYTE* i, BYTE* f) {
    for (int c = 0; c < 3; ++c) f[c] = static_cast<BYTE>(255 - std::abs(i[c] - f[c]));
  });
}

PreviewBuffer PreviewHaze(const PreviewBuffer& in, int a) {
  return SoftFocus(in, a, [](const BYTE* i, BYTE* f) {
    if (effects::LumaBgr(f) < effects::LumaBgr(i)) f[0] = i[0], f[1] = i[1], f[2] = i[2];
  });
}

PreviewBuffer PreviewDull(const PreviewBuffer& in, int a) {
  return SoftFocus(in, a, [](const BYTE* i, BYTE* f) {
    if (effects::LumaBgr(f) > effects::LumaBgr(i)) f[0] = i[0], f[1] = i[1], f[2] = i[2];
  });
}

PreviewBuffer PreviewSoftGlow(const PreviewBuffer& in, int a) {
  return SoftFocus(in, a, [](const BYTE* i, BYTE* f) {
    for (int c = 0; c < 3; ++c) f[c] = static_cast<BYTE>(std::abs(i[c] - f[c]));
  });
}

}  // namespace previews
