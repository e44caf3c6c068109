#include "platform/core/IK5.h"

#include <strings.h>
#include <sys/stat.h>
#include <cerrno>
#include <unistd.h>

#include <atomic>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <new>
#include <utility>

#include "platform/core/DeviceContext.h"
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

bool StartsWith(const BYTE* data, std::size_t size, const char* magic, std::size_t n) {
  return size >= n && std::memcmp(data, magic, n) == 0;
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

BitmapTarget::~BitmapTarget() { IK5FreeMemory(bitmap_); }

BYTE* BitmapTarget::Rows(const PictureHeader& header) {
  IK5FreeMemory(std::exchange(bitmap_, nullptr));
  bitmap_ = NewPackedBitmap(header.width, header.height);
  return bitmap_ ? bitmap_->Pixels() : nullptr;
}

BYTE* BitmapTarget::DecoderMemory(std::size_t bytes) {
  decoder_.reset();
  decoder_.reset(new BYTE[bytes == 0 ? 1 : bytes]);
  return decoder_.get();
}

PackedBitmap* BitmapTarget::Take() { return std::exchange(bitmap_, nullptr); }

Kind KindOf(const BYTE* data, std::size_t size) {
  if (StartsWith(data, size, "\xFF\xD8\xFF", 3)) return Kind::kJpeg;
  if (StartsWith(data, size, "\x89PNG\r\n\x1A\n", 8)) return Kind::kPng;
  if (StartsWith(data, size, "II*\0", 4) || StartsWith(data, size, "MM\0*", 4) ||
      StartsWith(data, size, "II+\0", 4) || StartsWith(data, size, "MM\0+", 4))
    return Kind::kTiff;
  if (StartsWith(data, size, "BM", 2)) return Kind::kBmp;
  return Kind::kNone;
}

bool Decode(const BYTE* data, std::size_t size, PixelTarget& target, Checkpoint* checkpoint) {
  switch (KindOf(data, size)) {
    case Kind::kJpeg:
      return DecodeJpeg(data, size, target, checkpoint);
    case Kind::kPng:
      return DecodePng(data, size, target, checkpoint);
    case Kind::kTiff:
      return DecodeTiff(data, size, target, checkpoint);
    case Kind::kBmp:
      return DecodeBmp(data, size, target, checkpoint);
    case Kind::kNone:
      break;
  }
  return false;
}

namespace {
bool ContainsNoCase(const char* text, const char* word) {
  const std::size_t n = std::strlen(word);
  for (; *text; ++text)
    if (::strncasecmp(text, word, n) == 0) return true;
  return false;
}
}  // namespace

bool NamesAllocationFailure(const char* message) {
  if (!message) return false;
  // libpng's and zlib's words, then libtiff's ("No space for LZW state
  // block", "Cannot allocate buffer", "Failed to allocate memory for ...").
  static const char* const kShortage[] = {"out of memory",   "insufficient memory", "not enough memory",
                                          "allocation failed", "no space for",      "no space to",
                                          "cannot allocate",   "failed to allocate", "unable to allocate"};
  for (const char* words : kShortage)
    if (ContainsNoCase(message, words)) return true;
  return false;
}

bool ValidForSave(const PackedBitmap* bitmap) {
  if (!bitmap || bitmap->BitsPerPixel() != 24) return false;
  const int w = bitmap->Width();
  const int h = bitmap->Height();
  if (!SaneImageSize(w, h)) return false;
  return bitmap->bytes.size() >= PackedBitmap::kHeaderSize + StrideOf(w) * static_cast<std::size_t>(h);
}

std::FILE* OpenStream(int fd, const char* mode) {
  const int copy = ::dup(fd);
  if (copy < 0) return nullptr;
  std::FILE* f = ::fdopen(copy, mode);
  if (!f) {
    // The caller tells a shortage of memory by errno.
    const int error = errno;
    ::close(copy);
    errno = error;
    return nullptr;
  }
  // Large blocks: a poster sheet is several megabytes.
  if (mode[0] == 'w') std::setvbuf(f, nullptr, _IOFBF, 1 << 18);
  return f;
}

bool CloseStream(std::FILE* stream) {
  const bool ok = std::ferror(stream) == 0;
  return std::fclose(stream) == 0 && ok;
}

// The name a save writes under beside its target: hidden, and after the
// target, so that one a killed run left tells what it was to be. The
// target's name is cut, at a character's start, where the whole would pass
// the longest name the folder takes.
static std::string AsideName(const std::filesystem::path& folder, const std::string& name) {
  constexpr char kTail[] = ".lumarc-save-XXXXXX";
  constexpr long kLinuxLongest = 255;  // bytes; one counting characters may report more
  long longest = ::pathconf(folder.c_str(), _PC_NAME_MAX);
  if (longest <= 0 || longest > kLinuxLongest) longest = kLinuxLongest;
  std::string head = name.empty() || name.front() == '.' ? name : "." + name;
  const long left = longest - static_cast<long>(sizeof kTail - 1);
  const std::size_t room = left > 0 ? static_cast<std::size_t>(left) : 0;
  if (head.size() > room) {
    std::size_t cut = room;
    while (cut > 0 && (static_cast<unsigned char>(head[cut]) & 0xC0) == 0x80) --cut;
    head.resize(cut);
  }
  return head + kTail;
}

std::string WriteAside(const std::string& path, const std::function<bool(int fd)>& write) {
  if (path.empty()) return {};
  const std::filesystem::path target(path);
  std::filesystem::path folder = target.parent_path();
  if (folder.empty()) folder = ".";
  std::string temp = (folder / AsideName(folder, target.filename().string())).string();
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
  std::vector<BYTE> data;
  if (!ReadWholeFile(path, data)) return nullptr;
  codecs::BitmapTarget target;
  if (!codecs::Decode(data.data(), data.size(), target, nullptr)) return nullptr;
  return target.Take();
}

std::size_t PictureHeader::RowsBytes() const {
  return codecs::StrideOf(width) * static_cast<std::size_t>(height < 0 ? 0 : height);
}

std::size_t PictureHeader::LoadBytes() const { return fileBytes + RowsBytes() + decodeBytes + decodeKeptBytes; }

bool IK5ReadHeader(const std::string& path, PictureHeader& header) {
  std::size_t size = 0;
  const int fd = OpenRegularFile(path, size);
  if (fd < 0) return false;
  PictureHeader read;
  read.fileBytes = size;
  // Enough for the magic numbers and the PNG and BMP headers.
  BYTE start[64];
  ssize_t got = 0;
  while ((got = ::pread(fd, start, sizeof start, 0)) < 0 && errno == EINTR) {
  }
  bool ok = false;
  // Short of memory here, the load itself will say so.
  try {
    const std::size_t n = got > 0 ? static_cast<std::size_t>(got) : 0;
    switch (codecs::KindOf(start, n)) {
      case codecs::Kind::kJpeg:
        ok = codecs::PeekJpeg(fd, read);
        break;
      case codecs::Kind::kPng:
        ok = codecs::PeekPng(start, n, read);
        break;
      case codecs::Kind::kTiff:
        ok = codecs::PeekTiff(fd, read);
        break;
      case codecs::Kind::kBmp:
        ok = codecs::PeekBmp(start, n, read);
        break;
      case codecs::Kind::kNone:
        break;
    }
  } catch (const std::bad_alloc&) {
    ok = false;
  }
  ::close(fd);
  if (ok) header = read;
  return ok;
}

namespace {

// Rows and the decoder's memory in the reader's, the rows' padding zeroed
// (the decoders write only the pixels), once the load is admitted.
class ScratchTarget : public codecs::PixelTarget {
 public:
  ScratchTarget(ScratchMemory& rows, ScratchMemory& decoder, const PictureReader::Admit& admit)
      : rows_(rows), decoder_(decoder), admit_(admit) {}
  BYTE* Rows(const PictureHeader& header) override {
    if (!SaneImageSize(header.width, header.height)) return nullptr;
    if (admit_ && !admit_(header.fileBytes, &header)) return nullptr;
    BYTE* rows = rows_.Reserve(header.RowsBytes());
    ZeroRowPadding(rows, header.width, header.height);
    width_ = header.width;
    height_ = header.height;
    return rows;
  }
  BYTE* DecoderMemory(std::size_t bytes) override { return decoder_.Reserve(bytes); }
  int width_ = 0, height_ = 0;

 private:
  ScratchMemory& rows_;
  ScratchMemory& decoder_;
  const PictureReader::Admit& admit_;
};

}  // namespace

bool PictureReader::Load(const std::string& path, Checkpoint* checkpoint, const Admit& admit) {
  width_ = height_ = 0;
  bool ok = false;
  // The idle work's error is raised whichever way the load ends (the read
  // stopped by it, the decode stopped by it, another error on the way):
  // the load ended because of it, and false would take the file for an
  // unreadable one.
  try {
    std::size_t size = 0;
    const auto admitFile = [&](std::size_t bytes) { return !admit || admit(bytes, nullptr); };
    if (ReadWholeFile(path, file_, size, admitFile, checkpoint)) {
      ScratchTarget target(rows_, decoder_, admit);
      ok = codecs::Decode(file_.Data(), size, target, checkpoint);
      if (ok) {
        width_ = target.width_;
        height_ = target.height_;
      }
    }
  } catch (...) {
    if (checkpoint) checkpoint->RethrowIdleError();
    throw;
  }
  if (checkpoint) checkpoint->RethrowIdleError();
  return ok;
}

void PictureReader::Release() {
  file_.Release();
  rows_.Release();
  decoder_.Release();
  width_ = height_ = 0;
}

bool IK5JpegFileSave(const std::string& path, const PackedBitmap* bitmap, int progressive, int quality) {
  if (!codecs::ValidForSave(bitmap)) return false;
  return codecs::SaveAtomically(
      path, [&](int fd) { return codecs::EncodeJpeg(fd, *bitmap, progressive != 0, quality); });
}

namespace {
// Runs an encode for a save, a shortage of memory it raises noted and
// taken as a failed write, so that the save removes what it wrote before
// the shortage is raised.
template <typename Encode>
bool NotingShortage(bool& shortOfMemory, const Encode& encode) {
  try {
    return encode();
  } catch (const std::bad_alloc&) {
    shortOfMemory = true;
    return false;
  }
}

void RaiseShortage(bool shortOfMemory, OnShortage onShortage) {
  if (shortOfMemory && onShortage == OnShortage::kRaise) throw std::bad_alloc();
}
}  // namespace

bool IK5JpegFileSaveRows(const std::string& path, int width, int height, const BYTE* rows, int progressive,
                         int quality, OnShortage onShortage) {
  if (!rows || !SaneImageSize(width, height)) return false;
  bool shortOfMemory = false;
  const bool saved = codecs::SaveAtomically(path, [&](int fd) {
    return NotingShortage(shortOfMemory,
                          [&] { return codecs::EncodeJpegRows(fd, width, height, rows, progressive != 0, quality); });
  });
  if (!saved) RaiseShortage(shortOfMemory, onShortage);
  return saved;
}

std::string IK5JpegFileWriteAside(const std::string& path, int width, int height, const BYTE* rows, int progressive,
                                  int quality, Checkpoint* checkpoint, OnShortage onShortage) {
  if (!rows || !SaneImageSize(width, height)) return {};
  bool shortOfMemory = false;
  std::string written = codecs::WriteAside(path, [&](int fd) {
    return NotingShortage(shortOfMemory, [&] {
      return codecs::EncodeJpegRows(fd, width, height, rows, progressive != 0, quality, checkpoint);
    });
  });
  if (written.empty()) RaiseShortage(shortOfMemory, onShortage);
  return written;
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
