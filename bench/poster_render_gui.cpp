// The poster render end to end: a generated photomosaic of 40 x 30 tiles of
// 120 x 90 pixels (cells of 48 x 36), 10 x 10 tiles a sheet and a long side
// of 3000, so 4 x 3 sheets of 3000 x 2250. "全範囲実行" runs through the
// real document code on the offscreen platform, the test script answering
// its dialogs, once with the main window shown and once with it hidden.
// Beside it, the time libjpeg-turbo alone takes to decode every tile and to
// encode every sheet of the same job (from and to memory). The summary at
// the end gives seconds, megapixels written per second and the ratio.
#include <benchmark/benchmark.h>
#include <jpeglib.h>

#include <QApplication>
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <vector>

#include "../samples/SampleMosaic.h"
#include "app/LumarcApp.h"
#include "document/LumarcDoc.h"
#include "frame/MainFrame.h"
#include "platform/ui/CommandRouter.h"
#include "platform/ui/Script.h"
#include "resources/CommandIds.h"

namespace fs = std::filesystem;

namespace {

constexpr int kColumns = 40, kRows = 30;
const sample::Layout kLayout{kColumns, kRows, 120, 90, 48, 36};

fs::path g_root;
std::vector<std::vector<unsigned char>> g_tileFiles;
struct Sheet {
  int width = 0, height = 0;
  std::vector<unsigned char> bgr;  // top-down rows, no padding
};
std::vector<Sheet> g_sheets;
double g_sheetMegapixels = 0;
std::vector<double> g_shownSeconds, g_hiddenSeconds, g_codecSeconds, g_decodeSeconds, g_encodeSeconds;

double Seconds(std::chrono::steady_clock::time_point since) {
  return std::chrono::duration<double>(std::chrono::steady_clock::now() - since).count();
}

std::vector<unsigned char> ReadFile(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  return std::vector<unsigned char>(std::istreambuf_iterator<char>(in), {});
}

// ---- libjpeg-turbo alone, set up as the program's codec is.

std::vector<unsigned char> Decode(const std::vector<unsigned char>& file, int& width, int& height) {
  jpeg_decompress_struct cinfo{};
  jpeg_error_mgr err{};
  cinfo.err = jpeg_std_error(&err);
  jpeg_create_decompress(&cinfo);
  jpeg_mem_src(&cinfo, file.data(), static_cast<unsigned long>(file.size()));
  jpeg_read_header(&cinfo, TRUE);
  cinfo.out_color_space = JCS_EXT_BGR;
  jpeg_start_decompress(&cinfo);
  width = static_cast<int>(cinfo.output_width);
  height = static_cast<int>(cinfo.output_height);
  std::vector<unsigned char> pixels(static_cast<size_t>(width) * height * 3);
  while (cinfo.output_scanline < cinfo.output_height) {
    JSAMPROW row = pixels.data() + static_cast<size_t>(cinfo.output_scanline) * width * 3;
    jpeg_read_scanlines(&cinfo, &row, 1);
  }
  jpeg_finish_decompress(&cinfo);
  jpeg_destroy_decompress(&cinfo);
  return pixels;
}

size_t Encode(const Sheet& sheet) {
  jpeg_compress_struct cinfo{};
  jpeg_error_mgr err{};
  cinfo.err = jpeg_std_error(&err);
  jpeg_create_compress(&cinfo);
  unsigned char* out = nullptr;
  unsigned long size = 0;
  jpeg_mem_dest(&cinfo, &out, &size);
  cinfo.image_width = static_cast<JDIMENSION>(sheet.width);
  cinfo.image_height = static_cast<JDIMENSION>(sheet.height);
  cinfo.input_components = 3;
  cinfo.in_color_space = JCS_EXT_BGR;
  jpeg_set_defaults(&cinfo);
  jpeg_set_quality(&cinfo, 100, TRUE);
  cinfo.comp_info[0].h_samp_factor = 1;  // 4:4:4
  cinfo.comp_info[0].v_samp_factor = 1;
  jpeg_start_compress(&cinfo, TRUE);
  while (cinfo.next_scanline < cinfo.image_height) {
    JSAMPROW row =
        const_cast<unsigned char*>(sheet.bgr.data()) + static_cast<size_t>(cinfo.next_scanline) * sheet.width * 3;
    jpeg_write_scanlines(&cinfo, &row, 1);
  }
  jpeg_finish_compress(&cinfo);
  jpeg_destroy_compress(&cinfo);
  std::free(out);
  return size;
}

// ---- The render through the program.

bool RenderAll() {
  const fs::path out = g_root / "out";
  fs::remove_all(out);
  fs::create_directories(out);
  platform::Script::Instance().QueueFile((out / "poster").string());
  const bool ran = platform::CommandRouter::Instance().Execute(ids::ID_POSTER_RENDER_ALL);
  QCoreApplication::processEvents();
  return ran && g_pDocument->m_busy == 0 && platform::Script::Instance().messages().back() == "完了";
}

void BM_PosterRender(benchmark::State& state, bool shown, std::vector<double>* seconds) {
  CMainFrame* frame = g_pMainFrame;
  frame->setVisible(shown);
  QCoreApplication::processEvents();
  for (auto _ : state) {
    const auto start = std::chrono::steady_clock::now();
    if (!RenderAll()) state.SkipWithError("the render did not finish");
    seconds->push_back(Seconds(start));
  }
  state.counters["MP_per_s"] =
      benchmark::Counter(g_sheetMegapixels * static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
  frame->setVisible(true);
}

void BM_CodecOnly(benchmark::State& state) {
  for (auto _ : state) {
    const auto start = std::chrono::steady_clock::now();
    for (const auto& file : g_tileFiles) {
      int w = 0, h = 0;
      benchmark::DoNotOptimize(Decode(file, w, h).data());
    }
    g_decodeSeconds.push_back(Seconds(start));
    const auto encoding = std::chrono::steady_clock::now();
    for (const Sheet& sheet : g_sheets) benchmark::DoNotOptimize(Encode(sheet));
    g_encodeSeconds.push_back(Seconds(encoding));
    g_codecSeconds.push_back(Seconds(start));
  }
  state.counters["MP_per_s"] =
      benchmark::Counter(g_sheetMegapixels * static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
}

double Best(const std::vector<double>& v) { return v.empty() ? 0 : *std::min_element(v.begin(), v.end()); }

}  // namespace

int main(int argc, char** argv) {
  setenv("QT_QPA_PLATFORM", "offscreen", 0);
  // Settings, temporary files and the job in a folder of their own.
  // Under TMPDIR, so the job can be put on another file system.
  const char* tmp = std::getenv("TMPDIR");
  std::string templ = std::string(tmp && *tmp ? tmp : "/tmp") + "/lumarc-bench-XXXXXX";
  if (!mkdtemp(templ.data())) return 1;
  g_root = templ;
  fs::create_directories(g_root / "config");
  fs::create_directories(g_root / "tmp");
  setenv("XDG_CONFIG_HOME", (g_root / "config").c_str(), 1);
  setenv("TMPDIR", (g_root / "tmp").c_str(), 1);
  QApplication qt(argc, argv);
  benchmark::Initialize(&argc, argv);

  if (!sample::WriteSampleMosaic(g_root / "job", kLayout)) return 1;
  auto& script = platform::Script::Instance();
  script.Activate(true);
  auto app = std::make_unique<CLumarcApp>();
  CLumarcApp::Options options;
  options.singleInstance = false;
  options.show = true;
  if (!app->InitInstance({"lumarc"}, options)) return 1;
  auto& router = platform::CommandRouter::Instance();
  script.QueueFile((g_root / "job" / "mosaic.jpg").string());
  router.Execute(ids::ID_OPEN_MOSAIC_IMAGE);
  script.QueueFolder((g_root / "job" / "tiles").string());
  router.Execute(ids::ID_TILELIST_OPEN_FOLDER);
  script.QueueSet(1281, "10");
  script.QueueSet(1282, "10");
  script.QueueSet(1066, "3");
  router.Execute(ids::ID_POSTER_SETTINGS);
  CLumarcDoc& doc = *g_pDocument;
  if (doc.m_sheetsAcross != 4 || doc.m_sheetsDown != 3 || doc.m_sheetWidth != 3000 || doc.m_sheetHeight != 2250) {
    std::fprintf(stderr, "unexpected layout %d x %d sheets of %d x %d\n", doc.m_sheetsAcross, doc.m_sheetsDown,
                 doc.m_sheetWidth, doc.m_sheetHeight);
    return 1;
  }
  g_sheetMegapixels = 12 * 3000.0 * 2250.0 / 1e6;

  // One render first: its sheets are what the codec alone encodes.
  if (!RenderAll()) return 1;
  for (const auto& e : fs::recursive_directory_iterator(g_root / "job" / "tiles"))
    if (e.is_regular_file()) g_tileFiles.push_back(ReadFile(e.path()));
  for (int d = 0; d < 3; ++d)
    for (int f = 0; f < 4; ++f) {
      char name[64];
      std::snprintf(name, sizeof name, "poster%03d_%03d.jpg", f, d);
      Sheet sheet;
      sheet.bgr = Decode(ReadFile(g_root / "out" / name), sheet.width, sheet.height);
      g_sheets.push_back(std::move(sheet));
    }

  benchmark::RegisterBenchmark("PosterRender/window_shown", BM_PosterRender, true, &g_shownSeconds)
      ->Unit(benchmark::kMillisecond)
      ->UseRealTime()
      ->Iterations(5);
  benchmark::RegisterBenchmark("PosterRender/window_hidden", BM_PosterRender, false, &g_hiddenSeconds)
      ->Unit(benchmark::kMillisecond)
      ->UseRealTime()
      ->Iterations(5);
  benchmark::RegisterBenchmark("CodecOnly/decode_tiles_encode_sheets", BM_CodecOnly)
      ->Unit(benchmark::kMillisecond)
      ->UseRealTime()
      ->Iterations(5);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();

  const double codec = Best(g_codecSeconds);
  auto line = [&](const char* what, double s) {
    if (s <= 0) return;
    std::printf("%-28s %7.3f s  %6.1f MP/s written", what, s, g_sheetMegapixels / s);
    if (codec > 0) std::printf("  %5.2f x codec only", s / codec);
    std::printf("\n");
  };
  std::printf("\nin %s\n", g_root.c_str());
  std::printf("%zu tiles decoded, %zu sheets of 3000 x 2250 (%.1f MP) written; best of each:\n", g_tileFiles.size(),
              g_sheets.size(), g_sheetMegapixels);
  line("render, window shown", Best(g_shownSeconds));
  line("render, window hidden", Best(g_hiddenSeconds));
  line("libjpeg-turbo alone", codec);
  std::printf("%-28s %7.3f s decoding the tiles, %.3f s encoding the sheets\n", "", Best(g_decodeSeconds),
              Best(g_encodeSeconds));

  script.Reset();
  app.reset();
  std::error_code ec;
  fs::remove_all(g_root, ec);
  return 0;
}
