// The poster render's pipeline without Qt: tiles come back in order as the
// calling thread alone would load them, workers never touch the frame, and
// sheet files appear strictly in order, the first failure leaving exactly
// the sheets before it and no temporary file. Also run under
// ThreadSanitizer (scripts/test-tsan).
#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <latch>
#include <random>
#include <set>
#include <stdexcept>
#include <thread>

#include <sched.h>
#include <sys/inotify.h>
#include <unistd.h>

#include "support/AllocationProbe.h"
#include "image/SheetPipeline.h"
#include "mosaic/PosterSupport.h"
#include "platform/core/FrameServices.h"
#include "platform/core/IK5.h"
#include "platform/core/RowService.h"
#include "support/CodecFixtures.h"
#include "support/TestSupport.h"

namespace fs = std::filesystem;
using testing_support::Bgr;
using testing_support::LayerBytes;
using testing_support::MakeImage;
using testing_support::ScratchDir;

namespace {

// Frame services that note any call from a thread other than the one that
// made them.
class OneThreadFrame : public platform::HeadlessFrame {
 public:
  int GetProgressPos() override {
    Note();
    return HeadlessFrame::GetProgressPos();
  }
  void SetProgressPos(int p) override {
    Note();
    HeadlessFrame::SetProgressPos(p);
  }
  void PumpEvents() override {
    Note();
    HeadlessFrame::PumpEvents();
  }
  void DisableFrame() override {
    Note();
    HeadlessFrame::DisableFrame();
  }
  void BeginWaitCursor() override {
    Note();
    HeadlessFrame::BeginWaitCursor();
  }
  void EndWaitCursor() override {
    Note();
    HeadlessFrame::EndWaitCursor();
  }
  std::atomic<bool> otherThread = false;

 private:
  void Note() {
    if (std::this_thread::get_id() != owner_) otherThread = true;
  }
  std::thread::id owner_ = std::this_thread::get_id();
};

// Top-down pixels with a pattern of its own per seed, as a sheet's record.
std::unique_ptr<CRkImage> Picture(int w, int h, unsigned seed) {
  return MakeImage(w, h, [seed](int x, int y) {
    return Bgr{static_cast<int>((x * 3 + seed * 40) % 256), static_cast<int>((y * 5 + seed * 7) % 256),
               static_cast<int>((x * y + seed) % 256)};
  });
}

LayerBuffer CopyRecord(const CRkImage& img) {
  LayerBuffer copy(new BYTE[img.LayerSize()]);
  std::memcpy(copy.get(), img.recordPixels.get(), img.LayerSize());
  return copy;
}

std::vector<std::string> Entries(const fs::path& dir) {
  std::vector<std::string> names;
  for (const auto& e : fs::directory_iterator(dir)) names.push_back(e.path().filename().string());
  std::sort(names.begin(), names.end());
  return names;
}

const int kThreadCounts[] = {1, 2, 3, 8};

}  // namespace

TEST(RenderThreads, TakesTheLimitFromTheEnvironment) {
  const char* old = std::getenv("LUMARC_THREADS");
  const std::string saved = old ? old : "";
  // Unset or invalid: one thread per CPU this process may run on.
  cpu_set_t mine;
  ASSERT_EQ(sched_getaffinity(0, sizeof mine, &mine), 0);
  const int cores = CPU_COUNT(&mine);
  // Never more than two threads per CPU.
  const int most = 2 * cores;
  struct Case {
    const char* value;  // null: unset
    int threads;
  };
  const Case cases[] = {{nullptr, cores}, {"1", 1},      {"2", 2},           {"1000", most},  {"1024", most},
                        {"0", cores},     {"-3", cores}, {"", cores},        {"4x", cores},   {"many", cores},
                        {"1025", cores},  {"6", std::min(6, most)}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.value ? c.value : "unset");
    if (c.value) setenv("LUMARC_THREADS", c.value, 1);
    else unsetenv("LUMARC_THREADS");
    EXPECT_EQ(poster::RenderThreads(), c.threads);
  }
  if (old) setenv("LUMARC_THREADS", saved.c_str(), 1);
  else unsetenv("LUMARC_THREADS");
}

TEST(RenderThreads, CountsTheCpusTheProcessMayRunOn) {
  const mosaic_fixtures::ScopedThreads unset("");
  cpu_set_t all;
  ASSERT_EQ(sched_getaffinity(0, sizeof all, &all), 0);
  std::vector<int> cpus;
  for (int c = 0; c < CPU_SETSIZE; ++c)
    if (CPU_ISSET(c, &all)) cpus.push_back(c);
  // As under taskset: one CPU, two, and all of them.
  for (size_t count : {size_t{1}, size_t{2}, cpus.size()}) {
    if (count > cpus.size()) continue;
    SCOPED_TRACE(count);
    cpu_set_t some;
    CPU_ZERO(&some);
    for (size_t i = 0; i < count; ++i) CPU_SET(cpus[i], &some);
    ASSERT_EQ(sched_setaffinity(0, sizeof some, &some), 0);
    EXPECT_EQ(poster::RenderThreads(), static_cast<int>(count));
    // A limit far above the CPUs takes two threads per CPU.
    const mosaic_fixtures::ScopedThreads many("1000");
    EXPECT_EQ(poster::RenderThreads(), static_cast<int>(2 * count));
    EXPECT_EQ(poster::MaxRenderThreads(), static_cast<int>(2 * count));
  }
  sched_setaffinity(0, sizeof all, &all);
}

