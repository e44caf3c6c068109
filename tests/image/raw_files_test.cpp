// Snapshot files and the background's row file.
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <cstdint>
#include <filesystem>
#include <new>
#include <stdexcept>

#include "image/RkImage.h"
#include "platform/core/Checkpoint.h"
#include "platform/core/FrameServices.h"
#include "support/AllocationProbe.h"
#include "support/CodecFixtures.h"
#include "support/TestSupport.h"

using testing_support::Bgr;
using testing_support::LayerBytes;
using testing_support::MakeImage;
using testing_support::ReadBytes;
using testing_support::ScratchDir;
using testing_support::WriteBytes;

namespace {

// Little-endian bytes, low first. A negative value goes through its unsigned two's-complement
// form, so -5 becomes FB FF FF FF.
std::vector<BYTE> Le32(std::int32_t v) {
  const auto u = static_cast<std::uint32_t>(v);
  return {static_cast<BYTE>(u), static_cast<BYTE>(u >> 8), static_cast<BYTE>(u >> 16), static_cast<BYTE>(u >> 24)};
}

// A snapshot file holds a width field, then a height field, then bodyBytes of fill. The body
// length is set separately from the header so that the two can be made to disagree.
std::vector<BYTE> Snapshot(std::int32_t w, std::int32_t h, std::size_t bodyBytes, BYTE fill = 0x5A) {
  std::vector<BYTE> v = Le32(w);
  const auto hb = Le32(h);
  v.insert(v.end(), hb.begin(), hb.end());
  v.insert(v.end(), bodyBytes, fill);
  return v;
}

}  // namespace

TEST(SnapshotFiles, RoundTripRestoresEveryByteIncludingPadding) {
  ScratchDir dir;
  auto img = MakeImage(5, 2, [](int x, int y) { return Bgr{x * 10, y * 20, 200 + x}; });
  // Marked padding bytes show that the file carries whole rows, padding included, and that a load
  // restores them.
  img->recordPixels[15] = 0xEE;  // padding of row 0
  img->recordPixels[31] = 0x11;  // padding of row 1
  const std::string path = dir.File("history1.tmp");
  ASSERT_TRUE(img->SaveRecordRaw(path));
  const std::vector<BYTE> file = ReadBytes(path);
  // 8 header bytes plus 2 rows of stride 16.
  ASSERT_EQ(file.size(), 40u);  // 8 + 2 rows of 16
  EXPECT_EQ(std::vector<BYTE>(file.begin(), file.begin() + 8), (std::vector<BYTE>{5, 0, 0, 0, 2, 0, 0, 0}));
  EXPECT_EQ(std::vector<BYTE>(file.begin() + 8, file.end()), LayerBytes(*img, img->recordPixels));

  CRkImage back;
  // Loading does not set the pixel step, so the caller provides it. LoadBackgroundRaw also leaves
  // it at 0.
  back.bytesPerPixel = 3;
  ASSERT_TRUE(back.LoadRecordRaw(path));
  EXPECT_EQ(back.width, 5);
  EXPECT_EQ(back.height, 2);
  EXPECT_EQ(LayerBytes(back, back.recordPixels), LayerBytes(*img, img->recordPixels));

  CRkImage bg;
  ASSERT_TRUE(bg.LoadBackgroundRaw(path));
  // The background loader fills backPixels only, and no record is created.
  EXPECT_FALSE(bg.recordPixels);
  EXPECT_EQ(LayerBytes(bg, bg.backPixels), LayerBytes(*img, img->recordPixels));
  EXPECT_EQ(bg.bytesPerPixel, 0) << "the caller sets the pixel step";
}

TEST(SnapshotFiles, OnePixelIsTwelveBytesAndTheHeaderReadersTellWidthFromHeight) {
  ScratchDir dir;
  auto img = MakeImage(1, 1, [](int, int) { return Bgr{1, 2, 3}; });
  const std::string path = dir.File("one.tmp");
  ASSERT_TRUE(img->SaveRecordRaw(path));
  // One pixel has a stride of 4, so the file is 8 + 4 = 12 bytes. The pixel bytes come in stored
  // order followed by a zero pad byte.
  EXPECT_EQ(ReadBytes(path), (std::vector<BYTE>{1, 0, 0, 0, 1, 0, 0, 0, 1, 2, 3, 0}));

  auto wide = MakeImage(7, 3, [](int, int) { return Bgr{0, 0, 0}; });
  ASSERT_TRUE(wide->SaveRecordRaw(path));
  // Each header reader gives -1 for a missing file or a file too short for its field. A 5-byte
  // file still holds a width but not a whole height field.
  EXPECT_EQ(CRkImage::ReadRawWidth(path), 7);
  EXPECT_EQ(CRkImage::ReadRawHeight(path), 3);
  EXPECT_EQ(CRkImage::ReadRawWidth(dir.File("missing")), -1);
  WriteBytes(path, {9, 0, 0, 0, 1});
  EXPECT_EQ(CRkImage::ReadRawHeight(path), -1) << "a header cut short";
}

