// The poster render with its tile and sheet work spread over threads: the
// sheet files, the last sheet and the current image are those of the render
// on the UI thread alone (and the files those the render wrote before it had
// threads); a sheet that cannot be saved leaves exactly the sheets before it.
#include <gtest/gtest.h>
#include <malloc.h>

#include <QApplication>
#include <stdexcept>
#include <cstdlib>
#include <cstring>
#include <map>

#include "mosaic/MosaicFixtures.h"
#include "mosaic/PosterSupport.h"
#include "platform/core/FrameServices.h"
#include "platform/core/IK5.h"
#include "platform/core/Termination.h"
#include "support/AllocationProbe.h"
#include "platform/ui/Script.h"
#include "resources/CommandIds.h"
#include "support/AppFixture.h"
#include "support/ForwardingFrame.h"
#include "support/GuiSupport.h"

namespace fs = std::filesystem;
using namespace mosaic_fixtures;
using platform::Script;
using testing_support::Bgr;
using testing_support::ScratchDir;

namespace {

// FNV-1a over a file's bytes, in hexadecimal.
std::string FileHash(const fs::path& file) {
  std::ifstream in(file, std::ios::binary);
  std::uint64_t h = 1469598103934665603ull;
  for (char c; in.get(c);) h = (h ^ static_cast<unsigned char>(c)) * 1099511628211ull;
  char text[17];
  std::snprintf(text, sizeof text, "%016llx", static_cast<unsigned long long>(h));
  return text;
}

// Every entry of a folder (files, folders, hidden temporaries) with the hash
// of each regular file.
std::map<std::string, std::string> Contents(const fs::path& dir) {
  std::map<std::string, std::string> entries;
  for (const auto& e : fs::directory_iterator(dir))
    entries[e.path().filename().string()] = e.is_regular_file() ? FileHash(e.path()) : "folder";
  return entries;
}

// The limits every case runs with: the UI thread alone, an odd count and
// every core.
const char* const kLimits[] = {"1", "3", ""};

// What a render leaves behind, to compare one thread limit with another.
struct Outcome {
  std::map<std::string, std::string> files;
  std::vector<std::string> messages;
  int mosaicWidth = 0, mosaicHeight = 0;
  std::vector<BYTE> mosaic;
  int imageWidth = 0, imageHeight = 0, imageBytesPerPixel = 0;
  std::vector<BYTE> image;
  bool imageHasBackground = false;
  int progress = 0;
};

// The parts in which two outcomes differ, by name; empty when none.
std::string Differences(const Outcome& a, const Outcome& b) {
  std::string diff;
  auto check = [&](bool same, const char* what) {
    if (!same) diff += std::string(diff.empty() ? "" : ", ") + what;
  };
  check(a.files == b.files, "files");
  check(a.messages == b.messages, "messages");
  check(a.mosaicWidth == b.mosaicWidth && a.mosaicHeight == b.mosaicHeight, "mosaic size");
  check(a.mosaic == b.mosaic, "mosaic pixels");
  check(a.imageWidth == b.imageWidth && a.imageHeight == b.imageHeight, "image size");
  check(a.imageBytesPerPixel == b.imageBytesPerPixel, "image bytes per pixel");
  check(a.image == b.image, "image pixels");
  check(a.imageHasBackground == b.imageHasBackground, "image background");
  check(a.progress == b.progress, "progress");
  return diff;
}

// Texture of tile (column, row) at (x, y from the top): no pixel is white, so
// a pasted cell always shows.
Bgr Texture(int column, int row, int x, int y) {
  return Bgr{(x * 7 + column * 13) % 200, (y * 5 + row * 29) % 200, (x * y + column + 3 * row) % 200};
}

void WriteBitmapTile(const fs::path& file, int column, int row, int w, int h, bool png) {
  platform::PackedBitmap* bmp = platform::IK5CreateImage(w, h, 24, 0, 0, 0);
  ASSERT_NE(bmp, nullptr);
  const size_t stride = CRkImage::StrideOf(w);
  for (int r = 0; r < h; ++r)
    for (int x = 0; x < w; ++x) {
      const Bgr c = Texture(column, row, x, h - 1 - r);
      BYTE* p = bmp->Pixels() + stride * static_cast<size_t>(r) + 3 * static_cast<size_t>(x);
      p[0] = static_cast<BYTE>(c.b);
      p[1] = static_cast<BYTE>(c.g);
      p[2] = static_cast<BYTE>(c.r);
    }
  fs::create_directories(file.parent_path());
  EXPECT_TRUE(png ? platform::IK5PngFileSave(file.string(), bmp, 0) : platform::IK5BmpFileSave(file.string(), bmp));
  platform::IK5FreeMemory(bmp);
}

}  // namespace

