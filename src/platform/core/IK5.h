#pragma once
// Our image-file module, in place of the vendor libraries the program once
// loaded: pictures travel between files and a packed bitmap, a 40-byte bitmap
// information header (width at byte 4, height at 8, bits per pixel at 14)
// followed by bottom-up 24-bit rows padded to 4 bytes, pixels blue, green, red.
#include <atomic>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "platform/core/Checkpoint.h"
#include "platform/core/OnShortage.h"
#include "platform/core/ScratchMemory.h"
#include "platform/core/Types.h"

namespace platform {

struct PackedBitmap {
  std::vector<BYTE> bytes;  // header + rows
  BYTE* Pixels() { return bytes.data() + kHeaderSize; }
  const BYTE* Pixels() const { return bytes.data() + kHeaderSize; }
  std::int32_t Width() const { return ReadLE32(4); }
  std::int32_t Height() const { return ReadLE32(8); }
  int BitsPerPixel() const { return bytes.size() < 16 ? 0 : bytes[14] | bytes[15] << 8; }
  static constexpr std::size_t kHeaderSize = 40;

 private:
  std::int32_t ReadLE32(std::size_t at) const {
    if (bytes.size() < at + 4) return 0;
    return static_cast<std::int32_t>(static_cast<std::uint32_t>(bytes[at]) | static_cast<std::uint32_t>(bytes[at + 1]) << 8 |
                                     static_cast<std::uint32_t>(bytes[at + 2]) << 16 |
                                     static_cast<std::uint32_t>(bytes[at + 3]) << 24);
  }
};

// Nothing to load any more; kept so start-up and exit read as before.
void LoadIK5Libraries();
void UnloadIK5Libraries();

// Number of packed bitmaps created and not yet freed (tests check that each is
// released exactly once).
int IK5LiveBitmaps();

// A packed 24-bit bitmap of width x height, every pixel (r, g, b) as given;
// null for a size of no pixels or beyond the readers' limit.
PackedBitmap* IK5CreateImage(int width, int height, int bitsPerPixel, int red, int green, int blue);
void IK5FreeMemory(PackedBitmap* bitmap);

// Decodes a JPEG, PNG, TIFF or BMP file, recognised by its first bytes, into a
// 24-bit packed bitmap. Grey, palette, CMYK, 16-bit and alpha pictures arrive
// as 24-bit colour (alpha over white). Null when the path names no regular
// file or it cannot be read, when the file is damaged or truncated (a JPEG
// whose coded data is cut short or unreadable is refused, not filled with
// grey, even when an end marker closes it), or when the picture is larger
// than the readers accept. When memory runs out (ours or the decoding
// library's), std::bad_alloc, with nothing left held.
PackedBitmap* IK5FileLoad(const std::string& path);

// What a picture file's header says, read before it is decoded.
struct PictureHeader {
  int width = 0;
  int height = 0;
  std::size_t fileBytes = 0;    // the file, read whole to be decoded
  std::size_t decodeBytes = 0;  // what the decoder holds on the way, beside the file and the rows
  // What the decoder holds in memory its reader keeps for the next picture
  // (a progressive JPEG's coefficients, a TIFF's band of RGBA pixels).
  std::size_t decodeKeptBytes = 0;
  // The most a load into fresh memory holds: the file, the picture's
  // 24-bit rows and the decoder's own.
  std::size_t LoadBytes() const;
  std::size_t RowsBytes() const;
};
// The header of the file at path as IK5FileLoad would decode it: false when
// path names no regular file or no header the decoders take can be read,
// and when memory runs out on the way (the load itself will say so).
// Only the start of a file is read (as much as its header takes).
bool IK5ReadHeader(const std::string& path, PictureHeader& header);

// Decodes picture after picture as IK5FileLoad does, into memory kept from
// one to the next, as a worker that loads tile after tile wants: once the
// largest picture has passed, no fresh page is touched.
class PictureReader {
 public:
  // Asked before a load takes memory, with what it is found to take: the
  // file's length once the file is open (header null), then the whole
  // header once the decoder has read it. False ends the load.
  using Admit = std::function<bool(std::size_t fileBytes, const PictureHeader* header)>;
  // False when the file cannot be loaded (as IK5FileLoad's null), when
  // admit refuses it, or once the checkpoint stops it (looked at as the
  // file is read and row by row, or band by band, as it is decoded); the
  // rows are then undefined. An error of the checkpoint's idle work is
  // raised once the decoder has returned. When memory runs out (the
  // reader's, the decoder's or the library's), std::bad_alloc: the rows are
  // undefined, and the reader loads the next picture as ever.
  bool Load(const std::string& path, Checkpoint* checkpoint = nullptr, const Admit& admit = nullptr);
  // Gives back the memory kept between pictures (file, rows, decoder), as a
  // caller short of memory may want before it loads again.
  void Release();
  int Width() const { return width_; }
  int Height() const { return height_; }
  // The picture's bottom-up rows, padded to 4 bytes with zeros.
  const BYTE* Rows() const { return rows_.Data(); }
  // The bytes kept between pictures: for the file, the rows and the decoder.
  std::size_t FileCapacity() const { return file_.Capacity(); }
  std::size_t RowsCapacity() const { return rows_.Capacity(); }
  std::size_t DecoderCapacity() const { return decoder_.Capacity(); }
  std::size_t Held() const { return file_.Capacity() + rows_.Capacity() + decoder_.Capacity(); }
 private:
  ScratchMemory file_;
  ScratchMemory rows_;
  ScratchMemory decoder_;
  int width_ = 0;
  int height_ = 0;
};

// Each save writes a temporary file beside the target and puts it in the
// target's place only when everything was written, so a failed save leaves an
// existing file as it was. True when the file was written.
// JPEG: quality 0..100; chroma at full resolution from quality 90, halved in
// both directions below; baseline unless progressive is non-zero.
bool IK5JpegFileSave(const std::string& path, const PackedBitmap* bitmap, int progressive, int quality);
// The same file from a picture's bottom-up rows (padded to 4 bytes) where they
// lie, without copying them into a packed bitmap first (large poster sheets).
// An encode short of memory does as onShortage says.
bool IK5JpegFileSaveRows(const std::string& path, int width, int height, const BYTE* rows, int progressive,
                         int quality, OnShortage onShortage = OnShortage::kSayFalse);
// The same save in two steps, for files that must appear in a set order: the
// file written under a temporary name beside path (the name is returned;
// empty, with nothing left behind, when it could not be written), then put
// in path's place (false, the temporary removed, when it cannot be), or
// removed. The bytes are those IK5JpegFileSaveRows writes. Once the
// checkpoint (passed every row) stops it, the encode ends and leaves
// nothing behind; an encode short of memory does as onShortage says.
std::string IK5JpegFileWriteAside(const std::string& path, int width, int height, const BYTE* rows, int progressive,
                                  int quality, Checkpoint* checkpoint = nullptr,
                                  OnShortage onShortage = OnShortage::kSayFalse);
bool IK5PutInPlace(const std::string& temporary, const std::string& path);
void IK5RemoveAside(const std::string& temporary);
bool IK5BmpFileSave(const std::string& path, const PackedBitmap* bitmap);
// PNG: a non-zero interlace writes Adam7.
bool IK5PngFileSave(const std::string& path, const PackedBitmap* bitmap, int interlace);
// TIFF: compression 5 is PackBits, anything else none.
bool IK5TiffFileSave(const std::string& path, const PackedBitmap* bitmap, int compression);

}  // namespace platform