TEST(SnapshotFiles, OverwritingALongerFileTruncatesIt) {
  ScratchDir dir;
  const std::string path = dir.File("h.tmp");
  WriteBytes(path, std::vector<BYTE>(5000, 0xAB));
  auto img = MakeImage(3, 4, [](int x, int y) { return Bgr{x, y, 9}; });
  ASSERT_TRUE(img->SaveRecordRaw(path));
  // Three pixels have a stride of 12, so the file must be 8 + 12 * 4 = 56 bytes, with nothing left
  // of the 5000 bytes written before.
  EXPECT_EQ(std::filesystem::file_size(path), 8u + 12u * 4u);
}

TEST(SnapshotFiles, SavingPumpsEventsOncePerRowWithoutMovingTheBar) {
  ScratchDir dir;
  platform::HeadlessFrame frame;
  platform::ScopedFrame scope(&frame);
  auto img = MakeImage(4, 6, [](int, int) { return Bgr{1, 1, 1}; });
  ASSERT_TRUE(img->SaveRecordRaw(dir.File("a.tmp")));
  // One pump per row, six rows.
  EXPECT_EQ(frame.pumpCalls, 6);
  EXPECT_EQ(frame.pos, 0);
  EXPECT_EQ(frame.disableCalls, 0);
  CRkImage empty;
  EXPECT_FALSE(empty.SaveRecordRaw(dir.File("b.tmp"))) << "no record to save";
  EXPECT_FALSE(std::filesystem::exists(dir.File("b.tmp")));
}

TEST(SnapshotFiles, AStopEndsASaveWithinAFewRowsAndLeavesNoFile) {
  // A sheet's snapshot is hundreds of megabytes: the stop, raised here as
  // events are handed on (a signal's handler would raise it anywhere), is
  // seen every 64 rows.
  class StoppingFrame : public platform::HeadlessFrame {
   public:
    // Counts the pump first, then raises the stop once the chosen pump count is reached.
    void PumpEvents() override {
      HeadlessFrame::PumpEvents();
      if (pumpCalls == stopAt) stop = true;
    }
    int stopAt = 0;
    std::atomic<bool> stop = false;
  };
  ScratchDir dir;
  auto img = MakeImage(4, 300, [](int, int y) { return Bgr{y % 256, 1, 1}; });
  struct Case {
    int stopAt;  // the pump after which the stop is raised; 0: before the save
    int pumps;   // rows written
  };
  // The stop is checked before every block of 64 rows. Raised before the save, it writes nothing.
  // Raised after pump 1, it is seen at row 64, and after pump 100 at row 128. Raised at 1000, it
  // never comes, so all 300 rows are written.
  for (const Case c : {Case{0, 0}, Case{1, 64}, Case{100, 128}, Case{1000, 300}}) {
    SCOPED_TRACE(c.stopAt);
    StoppingFrame frame;
    platform::ScopedFrame scope(&frame);
    frame.stopAt = c.stopAt;
    frame.stop = c.stopAt == 0;
    const std::string path = dir.File("s" + std::to_string(c.stopAt) + ".tmp");
    // Only a save that wrote every row counts as complete, returns true and leaves a file.
    const bool whole = c.pumps == img->height;
    EXPECT_EQ(img->SaveRecordRaw(path, &frame.stop), whole);
    EXPECT_EQ(frame.pumpCalls, c.pumps);
    EXPECT_EQ(std::filesystem::exists(path), whole) << "nothing of a snapshot cut short";
  }
}

