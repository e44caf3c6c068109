#pragma once
// Picture files made by the tests themselves: JPEGs written with libjpeg,
// TIFFs of every layout written with libtiff, BMPs assembled byte by byte,
// and plain file access.
#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <fstream>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include <jpeglib.h>
#include <tiffio.h>

#include "platform/core/IK5.h"
#include "platform/core/Types.h"

namespace testing_support {

// A packed bitmap of the image-file module, freed with it.
struct BitmapDeleter {
  void operator()(platform::PackedBitmap* b) const { platform::IK5FreeMemory(b); }
};
using Bitmap = std::unique_ptr<platform::PackedBitmap, BitmapDeleter>;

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

// How a TIFF lays out its samples.
struct TiffLayout {
  int width = 1, height = 1;
  int samples = 3;  // 1 grey, 3 RGB, 4 RGB with unassociated alpha
  int bits = 8;     // 8 or 16
  bool separate = false;  // one plane per sample
  int rowsPerStrip = 0;   // 0: all rows in one strip
  int tile = 0;           // tile side (a multiple of 16); 0: strips
  std::uint16_t orientation = ORIENTATION_TOPLEFT;
  std::uint16_t compression = COMPRESSION_NONE;
  bool flat = false;  // every sample 128, which compresses to nothing
};

// Sample s of pixel (x, y) as stored (y counts the stored rows), 8-bit.
inline BYTE TiffSample(int x, int y, int s) {
  return static_cast<BYTE>((x * 7 + y * 13 + s * 71 + (x * y) % 29) & 0xFF);
}

// Writes a TIFF of that layout whose samples are TiffSample's (16-bit ones
// the same value in both bytes); false when libtiff refuses.
inline bool WriteTiff(const std::string& path, const TiffLayout& l) {
  TIFF* t = TIFFOpen(path.c_str(), "w");
  if (!t) return false;
  const int planes = l.separate ? l.samples : 1;
  const int perPixel = l.separate ? 1 : l.samples;
  const int bytes = l.bits / 8;
  bool ok = TIFFSetField(t, TIFFTAG_IMAGEWIDTH, static_cast<std::uint32_t>(l.width)) &&
            TIFFSetField(t, TIFFTAG_IMAGELENGTH, static_cast<std::uint32_t>(l.height)) &&
            TIFFSetField(t, TIFFTAG_BITSPERSAMPLE, l.bits) && TIFFSetField(t, TIFFTAG_SAMPLESPERPIXEL, l.samples) &&
            TIFFSetField(t, TIFFTAG_PHOTOMETRIC, l.samples >= 3 ? PHOTOMETRIC_RGB : PHOTOMETRIC_MINISBLACK) &&
            TIFFSetField(t, TIFFTAG_PLANARCONFIG, l.separate ? PLANARCONFIG_SEPARATE : PLANARCONFIG_CONTIG) &&
            TIFFSetField(t, TIFFTAG_ORIENTATION, l.orientation) &&
            TIFFSetField(t, TIFFTAG_COMPRESSION, l.compression);
  if (ok && l.samples == 4) {
    const std::uint16_t extra[] = {EXTRASAMPLE_UNASSALPHA};
    ok = TIFFSetField(t, TIFFTAG_EXTRASAMPLES, 1, extra);
  }
  if (ok && l.tile > 0) {
    ok = TIFFSetField(t, TIFFTAG_TILEWIDTH, static_cast<std::uint32_t>(l.tile)) &&
         TIFFSetField(t, TIFFTAG_TILELENGTH, static_cast<std::uint32_t>(l.tile));
  } else if (ok) {
    ok = TIFFSetField(t, TIFFTAG_ROWSPERSTRIP,
                      static_cast<std::uint32_t>(l.rowsPerStrip > 0 ? l.rowsPerStrip : l.height));
  }
  // The samples of rows [y0, y0 + rows) and columns [x0, x0 + w) of plane p,
  // `span` pixels apart (a tile is padded to its side).
  const auto fill = [&](std::vector<BYTE>& buf, int x0, int y0, int w, int rows, int span, int p) {
    for (int y = 0; y < rows; ++y)
      for (int x = 0; x < w; ++x)
        for (int s = 0; s < perPixel; ++s) {
          const BYTE v = l.flat ? 128 : TiffSample(x0 + x, y0 + y, l.separate ? p : s);
          const std::size_t at = ((static_cast<std::size_t>(y) * span + x) * perPixel + s) * bytes;
          for (int b = 0; b < bytes; ++b) buf[at + b] = v;
        }
  };
  for (int p = 0; ok && p < planes; ++p) {
    if (l.tile > 0) {
      std::vector<BYTE> buf(static_cast<std::size_t>(l.tile) * l.tile * perPixel * bytes, 0);
      for (int y = 0; ok && y < l.height; y += l.tile)
        for (int x = 0; ok && x < l.width; x += l.tile) {
          std::fill(buf.begin(), buf.end(), 0);
          fill(buf, x, y, std::min(l.tile, l.width - x), std::min(l.tile, l.height - y), l.tile, p);
          ok = TIFFWriteTile(t, buf.data(), static_cast<std::uint32_t>(x), static_cast<std::uint32_t>(y), 0,
                             static_cast<std::uint16_t>(p)) > 0;
        }
    } else {
      const int strip = l.rowsPerStrip > 0 ? l.rowsPerStrip : l.height;
      for (int y = 0; ok && y < l.height; y += strip) {
        const int rows = std::min(strip, l.height - y);
        std::vector<BYTE> buf(static_cast<std::size_t>(rows) * l.width * perPixel * bytes, 0);
        fill(buf, 0, y, l.width, rows, l.width, p);
        const std::uint32_t index = TIFFComputeStrip(t, static_cast<std::uint32_t>(y), static_cast<std::uint16_t>(p));
        ok = TIFFWriteEncodedStrip(t, index, buf.data(), static_cast<tmsize_t>(buf.size())) >= 0;
      }
    }
  }
  TIFFClose(t);
  return ok;
}

}  // namespace testing_support
