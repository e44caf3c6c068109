#pragma once
// What the poster tests share: reading a JPEG file's header with libjpeg,
// pixels by rows from the top, and comparing a block of a sheet with a tile.
#include <jpeglib.h>

#include <cstdio>
#include <cstdlib>
#include <optional>
#include <string>
#include <vector>

#include "image/RkImage.h"
#include "support/TestSupport.h"

namespace mosaic_fixtures {

// The render's two closing messages.
constexpr const char* kDone = "完了";
constexpr const char* kSaveFailed = "ファイルを保存できませんでした。";

struct JpegInfo {
  bool ok = false;
  int width = 0, height = 0, components = 0;
  bool progressive = false;
  bool baselineMarker = false;                // the frame header is SOF0
  std::vector<std::pair<int, int>> sampling;  // h, v per component
  bool allQuantOnes = true;                   // quality 100
};

inline JpegInfo ReadJpegInfo(const std::string& path) {
  JpegInfo info;
  std::FILE* f = std::fopen(path.c_str(), "rb");
  if (!f) return info;
  std::vector<unsigned char> bytes;
  unsigned char buf[65536];
  for (size_t n; (n = std::fread(buf, 1, sizeof buf, f)) > 0;) bytes.insert(bytes.end(), buf, buf + n);
  std::fclose(f);
  // The first frame header marker: C0 is baseline, C1 extended, C2 progressive.
  for (size_t i = 2; i + 1 < bytes.size(); ++i) {
    if (bytes[i] == 0xFF && bytes[i + 1] >= 0xC0 && bytes[i + 1] <= 0xC2) {
      info.baselineMarker = bytes[i + 1] == 0xC0;
      break;
    }
  }
  jpeg_decompress_struct cinfo{};
  jpeg_error_mgr err{};
  cinfo.err = jpeg_std_error(&err);
  jpeg_create_decompress(&cinfo);
  jpeg_mem_src(&cinfo, bytes.data(), static_cast<unsigned long>(bytes.size()));
  if (jpeg_read_header(&cinfo, TRUE) == JPEG_HEADER_OK) {
    info.ok = true;
    info.width = static_cast<int>(cinfo.image_width);
    info.height = static_cast<int>(cinfo.image_height);
    info.components = cinfo.num_components;
    info.progressive = cinfo.progressive_mode != 0;
    for (int c = 0; c < cinfo.num_components; ++c)
      info.sampling.emplace_back(cinfo.comp_info[c].h_samp_factor, cinfo.comp_info[c].v_samp_factor);
    for (int t = 0; t < NUM_QUANT_TBLS; ++t) {
      if (!cinfo.quant_tbl_ptrs[t]) continue;
      for (int k = 0; k < DCTSIZE2; ++k)
        if (cinfo.quant_tbl_ptrs[t]->quantval[k] != 1) info.allQuantOnes = false;
    }
  }
  jpeg_destroy_decompress(&cinfo);
  return info;
}

// Pixel (x, y counted from the top) of an image's record.
inline testing_support::Bgr TopDown(const CRkImage& img, int x, int y) {
  return testing_support::PixelAt(img, img.recordPixels, x, img.height - 1 - y);
}

inline bool Near(testing_support::Bgr a, testing_support::Bgr b, int tolerance) {
  return std::abs(a.b - b.b) <= tolerance && std::abs(a.g - b.g) <= tolerance && std::abs(a.r - b.r) <= tolerance;
}

// Whether the w x h block of the sheet whose top-left corner is (x, y from
// the top) holds exactly the tile's record.
inline bool BlockEquals(const CRkImage& sheet, int x, int y, const CRkImage& tile) {
  for (int r = 0; r < tile.height; ++r) {
    const BYTE* a = sheet.recordPixels.get() + sheet.Stride() * static_cast<size_t>(sheet.height - 1 - (y + r)) +
                    static_cast<size_t>(x) * 3;
    const BYTE* b = tile.recordPixels.get() + tile.Stride() * static_cast<size_t>(tile.height - 1 - r);
    if (std::memcmp(a, b, static_cast<size_t>(tile.width) * 3) != 0) return false;
  }
  return true;
}

// Whether every pixel of the block is white.
inline bool BlockWhite(const CRkImage& sheet, int x, int y, int w, int h) {
  for (int r = y; r < y + h; ++r) {
    const BYTE* a = sheet.recordPixels.get() + sheet.Stride() * static_cast<size_t>(sheet.height - 1 - r) +
                    static_cast<size_t>(x) * 3;
    for (int i = 0; i < w * 3; ++i)
      if (a[i] != 255) return false;
  }
  return true;
}

// Sets the render's thread limit for the scope; "" leaves it unset (every core).
class ScopedThreads {
 public:
  explicit ScopedThreads(const std::string& limit) {
    if (const char* old = std::getenv("LUMARC_THREADS")) previous_ = old;
    if (limit.empty()) unsetenv("LUMARC_THREADS");
    else setenv("LUMARC_THREADS", limit.c_str(), 1);
  }
  ~ScopedThreads() {
    if (previous_) setenv("LUMARC_THREADS", previous_->c_str(), 1);
    else unsetenv("LUMARC_THREADS");
  }
  ScopedThreads(const ScopedThreads&) = delete;
  ScopedThreads& operator=(const ScopedThreads&) = delete;

 private:
  std::optional<std::string> previous_;
};

}  // namespace mosaic_fixtures
