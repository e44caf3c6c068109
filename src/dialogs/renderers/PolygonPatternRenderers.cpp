/*
 * Maps the polygon mosaic and pattern dialogs' settings onto the tile and pattern kernels. Each
 * kernel writes into a copy of the region while reading the region's own pixels. The mosaic mode
 * picks triangles, diamonds or hexagons. The pattern kind is translated into the effect's own
 * kind, and the disc kinds first paint the copy with the background colour.
 */
#include "dialogs/renderers/PolygonPatternRenderers.h"

#include "effects/PatternKernels.h"
#include "effects/PolygonTileKernels.h"

namespace previews {

PreviewBuffer PreviewPolygonMosaic(const PreviewBuffer& in, int mode, int a) {
  PreviewBuffer out = in;
  if (in.empty()) return out;
  const effects::PixelPlanes p{in.pixels.data(), out.pixels.data(), in.width, in.height, in.Stride()};
  // A mode outside 0 to 2 returns the copy unchanged.
  switch (mode) {
    case 0:
      effects::tiles::Triangles(p, a, effects::NoRowService());
      break;
    case 1:
      effects::tiles::Diamonds(p, a, effects::NoRowService());
      break;
    case 2:
      effects::tiles::Hexagons(p, a, effects::NoRowService());
      break;
    default:
      break;
  }
  return out;
}

PreviewBuffer PreviewPattern(const PreviewBuffer& in, PatternPreview kind, int a, double q, int shade, int brightness,
                             COLORREF background, int light) {
  using effects::patterns::Kind;
  // Blue, green, red order, as the pixel bytes and the effect's background take it.
  const BYTE back[3] = {GetBValue(background), GetGValue(background), GetRValue(background)};
  // The flat and shaded discs start from the background colour everywhere,
  // the others from the region itself.
  const bool onBackground = kind == PatternPreview::kDiscs || kind == PatternPreview::kSpheres;
  PreviewBuffer out = in;
  if (onBackground) {
    // Three bytes at a time over the whole pixel vector, so pixels the kernel leaves unwritten
    // keep the background.
    for (std::size_t i = 0; i < out.pixels.size(); i += 3) {
      out.pixels[i] = back[0];
      out.pixels[i + 1] = back[1];
      out.pixels[i + 2] = back[2];
    }
  }
  // The check comes after the fill, which does nothing on an empty vector.
  if (in.empty()) return out;
  Kind k = Kind::kDiscs;
  switch (kind) {
    case PatternPreview::kDiscs:
      k = Kind::kDiscs;
      break;
    case PatternPreview::kSpheres:
      k = Kind::kSpheres;
      break;
    case PatternPreview::kSpheresTextured:
      k = Kind::kSpheresTextured;
      break;
    case PatternPreview::kRaised:
      k = Kind::kRaised;
      break;
    case PatternPreview::kDiscsTextured:
      k = Kind::kDiscsTextured;
      break;
  }
  // The region's rows run downward: the corner the effect calls the upper
  // left is the lower left here.
  const effects::patterns::Params params{
      k, a, shade, brightness, q, {back[0], back[1], back[2]}, effects::patterns::LightPositionRowsReversed(light)};
  const effects::PixelPlanes p{in.pixels.data(), out.pixels.data(), in.width, in.height, in.Stride()};
  // Reads the untouched input and writes over the prepared copy.
  effects::patterns::RunPattern(p, params, effects::NoRowService());
  return out;
}

}  // namespace previews
