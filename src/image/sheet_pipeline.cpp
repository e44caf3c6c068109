// The poster render's pipeline: workers decode and resample the tiles of the
// cells ahead, paint canvases white and encode finished sheets beside their
// files; the calling (UI) thread takes the tiles and canvases in order and
// puts the sheets in place in order.
#include "image/SheetPipeline.h"

#include <sys/mman.h>

#include <algorithm>
#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <cstdlib>
#include <cstring>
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
// being encoded, the next waiting), at most one per worker and at most four:
// the window's thread fills sheets faster than one encoder writes them, but
// not four times as fast, and every sheet of memory is paid for in page
// faults and painting.
constexpr std::size_t kSheetBudget = std::size_t{768} << 20;
constexpr std::size_t kMostSheets = 4;
// How often a waiting caller hands events on.
constexpr auto kIdleEvery = std::chrono::milliseconds(5);

// As CRkImage::SaveJpeg writes a record.
constexpr int kSheetProgressive = 0;
constexpr int kSheetQuality = 100;

// Memory for a whole sheet, uninitialised. A sheet is large and filled at
// once: huge pages take a fraction of the page faults (only a hint, for the
// whole huge pages inside the buffer).
LayerBuffer NewSheetBuffer(std::size_t bytes) {
  LayerBuffer buffer(new BYTE[std::max<std::size_t>(bytes, 1)]);
  constexpr std::uintptr_t kHugePage = std::uintptr_t{2} << 20;
  const auto begin = reinterpret_cast<std::uintptr_t>(buffer.get());
  const std::uintptr_t first = (begin + kHugePage - 1) & ~(kHugePage - 1);
  const std::uintptr_t last = (begin + bytes) & ~(kHugePage - 1);
  if (first < last) ::madvise(reinterpret_cast<void*>(first), last - first, MADV_HUGEPAGE);
  return buffer;
}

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
  // A sheet's path and rows stay as added until written is set; a worker
  // reads them meanwhile without the lock.
  struct SheetSlot {
    std::string path;
    LayerBuffer pixels;          // null while the caller keeps them
    const BYTE* rows = nullptr;  // what is encoded
    bool written = false;        // the encode ended, one way or the other
    std::string temporary;       // its file, until put in place or removed
    std::exception_ptr error;
  };

  ~State() { Stop(nullptr); }

  void WorkerLoop();
  void QueueTiles();
  void DecodeTile(std::size_t i);
  void EncodeSheet(SheetSlot& slot);
  // A canvas painted white by a worker: the memory given, or fresh memory.
  void QueueCanvas(LayerBuffer memory);
  // Under the lock: fresh canvases painted until kSpareCanvases are ready or
  // being painted, as far as the memory bound allows.
  void TopUpCanvases();
  void PaintCanvas(LayerBuffer memory);
  bool CommitReady();
  bool WaitForCommits(std::size_t mostInFlight, const Idle& idle);
  LayerBuffer TakeCanvas(const Idle& idle);
  void Stop(const Idle& idle);
  // Waits until ready() holds, handing events on every few milliseconds.
  template <typename Ready>
  void Wait(std::unique_lock<std::mutex>& lock, Ready ready, const Idle& idle);
  bool OldestWritten() const { return committed < sheets.size() && sheets[committed].written; }

  int workers = 0;
  SheetJob job;
  std::size_t sheetBytes = 0;
  std::size_t window = 0;
  std::size_t maxSheets = 1;
  std::size_t maxBuffers = 0;

  mutable std::mutex mu;
  std::condition_variable work;  // a task was queued, or the workers stop
  std::condition_variable done;  // a task ended
  // What the calling thread waits for (tiles, canvases) goes first; the
  // encodes only need to end before the render does.
  std::deque<std::function<void()>> urgent;
  std::deque<std::function<void()>> background;
  int running = 0;
  bool stopping = false;
  std::vector<std::thread> threads;

  // With workers: the tiles handed out so far and those queued.
  std::vector<TileSlot> tiles;
  std::size_t nextTile = 0;
  std::size_t nextQueued = 0;

  // Element addresses of a deque stay put as it grows.
  std::deque<SheetSlot> sheets;
  std::size_t committed = 0;
  bool failed = false;
  std::optional<SheetFailure> failure;

  // Sheet memory with workers: white canvases ready, those being painted,
  // those still wanted (the caller's and a copy of the last sheet), and
  // every buffer the pipeline made and still counts.
  std::vector<LayerBuffer> canvases;
  std::size_t painting = 0;
  std::size_t wanted = 0;
  std::size_t buffers = 0;
  std::vector<const BYTE*> lent;  // canvases the caller holds
  std::exception_ptr canvasError;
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
    work.wait(lock, [this] { return stopping || !urgent.empty() || !background.empty(); });
    if (urgent.empty() && background.empty()) return;  // stopping
    auto& queue = urgent.empty() ? background : urgent;
    const std::function<void()> task = std::move(queue.front());
    queue.pop_front();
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
  const std::size_t end = std::min(job.cellTiles.size(), nextTile + window);
  for (; nextQueued < end; ++nextQueued) {
    const std::size_t i = nextQueued;
    if (job.cellTiles[i].empty()) {
      tiles[i].ready = true;
      continue;
    }
    urgent.push_back([this, i] { DecodeTile(i); });
    work.notify_one();
  }
}

