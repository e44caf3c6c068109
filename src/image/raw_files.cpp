// Snapshot files (the history and the poster's before and after pictures) and
// the headerless row file of the background. The program writes them into
// its own temporary folder; the readers still check every size against the
// file before they allocate or copy, and change nothing on a refusal.
#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <new>

#include "image/RkImage.h"
#include "platform/core/Checkpoint.h"
#include "platform/core/ImageLimits.h"
#include "platform/core/RowService.h"

namespace {

struct FileCloser {
  void operator()(std::FILE* f) const { std::fclose(f); }
};
using File = std::unique_ptr<std::FILE, FileCloser>;

File OpenFile(const std::string& path, const char* mode) { return File(std::fopen(path.c_str(), mode)); }

void PutLE32(BYTE* p, std::int32_t value) {
  const auto v = static_cast<std::uint32_t>(value);
  p[0] = static_cast<BYTE>(v);
  p[1] = static_cast<BYTE>(v >> 8);
  p[2] = static_cast<BYTE>(v >> 16);
  p[3] = static_cast<BYTE>(v >> 24);
}

std::int32_t GetLE32(const BYTE* p) {
  return static_cast<std::int32_t>(static_cast<std::uint32_t>(p[0]) | static_cast<std::uint32_t>(p[1]) << 8 |
                                   static_cast<std::uint32_t>(p[2]) << 16 | static_cast<std::uint32_t>(p[3]) << 24);
}

// Size of a regular file, or -1.
std::int64_t FileSize(const std::string& path) {
  std::error_code ec;
  if (!std::filesystem::is_regular_file(path, ec)) return -1;
  const auto size = std::filesystem::file_size(path, ec);
  return ec ? -1 : static_cast<std::int64_t>(size);
}

bool ReadHeader(const std::string& path, std::int32_t& w, std::int32_t& h) {
  File f = OpenFile(path, "rb");
  BYTE header[8];
  if (!f || std::fread(header, 1, 8, f.get()) != 8) return false;
  w = GetLE32(header);
  h = GetLE32(header + 4);
  return true;
}

// Rows between two looks at a stop: a sheet's snapshot is hundreds of
// megabytes, and a stop is seen within a few of its rows.
constexpr int kRowsBetweenStops = 64;

// Reads a snapshot into a new layer; the size and the layer are handed back
// only when the whole file was sound and read, and the checkpoint (passed
// every few rows) did not end the read. Memory that cannot be had is
// std::bad_alloc: never taken for a file that cannot be read.
bool ReadSnapshot(const std::string& path, std::int32_t& outW, std::int32_t& outH, LayerBuffer& outLayer,
                  platform::Checkpoint* checkpoint) {
  const std::int64_t size = FileSize(path);
  File f = OpenFile(path, "rb");
  BYTE header[8];
  if (size < 8 || !f || std::fread(header, 1, 8, f.get()) != 8) return false;
  const std::int32_t w = GetLE32(header);
  const std::int32_t h = GetLE32(header + 4);
  if (!platform::SaneImageSize(w, h)) return false;
  const std::size_t stride = CRkImage::StrideOf(w);
  const std::size_t bytes = stride * static_cast<std::size_t>(h);
  if (static_cast<std::uint64_t>(size) != 8 + static_cast<std::uint64_t>(bytes)) return false;
  LayerBuffer layer(new BYTE[bytes]);
  for (int r = 0; r < h; r += kRowsBetweenStops) {
    if (!platform::Pass(checkpoint)) {
      checkpoint->RethrowIdleError();
      return false;
    }
    const std::size_t block = stride * static_cast<std::size_t>(std::min(kRowsBetweenStops, h - r));
    if (std::fread(layer.get() + stride * static_cast<std::size_t>(r), 1, block, f.get()) != block) return false;
  }
  outW = w;
  outH = h;
  outLayer = std::move(layer);
  return true;
}

}  // namespace