TEST(SnapshotFiles, AStopEndsAReadWithinAFewRowsAndLeavesTheImageAsItWas) {
  // The checkpoint is passed before every 64 rows; its idle work, run at
  // every pass here, raises the stop at a chosen pass.
  ScratchDir dir;
  const std::string path = dir.File("s.tmp");
  auto saved = MakeImage(4, 300, [](int x, int y) { return Bgr{y % 256, x, 9}; });
  ASSERT_TRUE(saved->SaveRecordRaw(path));
  struct Case {
    int raiseAt;  // the pass whose idle work raises it; 0: raised before the read
    int passes;   // passes the read makes
  };
  // 300 rows in blocks of 64 give passes before rows 0, 64, 128, 192 and 256, so five in all.
  // Raising at pass k ends the read after k passes. Pass 6 never comes, so that read completes.
  for (const Case c : {Case{0, 0}, Case{1, 1}, Case{3, 3}, Case{5, 5}, Case{6, 5}}) {
    SCOPED_TRACE(c.raiseAt);
    std::atomic<bool> stop = c.raiseAt == 0;
    int passes = 0;
    platform::Checkpoint checkpoint(
        &stop,
        [&] {
          if (++passes == c.raiseAt) stop = true;
        },
        std::chrono::steady_clock::duration::zero());
    auto img = MakeImage(3, 2, [](int x, int y) { return Bgr{x, y, 77}; });
    const auto record = LayerBytes(*img, img->recordPixels);
    const BYTE* recordPtr = img->recordPixels.get();
    const bool whole = c.raiseAt > 5;
    EXPECT_EQ(img->LoadRecordRaw(path, &checkpoint), whole);
    EXPECT_EQ(passes, c.passes);
    if (whole) {
      EXPECT_EQ(LayerBytes(*img, img->recordPixels), LayerBytes(*saved, saved->recordPixels));
    } else {
      EXPECT_EQ(img->width, 3);
      EXPECT_EQ(img->height, 2);
      // A stopped read keeps the old buffer itself, not just equal bytes.
      EXPECT_EQ(img->recordPixels.get(), recordPtr);
      EXPECT_EQ(LayerBytes(*img, img->recordPixels), record);
    }
  }
  // What the idle work throws comes out, the image untouched.
  platform::Checkpoint failing(nullptr, [] { throw std::runtime_error("idle"); },
                               std::chrono::steady_clock::duration::zero());
  auto img = MakeImage(3, 2, [](int x, int y) { return Bgr{x, y, 77}; });
  // An exception from the idle work leaves the loader unchanged and the image at its old size.
  EXPECT_THROW(img->LoadRecordRaw(path, &failing), std::runtime_error);
  EXPECT_EQ(img->width, 3);
}

TEST(SnapshotFiles, MemoryThatCannotBeHadIsNeverTakenForABadFile) {
  ScratchDir dir;
  const std::string path = dir.File("s.tmp");
  auto saved = MakeImage(29, 17, [](int x, int y) { return Bgr{x, y, 5}; });
  ASSERT_TRUE(saved->SaveRecordRaw(path));
  auto img = MakeImage(3, 2, [](int x, int y) { return Bgr{x, y, 77}; });
  const auto record = LayerBytes(*img, img->recordPixels);
  const BYTE* backPtr = img->backPixels.get();
  {
    // Refuses allocations of the snapshot's layer size. Two refusals are expected, one for each
    // loader below.
    alloc_probe::FailSize failing(CRkImage::StrideOf(29) * 17, 0, 2);
    // Where memory is refused, the record loader throws bad_alloc, while the background loader
    // returns false. Neither reports the file as bad.
    EXPECT_THROW(img->LoadRecordRaw(path), std::bad_alloc);
    // The composite choice reads in a dialog's handler: a refusal there.
    EXPECT_FALSE(img->LoadBackgroundRaw(path));
    EXPECT_EQ(failing.Refused(), 2);
  }
  EXPECT_EQ(img->width, 3);
  EXPECT_EQ(img->height, 2);
  EXPECT_EQ(LayerBytes(*img, img->recordPixels), record);
  EXPECT_EQ(img->backPixels.get(), backPtr);
  // Once allocation works again the same file loads, so the earlier failures came from memory and
  // not from the file.
  ASSERT_TRUE(img->LoadRecordRaw(path));
  EXPECT_EQ(LayerBytes(*img, img->recordPixels), LayerBytes(*saved, saved->recordPixels));
}

