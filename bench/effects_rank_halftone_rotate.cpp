// Rank filter, error diffusion and quarter turn on a 4000 x 3000 picture.
// The "ms_per_MP" counter gives milliseconds per megapixel of the picture.
#include <benchmark/benchmark.h>

#include <cstring>
#include <memory>

#include "BenchSupport.h"
#include "image/RkImage.h"

namespace {

using bench::kHeight;
using bench::kWidth;

// A photo-like picture: smooth gradients with some texture, so that the
// rank windows and the diffusion see varied values.
std::unique_ptr<CRkImage> MakePicture() {
  auto img = bench::MakePicture([](int x, int y, bench::Noise& noise, BYTE* p) {
    const int n = static_cast<int>(noise.Next() >> 28) - 8;
    p[0] = static_cast<BYTE>((x * 255 / kWidth + n) & 255);
    p[1] = static_cast<BYTE>((y * 255 / kHeight + n) & 255);
    p[2] = static_cast<BYTE>(((x + y) / 28 + n) & 255);
  });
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

// Times fn on the picture, each call with a fresh record made outside the
// timing.
template <typename Fn>
void TimeOnFreshRecord(benchmark::State& state, Fn fn) {
  CRkImage& img = Picture();
  double seconds = 0;
  for (auto _ : state) {
    state.PauseTiming();
    ResetRecord(img);
    state.ResumeTiming();
    seconds += bench::Seconds([&] { fn(img); });
    benchmark::DoNotOptimize(img.recordPixels.get());
  }
  bench::SetMsPerMegapixel(state, seconds);
}

void BM_RankFilterMedian7x7(benchmark::State& state) {
  CRkImage& img = Picture();
  ResetRecord(img);
  double seconds = 0;
  for (auto _ : state) {
    seconds += bench::Seconds([&] { img.RankFilter(3, 24); });
    benchmark::DoNotOptimize(img.recordPixels.get());
  }
  bench::SetMsPerMegapixel(state, seconds);
}
BENCHMARK(BM_RankFilterMedian7x7)->Unit(benchmark::kMillisecond);

void BM_MonoErrorDiffusion(benchmark::State& state) {
  TimeOnFreshRecord(state, [](CRkImage& img) { img.PrintMonoErrorDiffusion(); });
}
BENCHMARK(BM_MonoErrorDiffusion)->Unit(benchmark::kMillisecond);

void BM_ColorErrorDiffusion(benchmark::State& state) {
  TimeOnFreshRecord(state, [](CRkImage& img) { img.PrintColorErrorDiffusion(); });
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
    seconds += bench::Seconds([&] { img.Rotate90CW(); });
    benchmark::DoNotOptimize(img.recordPixels.get());
  }
  bench::SetMsPerMegapixel(state, seconds);
  ResetRecord(img);
}
BENCHMARK(BM_Rotate90CW)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