class PosterThreadsTest : public testing_support::AppTest {
 protected:
  void SetUp() override {
    ForgetPosterSettings();
    AppTest::SetUp();
  }
  fs::path tiles() const { return dir_.path() / "tiles"; }
  fs::path TileFile(int c, int r) const {
    char sub[16];
    std::snprintf(sub, sizeof sub, "%03d", r);
    return tiles() / sub / TileName(c, r);
  }

  // A mosaic of 7 x 6 cells of 40 x 20 under 5 x 5 tiles a sheet and a long
  // side of 3000: tiles of 600 x 300 on 2 x 2 sheets of 3000 x 1500, the
  // last sheet column and row partly past the mosaic. The tiles come in
  // every size that matters: larger both ways (block average), larger one
  // way only, smaller, equal, one pixel; JPEG, PNG and BMP; and missing,
  // damaged and cut-short files leave white cells, as do the cells past
  // the mosaic.
  void PrepareMixedJob(bool damaged = true) {
    constexpr int kColumns = 7, kRows = 6;
    const std::pair<int, int> sizes[] = {{640, 320}, {700, 200}, {300, 400}, {96, 72},
                                         {600, 300}, {1201, 601}, {2, 3},    {611, 302}};
    for (int r = 0; r < kRows; ++r)
      for (int c = 0; c < kColumns; ++c) {
        const auto [w, h] = sizes[static_cast<size_t>(c + 3 * r) % std::size(sizes)];
        WriteTile(TileFile(c, r), c, r, w, h, [c, r](int x, int y) { return Texture(c, r, x, y); });
      }
    WriteTile(TileFile(6, 5), 6, 5, 1, 1, [](int x, int y) { return Texture(6, 5, x, y); });
    WriteBitmapTile(TileFile(1, 1), 1, 1, 650, 310, true);
    WriteBitmapTile(TileFile(5, 2), 5, 2, 120, 500, false);
    Script::Instance().QueueFile(WritePicture(dir_.path() / "mosaic.jpg", kColumns * 40, kRows * 20));
    ASSERT_TRUE(Run(ids::ID_OPEN_MOSAIC_IMAGE));
    Script::Instance().QueueFolder(tiles().string());
    ASSERT_TRUE(Run(ids::ID_TILELIST_OPEN_FOLDER));
    ASSERT_EQ(doc().m_tilePaths.size(), static_cast<size_t>(kColumns * kRows));
    // Damaged after the folder was read, which takes only complete grids.
    if (damaged) Damage();

    Script::Instance().QueueSet(1281, "5");
    Script::Instance().QueueSet(1282, "5");
    Script::Instance().QueueSet(1066, "3");
    ASSERT_TRUE(Run(ids::ID_POSTER_SETTINGS));
    ASSERT_EQ(doc().m_sheetTileWidth, 600);
    ASSERT_EQ(doc().m_sheetTileHeight, 300);
    ASSERT_EQ(doc().m_sheetsAcross, 2);
    ASSERT_EQ(doc().m_sheetsDown, 2);
  }

  void Damage() {
    fs::remove(TileFile(2, 0));
    std::ofstream(TileFile(3, 3), std::ios::trunc) << "not a picture";
    const auto whole = fs::file_size(TileFile(4, 1));
    fs::resize_file(TileFile(4, 1), whole / 2);
    std::ofstream(TileFile(0, 4), std::ios::trunc) << "damaged";
  }

  // The mosaic picture shown again after a render.
  void BackToThePicture() {
    if (Enabled(ids::ID_MOSAIC_BACK)) {
      EXPECT_TRUE(Run(ids::ID_MOSAIC_BACK));
    }
  }

