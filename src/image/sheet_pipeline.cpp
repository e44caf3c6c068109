// The poster render's pipeline: workers decode and resample the tiles of the
// cells ahead and encode finished sheets beside their files; the calling
// (UI) thread takes the tiles in order and puts the sheets in place in order.
#include "image/SheetPipeline.h"

#include <algorithm>
#include <chrono>
#include <condition_variable>
#include <cstdlib>
#include <deque>
#include <exception>
#include <mutex>
#include <thread>
#include <utility>

#include "platform/core/FrameServices.h"
#include "platform/core/IK5.h"

namespace poster {
namespace {

// The sheets in flight share this much memory; at least two of them (one
// being encoded, the next waiting) and at most one per worker.
constexpr std::size_t kSheetBudget = std::size_t{1} << 30;
// Canvases kept for reuse: fresh memory costs more than painting it white.
constexpr std::size_t kMaxSpares = 2;
// How often a waiting caller hands events on.
constexpr auto kIdleEvery = std::chrono::milliseconds(5);

// As CRkImage::SaveJpeg writes a record.
constexpr int kSheetProgressive = 0;
constexpr int kSheetQuality = 100;

}  // namespace

int RenderThreads() {
  if (const char* text = std::getenv("LUMARC_THREADS")) {
    char* end = nullptr;
    const long n = std::strtol(text, &end, 10);
    if (end != text && *end == '\0' && n >= 1 && n <= 1024) return static_cast<int>(n);
  }
  const unsigned cores = std::thread::hardware_concurrency();
  return cores == 0 ? 1 : static_cast<int>(std::min(cores, 1024u));
}

std::unique_ptr<CRkImage> LoadSheetTile(const std::string& path, int tileWidth, int tileHeight) {
  if (path.empty()) return nullptr;
  auto tile = std::make_unique<CRkImage>();
  if (!tile->LoadFile(path)) return nullptr;
  // Block averages only for a reduction in both directions.
  if (tile->width > tileWidth && tile->height > tileHeight) {
    tile->ResizeAverage(tileWidth, tileHeight);
  } else {
    tile->ResizeBilinear(tileWidth, tileHeight);
  }
  // The tile's old size is no longer needed.
  tile->FreeBackground();
  return tile;
}

struct SheetPipeline::State {
  struct TileSlot {
    bool ready = false;
    std::unique_ptr<CRkImage> image;
    long long progress = 0;
    std::exception_ptr error;
  };
  // A sheet's path, pixels and size stay as added until written is set; a
  // worker reads them meanwhile without the lock.
  struct SheetSlot {
    std::string path;
    LayerBuffer pixels;
    int width = 0, height = 0;
    bool written = false;    // the encode ended, one way or the other
    std::string temporary;   // its file, until put in place or removed
    std::exception_ptr error;
  };

  ~State() { Stop(nullptr); }

  void WorkerLoop();
  void QueueTiles();
  void DecodeTile(std::size_t i);
  void EncodeSheet(SheetSlot& slot);
  bool CommitReady();
  bool WaitForCommits(std::size_t mostInFlight, const Idle& idle);
  void Stop(const Idle& idle);
  // Waits until ready() holds, handing events on every few milliseconds.
  template <typename Ready>
  void Wait(std::unique_lock<std::mutex>& lock, Ready ready, const Idle& idle);

  int workers = 0;
  int tileWidth = 0, tileHeight = 0;
  std::vector<std::string> paths;
  std::size_t window = 0;
  std::size_t maxSheets = 1;

  mutable std::mutex mu;
  std::condition_variable work;  // a task was queued, or the workers stop
  std::condition_variable done;  // a task ended
  std::deque<std::function<void()>> tasks;
  int running = 0;
  bool stopping = false;
  std::vector<std::thread> threads;

  // Workers only: the tiles handed out so far and those queued.
  std::vector<TileSlot> tiles;
  std::size_t nextTile = 0;
  std::size_t nextQueued = 0;

