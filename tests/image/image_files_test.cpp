// Loading the record from picture files and saving the record or the mask.
#include <gtest/gtest.h>
#include <tiffio.h>

#include <array>
#include <filesystem>
#include <functional>
#include <new>

#include "image/RkImage.h"
#include "platform/core/FrameServices.h"
#include "platform/core/IK5.h"
#include "platform/core/SaveOptions.h"
#include "support/AllocationProbe.h"
#include "support/CodecFixtures.h"
#include "support/TestSupport.h"

using testing_support::Bgr;
using testing_support::LayerBytes;
using testing_support::MakeImage;
using testing_support::PixelAt;
using testing_support::ReadBytes;
using testing_support::ScratchDir;
using testing_support::WriteBytes;

namespace {

// Installs a save-options prompt for one test and records its calls.
class PromptScript {
 public:
  // The installed lambda logs the type and a copy of the options before passing them to answer,
  // and it captures this, so the script must stay where it was built while installed; the prompt
  // it replaces is kept so the destructor can put it back.
  explicit PromptScript(std::function<bool(int, platform::SaveOptions&)> answer)
      : previous_(platform::SetSaveOptionsPrompt([this, answer](int type, platform::SaveOptions& o) {
          // Types are recorded in call order, so a test can compare the list to an exact sequence
          // such as {2, 3} to show which save types asked for options.
          types.push_back(type);
          // A copy is taken before answer runs, so seen holds the values each dialog opened with,
          // not the answers it returned.
          seen.push_back(o);
          return answer(type, o);
        })) {}
  ~PromptScript() { platform::SetSaveOptionsPrompt(previous_); }
  std::vector<int> types;
  std::vector<platform::SaveOptions> seen;

 private:
  platform::SaveOptionsPrompt previous_;
};

// Returns -1 when libtiff cannot open the file; if the compression field cannot be read, c keeps
// its 0.
int TiffCompression(const std::string& path) {
  TIFF* t = TIFFOpen(path.c_str(), "r");
  if (!t) return -1;
  uint16_t c = 0;
  TIFFGetField(t, TIFFTAG_COMPRESSION, &c);
  TIFFClose(t);
  return c;
}

// Names come in directory-iterator order, which is unspecified, so callers here only test whether
// the list is empty.
std::vector<std::string> Entries(const ScratchDir& dir) {
  std::vector<std::string> names;
  for (const auto& e : std::filesystem::directory_iterator(dir.path())) names.push_back(e.path().filename().string());
  return names;
}

// Each test must release every IK5 bitmap it creates: TearDown compares the live count with the
// one taken in SetUp.
class ImageFiles : public ::testing::Test {
 protected:
  void SetUp() override { live_ = platform::IK5LiveBitmaps(); }
  void TearDown() override { EXPECT_EQ(platform::IK5LiveBitmaps(), live_); }
  ScratchDir dir_;
  int live_ = 0;
};

}  // namespace