TEST(DeferredRows, TheRowServiceOfAWorkerOnlyCountsItsSteps) {
  OneThreadFrame frame;
  platform::ScopedFrame scope(&frame);
  long long counted = -1;
  std::thread worker([&] {
    platform::DeferredRows rows;
    auto tile = Picture(50, 40, 1);
    tile->ResizeAverage(20, 16);   // a progress step per new row
    tile->ResizeBilinear(30, 30);  // events only
    {
      platform::RowService full;   // every step of the row service
    }
    counted = rows.steps;
  });
  worker.join();
  EXPECT_EQ(counted, 16 + 1);
  EXPECT_FALSE(frame.otherThread);
  EXPECT_EQ(frame.setPosCalls + frame.pumpCalls + frame.disableCalls + frame.waitCalls + frame.beginProgressCalls, 0);
  // The thread that deferred nothing still drives the frame.
  platform::RowService row(platform::RowVariant::kProgressAndEvents);
  EXPECT_EQ(frame.pos, 1);
  EXPECT_EQ(frame.pumpCalls, 1);
}

class SheetPipelineTest : public ::testing::Test {
 protected:
  // Tiles for cells of 60 x 40 in every case the render meets, and the
  // path of each cell in order.
  void WriteTiles() {
    const fs::path dir = dir_.path() / "tiles";
    fs::create_directories(dir);
    const std::pair<int, int> sizes[] = {{80, 50}, {80, 30}, {50, 60}, {60, 40}, {7, 5}, {1, 1}, {121, 81}};
    for (size_t i = 0; i < 24; ++i) {
      const auto [w, h] = sizes[i % std::size(sizes)];
      const std::string path = (dir / ("t" + std::to_string(i) + ".jpg")).string();
      Picture(w, h, static_cast<unsigned>(i))->SaveJpeg(path);
      paths_.push_back(path);
    }
    paths_[3] = "";                                            // no tile for the cell
    paths_[9] = (dir / "missing.jpg").string();                // gone
    std::ofstream(paths_[14], std::ios::trunc) << "damaged";  // unreadable
  }

  ScratchDir dir_;
  std::vector<std::string> paths_;
};

TEST_F(SheetPipelineTest, TilesComeInOrderAsTheCallingThreadWouldLoadThem) {
  WriteTiles();
  // What the image's own members make of each cell: the file loaded, then
  // block averages when it is larger both ways, bilinear otherwise.
  std::vector<std::vector<BYTE>> expected;
  for (const std::string& path : paths_) expected.push_back(testing_support::TileAsTheMembersMakeIt(path, 60, 40));
  // One tile at a time, keeping nothing, as the render loads a tile again.
  for (size_t i = 0; i < paths_.size(); ++i) {
    auto tile = poster::LoadSheetTile(paths_[i], 60, 40);
    ASSERT_EQ(tile != nullptr, !expected[i].empty()) << i;
    if (!tile) continue;
    EXPECT_TRUE(tile->IsBackgroundEmpty());
    EXPECT_EQ(tile->bytesPerPixel, 3);
    EXPECT_EQ(LayerBytes(*tile, tile->recordPixels), expected[i]) << i;
  }
  for (int threads : kThreadCounts) {
    SCOPED_TRACE("threads " + std::to_string(threads));
    OneThreadFrame frame;
    platform::ScopedFrame scope(&frame);
    std::atomic<bool> idledElsewhere = false;
    const auto caller = std::this_thread::get_id();
    const poster::SheetPipeline::Idle idle = [&] {
      if (std::this_thread::get_id() != caller) idledElsewhere = true;
    };
    poster::SheetPipeline pipeline(threads, {paths_, 60, 40, 60, 40, 0});
    long long deferred = 0;
    for (size_t i = 0; i < paths_.size(); ++i) {
      SCOPED_TRACE(i);
      poster::Tile tile = pipeline.NextTile(idle);
      ASSERT_EQ(tile.image != nullptr, !expected[i].empty());
      if (tile.image) {
        EXPECT_EQ(tile.image->width, 60);
        EXPECT_EQ(tile.image->height, 40);
        EXPECT_EQ(LayerBytes(*tile.image, tile.image->recordPixels), expected[i]);
      }
      deferred += tile.progress;
    }
    EXPECT_EQ(pipeline.NextTile(idle).image, nullptr) << "past the last cell";
    // Block averages step the bar once per row: 80 x 50 and 121 x 81 are
    // larger both ways, three and four times over (minus the damaged 14).
    const long long averagedRows = 40 * (4 + 3 - 1);
    if (threads == 1) {
      EXPECT_EQ(deferred, 0);
      EXPECT_EQ(frame.pos, averagedRows) << "stepped here, row by row";
    } else {
      EXPECT_EQ(deferred, averagedRows);
      EXPECT_EQ(frame.pos, 0) << "left to the caller";
    }
    EXPECT_FALSE(frame.otherThread);
    EXPECT_FALSE(idledElsewhere);
  }
}

