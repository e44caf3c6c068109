#pragma once
// Inside the image-file module: the decoders and encoders of each format and
// what they share. Not for use outside src/platform/core.
#include <atomic>
#include <cstddef>
#include <cstdio>
#include <functional>
#include <string>

#include "platform/core/IK5.h"

namespace platform::codecs {

// A counted, zero-filled 24-bit packed bitmap; null when the size is not sane.
PackedBitmap* NewPackedBitmap(int width, int height);

// A bitmap the encoders accept: 24 bits, a sane size and all its rows present.
bool ValidForSave(const PackedBitmap* bitmap);
std::size_t StrideOf(int width);

// Decoders of a whole file in memory. Null on any failure.
PackedBitmap* DecodeJpeg(const BYTE* data, std::size_t size);
PackedBitmap* DecodePng(const BYTE* data, std::size_t size);
PackedBitmap* DecodeTiff(const BYTE* data, std::size_t size);
PackedBitmap* DecodeBmp(const BYTE* data, std::size_t size);

// Encoders into an open file descriptor, which they leave open.
bool EncodeJpeg(int fd, const PackedBitmap& bitmap, bool progressive, int quality);
// The same from bottom-up rows padded to 4 bytes, not held in a packed bitmap.
// Ends early, false, once cancel is set.
bool EncodeJpegRows(int fd, int width, int height, const BYTE* rows, bool progressive, int quality,
                    const std::atomic<bool>* cancel = nullptr);
bool EncodePng(int fd, const PackedBitmap& bitmap, bool interlace);
bool EncodeTiff(int fd, const PackedBitmap& bitmap, bool packBits);
bool EncodeBmp(int fd, const PackedBitmap& bitmap);

// A stdio stream on a duplicate of fd; closing it leaves fd open. Null on failure.
std::FILE* OpenStream(int fd);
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