TEST_F(ImageFiles, ColourJpegLoadsIntoTheRecord) {
  // 5 x 3, top row red, middle green, bottom blue; flat rows survive quality 100.
  std::vector<BYTE> rgb;
  // Rows are written from the top of the picture down, each colour repeated over 5 pixels: 5 x 3 x
  // 3 = 45 input bytes.
  const std::array<std::array<int, 3>, 3> rows = {{{220, 30, 30}, {30, 220, 30}, {30, 30, 220}}};
  for (const auto& c : rows)
    for (int x = 0; x < 5; ++x) rgb.insert(rgb.end(), {static_cast<BYTE>(c[0]), static_cast<BYTE>(c[1]), static_cast<BYTE>(c[2])});
  const std::string path = dir_.File("tile_000_000.jpg");
  testing_support::WriteJpeg(path, 5, 3, 3, rgb);

  CRkImage img;
  ASSERT_TRUE(img.LoadFile(path));
  EXPECT_EQ(img.width, 5);
  EXPECT_EQ(img.height, 3);
  EXPECT_EQ(img.bytesPerPixel, 3);
  // Width 5 needs 15 bytes per row, rounded up to a stride of 16, and 16 x 3 rows gives 48.
  EXPECT_EQ(img.LayerSize(), 48u);
  EXPECT_EQ(img.ikImage, nullptr);
  const Bgr want[] = {{220, 30, 30}, {30, 220, 30}, {30, 30, 220}};  // buffer rows 0 (bottom) .. 2
  // Buffer row 0 is the picture's bottom row, so the blue file row (30, 30, 220) reads back as
  // Bgr{220, 30, 30} at y = 0 and the red top row as Bgr{30, 30, 220} at y = 2.
  for (int y = 0; y < 3; ++y)
    for (int x = 0; x < 5; ++x) {
      const Bgr p = PixelAt(img, img.recordPixels, x, y);
      EXPECT_NEAR(p.b, want[y].b, 3) << x << "," << y;
      EXPECT_NEAR(p.g, want[y].g, 3) << x << "," << y;
      EXPECT_NEAR(p.r, want[y].r, 3) << x << "," << y;
    }
  // Offset 15 of each 16-byte row is the single padding byte after the 15 pixel bytes, and it must
  // be zero.
  for (int y = 0; y < 3; ++y) EXPECT_EQ(img.recordPixels[16 * static_cast<std::size_t>(y) + 15], 0) << "padding";
}

TEST_F(ImageFiles, GreyJpegTileOpens) {
  const std::vector<BYTE> grey(8 * 8, 90);
  const std::string path = dir_.File("grey.jpg");
  testing_support::WriteJpeg(path, 8, 8, 1, grey);
  CRkImage img;
  ASSERT_TRUE(img.LoadFile(path));
  // A one-channel JPEG is still widened to three bytes per pixel, each channel holding the grey
  // value.
  EXPECT_EQ(img.bytesPerPixel, 3);
  for (int y = 0; y < 8; ++y)
    for (int x = 0; x < 8; ++x) EXPECT_EQ(PixelAt(img, img.recordPixels, x, y), (Bgr{90, 90, 90}));
}

TEST_F(ImageFiles, UnreadableFilesLeaveNoRecordAndTheOtherLayersAlone) {
  auto img = MakeImage(4, 4, [](int x, int y) { return Bgr{x, y, 5}; });
  img->CopyRecordToBackground();
  // The background is snapshotted so each failed load can be shown to leave it byte for byte as it
  // was.
  const auto back = LayerBytes(*img, img->backPixels);
  auto good = MakeImage(6, 6, [](int x, int y) { return Bgr{x * 9, y * 9, 100}; });
  const std::string png = dir_.File("ok.png");
  // Type 2 writes a PNG; its bytes are cut in half below to make the truncated PNG case.
  ASSERT_TRUE(good->SaveRecordAs(png, 2));
  const std::vector<BYTE> P = ReadBytes(png);
  const std::vector<std::pair<const char*, std::vector<BYTE>>> cases = {
      {"garbage", {'x', 'y', 'z'}},
      {"truncated png", std::vector<BYTE>(P.begin(), P.begin() + static_cast<std::ptrdiff_t>(P.size() / 2))},
      {"truncated jpeg", {0xFF, 0xD8, 0xFF, 0xE0, 0, 16, 'J', 'F'}},
      {"truncated bmp", {'B', 'M', 0, 0}},
      {"truncated tiff", {'I', 'I', 42, 0, 8, 0}},
  };
  // Every case reuses the same file name, so each load sees only the bytes written for that case.
  for (const auto& [name, bytes] : cases) {
    WriteBytes(dir_.File("bad"), bytes);
    EXPECT_FALSE(img->LoadFile(dir_.File("bad"))) << name;
    EXPECT_FALSE(img->recordPixels) << name;
    EXPECT_EQ(img->ikImage, nullptr) << name;
    EXPECT_EQ(LayerBytes(*img, img->backPixels), back) << name;
  }
  // A path that does not exist fails the same way as an unreadable file.
  EXPECT_FALSE(img->LoadFile(dir_.File("missing.jpg")));
}