TEST_F(SheetPipelineTest, SheetFilesAppearStrictlyInOrder) {
  // The first sheet is noise, slow to encode, the others smooth: later
  // sheets are written first, and none may take its place before the first.
  constexpr int kW = 800, kH = 600;
  std::vector<std::unique_ptr<CRkImage>> sheets;
  sheets.push_back(testing_support::MakePatternImage(kW, kH, 5));
  for (unsigned k = 1; k < 7; ++k) sheets.push_back(Picture(kW, kH, k));
  // The files as CRkImage::SaveJpeg writes the same records.
  std::vector<std::vector<BYTE>> reference;
  for (size_t k = 0; k < sheets.size(); ++k) {
    const std::string file = dir_.File("reference" + std::to_string(k) + ".jpg");
    ASSERT_TRUE(sheets[k]->SaveJpeg(file));
    reference.push_back(testing_support::ReadBytes(file));
  }
  CRkImage white;
  white.CreateWhite(kW, kH);
  for (int threads : kThreadCounts) {
    SCOPED_TRACE("threads " + std::to_string(threads));
    const fs::path out = dir_.path() / ("out" + std::to_string(threads));
    fs::create_directories(out);
    auto name = [](size_t k) { return "s" + std::to_string(k) + ".jpg"; };
    // Whether the sheet files present are the first few, and only those.
    bool inOrder = true;
    auto check = [&] {
      size_t k = 0;
      while (k < sheets.size() && fs::exists(out / name(k))) ++k;
      for (size_t later = k; later < sheets.size(); ++later) inOrder = inOrder && !fs::exists(out / name(later));
    };
    poster::SheetPipeline pipeline(threads, {{}, 1, 1, kW, kH, static_cast<int>(sheets.size())});
    LayerBuffer canvas;
    for (size_t k = 0; k < sheets.size(); ++k) {
      // As the render fills its canvases: white ones from the workers, in
      // the memory of written sheets once enough are in flight.
      LayerBuffer next = pipeline.TakeCanvas(check);
      ASSERT_EQ(next != nullptr, threads > 1);
      if (next) {
        EXPECT_EQ(0, std::memcmp(next.get(), white.recordPixels.get(), white.LayerSize())) << "a white canvas";
        canvas = std::move(next);
      } else if (!canvas) {
        canvas = CopyRecord(white);
      }
      std::memcpy(canvas.get(), sheets[k]->recordPixels.get(), sheets[k]->LayerSize());
      ASSERT_TRUE(pipeline.WaitForRoom(check));
      // The last sheet stays with the caller, as the shown one does.
      const bool keep = k + 1 == sheets.size();
      pipeline.AddSheet(canvas, keep, (out / name(k)).string());
      EXPECT_EQ(canvas != nullptr, keep || threads == 1) << "taken by the workers";
      if (canvas && (keep || threads == 1)) {
        // Overwritten at once: the file must not show it.
        std::memset(canvas.get(), 0, white.LayerSize());
      }
      EXPECT_LE(pipeline.SheetsInFlight(), pipeline.MaxSheetsInFlight());
      ASSERT_TRUE(pipeline.CommitReady());
      check();
    }
    ASSERT_TRUE(pipeline.Finish(check));
    EXPECT_TRUE(inOrder);
    EXPECT_EQ(pipeline.SheetsCommitted(), sheets.size());
    EXPECT_EQ(Entries(out), (std::vector<std::string>{name(0), name(1), name(2), name(3), name(4), name(5), name(6)}));
    for (size_t k = 0; k < sheets.size(); ++k)
      EXPECT_EQ(testing_support::ReadBytes((out / name(k)).string()), reference[k]) << k;
  }
}

TEST_F(SheetPipelineTest, TheFirstFailureLeavesExactlyTheSheetsBeforeIt) {
  struct Case {
    const char* what;
    size_t failing;
    bool folderMissing;  // else a folder takes the sheet's name
  };
  const Case cases[] = {
      {"first cannot be put in place", 0, false},
      {"middle cannot be put in place", 3, false},
      {"last cannot be put in place", 5, false},
      {"middle cannot be written", 2, true},
  };
  for (const Case& c : cases) {
    for (int threads : kThreadCounts) {
      SCOPED_TRACE(std::string(c.what) + ", threads " + std::to_string(threads));
      const fs::path out = dir_.path() / (std::string(c.what) + std::to_string(threads));
      fs::create_directories(out);
      std::vector<std::string> paths;
      for (size_t k = 0; k < 6; ++k) paths.push_back((out / ("s" + std::to_string(k) + ".jpg")).string());
      if (c.folderMissing) paths[c.failing] = (out / "gone" / "s.jpg").string();
      else fs::create_directory(paths[c.failing]);
      poster::SheetPipeline pipeline(threads, {{}, 1, 1, 300, 200, 0});
      auto failing = Picture(300, 200, 99);
      bool ok = true;
      for (size_t k = 0; k < paths.size() && ok; ++k) {
        auto sheet = k == c.failing ? Picture(300, 200, 99) : Picture(300, 200, static_cast<unsigned>(k));
        ok = pipeline.WaitForRoom(nullptr);
        if (!ok) break;
        LayerBuffer pixels = CopyRecord(*sheet);
        pipeline.AddSheet(pixels, false, paths[k]);
        ok = pipeline.CommitReady();
      }
      ok = ok && pipeline.Finish(nullptr);
      EXPECT_FALSE(ok);
      EXPECT_FALSE(pipeline.CommitReady()) << "a failure stays";
      pipeline.Stop(nullptr);
      std::optional<poster::SheetFailure> failure = pipeline.TakeFailure();
      ASSERT_TRUE(failure.has_value());
      EXPECT_EQ(failure->index, c.failing);
      if (threads == 1) {
        EXPECT_EQ(failure->pixels, nullptr) << "encoded where they lay, the caller's";
      } else {
        ASSERT_NE(failure->pixels, nullptr);
        EXPECT_EQ(0, std::memcmp(failure->pixels.get(), failing->recordPixels.get(), failing->LayerSize()))
            << "the failing sheet's pixels come back";
      }
      std::vector<std::string> expected;
      for (size_t k = 0; k <= c.failing; ++k)
        if (k < c.failing || !c.folderMissing) expected.push_back(fs::path(paths[k]).filename().string());
      std::sort(expected.begin(), expected.end());
      EXPECT_EQ(Entries(out), expected) << "no later sheet, no temporary file";
      EXPECT_EQ(pipeline.SheetsCommitted(), c.failing);
    }
  }
}

