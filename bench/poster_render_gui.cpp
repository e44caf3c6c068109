// The poster render end to end, on one thread and on every core, beside the
// time libjpeg-turbo alone takes on one thread to decode every tile and to
// encode every sheet of the same job (from and to memory).
//
// Generated photomosaics of tiles of 120 x 90 pixels (cells of 48 x 36):
// - "L size": 40 x 30 tiles, 10 x 10 a sheet at a long side of 3000, so
//   4 x 3 sheets of 3000 x 2250 (81 megapixels);
// - "A3": 30 x 20 tiles, 10 x 10 a sheet at the division slider's largest
//   long side, 10000, so 3 x 2 sheets of 10000 x 7500 (450 megapixels);
// - "one tile a sheet": 10 x 8 tiles, one a sheet at a long side of 3000,
//   so 80 sheets of 3000 x 2250 (540 megapixels), each one tile enlarged;
// - "one tile on 10000 x 10000" (square tiles of 100 x 100): 4 x 3 tiles,
//   one a sheet at 10000, 12 sheets of 10000 x 10000, for its memory;
// - "large tile files" (tile files of 2400 x 1800, cells of 40 x 30): 8 x 6
//   tiles, 4 x 4 a sheet at 3000, 2 x 2 sheets of 3000 x 2248, where the
//   decoding of the tiles is most of the work;
// - tile files the size of camera photos, with the fine detail of photos:
//   "base12", 4 x 2 baseline JPEGs of 4000 x 3000 (cells of 40 x 30), and
//   "prog9", 4 x 2 progressive JPEGs of 3000 x 3000 (quality 92, cells of
//   30 x 30), each 2 x 2 a sheet at 3000: 2 sheets.
// "全範囲実行" runs through the real document code on the offscreen
// platform, the test script answering its dialogs, with the main window
// shown (the mosaic view repaints as the sheets grow) and, for the first
// job, hidden; each with LUMARC_THREADS=1 and with every core (and 1000
// threads for the 10000 x 10000 job, and two CPUs, as under taskset, for
// the jobs of large tile files). The cases take turns, five rounds of each (one for
// the 10000 x 10000 job), so that a change in the machine's load falls on
// all of them; the summary gives the best time, the largest peak memory of
// each case (the process's resident set at its highest during the render,
// above what it was before the render) and the page faults of its best
// run.
#include <benchmark/benchmark.h>
#include <jpeglib.h>
#include <malloc.h>
#include <sched.h>
#include <sys/resource.h>

#include <QApplication>
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>
#include <vector>

#include "../samples/SampleMosaic.h"
#include "app/LumarcApp.h"
#include "document/LumarcDoc.h"
#include "frame/MainFrame.h"
#include "image/SheetPipeline.h"
#include "platform/ui/CommandRouter.h"
#include "platform/ui/Script.h"
#include "resources/CommandIds.h"

namespace fs = std::filesystem;

