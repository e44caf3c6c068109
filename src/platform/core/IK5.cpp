#include "platform/core/IK5.h"

#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <new>

#include "platform/core/IK5Codecs.h"
#include "platform/core/ImageLimits.h"
#include "platform/core/RegularFile.h"

namespace platform {
namespace {
// Pictures are decoded and encoded on worker threads too.
std::atomic<int> g_live = 0;

void PutLE32(BYTE* p, std::uint32_t v) {
  p[0] = static_cast<BYTE>(v);
  p[1] = static_cast<BYTE>(v >> 8);
  p[2] = static_cast<BYTE>(v >> 16);
  p[3] = static_cast<BYTE>(v >> 24);
}

bool StartsWith(const std::vector<BYTE>& data, const char* magic, std::size_t n) {
  return data.size() >= n && std::memcmp(data.data(), magic, n) == 0;
}

// The process's file-creation mask. Read from the kernel's status of the
// process where it can be: setting the mask to read it, and setting it back,
// would race with files created on other threads meanwhile.
mode_t CurrentUmask() {
  if (std::FILE* f = std::fopen("/proc/self/status", "re")) {
    char line[256];
    unsigned mask = 0;
    bool found = false;
    while (!found && std::fgets(line, sizeof line, f)) found = std::sscanf(line, "Umask: %o", &mask) == 1;
    std::fclose(f);
    if (found) return static_cast<mode_t>(mask & 0777);
  }
  const mode_t mask = ::umask(0);
  ::umask(mask);
  return mask;
}

// Mode for a new file: that of the file it replaces, else what umask allows.
mode_t NewFileMode(const std::string& path) {
  struct stat st {};
  if (::stat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode)) return st.st_mode & 07777;
  return 0666 & ~CurrentUmask();
}
}  // namespace

void LoadIK5Libraries() {}
void UnloadIK5Libraries() {}

int IK5LiveBitmaps() { return g_live; }

namespace codecs {

std::size_t StrideOf(int width) {
  return (static_cast<std::size_t>(width < 0 ? 0 : width) * 24 + 31) / 8 & ~static_cast<std::size_t>(3);
}

PackedBitmap* NewPackedBitmap(int width, int height) {
  if (!SaneImageSize(width, height)) return nullptr;
  const std::size_t stride = StrideOf(width);
  auto* bmp = new PackedBitmap;
  try {
    bmp->bytes.assign(PackedBitmap::kHeaderSize + stride * static_cast<std::size_t>(height), 0);
  } catch (...) {
    delete bmp;
    throw;
  }
  BYTE* h = bmp->bytes.data();
  PutLE32(h, 40);
  PutLE32(h + 4, static_cast<std::uint32_t>(width));
  PutLE32(h + 8, static_cast<std::uint32_t>(height));
  h[12] = 1;
  h[14] = 24;
  PutLE32(h + 20, static_cast<std::uint32_t>(stride * static_cast<std::size_t>(height)));
  ++g_live;
  return bmp;
}

bool ValidForSave(const PackedBitmap* bitmap) {
  if (!bitmap || bitmap->BitsPerPixel() != 24) return false;
  const int w = bitmap->Width();
  const int h = bitmap->Height();
  if (!SaneImageSize(w, h)) return false;
  return bitmap->bytes.size() >= PackedBitmap::kHeaderSize + StrideOf(w) * static_cast<std::size_t>(h);
}

std::FILE* OpenStream(int fd) {
  const int copy = ::dup(fd);
  if (copy < 0) return nullptr;
  std::FILE* f = ::fdopen(copy, "wb");
  if (!f) {
    ::close(copy);
    return nullptr;
  }
  // Large blocks: a poster sheet is several megabytes.
  std::setvbuf(f, nullptr, _IOFBF, 1 << 18);
  return f;
}

bool CloseStream(std::FILE* stream) {
  const bool ok = std::ferror(stream) == 0;
  return std::fclose(stream) == 0 && ok;
}

std::string WriteAside(const std::string& path, const std::function<bool(int fd)>& write) {
  if (path.empty()) return {};
  const std::filesystem::path target(path);
  std::filesystem::path folder = target.parent_path();
  if (folder.empty()) folder = ".";
  std::string temp = (folder / ".lumarc-save-XXXXXX").string();
  // Whether a file is replaced: only then must the new data be on the disk
  // before the name moves, so that a crash cannot leave the old file lost and
  // the new one empty. A new file has nothing to lose, and poster sheets are
  // written by the dozen into new folders.
  struct stat existing {};
  const bool replacing = ::lstat(path.c_str(), &existing) == 0;
  const int fd = ::mkstemp(temp.data());
  if (fd < 0) return {};
  bool ok = ::fchmod(fd, NewFileMode(path)) == 0;
  try {
    ok = ok && write(fd);
  } catch (...) {
    ok = false;
  }
  ok = ok && (!replacing || ::fsync(fd) == 0);
  ok = ::close(fd) == 0 && ok;
  if (!ok) {
    ::unlink(temp.c_str());
    return {};
  }
  return temp;
}

bool PutInPlace(const std::string& temporary, const std::string& path) {
  if (::rename(temporary.c_str(), path.c_str()) == 0) return true;
  ::unlink(temporary.c_str());
  return false;
}

bool SaveAtomically(const std::string& path, const std::function<bool(int fd)>& write) {
  const std::string temp = WriteAside(path, write);
  return !temp.empty() && PutInPlace(temp, path);
}

}  // namespace codecs