  // Element addresses of a deque stay put as it grows.
  std::deque<SheetSlot> sheets;
  std::size_t committed = 0;
  bool failed = false;
  std::optional<SheetFailure> failure;
  std::vector<LayerBuffer> spares;
};

template <typename Ready>
void SheetPipeline::State::Wait(std::unique_lock<std::mutex>& lock, Ready ready, const Idle& idle) {
  while (!ready()) {
    if (done.wait_for(lock, kIdleEvery, ready)) return;
    if (idle) {
      lock.unlock();
      idle();
      lock.lock();
    }
  }
}

void SheetPipeline::State::WorkerLoop() {
  // Nothing on a worker touches the frame.
  platform::DeferredRows rows;
  std::unique_lock lock(mu);
  for (;;) {
    work.wait(lock, [this] { return stopping || !tasks.empty(); });
    if (tasks.empty()) return;  // stopping
    const std::function<void()> task = std::move(tasks.front());
    tasks.pop_front();
    ++running;
    lock.unlock();
    task();  // keeps its own errors
    lock.lock();
    --running;
    done.notify_all();
  }
}

// Under the lock: the tiles of the cells up to a window ahead of the one
// handed out next go to the workers.
void SheetPipeline::State::QueueTiles() {
  if (stopping) return;
  const std::size_t end = std::min(paths.size(), nextTile + window);
  for (; nextQueued < end; ++nextQueued) {
    const std::size_t i = nextQueued;
    if (paths[i].empty()) {
      tiles[i].ready = true;
      continue;
    }
    tasks.push_back([this, i] { DecodeTile(i); });
    work.notify_one();
  }
}

void SheetPipeline::State::DecodeTile(std::size_t i) {
  TileSlot result;
  {
    platform::DeferredRows rows;
    try {
      result.image = LoadSheetTile(paths[i], tileWidth, tileHeight);
    } catch (...) {
      result.error = std::current_exception();
    }
    result.progress = rows.steps;
  }
  result.ready = true;
  std::lock_guard lock(mu);
  tiles[i] = std::move(result);
}

void SheetPipeline::State::EncodeSheet(SheetSlot& slot) {
  std::string temporary;
  std::exception_ptr error;
  try {
    temporary = platform::IK5JpegFileWriteAside(slot.path, slot.width, slot.height, slot.pixels.get(),
                                                kSheetProgressive, kSheetQuality);
  } catch (...) {
    error = std::current_exception();
  }
  std::lock_guard lock(mu);
  slot.temporary = std::move(temporary);
  slot.error = error;
  slot.written = true;
}

bool SheetPipeline::State::CommitReady() {
  std::vector<LayerBuffer> released;  // freed outside the lock
  std::exception_ptr error;
  {
    std::lock_guard lock(mu);
    while (!failed && committed < sheets.size() && sheets[committed].written) {
      SheetSlot& slot = sheets[committed];
      error = slot.error;
      // The rename removes the temporary when it fails.
      if (error || !platform::IK5PutInPlace(slot.temporary, slot.path)) {
        failed = true;
        failure = SheetFailure{committed, std::move(slot.pixels)};
        break;
      }
      slot.temporary.clear();
      (spares.size() < kMaxSpares ? spares : released).push_back(std::move(slot.pixels));
      ++committed;
    }
    if (failed && !error) return false;
  }
  if (error) std::rethrow_exception(error);
  return true;
}

bool SheetPipeline::State::WaitForCommits(std::size_t mostInFlight, const Idle& idle) {
  for (;;) {
    if (!CommitReady()) return false;
    std::unique_lock lock(mu);
    if (sheets.size() - committed <= mostInFlight) return true;
    if (stopping) return false;
    Wait(lock, [this] { return stopping || sheets[committed].written; }, idle);
  }
}

void SheetPipeline::State::Stop(const Idle& idle) {
  {
    std::unique_lock lock(mu);
    stopping = true;
    tasks.clear();
    work.notify_all();
    Wait(lock, [this] { return running == 0; }, idle);
  }
  for (std::thread& t : threads) t.join();
  threads.clear();
  // Nothing runs any more: what was written aside and not put in place goes.
  for (std::size_t j = committed; j < sheets.size(); ++j) {
    platform::IK5RemoveAside(sheets[j].temporary);
    sheets[j].temporary.clear();
  }
}

SheetPipeline::SheetPipeline(int threads, std::vector<std::string> tilePaths, int tileWidth, int tileHeight,
                             std::size_t sheetBytes)
    : state_(std::make_unique<State>()) {
  State& s = *state_;
  s.workers = std::max(threads, 1) - 1;
  s.tileWidth = tileWidth;
  s.tileHeight = tileHeight;
  s.paths = std::move(tilePaths);
  if (s.workers == 0) return;
  s.tiles.resize(s.paths.size());
  s.window = kTilesAheadPerWorker * static_cast<std::size_t>(s.workers);
  const std::size_t fit = kSheetBudget / std::max<std::size_t>(sheetBytes, 1);
  s.maxSheets = std::max<std::size_t>(2, std::min(fit, static_cast<std::size_t>(s.workers)));
  {
    std::lock_guard lock(s.mu);
    s.QueueTiles();
  }
  // A thread that cannot be started ends the construction; the state's
  // destructor stops those that run.
  for (int i = 0; i < s.workers; ++i) s.threads.emplace_back([&s] { s.WorkerLoop(); });
}

SheetPipeline::~SheetPipeline() = default;

Tile SheetPipeline::NextTile(const Idle& idle) {
  State& s = *state_;
  if (s.workers == 0) {
    // Here, with the row service as it always ran.
    const std::size_t i = s.nextTile++;
    if (i >= s.paths.size()) return {};
    return Tile{LoadSheetTile(s.paths[i], s.tileWidth, s.tileHeight), 0};
  }
  std::unique_lock lock(s.mu);
  const std::size_t i = s.nextTile;
  if (i >= s.paths.size() || s.stopping) return {};
  s.Wait(lock, [&] { return s.stopping || s.tiles[i].ready; }, idle);
  if (!s.tiles[i].ready) return {};
  State::TileSlot slot = std::move(s.tiles[i]);
  ++s.nextTile;
  s.QueueTiles();
  lock.unlock();
  if (slot.error) std::rethrow_exception(slot.error);
  return Tile{std::move(slot.image), slot.progress};
}

bool SheetPipeline::WaitForRoom(const Idle& idle) {
  State& s = *state_;
  return s.WaitForCommits(s.maxSheets - 1, idle);
}

void SheetPipeline::AddSheet(LayerBuffer pixels, int width, int height, std::string path) {
  State& s = *state_;
  std::unique_lock lock(s.mu);
  if (s.stopping) return;
  State::SheetSlot& slot = s.sheets.emplace_back();
  slot.path = std::move(path);
  slot.pixels = std::move(pixels);
  slot.width = width;
  slot.height = height;
  if (s.workers == 0) {
    lock.unlock();
    s.EncodeSheet(slot);
    return;
  }
  s.tasks.push_back([&s, &slot] { s.EncodeSheet(slot); });
  s.work.notify_one();
}

bool SheetPipeline::CommitReady() { return state_->CommitReady(); }

bool SheetPipeline::Finish(const Idle& idle) { return state_->WaitForCommits(0, idle); }

void SheetPipeline::Stop(const Idle& idle) { state_->Stop(idle); }

std::optional<SheetFailure> SheetPipeline::TakeFailure() {
  std::lock_guard lock(state_->mu);
  return std::exchange(state_->failure, std::nullopt);
}

LayerBuffer SheetPipeline::TakeSpare() {
  std::lock_guard lock(state_->mu);
  if (state_->spares.empty()) return nullptr;
  LayerBuffer spare = std::move(state_->spares.back());
  state_->spares.pop_back();
  return spare;
}

std::size_t SheetPipeline::SheetsInFlight() const {
  std::lock_guard lock(state_->mu);
  return state_->sheets.size() - state_->committed;
}

std::size_t SheetPipeline::MaxSheetsInFlight() const { return state_->maxSheets; }

std::size_t SheetPipeline::SheetsCommitted() const {
  std::lock_guard lock(state_->mu);
  return state_->committed;
}

}  // namespace poster
