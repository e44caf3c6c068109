// Background, overlay and mask read from BMP files by the program itself.
// Every reader checks the headers and the length of the file before it
// allocates or copies, builds the new layer aside and puts it in place only
// when the whole file was read; a refused file leaves layers and size alone.
#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <memory>
#include <new>
#include <vector>

#include "image/RkImage.h"
#include "platform/core/FrameServices.h"
#include "platform/core/ImageLimits.h"
#include "platform/core/Messages.h"
#include "platform/core/RowService.h"

namespace {

const char kSizeDiffers[] = "編集中の画像とサイズが異なります。\nファイルを読み込むことができません。";
const char kUnsupported[] = "非対応のファイル形式です。\nファイルを読み込むことができません。";
const char kOpeningMask[] = "マスクを開く";

struct FileCloser {
  void operator()(std::FILE* f) const { std::fclose(f); }
};
using File = std::unique_ptr<std::FILE, FileCloser>;

std::uint32_t U16(const BYTE* p) { return static_cast<std::uint32_t>(p[0] | p[1] << 8); }
std::uint32_t U32(const BYTE* p) {
  return static_cast<std::uint32_t>(p[0]) | static_cast<std::uint32_t>(p[1]) << 8 |
         static_cast<std::uint32_t>(p[2]) << 16 | static_cast<std::uint32_t>(p[3]) << 24;
}

// What the readers take from the 14-byte file header and the information header.
struct BmpFile {
  File file;
  std::uint64_t size = 0;
  std::int32_t width = 0;
  std::int32_t height = 0;  // negative for top-down files
  std::uint32_t bits = 0;
  std::uint32_t compression = 0;
  std::uint32_t offset = 0;
};

enum class Header { kOk, kCannotOpen, kDamaged };

Header OpenBmp(const std::string& path, BmpFile& bmp) {
  std::error_code ec;
  if (!std::filesystem::is_regular_file(path, ec)) return Header::kCannotOpen;
  const auto size = std::filesystem::file_size(path, ec);
  if (ec) return Header::kCannotOpen;
  bmp.file.reset(std::fopen(path.c_str(), "rb"));
  if (!bmp.file) return Header::kCannotOpen;
  bmp.size = size;
  BYTE h[54];
  if (size < sizeof h || std::fread(h, 1, sizeof h, bmp.file.get()) != sizeof h) return Header::kDamaged;
  if (h[0] != 'B' || h[1] != 'M') return Header::kDamaged;
  const std::uint32_t infoSize = U32(h + 14);
  if (infoSize < 40 || infoSize > size - 14) return Header::kDamaged;
  bmp.offset = U32(h + 10);
  bmp.width = static_cast<std::int32_t>(U32(h + 18));
  bmp.height = static_cast<std::int32_t>(U32(h + 22));
  bmp.bits = U16(h + 28);
  bmp.compression = U32(h + 30);
  return Header::kOk;
}

std::size_t Stride8(int width) {
  return (static_cast<std::size_t>(width) * 8 + 31) / 8 & ~static_cast<std::size_t>(3);
}

// Uncompressed rows of the file's depth (8 or 24 bits), bottom-up, all inside the file.
bool RowsReadable(const BmpFile& bmp) {
  if ((bmp.bits != 8 && bmp.bits != 24) || bmp.compression != 0) return false;
  if (!platform::SaneImageSize(bmp.width, bmp.height)) return false;
  const std::size_t rowBytes = bmp.bits == 8 ? Stride8(bmp.width) : CRkImage::StrideOf(bmp.width);
  const std::uint64_t need = static_cast<std::uint64_t>(rowBytes) * static_cast<std::uint64_t>(bmp.height);
  return bmp.offset <= bmp.size && need <= bmp.size - bmp.offset;
}

// A fresh zero-filled layer of the file's size, or null when memory runs out.
LayerBuffer NewLayerOf(const BmpFile& bmp) {
  const std::size_t bytes = CRkImage::StrideOf(bmp.width) * static_cast<std::size_t>(bmp.height);
  return LayerBuffer(new (std::nothrow) BYTE[bytes]());
}

enum class Service { kNone, kFull };

// Reads the file's rows into a layer of its size: 24-bit rows as they are,
// 8-bit rows expanded through the 256-entry palette that follows the
// information header's first 40 bytes.
bool ReadLayer(BmpFile& bmp, BYTE* layer, Service service) {
  std::FILE* f = bmp.file.get();
  const int w = bmp.width, h = bmp.height;
  const std::size_t stride = CRkImage::StrideOf(w);
  if (bmp.bits == 24) {
    if (std::fseek(f, static_cast<long>(bmp.offset), SEEK_SET) != 0) return false;
    for (int r = 0; r < h; ++r) {
      std::unique_ptr<platform::RowService> row;
      if (service == Service::kFull) row = std::make_unique<platform::RowService>();
      if (std::fread(layer + stride * static_cast<std::size_t>(r), 1, stride, f) != stride) return false;
    }
    return true;
  }
  // A palette cut short by the end of the file has black entries.
  BYTE palette[256][4] = {};
  if (std::fseek(f, 54, SEEK_SET) != 0) return false;
  std::fread(palette, 1, sizeof palette, f);
  const std::size_t stride8 = Stride8(w);
  std::vector<BYTE> indices;
  try {
    indices.resize(stride8 * static_cast<std::size_t>(h));
  } catch (const std::bad_alloc&) {
    return false;
  }
  if (std::fseek(f, static_cast<long>(bmp.offset), SEEK_SET) != 0 ||
      std::fread(indices.data(), 1, indices.size(), f) != indices.size())
    return false;
  for (int r = 0; r < h; ++r) {
    std::unique_ptr<platform::RowService> row;
    if (service == Service::kFull) row = std::make_unique<platform::RowService>();
    const BYTE* src = indices.data() + stride8 * static_cast<std::size_t>(r);
    BYTE* dst = layer + stride * static_cast<std::size_t>(r);
    for (int x = 0; x < w; ++x) std::memcpy(dst + 3 * static_cast<std::size_t>(x), palette[src[x]], 3);
  }
  return true;
}

void BeginMaskProgress(int high) {
  platform::FrameServices& frame = platform::Frame();
  frame.BeginProgress();
  frame.SetStatusText(kOpeningMask);
  frame.SetProgressRange(0, high);
}

// Opens a mask file of the picture's size and reads it into a new layer, with
// the readers' messages; null after a refusal.
LayerBuffer ReadMaskFile(const CRkImage& img, const std::string& path, int progressHigh) {
  BmpFile bmp;
  const Header header = OpenBmp(path, bmp);
  if (header == Header::kCannotOpen) return nullptr;
  if (header == Header::kDamaged) {
    platform::ShowMessage(kUnsupported);
    return nullptr;
  }
  if (bmp.width != img.width || bmp.height != img.height) {
    platform::ShowMessage(kSizeDiffers);
    return nullptr;
  }
  BeginMaskProgress(progressHigh);
  LayerBuffer layer;
  if (RowsReadable(bmp)) layer = NewLayerOf(bmp);
  if (!layer || !ReadLayer(bmp, layer.get(), Service::kFull)) {
    platform::ShowMessage(kUnsupported);
    return nullptr;
  }
  return layer;
}

}  // namespace