  void ForgetMessages() {
    Script::Instance().Reset();
    Script::Instance().Activate(true);
  }

  // Renders every sheet (or the one at left, top) into the folder with the
  // given thread limit, and what it left behind.
  Outcome Render(const std::string& limit, const fs::path& out, int left = -1, int top = -1) {
    ScopedThreads threads(limit);
    ForgetMessages();
    frame().SetProgressPos(0);
    if (left >= 0) {
      Script::Instance().QueueSet(1289, std::to_string(left));
      Script::Instance().QueueSet(1290, std::to_string(top));
    }
    Script::Instance().QueueFile((out / "p").string());
    EXPECT_TRUE(Run(left >= 0 ? ids::ID_POSTER_RENDER_ONE : ids::ID_POSTER_RENDER_ALL));
    Outcome o;
    if (fs::exists(out)) o.files = Contents(out);
    o.messages = Script::Instance().messages();
    const CRkImage& mosaic = *doc().m_pMosaic;
    o.mosaicWidth = mosaic.width;
    o.mosaicHeight = mosaic.height;
    o.mosaic = testing_support::LayerBytes(mosaic, mosaic.recordPixels);
    if (doc().m_pImage) {
      const CRkImage& image = *doc().m_pImage;
      o.imageWidth = image.width;
      o.imageHeight = image.height;
      o.imageBytesPerPixel = image.bytesPerPixel;
      o.image = testing_support::LayerBytes(image, image.recordPixels);
      o.imageHasBackground = !image.IsBackgroundEmpty();
    }
    o.progress = frame().GetProgressPos();
    EXPECT_EQ(doc().m_busy, 0);
    EXPECT_TRUE(frame().IsFrameEnabled());
    EXPECT_EQ(QApplication::overrideCursor(), nullptr);
    return o;
  }

  ScratchDir dir_;
};

// The sheets of the mixed job as the render wrote them before it used
// threads.
const std::map<std::string, std::string> kGoldenSheets = {
    {"p000_000.jpg", "7ac9605c080d78c1"},
    {"p001_000.jpg", "add4f930fb16857a"},
    {"p000_001.jpg", "f5cf0511b456fc13"},
    {"p001_001.jpg", "2549cc2d910100e0"},
};

TEST_F(PosterThreadsTest, EveryThreadLimitWritesTheSameSheets) {
  PrepareMixedJob();
  Outcome first;
  for (const char* limit : kLimits) {
    SCOPED_TRACE(std::string("threads ") + limit);
    const fs::path out = dir_.path() / (std::string("all") + limit);
    fs::create_directories(out);
    const Outcome o = Render(limit, out);
    EXPECT_EQ(o.messages, std::vector<std::string>{kDone});
    EXPECT_EQ(o.files, kGoldenSheets);
    // The last sheet shown; the current image is the scratch of the last
    // cell, past the mosaic: white at the tile size.
    EXPECT_EQ(o.mosaicWidth, 3000);
    EXPECT_EQ(o.mosaicHeight, 1500);
    EXPECT_EQ(o.imageWidth, 600);
    EXPECT_EQ(o.imageHeight, 300);
    EXPECT_FALSE(o.imageHasBackground);
    if (limit == kLimits[0]) first = o;
    else EXPECT_EQ(Differences(o, first), "");
  }
}

TEST_F(PosterThreadsTest, OneSheetIsTheSameSheetAtEveryLimit) {
  PrepareMixedJob();
  struct Case {
    int left, top;
    std::string file;
  };
  for (const Case& c : {Case{0, 0, "p000_000.jpg"}, Case{1, 1, "p001_001.jpg"}}) {
    Outcome first;
    for (const char* limit : kLimits) {
      SCOPED_TRACE(c.file + " threads " + limit);
      const fs::path out = dir_.path() / (c.file + limit);
      fs::create_directories(out);
      const Outcome o = Render(limit, out, c.left, c.top);
      EXPECT_EQ(o.messages, std::vector<std::string>{kDone});
      EXPECT_EQ(o.files, (std::map<std::string, std::string>{{c.file, kGoldenSheets.at(c.file)}}));
      if (limit == kLimits[0]) first = o;
      else EXPECT_EQ(Differences(o, first), "");
    }
    if (c.left == 0) {
      // The first sheet ends on tile (4, 4), larger both ways: block-averaged.
      auto tile = std::make_unique<CRkImage>();
      ASSERT_TRUE(tile->LoadFile(TileFile(4, 4).string()));
      tile->ResizeAverage(600, 300);
      EXPECT_EQ(first.image, testing_support::LayerBytes(*tile, tile->recordPixels));
      EXPECT_EQ(first.imageBytesPerPixel, 3);
    }
  }
}

