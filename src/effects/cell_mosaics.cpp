// Cell mosaics: beads, circles, crystals and weaves. Cells of (2r + 1)^2
// pixels on a grid of pitch 2r; every cell takes the mean colour of the
// background under its mean shape and paints its paint shape with it, flat or
// shaded by a profile. Later cells overwrite earlier ones where they overlap.
// The cells and their layouts live in CellMosaicKernels.h, which the dialogs'
// previews share; here they run on the layers, bottom row first.
#include "effects/CellMosaicKernels.h"
#include "effects/EffectSupport.h"

namespace cells = effects::cells;

namespace {

// The row service once per row of cells, moving the bar by the row's steps.
auto RowOfCells() {
  return [](long long steps) { return platform::RowService(platform::RowVariant::kFull, steps); };
}

}  // namespace

// A radius below 1 would give a grid of pitch 0: such calls paint nothing.

void CRkImage::MosaicBeadsDouble(int radius, double light, double shade, int squareness) {
  EnsureRecord();
  if (radius < 1) return;
  const effects::PixelPlanes p = effects::LayerPlanes(*this);
  // Pass 1: an unstaggered layer of discs; pass 2: the staggered layer over it.
  cells::BeadsFlatLayer(p, radius, light, shade, RowOfCells());
  cells::StaggeredBeads(p, radius, light, shade, squareness, radius, RowOfCells());
}

void CRkImage::MosaicBeadsSingle(int radius, double light, double shade, int squareness) {
  EnsureRecord();
  if (radius < 1) return;
  cells::StaggeredBeads(effects::LayerPlanes(*this), radius, light, shade, squareness, 2 * radius, RowOfCells());
}

void CRkImage::MosaicCircles(int radius, int squareness) {
  EnsureRecord();
  if (radius < 1) return;
  cells::Circles(effects::LayerPlanes(*this), radius, squareness, RowOfCells());
}

void CRkImage::MosaicCrystalDown(int radius, double light, double shade) {
  EnsureRecord();
  if (radius < 1) return;
  // Pass 2 upward: each upper diamond lies over the one below.
  cells::CrystalsRowsRising(effects::LayerPlanes(*this), radius, light, shade, RowOfCells());
}

void CRkImage::MosaicCrystalUp(int radius, double light, double shade) {
  EnsureRecord();
  if (radius < 1) return;
  // Pass 2 downward: each lower diamond lies over the one above.
  cells::CrystalsRowsFalling(effects::LayerPlanes(*this), radius, light, shade, RowOfCells());
}

// A type outside 1..12 paints nothing.

void CRkImage::MosaicWeaveCross(int radius, double light, double shade, int type) {
  EnsureRecord();
  if (radius < 1 || type < 1 || type > 12) return;
  cells::WeaveCross(effects::LayerPlanes(*this), radius, light, shade, type, RowOfCells());
}

void CRkImage::MosaicWeaveDiagonal(int radius, double light, double shade, int type) {
  EnsureRecord();
  if (radius < 1 || type < 1 || type > 12) return;
  cells::WeaveDiagonal(effects::LayerPlanes(*this), radius, light, shade, type, RowOfCells());
}