TEST_F(SheetPipelineTest, StoppingHalfWayLeavesNothingHalfDone) {
  WriteTiles();
  for (int threads : kThreadCounts) {
    SCOPED_TRACE("threads " + std::to_string(threads));
    const fs::path out = dir_.path() / ("out" + std::to_string(threads));
    fs::create_directories(out);
    {
      poster::SheetPipeline pipeline(threads, {paths_, 60, 40, 400, 300, 0});
      for (int i = 0; i < 5; ++i) pipeline.NextTile(nullptr);
      for (size_t k = 0; k < 4; ++k) {
        LayerBuffer pixels = CopyRecord(*Picture(400, 300, static_cast<unsigned>(k)));
        pipeline.AddSheet(pixels, false, (out / ("s" + std::to_string(k) + ".jpg")).string());
      }
      // Left, tiles and sheets still queued, once a sheet lies written
      // beside its place.
      const auto give_up = std::chrono::steady_clock::now() + std::chrono::seconds(30);
      while (Entries(out).empty() && std::chrono::steady_clock::now() < give_up)
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
      ASSERT_FALSE(Entries(out).empty());
    }
    EXPECT_EQ(Entries(out), std::vector<std::string>{});
  }
}

TEST_F(SheetPipelineTest, AnErrorWhileWaitingEndsTheWorkCleanly) {
  WriteTiles();
  const fs::path out = dir_.path() / "out";
  fs::create_directories(out);
  for (int threads : kThreadCounts) {
    SCOPED_TRACE("threads " + std::to_string(threads));
    // The calling thread idles, tile decodes and the sheet's encode helping
    // it or not: the idle's first call throws, wherever it comes.
    std::latch idled(1);
    int calls = 0;
    const poster::SheetPipeline::Idle idle = [&] {
      if (++calls > 1) return;
      idled.count_down();
      throw std::runtime_error("stopped");
    };
    try {
      poster::SheetJob job{paths_, 60, 40, 1500, 1000, 0};
      // A worker's encode waits for the first idle: the sheet is still
      // being written when the calling thread waits for it.
      const std::thread::id caller = std::this_thread::get_id();
      job.encodeRow = [&] {
        if (std::this_thread::get_id() != caller) idled.wait();
      };
      poster::SheetPipeline pipeline(threads, job);
      LayerBuffer pixels = CopyRecord(*Picture(1500, 1000, 1));
      pipeline.AddSheet(pixels, false, (out / "big.jpg").string());
      // Waiting for the big sheet idles, and the idle throws.
      pipeline.Finish(idle);
    } catch (const std::runtime_error&) {
    }
    // Without workers the sheet is written before any wait; with them the
    // wait ended it, and nothing is left.
    EXPECT_EQ(calls, threads == 1 ? 0 : 1);
    EXPECT_EQ(Entries(out), threads == 1 ? std::vector<std::string>{"big.jpg"} : std::vector<std::string>{});
    fs::remove(out / "big.jpg");
  }
}

TEST_F(SheetPipelineTest, SheetsReplaceFilesOfTheirNamesWhole) {
  constexpr int kW = 120, kH = 90;
  for (int threads : kThreadCounts) {
    SCOPED_TRACE("threads " + std::to_string(threads));
    const fs::path out = dir_.path() / ("out" + std::to_string(threads));
    fs::create_directories(out);
    // Older, longer files of the same names, one of them readable by its
    // owner only.
    for (int k = 0; k < 3; ++k) std::ofstream(out / ("s" + std::to_string(k) + ".jpg")) << std::string(1 << 20, 'x');
    fs::permissions(out / "s1.jpg", fs::perms::owner_read | fs::perms::owner_write);
    poster::SheetPipeline pipeline(threads, {{}, 1, 1, kW, kH, 0});
    std::vector<std::vector<BYTE>> reference;
    for (unsigned k = 0; k < 3; ++k) {
      auto sheet = Picture(kW, kH, k + 20);
      const std::string file = dir_.File("reference.jpg");
      ASSERT_TRUE(sheet->SaveJpeg(file));
      reference.push_back(testing_support::ReadBytes(file));
      ASSERT_TRUE(pipeline.WaitForRoom(nullptr));
      LayerBuffer pixels = CopyRecord(*sheet);
      pipeline.AddSheet(pixels, false, (out / ("s" + std::to_string(k) + ".jpg")).string());
    }
    ASSERT_TRUE(pipeline.Finish(nullptr));
    EXPECT_EQ(Entries(out), (std::vector<std::string>{"s0.jpg", "s1.jpg", "s2.jpg"}));
    for (size_t k = 0; k < 3; ++k)
      EXPECT_EQ(testing_support::ReadBytes((out / ("s" + std::to_string(k) + ".jpg")).string()), reference[k]) << k;
    EXPECT_EQ(fs::status(out / "s1.jpg").permissions() & fs::perms::all,
              fs::perms::owner_read | fs::perms::owner_write);
  }
}