TEST(SnapshotFiles, BadFilesAreRefusedWithoutTouchingTheImage) {
  ScratchDir dir;
  // Width 5 gives 15 pixel bytes padded to 16.
  const std::size_t stride5 = 16;
  struct Case {
    const char* name;
    std::vector<BYTE> bytes;
  };
  const Case cases[] = {
      {"empty", {}},
      {"header cut short", {5, 0, 0, 0, 2, 0}},
      {"rows cut short", Snapshot(5, 2, 2 * stride5 - 1)},
      {"longer than its header says", Snapshot(5, 2, 2 * stride5 + 1)},
      {"header only", Snapshot(5, 2, 0)},
      {"negative width", Snapshot(-5, 2, 2 * stride5)},
      {"negative height", Snapshot(5, -2, 2 * stride5)},
      {"zero width", Snapshot(0, 2, 0)},
      {"zero height", Snapshot(5, 0, 0)},
      {"width 2^31-1", Snapshot(0x7FFFFFFF, 1, 64)},
      {"height 2^31-1", Snapshot(1, 0x7FFFFFFF, 64)},
      {"65536 x 65536", Snapshot(65536, 65536, 64)},
      {"width times stride overflows", Snapshot(0x40000000, 8, 64)},
  };
  for (const Case& c : cases) {
    const std::string path = dir.File("bad.tmp");
    WriteBytes(path, c.bytes);
    auto img = MakeImage(3, 2, [](int x, int y) { return Bgr{x, y, 77}; });
    img->CopyRecordToBackground();
    const auto record = LayerBytes(*img, img->recordPixels);
    const BYTE* recordPtr = img->recordPixels.get();
    const BYTE* backPtr = img->backPixels.get();
    // Both loaders must refuse every case, keeping the size, both buffer pointers and the record
    // bytes.
    EXPECT_FALSE(img->LoadRecordRaw(path)) << c.name;
    EXPECT_FALSE(img->LoadBackgroundRaw(path)) << c.name;
    EXPECT_EQ(img->width, 3) << c.name;
    EXPECT_EQ(img->height, 2) << c.name;
    EXPECT_EQ(img->recordPixels.get(), recordPtr) << c.name;
    EXPECT_EQ(img->backPixels.get(), backPtr) << c.name;
    EXPECT_EQ(LayerBytes(*img, img->recordPixels), record) << c.name;
  }
  CRkImage img;
  EXPECT_FALSE(img.LoadRecordRaw(dir.File("missing.tmp")));
  // A missing path and a folder are both refused, and a fresh image stays without a record.
  EXPECT_FALSE(img.LoadRecordRaw(dir.path().string())) << "a folder";
  EXPECT_FALSE(img.recordPixels);
}

TEST(RowFiles, RoundTripIntoTheExistingBackgroundWithTheFullRowService) {
  ScratchDir dir;
  platform::HeadlessFrame frame;
  platform::ScopedFrame scope(&frame);
  auto img = MakeImage(5, 3, [](int x, int y) { return Bgr{x, y, x + y}; });
  img->CopyRecordToBackground();
  img->backPixels[15] = 0x42;  // padding
  const auto original = LayerBytes(*img, img->backPixels);
  const std::string path = dir.File("history-1.tmp");
  // The row file is the background layer exactly as in memory, with no header. Its length must
  // therefore equal LayerSize.
  ASSERT_TRUE(img->SaveBackgroundRows(path));
  EXPECT_EQ(ReadBytes(path), original) << "no header, rows as in memory";
  // The background is zeroed so that the load has to restore every byte, padding included.
  std::fill(img->backPixels.get(), img->backPixels.get() + img->LayerSize(), 0);
  const BYTE* before = img->backPixels.get();
  ASSERT_TRUE(img->LoadBackgroundRows(path));
  EXPECT_EQ(img->backPixels.get(), before) << "read in place";
  EXPECT_EQ(LayerBytes(*img, img->backPixels), original);
  EXPECT_EQ(frame.pos, 6) << "one step per row of each pass";
  EXPECT_FALSE(frame.frameEnabled);
  EXPECT_EQ(frame.waitDepth, 0);
}

TEST(RowFiles, AFileOfAnotherSizeIsRefusedAndTheBackgroundKept) {
  ScratchDir dir;
  auto img = MakeImage(5, 3, [](int x, int y) { return Bgr{x, y, 1}; });
  img->CopyRecordToBackground();
  const auto original = LayerBytes(*img, img->backPixels);
  // The layer is 3 rows of 16, which is 48 bytes. One byte short, one byte over, or empty is
  // refused, and the background is kept.
  for (std::size_t size : {std::size_t{0}, std::size_t{47}, std::size_t{49}}) {
    WriteBytes(dir.File("r.tmp"), std::vector<BYTE>(size, 0xCC));
    EXPECT_FALSE(img->LoadBackgroundRows(dir.File("r.tmp"))) << size;
    EXPECT_EQ(LayerBytes(*img, img->backPixels), original) << size;
  }
  EXPECT_FALSE(img->LoadBackgroundRows(dir.File("missing.tmp")));
  img->FreeBackground();
  WriteBytes(dir.File("r.tmp"), std::vector<BYTE>(48, 0xCC));
  // With the background freed, even a file of the right length is refused, and there is nothing to
  // save.
  EXPECT_FALSE(img->LoadBackgroundRows(dir.File("r.tmp"))) << "no background to read into";
  EXPECT_FALSE(img->SaveBackgroundRows(dir.File("s.tmp")));
}

TEST(RawFiles, DeleteFileIfExists) {
  ScratchDir dir;
  const std::string path = dir.File("x.tmp");
  // False when there is no file to delete, and true once an existing one is removed.
  EXPECT_FALSE(CRkImage::DeleteFileIfExists(path));
  WriteBytes(path, {1});
  EXPECT_TRUE(CRkImage::DeleteFileIfExists(path));
  EXPECT_FALSE(std::filesystem::exists(path));
}