namespace {


struct Sheet {
  int width = 0, height = 0;
  std::vector<unsigned char> bgr;  // top-down rows, no padding
};

struct Job {
  const char* name;
  sample::Layout layout;
  int tilesAcross, tilesDown;    // a sheet's
  int slider;                    // the sheet's long side / 1000
  int sheetsAcross, sheetsDown;  // the layout the division must give
  int sheetWidth, sheetHeight;
  fs::path dir;
  std::vector<std::vector<unsigned char>> tileFiles;
  std::vector<Sheet> sheets;
  int rounds = 5;
  double Megapixels() const { return sheetsAcross * sheetsDown * static_cast<double>(sheetWidth) * sheetHeight / 1e6; }
};

fs::path g_root;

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

struct CodecTimes {
  double decode = 0, encode = 0;
};

CodecTimes CodecOnly(const Job& job) {
  CodecTimes t;
  const auto start = std::chrono::steady_clock::now();
  for (const auto& file : job.tileFiles) {
    int w = 0, h = 0;
    benchmark::DoNotOptimize(Decode(file, w, h).data());
  }
  t.decode = Seconds(start);
  const auto encoding = std::chrono::steady_clock::now();
  for (const Sheet& sheet : job.sheets) benchmark::DoNotOptimize(Encode(sheet));
  t.encode = Seconds(encoding);
  return t;
}

// ---- Memory.

// The resident set of the process in bytes: now, and at its highest since
// the last reset.
long long StatusBytes(const char* key) {
  std::ifstream in("/proc/self/status");
  std::string line;
  while (std::getline(in, line))
    if (line.rfind(key, 0) == 0) return std::atoll(line.c_str() + std::strlen(key)) * 1024;
  return -1;
}
void ResetPeak() { std::ofstream("/proc/self/clear_refs") << "5"; }

// ---- The render through the program.

bool RenderAll(const Job& job) {
  const fs::path out = job.dir / "out";
  fs::remove_all(out);
  fs::create_directories(out);
  platform::Script::Instance().QueueFile((out / "poster").string());
  const bool ran = platform::CommandRouter::Instance().Execute(ids::ID_POSTER_RENDER_ALL);
  QCoreApplication::processEvents();
  return ran && g_pDocument->m_busy == 0 && platform::Script::Instance().messages().back() == "完了";
}

struct Run {
  double seconds = -1;  // negative: the render did not finish
  long long peak = 0;   // bytes of resident set above the start
  long long faults = 0;  // minor page faults of the process meanwhile
};

long long MinorFaults() {
  rusage usage{};
  getrusage(RUSAGE_SELF, &usage);
  return usage.ru_minflt;
}

// Runs the window's thread, and the threads it starts, on the first `count`
// CPUs the process may run on (as taskset does) while it lives; all of them
// for 0.
class CpuLimit {
 public:
  explicit CpuLimit(int count) {
    sched_getaffinity(0, sizeof all_, &all_);
    if (count <= 0) return;
    cpu_set_t some;
    CPU_ZERO(&some);
    for (int c = 0, taken = 0; c < CPU_SETSIZE && taken < count; ++c)
      if (CPU_ISSET(c, &all_)) {
        CPU_SET(c, &some);
        ++taken;
      }
    sched_setaffinity(0, sizeof some, &some);
  }
  ~CpuLimit() { sched_setaffinity(0, sizeof all_, &all_); }
  CpuLimit(const CpuLimit&) = delete;
  CpuLimit& operator=(const CpuLimit&) = delete;

