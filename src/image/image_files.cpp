// Picture files through the image-file module: the record from any picture,
// and the record or the mask to JPEG, BMP, PNG or TIFF.
#include <cstring>
#include <new>

#include "image/RkImage.h"
#include "platform/core/FrameServices.h"
#include "platform/core/IK5.h"
#include "platform/core/RowService.h"
#include "platform/core/SaveOptions.h"

namespace {

// Writes one layer with the options of its type; the image keeps the bitmap
// while it saves (and after a failed write, until its next load or save).
bool SaveLayerAs(CRkImage& img, const BYTE* layer, const std::string& path, int type, const std::string& status,
                 platform::PackedBitmap*& held) {
  platform::FrameServices& frame = platform::Frame();
  frame.BeginProgress();
  frame.SetStatusText(status + path + "”");
  frame.SetProgressRange(0, img.height);

  if (held) {
    platform::IK5FreeMemory(held);
    held = nullptr;
  }
  held = platform::IK5CreateImage(img.width, img.height, 24, 255, 255, 255);

  // Nothing to write: a missing layer, a picture without pixels, an unknown type.
  if (!held || !layer || type < 0 || type > 3) {
    platform::IK5FreeMemory(held);
    held = nullptr;
    return false;
  }

  // Options: what the dialogs show when they open.
  platform::SaveOptions options;
  int quality = 0, progressive = 0, interlace = 0, compression = 0;
  bool confirmed = true;
  switch (type) {
    case 0:
      confirmed = platform::PromptSaveOptions(0, options);
      quality = options.quality;
      progressive = options.progressive == 1 ? 1 : 0;
      break;
    case 1:
      break;
    case 2:
      confirmed = platform::PromptSaveOptions(2, options);
      interlace = options.interlace == 1 ? 1 : 0;
      break;
    case 3:
      confirmed = platform::PromptSaveOptions(3, options);
      // Only the PackBits radio compresses; none checked means uncompressed.
      compression = options.compression == 1 ? 5 : 0;
      break;
  }
  if (!confirmed) {
    platform::IK5FreeMemory(held);
    held = nullptr;
    return false;
  }

  const std::size_t stride = img.Stride();
  for (int r = 0; r < img.height; ++r) {
    platform::RowService row;
    const std::size_t at = stride * static_cast<std::size_t>(r);
    std::memcpy(held->Pixels() + at, layer + at, stride);
  }

  bool written = false;
  switch (type) {
    case 0: written = platform::IK5JpegFileSave(path, held, progressive, quality); break;
    case 1: written = platform::IK5BmpFileSave(path, held); break;
    case 2: written = platform::IK5PngFileSave(path, held, interlace); break;
    case 3: written = platform::IK5TiffFileSave(path, held, compression); break;
  }
  if (written) {
    platform::IK5FreeMemory(held);
    held = nullptr;
  }
  return written;
}

}  // namespace

bool CRkImage::LoadFile(const std::string& path) {
  try {
    ReleaseIkImage();
    recordPixels.reset();
    ikImage = platform::IK5FileLoad(path);
    if (!ikImage) return false;
    const int w = ikImage->Width();
    const int h = ikImage->Height();
    const std::size_t bytes = StrideOf(w) * static_cast<std::size_t>(h);
    // Only 24-bit pictures are taken (the module delivers nothing else).
    if (ikImage->BitsPerPixel() != 24 || w <= 0 || h <= 0 ||
        ikImage->bytes.size() < platform::PackedBitmap::kHeaderSize + bytes) {
      ReleaseIkImage();
      return false;
    }
    LayerBuffer record(new BYTE[bytes]);
    std::memcpy(record.get(), ikImage->Pixels(), bytes);
    width = w;
    height = h;
    bytesPerPixel = 3;
    recordPixels = std::move(record);
    ReleaseIkImage();
    return true;
  } catch (const std::bad_alloc&) {
    // Short of memory is no unreadable file: the caller hears it, and may
    // free memory and load again.
    ReleaseIkImage();
    recordPixels.reset();
    throw;
  } catch (...) {
    ReleaseIkImage();
    recordPixels.reset();
    return false;
  }
}

bool CRkImage::SaveJpeg(const std::string& path, platform::OnShortage onShortage) {
  ReleaseIkImage();
  if (!recordPixels) return false;
  // The record has the packed bitmap's row layout: it is written where it
  // lies rather than copied into a bitmap first (poster sheets are large).
  if (platform::IK5JpegFileSaveRows(path, width, height, recordPixels.get(), 0, 100, onShortage)) return true;
  // A failed save holds the bitmap of the record until the next load or save.
  ikImage = platform::IK5CreateImage(width, height, 24, 255, 255, 255);
  if (ikImage) std::memcpy(ikImage->Pixels(), recordPixels.get(), LayerSize());
  return false;
}

bool CRkImage::SaveRecordAs(const std::string& path, int type) {
  return SaveLayerAs(*this, recordPixels.get(), path, type, "保存　：　”", ikImage);
}

bool CRkImage::SaveMaskAs(const std::string& path, int type) {
  return SaveLayerAs(*this, maskPixels.get(), path, type, "マスクを保存　：　”", ikImage);
}
