// BMP read and written by our own code. The reader takes the uncompressed
// kinds (1, 4 and 8 bits with a palette, 16 and 32 bits with or without bit
// fields, 24 bits), bottom-up or top-down, and checks every size against the
// file before it copies anything.
#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <vector>

#include "platform/core/IK5Codecs.h"
#include "platform/core/ImageLimits.h"

namespace platform::codecs {
namespace {

std::uint32_t U16(const BYTE* p) { return static_cast<std::uint32_t>(p[0] | p[1] << 8); }
std::uint32_t U32(const BYTE* p) {
  return static_cast<std::uint32_t>(p[0]) | static_cast<std::uint32_t>(p[1]) << 8 |
         static_cast<std::uint32_t>(p[2]) << 16 | static_cast<std::uint32_t>(p[3]) << 24;
}

constexpr std::uint32_t kRgb = 0;
constexpr std::uint32_t kBitFields = 3;

// One colour channel packed under a bit mask.
struct Field {
  std::uint32_t mask = 0;
  int shift = 0;
  std::uint32_t max = 0;

  explicit Field(std::uint32_t m) : mask(m) {
    if (!m) return;
    while (!((m >> shift) & 1u)) ++shift;
    max = m >> shift;
  }
  BYTE Get(std::uint32_t v) const {
    if (!max) return 0;
    return static_cast<BYTE>(static_cast<std::uint64_t>((v & mask) >> shift) * 255u / max);
  }
};

void Put(std::vector<BYTE>& out, std::uint32_t v, int bytes) {
  for (int i = 0; i < bytes; ++i) out.push_back(static_cast<BYTE>(v >> (8 * i)));
}

}  // namespace

bool DecodeBmp(const BYTE* data, std::size_t size, PixelTarget& target, Checkpoint* checkpoint) {
  if (size < 14 + 40 || data[0] != 'B' || data[1] != 'M') return false;
  const std::uint32_t offset = U32(data + 10);
  const std::uint32_t headerSize = U32(data + 14);
  if (headerSize < 40 || headerSize > size - 14) return false;
  const std::int32_t width = static_cast<std::int32_t>(U32(data + 18));
  const std::int32_t rawHeight = static_cast<std::int32_t>(U32(data + 22));
  const std::uint32_t bits = U16(data + 28);
  const std::uint32_t compression = U32(data + 30);
  const std::uint32_t colorsUsed = U32(data + 46);
  const bool topDown = rawHeight < 0;
  const std::int64_t height = topDown ? -static_cast<std::int64_t>(rawHeight) : rawHeight;
  if (!SaneImageSize(width, height)) return false;

  // Channel masks of the 16- and 32-bit kinds.
  std::uint32_t masks[3] = {0, 0, 0};
  if (compression == kBitFields && (bits == 16 || bits == 32)) {
    // The masks follow a 40-byte header and lie inside a longer one.
    if (14 + 40 + 12 > size) return false;
    for (int i = 0; i < 3; ++i) masks[i] = U32(data + 54 + 4 * i);
  } else if (compression != kRgb) {
    return false;
  } else if (bits == 16) {
    masks[0] = 0x7C00;
    masks[1] = 0x03E0;
    masks[2] = 0x001F;
  } else if (bits == 32) {
    masks[0] = 0xFF0000;
    masks[1] = 0xFF00;
    masks[2] = 0xFF;
  }
  if (bits != 1 && bits != 4 && bits != 8 && bits != 16 && bits != 24 && bits != 32) return false;

  // Palette of the indexed kinds: what the header counts, at most what the depth
  // can address, and only what lies between the headers and the rows.
  BYTE palette[256][3] = {};
  if (bits <= 8) {
    const std::uint32_t limit = 1u << bits;
    std::uint32_t count = colorsUsed == 0 || colorsUsed > limit ? limit : colorsUsed;
    const std::size_t start = 14 + static_cast<std::size_t>(headerSize);
    const std::size_t end = std::min<std::size_t>(offset, size);
    if (end < start + 4) return false;
    count = static_cast<std::uint32_t>(std::min<std::size_t>(count, (end - start) / 4));
    for (std::uint32_t i = 0; i < count; ++i) {
      const BYTE* e = data + start + 4 * i;
      palette[i][0] = e[0];
      palette[i][1] = e[1];
      palette[i][2] = e[2];
    }
  }

  const std::size_t srcStride = (static_cast<std::size_t>(width) * bits + 31) / 32 * 4;
  if (offset > size || srcStride * static_cast<std::size_t>(height) > size - offset) return false;

  PictureHeader header;
  header.width = width;
  header.height = static_cast<int>(height);
  header.fileBytes = size;
  BYTE* pixels = target.Rows(header);
  if (!pixels) return false;
  const std::size_t stride = StrideOf(width);
  const Field red(masks[0]), green(masks[1]), blue(masks[2]);
  for (std::int64_t r = 0; r < height; ++r) {
    if (!Pass(checkpoint)) return false;
    // r is the buffer row from the bottom.
    const std::int64_t fileRow = topDown ? height - 1 - r : r;
    const BYTE* src = data + offset + srcStride * static_cast<std::size_t>(fileRow);
    BYTE* dst = pixels + stride * static_cast<std::size_t>(r);
    for (std::int32_t x = 0; x < width; ++x) {
      BYTE* p = dst + 3 * static_cast<std::size_t>(x);
      if (bits <= 8) {
        const std::size_t bit = static_cast<std::size_t>(x) * bits;
        const unsigned index = (src[bit / 8] >> (8 - bits - bit % 8)) & ((1u << bits) - 1);
        p[0] = palette[index][0];
        p[1] = palette[index][1];
        p[2] = palette[index][2];
      } else if (bits == 24) {
        std::memcpy(p, src + 3 * static_cast<std::size_t>(x), 3);
      } else {
        const std::uint32_t v = bits == 16 ? U16(src + 2 * static_cast<std::size_t>(x))
                                           : U32(src + 4 * static_cast<std::size_t>(x));
        p[0] = blue.Get(v);
        p[1] = green.Get(v);
        p[2] = red.Get(v);
      }
    }
  }
  return true;
}

bool PeekBmp(const BYTE* data, std::size_t size, PictureHeader& header) {
  if (size < 14 + 40 || data[0] != 'B' || data[1] != 'M') return false;
  const std::int32_t width = static_cast<std::int32_t>(U32(data + 18));
  const std::int32_t rawHeight = static_cast<std::int32_t>(U32(data + 22));
  const std::int64_t height = rawHeight < 0 ? -static_cast<std::int64_t>(rawHeight) : rawHeight;
  if (!SaneImageSize(width, height)) return false;
  header.width = width;
  header.height = static_cast<int>(height);
  // Read straight from the file's bytes.
  header.decodeBytes = 0;
  header.decodeKeptBytes = 0;
  return true;
}

bool EncodeBmp(int fd, const PackedBitmap& bitmap) {
  const int width = bitmap.Width();
  const int height = bitmap.Height();
  const std::size_t body = StrideOf(width) * static_cast<std::size_t>(height);
  if (body > 0xFFFFFFFFull - 54) return false;
  std::vector<BYTE> header;
  header.reserve(54);
  // File header.
  header.push_back('B');
  header.push_back('M');
  Put(header, static_cast<std::uint32_t>(54 + body), 4);
  Put(header, 0, 4);
  Put(header, 54, 4);
  // Information header: bottom-up, 24 bits, uncompressed.
  Put(header, 40, 4);
  Put(header, static_cast<std::uint32_t>(width), 4);
  Put(header, static_cast<std::uint32_t>(height), 4);
  Put(header, 1, 2);
  Put(header, 24, 2);
  Put(header, 0, 4);
  Put(header, static_cast<std::uint32_t>(body), 4);
  Put(header, 0, 4);
  Put(header, 0, 4);
  Put(header, 0, 4);
  Put(header, 0, 4);
  std::FILE* out = OpenStream(fd);
  if (!out) return false;
  bool ok = std::fwrite(header.data(), 1, header.size(), out) == header.size();
  // The bitmap's rows are already a BMP's rows.
  ok = ok && std::fwrite(bitmap.Pixels(), 1, body, out) == body;
  return CloseStream(out) && ok;
}

}  // namespace platform::codecs