namespace {

// A render of one tile a sheet as the document runs it: canvases from the
// pipeline (or painted here without workers), each tile pasted whole, the
// memory of the tile before given back, the last sheet kept. `started` runs
// once the pipeline is made, before anything is taken from it.
void RenderOneTileSheets(int threads, const poster::SheetJob& job, const fs::path& out,
                         const std::function<void()>& started = nullptr) {
  poster::SheetPipeline pipeline(threads, job);
  if (started) started();
  const int tw = job.tileWidth, th = job.tileHeight;
  CRkImage sheet, scratch;
  LayerBuffer canvas = pipeline.TakeCanvas(nullptr);
  for (size_t k = 0; k < job.cellTiles.size(); ++k) {
    const bool last = k + 1 == job.cellTiles.size();
    ASSERT_TRUE(pipeline.CommitReady());
    if (canvas) {
      sheet.recordPixels = std::move(canvas);
      sheet.width = job.sheetWidth;
      sheet.height = job.sheetHeight;
    } else {
      sheet.CreateWhite(job.sheetWidth, job.sheetHeight);
    }
    poster::Tile tile = pipeline.NextTile(nullptr);
    ASSERT_NE(tile.image, nullptr);
    LayerBuffer before = std::exchange(scratch.recordPixels, std::move(tile.image->recordPixels));
    if (scratch.width == tw && scratch.height == th) pipeline.GiveTileMemory(std::move(before));
    scratch.width = tile.image->width;
    scratch.height = tile.image->height;
    sheet.PasteBlock(0, 0, tw, th, scratch.recordPixels.get());
    ASSERT_TRUE(pipeline.WaitForRoom(nullptr));
    if (!last) canvas = pipeline.TakeCanvas(nullptr);
    pipeline.AddSheet(sheet.recordPixels, last, (out / ("s" + std::to_string(k) + ".jpg")).string());
  }
  ASSERT_TRUE(pipeline.Finish(nullptr));
}

}  // namespace

TEST_F(SheetPipelineTest, WhatThreadsHoldBeyondOneStaysWithinTheBudget) {
  // One tile file a sheet. Small files enlarged to the whole sheet: every
  // tile ahead weighs as much as a sheet. Large files after small ones:
  // what a decode takes is known only from each file's header. TIFFs of
  // 16-bit planes apart (with alpha), one strip a plane: libtiff reads four
  // strips side by side, in memory of its own, seen here only where the
  // probe can count malloc.
  constexpr int kW = 160, kH = 120, kSheets = 40;
  using testing_support::TiffLayout;
  const auto jpeg = [](int w, int h) {
    return [w, h](const std::string& path, unsigned k) { return Picture(w, h, k)->SaveJpeg(path); };
  };
  const auto planes = [](const std::string& path, unsigned) {
    return testing_support::WriteTiff(path, TiffLayout{400, 300, 4, 16, true, 0, 0, ORIENTATION_TOPLEFT,
                                                       COMPRESSION_ADOBE_DEFLATE, true});
  };
  struct Job {
    const char* what;
    int smallFiles;  // the first ones; the others are `large`
    std::function<bool(const std::string&, unsigned)> large;
    // In what one thread holds, which is one large tile's load (none:
    // 512 KB, about nine sheets).
    double budget;
    bool malloc;  // what libtiff takes counts
  };
  const Job jobs[] = {{"small files", kSheets, nullptr, 0, false},
                      {"large files after small ones", 6, jpeg(400, 300), 0, false},
                      // One such tile beside the first, or three as a count
                      // of one strip for the four had them.
                      {"16-bit planes apart after small ones", 6, planes, 1.9, true}};
  for (const Job& j : jobs) {
    if (j.malloc && !alloc_probe::CountMalloc::Possible()) continue;
    alloc_probe::CountMalloc mallocToo(j.malloc ? 128 << 10 : 0);
    poster::SheetJob job;
    for (int k = 0; k < kSheets; ++k) {
      const bool small = k < j.smallFiles;
      const std::string path = dir_.File(std::string(j.what) + std::to_string(k) + (small ? ".jpg" : ".pic"));
      ASSERT_TRUE(small ? jpeg(16, 12)(path, static_cast<unsigned>(k)) : j.large(path, static_cast<unsigned>(k)));
      job.cellTiles.push_back(path);
    }
    job.tileWidth = job.sheetWidth = kW;
    job.tileHeight = job.sheetHeight = kH;
    job.canvases = kSheets;
    job.budget = 512 << 10;
    std::vector<std::vector<BYTE>> files;
    long long alone = 0;
    for (int threads : {1, 2, 8, 1000}) {
      SCOPED_TRACE(std::string(j.what) + ", threads " + std::to_string(threads));
      const fs::path out = dir_.path() / (std::string(j.what) + std::to_string(threads));
      fs::create_directories(out);
      const long long before = alloc_probe::Alive();
      alloc_probe::ResetPeak();
      RenderOneTileSheets(threads, job, out);
      const long long held = alloc_probe::Peak() - before;
      if (threads == 1) {
        alone = held;
        if (j.budget > 0) job.budget = static_cast<std::size_t>(j.budget * static_cast<double>(alone));
      } else {
        // Beyond the budget only what the workers themselves are: their
        // threads and queued tasks, a few hundred bytes each.
        EXPECT_LE(held - alone, static_cast<long long>(job.budget) + 32768 + 256 * threads)
            << held << " bytes at most alive, " << alone << " on one thread";
      }
      for (int k = 0; k < kSheets; ++k) {
        const auto bytes = testing_support::ReadBytes((out / ("s" + std::to_string(k) + ".jpg")).string());
        if (threads == 1) files.push_back(bytes);
        else EXPECT_EQ(bytes, files[static_cast<size_t>(k)]) << k;
      }
    }
  }
}