// Short of memory, ours or libjpeg's, is no unreadable picture: LoadFile
// raises std::bad_alloc and leaves the image as a failed load does; the next
// load goes through. A damaged file still gives false.
TEST_F(ImageFiles, RunningOutOfMemoryRaisesAndLeavesNoRecord) {
  const std::string jpg = dir_.File("tile.jpg"), cut = dir_.File("cut.jpg");
  ASSERT_TRUE(testing_support::MakePatternImage(9, 7)->SaveJpeg(jpg));
  std::vector<BYTE> bytes = ReadBytes(jpg);
  // The first half of a valid JPEG is kept for the last check: a damaged file must give false, not
  // raise.
  bytes.resize(bytes.size() / 2);
  WriteBytes(cut, bytes);
  CRkImage img;
  ASSERT_TRUE(img.LoadFile(jpg));
  // whole is the reference record; every reload after an injected failure must reproduce it
  // exactly.
  const std::vector<BYTE> whole = LayerBytes(img, img.recordPixels);
  struct Case {
    const char* what;
    // Runs load with allocation n failing; whether it came.
    std::function<bool(long long n, const std::function<void()>& load)> failing;
    bool library;  // malloc's, which libjpeg may do without
  };
  const Case cases[] = {
      {"our memory",
       [](long long n, const auto& load) {
         // Going by the field's comment, allocation n fails inside load, and Failed() reports
         // whether that allocation was ever reached.
         alloc_probe::FailNth fail(n);
         load();
         return fail.Failed();
       },
       false},
      {"libjpeg's memory",
       [](long long n, const auto& load) {
         alloc_probe::FailMalloc fail(n);
         load();
         return fail.Refused();
       },
       true},
  };
  for (const Case& c : cases) {
    // Without FailMalloc support the library case is skipped, but the our-memory case still runs.
    if (c.library && !alloc_probe::FailMalloc::Possible()) continue;  // the sanitizers' malloc
    int raised = 0;
    // n steps through a load's allocations one at a time; the first n that the load never reaches
    // means it finished untouched, so it must have loaded and the loop stops, with 1000 as a cap.
    for (long long n = 0; n < 1000; ++n) {
      SCOPED_TRACE(std::string(c.what) + ", allocation " + std::to_string(n));
      bool loaded = false, threw = false;
      const bool failed = c.failing(n, [&] {
        try {
          loaded = img.LoadFile(jpg);
        } catch (const std::bad_alloc&) {
          threw = true;
        }
      });
      if (!failed) {
        EXPECT_TRUE(loaded);
        break;
      }
      // A refused malloc that libjpeg recovered from ends in a normal load, so there is nothing
      // more to check for this n.
      if (c.library && loaded) continue;  // libjpeg got by without it
      EXPECT_TRUE(threw) << "a failed allocation taken for an unreadable file";
      raised += threw;
      EXPECT_FALSE(img.recordPixels);
      EXPECT_EQ(img.ikImage, nullptr);
      EXPECT_EQ(platform::IK5LiveBitmaps(), live_);
      // The very next load must succeed and give the same bytes, showing the failure left no
      // half-built state behind.
      ASSERT_TRUE(img.LoadFile(jpg));
      EXPECT_EQ(LayerBytes(img, img.recordPixels), whole);
    }
    // At least one injected failure per case must actually have raised, or the case proves
    // nothing.
    EXPECT_GT(raised, 0) << c.what;
  }
  // loaded starts true, so the EXPECT_FALSE fails if LoadFile throws before it can assign false.
  bool loaded = true;
  EXPECT_NO_THROW(loaded = img.LoadFile(cut));
  EXPECT_FALSE(loaded);
  EXPECT_FALSE(img.recordPixels);
}