TEST_F(PosterThreadsTest, ASaveFailureLeavesExactlyTheEarlierSheets) {
  PrepareMixedJob();
  // The render's order: rows of sheets from the top, each from the left.
  const std::vector<std::string> order = {"p000_000.jpg", "p001_000.jpg", "p000_001.jpg", "p001_001.jpg"};
  struct Case {
    const char* what;
    int failing;        // the sheet whose name a folder takes; -1: none
    bool folderMissing;  // the chosen folder does not exist
  };
  const Case cases[] = {
      {"first sheet", 0, false},
      {"second sheet", 1, false},
      {"last sheet", 3, false},
      {"no folder", -1, true},
  };
  for (const Case& c : cases) {
    Outcome first;
    for (const char* limit : kLimits) {
      SCOPED_TRACE(std::string(c.what) + " threads " + limit);
      const fs::path out = dir_.path() / (std::string(c.what) + limit);
      std::map<std::string, std::string> expected;
      if (!c.folderMissing) {
        fs::create_directories(out / order[static_cast<size_t>(c.failing)]);
        for (int k = 0; k < c.failing; ++k) expected[order[static_cast<size_t>(k)]] = kGoldenSheets.at(order[static_cast<size_t>(k)]);
        expected[order[static_cast<size_t>(c.failing)]] = "folder";
      }
      const Outcome o = Render(limit, out);
      EXPECT_EQ(o.messages, std::vector<std::string>{kSaveFailed});
      // No sheet after the failing one, no temporary file.
      EXPECT_EQ(o.files, expected);
      EXPECT_EQ(fs::exists(out), !c.folderMissing);
      EXPECT_EQ(doc().m_hasAfterSnapshot, 0);
      EXPECT_FALSE(fs::exists(doc().GetHistoryFileName(1)));
      // The sheet that failed is shown, with the current image as its last
      // cell left it.
      EXPECT_EQ(o.mosaicWidth, 3000);
      if (limit == kLimits[0]) first = o;
      else EXPECT_EQ(Differences(o, first), "");
    }
  }
}

namespace {

// Frame services that hand events on at every pump (no throttle) and look at
// the render from there.
class WatchingFrame : public testing_support::ForwardingFrame {
 public:
  using ForwardingFrame::ForwardingFrame;
  void PumpEvents() override {
    if (watch) watch();
    QCoreApplication::processEvents();
  }
  std::function<void()> watch;
};

}  // namespace

