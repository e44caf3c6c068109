// The poster render's pipeline: workers decode and resample the tiles of the
// cells ahead, paint canvases white and encode finished sheets beside their
// files; the calling (UI) thread takes the tiles and canvases in order, puts
// the sheets in place in order, and alone decides what is started, so that
// every byte the work holds is counted before it is taken.
#include "image/SheetPipeline.h"

#include <malloc.h>
#include <pthread.h>
#include <sched.h>

#include <algorithm>
#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <deque>
#include <exception>
#include <mutex>
#include <set>
#include <thread>
#include <utility>

#include "platform/core/Checkpoint.h"
#include "platform/core/DeviceContext.h"
#include "platform/core/FrameServices.h"
#include "platform/core/IK5.h"

namespace poster {
namespace {

// How often a waiting caller hands events on.
constexpr auto kIdleEvery = platform::Checkpoint::kIdleEvery;
constexpr std::chrono::steady_clock::duration kEveryRow{0};
// The most workers beside which a waiting caller decodes tiles itself.
constexpr int kMostWorkersHelped = 2;

// As CRkImage::SaveJpeg writes a record.
constexpr int kSheetProgressive = 0;
constexpr int kSheetQuality = 100;

// Memory for a whole sheet, uninitialised: large, and filled at once.
LayerBuffer NewSheetBuffer(std::size_t bytes) {
  LayerBuffer buffer(new BYTE[std::max<std::size_t>(bytes, 1)]);
  platform::AdviseHugePages(buffer.get(), bytes);
  return buffer;
}

// The CPUs this process may run on (taskset, cgroup cpusets), not those of
// the machine: more threads than that only take turns.
unsigned UsableCpus() {
  cpu_set_t set;
  CPU_ZERO(&set);
  if (::sched_getaffinity(0, sizeof set, &set) == 0) {
    const int count = CPU_COUNT(&set);
    if (count > 0) return static_cast<unsigned>(count);
  }
  // More CPUs than a set holds, or no answer.
  return std::thread::hardware_concurrency();
}

// Workers must not spend the process's address space (a limit such as
// ulimit -v counts it), so that a render short of memory can go on alone on
// the calling thread wherever one thread would: each takes a small stack, as
// the codecs and the resampling need little, and the threads of the process
// share two malloc arenas rather than glibc's eight per core, each of which
// reserves 64 MB. Workers allocate little beyond the memory they keep from
// tile to tile, so they hardly wait for each other there.
constexpr std::size_t kWorkerStack = std::size_t{1} << 20;
constexpr int kMallocArenas = 2;

void ShareArenas() {
  static std::once_flag once;
  std::call_once(once, [] { ::mallopt(M_ARENA_MAX, kMallocArenas); });
}

// Starts a thread running state->WorkerLoop(); false when it cannot be.
template <typename State>
bool StartWorker(State* state, pthread_t& thread) {
  pthread_attr_t attr;
  if (::pthread_attr_init(&attr) != 0) return false;
  ::pthread_attr_setstacksize(&attr, kWorkerStack);
  const int started = ::pthread_create(
      &thread, &attr,
      [](void* s) -> void* {
        static_cast<State*>(s)->WorkerLoop();
        return nullptr;
      },
      state);
  ::pthread_attr_destroy(&attr);
  return started == 0;
}

}  // namespace

int MaxRenderThreads() {
  const unsigned cpus = std::max(UsableCpus(), 1u);
  return static_cast<int>(std::min<unsigned>(kThreadsPerCpu * cpus, 1024));
}

int RenderThreads() {
  int threads = 0;
  if (const char* text = std::getenv("LUMARC_THREADS")) {
    char* end = nullptr;
    const long n = std::strtol(text, &end, 10);
    if (end != text && *end == '\0' && n >= 1 && n <= 1024) threads = static_cast<int>(n);
  }
  if (threads == 0) threads = static_cast<int>(std::max(UsableCpus(), 1u));
  return std::min(threads, MaxRenderThreads());
}

struct SheetPipeline::State {
  struct TileSlot {
    bool ready = false;
    std::unique_ptr<CRkImage> image;
    long long progress = 0;
    std::exception_ptr error;
    bool admitted = false;  // counted among the tiles ahead
    std::size_t cost = 0;   // bytes counted for it
    // What the file's header says, once a worker has read it (an unreadable
    // header counts as nothing to load: the decode fails as soon).
    bool peeked = false;
    platform::PictureHeader header;
    // Its decode ran short of memory: the calling thread loads it again.
    bool outOfMemory = false;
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

