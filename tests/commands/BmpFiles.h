#pragma once
// BMP files written byte by byte for the layer and mask readers: 24-bit
// rows or 8-bit indices with a grey palette, bottom-up, padded to 4 bytes.
#include <cstdint>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "support/TestSupport.h"

namespace bmp_files {

inline void Put16(std::vector<unsigned char>& b, std::uint32_t v) {
  b.push_back(static_cast<unsigned char>(v));
  b.push_back(static_cast<unsigned char>(v >> 8));
}
inline void Put32(std::vector<unsigned char>& b, std::uint32_t v) {
  Put16(b, v & 0xFFFF);
  Put16(b, v >> 16);
}

// pixel(x, buffer row y): the colour of a 24-bit file, or the grey index of
// an 8-bit one (its blue byte).
inline std::vector<unsigned char> Bmp(int w, int h, int bits,
                                      const std::function<testing_support::Bgr(int x, int y)>& pixel) {
  const std::uint32_t stride = bits == 24 ? (w * 3 + 3) & ~3u : (w + 3) & ~3u;
  const std::uint32_t palette = bits == 8 ? 1024 : 0;
  const std::uint32_t offset = 54 + palette;
  std::vector<unsigned char> b;
  b.push_back('B');
  b.push_back('M');
  Put32(b, offset + stride * h);
  Put32(b, 0);
  Put32(b, offset);
  Put32(b, 40);
  Put32(b, static_cast<std::uint32_t>(w));
  Put32(b, static_cast<std::uint32_t>(h));
  Put16(b, 1);
  Put16(b, static_cast<std::uint32_t>(bits));
  for (int i = 0; i < 6; ++i) Put32(b, 0);
  for (std::uint32_t i = 0; i < palette / 4; ++i) {
    for (int c = 0; c < 3; ++c) b.push_back(static_cast<unsigned char>(i));
    b.push_back(0);
  }
  for (int y = 0; y < h; ++y) {
    const std::size_t start = b.size();
    for (int x = 0; x < w; ++x) {
      const testing_support::Bgr c = pixel(x, y);
      if (bits == 24) {
        b.push_back(static_cast<unsigned char>(c.b));
        b.push_back(static_cast<unsigned char>(c.g));
        b.push_back(static_cast<unsigned char>(c.r));
      } else {
        b.push_back(static_cast<unsigned char>(c.b));
      }
    }
    while (b.size() - start < stride) b.push_back(0);
  }
  return b;
}

inline void Write(const std::string& path, const std::vector<unsigned char>& bytes) {
  std::ofstream(path, std::ios::binary).write(reinterpret_cast<const char*>(bytes.data()),
                                              static_cast<std::streamsize>(bytes.size()));
}

inline void WriteBmp(const std::string& path, int w, int h, int bits,
                     const std::function<testing_support::Bgr(int x, int y)>& pixel) {
  Write(path, Bmp(w, h, bits, pixel));
}

}  // namespace bmp_files