void SheetPipeline::State::DecodeTile(std::size_t i) {
  TileSlot result;
  {
    platform::DeferredRows rows;
    try {
      result.image = LoadSheetTile(job.cellTiles[i], job.tileWidth, job.tileHeight);
    } catch (...) {
      result.error = std::current_exception();
    }
    result.progress = rows.steps;
  }
  result.ready = true;
  std::lock_guard lock(mu);
  tiles[i] = std::move(result);
}

// Under the lock.
void SheetPipeline::State::QueueCanvas(LayerBuffer memory) {
  if (stopping) return;
  if (!memory) ++buffers;
  ++painting;
  // A std::function must be copyable: the memory travels shared, and goes
  // with the task should the task be dropped.
  auto shared = std::make_shared<LayerBuffer>(std::move(memory));
  urgent.push_back([this, shared] { PaintCanvas(std::move(*shared)); });
  work.notify_one();
}

void SheetPipeline::State::TopUpCanvases() {
  while (canvases.size() + painting < std::min(kSpareCanvases, wanted) && buffers < maxBuffers && !stopping)
    QueueCanvas(nullptr);
}

void SheetPipeline::State::PaintCanvas(LayerBuffer memory) {
  std::exception_ptr error;
  try {
    if (!memory) memory = NewSheetBuffer(sheetBytes);
    // White as CreateWhite leaves a record of the sheet's size, painted where
    // the memory lies.
    CRkImage canvas;
    canvas.width = job.sheetWidth;
    canvas.height = job.sheetHeight;
    canvas.recordPixels = std::move(memory);
    canvas.CreateWhite(job.sheetWidth, job.sheetHeight);
    memory = std::move(canvas.recordPixels);
  } catch (...) {
    error = std::current_exception();
  }
  std::lock_guard lock(mu);
  --painting;
  if (error) {
    --buffers;
    canvasError = error;
  } else {
    canvases.push_back(std::move(memory));
  }
}