 private:
  cpu_set_t all_;
};

// One render with the thread limit ("" for every CPU it may use) on `cpus`
// CPUs (0: all).
Run TimeRender(const Job& job, bool shown, const char* threads, int cpus) {
  if (*threads) setenv("LUMARC_THREADS", threads, 1);
  else unsetenv("LUMARC_THREADS");
  g_pMainFrame->setVisible(shown);
  QCoreApplication::processEvents();
  Run run;
  // Memory the allocator kept from the case before goes back first, so that
  // the peak counts what this render takes.
  malloc_trim(0);
  const long long before = StatusBytes("VmRSS:");
  ResetPeak();
  const CpuLimit limit(cpus);
  const long long faults = MinorFaults();
  const auto start = std::chrono::steady_clock::now();
  const bool ok = RenderAll(job);
  const double s = Seconds(start);
  run.faults = MinorFaults() - faults;
  run.peak = StatusBytes("VmHWM:") - before;
  unsetenv("LUMARC_THREADS");
  if (ok) run.seconds = s;
  return run;
}

// Writes the job's files, opens its picture and tiles in the program and
// divides it; false when the layout is not the one expected.
bool OpenJob(Job& job) {
  job.dir = g_root / job.name;
  if (!sample::WriteSampleMosaic(job.dir, job.layout)) return false;
  auto& script = platform::Script::Instance();
  auto& router = platform::CommandRouter::Instance();
  script.QueueFile((job.dir / "mosaic.jpg").string());
  router.Execute(ids::ID_OPEN_MOSAIC_IMAGE);
  script.QueueFolder((job.dir / "tiles").string());
  router.Execute(ids::ID_TILELIST_OPEN_FOLDER);
  script.QueueSet(1281, std::to_string(job.tilesAcross));
  script.QueueSet(1282, std::to_string(job.tilesDown));
  script.QueueSet(1066, std::to_string(job.slider));
  router.Execute(ids::ID_POSTER_SETTINGS);
  const CLumarcDoc& doc = *g_pDocument;
  if (doc.m_sheetsAcross != job.sheetsAcross || doc.m_sheetsDown != job.sheetsDown ||
      doc.m_sheetWidth != job.sheetWidth || doc.m_sheetHeight != job.sheetHeight) {
    std::fprintf(stderr, "%s: unexpected layout %d x %d sheets of %d x %d\n", job.name, doc.m_sheetsAcross,
                 doc.m_sheetsDown, doc.m_sheetWidth, doc.m_sheetHeight);
    return false;
  }
  // One render first: its sheets are what the codec alone encodes.
  if (!RenderAll(job)) return false;
  job.tileFiles.clear();
  for (const auto& e : fs::recursive_directory_iterator(job.dir / "tiles"))
    if (e.is_regular_file()) job.tileFiles.push_back(ReadFile(e.path()));
  job.sheets.clear();
  for (int d = 0; d < job.sheetsDown; ++d)
    for (int f = 0; f < job.sheetsAcross; ++f) {
      char name[64];
      std::snprintf(name, sizeof name, "poster%03d_%03d.jpg", f, d);
      Sheet sheet;
      sheet.bgr = Decode(ReadFile(job.dir / "out" / name), sheet.width, sheet.height);
      job.sheets.push_back(std::move(sheet));
    }
  return true;
}

double Best(const std::vector<double>& v) { return v.empty() ? 0 : *std::min_element(v.begin(), v.end()); }

struct Case {
  Case(std::string w, bool s, const char* t, int c = 0) : what(std::move(w)), shown(s), threads(t), cpus(c) {}
  std::string what;
  bool shown;
  const char* threads;
  int cpus = 0;  // 0: every CPU
  std::vector<double> seconds;
  long long peak = 0;
  long long faults = 0;  // of the best run
};

// Runs the job's cases and the codec alone in turns; prints the summary.
bool Measure(Job& job, std::vector<Case> cases) {
  if (!OpenJob(job)) return false;
  std::vector<double> codec, decode, encode;
  for (int round = 0; round < job.rounds; ++round) {
    const CodecTimes t = CodecOnly(job);
    decode.push_back(t.decode);
    encode.push_back(t.encode);
    codec.push_back(t.decode + t.encode);
    std::printf("%s round %d: codec %.3f s", job.name, round + 1, codec.back());
    for (Case& c : cases) {
      const Run run = TimeRender(job, c.shown, c.threads, c.cpus);
      if (run.seconds < 0) {
        std::fprintf(stderr, "\n%s: the render did not finish\n", job.name);
        return false;
      }
      if (c.seconds.empty() || run.seconds < Best(c.seconds)) c.faults = run.faults;
      c.seconds.push_back(run.seconds);
      c.peak = std::max(c.peak, run.peak);
      std::printf(", %s %.3f s", c.what.c_str(), run.seconds);
    }
    std::printf("\n");
    std::fflush(stdout);
  }
  const double best = Best(codec);
  std::printf("\n%s: %zu tiles decoded, %zu sheets of %d x %d (%.1f MP) written; best of %d:\n", job.name,
              job.tileFiles.size(), job.sheets.size(), job.sheetWidth, job.sheetHeight, job.Megapixels(), job.rounds);
  std::printf("  %-40s %7.3f s  %6.1f MP/s written\n", "libjpeg-turbo alone, one thread", best,
              job.Megapixels() / best);
  std::printf("  %-40s %7.3f s decoding the tiles, %.3f s encoding the sheets\n", "", Best(decode), Best(encode));
  for (const Case& c : cases) {
    const double s = Best(c.seconds);
    std::printf(
        "  %-40s %7.3f s  %6.1f MP/s written  %5.2f x codec only  %5.2f x first case  peak +%lld MB  %lldk faults\n",
        c.what.c_str(), s, job.Megapixels() / s, s / best, s / Best(cases.front().seconds), c.peak >> 20,
        c.faults / 1000);
  }
  // The sheets of the job no longer needed.
  job.sheets.clear();
  job.tileFiles.clear();
  fs::remove_all(job.dir);
  return true;
}

}  // namespace

