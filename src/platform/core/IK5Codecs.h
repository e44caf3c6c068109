#pragma once
// Inside the image-file module: the decoders and encoders of each format and
// what they share. Not for use outside src/platform/core.
#include <atomic>
#include <cstddef>
#include <cstdio>
#include <functional>
#include <memory>
#include <string>

#include "platform/core/IK5.h"

namespace platform::codecs {

// A counted, zero-filled 24-bit packed bitmap; null when the size is not sane.
PackedBitmap* NewPackedBitmap(int width, int height);

// A bitmap the encoders accept: 24 bits, a sane size and all its rows present.
bool ValidForSave(const PackedBitmap* bitmap);
std::size_t StrideOf(int width);

// Where a decoder puts its picture and the memory of its own it keeps.
class PixelTarget {
 public:
  virtual ~PixelTarget() = default;
  // The memory of the bottom-up 24-bit rows of the picture the header
  // describes (its size and what its decode takes, as the header peek tells
  // it), StrideOf(width) bytes apart; asked once the header is read and
  // before anything is decoded. Null refuses the decode: no memory, or more
  // than the target allows. A decoder writes every pixel byte of every row;
  // the row padding is the target's. std::bad_alloc when the memory cannot
  // be had.
  virtual BYTE* Rows(const PictureHeader& header) = 0;
  // Memory of at least `bytes` bytes (the header's decodeKeptBytes) for the
  // decoder's own use until the decode ends; null or std::bad_alloc when it
  // cannot be had.
  virtual BYTE* DecoderMemory(std::size_t bytes) = 0;
};

// A fresh counted packed bitmap as the target, freed unless taken.
class BitmapTarget : public PixelTarget {
 public:
  ~BitmapTarget() override;
  BYTE* Rows(const PictureHeader& header) override;
  BYTE* DecoderMemory(std::size_t bytes) override;
  PackedBitmap* Take();

 private:
  PackedBitmap* bitmap_ = nullptr;
  std::unique_ptr<BYTE[]> decoder_;
};

// Decoders of a whole file in memory, into the target. False when the file
// cannot be read (damaged, truncated, of no kind they take, too large for
// the readers, refused by the target) and once the checkpoint stops them
// (looked at row by row, or band by band where the library hands out
// bands). When memory ran out, theirs or the library's, std::bad_alloc,
// once everything the library held is released. A file whose data falls
// short of the picture its header declares (as far as the format bounds
// what its data can hold) is refused before the target is asked for rows.
bool DecodeJpeg(const BYTE* data, std::size_t size, PixelTarget& target, Checkpoint* checkpoint);
bool DecodePng(const BYTE* data, std::size_t size, PixelTarget& target, Checkpoint* checkpoint);
bool DecodeTiff(const BYTE* data, std::size_t size, PixelTarget& target, Checkpoint* checkpoint);
bool DecodeBmp(const BYTE* data, std::size_t size, PixelTarget& target, Checkpoint* checkpoint);
// The kinds of file the decoders take, told by their first bytes.
enum class Kind { kNone, kJpeg, kPng, kTiff, kBmp };
Kind KindOf(const BYTE* data, std::size_t size);
// The decoder the content names (never the file name); false when none does.
bool Decode(const BYTE* data, std::size_t size, PixelTarget& target, Checkpoint* checkpoint);
// Whether a message of libpng or libtiff says that memory could not be had,
// rather than that the file is damaged or breaks a limit ("exceeds memory
// limits", "beyond the ... byte limit": a picture too large for a limit is
// no shortage of memory). Null says nothing.
bool NamesAllocationFailure(const char* message);

// What a file's header says, read from its start (a file descriptor at
// offset 0, which the readers may move): its size and what its decode holds
// beside the file and the rows. False when the header cannot be read, and,
// as the decoders find it, when the file is too short for the picture it
// declares.
bool PeekJpeg(int fd, PictureHeader& header);
bool PeekTiff(int fd, PictureHeader& header);
// PNG and BMP from the first bytes of the file.
bool PeekPng(const BYTE* data, std::size_t size, PictureHeader& header);
bool PeekBmp(const BYTE* data, std::size_t size, PictureHeader& header);

// Encoders into an open file descriptor, which they leave open. The JPEG
// encoders raise std::bad_alloc when their stream or libjpeg runs short of
// memory, once libjpeg has let go of everything.
bool EncodeJpeg(int fd, const PackedBitmap& bitmap, bool progressive, int quality);
// The same from bottom-up rows padded to 4 bytes, not held in a packed bitmap.
// Ends early, false, once the checkpoint (passed every row) stops it.
bool EncodeJpegRows(int fd, int width, int height, const BYTE* rows, bool progressive, int quality,
                    Checkpoint* checkpoint = nullptr);
bool EncodePng(int fd, const PackedBitmap& bitmap, bool interlace);
bool EncodeTiff(int fd, const PackedBitmap& bitmap, bool packBits);
bool EncodeBmp(int fd, const PackedBitmap& bitmap);

// A stdio stream on a duplicate of fd, for writing ("wb", in large blocks)
// or reading ("rb"); closing it leaves fd open. Null on failure, errno
// telling why.
std::FILE* OpenStream(int fd, const char* mode = "wb");
// Closes the stream; false when anything written through it was lost.
bool CloseStream(std::FILE* stream);

// Writes path through a temporary file in the same folder, renamed over path
// only when write returned true and, when a file is replaced, the data
// reached the disk.
bool SaveAtomically(const std::string& path, const std::function<bool(int fd)>& write);
// Its two halves: the temporary file written (its name; empty, with nothing
// left behind, when write failed), and the temporary renamed over path
// (removed when that fails).
std::string WriteAside(const std::string& path, const std::function<bool(int fd)>& write);
bool PutInPlace(const std::string& temporary, const std::string& path);

}  // namespace platform::codecs
