// TIFF through libtiff. Each handle gets handlers that swallow libtiff's
// errors and warnings, so nothing reaches the terminal; a failure shows in the
// return values, and a decode learns from its handlers and from errno whether
// memory ran short. Reading goes through libtiff's RGBA interface, which
// converts every photometric interpretation and depth it knows, a band of
// strips or tiles at a time.
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdarg>
#include <cstdio>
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

// Whether libtiff said, in an error or in a warning (a tag dropped for want
// of memory can fail the picture later), that memory could not be had.
struct Heard {
  bool shortOfMemory = false;
};

int Note(TIFF*, void* heard, const char*, const char* format, va_list args) {
  char text[512];
  std::vsnprintf(text, sizeof text, format, args);
  if (NamesAllocationFailure(text)) static_cast<Heard*>(heard)->shortOfMemory = true;
  return 1;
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

// Whether the strips or tiles of an uncompressed picture lie whole in the
// file. Such data has an exact size, which libtiff reads in full and
// refuses when it is short; a file that cannot hold the picture it declares
// is refused before memory for that picture is asked for. The first plane
// is what every layout reads (planes lying apart may hold samples no
// reader takes). Compressed data has no such size: no bound there.
bool HoldsItsData(TIFF* tif, std::uint64_t fileBytes) {
  std::uint16_t compression = COMPRESSION_NONE;
  TIFFGetFieldDefaulted(tif, TIFFTAG_COMPRESSION, &compression);
  if (compression != COMPRESSION_NONE) return true;
  std::uint32_t height = 0;
  std::uint16_t planar = PLANARCONFIG_CONTIG, samples = 1;
  TIFFGetField(tif, TIFFTAG_IMAGELENGTH, &height);
  TIFFGetFieldDefaulted(tif, TIFFTAG_PLANARCONFIG, &planar);
  TIFFGetFieldDefaulted(tif, TIFFTAG_SAMPLESPERPIXEL, &samples);
  const bool tiled = TIFFIsTiled(tif);
  std::uint32_t pieces = tiled ? TIFFNumberOfTiles(tif) : TIFFNumberOfStrips(tif);
  if (planar == PLANARCONFIG_SEPARATE && samples > 0) pieces /= samples;
  std::uint32_t rowsPerStrip = 0;
  if (!tiled && (!TIFFGetFieldDefaulted(tif, TIFFTAG_ROWSPERSTRIP, &rowsPerStrip) || rowsPerStrip == 0))
    return false;
  if (rowsPerStrip > height) rowsPerStrip = height;
  for (std::uint32_t i = 0; i < pieces; ++i) {
    // A tile is whole even at the picture's edge; the last strip holds the
    // rows that are left.
    std::uint64_t need = 0;
    if (tiled) {
      need = TIFFTileSize64(tif);
    } else {
      const std::uint64_t first = static_cast<std::uint64_t>(i) * rowsPerStrip;
      const std::uint64_t rows = first < height ? std::min<std::uint64_t>(rowsPerStrip, height - first) : 0;
      need = TIFFVStripSize64(tif, static_cast<std::uint32_t>(rows));
    }
    int error = 0;
    const std::uint64_t offset = TIFFGetStrileOffsetWithErr(tif, i, &error);
    const std::uint64_t count = TIFFGetStrileByteCountWithErr(tif, i, &error);
    if (error || count < need || offset > fileBytes || need > fileBytes - offset) return false;
  }
  return true;
}

// The picture is read in bands of whole strips (or rows of tiles), so that
// a stop is seen between them, at least this many rows at a time.
constexpr std::uint32_t kBandRows = 64;

std::uint32_t BandRows(TIFF* tif, std::uint32_t height) {
  std::uint32_t piece = 0;
  if (TIFFIsTiled(tif)) {
    if (!TIFFGetField(tif, TIFFTAG_TILELENGTH, &piece)) piece = 0;
  } else if (!TIFFGetFieldDefaulted(tif, TIFFTAG_ROWSPERSTRIP, &piece)) {
    piece = 0;
  }
  if (piece == 0 || piece >= height) return height;
  const std::uint64_t band = static_cast<std::uint64_t>(piece) * ((kBandRows + piece - 1) / piece);
  return band >= height ? height : static_cast<std::uint32_t>(band);
}

// What decoding the picture takes: a band of RGBA pixels, and the strips or
// tiles on their way; when the planes lie apart, libtiff reads three side
// by side, four with an extra (alpha) sample, whatever the colour planes.
void Needs(TIFF* tif, std::uint32_t width, std::uint32_t height, PictureHeader& header) {
  header.width = static_cast<int>(width);
  header.height = static_cast<int>(height);
  const tmsize_t piece = TIFFIsTiled(tif) ? TIFFTileSize(tif) : TIFFStripSize(tif);
  std::uint16_t planar = PLANARCONFIG_CONTIG, extras = 0;
  const std::uint16_t* kinds = nullptr;
  TIFFGetFieldDefaulted(tif, TIFFTAG_PLANARCONFIG, &planar);
  TIFFGetFieldDefaulted(tif, TIFFTAG_EXTRASAMPLES, &extras, &kinds);
  const std::size_t planes = planar == PLANARCONFIG_SEPARATE ? (extras > 0 ? 4 : 3) : 1;
  header.decodeBytes = planes * static_cast<std::size_t>(piece > 0 ? piece : 0);
  header.decodeKeptBytes = 4 * static_cast<std::size_t>(width) * BandRows(tif, height);
}

// Whether the RGBA interface turns the rows of a file of this orientation
// over to give them from the bottom: those stored from the top.
bool StoredFromTheTop(std::uint16_t orientation) {
  switch (orientation) {
    case ORIENTATION_TOPLEFT:
    case ORIENTATION_LEFTTOP:
    case ORIENTATION_TOPRIGHT:
    case ORIENTATION_RIGHTTOP:
      return true;
    default:
      return false;
  }
}

struct ImageEnd {
  void operator()(TIFFRGBAImage* img) const { TIFFRGBAImageEnd(img); }
};

}  // namespace