int main(int argc, char** argv) {
  setenv("QT_QPA_PLATFORM", "offscreen", 0);
  // Settings, temporary files and the jobs in a folder of their own, under
  // TMPDIR, so the jobs can be put on another file system.
  const char* tmp = std::getenv("TMPDIR");
  std::string templ = std::string(tmp && *tmp ? tmp : "/tmp") + "/lumarc-bench-XXXXXX";
  if (!mkdtemp(templ.data())) return 1;
  g_root = templ;
  fs::create_directories(g_root / "config");
  fs::create_directories(g_root / "tmp");
  setenv("XDG_CONFIG_HOME", (g_root / "config").c_str(), 1);
  setenv("TMPDIR", (g_root / "tmp").c_str(), 1);
  unsetenv("LUMARC_THREADS");
  const int cores = poster::RenderThreads();
  // Qt takes its own arguments first; the rest name jobs.
  QApplication qt(argc, argv);

  auto& script = platform::Script::Instance();
  script.Activate(true);
  auto app = std::make_unique<CLumarcApp>();
  CLumarcApp::Options options;
  options.singleInstance = false;
  options.show = true;
  if (!app->InitInstance({"lumarc"}, options)) return 1;

  const std::string all = std::to_string(cores) + " threads";
  const std::string shownAll = "render, window shown, " + all;
  const std::string hiddenAll = "render, window hidden, " + all;
  std::printf("in %s, %d cores\n", g_root.c_str(), cores);
  Job lSize{"L size", {40, 30, 120, 90, 48, 36}, 10, 10, 3, 4, 3, 3000, 2250, {}, {}, {}};
  Job a3{"A3", {30, 20, 120, 90, 48, 36}, 10, 10, 10, 3, 2, 10000, 7500, {}, {}, {}};
  Job oneTile{"one tile a sheet", {10, 8, 120, 90, 48, 36}, 1, 1, 3, 10, 8, 3000, 2250, {}, {}, {}};
  Job huge{"one tile on 10000 x 10000", {4, 3, 100, 100, 40, 40}, 1, 1, 10, 4, 3, 10000, 10000, {}, {}, {}};
  huge.rounds = 1;
  Job large{"large tile files", {8, 6, 2400, 1800, 40, 30}, 4, 4, 3, 2, 2, 3000, 2248, {}, {}, {}};
  Job base12{"base12", {4, 2, 4000, 3000, 40, 30, true}, 2, 2, 3, 2, 1, 3000, 2250, {}, {}, {}};
  Job prog9{"prog9", {4, 2, 3000, 3000, 30, 30, true, true, 92}, 2, 2, 3, 2, 1, 3000, 3000, {}, {}, {}};
  // Arguments name the jobs to run (a part of the name each); none, all.
  std::vector<std::string> wanted(argv + 1, argv + argc);
  auto run = [&](Job& job, std::vector<Case> cases) {
    const bool chosen = wanted.empty() || std::any_of(wanted.begin(), wanted.end(), [&](const std::string& w) {
                          return std::string(job.name).find(w) != std::string::npos;
                        });
    return !chosen || Measure(job, std::move(cases));
  };
  bool ok = run(lSize, {{"render, window shown, 1 thread", true, "1"},
                        {shownAll, true, ""},
                        {"render, window hidden, 1 thread", false, "1"},
                        {hiddenAll, false, ""}});
  ok = ok && run(a3, {{"render, window shown, 1 thread", true, "1"}, {shownAll, true, ""}});
  ok = ok && run(oneTile, {{"render, window shown, 1 thread", true, "1"}, {shownAll, true, ""}});
  ok = ok && run(huge, {{"render, window shown, 1 thread", true, "1"},
                        {shownAll, true, ""},
                        {"render, window shown, 1000 threads", true, "1000"}});
  // Large tile files on one thread, on two CPUs and on every CPU.
  const std::vector<Case> twoCpus = {{"render, window shown, 1 thread", true, "1"},
                                     {"render, window shown, two CPUs", true, "", 2},
                                     {"render, window shown, two CPUs, 2 threads", true, "2", 2},
                                     {shownAll, true, ""}};
  ok = ok && run(large, twoCpus);
  ok = ok && run(base12, twoCpus);
  ok = ok && run(prog9, twoCpus);

  script.Reset();
  app.reset();
  std::error_code ec;
  fs::remove_all(g_root, ec);
  return ok ? 0 : 1;
}