namespace {

// The files of a folder closed after reading, as inotify tells them.
class ClosedFiles {
 public:
  explicit ClosedFiles(const fs::path& dir) : fd_(inotify_init1(IN_NONBLOCK | IN_CLOEXEC)) {
    if (fd_ >= 0) inotify_add_watch(fd_, dir.c_str(), IN_CLOSE_NOWRITE | IN_OPEN);
  }
  ~ClosedFiles() {
    if (fd_ >= 0) close(fd_);
  }
  ClosedFiles(const ClosedFiles&) = delete;
  ClosedFiles& operator=(const ClosedFiles&) = delete;
  // Waits (30 s at most) until every name was closed; false when one was not.
  bool WaitForClosed(std::set<std::string> names) {
    const auto give_up = std::chrono::steady_clock::now() + std::chrono::seconds(30);
    while (true) {
      Read();
      for (const std::string& n : closed_) names.erase(n);
      if (names.empty()) return true;
      if (std::chrono::steady_clock::now() > give_up) return false;
      std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
  }
  // How many opens were seen so far.
  std::size_t Opens() {
    Read();
    return opens_;
  }

 private:
  void Read() {
    alignas(inotify_event) char buffer[4096];
    for (ssize_t n; fd_ >= 0 && (n = read(fd_, buffer, sizeof buffer)) > 0;) {
      for (char* at = buffer; at < buffer + n;) {
        const auto* e = reinterpret_cast<const inotify_event*>(at);
        if (e->len > 0 && (e->mask & IN_CLOSE_NOWRITE)) closed_.insert(e->name);
        if (e->mask & IN_OPEN) ++opens_;
        at += sizeof(inotify_event) + e->len;
      }
    }
  }
  int fd_;
  std::set<std::string> closed_;
  std::size_t opens_ = 0;
};

}  // namespace

TEST_F(SheetPipelineTest, ATileFoundLargerThanItsHeaderSaidWaitsForRoom) {
  // Four cells, their headers read ahead from small files, which are then
  // replaced by large ones before the render takes its first tile: the
  // decodes find the large pictures and take them as the budget allows,
  // not as the headers said.
  constexpr int kW = 160, kH = 120, kCells = 4;
  const fs::path tiles = dir_.path() / "grown";
  fs::create_directories(tiles);
  std::vector<std::string> large;
  poster::SheetJob job;
  for (int k = 0; k < kCells; ++k) {
    large.push_back(dir_.File("large" + std::to_string(k) + ".jpg"));
    ASSERT_TRUE(Picture(1200, 900, static_cast<unsigned>(k))->SaveJpeg(large.back()));
    job.cellTiles.push_back((tiles / ("t" + std::to_string(k) + ".jpg")).string());
  }
  job.tileWidth = job.sheetWidth = kW;
  job.tileHeight = job.sheetHeight = kH;
  job.canvases = kCells;
  platform::PictureHeader header;
  ASSERT_TRUE(platform::IK5ReadHeader(large[0], header));
  const std::size_t tile = poster::SheetTileLoader::FreshBytes(header, kW) + CRkImage::StrideOf(kW) * kH;
  // One large tile ahead and a half.
  job.budget = tile * 3 / 2;
  // The render on one thread of the large files: what it holds anyway.
  for (int k = 0; k < kCells; ++k) fs::copy_file(large[k], job.cellTiles[k]);
  const fs::path alone = dir_.path() / "alone";
  fs::create_directories(alone);
  long long before = alloc_probe::Alive();
  alloc_probe::ResetPeak();
  RenderOneTileSheets(1, job, alone);
  const long long held1 = alloc_probe::Peak() - before;
  for (int threads : {3, 8}) {
    SCOPED_TRACE("threads " + std::to_string(threads));
    for (int k = 0; k < kCells; ++k) ASSERT_TRUE(Picture(16, 12, static_cast<unsigned>(k))->SaveJpeg(job.cellTiles[k]));
    const fs::path out = dir_.path() / ("out" + std::to_string(threads));
    fs::create_directories(out);
    ClosedFiles files(tiles);
    before = alloc_probe::Alive();
    alloc_probe::ResetPeak();
    RenderOneTileSheets(threads, job, out, [&] {
      // The headers were read by the workers (each file closed once); the
      // tiles are counted at them when the render asks for its first.
      ASSERT_TRUE(files.WaitForClosed({"t0.jpg", "t1.jpg", "t2.jpg", "t3.jpg"}));
      for (int k = 0; k < kCells; ++k) {
        const std::string staged = job.cellTiles[k] + ".new";
        fs::copy_file(large[k], staged);
        fs::rename(staged, job.cellTiles[k]);
      }
    });
    const long long held = alloc_probe::Peak() - before;
    EXPECT_LE(held - held1, static_cast<long long>(job.budget) + 32768 + 256 * threads)
        << held << " bytes at most alive, " << held1 << " on one thread";
    for (int k = 0; k < kCells; ++k) {
      const std::string name = "s" + std::to_string(k) + ".jpg";
      EXPECT_EQ(testing_support::ReadBytes((out / name).string()), testing_support::ReadBytes((alone / name).string()))
          << k;
    }
  }
}

TEST_F(SheetPipelineTest, OnceStoppedItStartsNothingAndWaitsForNothing) {
  WriteTiles();
  const fs::path tiles = fs::path(paths_[0]).parent_path();
  struct Case {
    const char* what;
    int tilesBefore;  // taken before the stop
  };
  for (const Case& c : {Case{"stopped from the start", -1}, Case{"stopped after two tiles", 2}}) {
    for (int threads : kThreadCounts) {
      SCOPED_TRACE(std::string(c.what) + ", threads " + std::to_string(threads));
      const fs::path out = dir_.path() / (std::string(c.what) + std::to_string(threads));
      fs::create_directories(out);
      std::atomic<bool> stop = c.tilesBefore < 0;
      poster::SheetJob job{paths_, 60, 40, 400, 300, 3};
      job.stop = &stop;
      ClosedFiles files(tiles);
      poster::SheetPipeline pipeline(threads, job);
      for (int i = 0; i < c.tilesBefore; ++i) {
        EXPECT_NE(pipeline.NextTile(nullptr).image, nullptr) << i;
      }
      if (c.tilesBefore >= 0) {
        // Let the canvases and tiles ahead come, then stop.
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
        stop = true;
      }
      // No canvas, no tile, no room: each answers at once.
      EXPECT_EQ(pipeline.TakeCanvas(nullptr), nullptr);
      EXPECT_EQ(pipeline.NextTile(nullptr).image, nullptr);
      EXPECT_FALSE(pipeline.WaitForRoom(nullptr));
      LayerBuffer pixels = CopyRecord(*Picture(400, 300, 1));
      pipeline.AddSheet(pixels, false, (out / "s.jpg").string());
      pipeline.Finish(nullptr);
      pipeline.Stop(nullptr);
      EXPECT_EQ(Entries(out), std::vector<std::string>{}) << "nothing written";
      if (c.tilesBefore < 0) {
        EXPECT_EQ(files.Opens(), 0u) << "no tile file even opened";
      }
    }
  }
}

TEST_F(SheetPipelineTest, BesideOneWorkerTheCallingThreadDecodesTilesOfAnySize) {
  // On two CPUs the window's thread is half of the render: it decodes while
  // it waits, however large the file, handing events on as it goes. Here
  // the worker can take no memory, so a tile comes whole only when the
  // calling thread decodes it.
  const fs::path tiles = dir_.path() / "large";
  fs::create_directories(tiles);
  std::vector<std::string> paths;
  for (int k = 0; k < 2; ++k) {
    paths.push_back((tiles / ("t" + std::to_string(k) + ".jpg")).string());
    ASSERT_TRUE(testing_support::MakePatternImage(3000, 3000, static_cast<unsigned>(k))->SaveJpeg(paths.back()));
  }
  const std::vector<BYTE> expected = testing_support::TileAsTheMembersMakeIt(paths[0], 60, 40);
  ClosedFiles files(tiles);
  int idles = 0;
  {
    alloc_probe::FailOnOtherThreads workerWithoutMemory(0);
    poster::SheetPipeline pipeline(2, {paths, 60, 40, 60, 40, 0});
    ASSERT_EQ(pipeline.Workers(), 1);
    // Once the worker has read the headers, the first tile to decode is
    // the calling thread's, which takes it as soon as it waits.
    ASSERT_TRUE(files.WaitForClosed({"t0.jpg", "t1.jpg"}));
    poster::Tile tile = pipeline.NextTile([&] { ++idles; });
    ASSERT_NE(tile.image, nullptr);
    EXPECT_EQ(LayerBytes(*tile.image, tile.image->recordPixels), expected);
    // Decoded as a worker's, its block averages' steps deferred: not loaded
    // again here after the worker ran short of memory.
    EXPECT_EQ(tile.progress, 40);
  }
  EXPECT_GT(idles, 0) << "events handed on while it decoded";
}

TEST_F(SheetPipelineTest, TheCallingThreadHandsEventsOnWhileItDecodes) {
  // A progressive file is read through all of its scans before its first
  // row: tens of milliseconds here, events handed on meanwhile.
  const std::string path = dir_.File("large.jpg");
  auto picture = testing_support::MakePatternImage(2400, 1800);
  ASSERT_TRUE(platform::IK5JpegFileSaveRows(path, 2400, 1800, picture->recordPixels.get(), 1, 95));
  int idles = 0;
  poster::SheetPipeline pipeline(1, {{path}, 60, 40, 60, 40, 0});
  poster::Tile tile = pipeline.NextTile([&] { ++idles; });
  ASSERT_NE(tile.image, nullptr);
  EXPECT_GT(idles, 0);
}

TEST_F(SheetPipelineTest, ATileDecodeShortOfMemoryIsLoadedAgainNeverLeftWhite) {
  WriteTiles();
  std::vector<std::vector<BYTE>> expected;
  for (const std::string& path : paths_) expected.push_back(testing_support::TileAsTheMembersMakeIt(path, 60, 40));
  // The decoded rows of the 121 x 81 tiles (cells 6, 13 and 20): the first
  // decode of one cannot have them, or none can, even once what the
  // pipeline keeps is given back.
  const std::size_t rows = CRkImage::StrideOf(121) * 81;
  struct Case {
    const char* what;
    int failures;
    std::size_t lastTile;  // the last cell whose tile comes; the next raises
  };
  const Case cases[] = {{"once", 1, 23}, {"always", 1 << 20, 5}};
  for (const Case& c : cases) {
    for (int threads : kThreadCounts) {
      SCOPED_TRACE(std::string(c.what) + ", threads " + std::to_string(threads));
      alloc_probe::FailSize failing(rows, 0, c.failures);
      poster::SheetPipeline pipeline(threads, {paths_, 60, 40, 60, 40, 0});
      for (size_t i = 0; i <= c.lastTile; ++i) {
        SCOPED_TRACE(i);
        poster::Tile tile = pipeline.NextTile(nullptr);
        ASSERT_EQ(tile.image != nullptr, !expected[i].empty()) << "a cell left white for want of memory";
        if (tile.image) {
          EXPECT_EQ(LayerBytes(*tile.image, tile.image->recordPixels), expected[i]);
        }
      }
      if (c.lastTile + 1 < paths_.size()) {
        EXPECT_THROW(pipeline.NextTile(nullptr), std::bad_alloc);
      }
      EXPECT_GE(failing.Refused(), 1);
    }
  }
}

TEST_F(SheetPipelineTest, AnAllocationFailureOnAWorkerReachesTheCallingThread) {
  constexpr int kW = 300, kH = 200;
  const std::size_t sheetBytes = CRkImage::StrideOf(kW) * kH;
  // Workers can take the memory of a sheet and nothing else: the canvas is
  // painted, and keeping it ready fails.
  std::exception_ptr error;
  {
    alloc_probe::FailOnOtherThreads failing(sheetBytes);
    try {
      poster::SheetPipeline pipeline(3, {{}, 1, 1, kW, kH, 2});
      pipeline.TakeCanvas(nullptr);
    } catch (...) {
      error = std::current_exception();
    }
  }
  ASSERT_NE(error, nullptr) << "raised where the canvas is taken";
  EXPECT_THROW(std::rethrow_exception(error), std::bad_alloc);
}

TEST_F(SheetPipelineTest, AStopEndsTheSheetBeingEncodedAndLeavesNoFile) {
  constexpr int kW = 600, kH = 400;
  for (int threads : {1, 3}) {
    SCOPED_TRACE("threads " + std::to_string(threads));
    const fs::path out = dir_.path() / ("out" + std::to_string(threads));
    fs::create_directories(out);
    std::atomic<bool> stop = false;
    poster::SheetJob job{{}, 1, 1, kW, kH, 0};
    job.stop = &stop;
    // Raised halfway through the sheet, on the thread that encodes it, its
    // file begun beside its place.
    std::atomic<int> rows = 0;
    std::atomic<bool> begun = false;
    job.encodeRow = [&] {
      if (++rows != kH / 2) return;
      begun = !Entries(out).empty();
      stop = true;
    };
    poster::SheetPipeline pipeline(threads, job);
    LayerBuffer pixels = CopyRecord(*Picture(kW, kH, 5));
    pipeline.AddSheet(pixels, false, (out / "s0.jpg").string());
    const bool finished = pipeline.Finish(nullptr);
    EXPECT_TRUE(begun);
    EXPECT_EQ(rows, kH / 2) << "not one row more";
    EXPECT_FALSE(finished) << "the sheet was not written";
    pipeline.Stop(nullptr);
    EXPECT_EQ(Entries(out), std::vector<std::string>{}) << "no sheet, no temporary file";
    // Nothing is written once stopped.
    LayerBuffer more = CopyRecord(*Picture(kW, kH, 6));
    pipeline.AddSheet(more, false, (out / "s1.jpg").string());
    EXPECT_FALSE(pipeline.Finish(nullptr));
    EXPECT_EQ(Entries(out), std::vector<std::string>{});
  }
}