bool DecodeTiff(const BYTE* data, std::size_t size, PixelTarget& target, Checkpoint* checkpoint) {
  MemoryFile file{data, static_cast<toff_t>(size), 0};
  // Outlives the handle, whose handlers write to it.
  Heard heard;
  // libtiff's failures, from what it said (the RGBA interface also in its
  // message) and from errno, which nothing but a failed malloc sets to
  // ENOMEM here (some of libtiff's reports of one name no memory:
  // "Insertion in tif_map_dir_offset_to_number failed"); the handle is
  // closed as the exception leaves.
  char message[1024] = "";
  errno = 0;
  const auto refused = [&] {
    if (heard.shortOfMemory || errno == ENOMEM || NamesAllocationFailure(message)) throw std::bad_alloc();
    return false;
  };
  const Options opts(TIFFOpenOptionsAlloc());
  if (!opts) throw std::bad_alloc();
  TIFFOpenOptionsSetErrorHandlerExtR(opts.get(), Note, &heard);
  TIFFOpenOptionsSetWarningHandlerExtR(opts.get(), Note, &heard);
  TiffHandle tif(TIFFClientOpenExt("picture", "r", &file, MemRead, MemWrite, MemSeek, MemClose, MemSize, MemMap,
                                   MemUnmap, opts.get()));
  if (!tif) return refused();
  std::uint32_t width = 0;
  std::uint32_t height = 0;
  if (!PictureSize(tif.get(), width, height)) return refused();
  if (!TIFFRGBAImageOK(tif.get(), message)) return refused();
  if (!HoldsItsData(tif.get(), size)) return refused();
  PictureHeader header;
  Needs(tif.get(), width, height, header);
  header.fileBytes = size;
  BYTE* pixels = target.Rows(header);
  if (!pixels) return false;
  auto* raster = reinterpret_cast<std::uint32_t*>(target.DecoderMemory(header.decodeKeptBytes));
  if (!raster) throw std::bad_alloc();
  // What the target's admission did is not libtiff's.
  errno = 0;
  TIFFRGBAImage img{};
  if (!TIFFRGBAImageBegin(&img, tif.get(), 1, message)) return refused();
  const std::unique_ptr<TIFFRGBAImage, ImageEnd> end(&img);
  // Bottom-left orientation gives the rows in the bitmap's order: as
  // TIFFReadRGBAImageOriented reads the whole picture, band by band.
  img.req_orientation = ORIENTATION_BOTLEFT;
  const std::uint32_t band = BandRows(tif.get(), height);
  const bool turned = StoredFromTheTop(img.orientation);
  const std::size_t stride = StrideOf(static_cast<int>(width));
  for (std::uint32_t top = 0; top < height; top += band) {
    if (!Pass(checkpoint)) return false;
    errno = 0;  // nor what the idle work did
    const std::uint32_t rows = band < height - top ? band : height - top;
    img.row_offset = static_cast<int>(top);
    img.col_offset = 0;
    if (!TIFFRGBAImageGet(&img, raster, width, rows)) return refused();
    // The band's rows from its bottom; the stored rows `top` onwards lie
    // at the picture's bottom, or turned over at its top.
    const std::uint32_t first = turned ? height - top - rows : top;
    for (std::uint32_t y = 0; y < rows; ++y) {
      BYTE* row = pixels + stride * (first + y);
      const std::uint32_t* src = raster + static_cast<std::size_t>(y) * width;
      for (std::uint32_t x = 0; x < width; ++x) {
        const std::uint32_t p = src[x];
        const std::uint32_t a = TIFFGetA(p);
        row[3 * x] = OverWhite(TIFFGetB(p), a);
        row[3 * x + 1] = OverWhite(TIFFGetG(p), a);
        row[3 * x + 2] = OverWhite(TIFFGetR(p), a);
      }
    }
  }
  return true;
}

bool PeekTiff(int fd, PictureHeader& header) {
  // "m": read, never mapped.
  struct stat st {};
  if (::fstat(fd, &st) != 0) return false;
  const TiffHandle tif = OpenDescriptor(fd, "rm");
  std::uint32_t width = 0;
  std::uint32_t height = 0;
  if (!tif || !PictureSize(tif.get(), width, height)) return false;
  if (!HoldsItsData(tif.get(), static_cast<std::uint64_t>(st.st_size))) return false;
  Needs(tif.get(), width, height, header);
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
