// PNG through libpng: reading with the simplified interface (which converts
// every colour type and depth to 8-bit BGR and keeps its own error handling)
// from a stream over the file's bytes, writing with the full one behind a
// jump that never leaves libpng noisily.
#include <sys/types.h>

#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <cstring>
#include <csetjmp>
#include <iterator>
#include <cstdio>
#include <memory>
#include <new>
#include <vector>

#include <png.h>

#include "platform/core/IK5Codecs.h"
#include "platform/core/ImageLimits.h"

namespace platform::codecs {
namespace {

void PngFail(png_structp png, png_const_charp) { png_longjmp(png, 1); }
void PngWarn(png_structp, png_const_charp) {}

bool RunEncode(png_structp png, png_infop info, std::FILE* out, const PackedBitmap* bitmap, bool interlace,
               png_bytep* rows) {
  if (setjmp(png_jmpbuf(png))) return false;
  const int width = bitmap->Width();
  const int height = bitmap->Height();
  png_init_io(png, out);
  png_set_IHDR(png, info, static_cast<png_uint_32>(width), static_cast<png_uint_32>(height), 8, PNG_COLOR_TYPE_RGB,
               interlace ? PNG_INTERLACE_ADAM7 : PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT,
               PNG_FILTER_TYPE_DEFAULT);
  png_write_info(png, info);
  png_set_bgr(png);
  // png_write_image runs the interlace passes itself.
  png_write_image(png, rows);
  png_write_end(png, nullptr);
  return true;
}

}  // namespace

namespace {

// What decoding a picture of this size takes: rows of up to 16-bit RGBA on
// the way, and zlib's window.
void Needs(std::uint32_t width, std::uint32_t height, PictureHeader& header) {
  header.width = static_cast<int>(width);
  header.height = static_cast<int>(height);
  header.decodeBytes = 4 * 8 * static_cast<std::size_t>(width) + (std::size_t{1} << 16);
  header.decodeKeptBytes = 0;
}

// The file's bytes as a stream the simplified reader reads from, a few
// kilobytes at a time: the checkpoint is passed at each, so that a stop
// ends the decode within a few rows (a failed read ends it).
struct MemoryStream {
  const BYTE* data;
  std::size_t size;
  std::size_t at;
  Checkpoint* checkpoint;
};

ssize_t ReadStream(void* cookie, char* buffer, std::size_t n) {
  auto* stream = static_cast<MemoryStream*>(cookie);
  if (!Pass(stream->checkpoint)) return -1;
  const std::size_t take = std::min(n, stream->size - stream->at);
  std::memcpy(buffer, stream->data + stream->at, take);
  stream->at += take;
  return static_cast<ssize_t>(take);
}

struct FileCloser {
  void operator()(std::FILE* f) const { std::fclose(f); }
};

struct ImageFree {
  png_image* image;
  ~ImageFree() { png_image_free(image); }
};

std::uint32_t Be32(const BYTE* p) {
  return static_cast<std::uint32_t>(p[0]) << 24 | static_cast<std::uint32_t>(p[1]) << 16 |
         static_cast<std::uint32_t>(p[2]) << 8 | static_cast<std::uint32_t>(p[3]);
}

// Whether the file's image data can hold the rows its header declares. A
// row is a filter byte and its samples (Adam7's passes take more), and
// deflate gives at most 1032 bytes for a byte of its data (a match of 258
// bytes in two bits): a file whose IDAT chunks fall short of that cannot
// hold its picture, and is refused before memory for that picture is asked
// for. libpng has read the header (IHDR) whole.
bool DataCanHoldRows(const BYTE* data, std::size_t size) {
  if (size < 33 || std::memcmp(data + 12, "IHDR", 4) != 0) return true;
  const std::uint64_t width = Be32(data + 16), height = Be32(data + 20);
  static const int kChannels[] = {1, 0, 3, 1, 2, 0, 4};
  const int depth = data[24], type = data[25];
  if (type >= static_cast<int>(std::size(kChannels)) || kChannels[type] == 0) return true;
  const std::uint64_t bits = width * height * static_cast<std::uint64_t>(depth * kChannels[type]);
  const std::uint64_t rowBytes = height + (bits + 7) / 8;
  // The chunks as libpng reads them, as far as the file holds them.
  std::uint64_t coded = 0;
  for (std::size_t at = 8; size - at >= 8;) {
    const std::uint64_t length = Be32(data + at);
    const bool idat = std::memcmp(data + at + 4, "IDAT", 4) == 0;
    if (std::memcmp(data + at + 4, "IEND", 4) == 0) break;
    const std::uint64_t held = std::min<std::uint64_t>(length, size - at - 8);
    if (idat) coded += held;
    if (length + 12 > size - at) break;
    at += static_cast<std::size_t>(length) + 12;
  }
  return rowBytes <= coded * 1032;
}

// After the simplified reader failed: false for a file it cannot read,
// std::bad_alloc when its message says memory could not be had.
bool Refused(const png_image& image) {
  if (NamesAllocationFailure(image.message)) throw std::bad_alloc();
  return false;
}

}  // namespace

bool DecodePng(const BYTE* data, std::size_t size, PixelTarget& target, Checkpoint* checkpoint) {
  // A file cut short of its end chunk counts as truncated, even when the
  // picture data happens to be complete.
  static const BYTE kEnd[] = {0, 0, 0, 0, 'I', 'E', 'N', 'D'};
  if (size < 8 || std::search(data + 8, data + size, std::begin(kEnd), std::end(kEnd)) == data + size)
    return false;
  MemoryStream source{data, size, 0, checkpoint};
  errno = 0;
  const std::unique_ptr<std::FILE, FileCloser> stream(
      ::fopencookie(&source, "rb", cookie_io_functions_t{ReadStream, nullptr, nullptr, nullptr}));
  if (!stream) {
    if (errno == ENOMEM) throw std::bad_alloc();
    return false;
  }
  png_image image{};
  image.version = PNG_IMAGE_VERSION;
  // Freed on every way out (a failed read has freed it already).
  const ImageFree freed{&image};
  if (!png_image_begin_read_from_stdio(&image, stream.get())) return Refused(image);
  if (!SaneImageSize(image.width, image.height)) return false;
  if (!DataCanHoldRows(data, size)) return false;
  // 16-bit files without colour-space chunks hold ordinary sRGB values.
  image.flags |= PNG_IMAGE_FLAG_16BIT_sRGB;
  image.format = PNG_FORMAT_BGR;
  PictureHeader header;
  Needs(image.width, image.height, header);
  header.fileBytes = size;
  BYTE* pixels = target.Rows(header);
  if (!pixels) return false;
  // Transparency is laid over white.
  const png_color white{255, 255, 255};
  // A negative row step stores the bottom row first, as the bitmap wants.
  const auto step = -static_cast<png_int_32>(StrideOf(static_cast<int>(image.width)));
  if (!png_image_finish_read(&image, &white, pixels, step, nullptr)) return Refused(image);
  return true;
}

bool PeekPng(const BYTE* data, std::size_t size, PictureHeader& header) {
  // The signature, then the IHDR chunk: length, type, width, height (big-endian).
  if (size < 24 || std::memcmp(data + 12, "IHDR", 4) != 0) return false;
  auto be32 = [&](std::size_t at) {
    return static_cast<std::uint32_t>(data[at]) << 24 | static_cast<std::uint32_t>(data[at + 1]) << 16 |
           static_cast<std::uint32_t>(data[at + 2]) << 8 | static_cast<std::uint32_t>(data[at + 3]);
  };
  const std::uint32_t width = be32(16), height = be32(20);
  if (!SaneImageSize(width, height)) return false;
  Needs(width, height, header);
  return true;
}

bool EncodePng(int fd, const PackedBitmap& bitmap, bool interlace) {
  const int height = bitmap.Height();
  const std::size_t stride = StrideOf(bitmap.Width());
  // Rows from the top of the picture.
  std::vector<png_bytep> rows(static_cast<std::size_t>(height));
  for (int k = 0; k < height; ++k)
    rows[static_cast<std::size_t>(k)] =
        const_cast<png_bytep>(bitmap.Pixels() + stride * static_cast<std::size_t>(height - 1 - k));
  std::FILE* out = OpenStream(fd);
  if (!out) return false;
  png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, PngFail, PngWarn);
  png_infop info = png ? png_create_info_struct(png) : nullptr;
  bool ok = png && info && RunEncode(png, info, out, &bitmap, interlace, rows.data());
  if (png) png_destroy_write_struct(&png, info ? &info : nullptr);
  return CloseStream(out) && ok;
}

}  // namespace platform::codecs
