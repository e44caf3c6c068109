// Sprays and scatter: every pixel takes the background pixel found at a small
// random offset, trying mirrored offsets when the first falls outside. The
// loops are shared with the spray dialog's previews (DisplacementKernels.h).
#include "effects/DisplacementKernels.h"

namespace displace = effects::displace;
using effects::LayerPlanes;
using effects::LayerRows;

void CRkImage::SprayScatter(int size) { displace::Scatter(LayerPlanes(*this), LayerRows{}, size); }

void CRkImage::BlockGlass(int size) { displace::BlockGlass(LayerPlanes(*this), LayerRows{}, size); }

void CRkImage::SprayHorizontal(int size) { displace::Spray(LayerPlanes(*this), LayerRows{}, size, 1, 0); }

void CRkImage::SprayVertical(int size) { displace::Spray(LayerPlanes(*this), LayerRows{}, size, 0, 1); }

// Up and to the right in the bottom-up layers: a diagonal rising to the
// right on screen.
void CRkImage::SprayRisingRight(int size) { displace::Spray(LayerPlanes(*this), LayerRows{}, size, 1, 1); }

void CRkImage::SprayRisingLeft(int size) { displace::Spray(LayerPlanes(*this), LayerRows{}, size, -1, 1); }

void CRkImage::SprayAngle(int size, int angle) { displace::SprayAngle(LayerPlanes(*this), LayerRows{}, size, angle); }

void CRkImage::SprayOutline(int size, int sensitivity) {
  displace::SprayOutline(LayerPlanes(*this), LayerRows{}, size, sensitivity);
}

void CRkImage::SprayWhite(int size) { displace::SprayWhite(LayerPlanes(*this), LayerRows{}, size); }