  // ---- Memory, under the lock.
  // Bytes held beyond a render on one thread, with `sheetBuffers` sheets of
  // memory: all of them but the canvas being filled, and the tiles ahead.
  std::size_t HeldWith(std::size_t sheetBuffers) const {
    const std::size_t sheets = sheetBuffers + (callerOwn ? 1 : 0);
    return (sheets > 1 ? sheets - 1 : 0) * sheetBytes + tileHeld + SpareTiles() * tileBytes + loaderHeld;
  }
  // Whether `extra` bytes fit beside what is held with `sheetBuffers`
  // sheets of memory. Memory kept for the next tiles goes first to make
  // room (it only saves page faults): tile records, then idle loaders.
  bool Fits(std::size_t sheetBuffers, std::size_t extra) {
    if (HeldWith(sheetBuffers) + extra <= budget) return true;
    std::size_t kept = SpareTiles() * tileBytes;
    for (const auto& loader : idleLoaders) kept += loader->Held();
    if (HeldWith(sheetBuffers) - kept + extra > budget) return false;
    while (HeldWith(sheetBuffers) + extra > budget) {
      if (SpareTiles() > 0) {
        tileMemory.pop_back();
      } else {
        loaderHeld -= idleLoaders.back()->Held();
        idleLoaders.pop_back();
      }
    }
    return true;
  }
  bool RoomForSheet() { return Fits(buffers + 1, 0); }
  // Whether the tile of cell i is the next the caller takes: every cell
  // before it was handed out or has no tile. That tile goes whatever the
  // budget, so that the render always moves on.
  bool TakenNext(std::size_t i) const {
    for (std::size_t j = nextTile; j < i; ++j)
      if (!job.cellTiles[j].empty()) return false;
    return true;
  }
  // The sheets of memory tiles leave room for: a sheet in flight beside the
  // one being filled, which the render takes whatever the budget.
  std::size_t SheetsBesideTiles() const { return std::max<std::size_t>(buffers, 2); }
  std::size_t InFlight() const { return sheets.size() - committed; }

  // ---- Work, started only by the calling thread.
  // Tiles and canvases as far as the budget allows.
  void Schedule() {
    if (workers == 0) return;
    QueueTiles();
    TopUpCanvases();
  }
  void QueueTiles();
  // Counts the tile of cell i and queues its decode, when the budget holds
  // it; false when it does not.
  bool Admit(std::size_t i);
  // Takes the tile of cell i off the count, as if it had never been admitted.
  void Unadmit(std::size_t i);
  // Once a decode has run short of memory, the tiles not yet decoding are
  // the calling thread's, one at a time, as without workers.
  void LeaveTilesToCaller();
  // What the render keeps for tiles (loaders' memory, tile records, the
  // tiles ahead) and its spare canvases, given back once the decodes that
  // run have ended; called by the calling thread.
  void GiveBackKept(const Idle& idle);
  // The tile of cell i loaded on the calling thread. A load short of memory
  // is tried again once what the render keeps is given back (before the
  // first try when a decode elsewhere ran short); then std::bad_alloc ends it.
  Tile LoadHere(std::size_t i, const Idle& idle, bool shortOfMemory);
  // Fresh canvases painted until kSpareCanvases are ready or being painted.
  void TopUpCanvases();
  // A canvas painted white by a worker: the memory given, or fresh memory.
  void QueueCanvas(LayerBuffer memory);

  // ---- What the workers run.
  void WorkerLoop();
  void PeekTile(std::size_t i);
  // Loads the tile of cell i, its progress steps deferred; the checkpoint
  // of the load runs `idle` (on the calling thread, which hands events on
  // meanwhile). What the idle work threw is returned, the tile failing.
  std::exception_ptr DecodeTile(std::size_t i, const Idle& idle = nullptr);
  // Asked by the load of tile i before it takes more than it was counted
  // at: whether `need` bytes fit.
  bool ChargeTile(std::size_t i, std::size_t need);
  void PaintCanvas(LayerBuffer memory);
  // Writes the sheet beside its file; the checkpoint of the encode runs
  // `idle`, whose error is returned, the sheet failing.
  std::exception_ptr EncodeSheet(SheetSlot& slot, const Idle& idle = nullptr);
  // The next queued tile decode or, when none is, sheet encode (null when
  // neither is), taken off its queue, under the lock; run with an idle.
  std::function<std::exception_ptr(const Idle&)> TakeDecodeOrEncode();

