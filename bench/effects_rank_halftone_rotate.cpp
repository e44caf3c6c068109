// Rank filter, error diffusion and quarter turn on a 4000 x 3000 picture.
// The "ms_per_MP" counter gives milliseconds per megapixel of the picture.
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstring>
#include <memory>

#include "image/RkImage.h"

namespace {

constexpr int kWidth = 4000;
constexpr int kHeight = 3000;
constexpr double kMegapixels = kWidth * static_cast<double>(kHeight) / 1e6;

// A photo-like picture: smooth gradients with some texture, so that the
// rank windows and the diffusion see varied values.
std::unique_ptr<CRkImage> MakePicture() {
  auto img = std::make_unique<CRkImage>(kWidth, kHeight, 0, 0, 0);
  const std::size_t stride = img->Stride();
  std::uint32_t state = 12345;
  for (int y = 0; y < kHeight; ++y) {
    BYTE* row = img->backPixels.get() + stride * static_cast<std::size_t>(y);
    for (int x = 0; x < kWidth; ++x) {
      state = state * 1664525u + 1013904223u;
      const int noise = static_cast<int>(state >> 28) - 8;
      row[3 * x] = static_cast<BYTE>((x * 255 / kWidth + noise) & 255);
      row[3 * x + 1] = static_cast<BYTE>((y * 255 / kHeight + noise) & 255);
      row[3 * x + 2] = static_cast<BYTE>(((x + y) / 28 + noise) & 255);
    }
  }
  img->bytesPerPixel = 3;
  return img;
}

CRkImage& Picture() {
  static std::unique_ptr<CRkImage> img = MakePicture();
  return *img;
}

// Record equal to the picture, as the filter commands leave it.
void ResetRecord(CRkImage& img) {
  img.width = kWidth;
  img.height = kHeight;
  img.recordPixels = img.NewLayer();
  std::memcpy(img.recordPixels.get(), img.backPixels.get(), img.LayerSize());
}

// Milliseconds per megapixel of the timed part (the counter shows a plain
// number; the timings exclude the paused set-up).
void SetCounter(benchmark::State& state, double seconds) {
  state.counters["ms_per_MP"] = seconds * 1000.0 / static_cast<double>(state.iterations()) / kMegapixels;
}

using Clock = std::chrono::steady_clock;
double Seconds(Clock::time_point from) { return std::chrono::duration<double>(Clock::now() - from).count(); }

void BM_RankFilterMedian7x7(benchmark::State& state) {
  CRkImage& img = Picture();
  ResetRecord(img);
  double seconds = 0;
  for (auto _ : state) {
    const auto t0 = Clock::now();
    img.RankFilter(3, 24);
    seconds += Seconds(t0);
    benchmark::DoNotOptimize(img.recordPixels.get());
  }
  SetCounter(state, seconds);
}
BENCHMARK(BM_RankFilterMedian7x7)->Unit(benchmark::kMillisecond);

void BM_MonoErrorDiffusion(benchmark::State& state) {
  CRkImage& img = Picture();
  double seconds = 0;
  for (auto _ : state) {
    state.PauseTiming();
    ResetRecord(img);
    state.ResumeTiming();
    const auto t0 = Clock::now();
    img.PrintMonoErrorDiffusion();
    seconds += Seconds(t0);
    benchmark::DoNotOptimize(img.recordPixels.get());
  }
  SetCounter(state, seconds);
}
BENCHMARK(BM_MonoErrorDiffusion)->Unit(benchmark::kMillisecond);

void BM_ColorErrorDiffusion(benchmark::State& state) {
  CRkImage& img = Picture();
  double seconds = 0;
  for (auto _ : state) {
    state.PauseTiming();
    ResetRecord(img);
    state.ResumeTiming();
    const auto t0 = Clock::now();
    img.PrintColorErrorDiffusion();
    seconds += Seconds(t0);
    benchmark::DoNotOptimize(img.recordPixels.get());
  }
  SetCounter(state, seconds);
}
BENCHMARK(BM_ColorErrorDiffusion)->Unit(benchmark::kMillisecond);

void BM_Rotate90CW(benchmark::State& state) {
  CRkImage& img = Picture();
  double seconds = 0;
  for (auto _ : state) {
    state.PauseTiming();
    img.width = kWidth;
    img.height = kHeight;
    state.ResumeTiming();
    const auto t0 = Clock::now();
    img.Rotate90CW();
    seconds += Seconds(t0);
    benchmark::DoNotOptimize(img.recordPixels.get());
  }
  SetCounter(state, seconds);
  ResetRecord(img);
}
BENCHMARK(BM_Rotate90CW)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