bool CRkImage::LoadBackgroundBmp(const std::string& path) {
  BmpFile bmp;
  if (OpenBmp(path, bmp) != Header::kOk) return false;
  // Only 24-bit rows make a background; any other file would leave the size
  // without a layer to match it.
  if (bmp.bits != 24 || !RowsReadable(bmp)) return false;
  LayerBuffer back = NewLayerOf(bmp);
  if (!back || !ReadLayer(bmp, back.get(), Service::kNone)) return false;
  // The overlay and the mask are had before anything changes: a failed
  // allocation leaves the image as it was.
  LayerBuffer over = NewLayerOf(bmp);
  LayerBuffer mask = NewLayerOf(bmp);
  if (!over || !mask) return false;
  // A record of the former size would no longer match the picture.
  if (recordPixels && (bmp.width != width || bmp.height != height)) recordPixels.reset();
  width = bmp.width;
  height = bmp.height;
  bytesPerPixel = 3;
  Put(backPixels, std::move(back));
  // A white overlay over the first bytesPerPixel bytes of every pixel, and
  // a mask of 128 in every byte of every pixel (as SetMaskLevel makes it).
  const std::size_t stride = Stride();
  const int fill = std::min<int>(bytesPerPixel, 3);
  for (int r = 0; r < height; ++r) {
    BYTE* o = over.get() + stride * static_cast<std::size_t>(r);
    BYTE* m = mask.get() + stride * static_cast<std::size_t>(r);
    for (int x = 0; x < width; ++x) std::memset(o + 3 * static_cast<std::size_t>(x), 255, static_cast<std::size_t>(fill));
    std::memset(m, 128, 3 * static_cast<std::size_t>(width));
  }
  Put(overPixels, std::move(over));
  Put(maskPixels, std::move(mask));
  maskDirty = 1;
  return true;
}

bool CRkImage::LoadOverBmp(const std::string& path) {
  BmpFile bmp;
  if (OpenBmp(path, bmp) != Header::kOk) return false;
  if (bmp.width != width || bmp.height != height) {
    platform::ShowMessage(kSizeDiffers);
    return false;
  }
  // Other depths leave the overlay as it was (the record is still composed);
  // a compressed or cut-short file is refused outright.
  const bool depthTaken = bmp.bits == 8 || bmp.bits == 24;
  if (depthTaken) {
    if (!RowsReadable(bmp)) return false;
    LayerBuffer over = NewLayerOf(bmp);
    if (!over || !ReadLayer(bmp, over.get(), Service::kNone)) return false;
    Put(overPixels, std::move(over));
  }
  Compose();
  return depthTaken;
}

bool CRkImage::LoadMaskBmp(const std::string& path) {
  LayerBuffer mask = ReadMaskFile(*this, path, height);
  if (!mask) return false;
  Put(maskPixels, std::move(mask));
  return true;
}

bool CRkImage::LoadMaskBmpCombine(const std::string& path, bool keepDarker) {
  if (!Fits(maskPixels)) return false;
  LayerBuffer file = ReadMaskFile(*this, path, 2 * height);
  if (!file) return false;
  // Every byte, padding included.
  const std::size_t stride = Stride();
  for (int r = 0; r < height; ++r) {
    platform::RowService row;
    BYTE* m = maskPixels.get() + stride * static_cast<std::size_t>(r);
    const BYTE* f = file.get() + stride * static_cast<std::size_t>(r);
    for (std::size_t i = 0; i < stride; ++i) m[i] = keepDarker ? std::min(m[i], f[i]) : std::max(m[i], f[i]);
  }
  return true;
}
