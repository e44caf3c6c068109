// Cut glass: the picture seen through ribbed glass. Each pixel is taken from a
// place displaced by a sine of its own row or column index (one radian per
// pixel), or from the mirrored displacement when that falls outside; a pixel
// with no candidate inside keeps what the record held. The loop is shared
// with the spray dialog's previews (DisplacementKernels.h).
#include "effects/DisplacementKernels.h"

using effects::LayerPlanes;
using effects::LayerRows;

void CRkImage::CutGlassGrid(int amplitude) {
  effects::displace::CutGlass(LayerPlanes(*this), LayerRows{}, amplitude, true, true);
}

void CRkImage::CutGlassHorizontal(int amplitude) {
  effects::displace::CutGlass(LayerPlanes(*this), LayerRows{}, amplitude, false, true);
}

void CRkImage::CutGlassVertical(int amplitude) {
  effects::displace::CutGlass(LayerPlanes(*this), LayerRows{}, amplitude, true, false);
}
