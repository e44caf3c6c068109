#pragma once
// Picture files made by the tests themselves: JPEGs written with libjpeg,
// BMPs assembled byte by byte, and plain file access.
#include <cstdint>
#include <cstdio>
#include <fstream>
#include <stdexcept>
#include <string>
#include <vector>

#include <jpeglib.h>

#include "platform/core/Types.h"

namespace testing_support {

inline std::vector<BYTE> ReadBytes(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return std::vector<BYTE>((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

inline void WriteBytes(const std::string& path, const std::vector<BYTE>& bytes) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
}

// Writes a JPEG from top-down samples of `components` bytes per pixel (1 grey,
// 3 RGB, 4 CMYK as stored), every component at full resolution; a restart
// marker after every `restartRows` rows of blocks when not 0.
inline void WriteJpeg(const std::string& path, int width, int height, int components,
                      const std::vector<BYTE>& samples, int quality = 100, int restartRows = 0) {
  std::FILE* f = std::fopen(path.c_str(), "wb");
  if (!f) throw std::runtime_error("cannot write " + path);
  jpeg_compress_struct cinfo{};
  jpeg_error_mgr err{};
  cinfo.err = jpeg_std_error(&err);
  jpeg_create_compress(&cinfo);
  jpeg_stdio_dest(&cinfo, f);
  cinfo.image_width = static_cast<JDIMENSION>(width);
  cinfo.image_height = static_cast<JDIMENSION>(height);
  cinfo.input_components = components;
  cinfo.in_color_space = components == 1 ? JCS_GRAYSCALE : components == 3 ? JCS_RGB : JCS_CMYK;
  jpeg_set_defaults(&cinfo);
  jpeg_set_quality(&cinfo, quality, TRUE);
  for (int c = 0; c < cinfo.num_components; ++c) {
    cinfo.comp_info[c].h_samp_factor = 1;
    cinfo.comp_info[c].v_samp_factor = 1;
  }
  cinfo.restart_in_rows = restartRows;
  jpeg_start_compress(&cinfo, TRUE);
  while (cinfo.next_scanline < cinfo.image_height) {
    JSAMPROW row = const_cast<BYTE*>(samples.data() + static_cast<std::size_t>(cinfo.next_scanline) * width * components);
    jpeg_write_scanlines(&cinfo, &row, 1);
  }
  jpeg_finish_compress(&cinfo);
  jpeg_destroy_compress(&cinfo);
  std::fclose(f);
}

// Offset of the marker that starts a JPEG's first scan (FF DA), found by
// walking the segments before it; 0 when there is none.
inline std::size_t JpegScanMarker(const std::vector<BYTE>& jpeg) {
  std::size_t at = 2;
  while (at + 4 <= jpeg.size() && jpeg[at] == 0xFF) {
    if (jpeg[at + 1] == 0xDA) return at;
    at += 2 + (static_cast<std::size_t>(jpeg[at + 2]) << 8 | jpeg[at + 3]);
  }
  return 0;
}

// First byte of the coded data of a JPEG's first scan.
inline std::size_t JpegScanData(const std::vector<BYTE>& jpeg) {
  const std::size_t sos = JpegScanMarker(jpeg);
  if (sos == 0) throw std::runtime_error("no scan in the JPEG");
  return sos + 2 + (static_cast<std::size_t>(jpeg[sos + 2]) << 8 | jpeg[sos + 3]);
}

// A JPEG cut halfway through its coded data, as a copy that stopped early
// leaves it; closed by an end marker (FF D9) when asked, as some tools do.
inline std::vector<BYTE> CutJpeg(std::vector<BYTE> jpeg, bool endMarker) {
  const std::size_t data = JpegScanData(jpeg);
  jpeg.resize(data + (jpeg.size() - data) / 2);
  if (endMarker) jpeg.insert(jpeg.end(), {0xFF, 0xD9});
  return jpeg;
}

// The same complete JPEG with two stray bytes before its scan marker, which
// the decoder skips with a warning (some cameras write such bytes).
inline std::vector<BYTE> WithStrayBytesBeforeScan(std::vector<BYTE> jpeg) {
  jpeg.insert(jpeg.begin() + static_cast<std::ptrdiff_t>(JpegScanMarker(jpeg)), {0x00, 0x00});
  return jpeg;
}

inline void PutLE(std::vector<BYTE>& v, std::size_t at, std::uint32_t value, int bytes) {
  for (int i = 0; i < bytes; ++i) v[at + static_cast<std::size_t>(i)] = static_cast<BYTE>(value >> (8 * i));
}

// A BMP file: 14-byte file header, a 40-byte information header (whose size
// field says infoSize), the palette, then the rows exactly as given.
struct BmpSpec {
  std::int32_t width = 1;
  std::int32_t height = 1;
  int bits = 24;
  std::uint32_t compression = 0;
  std::uint32_t infoSize = 40;
  std::vector<BYTE> palette;  // 4 bytes per entry
  std::vector<BYTE> rows;
  std::int64_t offset = -1;  // the pixel offset written; -1 for the true one
};

inline std::vector<BYTE> MakeBmp(const BmpSpec& s) {
  const std::size_t headerEnd = 14 + 40;
  const std::size_t offset = headerEnd + s.palette.size();
  std::vector<BYTE> v(offset, 0);
  v[0] = 'B';
  v[1] = 'M';
  PutLE(v, 2, static_cast<std::uint32_t>(offset + s.rows.size()), 4);
  PutLE(v, 10, static_cast<std::uint32_t>(s.offset < 0 ? offset : static_cast<std::size_t>(s.offset)), 4);
  PutLE(v, 14, s.infoSize, 4);
  PutLE(v, 18, static_cast<std::uint32_t>(s.width), 4);
  PutLE(v, 22, static_cast<std::uint32_t>(s.height), 4);
  PutLE(v, 26, 1, 2);
  PutLE(v, 28, static_cast<std::uint32_t>(s.bits), 2);
  PutLE(v, 30, s.compression, 4);
  PutLE(v, 34, static_cast<std::uint32_t>(s.rows.size()), 4);
  PutLE(v, 46, static_cast<std::uint32_t>(s.palette.size() / 4), 4);
  std::copy(s.palette.begin(), s.palette.end(), v.begin() + static_cast<std::ptrdiff_t>(headerEnd));
  v.insert(v.end(), s.rows.begin(), s.rows.end());
  return v;
}

// Rows of a 24-bit BMP (bottom-up, padded to 4) with pixel (x, r) = fn(x, r)
// given as {blue, green, red}.
template <typename Fn>
std::vector<BYTE> Bmp24Rows(int width, int height, Fn fn, BYTE padding = 0) {
  const std::size_t stride = (static_cast<std::size_t>(width) * 3 + 3) & ~static_cast<std::size_t>(3);
  std::vector<BYTE> rows(stride * static_cast<std::size_t>(height), padding);
  for (int r = 0; r < height; ++r)
    for (int x = 0; x < width; ++x) {
      const auto c = fn(x, r);
      BYTE* p = rows.data() + stride * static_cast<std::size_t>(r) + 3 * static_cast<std::size_t>(x);
      p[0] = static_cast<BYTE>(c[0]);
      p[1] = static_cast<BYTE>(c[1]);
      p[2] = static_cast<BYTE>(c[2]);
    }
  return rows;
}

}  // namespace testing_support