void SheetPipeline::State::EncodeSheet(SheetSlot& slot) {
  std::string temporary;
  std::exception_ptr error;
  try {
    temporary = platform::IK5JpegFileWriteAside(slot.path, job.sheetWidth, job.sheetHeight, slot.rows,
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
    while (!failed && OldestWritten()) {
      SheetSlot& slot = sheets[committed];
      error = slot.error;
      // The rename removes the temporary when it fails.
      if (error || !platform::IK5PutInPlace(slot.temporary, slot.path)) {
        failed = true;
        if (slot.pixels) --buffers;
        failure = SheetFailure{committed, std::move(slot.pixels)};
        break;
      }
      slot.temporary.clear();
      slot.rows = nullptr;
      ++committed;
      // The sheet's memory becomes a canvas again, while canvases are wanted.
      if (!slot.pixels) continue;
      if (canvases.size() + painting < wanted) {
        QueueCanvas(std::move(slot.pixels));
      } else {
        --buffers;
        released.push_back(std::move(slot.pixels));
      }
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
    Wait(lock, [this] { return stopping || OldestWritten(); }, idle);
  }
}

LayerBuffer SheetPipeline::State::TakeCanvas(const Idle& idle) {
  if (workers == 0) return nullptr;
  {
    // This one is wanted, whatever the job said.
    std::lock_guard lock(mu);
    wanted = std::max<std::size_t>(wanted, 1);
  }
  for (;;) {
    // Written sheets give their memory back.
    if (!CommitReady()) return nullptr;
    std::unique_lock lock(mu);
    if (canvasError) std::rethrow_exception(std::exchange(canvasError, nullptr));
    if (stopping) return nullptr;
    if (!canvases.empty()) {
      LayerBuffer canvas = std::move(canvases.back());
      canvases.pop_back();
      if (wanted > 0) --wanted;
      lent.push_back(canvas.get());
      // The next sheets' canvases are painted while this one fills.
      TopUpCanvases();
      return canvas;
    }
    TopUpCanvases();
    // Otherwise every buffer is in flight: the oldest sheet gives its back.
    Wait(lock, [this] { return stopping || canvasError || !canvases.empty() || OldestWritten(); }, idle);
  }
}

void SheetPipeline::State::Stop(const Idle& idle) {
  {
    std::unique_lock lock(mu);
    stopping = true;
    urgent.clear();
    background.clear();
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

SheetPipeline::SheetPipeline(int threads, SheetJob job) : state_(std::make_unique<State>()) {
  State& s = *state_;
  s.workers = std::max(threads, 1) - 1;
  s.job = std::move(job);
  s.sheetBytes = CRkImage::StrideOf(s.job.sheetWidth) * static_cast<std::size_t>(std::max(s.job.sheetHeight, 0));
  if (s.workers == 0) return;
  s.tiles.resize(s.job.cellTiles.size());
  s.window = kTilesAheadPerWorker * static_cast<std::size_t>(s.workers);
  const std::size_t fit = kSheetBudget / std::max<std::size_t>(s.sheetBytes, 1);
  s.maxSheets = std::max<std::size_t>(2, std::min({fit, kMostSheets, static_cast<std::size_t>(s.workers)}));
  // The sheets in flight, the canvas being filled and the spares.
  s.maxBuffers = s.maxSheets + 1 + kSpareCanvases;
  s.wanted = static_cast<std::size_t>(std::max(s.job.canvases, 0)) + 1;
  {
    std::lock_guard lock(s.mu);
    s.TopUpCanvases();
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
    if (i >= s.job.cellTiles.size()) return {};
    return Tile{LoadSheetTile(s.job.cellTiles[i], s.job.tileWidth, s.job.tileHeight), 0};
  }
  std::unique_lock lock(s.mu);
  const std::size_t i = s.nextTile;
  if (i >= s.job.cellTiles.size() || s.stopping) return {};
  s.Wait(lock, [&] { return s.stopping || s.tiles[i].ready; }, idle);
  if (!s.tiles[i].ready) return {};
  State::TileSlot slot = std::move(s.tiles[i]);
  ++s.nextTile;
  s.QueueTiles();
  lock.unlock();
  if (slot.error) std::rethrow_exception(slot.error);
  return Tile{std::move(slot.image), slot.progress};
}

LayerBuffer SheetPipeline::TakeCanvas(const Idle& idle) { return state_->TakeCanvas(idle); }

bool SheetPipeline::WaitForRoom(const Idle& idle) {
  State& s = *state_;
  return s.WaitForCommits(s.maxSheets - 1, idle);
}

void SheetPipeline::AddSheet(LayerBuffer& pixels, bool keep, std::string path) {
  State& s = *state_;
  std::unique_lock lock(s.mu);
  if (s.stopping) return;
  State::SheetSlot& slot = s.sheets.emplace_back();
  slot.path = std::move(path);
  if (s.workers == 0) {
    // Encoded before the caller goes on: its pixels serve where they lie.
    slot.rows = pixels.get();
    lock.unlock();
    s.EncodeSheet(slot);
    slot.rows = nullptr;
    return;
  }
  if (keep) {
    // A copy for the worker, in a canvas ready when there is one.
    if (s.wanted > 0) --s.wanted;
    if (!s.canvases.empty()) {
      slot.pixels = std::move(s.canvases.back());
      s.canvases.pop_back();
    } else {
      ++s.buffers;
    }
    lock.unlock();
    if (!slot.pixels) slot.pixels = NewSheetBuffer(s.sheetBytes);
    if (pixels) std::memcpy(slot.pixels.get(), pixels.get(), s.sheetBytes);
    lock.lock();
  } else {
    // A canvas lent before comes back; other memory joins the count.
    const auto it = std::find(s.lent.begin(), s.lent.end(), pixels.get());
    if (it != s.lent.end()) {
      s.lent.erase(it);
    } else if (pixels) {
      ++s.buffers;
    }
    slot.pixels = std::move(pixels);
  }
  slot.rows = slot.pixels.get();
  s.background.push_back([&s, &slot] { s.EncodeSheet(slot); });
  s.work.notify_one();
}

bool SheetPipeline::CommitReady() { return state_->CommitReady(); }

bool SheetPipeline::Finish(const Idle& idle) { return state_->WaitForCommits(0, idle); }

void SheetPipeline::Stop(const Idle& idle) { state_->Stop(idle); }

std::optional<SheetFailure> SheetPipeline::TakeFailure() {
  std::lock_guard lock(state_->mu);
  return std::exchange(state_->failure, std::nullopt);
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
