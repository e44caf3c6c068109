#pragma once
// Picture files made in memory: JPEGs written with libjpeg in any of the
// layouts its encoder takes, and files whose headers declare a picture their
// data cannot hold, as a copy cut short or a damaged header leaves them.
#include <cstdint>
#include <cstdlib>
#include <stdexcept>
#include <string>
#include <vector>

#include <jpeglib.h>
#include <zlib.h>

#include "platform/core/Types.h"
#include "support/CodecFixtures.h"

namespace testing_support {

struct JpegSpec {
  int width = 16, height = 16;
  int components = 3;  // 1 grey, 3 colour (YCbCr), 4 CMYK
  int sampling = 1;    // the first component's factors, both ways: 1 for 4:4:4, 2 for 4:2:0
  int quality = 90;
  bool progressive = false;  // libjpeg's own sequence of scans
  // Progressive: one scan of every component's DC coefficients, then each
  // component's AC coefficients in one scan; of a flat picture, a first
  // scan of one bit a block and little after it.
  bool dcScanFirst = false;
  bool arithmetic = false;
  int restartRows = 0;  // a restart marker after every this many rows of MCUs
  bool flat = false;    // every sample 128, else smooth ramps
};

// The JPEG file of that spec, its rows made as they are written.
inline std::vector<BYTE> MakeJpeg(const JpegSpec& s) {
  jpeg_compress_struct cinfo{};
  jpeg_error_mgr err{};
  cinfo.err = jpeg_std_error(&err);
  jpeg_create_compress(&cinfo);
  unsigned char* out = nullptr;
  unsigned long outSize = 0;
  jpeg_mem_dest(&cinfo, &out, &outSize);
  cinfo.image_width = static_cast<JDIMENSION>(s.width);
  cinfo.image_height = static_cast<JDIMENSION>(s.height);
  cinfo.input_components = s.components;
  cinfo.in_color_space = s.components == 1 ? JCS_GRAYSCALE : s.components == 3 ? JCS_RGB : JCS_CMYK;
  jpeg_set_defaults(&cinfo);
  jpeg_set_quality(&cinfo, s.quality, TRUE);
  for (int c = 0; c < cinfo.num_components; ++c)
    cinfo.comp_info[c].h_samp_factor = cinfo.comp_info[c].v_samp_factor = c == 0 ? s.sampling : 1;
  cinfo.arith_code = s.arithmetic ? TRUE : FALSE;
  cinfo.restart_in_rows = s.restartRows;
  std::vector<jpeg_scan_info> scans;
  if (s.dcScanFirst) {
    jpeg_scan_info dc{};
    dc.comps_in_scan = cinfo.num_components;
    for (int c = 0; c < cinfo.num_components; ++c) dc.component_index[c] = c;
    scans.push_back(dc);
    for (int c = 0; c < cinfo.num_components; ++c) {
      jpeg_scan_info ac{};
      ac.comps_in_scan = 1;
      ac.component_index[0] = c;
      ac.Ss = 1;
      ac.Se = 63;
      scans.push_back(ac);
    }
    cinfo.scan_info = scans.data();
    cinfo.num_scans = static_cast<int>(scans.size());
  } else if (s.progressive) {
    jpeg_simple_progression(&cinfo);
  }
  jpeg_start_compress(&cinfo, TRUE);
  std::vector<BYTE> row(static_cast<std::size_t>(s.width) * s.components, 128);
  while (cinfo.next_scanline < cinfo.image_height) {
    const int y = static_cast<int>(cinfo.next_scanline);
    for (int x = 0; !s.flat && x < s.width; ++x)
      for (int c = 0; c < s.components; ++c)
        row[static_cast<std::size_t>(x) * s.components + c] =
            static_cast<BYTE>((x / 3 + y / 5 + c * 60 + (x / 64 + y / 32) * 40) & 0xFF);
    JSAMPROW r = row.data();
    jpeg_write_scanlines(&cinfo, &r, 1);
  }
  jpeg_finish_compress(&cinfo);
  std::vector<BYTE> bytes(out, out + outSize);
  jpeg_destroy_compress(&cinfo);
  std::free(out);
  return bytes;
}

// The JPEG with its first scan cut a few bytes into its coded data and
// closed by an end marker.
inline std::vector<BYTE> JpegCutAtItsStart(std::vector<BYTE> jpeg, std::size_t keep = 64) {
  jpeg.resize(JpegScanData(jpeg) + keep);
  jpeg.insert(jpeg.end(), {0xFF, 0xD9});
  return jpeg;
}

// The JPEG with its frame header changed to declare width x height.
inline std::vector<BYTE> JpegDeclaring(std::vector<BYTE> jpeg, std::uint16_t width, std::uint16_t height) {
  for (std::size_t i = 2; i + 9 < jpeg.size(); ++i)
    if (jpeg[i] == 0xFF && jpeg[i + 1] >= 0xC0 && jpeg[i + 1] <= 0xC2) {
      jpeg[i + 5] = static_cast<BYTE>(height >> 8);
      jpeg[i + 6] = static_cast<BYTE>(height);
      jpeg[i + 7] = static_cast<BYTE>(width >> 8);
      jpeg[i + 8] = static_cast<BYTE>(width);
      return jpeg;
    }
  throw std::runtime_error("no frame header");
}

// A little-endian uncompressed TIFF, one strip or square tiles; each
// strip's or tile's count says `count` bytes (0: what its rows need), the
// pieces follow each other, and the file holds `data` bytes of them.
struct TiffSpec {
  std::uint32_t width = 1, height = 1;
  int bits = 8;     // per sample
  int samples = 1;  // 1 grey, 3 RGB
  std::uint32_t tile = 0;
  std::uint32_t count = 0;
  std::uint32_t data = 0;
};

inline std::vector<BYTE> MakeTiff(const TiffSpec& s) {
  const std::uint64_t pixelBytes = static_cast<std::uint64_t>(s.bits / 8) * s.samples;
  const std::uint32_t across = s.tile ? (s.width + s.tile - 1) / s.tile : 1;
  const std::uint32_t down = s.tile ? (s.height + s.tile - 1) / s.tile : 1;
  const std::uint32_t pieces = across * down;
  const std::uint64_t need = s.tile ? std::uint64_t{s.tile} * s.tile * pixelBytes
                                    : std::uint64_t{s.height} * s.width * pixelBytes;
  const std::uint32_t count = s.count ? s.count : static_cast<std::uint32_t>(need);
  struct Entry {
    std::uint16_t tag, type;
    std::uint32_t count, value;
  };
  // Header, directory, then the arrays and the data.
  std::vector<Entry> entries = {{256, 4, 1, s.width},
                                {257, 4, 1, s.height},
                                {258, 3, static_cast<std::uint32_t>(s.samples), static_cast<std::uint32_t>(s.bits)},
                                {259, 3, 1, 1},
                                {262, 3, 1, s.samples == 1 ? 1u : 2u}};
  if (!s.tile) entries.push_back({273, 4, pieces, 0});
  entries.push_back({277, 3, 1, static_cast<std::uint32_t>(s.samples)});
  if (!s.tile) {
    entries.push_back({278, 4, 1, s.height});
    entries.push_back({279, 4, pieces, count});
  } else {
    entries.push_back({322, 4, 1, s.tile});
    entries.push_back({323, 4, 1, s.tile});
    entries.push_back({324, 4, pieces, 0});
    entries.push_back({325, 4, pieces, count});
  }
  const std::size_t directory = 8, directoryEnd = directory + 2 + 12 * entries.size() + 4;
  std::vector<BYTE> v(directoryEnd, 0);
  v[0] = v[1] = 'I';
  v[2] = 42;
  PutLE(v, 4, static_cast<std::uint32_t>(directory), 4);
  PutLE(v, directory, static_cast<std::uint32_t>(entries.size()), 2);
  // Values of more than four bytes go after the directory.
  const auto outside = [&](std::size_t bytes) {
    const std::size_t at = v.size();
    v.resize(at + bytes, 0);
    return at;
  };
  std::size_t offsetsAt = 0;
  for (std::size_t i = 0; i < entries.size(); ++i) {
    Entry e = entries[i];
    const std::size_t at = directory + 2 + 12 * i;
    PutLE(v, at, e.tag, 2);
    PutLE(v, at + 2, e.type, 2);
    PutLE(v, at + 4, e.count, 4);
    const std::size_t size = (e.type == 3 ? 2u : 4u) * e.count;
    std::size_t valueAt = at + 8;
    if (size > 4) {
      valueAt = outside(size);
      PutLE(v, at + 8, static_cast<std::uint32_t>(valueAt), 4);
    }
    const bool offsets = e.tag == 273 || e.tag == 324;
    if (offsets) offsetsAt = valueAt;
    for (std::uint32_t k = 0; !offsets && k < e.count; ++k)
      PutLE(v, valueAt + (e.type == 3 ? 2 : 4) * k, e.value, e.type == 3 ? 2 : 4);
  }
  const std::size_t start = v.size();
  for (std::uint32_t k = 0; k < pieces; ++k)
    PutLE(v, offsetsAt + 4 * k, static_cast<std::uint32_t>(start + static_cast<std::uint64_t>(count) * k), 4);
  v.resize(start + s.data, 0x5A);
  return v;
}

inline void PutBE32(std::vector<BYTE>& v, std::size_t at, std::uint32_t value) {
  for (int i = 0; i < 4; ++i) v[at + static_cast<std::size_t>(i)] = static_cast<BYTE>(value >> (8 * (3 - i)));
}

// The PNG with its image data cut to the first `keep` bytes (a chunk of its
// own, its check sum whole), then its end chunk.
inline std::vector<BYTE> PngCutAtItsStart(const std::vector<BYTE>& png, std::uint32_t keep = 64) {
  std::size_t at = 8;
  while (at + 8 <= png.size() && std::string(png.begin() + at + 4, png.begin() + at + 8) != "IDAT")
    at += 12 + (static_cast<std::size_t>(png[at]) << 24 | png[at + 1] << 16 | png[at + 2] << 8 | png[at + 3]);
  if (at + 8 + keep > png.size()) throw std::runtime_error("no image data to cut");
  std::vector<BYTE> v(png.begin(), png.begin() + static_cast<std::ptrdiff_t>(at + 8 + keep));
  PutBE32(v, at, keep);
  v.resize(v.size() + 4);
  PutBE32(v, at + 8 + keep, static_cast<std::uint32_t>(crc32(0, v.data() + at + 4, keep + 4)));
  v.insert(v.end(), {0, 0, 0, 0, 'I', 'E', 'N', 'D', 0xAE, 0x42, 0x60, 0x82});
  return v;
}

struct NamedFile {
  std::string what;
  std::vector<BYTE> bytes;
};

// Files as found in a damaged tile folder: small JPEGs whose frame headers
// say 16384 x 16384 (progressive, progressive CMYK, progressive 4:2:0), and
// an uncompressed TIFF of 67108864 x 4 pixels at 16 bits a sample whose one
// strip is short.
inline std::vector<NamedFile> FilesDeclaringMoreThanTheyHold() {
  const auto jpeg = [](int components, int sampling) {
    JpegSpec s;
    s.components = components;
    s.sampling = sampling;
    s.progressive = true;
    return JpegDeclaring(MakeJpeg(s), 16384, 16384);
  };
  return {{"progressive jpeg", jpeg(3, 1)},
          {"progressive cmyk jpeg", jpeg(4, 1)},
          {"progressive 4:2:0 jpeg", jpeg(3, 2)},
          {"16-bit tiff", MakeTiff({67108864, 4, 16, 3, 0, 4900, 4900})}};
}

}  // namespace testing_support
