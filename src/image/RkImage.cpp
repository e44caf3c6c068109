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
  Put(backPixels, NewLayer());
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
  Put(overPixels, nullptr);
  Put(maskPixels, nullptr);
}

int CRkImage::NoteOf(const LayerBuffer& slot) const {
  if (&slot == &backPixels) return 0;
  if (&slot == &overPixels) return 1;
  if (&slot == &maskPixels) return 2;
  return -1;
}

void CRkImage::Put(LayerBuffer& slot, LayerBuffer layer) {
  slot = std::move(layer);
  const int note = NoteOf(slot);
  if (note >= 0) shapes_[note] = LayerShape{slot.get(), width, height};
}

void CRkImage::SizeOf(const LayerBuffer& slot, int& w, int& h) const {
  const int note = NoteOf(slot);
  const bool noted = note >= 0 && slot && shapes_[note].layer == slot.get();
  w = noted ? shapes_[note].width : width;
  h = noted ? shapes_[note].height : height;
}

bool CRkImage::Fits(const LayerBuffer& slot) const {
  if (!slot) return false;
  int w = 0, h = 0;
  SizeOf(slot, w, h);
  return w == width && h == height;
}

void CRkImage::ReleaseIkImage() {
  if (ikImage) {
    platform::IK5FreeMemory(ikImage);
    ikImage = nullptr;
  }
}

void CRkImage::CopyLayer(const LayerBuffer& from, LayerBuffer& to) {
  // A source that no longer fits the picture counts as absent.
  if (!Fits(from)) return;
  const std::size_t size = LayerSize();
  LayerBuffer copy(new BYTE[size == 0 ? 1 : size]);
  std::memcpy(copy.get(), from.get(), size);
  Put(to, std::move(copy));
}

void CRkImage::CopyRecordToBackground() { CopyLayer(recordPixels, backPixels); }

void CRkImage::CopyBackgroundToOver() {
  if (!Fits(backPixels)) return;
  // Written into the existing overlay; an absent overlay (or one of another
  // size) is made first rather than written through a null pointer.
  if (!Fits(overPixels)) Put(overPixels, NewLayer());
  std::memcpy(overPixels.get(), backPixels.get(), LayerSize());
}

void CRkImage::CopyOverToBackground() { CopyLayer(overPixels, backPixels); }
void CRkImage::CopyOverToRecord() { CopyLayer(overPixels, recordPixels); }
void CRkImage::CopyRecordToOver() { CopyLayer(recordPixels, overPixels); }
void CRkImage::CopyRecordToMask() { CopyLayer(recordPixels, maskPixels); }

void CRkImage::FreeOver() { Put(overPixels, nullptr); }
void CRkImage::FreeBackground() { Put(backPixels, nullptr); }
void CRkImage::FreeMask() { Put(maskPixels, nullptr); }

void CRkImage::FillBackground(BYTE blue, BYTE green, BYTE red) {
  if (!recordPixels) return;
  Put(backPixels, NewLayer());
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
