#include "image/RkImage.h"

#include <cstdint>
#include <cstring>
#include <new>

#include "platform/core/IK5.h"
#include "platform/core/ImageLimits.h"

CRkImage::CRkImage() { ResetFields(); }

CRkImage::CRkImage(int w, int h, BYTE red, BYTE green, BYTE blue) {
  ResetFields();
  width = w;
  height = h;
  backPixels = NewLayer();
  const std::size_t stride = Stride();
  for (int r = 0; r < h; ++r) {
    BYTE* row = backPixels.get() + stride * static_cast<std::size_t>(r);
    for (int x = 0; x < w; ++x) {
      row[3 * x] = blue;
      row[3 * x + 1] = green;
      row[3 * x + 2] = red;
    }
  }
  bytesPerPixel = 3;
}

CRkImage::~CRkImage() {
  maskPixels.reset();
  backPixels.reset();
  ReleaseIkImage();
  recordPixels.reset();
  overPixels.reset();
}

void CRkImage::ResetFields() {
  // Only the constructors call this, while the layers hold nothing yet.
  recordPixels.reset();
  overPixels.reset();
  maskPixels.reset();
  backPixels.reset();
  ikImage = nullptr;
  maskDirty = 0;
  overDirty = 0;
  width = 0;
  height = 0;
  bytesPerPixel = 0;
}

LayerBuffer CRkImage::NewLayer() const {
  const std::size_t size = LayerSize();
  // A zero-sized layer still gets a block so that "present" stays distinct
  // from "absent".
  return LayerBuffer(new BYTE[size == 0 ? 1 : size]());
}

void CRkImage::EnsureRecord() {
  if (!recordPixels) recordPixels = NewLayer();
}

void CRkImage::TakeNewSize(int newWidth, int newHeight) {
  // Allocated first: a size that cannot be had leaves the image as it was.
  // Beyond the largest picture the readers take back (snapshots included) the
  // size fails as memory does, before the allocator is asked.
  const std::int64_t pixels = std::int64_t{newWidth < 0 ? 0 : newWidth} * (newHeight < 0 ? 0 : newHeight);
  if (pixels > platform::kMaxImagePixels) throw std::bad_alloc();
  const std::size_t size = StrideOf(newWidth) * static_cast<std::size_t>(newHeight < 0 ? 0 : newHeight);
  LayerBuffer record(new BYTE[size == 0 ? 1 : size]());
  width = newWidth;
  height = newHeight;
  recordPixels = std::move(record);
  overPixels.reset();
  maskPixels.reset();
}

void CRkImage::ReleaseIkImage() {
  if (ikImage) {
    platform::IK5FreeMemory(ikImage);
    ikImage = nullptr;
  }
}

void CRkImage::CopyLayer(const LayerBuffer& from, LayerBuffer& to) {
  if (!from) return;
  const std::size_t size = LayerSize();
  LayerBuffer copy(new BYTE[size == 0 ? 1 : size]);
  std::memcpy(copy.get(), from.get(), size);
  to = std::move(copy);
}

void CRkImage::CopyRecordToBackground() { CopyLayer(recordPixels, backPixels); }

void CRkImage::CopyBackgroundToOver() {
  if (!backPixels) return;
  // Written into the existing overlay; an absent overlay is created first
  // rather than written through a null pointer.
  if (!overPixels) overPixels = NewLayer();
  std::memcpy(overPixels.get(), backPixels.get(), LayerSize());
}

void CRkImage::CopyOverToBackground() { CopyLayer(overPixels, backPixels); }
void CRkImage::CopyOverToRecord() { CopyLayer(overPixels, recordPixels); }
void CRkImage::CopyRecordToOver() { CopyLayer(recordPixels, overPixels); }
void CRkImage::CopyRecordToMask() { CopyLayer(recordPixels, maskPixels); }

void CRkImage::FreeOver() { overPixels.reset(); }
void CRkImage::FreeBackground() { backPixels.reset(); }
void CRkImage::FreeMask() { maskPixels.reset(); }

void CRkImage::FillBackground(BYTE blue, BYTE green, BYTE red) {
  if (!recordPixels) return;
  backPixels = NewLayer();
  const std::size_t stride = Stride();
  for (int r = 0; r < height; ++r) {
    BYTE* row = backPixels.get() + stride * static_cast<std::size_t>(r);
    for (int x = 0; x < width; ++x) {
      row[3 * x] = blue;
      row[3 * x + 1] = green;
      row[3 * x + 2] = red;
    }
  }
}
