// Moving sprays and sand pictures. The moving sprays scatter pixels by a
// random displacement that grows across the picture, along one direction or
// away from a centre; the sand pictures scatter like the plain spray and
// compare each pixel's luma with its scattered source's. The loops are
// shared with the spray dialogs' previews (DisplacementKernels.h).
#include "effects/DisplacementKernels.h"

namespace displace = effects::displace;
using displace::Along;
using displace::Sand;
using effects::LayerPlanes;
using effects::LayerRows;

void CRkImage::SprayMoveLeftToRight(int size) {
  displace::MoveAlong(LayerPlanes(*this), LayerRows{}, size, Along::kFullAtLastColumn);
}

void CRkImage::SprayMoveRightToLeft(int size) {
  displace::MoveAlong(LayerPlanes(*this), LayerRows{}, size, Along::kFullAtColumn0);
}

// Full strength at the bottom row, none at the top.
void CRkImage::SprayMoveTopToBottom(int size) {
  displace::MoveAlong(LayerPlanes(*this), LayerRows{}, size, Along::kFullAtRow0);
}

void CRkImage::SprayMoveBottomToTop(int size) {
  displace::MoveAlong(LayerPlanes(*this), LayerRows{}, size, Along::kFullAtLastRow);
}

void CRkImage::SprayMoveFromCenter(int size) { displace::MoveFromCenter(LayerPlanes(*this), LayerRows{}, size); }

void CRkImage::SprayMoveFromPoint(int size, int x, int y) {
  displace::MoveFromPoint(LayerPlanes(*this), LayerRows{}, size, x, y);
}

void CRkImage::SandArt(int size) { displace::SandPicture(LayerPlanes(*this), LayerRows{}, size, Sand::kArt, 0); }

void CRkImage::SandMonoOnWhite(int size, COLORREF colour) {
  displace::SandPicture(LayerPlanes(*this), LayerRows{}, size, Sand::kMonoOnWhite, colour);
}

void CRkImage::SandMonoOnBlack(int size, COLORREF colour) {
  displace::SandPicture(LayerPlanes(*this), LayerRows{}, size, Sand::kMonoOnBlack, colour);
}
