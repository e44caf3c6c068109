#pragma once
// The poster render's work spread over threads. The UI thread walks the
// sheets and their cells in order, pastes each tile and shows the sheet
// growing; worker threads decode and resample the tiles of the cells ahead,
// encode finished sheets into temporary files, which the UI thread puts in
// place strictly in order, and paint the memory of written sheets white for
// the next canvases. Workers run only this Qt-free code, on buffers they
// own, and touch no frame: their row service only counts progress steps
// (platform::DeferredRows), which the UI thread applies with each tile.
//
// Memory: what the pipeline holds beyond a render on one thread (which holds
// the canvas being filled and the tile being loaded and pasted) stays within
// one budget, whatever the number of threads and the shape of the job: the
// sheets being encoded or waiting for their turn, the copy of the last
// sheet, white canvases ready or being painted, the tiles of the cells ahead
// and the memory the workers keep from one tile to the next. A tile ahead is
// counted, before its decode starts, at what its file's header says its
// load takes (the file, the picture, the decoder's and the resampling's
// own) less what the worker that loads it keeps already, then at its
// resampled size. A decode that finds more (the file replaced since) asks
// for the difference before it takes it, and when the budget cannot hold
// it the tile is admitted again, in order, at what it needs. The tile the
// caller takes next and one sheet in flight are allowed whatever the
// budget, so the render always moves on. The memory of written sheets is
// painted white and used again; fresh memory is taken only while too little
// comes back.
#include <atomic>
#include <cstddef>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "image/RkImage.h"
#include "image/SheetTiles.h"

namespace poster {

// The budget of a render unless its job says otherwise.
constexpr std::size_t kRenderBudget = std::size_t{768} << 20;

// How many threads the render uses: the number in LUMARC_THREADS when it is
// one from 1 to 1024, else one per CPU the process may run on; never more
// than MaxRenderThreads(). 1 keeps every step on the calling thread, as a
// render without workers; n uses the calling thread and n - 1 workers.
int RenderThreads();
// kThreadsPerCpu per CPU the process may run on: more threads than that
// only wait their turn, and each takes memory of its own.
constexpr int kThreadsPerCpu = 2;
int MaxRenderThreads();

// One tile taken from the pipeline.
struct Tile {
  std::unique_ptr<CRkImage> image;  // null: the cell stays white
  long long progress = 0;           // progress steps the worker's row service deferred
};

// A sheet whose file could not be written, and its pixels (null when the
// caller kept them).
struct SheetFailure {
  std::size_t index = 0;  // in the order the sheets were added
  LayerBuffer pixels;
};

// What a render asks of the pipeline.
struct SheetJob {
  std::vector<std::string> cellTiles;  // every cell's tile in paste order ("" for none)
  int tileWidth = 0, tileHeight = 0;
  int sheetWidth = 0, sheetHeight = 0;
  int canvases = 0;  // how many the caller will take
  // The caller fills its first sheet in memory of its own, of the sheet's
  // size (counted from the start).
  bool callerCanvas = false;
  // Bytes held beyond a render on one thread; 0: kRenderBudget.
  std::size_t budget = 0;
  // Once set (by any thread, or a signal handler) tiles being decoded or
  // resampled, canvases being painted and sheets being encoded end within a
  // few rows, unwritten; nothing more is started, and no call waits.
  const std::atomic<bool>* stop = nullptr;
  // Run before every row of a sheet's encode that hands no events on, on
  // the thread that encodes (tests hold an encode, or stop it part-way,
  // here, without watching the clock). Must not throw.
  std::function<void()> encodeRow = nullptr;
};

class SheetPipeline {
 public:
  // What the calling thread does while it waits (hand events on).
  using Idle = std::function<void()>;

  // Tiles queued ahead per worker that a CPU of its own can run.
  static constexpr std::size_t kTilesAheadPerLane = 4;
  static constexpr std::size_t kSpareCanvases = 1;

  // threads as RenderThreads() (at most MaxRenderThreads()). Workers start
  // on the first tiles and canvases at once; a thread that cannot be
  // started leaves the work to those that could (to the calling thread
  // alone when none could). Without workers the calling thread loads each
  // tile when it takes it, and stops a load part-way once the job's stop
  // is set.
  SheetPipeline(int threads, SheetJob job);
  // Stops the work and removes every sheet file not yet in place.
  ~SheetPipeline();
  SheetPipeline(const SheetPipeline&) = delete;
  SheetPipeline& operator=(const SheetPipeline&) = delete;

  // The worker threads that run (threads - 1 unless some could not start).
  int Workers() const;

  // The next cell's tile, waiting for it (idling) when it is not ready;
  // beside one or two workers the calling thread decodes queued tiles and
  // encodes queued sheets itself meanwhile (in every wait), idling as it
  // goes, with their progress steps deferred as a worker's. Without workers
  // the tile is loaded here, idling as it is decoded. An error met while
  // loading the tile is raised here. A tile whose decode runs short of
  // memory is loaded again here once what the pipeline keeps is given back,
  // and from then on every tile is loaded here; std::bad_alloc when even
  // that load is short. Once the job's stop is set, no tile (null) and no
  // wait.
  Tile NextTile(const Idle& idle);
  // Memory of a tile's record (tileWidth x tileHeight) the caller no longer
  // needs: a tile ahead (or, without workers, the next tile) is resampled
  // into it rather than into fresh memory. With workers it is kept, counted,
  // while the budget holds it, and freed first when room is needed.
  void GiveTileMemory(LayerBuffer memory);

  // A white canvas of the sheet's size (as CRkImage::CreateWhite leaves a
  // record), waiting for it (idling) when none is ready; null without
  // workers, where the caller paints its own. An error a worker met while
  // painting is raised here.
  LayerBuffer TakeCanvas(const Idle& idle);

  // Waits (idling, putting finished sheets in place) until another sheet may
  // be added; false when a sheet could not be written.
  bool WaitForRoom(const Idle& idle);
  // Hands a finished sheet on, to be written as the JPEG file path (as
  // CRkImage::SaveJpeg writes it). Without workers it is encoded here, from
  // the pixels where they lie, which stay with the caller. With workers the
  // pipeline takes the pixels, or, when the caller keeps them (the last
  // sheet stays shown), a copy in memory taken as TakeCanvas takes it
  // (waiting, idling, as it waits).
  void AddSheet(LayerBuffer& pixels, bool keep, std::string path, const Idle& idle = nullptr);
  // Puts the sheets written so far in place, in order; false when a sheet
  // could not be written (then and ever after). A sheet whose encode ran
  // short of memory, or met an error of its idle work, raises it here
  // instead (and fails likewise).
  bool CommitReady();
  // Waits (idling) until every sheet added is in place; false when one
  // could not be written.
  bool Finish(const Idle& idle);
  // Stops the work, waiting (idling) for the tasks that run, and removes
  // the files of sheets not in place. Nothing is added afterwards.
  void Stop(const Idle& idle);

  // After a false: the first sheet that could not be written.
  std::optional<SheetFailure> TakeFailure();

  // Sheets added and not yet in place, and how many may be.
  std::size_t SheetsInFlight() const;
  std::size_t MaxSheetsInFlight() const;
  // Sheets in place.
  std::size_t SheetsCommitted() const;

 private:
  struct State;
  std::unique_ptr<State> state_;
};

}  // namespace poster
