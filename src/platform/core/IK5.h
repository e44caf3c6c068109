#pragma once
// Our image-file module, in place of the vendor libraries the program once
// loaded: pictures travel between files and a packed bitmap, a 40-byte bitmap
// information header (width at byte 4, height at 8, bits per pixel at 14)
// followed by bottom-up 24-bit rows padded to 4 bytes.
#include <cstddef>
#include <vector>

#include "platform/core/Types.h"

namespace platform {

struct PackedBitmap {
  std::vector<BYTE> bytes;  // header + rows
  BYTE* Pixels() { return bytes.data() + kHeaderSize; }
  const BYTE* Pixels() const { return bytes.data() + kHeaderSize; }
  static constexpr std::size_t kHeaderSize = 40;
};

// Number of packed bitmaps created and not yet freed (tests check that each is
// released exactly once).
int IK5LiveBitmaps();

// A packed 24-bit bitmap of width x height, every pixel (r, g, b) as given.
PackedBitmap* IK5CreateImage(int width, int height, int bitsPerPixel, int red, int green, int blue);
void IK5FreeMemory(PackedBitmap* bitmap);

}  // namespace platform