TEST_F(ImageFiles, LoadingTwiceReleasesEachBitmapOnce) {
  auto src = MakeImage(3, 2, [](int x, int y) { return Bgr{x, y, 50}; });
  ASSERT_TRUE(src->SaveRecordAs(dir_.File("a.bmp"), 1));
  CRkImage img;
  ASSERT_TRUE(img.LoadFile(dir_.File("a.bmp")));
  // The second load must release the bitmap from the first; the live count returns to the starting
  // value.
  ASSERT_TRUE(img.LoadFile(dir_.File("a.bmp")));
  EXPECT_EQ(platform::IK5LiveBitmaps(), live_);
  EXPECT_EQ(LayerBytes(img, img.recordPixels), LayerBytes(*src, src->recordPixels));
}

TEST_F(ImageFiles, EachTypeSavesAndReadsBackEqual) {
  auto img = MakeImage(7, 5, [](int x, int y) { return Bgr{x * 30, y * 40, 255 - x * y}; });
  PromptScript prompt([](int, platform::SaveOptions&) { return true; });
  // Types 1, 2 and 3 are lossless, so the reloaded record must match the original byte for byte,
  // padding included.
  for (int type : {1, 2, 3}) {
    const std::string path = dir_.File("out" + std::to_string(type));
    ASSERT_TRUE(img->SaveRecordAs(path, type)) << type;
    CRkImage back;
    ASSERT_TRUE(back.LoadFile(path)) << type;
    EXPECT_EQ(back.width, 7);
    EXPECT_EQ(back.height, 5);
    EXPECT_EQ(LayerBytes(back, back.recordPixels), LayerBytes(*img, img->recordPixels)) << type;
  }
  // Type 1, the BMP, is saved without calling the prompt; types 2 and 3 call it once each.
  EXPECT_EQ(prompt.types, (std::vector<int>{2, 3})) << "no options for BMP";
  EXPECT_EQ(img->ikImage, nullptr);
}

TEST_F(ImageFiles, TypeFourWritesNothingAndAsksNothing) {
  auto img = MakeImage(3, 3, [](int, int) { return Bgr{1, 2, 3}; });
  PromptScript prompt([](int, platform::SaveOptions&) { return true; });
  platform::HeadlessFrame frame;
  platform::ScopedFrame scope(&frame);
  // Type 4 and -1 are rejected before any prompt, progress or file is made.
  EXPECT_FALSE(img->SaveRecordAs(dir_.File("x.out"), 4));
  EXPECT_FALSE(img->SaveRecordAs(dir_.File("x.out"), -1));
  EXPECT_TRUE(prompt.types.empty());
  EXPECT_TRUE(Entries(dir_).empty());
  EXPECT_EQ(img->ikImage, nullptr);
}

TEST_F(ImageFiles, CancelWritesNothingAfterShowingTheProgress) {
  auto img = MakeImage(3, 4, [](int, int) { return Bgr{1, 2, 3}; });
  img->CopyRecordToMask();
  PromptScript prompt([](int, platform::SaveOptions&) { return false; });
  // For each type that asks for options, a declined prompt still follows the progress setup shown
  // below.
  for (int type : {0, 2, 3}) {
    platform::HeadlessFrame frame;
    platform::ScopedFrame scope(&frame);
    const std::string path = dir_.File("c.out");
    EXPECT_FALSE(img->SaveRecordAs(path, type));
    EXPECT_TRUE(frame.visible);
    EXPECT_EQ(frame.status, "保存　：　”" + path + "”");
    EXPECT_EQ(frame.low, 0);
    // The progress range runs from 0 to the picture's height of 4 rows; pos stays 0 because the
    // cancel comes before any row is copied.
    EXPECT_EQ(frame.high, 4);
    EXPECT_EQ(frame.pos, 0) << "no row copied";
    // The mask save uses its own status text but stops at the same declined prompt.
    EXPECT_FALSE(img->SaveMaskAs(path, type));
    EXPECT_EQ(frame.status, "マスクを保存　：　”" + path + "”");
  }
  EXPECT_TRUE(Entries(dir_).empty());
  EXPECT_EQ(img->ikImage, nullptr);
}

