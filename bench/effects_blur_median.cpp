// Gaussian blur and the 3 x 3 median on a 4000 x 3000 picture. The counter
// ms_per_MP is the time of one call divided by the picture's megapixels.
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstring>
#include <memory>

#include "image/RkImage.h"

namespace {

constexpr int kWidth = 4000;
constexpr int kHeight = 3000;
constexpr double kMegapixels = kWidth * static_cast<double>(kHeight) / 1e6;

std::unique_ptr<CRkImage> MakePicture() {
  auto img = std::make_unique<CRkImage>(kWidth, kHeight, 0, 0, 0);
  // A smooth gradient with some noise, like a photograph.
  std::uint32_t state = 12345;
  const std::size_t stride = img->Stride();
  for (int y = 0; y < kHeight; ++y) {
    BYTE* row = img->backPixels.get() + stride * static_cast<std::size_t>(y);
    for (int x = 0; x < kWidth; ++x) {
      state = state * 1664525u + 1013904223u;
      const int noise = static_cast<int>(state >> 28);
      row[3 * x] = static_cast<BYTE>((x / 16 + noise) & 0xFF);
      row[3 * x + 1] = static_cast<BYTE>((y / 12 + noise) & 0xFF);
      row[3 * x + 2] = static_cast<BYTE>(((x + y) / 28 + noise) & 0xFF);
    }
  }
  img->recordPixels = img->NewLayer();
  return img;
}

// Times one call and adds its milliseconds per megapixel to the running sum.
template <typename Fn>
void TimeCall(benchmark::State& state, double& msPerMp, Fn fn) {
  const auto start = std::chrono::steady_clock::now();
  fn();
  const std::chrono::duration<double> elapsed = std::chrono::steady_clock::now() - start;
  state.SetIterationTime(elapsed.count());
  msPerMp += elapsed.count() * 1000.0 / kMegapixels;
}

void BM_GaussianBlur(benchmark::State& state) {
  auto img = MakePicture();
  const std::size_t size = img->LayerSize();
  std::unique_ptr<BYTE[]> source(new BYTE[size]);
  std::memcpy(source.get(), img->backPixels.get(), size);
  const double sigma = static_cast<double>(state.range(0));
  double msPerMp = 0;
  for (auto _ : state) {
    // The blur leaves its horizontal pass in the background: restore it.
    std::memcpy(img->backPixels.get(), source.get(), size);
    TimeCall(state, msPerMp, [&] { img->GaussianBlur(sigma); });
    benchmark::DoNotOptimize(img->recordPixels.get());
  }
  state.counters["ms_per_MP"] = benchmark::Counter(msPerMp, benchmark::Counter::kAvgIterations);
}
BENCHMARK(BM_GaussianBlur)->Arg(3)->Arg(10)->Arg(30)->Arg(100)->Unit(benchmark::kMillisecond)->UseManualTime();

void BM_RemoveNoise(benchmark::State& state) {
  auto img = MakePicture();
  double msPerMp = 0;
  for (auto _ : state) {
    TimeCall(state, msPerMp, [&] { img->RemoveNoise(); });
    benchmark::DoNotOptimize(img->recordPixels.get());
  }
  state.counters["ms_per_MP"] = benchmark::Counter(msPerMp, benchmark::Counter::kAvgIterations);
}
BENCHMARK(BM_RemoveNoise)->Unit(benchmark::kMillisecond)->UseManualTime();

}  // namespace

BENCHMARK_MAIN();
