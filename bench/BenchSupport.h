#pragma once
// What the effect benchmarks share: the picture size, a repeatable
// photo-like picture built row by row, the timing of one call and the
// milliseconds-per-megapixel counter.
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstddef>
#include <cstdint>
#include <memory>

#include "image/RkImage.h"

namespace bench {

constexpr int kWidth = 4000;
constexpr int kHeight = 3000;
constexpr double kMegapixels = kWidth * static_cast<double>(kHeight) / 1e6;

// The pictures' own noise: a linear congruential generator with a fixed
// seed, apart from the program's generator (whose state the effects use).
class Noise {
 public:
  std::uint32_t Next() {
    state_ = state_ * 1664525u + 1013904223u;
    return state_;
  }

 private:
  std::uint32_t state_ = 12345;
};

// A kWidth x kHeight picture whose background pixel (x, buffer row y) is
// set by fill(x, y, noise, pixel), rows from the bottom, each from the left;
// there is no record.
template <typename Fill>
std::unique_ptr<CRkImage> MakePicture(Fill fill) {
  auto img = std::make_unique<CRkImage>(kWidth, kHeight, 0, 0, 0);
  const std::size_t stride = img->Stride();
  Noise noise;
  for (int y = 0; y < kHeight; ++y) {
    BYTE* row = img->backPixels.get() + stride * static_cast<std::size_t>(y);
    for (int x = 0; x < kWidth; ++x) fill(x, y, noise, row + 3 * static_cast<std::size_t>(x));
  }
  return img;
}

// Seconds one call of fn takes.
template <typename Fn>
double Seconds(Fn fn) {
  const auto start = std::chrono::steady_clock::now();
  fn();
  return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

// The ms_per_MP counter: milliseconds per megapixel of one call, from the
// seconds of all timed calls.
inline void SetMsPerMegapixel(benchmark::State& state, double seconds) {
  state.counters["ms_per_MP"] = seconds * 1000.0 / static_cast<double>(state.iterations()) / kMegapixels;
}

}  // namespace bench