TEST_F(ImageFiles, TheDialogsStartWhereTheyOpenAndTheirAnswersReachTheFile) {
  auto img = MakeImage(16, 16, [](int x, int y) { return Bgr{x * 16, y * 16, 128}; });
  // What each dialog shows when it opens.
  {
    PromptScript prompt([](int, platform::SaveOptions&) { return true; });
    ASSERT_TRUE(img->SaveRecordAs(dir_.File("a.jpg"), 0));
    ASSERT_TRUE(img->SaveRecordAs(dir_.File("a.png"), 2));
    ASSERT_TRUE(img->SaveRecordAs(dir_.File("a.tif"), 3));
    ASSERT_EQ(prompt.seen.size(), 3u);
    for (const auto& o : prompt.seen) {
      // Every dialog opens with quality 75, progressive and interlace off, and compression -1,
      // meaning no choice is selected.
      EXPECT_EQ(o.quality, 75);
      EXPECT_EQ(o.progressive, 0);
      EXPECT_EQ(o.interlace, 0);
      EXPECT_EQ(o.compression, -1);
    }
  }
  // With compression left at -1, the TIFF is written uncompressed.
  EXPECT_EQ(TiffCompression(dir_.File("a.tif")), COMPRESSION_NONE) << "no radio checked";
  // Offset 28 of a PNG is the IHDR interlace-method byte: 8 signature bytes, 4 length, 4 type, 8
  // for width and height, then depth, colour type, compression and filter.
  EXPECT_EQ(ReadBytes(dir_.File("a.png"))[28], 0);
  // Changed answers.
  PromptScript prompt([](int type, platform::SaveOptions& o) {
    if (type == 0) {
      o.quality = 95;
      o.progressive = 1;
    }
    if (type == 2) o.interlace = 1;
    // Compression answer 1 must produce a PackBits TIFF.
    if (type == 3) o.compression = 1;
    return true;
  });
  ASSERT_TRUE(img->SaveRecordAs(dir_.File("b.jpg"), 0));
  ASSERT_TRUE(img->SaveRecordAs(dir_.File("b.png"), 2));
  ASSERT_TRUE(img->SaveRecordAs(dir_.File("b.tif"), 3));
  EXPECT_EQ(TiffCompression(dir_.File("b.tif")), COMPRESSION_PACKBITS);
  EXPECT_EQ(ReadBytes(dir_.File("b.png"))[28], 1);
  const std::vector<BYTE> jpg = ReadBytes(dir_.File("b.jpg"));
  bool sof2 = false;
  // 0xFF 0xC2 is the JPEG SOF2 marker of a progressive frame, found by scanning every byte pair.
  for (std::size_t i = 0; i + 1 < jpg.size(); ++i) sof2 = sof2 || (jpg[i] == 0xFF && jpg[i + 1] == 0xC2);
  EXPECT_TRUE(sof2) << "progressive frame";
}

TEST_F(ImageFiles, SaveCopiesWithTheFullRowService) {
  auto img = MakeImage(5, 6, [](int x, int) { return Bgr{x, x, x}; });
  platform::HeadlessFrame frame;
  platform::ScopedFrame scope(&frame);
  ASSERT_TRUE(img->SaveRecordAs(dir_.File("r.bmp"), 1));
  // pos ends at the height of 6, one step per row, with a single progress start and the wait depth
  // back at 0.
  EXPECT_EQ(frame.pos, 6);
  EXPECT_FALSE(frame.frameEnabled);
  EXPECT_EQ(frame.beginProgressCalls, 1);
  EXPECT_EQ(frame.waitDepth, 0);
}

