// Blinds and bevel: one signed offset added to the three channels of each
// pixel, as a repeating sawtooth across slats (blinds) or as raised and sunken
// bands along the edges (button bevel).
#include <memory>

#include "effects/BlindsBevelRows.h"
#include "effects/EffectSupport.h"
#include "effects/PixelLoops.h"

namespace {

// One pass of a blind from layer `from` into layer `to` (the same layer for
// the first pattern of the double blinds). slatIndex(x, buffer row y) >= 0.
template <typename SlatIndex>
void BlindPass(CRkImage& img, const BYTE* from, BYTE* to, int slat, double strength, SlatIndex slatIndex) {
  std::unique_ptr<platform::RowService> row;
  effects::BlindPassRows(from, to, img.width, img.height, img.Stride(), slat, strength, slatIndex, [&row](int) {
    row.reset();
    row = std::make_unique<platform::RowService>();
  });
}

auto VerticalSlats() {
  return [](int x, int) { return static_cast<long long>(x); };
}
// Counted from the top row on screen.
auto HorizontalSlats(const CRkImage& img) {
  const int h = img.height;
  return [h](int, int y) { return h - 1LL - y; };
}
auto LeftDiagonalSlats() {
  return [](int x, int y) { return static_cast<long long>(x) + y; };
}
auto RightDiagonalSlats(const CRkImage& img) {
  const int w = img.width;
  return [w](int x, int y) { return (w - 1LL - x) + y; };
}

}  // namespace

void CRkImage::BlindVertical(int width, double strength) {
  EnsureRecord();
  BlindPass(*this, backPixels.get(), recordPixels.get(), width, strength, VerticalSlats());
}

void CRkImage::BlindHorizontal(int width, double strength) {
  EnsureRecord();
  BlindPass(*this, backPixels.get(), recordPixels.get(), width, strength, HorizontalSlats(*this));
}

void CRkImage::BlindLeftDiagonal(int width, double strength) {
  EnsureRecord();
  BlindPass(*this, backPixels.get(), recordPixels.get(), width, strength, LeftDiagonalSlats());
}

void CRkImage::BlindRightDiagonal(int width, double strength) {
  EnsureRecord();
  BlindPass(*this, backPixels.get(), recordPixels.get(), width, strength, RightDiagonalSlats(*this));
}

void CRkImage::BlindCross(int width, double strength1, double strength2) {
  EnsureRecord();
  // The first pattern goes into the background itself, clamped, and the
  // second starts from there.
  BlindPass(*this, backPixels.get(), backPixels.get(), width, strength1, VerticalSlats());
  BlindPass(*this, backPixels.get(), recordPixels.get(), width, strength2, HorizontalSlats(*this));
}

void CRkImage::BlindBothDiagonals(int width, double strength1, double strength2) {
  EnsureRecord();
  BlindPass(*this, backPixels.get(), backPixels.get(), width, strength1, LeftDiagonalSlats());
  BlindPass(*this, backPixels.get(), recordPixels.get(), width, strength2, RightDiagonalSlats(*this));
}

void CRkImage::ButtonBevel(int height, int leftRight, int upDown) {
  // `height` is the band; the image's own height is this->height. Buffer row
  // y has y rows below it on screen and height - y - 1 above.
  const long long a = height;
  const int imageHeight = this->height;
  effects::MapPixels(*this, [&](int x, int y, const BYTE* src, BYTE* dst) {
    const effects::BevelBand band = effects::BevelBandOf(x, width - x, imageHeight - y, y, a);
    const long long offset = effects::BevelOffset(band, leftRight, upDown);
    for (int c = 0; c < 3; ++c) dst[c] = ClampByte(src[c] + offset);
  });
}
