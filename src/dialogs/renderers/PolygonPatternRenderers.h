#pragma once
// Preview renderers of the polygon mosaic and pattern dialogs. Both lay the
// lattices of their layer effects (PolygonTileKernels.h, PatternKernels.h)
// from the region's top-left pixel with the rows counted downward, so a
// preview shows on screen what the effect makes of the region turned upside
// down: the triangles of a preview point the other way from those of the
// result, and the cells follow the region when it moves.
#include "dialogs/renderers/PreviewBuffer.h"

namespace previews {

// Triangles (mode 0), rhombi (1) or hexagons (2) of side a, each of the
// integer mean of the region's pixels it claims; pixels no cell claims, and
// every pixel for any other mode, keep their colour.
PreviewBuffer PreviewPolygonMosaic(const PreviewBuffer& in, int mode, int a);

// The five pattern renderers, on hexagons of size a with discs of radius
// a x q. `shade` darkens per pixel of distance, `brightness` is added;
// `background` is the colour around the discs (RGB); `light` the highlight
// position as seen on screen: 0 centre, 1 upper left, 2 top, 3 upper right,
// 4 lower right, 5 bottom, 6 lower left.
enum class PatternPreview {
  kDiscs,            // background, discs of the cell's mean
  kSpheres,          // background, discs of the mean shaded from the light
  kSpheresTextured,  // the region's discs shaded from the light, background around
  kRaised,           // the region's discs shaded from the centre, the rest kept
  kDiscsTextured,    // the region's discs, background around
};
PreviewBuffer PreviewPattern(const PreviewBuffer& in, PatternPreview kind, int a, double q, int shade, int brightness,
                             COLORREF background, int light);

}  // namespace previews