bool CRkImage::SaveRecordRaw(const std::string& path, const std::atomic<bool>* stop) {
  if (!recordPixels) return false;
  File f = OpenFile(path, "wb");
  if (!f) return false;
  // Rows go out in large blocks rather than one write each (a poster sheet
  // is thousands of rows).
  std::setvbuf(f.get(), nullptr, _IOFBF, 1 << 20);
  BYTE header[8];
  PutLE32(header, width);
  PutLE32(header + 4, height);
  bool ok = std::fwrite(header, 1, 8, f.get()) == 8;
  const std::size_t stride = Stride();
  for (int r = 0; ok && r < height; ++r) {
    if (stop && r % kRowsBetweenStops == 0 && stop->load(std::memory_order_relaxed)) {
      ok = false;
      break;
    }
    platform::RowService row(platform::RowVariant::kEventsOnly);
    ok = std::fwrite(recordPixels.get() + stride * static_cast<std::size_t>(r), 1, stride, f.get()) == stride;
  }
  ok = std::fclose(f.release()) == 0 && ok;
  // A snapshot cut short is no snapshot: nothing of it stays.
  if (!ok) std::remove(path.c_str());
  return ok;
}

bool CRkImage::LoadRecordRaw(const std::string& path, platform::Checkpoint* checkpoint) {
  std::int32_t w = 0, h = 0;
  LayerBuffer layer;
  if (!ReadSnapshot(path, w, h, layer, checkpoint)) return false;
  width = w;
  height = h;
  recordPixels = std::move(layer);
  return true;
}

bool CRkImage::LoadBackgroundRaw(const std::string& path) {
  std::int32_t w = 0, h = 0;
  LayerBuffer layer;
  // Read from a dialog's handlers, which no exception may leave: there
  // memory that cannot be had is a refusal, as it always was.
  try {
    if (!ReadSnapshot(path, w, h, layer, nullptr)) return false;
  } catch (const std::bad_alloc&) {
    return false;
  }
  // A record of the former size would no longer match the picture.
  if (recordPixels && (w != width || h != height)) recordPixels.reset();
  width = w;
  height = h;
  Put(backPixels, std::move(layer));
  return true;
}

int CRkImage::ReadRawWidth(const std::string& path) {
  std::int32_t w = 0, h = 0;
  return ReadHeader(path, w, h) ? w : -1;
}

int CRkImage::ReadRawHeight(const std::string& path) {
  std::int32_t w = 0, h = 0;
  return ReadHeader(path, w, h) ? h : -1;
}

bool CRkImage::SaveBackgroundRows(const std::string& path) {
  if (!Fits(backPixels)) return false;
  File f = OpenFile(path, "wb");
  if (!f) return false;
  const std::size_t stride = Stride();
  bool ok = true;
  for (int r = 0; ok && r < height; ++r) {
    platform::RowService row;
    ok = std::fwrite(backPixels.get() + stride * static_cast<std::size_t>(r), 1, stride, f.get()) == stride;
  }
  return std::fclose(f.release()) == 0 && ok;
}

bool CRkImage::LoadBackgroundRows(const std::string& path) {
  if (!Fits(backPixels)) return false;
  const std::size_t bytes = LayerSize();
  const std::int64_t size = FileSize(path);
  File f = OpenFile(path, "rb");
  if (!f || size < 0 || static_cast<std::uint64_t>(size) != bytes) return false;
  // Read aside first, so that a failing read leaves the background whole.
  LayerBuffer rows(new (std::nothrow) BYTE[bytes == 0 ? 1 : bytes]);
  if (!rows) return false;
  const std::size_t stride = Stride();
  for (int r = 0; r < height; ++r) {
    platform::RowService row;
    if (std::fread(rows.get() + stride * static_cast<std::size_t>(r), 1, stride, f.get()) != stride) return false;
  }
  std::copy(rows.get(), rows.get() + bytes, backPixels.get());
  return true;
}

bool CRkImage::DeleteFileIfExists(const std::string& path) {
  if (!OpenFile(path, "rb")) return false;
  return std::remove(path.c_str()) == 0;
}
