// Pattern effects: a honeycomb of flat-topped hexagons, each holding a disc
// (flat, shaded as a sphere, or a window onto the picture) on a background
// colour. The grids and the hexagons live in PatternKernels.h, which the
// dialog's previews share; here they run on the layers, bottom row first,
// with the row service once per row of hexagons.
#include "effects/EffectSupport.h"
#include "effects/PatternKernels.h"

using effects::patterns::Kind;
using effects::patterns::Params;

namespace {

void RunPattern(CRkImage& img, const Params& p) {
  img.EnsureRecord();
  effects::patterns::RunPattern(effects::LayerPlanes(img), p, [](long long steps) {
    return platform::RowService(platform::RowVariant::kFull, steps);
  });
}

}  // namespace

void CRkImage::PatternDiscs(int spacing, double ratio, BYTE red, BYTE green, BYTE blue) {
  RunPattern(*this, Params{Kind::kDiscs, spacing, 0, 0, ratio, {blue, green, red}, 0});
}

void CRkImage::PatternDiscsTextured(int spacing, double ratio, BYTE red, BYTE green, BYTE blue) {
  RunPattern(*this, Params{Kind::kDiscsTextured, spacing, 0, 0, ratio, {blue, green, red}, 0});
}

void CRkImage::PatternSpheres(int spacing, int shade, int brightness, double ratio, BYTE red, BYTE green, BYTE blue,
                              int lightPosition) {
  RunPattern(*this, Params{Kind::kSpheres, spacing, shade, brightness, ratio, {blue, green, red}, lightPosition});
}

void CRkImage::PatternSpheresTextured(int spacing, int shade, int brightness, double ratio, BYTE red, BYTE green,
                                      BYTE blue, int lightPosition) {
  RunPattern(*this,
             Params{Kind::kSpheresTextured, spacing, shade, brightness, ratio, {blue, green, red}, lightPosition});
}

void CRkImage::PatternRaised(int spacing, int shade, int brightness, double ratio) {
  RunPattern(*this, Params{Kind::kRaised, spacing, shade, brightness, ratio, {0, 0, 0}, 0});
}