TEST_F(ImageFiles, SaveMaskAsWritesTheMask) {
  auto img = MakeImage(4, 2, [](int, int) { return Bgr{0, 0, 0}; });
  // A uniform mask level of 77 is saved as the picture and reloaded into a record, where it must
  // equal the mask bytes.
  img->SetMaskLevel(77);
  ASSERT_TRUE(img->SaveMaskAs(dir_.File("m.bmp"), 1));
  CRkImage back;
  ASSERT_TRUE(back.LoadFile(dir_.File("m.bmp")));
  EXPECT_EQ(LayerBytes(back, back.recordPixels), LayerBytes(*img, img->maskPixels));
  // noMask has a size but no layers, so a mask save must fail before asking for options or
  // creating a file.
  CRkImage noMask;
  noMask.width = 2;
  noMask.height = 2;
  noMask.bytesPerPixel = 3;
  PromptScript prompt([](int, platform::SaveOptions&) { return true; });
  EXPECT_FALSE(noMask.SaveMaskAs(dir_.File("n.bmp"), 1));
  EXPECT_FALSE(noMask.SaveMaskAs(dir_.File("n.jpg"), 0));
  EXPECT_TRUE(prompt.types.empty()) << "no options asked for a layer that is not there";
  EXPECT_FALSE(std::filesystem::exists(dir_.File("n.bmp")));
  EXPECT_FALSE(std::filesystem::exists(dir_.File("n.jpg")));
}

TEST_F(ImageFiles, SaveJpegWritesABaselineQuality100File) {
  auto img = MakeImage(8, 8, [](int, int) { return Bgr{40, 160, 240}; });
  platform::HeadlessFrame frame;
  platform::ScopedFrame scope(&frame);
  const std::string path = dir_.File("sheet_000_000.jpg");
  ASSERT_TRUE(img->SaveJpeg(path));
  // SaveJpeg shows no progress, unlike SaveRecordAs.
  EXPECT_FALSE(frame.visible) << "no progress";
  EXPECT_EQ(frame.pos, 0);
  const std::vector<BYTE> jpg = ReadBytes(path);
  bool sof0 = false;
  // 0xFF 0xC0 is the SOF0 marker of a baseline frame.
  for (std::size_t i = 0; i + 1 < jpg.size(); ++i) sof0 = sof0 || (jpg[i] == 0xFF && jpg[i + 1] == 0xC0);
  EXPECT_TRUE(sof0);
  CRkImage back;
  ASSERT_TRUE(back.LoadFile(path));
  for (int y = 0; y < 8; ++y)
    for (int x = 0; x < 8; ++x) {
      const Bgr p = PixelAt(back, back.recordPixels, x, y);
      EXPECT_NEAR(p.b, 40, 1);
      EXPECT_NEAR(p.g, 160, 1);
      EXPECT_NEAR(p.r, 240, 1);
    }
  // The missing folder makes the write fail; the bitmap built for it stays held until the next
  // save or load releases it.
  EXPECT_FALSE(img->SaveJpeg(dir_.File("no/folder/x.jpg")));
  EXPECT_NE(img->ikImage, nullptr) << "a failed save keeps its bitmap until the next load or save";
  ASSERT_TRUE(img->SaveJpeg(path));
  EXPECT_EQ(img->ikImage, nullptr);
}

TEST_F(ImageFiles, DestroyingAnImageReleasesAHeldBitmap) {
  {
    auto img = MakeImage(2, 2, [](int, int) { return Bgr{0, 0, 0}; });
    EXPECT_FALSE(img->SaveJpeg(dir_.File("missing/x.jpg")));
    // A failed save leaves exactly one extra live bitmap, and destroying the image must release
    // it.
    EXPECT_EQ(platform::IK5LiveBitmaps(), live_ + 1);
  }
  EXPECT_EQ(platform::IK5LiveBitmaps(), live_);
}
