// A poster tile loaded straight from its decoded picture: the pixels the
// image's own members give (load, then block averages or bilinear), whatever
// the loader held before; memory kept from tile to tile; a stop that ends a
// load within a row; a load that asks before it takes more than counted.
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <cstring>
#include <stdexcept>
#include <string>
#include <vector>

#include "image/SheetTiles.h"
#include "platform/core/FrameServices.h"
#include "platform/core/IK5.h"
#include "support/TestSupport.h"

using testing_support::LayerBytes;
using testing_support::ScratchDir;

namespace {

using testing_support::TileAsTheMembersMakeIt;

// Frame services that raise a stop at the given pump (the row service
// hands events on once per row).
class StoppingFrame : public platform::HeadlessFrame {
 public:
  StoppingFrame(std::atomic<bool>& stop, int at) : stop_(stop), at_(at) {}
  void PumpEvents() override {
    HeadlessFrame::PumpEvents();
    if (pumpCalls == at_) stop_ = true;
  }

 private:
  std::atomic<bool>& stop_;
  int at_;
};

}  // namespace

TEST(SheetTileLoader, EachTileIsWhatTheImageMembersMakeWhateverCameBefore) {
  ScratchDir dir;
  // Larger and smaller pictures in turn, both resamplings, odd widths (row
  // padding), one and two pixels, a reduction in one direction only.
  struct File {
    int w, h;
  };
  const File files[] = {{300, 200}, {7, 5}, {61, 41}, {1, 1}, {300, 30}, {2, 2}, {123, 97}, {59, 39}};
  platform::HeadlessFrame frame;
  platform::ScopedFrame scope(&frame);
  std::vector<std::string> paths;
  for (size_t i = 0; i < std::size(files); ++i) {
    paths.push_back(dir.File("t" + std::to_string(i) + ".jpg"));
    ASSERT_TRUE(testing_support::MakePatternImage(files[i].w, files[i].h, static_cast<unsigned>(i))->SaveJpeg(paths[i]));
  }
  for (const auto& [tw, th] : {std::pair{60, 40}, std::pair{33, 21}}) {
    poster::SheetTileLoader loader;
    // Twice over: the second time the loader has all it needs.
    std::size_t held = 0;
    for (int pass = 0; pass < 2; ++pass) {
      if (pass == 1) held = loader.Held();
      for (size_t i = 0; i < std::size(files); ++i) {
        SCOPED_TRACE(std::to_string(files[i].w) + " x " + std::to_string(files[i].h) + " to " + std::to_string(tw) +
                     " x " + std::to_string(th) + ", pass " + std::to_string(pass));
        // Every other tile into memory given, as the render gives back the
        // memory of the tile it pasted.
        LayerBuffer memory;
        const BYTE* given = nullptr;
        if (i % 2) {
          memory.reset(new BYTE[CRkImage::StrideOf(tw) * static_cast<size_t>(th)]);
          std::memset(memory.get(), 0xAB, CRkImage::StrideOf(tw) * static_cast<size_t>(th));
          given = memory.get();
        }
        auto tile = loader.Load(paths[i], tw, th, std::move(memory));
        ASSERT_NE(tile, nullptr);
        EXPECT_EQ(tile->width, tw);
        EXPECT_EQ(tile->height, th);
        EXPECT_EQ(tile->bytesPerPixel, 3);
        EXPECT_TRUE(tile->IsBackgroundEmpty());
        EXPECT_EQ(LayerBytes(*tile, tile->recordPixels), TileAsTheMembersMakeIt(paths[i], tw, th));
        if (given) {
          EXPECT_EQ(tile->recordPixels.get(), given) << "the memory given holds the tile";
        }
        if (pass == 1) {
          EXPECT_EQ(loader.Held(), held) << "no fresh memory";
        }
      }
    }
    EXPECT_GE(held, CRkImage::StrideOf(300) * 200) << "the largest picture's rows are kept";
  }
  // Nothing to load.
  poster::SheetTileLoader loader;
  EXPECT_EQ(loader.Load("", 60, 40), nullptr);
  EXPECT_EQ(loader.Load(dir.File("missing.jpg"), 60, 40), nullptr);
}

TEST(SheetTileLoader, AStopEndsALoadWithinARow) {
  ScratchDir dir;
  const std::string small = dir.File("small.jpg"), large = dir.File("large.jpg");
  ASSERT_TRUE(testing_support::MakePatternImage(8, 6)->SaveJpeg(small));
  ASSERT_TRUE(testing_support::MakePatternImage(900, 600)->SaveJpeg(large));
  struct Case {
    const char* what;
    const std::string& path;
    int w, h;
  };
  const Case cases[] = {{"bilinear enlargement", small, 1200, 900}, {"block averages", large, 150, 100}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    std::atomic<bool> stop = false;
    StoppingFrame frame(stop, 5);
    platform::ScopedFrame scope(&frame);
    poster::SheetTileLoader loader;
    platform::Checkpoint checkpoint(&stop);
    EXPECT_EQ(loader.Load(c.path, c.w, c.h, nullptr, &checkpoint), nullptr);
    EXPECT_EQ(frame.pumpCalls, 5) << "not one row more";
    // Stopped before it starts: not even decoded.
    frame.pumpCalls = 0;
    EXPECT_EQ(loader.Load(c.path, c.w, c.h, nullptr, &checkpoint), nullptr);
    EXPECT_EQ(frame.pumpCalls, 0);
    // Not stopped: the whole tile, one row service a row.
    stop = false;
    StoppingFrame whole(stop, -1);
    platform::ScopedFrame again(&whole);
    auto tile = loader.Load(c.path, c.w, c.h, nullptr, &checkpoint);
    ASSERT_NE(tile, nullptr);
    EXPECT_EQ(whole.pumpCalls, c.h);
    EXPECT_EQ(LayerBytes(*tile, tile->recordPixels), TileAsTheMembersMakeIt(c.path, c.w, c.h));
  }
}