TEST_F(PosterThreadsTest, TheWindowIsServedAndTheSheetFillsCellByCellInOrder) {
  PrepareMixedJob(false);
  // The cells that get a tile, in the order they are pasted, per sheet: the
  // mosaic has 7 x 6 cells, a sheet 5 x 5.
  std::vector<std::vector<int>> orders;
  for (int d = 0; d < 2; ++d)
    for (int f = 0; f < 2; ++f) {
      std::vector<int> order;
      for (int m = 0; m < 5; ++m)
        for (int u = 0; u < 5; ++u)
          if (5 * f + u < 7 && 5 * d + m < 6) order.push_back(5 * m + u);
      orders.push_back(order);
    }
  for (const char* limit : kLimits) {
    SCOPED_TRACE(std::string("threads ") + limit);
    // The picture again, so that only the render's own sheets are watched.
    BackToThePicture();
    WatchingFrame watching(frame());
    platform::ScopedFrame scope(&watching);
    int pumps = 0, unordered = 0, unguarded = 0;
    watching.watch = [&] {
      const CRkImage& canvas = *doc().m_pMosaic;
      if (canvas.width != 3000 || !canvas.recordPixels) return;  // not yet a sheet
      ++pumps;
      if (doc().m_busy != 1 || frame().IsFrameEnabled() || !QApplication::overrideCursor()) ++unguarded;
      // No pixel of a tile is white: a cell whose centre is not white holds
      // its tile.
      std::vector<int> filled;
      for (int cell = 0; cell < 25; ++cell)
        if (!(TopDown(canvas, (cell % 5) * 600 + 300, (cell / 5) * 300 + 150) == Bgr{255, 255, 255}))
          filled.push_back(cell);
      const bool prefix = std::any_of(orders.begin(), orders.end(), [&](const std::vector<int>& order) {
        return filled.size() <= order.size() && std::equal(filled.begin(), filled.end(), order.begin());
      });
      if (!prefix) ++unordered;
      if (pumps == 12 && !*limit) testing_support::MaybeScreenshot(&frame(), "poster_threads_filling");
    };
    const fs::path out = dir_.path() / (std::string("watched") + limit);
    fs::create_directories(out);
    const Outcome o = Render(limit, out);
    watching.watch = nullptr;
    EXPECT_EQ(o.messages, std::vector<std::string>{kDone});
    EXPECT_EQ(o.files.size(), 4u);
    // Events were handed on at least once a cell while the sheets grew.
    EXPECT_GE(pumps, 42);
    EXPECT_EQ(unordered, 0);
    EXPECT_EQ(unguarded, 0) << "busy, the frame disabled, the wait cursor";
  }
}

TEST_F(PosterThreadsTest, AStopWhileATileLoadsLeavesTheTileBeforeInTheScratchImage) {
  // The scratch image can be as large as a sheet: once stopped, the cell
  // whose tile did not come is not made white there.
  PrepareMixedJob(false);
  const std::vector<BYTE> firstTile = testing_support::TileAsTheMembersMakeIt(TileFile(0, 0).string(), 600, 300);
  for (const char* limit : kLimits) {
    SCOPED_TRACE(std::string("threads ") + limit);
    BackToThePicture();
    WatchingFrame watching(frame());
    platform::ScopedFrame scope(&watching);
    int pumps = 0;
    watching.watch = [&] {
      // Once the first tile is pasted, events are handed on as the next
      // loads (on one thread, a row at a time): the stop comes then.
      const CRkImage* scratch = doc().m_pImage;
      if (doc().m_pMosaic->width == 3000 && scratch && scratch->width == 600 && scratch->recordPixels &&
          ++pumps == 3)
        platform::RequestTermination();
    };
    const fs::path out = dir_.path() / (std::string("stopped") + limit);
    fs::create_directories(out);
    const Outcome o = Render(limit, out);
    watching.watch = nullptr;
    platform::ClearTerminationRequest();
    EXPECT_EQ(o.messages, std::vector<std::string>{}) << "the program is ending: no message";
    EXPECT_TRUE(o.files.empty());
    // A tile's pixels are never white. With workers, later tiles may have
    // come before the stop.
    EXPECT_EQ(o.imageWidth, 600);
    EXPECT_EQ(std::count(o.image.begin(), o.image.end(), BYTE{255}), 0) << "not a white cell";
    if (std::string(limit) == "1") {
      EXPECT_EQ(o.image, firstTile);
    }
  }
}

TEST_F(PosterThreadsTest, AnErrorWhileTheSheetsGrowEndsTheRenderCleanly) {
  PrepareMixedJob();
  const std::vector<BYTE> picture = testing_support::LayerBytes(*doc().m_pMosaic, doc().m_pMosaic->recordPixels);
  for (const char* limit : kLimits) {
    SCOPED_TRACE(std::string("threads ") + limit);
    WatchingFrame watching(frame());
    platform::ScopedFrame scope(&watching);
    int pumps = 0;
    watching.watch = [&] {
      // The third time events are handed on with a sheet shown.
      if (doc().m_pMosaic->width == 3000 && ++pumps == 3) throw std::runtime_error("stopped");
    };
    const fs::path out = dir_.path() / (std::string("stopped") + limit);
    fs::create_directories(out);
    const Outcome o = Render(limit, out);
    watching.watch = nullptr;
    EXPECT_EQ(o.messages, std::vector<std::string>{"処理を続けられませんでした。\nstopped"});
    EXPECT_TRUE(o.files.empty()) << "no sheet finished, no temporary file left";
    EXPECT_TRUE(Enabled(ids::ID_POSTER_RENDER_ALL));
    // The picture the render replaced comes back.
    ASSERT_TRUE(Enabled(ids::ID_MOSAIC_BACK));
    ASSERT_TRUE(Run(ids::ID_MOSAIC_BACK));
    EXPECT_EQ(testing_support::LayerBytes(*doc().m_pMosaic, doc().m_pMosaic->recordPixels), picture);
  }
}

