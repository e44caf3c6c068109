/*
 * Wraps the displacement kernels as preview renderers. Each public function captures its slider
 * values in a lambda and passes it to Run. Run copies the input, skips empty buffers and hands the
 * kernel a PixelPlanes view that reads the input's pixels and writes the copy. Every call passes
 * NoRows{}, and any pixel a kernel does not write keeps its input value.
 */
#include "dialogs/renderers/SprayDisplacementRenderers.h"

#include "effects/DisplacementKernels.h"

namespace previews {

namespace displace = effects::displace;
using effects::NoRows;

namespace {

// The output starts as a copy of the input; the loops read the input only.
template <typename Fn>
PreviewBuffer Run(const PreviewBuffer& in, Fn fn) {
  PreviewBuffer out = in;
  // An empty buffer returns the copy without calling fn, so no kernel ever sees a zero-sized
  // plane.
  if (in.empty()) return out;
  // The view holds the input pixels, the output pixels, width, height and stride, in that order.
  // Both buffers outlive the call, so the pointers stay valid while fn runs.
  fn(effects::PixelPlanes{in.pixels.data(), out.pixels.data(), in.width, in.height, in.Stride()});
  return out;
}

}  // namespace

PreviewBuffer PreviewScatter(const PreviewBuffer& in, int a) {
  return Run(in, [a](const effects::PixelPlanes& p) { displace::Scatter(p, NoRows{}, a); });
}

PreviewBuffer PreviewCutGlassGrid(const PreviewBuffer& in, int a) {
  // The two flags select the grid here. The horizontal preview clears the first flag and the
  // vertical preview clears the second.
  return Run(in, [a](const effects::PixelPlanes& p) { displace::CutGlass(p, NoRows{}, a, true, true); });
}

PreviewBuffer PreviewCutGlassHorizontal(const PreviewBuffer& in, int a) {
  return Run(in, [a](const effects::PixelPlanes& p) { displace::CutGlass(p, NoRows{}, a, false, true); });
}

PreviewBuffer PreviewCutGlassVertical(const PreviewBuffer& in, int a) {
  return Run(in, [a](const effects::PixelPlanes& p) { displace::CutGlass(p, NoRows{}, a, true, false); });
}

PreviewBuffer PreviewBlockGlass(const PreviewBuffer& in, int a) {
  return Run(in, [a](const effects::PixelPlanes& p) { displace::BlockGlass(p, NoRows{}, a); });
}

PreviewBuffer PreviewSandPainting(const PreviewBuffer& in, int a) {
  // The art mode passes 0 as its colour; only the two mono modes forward the dialog's colour.
  return Run(in,
             [a](const effects::PixelPlanes& p) { displace::SandPicture(p, NoRows{}, a, displace::Sand::kArt, 0); });
}

PreviewBuffer PreviewSandWhiteBase(const PreviewBuffer& in, int a, COLORREF colour) {
  return Run(in, [a, colour](const effects::PixelPlanes& p) {
    displace::SandPicture(p, NoRows{}, a, displace::Sand::kMonoOnWhite, colour);
  });
}

PreviewBuffer PreviewSandBlackBase(const PreviewBuffer& in, int a, COLORREF colour) {
  return Run(in, [a, colour](const effects::PixelPlanes& p) {
    displace::SandPicture(p, NoRows{}, a, displace::Sand::kMonoOnBlack, colour);
  });
}

PreviewBuffer PreviewSprayHorizontal(const PreviewBuffer& in, int a) {
  // The last two arguments are one step across and one step down. Horizontal is (1, 0), vertical
  // (0, 1) and the rising-left diagonal (1, 1).
  return Run(in, [a](const effects::PixelPlanes& p) { displace::Spray(p, NoRows{}, a, 1, 0); });
}

PreviewBuffer PreviewSprayVertical(const PreviewBuffer& in, int a) {
  return Run(in, [a](const effects::PixelPlanes& p) { displace::Spray(p, NoRows{}, a, 0, 1); });
}

// Rows grow downwards here: a step down paired with a step left is the
// diagonal that rises to the right.
PreviewBuffer PreviewSprayRisingRight(const PreviewBuffer& in, int a) {
  return Run(in, [a](const effects::PixelPlanes& p) { displace::Spray(p, NoRows{}, a, -1, 1); });
}

PreviewBuffer PreviewSprayRisingLeft(const PreviewBuffer& in, int a) {
  return Run(in, [a](const effects::PixelPlanes& p) { displace::Spray(p, NoRows{}, a, 1, 1); });
}

// The angle turned the other way, since rows grow downwards here.
PreviewBuffer PreviewSprayAngle(const PreviewBuffer& in, int a, int angle) {
  // A slider at 30 degrees reaches the kernel as -30.
  return Run(in, [a, angle](const effects::PixelPlanes& p) { displace::SprayAngle(p, NoRows{}, a, -angle); });
}

PreviewBuffer PreviewSprayOutline(const PreviewBuffer& in, int a, int k) {
  return Run(in, [a, k](const effects::PixelPlanes& p) { displace::SprayOutline(p, NoRows{}, a, k); });
}

PreviewBuffer PreviewSprayWhite(const PreviewBuffer& in, int a) {
  return Run(in, [a](const effects::PixelPlanes& p) { displace::SprayWhite(p, NoRows{}, a); });
}

}  // namespace previews