TEST(SheetTileLoader, AnErrorOfTheIdleWorkComesOutWhereverItIsMet) {
  // As the file is read, decoded or resampled: a tile the idle work's error
  // ended is no unreadable tile (whose cell would stay white).
  ScratchDir dir;
  const std::string jpg = dir.File("t.jpg"), png = dir.File("t.png");
  const auto picture = testing_support::MakePatternImage(61, 41);
  ASSERT_TRUE(picture->SaveJpeg(jpg));
  platform::PackedBitmap* bitmap = platform::IK5CreateImage(61, 41, 24, 0, 0, 0);
  std::memcpy(bitmap->Pixels(), picture->recordPixels.get(), picture->LayerSize());
  const bool pngSaved = platform::IK5PngFileSave(png, bitmap, 1);
  platform::IK5FreeMemory(bitmap);
  ASSERT_TRUE(pngSaved);
  struct Case {
    const char* what;
    const std::string& path;
    int w, h;
  };
  const Case cases[] = {{"jpeg, block averages", jpg, 30, 20},
                        {"jpeg, bilinear", jpg, 90, 60},
                        {"interlaced png, block averages", png, 30, 20},
                        {"interlaced png, bilinear", png, 90, 60}};
  platform::HeadlessFrame frame;
  platform::ScopedFrame scope(&frame);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    poster::SheetTileLoader loader;
    const int passes = testing_support::ExpectTheIdleErrorComesOutAtEveryPass(
        [&](platform::Checkpoint* checkpoint) { return loader.Load(c.path, c.w, c.h, nullptr, checkpoint) != nullptr; });
    EXPECT_GT(passes, c.h) << "read, decoded and resampled";
    auto tile = loader.Load(c.path, c.w, c.h);
    ASSERT_NE(tile, nullptr);
    EXPECT_EQ(LayerBytes(*tile, tile->recordPixels), TileAsTheMembersMakeIt(c.path, c.w, c.h));
  }
}

TEST(SheetTileLoader, ALoadAsksBeforeItTakesMoreThanItsHeaderCounted) {
  // The header was read from a small file; the file was then replaced by a
  // large one, as a tile folder can change under a render.
  ScratchDir dir;
  const std::string small = dir.File("small.jpg"), large = dir.File("large.jpg");
  ASSERT_TRUE(testing_support::MakePatternImage(40, 30)->SaveJpeg(small));
  auto picture = testing_support::MakePatternImage(400, 300);
  ASSERT_TRUE(platform::IK5JpegFileSaveRows(large, 400, 300, picture->recordPixels.get(), 1, 95));
  platform::PictureHeader expected, found;
  ASSERT_TRUE(platform::IK5ReadHeader(small, expected));
  ASSERT_TRUE(platform::IK5ReadHeader(large, found));
  constexpr int kTw = 60, kTh = 40;
  const std::size_t counted = poster::SheetTileLoader::FreshBytes(expected, kTw);
  const std::size_t needed = poster::SheetTileLoader::FreshBytes(found, kTw);
  ASSERT_GT(needed, counted);
  struct Case {
    const char* what;
    std::size_t allowed;  // what the charge grants
    bool loaded;
    std::size_t asks;     // how often it is asked
    std::size_t held;     // what the loader keeps afterwards
  };
  const Case cases[] = {
      // Refused as the file is opened: nothing is read.
      {"refused at once", counted, false, 1, 0},
      // The file is read, its picture refused: only the file is kept.
      {"refused once the picture is known", needed - 1, false, 2, found.fileBytes},
      {"granted", needed, true, 2, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    poster::SheetTileLoader loader;
    std::vector<std::size_t> asked;
    const poster::SheetTileLoader::Charge charge{expected, [&](std::size_t need) {
                                                   asked.push_back(need);
                                                   return need <= c.allowed;
                                                 }};
    auto tile = loader.Load(large, kTw, kTh, nullptr, nullptr, &charge);
    ASSERT_EQ(tile != nullptr, c.loaded);
    EXPECT_EQ(asked.size(), c.asks);
    // First what the file's length adds to the count, then all it needs.
    EXPECT_EQ(asked[0], counted - expected.fileBytes + found.fileBytes);
    if (asked.size() > 1) {
      EXPECT_EQ(asked[1], needed);
    }
    EXPECT_EQ(loader.Refused(), !c.loaded);
    if (c.loaded) {
      EXPECT_EQ(LayerBytes(*tile, tile->recordPixels), TileAsTheMembersMakeIt(large, kTw, kTh));
      // Block averages take no rows of their own.
      EXPECT_EQ(loader.Held(), found.fileBytes + found.RowsBytes() + found.decodeKeptBytes);
      continue;
    }
    EXPECT_EQ(loader.Held(), c.held);
    // What it was found to need, to be counted at again.
    EXPECT_EQ(loader.Found().fileBytes, found.fileBytes);
    if (c.asks > 1) {
      EXPECT_EQ(poster::SheetTileLoader::FreshBytes(loader.Found(), kTw), needed);
    }
    // Loaded later at that count, it comes whole.
    const poster::SheetTileLoader::Charge again{loader.Found(), [&](std::size_t need) { return need <= needed; }};
    tile = loader.Load(large, kTw, kTh, nullptr, nullptr, &again);
    ASSERT_NE(tile, nullptr);
    EXPECT_FALSE(loader.Refused());
    EXPECT_EQ(LayerBytes(*tile, tile->recordPixels), TileAsTheMembersMakeIt(large, kTw, kTh));
  }
}