TEST_F(PosterThreadsTest, AFailedRenderKeepsTheSnapshotsOfTheRenderBefore) {
  PrepareMixedJob();
  const fs::path first = dir_.path() / "first";
  fs::create_directories(first);
  ASSERT_EQ(Render("", first).messages, std::vector<std::string>{kDone});
  const std::string after = doc().GetHistoryFileName(1);
  const std::string lastSheet = FileHash(after);
  for (const char* limit : kLimits) {
    SCOPED_TRACE(std::string("threads ") + limit);
    const fs::path out = dir_.path() / (std::string("failing") + limit);
    fs::create_directories(out / "p000_001.jpg");
    EXPECT_EQ(Render(limit, out).messages, std::vector<std::string>{kSaveFailed});
    EXPECT_EQ(FileHash(after), lastSheet);
    EXPECT_EQ(doc().m_hasAfterSnapshot, 1);
    // Nothing of the failed render's own is left beside the snapshots.
    for (const auto& e : fs::directory_iterator(fs::path(after).parent_path()))
      EXPECT_NE(e.path().extension(), ".part") << e.path();
  }
}

TEST_F(PosterThreadsTest, ACanvasThatCannotBeAllocatedEndsTheRenderWithThePictureWhole) {
  PrepareMixedJob();
  const CRkImage& picture = *doc().m_pMosaic;
  const int pictureWidth = picture.width, pictureHeight = picture.height;
  const std::vector<BYTE> picturePixels = testing_support::LayerBytes(picture, picture.recordPixels);
  const std::size_t sheetBytes = CRkImage::StrideOf(3000) * 1500;
  // Without workers the first canvas is the only one allocated (the next
  // sheets are painted where it lies); with them the canvases are painted
  // ahead, and the second may fail as well.
  struct Case {
    const char* threads;
    int spared;  // canvases allocated before the one that fails
  };
  for (const Case c : {Case{"1", 0}, Case{"3", 0}, Case{"3", 1}, Case{"", 0}, Case{"", 1}}) {
    SCOPED_TRACE("canvas " + std::to_string(c.spared + 1) + ", threads " + c.threads);
    if (Enabled(ids::ID_MOSAIC_BACK)) {
      ASSERT_TRUE(Run(ids::ID_MOSAIC_BACK));
    }
    const fs::path out = dir_.path() / ("canvas" + std::to_string(c.spared) + c.threads);
    fs::create_directories(out);
    ScopedThreads threads(c.threads);
    ForgetMessages();
    Script::Instance().QueueFile((out / "p").string());
    int refused = 0;
    {
      alloc_probe::FailSize failing(sheetBytes, c.spared);
      EXPECT_TRUE(Run(ids::ID_POSTER_RENDER_ALL));
      refused = failing.Refused();
    }
    ASSERT_EQ(refused, 1);
    EXPECT_EQ(Script::Instance().messages(), std::vector<std::string>{"メモリが不足しています。"});
    EXPECT_EQ(doc().m_busy, 0);
    EXPECT_TRUE(frame().IsFrameEnabled());
    EXPECT_EQ(QApplication::overrideCursor(), nullptr);
    // Whole sheets only, those of a render that went through.
    for (const auto& [name, hash] : Contents(out)) EXPECT_EQ(hash, kGoldenSheets.at(name)) << name;
    // The right view's picture has the record its size says, and paints.
    const CRkImage& shown = *doc().m_pMosaic;
    ASSERT_NE(shown.recordPixels, nullptr);
    EXPECT_GE(malloc_usable_size(shown.recordPixels.get()), shown.LayerSize());
    if (shown.width == pictureWidth) {
      EXPECT_EQ(shown.height, pictureHeight);
      EXPECT_EQ(testing_support::LayerBytes(shown, shown.recordPixels), picturePixels);
    } else {
      EXPECT_EQ(shown.width, 3000);
      EXPECT_EQ(shown.height, 1500);
    }
    frame().grab();
    // The picture comes back when a sheet replaced it.
    if (shown.width != pictureWidth) {
      ASSERT_TRUE(Enabled(ids::ID_MOSAIC_BACK));
      ASSERT_TRUE(Run(ids::ID_MOSAIC_BACK));
      EXPECT_EQ(testing_support::LayerBytes(*doc().m_pMosaic, doc().m_pMosaic->recordPixels), picturePixels);
    }
    // Nothing of the render's own is left beside the snapshots.
    for (const auto& e : fs::directory_iterator(fs::path(doc().GetHistoryFileName(0)).parent_path()))
      EXPECT_EQ(e.path().filename().string().rfind("tvk_temp_", 0), 0u) << e.path();
  }
}

