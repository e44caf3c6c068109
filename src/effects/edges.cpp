// Edge effects: every pixel is compared with its diagonal neighbour one column
// to the right and one buffer row up (one row higher on screen). The last
// column and the top row have no such neighbour and are never written. The
// loops are shared with the spray dialog's previews (NoiseEdgeKernels.h).
#include "effects/NoiseEdgeKernels.h"

using effects::LayerPlanes;
using effects::LayerRows;

void CRkImage::EdgeOnBlack() {
  effects::ForEachEdgePair(LayerPlanes(*this), LayerRows{}, [](const BYTE* p, const BYTE* n, BYTE* out) {
    for (int c = 0; c < 3; ++c) out[c] = static_cast<BYTE>(p[c] ^ n[c]);
  });
}

void CRkImage::EdgeOnWhite() {
  effects::ForEachEdgePair(LayerPlanes(*this), LayerRows{}, [](const BYTE* p, const BYTE* n, BYTE* out) {
    for (int c = 0; c < 3; ++c) out[c] = static_cast<BYTE>(255 - (p[c] ^ n[c]));
  });
}

void CRkImage::EdgeShaded(int threshold, int amount) {
  effects::EdgeShaded(LayerPlanes(*this), LayerRows{}, threshold, amount);
}

void CRkImage::EdgeInColor(int threshold, COLORREF color) {
  effects::EdgeInColor(LayerPlanes(*this), LayerRows{}, threshold, color);
}

void CRkImage::EdgeInImageColor(int threshold) {
  effects::EdgeInImageColor(LayerPlanes(*this), LayerRows{}, threshold);
}
