// Light diffusion, the sorted-glass regions and the random polygon mosaics on
// a 4000 x 3000 picture.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <memory>

#include "BenchSupport.h"
#include "effects/EffectSupport.h"
#include "image/RkImage.h"

namespace {

using bench::kHeight;
using bench::kWidth;

// A photo-like picture: smooth gradients with a fine texture, and small
// saturated highlights on about 1 % of the pixels (the light diffusion's
// default threshold of 255 picks those).
std::unique_ptr<CRkImage> MakePicture() {
  // The noise starts from a fixed seed, so every run builds the same picture, filled row by row in
  // buffer order from the bottom.
  auto img = bench::MakePicture([](int x, int y, bench::Noise& noise, BYTE* p) {
    // The top eight bits of the noise taken mod 24 give a texture of 0 to 23 levels.
    const int n = static_cast<int>((noise.Next() >> 24) % 24);
    // The gradients stay below 250: x * 200 / 4000 is at most 199 and with n at most 222, while
    // the blue channel reaches at most 99 + 46 = 145, so only the highlights hold 255.
    p[0] = static_cast<BYTE>((x * 200 / kWidth + n) % 250);
    p[1] = static_cast<BYTE>((y * 200 / kHeight + n) % 250);
    p[2] = static_cast<BYTE>(((x + y) * 100 / (kWidth + kHeight) + 2 * n) % 250);
    // Highlights: 3 x 3 blocks on a sparse grid.
    if ((x / 3) % 10 == 0 && (y / 3) % 10 == 0) p[0] = p[1] = p[2] = 255;
  });
  // The record starts equal to the background; the over layer is only the way there and is freed
  // after.
  img->CopyBackgroundToOver();
  img->CopyOverToRecord();
  img->FreeOver();
  return img;
}

// The picture is made once, on the first call, and shared by every benchmark; nothing restores it
// between calls.
CRkImage& Picture() {
  static std::unique_ptr<CRkImage> img = MakePicture();
  return *img;
}

template <typename Fn>
void Run(benchmark::State& state, Fn fn) {
  CRkImage& img = Picture();
  for (auto _ : state) {
    fn(img);
    benchmark::DoNotOptimize(img.recordPixels.get());
  }
  // Each iteration counts its 4000 x 3000 = 12,000,000 pixels, so the reported rate is pixels per
  // second.
  state.SetItemsProcessed(state.iterations() * static_cast<std::int64_t>(kWidth) * kHeight);
}

void BM_DiffuseCloud(benchmark::State& s) {
  Run(s, [](CRkImage& i) { i.DiffuseCloud(20, 255); });
}
void BM_DiffuseLine(benchmark::State& s) {
  Run(s, [](CRkImage& i) { i.DiffuseLine(20, 0.0, 255); });
}
void BM_DiffuseCross(benchmark::State& s) {
  // The angles are given in degrees and turned into radians.
  Run(s, [](CRkImage& i) { i.DiffuseCross(20, effects::DegToRad(45), effects::DegToRad(-45), 255); });
}
void BM_DiffuseSnow(benchmark::State& s) {
  Run(s, [](CRkImage& i) {
    i.DiffuseSnow(20, effects::DegToRad(-30), effects::DegToRad(30), effects::DegToRad(90), 255);
  });
}
void BM_DiffuseCloudRadius150(benchmark::State& s) {
  Run(s, [](CRkImage& i) { i.DiffuseCloud(150, 255); });
}

void BM_GlassTriangles(benchmark::State& s) {
  Run(s, [](CRkImage& i) { i.GlassEffectTriangles(10, 10); });
}
void BM_GlassDiamonds(benchmark::State& s) {
  Run(s, [](CRkImage& i) { i.GlassEffectDiamonds(10, 10); });
}
void BM_GlassHexagons(benchmark::State& s) {
  Run(s, [](CRkImage& i) { i.GlassEffectHexagons(10, 10); });
}
void BM_SquarePyramid(benchmark::State& s) {
  Run(s, [](CRkImage& i) { i.SquarePyramid(40, 40, 20, 20); });
}

// The dialog's default fineness: (min / 25 + min / 2) / 2 = 810 columns,
// 810 x 3000 / 4000 = 607 rows; and its finest and coarsest ends.
void BM_RandomTriangles(benchmark::State& s) {
  const int n = static_cast<int>(s.range(0));
  // The rows keep the picture's 4 : 3 shape by integer division: 810 columns give 607 rows, 120
  // give 90, 1500 give 1125.
  Run(s, [n](CRkImage& i) { i.MosaicRandomTriangles(n, n * kHeight / kWidth); });
}
void BM_RandomQuads(benchmark::State& s) {
  const int n = static_cast<int>(s.range(0));
  Run(s, [n](CRkImage& i) { i.MosaicRandomQuads(n, n * kHeight / kWidth); });
}

}  // namespace

BENCHMARK(BM_DiffuseCloud)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_DiffuseLine)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_DiffuseCross)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_DiffuseSnow)->Unit(benchmark::kMillisecond);
// This case is timed on one call only.
BENCHMARK(BM_DiffuseCloudRadius150)->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK(BM_GlassTriangles)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_GlassDiamonds)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_GlassHexagons)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SquarePyramid)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_RandomTriangles)->Arg(120)->Arg(810)->Arg(1500)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_RandomQuads)->Arg(120)->Arg(810)->Arg(1500)->Unit(benchmark::kMillisecond);

// Runs every benchmark registered above.
BENCHMARK_MAIN();