TEST_F(PosterThreadsTest, ATileShortOfMemoryIsLoadedAgainOrTheRenderEndsWithTheMemoryMessage) {
  PrepareMixedJob();
  // The largest tile of the job, on the second sheet: its decode takes fresh
  // rows whatever the loaders keep from earlier tiles.
  WriteTile(TileFile(5, 2), 5, 2, 1500, 800, [](int x, int y) { return Texture(5, 2, x, y); });
  const std::size_t rows = CRkImage::StrideOf(1500) * 800;
  const fs::path reference = dir_.path() / "reference";
  fs::create_directories(reference);
  const Outcome whole = Render("1", reference);
  ASSERT_EQ(whole.messages, std::vector<std::string>{kDone});
  ASSERT_EQ(whole.files.size(), 4u);
  struct Case {
    const char* what;
    int failures;  // of the decodes of that tile
  };
  for (const Case c : {Case{"once", 1}, Case{"always", 1 << 20}}) {
    for (const char* limit : kLimits) {
      SCOPED_TRACE(std::string(c.what) + ", threads " + limit);
      BackToThePicture();
      const fs::path out = dir_.path() / (std::string("short-") + c.what + limit);
      fs::create_directories(out);
      Outcome o;
      int refused = 0;
      {
        alloc_probe::FailSize failing(rows, 0, c.failures);
        o = Render(limit, out);
        refused = failing.Refused();
      }
      EXPECT_GE(refused, 1);
      if (c.failures == 1) {
        // Loaded again once what the render kept was given back.
        EXPECT_EQ(o.messages, std::vector<std::string>{kDone});
        EXPECT_EQ(o.files, whole.files);
        continue;
      }
      EXPECT_EQ(o.messages, std::vector<std::string>{"メモリが不足しています。"});
      // Whole sheets before the tile's only, nothing beside them.
      for (const auto& [name, hash] : o.files) EXPECT_EQ(hash, whole.files.at(name)) << name;
      EXPECT_EQ(o.files.count("p001_000.jpg"), 0u);
      if (std::string(limit) == "1") {
        EXPECT_EQ(o.files.size(), 1u);
      }
      for (const auto& e : fs::directory_iterator(fs::path(doc().GetHistoryFileName(0)).parent_path()))
        EXPECT_NE(e.path().extension(), ".part") << e.path();
    }
  }
}