  bool CommitReady();
  bool WaitForCommits(std::size_t mostInFlight, const Idle& idle);
  bool WaitForRoom(const Idle& idle);
  LayerBuffer TakeCanvas(const Idle& idle);
  void Stop(const Idle& idle);
  // Waits until ready() holds, starting what the memory freed allows and
  // handing events on every few milliseconds. When `helping`, the calling
  // thread decodes queued tiles and encodes queued sheets itself meanwhile,
  // handing events on as it goes: on few CPUs it is one of the render's,
  // and what it waits for may be queued behind other work.
  template <typename Ready>
  void Wait(std::unique_lock<std::mutex>& lock, Ready ready, const Idle& idle);
  bool OldestWritten() const { return committed < sheets.size() && sheets[committed].written; }
  // Once the job's stop is set, nothing more is started or waited for.
  bool Stopped() const { return job.stop && job.stop->load(std::memory_order_relaxed); }

  int workers = 0;
  bool helping = false;  // the calling thread works while it waits
  SheetJob job;
  std::size_t sheetBytes = 0;
  std::size_t tileBytes = 0;
  std::size_t budget = kRenderBudget;
  std::size_t window = 0;
  std::size_t maxSheets = 1;

  mutable std::mutex mu;
  std::condition_variable work;  // a task was queued, or the workers stop
  std::condition_variable done;  // a task ended
  // What the calling thread waits for (tiles, canvases) goes first; the
  // encodes only need to end before the render does.
  std::deque<std::function<void()>> peeks;  // headers, which decide what starts
  std::deque<std::function<void()>> urgent;
  std::deque<std::size_t> decodes;          // tiles, in order
  std::deque<std::size_t> encodes;          // sheets, in order
  int running = 0;
  bool stopping = false;
  std::vector<pthread_t> threads;

  // With workers: the tiles handed out so far and those queued.
  std::vector<TileSlot> tiles;
  std::size_t nextTile = 0;
  std::size_t nextQueued = 0;
  std::size_t tilesAhead = 0;  // admitted and not yet handed out
  std::size_t decoding = 0;    // of them, queued or being decoded
  std::size_t pending = 0;     // of those, queued and not yet started
  std::size_t tileHeld = 0;    // bytes counted for them
  // Memory of tiles the caller pasted, kept for the next ones (one per
  // worker at most): as many as tiles are pending are counted already as
  // part of those, the others on their own until a tile takes them.
  std::vector<LayerBuffer> tileMemory;
  std::size_t SpareTiles() const { return tileMemory.size() > pending ? tileMemory.size() - pending : 0; }
  std::size_t nextPeek = 0;    // the first cell whose header is not asked for
  // Tiles whose decode found them larger than counted: given back to be
  // admitted again at what they need, before any later tile.
  std::set<std::size_t> readmit;
  // Set once a decode ran short of memory: from then on the calling thread
  // decodes the tiles and no fresh canvas is painted ahead.
  bool alone = false;
  // Loaders that keep a tile's memory for the next (one per worker at
  // most), idle ones, and the bytes all of them keep.
  std::vector<std::unique_ptr<SheetTileLoader>> idleLoaders;
  std::size_t loaderHeld = 0;
  // Without workers: the calling thread's loader, and the memory of the
  // tile pasted before.
  SheetTileLoader callerLoader;
  LayerBuffer callerMemory;

  // Element addresses of a deque stay put as it grows.
  std::deque<SheetSlot> sheets;
  std::size_t committed = 0;
  bool failed = false;
  std::optional<SheetFailure> failure;

