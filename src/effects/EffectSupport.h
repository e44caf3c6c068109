#pragma once
// Small helpers shared by the effect families: pixel addressing, the angle
// conversion and the constants the effects use.
#include <cstddef>

#include "image/RkImage.h"
#include "platform/core/Clamp.h"
#include "platform/core/Random.h"
#include "platform/core/RowService.h"

// An AVX2 copy of a hot loop beside the plain one, chosen when the program
// loads. ThreadSanitizer's runtime is not up yet when the loader picks the
// copy, and its instrumented chooser crashes there: its build keeps the
// plain loop only.
#if defined(__SANITIZE_THREAD__)
#define LUMARC_AVX2_CLONES
#else
#define LUMARC_AVX2_CLONES __attribute__((target_clones("avx2", "default")))
#endif

namespace effects {

// Pi as the effects use it.
constexpr double kPi = 3.14159265358979;

// Degrees to radians, multiplied in this order.
inline double DegToRad(double degrees) { return degrees * 3.14159265358979 * 0.005555555555555556; }

// Byte offset of pixel (x, buffer row y) in a layer of the given stride.
inline std::size_t PixelOffset(std::size_t stride, int x, int y) {
  return stride * static_cast<std::size_t>(y) + static_cast<std::size_t>(x) * 3;
}

inline bool Inside(const CRkImage& img, int x, int y) {
  return x >= 0 && x < img.width && y >= 0 && y < img.height;
}

}  // namespace effects