PackedBitmap* IK5CreateImage(int width, int height, int bitsPerPixel, int red, int green, int blue) {
  if (bitsPerPixel != 24) return nullptr;
  PackedBitmap* bmp = codecs::NewPackedBitmap(width, height);
  if (!bmp) return nullptr;
  const std::size_t stride = codecs::StrideOf(width);
  for (int y = 0; y < height; ++y) {
    BYTE* row = bmp->Pixels() + stride * static_cast<std::size_t>(y);
    for (int x = 0; x < width; ++x) {
      row[3 * x] = static_cast<BYTE>(blue);
      row[3 * x + 1] = static_cast<BYTE>(green);
      row[3 * x + 2] = static_cast<BYTE>(red);
    }
  }
  return bmp;
}

void IK5FreeMemory(PackedBitmap* bitmap) {
  if (!bitmap) return;
  --g_live;
  delete bitmap;
}

PackedBitmap* IK5FileLoad(const std::string& path) {
  try {
    std::vector<BYTE> data;
    if (!ReadWholeFile(path, data)) return nullptr;
    // The content decides the decoder, never the file name.
    if (StartsWith(data, "\xFF\xD8\xFF", 3)) return codecs::DecodeJpeg(data.data(), data.size());
    if (StartsWith(data, "\x89PNG\r\n\x1A\n", 8)) return codecs::DecodePng(data.data(), data.size());
    if (StartsWith(data, "II*\0", 4) || StartsWith(data, "MM\0*", 4) || StartsWith(data, "II+\0", 4) ||
        StartsWith(data, "MM\0+", 4))
      return codecs::DecodeTiff(data.data(), data.size());
    if (StartsWith(data, "BM", 2)) return codecs::DecodeBmp(data.data(), data.size());
    return nullptr;
  } catch (const std::bad_alloc&) {
    return nullptr;
  }
}

bool IK5JpegFileSave(const std::string& path, const PackedBitmap* bitmap, int progressive, int quality) {
  if (!codecs::ValidForSave(bitmap)) return false;
  return codecs::SaveAtomically(
      path, [&](int fd) { return codecs::EncodeJpeg(fd, *bitmap, progressive != 0, quality); });
}

bool IK5JpegFileSaveRows(const std::string& path, int width, int height, const BYTE* rows, int progressive,
                         int quality) {
  if (!rows || !SaneImageSize(width, height)) return false;
  return codecs::SaveAtomically(
      path, [&](int fd) { return codecs::EncodeJpegRows(fd, width, height, rows, progressive != 0, quality); });
}

std::string IK5JpegFileWriteAside(const std::string& path, int width, int height, const BYTE* rows, int progressive,
                                  int quality, const std::atomic<bool>* cancel) {
  if (!rows || !SaneImageSize(width, height)) return {};
  return codecs::WriteAside(path, [&](int fd) {
    return codecs::EncodeJpegRows(fd, width, height, rows, progressive != 0, quality, cancel);
  });
}

bool IK5PutInPlace(const std::string& temporary, const std::string& path) {
  return !temporary.empty() && codecs::PutInPlace(temporary, path);
}

void IK5RemoveAside(const std::string& temporary) {
  if (!temporary.empty()) ::unlink(temporary.c_str());
}

bool IK5BmpFileSave(const std::string& path, const PackedBitmap* bitmap) {
  if (!codecs::ValidForSave(bitmap)) return false;
  return codecs::SaveAtomically(path, [&](int fd) { return codecs::EncodeBmp(fd, *bitmap); });
}

bool IK5PngFileSave(const std::string& path, const PackedBitmap* bitmap, int interlace) {
  if (!codecs::ValidForSave(bitmap)) return false;
  return codecs::SaveAtomically(path, [&](int fd) { return codecs::EncodePng(fd, *bitmap, interlace != 0); });
}

bool IK5TiffFileSave(const std::string& path, const PackedBitmap* bitmap, int compression) {
  if (!codecs::ValidForSave(bitmap)) return false;
  return codecs::SaveAtomically(path, [&](int fd) { return codecs::EncodeTiff(fd, *bitmap, compression == 5); });
}

}  // namespace platform
