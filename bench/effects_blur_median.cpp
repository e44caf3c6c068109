// Gaussian blur and the 3 x 3 median on a 4000 x 3000 picture. The counter
// ms_per_MP is the time of one call divided by the picture's megapixels.
#include <benchmark/benchmark.h>

#include <cstring>
#include <memory>

#include "BenchSupport.h"
#include "image/RkImage.h"

namespace {

std::unique_ptr<CRkImage> MakePicture() {
  // A smooth gradient with some noise, like a photograph.
  auto img = bench::MakePicture([](int x, int y, bench::Noise& noise, BYTE* p) {
    const int n = static_cast<int>(noise.Next() >> 28);
    p[0] = static_cast<BYTE>((x / 16 + n) & 0xFF);
    p[1] = static_cast<BYTE>((y / 12 + n) & 0xFF);
    p[2] = static_cast<BYTE>(((x + y) / 28 + n) & 0xFF);
  });
  img->recordPixels = img->NewLayer();
  return img;
}

// Times one call as the iteration's time and adds it to the seconds.
template <typename Fn>
void TimeCall(benchmark::State& state, double& seconds, Fn fn) {
  const double s = bench::Seconds(fn);
  state.SetIterationTime(s);
  seconds += s;
}

void BM_GaussianBlur(benchmark::State& state) {
  auto img = MakePicture();
  const std::size_t size = img->LayerSize();
  std::unique_ptr<BYTE[]> source(new BYTE[size]);
  std::memcpy(source.get(), img->backPixels.get(), size);
  const double sigma = static_cast<double>(state.range(0));
  double seconds = 0;
  for (auto _ : state) {
    // The blur leaves its horizontal pass in the background: restore it.
    std::memcpy(img->backPixels.get(), source.get(), size);
    TimeCall(state, seconds, [&] { img->GaussianBlur(sigma); });
    benchmark::DoNotOptimize(img->recordPixels.get());
  }
  bench::SetMsPerMegapixel(state, seconds);
}
BENCHMARK(BM_GaussianBlur)->Arg(3)->Arg(10)->Arg(30)->Arg(100)->Unit(benchmark::kMillisecond)->UseManualTime();

void BM_RemoveNoise(benchmark::State& state) {
  auto img = MakePicture();
  double seconds = 0;
  for (auto _ : state) {
    TimeCall(state, seconds, [&] { img->RemoveNoise(); });
    benchmark::DoNotOptimize(img->recordPixels.get());
  }
  bench::SetMsPerMegapixel(state, seconds);
}
BENCHMARK(BM_RemoveNoise)->Unit(benchmark::kMillisecond)->UseManualTime();

}  // namespace

BENCHMARK_MAIN();
