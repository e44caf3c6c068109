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

BYTE OverWhite(std::uint32_t channel, std::uint32_t alpha) {
  // The RGBA interface delivers premultiplied colour.
  const std::uint32_t v = channel + (255 - alpha);
  return static_cast<BYTE>(v > 255 ? 255 : v);
}

}  // namespace

PackedBitmap* DecodeTiff(const BYTE* data, std::size_t size) {
  MemoryFile file{data, static_cast<toff_t>(size), 0};
  Options opts = QuietOptions();
  if (!opts) return nullptr;
  TiffHandle tif(TIFFClientOpenExt("picture", "r", &file, MemRead, MemWrite, MemSeek, MemClose, MemSize, MemMap,
                                   MemUnmap, opts.get()));
  if (!tif) return nullptr;
  std::uint32_t width = 0;
  std::uint32_t height = 0;
  if (!TIFFGetField(tif.get(), TIFFTAG_IMAGEWIDTH, &width) || !TIFFGetField(tif.get(), TIFFTAG_IMAGELENGTH, &height))
    return nullptr;
  if (!SaneImageSize(width, height)) return nullptr;
  char message[1024];
  if (!TIFFRGBAImageOK(tif.get(), message)) return nullptr;
  try {
    std::vector<std::uint32_t> raster(static_cast<std::size_t>(width) * height);
    // Bottom-left orientation gives the rows in the bitmap's order.
    if (!TIFFReadRGBAImageOriented(tif.get(), width, height, raster.data(), ORIENTATION_BOTLEFT, 1)) return nullptr;
    PackedBitmap* bitmap = NewPackedBitmap(static_cast<int>(width), static_cast<int>(height));
    if (!bitmap) return nullptr;
    const std::size_t stride = StrideOf(static_cast<int>(width));
    for (std::uint32_t y = 0; y < height; ++y) {
      BYTE* row = bitmap->Pixels() + stride * y;
      const std::uint32_t* src = raster.data() + static_cast<std::size_t>(y) * width;
      for (std::uint32_t x = 0; x < width; ++x) {
        const std::uint32_t p = src[x];
        const std::uint32_t a = TIFFGetA(p);
        row[3 * x] = OverWhite(TIFFGetB(p), a);
        row[3 * x + 1] = OverWhite(TIFFGetG(p), a);
        row[3 * x + 2] = OverWhite(TIFFGetR(p), a);
      }
    }
    return bitmap;
  } catch (const std::bad_alloc&) {
    return nullptr;
  }
}

bool EncodeTiff(int fd, const PackedBitmap& bitmap, bool packBits) {
  const int width = bitmap.Width();
  const int height = bitmap.Height();
  const int copy = ::dup(fd);
  if (copy < 0) return false;
  Options opts = QuietOptions();
  // The handle owns the duplicate and closes it.
  TIFF* raw = opts ? TIFFFdOpenExt(copy, "picture", "w", opts.get()) : nullptr;
  if (!raw) {
    ::close(copy);
    return false;
  }
  TiffHandle tif(raw);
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
