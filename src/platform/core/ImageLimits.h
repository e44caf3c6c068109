#pragma once
// The largest picture any reader accepts. Files carry their own sizes, so a
// reader checks them against this before it allocates anything.
#include <cstdint>

namespace platform {

constexpr std::int64_t kMaxImagePixels = std::int64_t{1} << 28;

// True for a width and height of at least one pixel whose product stays
// within kMaxImagePixels.
constexpr bool SaneImageSize(std::int64_t width, std::int64_t height) {
  return width > 0 && height > 0 && width <= kMaxImagePixels && height <= kMaxImagePixels &&
         width * height <= kMaxImagePixels;
}

}  // namespace platform
