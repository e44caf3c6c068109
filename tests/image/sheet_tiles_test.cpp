// A poster tile loaded straight from its decoded picture: the pixels the
// image's own members give (load, then block averages or bilinear), whatever
// the loader held before; memory kept from tile to tile; a stop that ends a
// load within a row.
#include <gtest/gtest.h>

#include <atomic>
#include <cstring>

#include "image/SheetTiles.h"
#include "platform/core/FrameServices.h"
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
    EXPECT_EQ(loader.Load(c.path, c.w, c.h, nullptr, &stop), nullptr);
    EXPECT_EQ(frame.pumpCalls, 5) << "not one row more";
    // Stopped before it starts: not even decoded.
    frame.pumpCalls = 0;
    EXPECT_EQ(loader.Load(c.path, c.w, c.h, nullptr, &stop), nullptr);
    EXPECT_EQ(frame.pumpCalls, 0);
    // Not stopped: the whole tile, one row service a row.
    stop = false;
    StoppingFrame whole(stop, -1);
    platform::ScopedFrame again(&whole);
    auto tile = loader.Load(c.path, c.w, c.h, nullptr, &stop);
    ASSERT_NE(tile, nullptr);
    EXPECT_EQ(whole.pumpCalls, c.h);
    EXPECT_EQ(LayerBytes(*tile, tile->recordPixels), TileAsTheMembersMakeIt(c.path, c.w, c.h));
  }
}
