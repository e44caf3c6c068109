// Polygon tile mosaics: triangles, rhombi and hexagons on one vertex lattice
// whose rows are trunc(0.87 s) apart, each tile painted with the mean of the
// background under it. The lattice and the tiles live in
// PolygonTileKernels.h, which the dialog's preview shares; here they run on
// the layers, bottom row first, with the row service once per lattice row.
#include "effects/EffectSupport.h"
#include "effects/PolygonTileKernels.h"

namespace {

auto RowOfTiles() {
  return [](long long steps) { return platform::RowService(platform::RowVariant::kFull, steps); };
}

}  // namespace

void CRkImage::TileTriangles(int side) {
  EnsureRecord();
  effects::tiles::Triangles(effects::LayerPlanes(*this), side, RowOfTiles());
}

void CRkImage::TileDiamonds(int side) {
  EnsureRecord();
  effects::tiles::Diamonds(effects::LayerPlanes(*this), side, RowOfTiles());
}

void CRkImage::TileHexagons(int side) {
  EnsureRecord();
  effects::tiles::Hexagons(effects::LayerPlanes(*this), side, RowOfTiles());
}
