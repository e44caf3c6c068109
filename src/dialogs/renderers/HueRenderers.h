#pragma once
// Preview renderers of the hue-gradient and single-hue dialogs: every pixel
// keeps its luma and chroma and takes a hue in whole degrees (HueColor.h).
#include "dialogs/renderers/PreviewBuffer.h"

namespace previews {

// Where the detail region lies in the picture: its lower-left corner (image
// column, row counted from the bottom) and the picture's size.
struct RegionPlace {
  int x = 0, y = 0;
  int imageWidth = 0, imageHeight = 0;
};

// The hue gradient of mode 0 to 5 over the region (rows from the top), in
// the picture's own coordinates: the hue is trunc(value x rate x 0.1 + start)
// with the value the row (0), the column (1), column + row (2), the whole
// distance to the picture's centre (3), twice the angle about it in degrees
// (4) or column - row (5), rows counted from the bottom. False for another
// mode.
bool PreviewHueGradient(const PreviewBuffer& in, PreviewBuffer& out, int mode, const RegionPlace& place, int rate,
                        int startHue);

// Hexagons of side `side`, flat at top and bottom, laid from the region's own
// lower-left corner; each hexagon's pixels take the hue of twice their angle
// about its centre, trunc(rate x angle x 0.1 + start). Pixels that no hexagon
// covers keep their colour.
PreviewBuffer PreviewHueHexagons(const PreviewBuffer& in, int side, int rate, int startHue);

// Every pixel of the pane takes the hue `hue` (the single-hue filter).
PreviewBuffer PreviewSingleHue(const PreviewBuffer& in, int hue);

}  // namespace previews
