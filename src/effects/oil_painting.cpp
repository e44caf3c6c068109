// Oil painting: every pixel takes the colour of the first neighbour of the
// most frequent brightness level in its square window. The loop is shared
// with the spray dialog's preview (OilPaintingKernel.h).
#include "effects/OilPaintingKernel.h"

void CRkImage::OilPainting(int radius, int roughness) {
  effects::OilPainting(effects::LayerPlanes(*this), effects::LayerRows{}, radius, roughness);
}