  // Sheet memory with workers: white canvases ready, those being painted,
  // those still wanted (the caller's and a copy of the last sheet), and
  // every buffer the pipeline made or was given and still counts.
  std::vector<LayerBuffer> canvases;
  std::size_t painting = 0;
  std::size_t wanted = 0;
  std::size_t buffers = 0;
  bool callerOwn = false;         // the caller fills memory of its own
  std::vector<const BYTE*> lent;  // canvases the caller holds
  std::exception_ptr canvasError;
};

template <typename Ready>
void SheetPipeline::State::Wait(std::unique_lock<std::mutex>& lock, Ready ready, const Idle& idle) {
  auto idled = std::chrono::steady_clock::now();
  while (!ready()) {
    auto task = helping && !stopping && !Stopped() ? TakeDecodeOrEncode() : nullptr;
    if (task) {
      lock.unlock();
      const std::exception_ptr idleError = task(idle);
      lock.lock();
      if (idleError) std::rethrow_exception(idleError);
      idled = std::chrono::steady_clock::now();
    } else {
      // Woken by the end of any task: what it freed may start another.
      done.wait_for(lock, kIdleEvery);
    }
    Schedule();
    if (ready()) return;
    const auto now = std::chrono::steady_clock::now();
    if (idle && now - idled >= kIdleEvery) {
      lock.unlock();
      idle();
      lock.lock();
      idled = std::chrono::steady_clock::now();
    }
  }
}

void SheetPipeline::State::WorkerLoop() {
  // Nothing on a worker touches the frame.
  platform::DeferredRows rows;
  std::unique_lock lock(mu);
  for (;;) {
    work.wait(lock, [this] {
      return stopping || !peeks.empty() || !urgent.empty() || !decodes.empty() || !encodes.empty();
    });
    if (peeks.empty() && urgent.empty() && decodes.empty() && encodes.empty()) return;  // stopping
    std::function<void()> task;
    std::function<std::exception_ptr(const Idle&)> decodeOrEncode;
    if (!peeks.empty() || !urgent.empty()) {
      auto& queue = !peeks.empty() ? peeks : urgent;
      task = std::move(queue.front());
      queue.pop_front();
    } else {
      decodeOrEncode = TakeDecodeOrEncode();
    }
    ++running;
    lock.unlock();
    // Each keeps its own errors.
    if (task) task();
    else decodeOrEncode(nullptr);
    lock.lock();
    --running;
    done.notify_all();
  }
}

// The tiles of the cells up to a window ahead of the one handed out next go
// to the workers, in order, while the budget holds them, each counted at
// what its file's header says: the headers are read first, ahead, by the
// workers.
void SheetPipeline::State::QueueTiles() {
  if (stopping || Stopped() || alone) return;
  const std::size_t end = std::min(job.cellTiles.size(), nextTile + window);
  // Each cell's header is asked for once, in order.
  for (nextPeek = std::max(nextPeek, nextQueued); nextPeek < end; ++nextPeek) {
    const std::size_t i = nextPeek;
    if (job.cellTiles[i].empty()) continue;
    peeks.push_back([this, i] { PeekTile(i); });
    work.notify_one();
  }
  // Tiles given back come first: they lie before the others.
  while (!readmit.empty()) {
    if (!Admit(*readmit.begin())) return;
    readmit.erase(readmit.begin());
  }
  while (nextQueued < end) {
    const std::size_t i = nextQueued;
    if (job.cellTiles[i].empty()) {
      tiles[i].ready = true;
      ++nextQueued;
      continue;
    }
    if (!tiles[i].peeked || !Admit(i)) return;
    ++nextQueued;
  }
}

bool SheetPipeline::State::Admit(std::size_t i) {
  const std::size_t cost = tileBytes + SheetTileLoader::FreshBytes(tiles[i].header, job.tileWidth);
  if (!TakenNext(i) && !Fits(SheetsBesideTiles(), cost)) return false;
  // In the order of the cells, a tile given back among the others.
  decodes.insert(std::upper_bound(decodes.begin(), decodes.end(), i), i);
  tiles[i].admitted = true;
  tiles[i].cost = cost;
  tileHeld += cost;
  ++tilesAhead;
  ++decoding;
  ++pending;
  work.notify_one();
  return true;
}

void SheetPipeline::State::Unadmit(std::size_t i) {
  tileHeld -= tiles[i].cost;
  --tilesAhead;
  tiles[i] = TileSlot{};
}

void SheetPipeline::State::LeaveTilesToCaller() {
  alone = true;
  readmit.clear();
  for (std::size_t j : decodes) Unadmit(j);
  decoding -= decodes.size();
  pending -= decodes.size();
  decodes.clear();
}

void SheetPipeline::State::GiveBackKept(const Idle& idle) {
  // Freed outside the lock.
  std::vector<LayerBuffer> memory;
  std::vector<std::unique_ptr<SheetTileLoader>> loaders;
  std::vector<std::unique_ptr<CRkImage>> ahead;
  {
    std::unique_lock lock(mu);
    // Decodes that run end first, with what they hold.
    Wait(lock, [this] { return decoding == 0 || stopping || Stopped(); }, idle);
    for (std::size_t j = nextTile; j < tiles.size(); ++j) {
      if (!tiles[j].ready || !tiles[j].admitted) continue;
      ahead.push_back(std::move(tiles[j].image));
      Unadmit(j);
    }
    memory = std::move(tileMemory);
    tileMemory.clear();
    for (auto& loader : idleLoaders) {
      loaderHeld -= loader->Held();
      loaders.push_back(std::move(loader));
    }
    idleLoaders.clear();
    for (auto& canvas : canvases) {
      memory.push_back(std::move(canvas));
      --buffers;
    }
    canvases.clear();
  }
  callerLoader.Release();
  callerMemory.reset();
}

Tile SheetPipeline::State::LoadHere(std::size_t i, const Idle& idle, bool shortOfMemory) {
  if (shortOfMemory) GiveBackKept(idle);
  for (bool gaveBack = shortOfMemory;; gaveBack = true) {
    // With the row service as it always ran, handing events on as the file
    // is decoded too.
    platform::Checkpoint checkpoint(job.stop, idle);
    try {
      return Tile{callerLoader.Load(job.cellTiles[i], job.tileWidth, job.tileHeight, std::move(callerMemory),
                                   &checkpoint),
                  0};
    } catch (const std::bad_alloc&) {
      // Short even with nothing else kept: the render cannot go on.
      if (gaveBack || checkpoint.IdleError()) throw;
    }
    GiveBackKept(idle);
  }
}

void SheetPipeline::State::PeekTile(std::size_t i) {
  platform::PictureHeader header;
  const bool read = !Stopped() && platform::IK5ReadHeader(job.cellTiles[i], header);
  std::lock_guard lock(mu);
  tiles[i].peeked = true;
  if (read) tiles[i].header = header;
}

std::exception_ptr SheetPipeline::State::DecodeTile(std::size_t i, const Idle& idle) {
  LayerBuffer memory;
  std::unique_ptr<SheetTileLoader> loader;
  std::size_t kept = 0;
  SheetTileLoader::Charge charge;
  {
    std::lock_guard lock(mu);
    --pending;
    if (!tileMemory.empty()) {
      memory = std::move(tileMemory.back());
      tileMemory.pop_back();
    }
    // A loader that keeps the memory of its last tile. What it keeps is
    // counted already: the tile counts only what its load adds.
    if (!idleLoaders.empty()) {
      loader = std::move(idleLoaders.back());
      idleLoaders.pop_back();
    }
    if (loader) {
      kept = loader->Held();
      const std::size_t cost = tileBytes + loader->GrowthFor(tiles[i].header, job.tileWidth);
      if (cost < tiles[i].cost) {
        tileHeld -= tiles[i].cost - cost;
        tiles[i].cost = cost;
      }
    }
    charge.expected = tiles[i].header;
  }
  // A file found larger than its header said (replaced since) takes more
  // only while the budget holds it.
  charge.more = [this, i](std::size_t need) { return ChargeTile(i, need); };
  TileSlot result;
  std::exception_ptr idleError;
  bool refused = false;
  bool shortOfMemory = false;
  {
    platform::DeferredRows rows;
    platform::Checkpoint checkpoint(job.stop, idle);
    try {
      if (!loader) loader = std::make_unique<SheetTileLoader>();
      result.image = loader->Load(job.cellTiles[i], job.tileWidth, job.tileHeight, std::move(memory), &checkpoint,
                                  &charge);
      refused = loader->Refused();
    } catch (const std::bad_alloc&) {
      // Not the file's fault: the tile is loaded again where less is held.
      shortOfMemory = !checkpoint.IdleError();
      if (!shortOfMemory) idleError = result.error = std::current_exception();
    } catch (...) {
      result.error = std::current_exception();
      if (checkpoint.IdleError()) idleError = result.error;
    }
    result.progress = rows.steps;
  }
  std::unique_ptr<SheetTileLoader> dropped;  // freed outside the lock
  std::lock_guard lock(mu);
  --decoding;
  if (shortOfMemory) {
    // What the loader kept goes with it; the calling thread takes over.
    loaderHeld -= kept;
    dropped = std::move(loader);
    tileHeld -= tiles[i].cost;
    tiles[i].cost = 0;
    tiles[i].ready = true;
    tiles[i].outOfMemory = true;
    LeaveTilesToCaller();
  } else if (refused) {
    // Admitted again, in order, at what the file was found to need.
    Unadmit(i);
    tiles[i].peeked = true;
    tiles[i].header = loader->Found();
    if (!alone) readmit.insert(i);
  } else {
    result.ready = true;
    result.admitted = true;
    // What stays until the tile is taken: its record.
    result.cost = result.image ? result.image->LayerSize() : 0;
    tileHeld = tileHeld - tiles[i].cost + result.cost;
    tiles[i] = std::move(result);
  }
  if (loader) {
    // What the loader keeps now joins the count in place of what it kept.
    loaderHeld = loaderHeld - kept + loader->Held();
    idleLoaders.push_back(std::move(loader));
  }
  return idleError;
}

bool SheetPipeline::State::ChargeTile(std::size_t i, std::size_t need) {
  std::lock_guard lock(mu);
  TileSlot& tile = tiles[i];
  const std::size_t counted = tile.cost - tileBytes;
  if (need <= counted) return true;
  const std::size_t more = need - counted;
  if (!TakenNext(i) && !Fits(SheetsBesideTiles(), more)) return false;
  tile.cost += more;
  tileHeld += more;
  return true;
}

void SheetPipeline::State::QueueCanvas(LayerBuffer memory) {
  if (stopping || Stopped()) {
    // The memory given goes, uncounted.
    if (memory) --buffers;
    return;
  }
  // A std::function must be copyable: the memory travels shared, and goes
  // with the task should the task be dropped.
  auto shared = std::make_shared<LayerBuffer>(std::move(memory));
  urgent.push_back([this, shared] { PaintCanvas(std::move(*shared)); });
  if (!*shared) ++buffers;
  ++painting;
  work.notify_one();
}

void SheetPipeline::State::TopUpCanvases() {
  while (!stopping && !Stopped() && !alone && canvases.size() + painting < std::min(kSpareCanvases, wanted) &&
         RoomForSheet())
    QueueCanvas(nullptr);
}

void SheetPipeline::State::PaintCanvas(LayerBuffer memory) {
  std::exception_ptr error;
  bool painted = false;
  try {
    if (!memory) memory = NewSheetBuffer(sheetBytes);
    // White as CreateWhite leaves a record of the sheet's size, painted where
    // the memory lies, unless the job stops first.
    painted = platform::PaintRows(memory.get(), job.sheetWidth, job.sheetHeight, 255, job.stop);
  } catch (...) {
    error = std::current_exception();
  }
  LayerBuffer dropped;  // freed outside the lock
  std::lock_guard lock(mu);
  --painting;
  if (!error && painted) {
    try {
      canvases.push_back(std::move(memory));
      return;
    } catch (...) {
      error = std::current_exception();
    }
  }
  --buffers;
  dropped = std::move(memory);
  // Raised on the calling thread, which takes canvases.
  if (error) canvasError = error;
}

std::exception_ptr SheetPipeline::State::EncodeSheet(SheetSlot& slot, const Idle& idle) {
  std::string temporary;
  std::exception_ptr error;
  platform::Checkpoint checkpoint = idle ? platform::Checkpoint(job.stop, idle)
                                         : platform::Checkpoint(job.stop, job.encodeRow, kEveryRow);
  try {
    // An encode short of memory is no sheet that cannot be saved: the
    // render ends with the memory message.
    temporary = platform::IK5JpegFileWriteAside(slot.path, job.sheetWidth, job.sheetHeight, slot.rows,
                                                kSheetProgressive, kSheetQuality, &checkpoint,
                                                platform::OnShortage::kRaise);
    checkpoint.RethrowIdleError();
  } catch (...) {
    error = std::current_exception();
  }
  std::lock_guard lock(mu);
  slot.temporary = std::move(temporary);
  slot.error = error;
  slot.written = true;
  return checkpoint.IdleError();
}

std::function<std::exception_ptr(const SheetPipeline::Idle&)> SheetPipeline::State::TakeDecodeOrEncode() {
  // Tiles first: the caller waits for them; sheets need only be written
  // before the render ends.
  if (!decodes.empty()) {
    const std::size_t i = decodes.front();
    decodes.pop_front();
    return [this, i](const Idle& idle) { return DecodeTile(i, idle); };
  }
  if (!encodes.empty()) {
    SheetSlot* slot = &sheets[encodes.front()];
    encodes.pop_front();
    return [this, slot](const Idle& idle) { return EncodeSheet(*slot, idle); };
  }
  return nullptr;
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
    if (!failed) Schedule();
    if (failed && !error) return false;
  }
  if (error) std::rethrow_exception(error);
  return true;
}

bool SheetPipeline::State::WaitForCommits(std::size_t mostInFlight, const Idle& idle) {
  for (;;) {
    if (!CommitReady()) return false;
    std::unique_lock lock(mu);
    if (InFlight() <= mostInFlight) return true;
    if (stopping || Stopped()) return false;
    Wait(lock, [this] { return stopping || Stopped() || OldestWritten(); }, idle);
  }
}

bool SheetPipeline::State::WaitForRoom(const Idle& idle) {
  for (;;) {
    if (!CommitReady()) return false;
    std::unique_lock lock(mu);
    if (stopping || Stopped()) return false;
    // Another sheet in flight needs memory for the next canvas: a spare, or
    // room in the budget. One in flight is always allowed.
    const std::size_t inFlight = InFlight();
    if (inFlight == 0 || (inFlight < maxSheets && (!canvases.empty() || painting > 0 || RoomForSheet())))
      return true;
    Wait(lock, [this] { return stopping || Stopped() || OldestWritten(); }, idle);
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
    if (stopping || Stopped()) return nullptr;
    if (!canvases.empty()) {
      LayerBuffer canvas = std::move(canvases.back());
      canvases.pop_back();
      if (wanted > 0) --wanted;
      lent.push_back(canvas.get());
      // The next sheets' canvases are painted while this one fills.
      TopUpCanvases();
      return canvas;
    }
    // No sheet in flight gives memory back: fresh memory, whatever the
    // budget.
    if (painting == 0 && InFlight() == 0) QueueCanvas(nullptr);
    Wait(lock, [this] { return stopping || Stopped() || canvasError || !canvases.empty() || OldestWritten(); },
         idle);
  }
}

void SheetPipeline::State::Stop(const Idle& idle) {
  {
    std::unique_lock lock(mu);
    stopping = true;
    urgent.clear();
    decodes.clear();
    encodes.clear();
    work.notify_all();
    Wait(lock, [this] { return running == 0; }, idle);
  }
  for (pthread_t t : threads) ::pthread_join(t, nullptr);
  threads.clear();
  // Nothing runs any more: what was written aside and not put in place goes.
  for (std::size_t j = committed; j < sheets.size(); ++j) {
    platform::IK5RemoveAside(sheets[j].temporary);
    sheets[j].temporary.clear();
  }
}

SheetPipeline::SheetPipeline(int threads, SheetJob job) : state_(std::make_unique<State>()) {
  State& s = *state_;
  s.job = std::move(job);
  s.sheetBytes = CRkImage::StrideOf(s.job.sheetWidth) * static_cast<std::size_t>(std::max(s.job.sheetHeight, 0));
  s.tileBytes = CRkImage::StrideOf(s.job.tileWidth) * static_cast<std::size_t>(std::max(s.job.tileHeight, 0));
  if (s.job.budget > 0) s.budget = s.job.budget;
  // As many workers as can be started: none leaves the work here.
  const int wanted = std::clamp(threads, 1, MaxRenderThreads()) - 1;
  if (wanted > 0) ShareArenas();
  s.threads.reserve(static_cast<std::size_t>(wanted));
  for (int i = 0; i < wanted; ++i) {
    pthread_t thread;
    if (!StartWorker(&s, thread)) break;
    s.threads.push_back(thread);
  }
  std::lock_guard lock(s.mu);
  s.workers = static_cast<int>(s.threads.size());
  if (s.workers == 0) return;
  // With few workers the calling thread's CPU is a large share of the
  // render's: it works while it waits. With more, it stays free to paste.
  s.helping = s.workers <= kMostWorkersHelped;
  s.tiles.resize(s.job.cellTiles.size());
  // Work queued ahead is sized by the CPUs that can do it, not by the
  // threads that wait for it (the calling thread takes a CPU of its own).
  const unsigned cpus = UsableCpus();
  const std::size_t lanes = std::min<std::size_t>(static_cast<std::size_t>(s.workers), cpus > 1 ? cpus - 1 : 1);
  s.window = kTilesAheadPerLane * lanes;
  // One sheet encoding and the next waiting, at most one per lane beyond.
  s.maxSheets = std::max<std::size_t>(2, lanes);
  s.callerOwn = s.job.callerCanvas;
  // Never more than one per worker: taking one back allocates nothing.
  s.tileMemory.reserve(static_cast<std::size_t>(s.workers));
  // A loader for each thread that decodes, the calling one included.
  s.idleLoaders.reserve(static_cast<std::size_t>(s.workers) + 1);
  s.wanted = static_cast<std::size_t>(std::max(s.job.canvases, 0)) + 1;
  s.Schedule();
}

SheetPipeline::~SheetPipeline() = default;

int SheetPipeline::Workers() const { return state_->workers; }

Tile SheetPipeline::NextTile(const Idle& idle) {
  State& s = *state_;
  // Stopped: no tile is started any more, nor waited for.
  if (s.Stopped()) return {};
  if (s.workers == 0) {
    const std::size_t i = s.nextTile++;
    if (i >= s.job.cellTiles.size()) return {};
    return s.LoadHere(i, idle, false);
  }
  std::unique_lock lock(s.mu);
  const std::size_t i = s.nextTile;
  if (i >= s.job.cellTiles.size() || s.stopping) return {};
  s.Schedule();
  // Once the tiles are left to this thread, only a decode already running
  // elsewhere is waited for.
  const auto decodingElsewhere = [&] { return s.tiles[i].admitted && !s.tiles[i].ready; };
  s.Wait(lock, [&] { return s.stopping || s.Stopped() || s.tiles[i].ready || (s.alone && !decodingElsewhere()); },
         idle);
  if (s.stopping || s.Stopped()) return {};
  State::TileSlot slot = std::move(s.tiles[i]);
  s.tiles[i] = State::TileSlot{};
  ++s.nextTile;
  // Handed out, the tile is the caller's, as a render on one thread holds it.
  if (slot.admitted) --s.tilesAhead;
  s.tileHeld -= slot.cost;
  s.Schedule();
  lock.unlock();
  if (slot.error) std::rethrow_exception(slot.error);
  if (slot.ready && !slot.outOfMemory) return Tile{std::move(slot.image), slot.progress};
  return s.LoadHere(i, idle, slot.outOfMemory);
}

void SheetPipeline::GiveTileMemory(LayerBuffer memory) {
  State& s = *state_;
  if (!memory) return;
  if (s.workers == 0) {
    s.callerMemory = std::move(memory);
    return;
  }
  std::lock_guard lock(s.mu);
  if (s.alone) {
    s.callerMemory = std::move(memory);
    return;
  }
  // Kept for a tile that waits for a worker, whose count includes it, or
  // else while the budget holds it; for as many tiles as can be resampled
  // at once.
  if (s.tileMemory.size() >= static_cast<std::size_t>(s.workers) || s.stopping) return;
  if (s.tileMemory.size() < s.pending || s.HeldWith(s.SheetsBesideTiles()) + s.tileBytes <= s.budget)
    s.tileMemory.push_back(std::move(memory));
}

LayerBuffer SheetPipeline::TakeCanvas(const Idle& idle) { return state_->TakeCanvas(idle); }

bool SheetPipeline::WaitForRoom(const Idle& idle) { return state_->WaitForRoom(idle); }

void SheetPipeline::AddSheet(LayerBuffer& pixels, bool keep, std::string path, const Idle& idle) {
  State& s = *state_;
  if (s.workers == 0) {
    std::unique_lock lock(s.mu);
    if (s.stopping) return;
    State::SheetSlot& slot = s.sheets.emplace_back();
    slot.path = std::move(path);
    // Encoded before the caller goes on: its pixels serve where they lie.
    slot.rows = pixels.get();
    lock.unlock();
    s.EncodeSheet(slot);
    slot.rows = nullptr;
    return;
  }
  LayerBuffer own;
  if (keep) {
    // A copy for the worker, in a canvas as the next sheet would take it.
    own = s.TakeCanvas(idle);
    if (!own) return;  // stopped, or a sheet failed: nothing more is written
    if (pixels) std::memcpy(own.get(), pixels.get(), s.sheetBytes);
  } else {
    own = std::move(pixels);
  }
  std::lock_guard lock(s.mu);
  if (s.stopping) return;
  // A canvas lent before comes back; the caller's own memory joins the
  // count in its place; other memory joins the count.
  const auto it = std::find(s.lent.begin(), s.lent.end(), own.get());
  if (it != s.lent.end()) {
    s.lent.erase(it);
  } else if (own) {
    s.callerOwn = false;
    ++s.buffers;
  }
  State::SheetSlot& slot = s.sheets.emplace_back();
  slot.path = std::move(path);
  slot.pixels = std::move(own);
  slot.rows = slot.pixels.get();
  s.encodes.push_back(s.sheets.size() - 1);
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
  return state_->InFlight();
}

std::size_t SheetPipeline::MaxSheetsInFlight() const { return state_->maxSheets; }

std::size_t SheetPipeline::SheetsCommitted() const {
  std::lock_guard lock(state_->mu);
  return state_->committed;
}

}  // namespace poster
