// TIFF through libtiff. Each handle gets handlers that swallow libtiff's
// errors and warnings, so nothing reaches the terminal; a failure shows in the
// return values alone. Reading goes through libtiff's RGBA interface, which
// converts every photometric interpretation and depth it knows.
#include <unistd.h>

#include <cstdarg>
#include <cstring>
#include <memory>
#include <new>
#include <vector>

#include <tiffio.h>

#include "platform/core/IK5Codecs.h"
#include "platform/core/ImageLimits.h"

namespace platform::codecs {
namespace {

int Quiet(TIFF*, void*, const char*, const char*, va_list) { return 1; }

struct OptionsDeleter {
  void operator()(TIFFOpenOptions* o) const { TIFFOpenOptionsFree(o); }
};
using Options = std::unique_ptr<TIFFOpenOptions, OptionsDeleter>;

Options QuietOptions() {
  Options opts(TIFFOpenOptionsAlloc());
  if (opts) {
    TIFFOpenOptionsSetErrorHandlerExtR(opts.get(), Quiet, nullptr);
    TIFFOpenOptionsSetWarningHandlerExtR(opts.get(), Quiet, nullptr);
  }
  return opts;
}

struct TiffDeleter {
  void operator()(TIFF* t) const { TIFFClose(t); }
};
using TiffHandle = std::unique_ptr<TIFF, TiffDeleter>;

// A file held in memory, read through libtiff's client procedures.
struct MemoryFile {
  const BYTE* data;
  toff_t size;
  toff_t pos;
};

tmsize_t MemRead(thandle_t h, void* buf, tmsize_t n) {
  auto* f = static_cast<MemoryFile*>(h);
  if (n <= 0 || f->pos >= f->size) return 0;
  const toff_t left = f->size - f->pos;
  const toff_t take = static_cast<toff_t>(n) < left ? static_cast<toff_t>(n) : left;
  std::memcpy(buf, f->data + f->pos, static_cast<std::size_t>(take));
  f->pos += take;
  return static_cast<tmsize_t>(take);
}

tmsize_t MemWrite(thandle_t, void*, tmsize_t) { return -1; }

toff_t MemSeek(thandle_t h, toff_t off, int whence) {
  auto* f = static_cast<MemoryFile*>(h);
  toff_t base = 0;
  if (whence == SEEK_CUR) base = f->pos;
  else if (whence == SEEK_END) base = f->size;
  // toff_t is unsigned; libtiff passes negative offsets as their two's complement.
  f->pos = base + off;
  return f->pos;
}

int MemClose(thandle_t) { return 0; }
toff_t MemSize(thandle_t h) { return static_cast<MemoryFile*>(h)->size; }

int MemMap(thandle_t h, void** base, toff_t* size) {
  auto* f = static_cast<MemoryFile*>(h);
  *base = const_cast<BYTE*>(f->data);
  *size = f->size;
  return 1;
}

void MemUnmap(thandle_t, void*, toff_t) {}

// A handle on a duplicate of fd, which it owns and closes; null on failure.
TiffHandle OpenDescriptor(int fd, const char* mode) {
  const int copy = ::dup(fd);
  if (copy < 0) return nullptr;
  Options opts = QuietOptions();
  TIFF* raw = opts ? TIFFFdOpenExt(copy, "picture", mode, opts.get()) : nullptr;
  if (!raw) ::close(copy);
  return TiffHandle(raw);
}

// The picture's width and height, when they are those of a picture the
// readers take.
bool PictureSize(TIFF* tif, std::uint32_t& width, std::uint32_t& height) {
  return TIFFGetField(tif, TIFFTAG_IMAGEWIDTH, &width) && TIFFGetField(tif, TIFFTAG_IMAGELENGTH, &height) &&
         SaneImageSize(width, height);
}

BYTE OverWhite(std::uint32_t channel, std::uint32_t alpha) {
  // The RGBA interface delivers premultiplied colour.
  const std::uint32_t v = channel + (255 - alpha);
  return static_cast<BYTE>(v > 255 ? 255 : v);
}

}  // namespace

bool DecodeTiff(const BYTE* data, std::size_t size, PixelTarget& target, const std::atomic<bool>* cancel) {
  MemoryFile file{data, static_cast<toff_t>(size), 0};
  Options opts = QuietOptions();
  if (!opts) return false;
  TiffHandle tif(TIFFClientOpenExt("picture", "r", &file, MemRead, MemWrite, MemSeek, MemClose, MemSize, MemMap,
                                   MemUnmap, opts.get()));
  if (!tif) return false;
  std::uint32_t width = 0;
  std::uint32_t height = 0;
  if (!PictureSize(tif.get(), width, height)) return false;
  char message[1024];
  if (!TIFFRGBAImageOK(tif.get(), message)) return false;
  try {
    std::vector<std::uint32_t> raster(static_cast<std::size_t>(width) * height);
    // Bottom-left orientation gives the rows in the bitmap's order.
    if (!TIFFReadRGBAImageOriented(tif.get(), width, height, raster.data(), ORIENTATION_BOTLEFT, 1)) return false;
    BYTE* pixels = target.Rows(static_cast<int>(width), static_cast<int>(height));
    if (!pixels) return false;
    const std::size_t stride = StrideOf(static_cast<int>(width));
    for (std::uint32_t y = 0; y < height; ++y) {
      if (cancel && cancel->load(std::memory_order_relaxed)) return false;
      BYTE* row = pixels + stride * y;
      const std::uint32_t* src = raster.data() + static_cast<std::size_t>(y) * width;
      for (std::uint32_t x = 0; x < width; ++x) {
        const std::uint32_t p = src[x];
        const std::uint32_t a = TIFFGetA(p);
        row[3 * x] = OverWhite(TIFFGetB(p), a);
        row[3 * x + 1] = OverWhite(TIFFGetG(p), a);
        row[3 * x + 2] = OverWhite(TIFFGetR(p), a);
      }
    }
    return true;
  } catch (const std::bad_alloc&) {
    return false;
  }
}

bool PeekTiff(int fd, PictureHeader& header) {
  // "m": read, never mapped.
  const TiffHandle tif = OpenDescriptor(fd, "rm");
  std::uint32_t width = 0;
  std::uint32_t height = 0;
  if (!tif || !PictureSize(tif.get(), width, height)) return false;
  header.width = static_cast<int>(width);
  header.height = static_cast<int>(height);
  // The RGBA raster of the whole picture, and a strip or tile on its way.
  const tmsize_t piece = TIFFIsTiled(tif.get()) ? TIFFTileSize(tif.get()) : TIFFStripSize(tif.get());
  header.decodeBytes = 4 * static_cast<std::size_t>(width) * height + static_cast<std::size_t>(piece > 0 ? piece : 0);
  return true;
}

bool EncodeTiff(int fd, const PackedBitmap& bitmap, bool packBits) {
  const int width = bitmap.Width();
  const int height = bitmap.Height();
  const TiffHandle tif = OpenDescriptor(fd, "w");
  if (!tif) return false;
  TIFF* t = tif.get();
  bool ok = TIFFSetField(t, TIFFTAG_IMAGEWIDTH, static_cast<std::uint32_t>(width)) &&
            TIFFSetField(t, TIFFTAG_IMAGELENGTH, static_cast<std::uint32_t>(height)) &&
            TIFFSetField(t, TIFFTAG_BITSPERSAMPLE, 8) && TIFFSetField(t, TIFFTAG_SAMPLESPERPIXEL, 3) &&
            TIFFSetField(t, TIFFTAG_PHOTOMETRIC, PHOTOMETRIC_RGB) &&
            TIFFSetField(t, TIFFTAG_PLANARCONFIG, PLANARCONFIG_CONTIG) &&
            TIFFSetField(t, TIFFTAG_ORIENTATION, ORIENTATION_TOPLEFT) &&
            TIFFSetField(t, TIFFTAG_COMPRESSION, packBits ? COMPRESSION_PACKBITS : COMPRESSION_NONE) &&
            TIFFSetField(t, TIFFTAG_ROWSPERSTRIP, TIFFDefaultStripSize(t, 0));
  const std::size_t stride = StrideOf(width);
  std::vector<BYTE> line(static_cast<std::size_t>(width) * 3);
  for (int k = 0; ok && k < height; ++k) {
    // Rows from the top, channels turned to red, green, blue.
    const BYTE* src = bitmap.Pixels() + stride * static_cast<std::size_t>(height - 1 - k);
    for (int x = 0; x < width; ++x) {
      line[3 * static_cast<std::size_t>(x)] = src[3 * x + 2];
      line[3 * static_cast<std::size_t>(x) + 1] = src[3 * x + 1];
      line[3 * static_cast<std::size_t>(x) + 2] = src[3 * x];
    }
    ok = TIFFWriteScanline(t, line.data(), static_cast<std::uint32_t>(k), 0) == 1;
  }
  ok = ok && TIFFFlush(t) == 1;
  return ok;
}

}  // namespace platform::codecs