TEST_F(PosterThreadsTest, ASheetWhoseEncodeRunsShortOfMemoryEndsWithTheMemoryMessage) {
  if (!alloc_probe::FailMalloc::Possible()) GTEST_SKIP() << "malloc belongs to the sanitizers";
  // PNG and BMP tiles, which libjpeg does not read: only the sheets'
  // encodes need it. 4 x 2 cells on two sheets.
  for (int r = 0; r < 2; ++r)
    for (int c = 0; c < 4; ++c) WriteBitmapTile(TileFile(c, r), c, r, 50, 30, (c + r) % 2 == 0);
  Script::Instance().QueueFile(WritePicture(dir_.path() / "mosaic.jpg", 4 * 40, 2 * 20));
  ASSERT_TRUE(Run(ids::ID_OPEN_MOSAIC_IMAGE));
  Script::Instance().QueueFolder(tiles().string());
  ASSERT_TRUE(Run(ids::ID_TILELIST_OPEN_FOLDER));
  Script::Instance().QueueSet(1281, "2");
  Script::Instance().QueueSet(1282, "2");
  Script::Instance().QueueSet(1066, "3");
  ASSERT_TRUE(Run(ids::ID_POSTER_SETTINGS));
  ASSERT_EQ(doc().m_sheetsAcross * doc().m_sheetsDown, 2);
  for (const char* limit : kLimits) {
    SCOPED_TRACE(std::string("threads ") + limit);
    BackToThePicture();
    const fs::path out = dir_.path() / (std::string("out") + limit);
    fs::create_directories(out);
    Outcome o;
    {
      alloc_probe::FailMallocFrom failing("libjpeg.so");
      ASSERT_TRUE(failing.Found());
      o = Render(limit, out);
      EXPECT_GE(failing.Refused(), 1);
    }
    // Not a sheet that cannot be saved: memory is what was short.
    EXPECT_EQ(o.messages, std::vector<std::string>{"メモリが不足しています。"});
    EXPECT_EQ(o.files, (std::map<std::string, std::string>{})) << "no sheet, nothing beside one";
    EXPECT_TRUE(Enabled(ids::ID_MOSAIC_BACK)) << "the picture can be brought back";
  }
  // With memory, the same render writes both sheets.
  BackToThePicture();
  const fs::path whole = dir_.path() / "whole";
  fs::create_directories(whole);
  const Outcome o = Render("", whole);
  EXPECT_EQ(o.messages, std::vector<std::string>{kDone});
  EXPECT_EQ(o.files.size(), 2u);
}

TEST_F(PosterThreadsTest, AStopWhileASnapshotIsWrittenEndsItAndLeavesNoPartOfIt) {
  PrepareMixedJob();
  const std::vector<BYTE> picture = testing_support::LayerBytes(*doc().m_pMosaic, doc().m_pMosaic->recordPixels);
  struct Case {
    const char* what;
    int snapshot;  // 0: the picture, before the sheets; 1: the last sheet, after them
  };
  for (const Case c : {Case{"picture", 0}, Case{"last sheet", 1}}) {
    for (const char* limit : kLimits) {
      SCOPED_TRACE(std::string(c.what) + ", threads " + limit);
      BackToThePicture();
      const std::string snapshot = doc().GetHistoryFileName(c.snapshot);
      // Snapshot 1 is written beside its place first.
      const std::string written = c.snapshot == 1 ? snapshot + ".part" : snapshot;
      WatchingFrame watching(frame());
      platform::ScopedFrame scope(&watching);
      bool raised = false;
      // Events are handed on row by row as a snapshot is written: the
      // signal comes at its first row.
      watching.watch = [&] {
        if (!raised && doc().m_busy && fs::exists(written)) {
          raised = true;
          platform::RequestTermination();
        }
      };
      const fs::path out = dir_.path() / (std::string("snapshot") + std::to_string(c.snapshot) + limit);
      fs::create_directories(out);
      const Outcome o = Render(limit, out);
      watching.watch = nullptr;
      platform::ClearTerminationRequest();
      ASSERT_TRUE(raised);
      EXPECT_EQ(o.messages, std::vector<std::string>{}) << "the program is ending: no 完了";
      EXPECT_FALSE(fs::exists(written)) << "no part of the snapshot left";
      EXPECT_FALSE(fs::exists(doc().GetHistoryFileName(1)));
      for (const auto& [name, hash] : o.files) EXPECT_EQ(hash, kGoldenSheets.at(name)) << name;
      if (c.snapshot == 0) {
        EXPECT_EQ(doc().m_hasBeforeSnapshot, 0);
        EXPECT_TRUE(o.files.empty());
        EXPECT_EQ(o.mosaic, picture) << "the render never began";
      } else {
        EXPECT_EQ(doc().m_hasAfterSnapshot, 0);
      }
    }
  }
}
