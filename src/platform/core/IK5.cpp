#include "platform/core/IK5.h"

#include <cstring>

namespace platform {
namespace {
int g_live = 0;

void PutLE32(BYTE* p, std::uint32_t v) {
  p[0] = static_cast<BYTE>(v);
  p[1] = static_cast<BYTE>(v >> 8);
  p[2] = static_cast<BYTE>(v >> 16);
  p[3] = static_cast<BYTE>(v >> 24);
}
}  // namespace

int IK5LiveBitmaps() { return g_live; }

PackedBitmap* IK5CreateImage(int width, int height, int bitsPerPixel, int red, int green, int blue) {
  if (width <= 0 || height <= 0 || bitsPerPixel != 24) return nullptr;
  const std::size_t stride = (static_cast<std::size_t>(width) * 24 + 31) / 8 & ~static_cast<std::size_t>(3);
  auto* bmp = new PackedBitmap;
  bmp->bytes.assign(PackedBitmap::kHeaderSize + stride * static_cast<std::size_t>(height), 0);
  BYTE* h = bmp->bytes.data();
  PutLE32(h, 40);
  PutLE32(h + 4, static_cast<std::uint32_t>(width));
  PutLE32(h + 8, static_cast<std::uint32_t>(height));
  h[12] = 1;
  h[14] = 24;
  PutLE32(h + 20, static_cast<std::uint32_t>(stride * static_cast<std::size_t>(height)));
  for (int y = 0; y < height; ++y) {
    BYTE* row = bmp->Pixels() + stride * static_cast<std::size_t>(y);
    for (int x = 0; x < width; ++x) {
      row[3 * x] = static_cast<BYTE>(blue);
      row[3 * x + 1] = static_cast<BYTE>(green);
      row[3 * x + 2] = static_cast<BYTE>(red);
    }
  }
  ++g_live;
  return bmp;
}

void IK5FreeMemory(PackedBitmap* bitmap) {
  if (!bitmap) return;
  --g_live;
  delete bitmap;
}

}  // namespace platform
