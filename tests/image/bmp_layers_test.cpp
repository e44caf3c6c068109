// Background, overlay and mask read from BMP files.
#include <gtest/gtest.h>

#include <array>
#include <random>

#include "image/RkImage.h"
#include "platform/core/DeviceContext.h"
#include "platform/core/FrameServices.h"
#include "support/CodecFixtures.h"
#include "support/TestSupport.h"

using testing_support::Bgr;
using testing_support::BmpSpec;
using testing_support::LayerBytes;
using testing_support::MakeBmp;
using testing_support::MakeImage;
using testing_support::PixelAt;
using testing_support::ScopedMessages;
using testing_support::ScratchDir;
using testing_support::WriteBytes;

namespace {

// Exact texts the readers report, compared as whole strings: the first for a file whose size
// differs from the image, the second for a format the reader refuses.
const std::string kSizeDiffers = "編集中の画像とサイズが異なります。\nファイルを読み込むことができません。";
const std::string kUnsupported = "非対応のファイル形式です。\nファイルを読み込むことができません。";

// A solid 24-bit file; at width 5 each row has 15 colour bytes plus one byte of `padding`, 16 in
// all.
BmpSpec Bmp24(int w, int h, std::array<int, 3> bgr, BYTE padding = 0) {
  BmpSpec s;
  s.width = w;
  s.height = h;
  s.rows = testing_support::Bmp24Rows(w, h, [&](int, int) { return bgr; }, padding);
  return s;
}

// 8-bit file of width 5 (rows of 8 bytes): the index of pixel (x, r) is
// r * 8 + x, and palette entry i is (blue i, green 255 - i, red i / 2).
BmpSpec Bmp8(int h) {
  BmpSpec s;
  s.width = 5;
  s.height = h;
  s.bits = 8;
  for (int i = 0; i < 256; ++i)
    s.palette.insert(s.palette.end(), {static_cast<BYTE>(i), static_cast<BYTE>(255 - i), static_cast<BYTE>(i / 2), 0});
  // Each byte equals its own index, r * 8 + x; bytes 5 to 7 of each row are row padding.
  for (int i = 0; i < 8 * h; ++i) s.rows.push_back(static_cast<BYTE>(i));
  return s;
}

// A 5 x 2 image in composite mode: background, overlay, mask and a record composed from them.
std::unique_ptr<CRkImage> CompositeImage() {
  // The record is copied into background and overlay, the overlay is then inverted byte by byte,
  // the mask set to level 100 and the record composed, so all four layers exist and differ.
  auto img = MakeImage(5, 2, [](int x, int y) { return Bgr{x * 20, y * 50, 10}; });
  img->CopyRecordToBackground();
  img->CopyRecordToOver();
  for (std::size_t k = 0; k < img->LayerSize(); ++k) img->overPixels[k] = static_cast<BYTE>(255 - img->overPixels[k]);
  img->SetMaskLevel(100);
  img->Compose();
  // Cleared so each test starts with no recompose pending.
  img->maskDirty = 0;
  return img;
}

// The size, depth and all four layers' bytes; the defaulted == lets a test require a failed load
// to leave everything as it was.
struct Snapshot {
  int width, height, bpp;
  std::vector<BYTE> record, back, over, mask;
  bool operator==(const Snapshot&) const = default;
};

Snapshot Take(const CRkImage& img) {
  return {img.width, img.height, img.bytesPerPixel, LayerBytes(img, img.recordPixels), LayerBytes(img, img.backPixels),
          LayerBytes(img, img.overPixels), LayerBytes(img, img.maskPixels)};
}

}  // namespace

TEST(BmpLayers, BackgroundStartsACompositePicture) {
  ScratchDir dir;
  const std::string path = dir.File("back.bmp");
  const BmpSpec file = Bmp24(5, 2, {10, 20, 30}, 0xAA);
  WriteBytes(path, MakeBmp(file));
  CRkImage img;
  ASSERT_TRUE(img.LoadBackgroundBmp(path));
  EXPECT_EQ(img.width, 5);
  EXPECT_EQ(img.height, 2);
  EXPECT_EQ(img.bytesPerPixel, 3);
  EXPECT_FALSE(img.recordPixels);
  // The background keeps the file's rows as read, padding byte 0xAA included.
  EXPECT_EQ(LayerBytes(img, img.backPixels), file.rows) << "rows read straight, padding included";
  for (int y = 0; y < 2; ++y) {
    for (int x = 0; x < 5; ++x) {
      EXPECT_EQ(PixelAt(img, img.overPixels, x, y), (Bgr{255, 255, 255}));
      EXPECT_EQ(PixelAt(img, img.maskPixels, x, y), (Bgr{128, 128, 128}));
    }
    // Byte 15 of each 16-byte row is padding, zero in the overlay and the mask the reader makes.
    EXPECT_EQ(img.overPixels[16 * static_cast<std::size_t>(y) + 15], 0);
    EXPECT_EQ(img.maskPixels[16 * static_cast<std::size_t>(y) + 15], 0);
  }
  // The new mask marks the record for recomposing on the next draw.
  EXPECT_TRUE(img.maskDirty);
  // The next draw composes half and half: (b * 127 + 255 * 128) / 255.
  platform::MemoryDC dc(5, 2);
  img.DrawRecord(&dc, 1.0f);
  EXPECT_EQ(PixelAt(img, img.recordPixels, 0, 0), (Bgr{132, 137, 142}));  // 33910 / 255, 35180 / 255, 36450 / 255
}

// A background of the image's own size leaves the record alone; loaded into a 2 x 2 image, the 3 x
// 3 file removes the record.
TEST(BmpLayers, BackgroundOfAnotherSizeDropsTheOldRecord) {
  ScratchDir dir;
  WriteBytes(dir.File("b.bmp"), MakeBmp(Bmp24(3, 3, {1, 2, 3})));
  auto same = MakeImage(3, 3, [](int, int) { return Bgr{9, 9, 9}; });
  const auto record = LayerBytes(*same, same->recordPixels);
  ASSERT_TRUE(same->LoadBackgroundBmp(dir.File("b.bmp")));
  EXPECT_EQ(LayerBytes(*same, same->recordPixels), record) << "the record is not touched";
  auto other = MakeImage(2, 2, [](int, int) { return Bgr{9, 9, 9}; });
  ASSERT_TRUE(other->LoadBackgroundBmp(dir.File("b.bmp")));
  EXPECT_FALSE(other->recordPixels) << "a record of the former size would be read beyond its end";
}

TEST(BmpLayers, OverlayRecomposesTheRecordAtOnce) {
  ScratchDir dir;
  WriteBytes(dir.File("o.bmp"), MakeBmp(Bmp24(5, 2, {40, 50, 60})));
  auto img = CompositeImage();
  // Level 255 makes the overlay show through fully, so after the load the record's pixel equals
  // the file's colour, and both dirty flags are already clear.
  img->SetMaskLevel(255);
  img->maskDirty = 0;
  ASSERT_TRUE(img->LoadOverBmp(dir.File("o.bmp")));
  EXPECT_EQ(PixelAt(*img, img->recordPixels, 4, 1), (Bgr{40, 50, 60}));
  EXPECT_FALSE(img->overDirty);
  EXPECT_FALSE(img->maskDirty);
}

TEST(BmpLayers, EightBitFilesExpandWithoutShear) {
  ScratchDir dir;
  WriteBytes(dir.File("p.bmp"), MakeBmp(Bmp8(2)));
  auto img = CompositeImage();
  ASSERT_TRUE(img->LoadOverBmp(dir.File("p.bmp")));
  ASSERT_TRUE(img->LoadMaskBmp(dir.File("p.bmp")));
  for (int r = 0; r < 2; ++r)
    for (int x = 0; x < 5; ++x) {
      const int i = r * 8 + x;
      // Each index starts its row at r * 8, so the 3 padding indices of each file row are skipped;
      // palette entry i gives (i, 255 - i, i / 2).
      EXPECT_EQ(PixelAt(*img, img->overPixels, x, r), (Bgr{i, 255 - i, i / 2})) << x << "," << r;
      EXPECT_EQ(PixelAt(*img, img->maskPixels, x, r), (Bgr{i, 255 - i, i / 2})) << x << "," << r;
    }
  // Byte 15 of the first 16-byte row of the expanded mask is padding.
  EXPECT_EQ(img->maskPixels[15], 0) << "padding of an expanded layer";
}

TEST(BmpLayers, MaskReadersShowTheirProgress) {
  ScratchDir dir;
  WriteBytes(dir.File("m.bmp"), MakeBmp(Bmp24(5, 2, {255, 255, 255})));
  auto img = CompositeImage();
  {
    platform::HeadlessFrame frame;
    platform::ScopedFrame scope(&frame);
    ASSERT_TRUE(img->LoadMaskBmp(dir.File("m.bmp")));
    // The plain mask reader sets a status text, begins progress once, sets the range top to 2 and
    // steps to 2, one step per row, and the frame is reported not enabled afterwards.
    EXPECT_EQ(frame.status, "マスクを開く");
    EXPECT_EQ(frame.beginProgressCalls, 1);
    EXPECT_EQ(frame.high, 2);
    EXPECT_EQ(frame.pos, 2);
    EXPECT_FALSE(frame.frameEnabled);
    EXPECT_FALSE(img->maskDirty);
  }
  {
    platform::HeadlessFrame frame;
    platform::ScopedFrame scope(&frame);
    ASSERT_TRUE(img->LoadMaskBmpCombine(dir.File("m.bmp"), true));
    // The combining reader's range and position both reach 4, twice the row count.
    EXPECT_EQ(frame.high, 4);
    EXPECT_EQ(frame.pos, 4);
  }
}

TEST(BmpLayers, CombineKeepsTheDarkerOrTheLighterOfEveryByte) {
  ScratchDir dir;
  WriteBytes(dir.File("white.bmp"), MakeBmp(Bmp24(5, 2, {255, 255, 255}, 0x30)));
  for (bool keepDarker : {true, false}) {
    auto img = CompositeImage();
    img->SetMaskLevel(128);
    img->maskDirty = 0;
    ASSERT_TRUE(img->LoadMaskBmpCombine(dir.File("white.bmp"), keepDarker));
    // With the mask at level 128 and a white file, the darker byte is 128 and the lighter 255.
    const int want = keepDarker ? 128 : 255;
    for (int y = 0; y < 2; ++y)
      for (int x = 0; x < 5; ++x) EXPECT_EQ(PixelAt(*img, img->maskPixels, x, y), (Bgr{want, want, want}));
    // Padding combines too: the image's 0 against the file's 0x30 keeps 0 when darker and 0x30
    // when lighter.
    EXPECT_EQ(img->maskPixels[15], keepDarker ? 0 : 0x30) << "padding bytes take part";
    EXPECT_FALSE(img->maskDirty);
  }
}

TEST(BmpLayers, DepthAndSizeMessages) {
  ScratchDir dir;
  BmpSpec deep;
  deep.width = 5, deep.height = 2, deep.bits = 32;
  deep.rows.assign(5 * 4 * 2, 200);
  WriteBytes(dir.File("deep.bmp"), MakeBmp(deep));
  WriteBytes(dir.File("wide.bmp"), MakeBmp(Bmp24(6, 2, {1, 1, 1})));
  auto img = CompositeImage();
  const Snapshot before = Take(*img);
  ScopedMessages messages;
  // A 32-bit overlay fails with no message, while both mask readers report unsupported; 6-wide
  // files give the size message from both the mask and the overlay reader, and no layer changes.
  EXPECT_FALSE(img->LoadOverBmp(dir.File("deep.bmp")));
  EXPECT_TRUE(messages.texts.empty()) << "a 32-bit overlay is ignored silently";
  EXPECT_FALSE(img->LoadMaskBmp(dir.File("deep.bmp")));
  EXPECT_FALSE(img->LoadMaskBmpCombine(dir.File("deep.bmp"), true));
  EXPECT_FALSE(img->LoadMaskBmp(dir.File("wide.bmp")));
  EXPECT_FALSE(img->LoadOverBmp(dir.File("wide.bmp")));
  EXPECT_EQ(messages.texts, (std::vector<std::string>{kUnsupported, kUnsupported, kSizeDiffers, kSizeDiffers}));
  EXPECT_EQ(Take(*img), before);
}

TEST(BmpLayers, HostileFilesLeaveLayersAndSizeAlone) {
  ScratchDir dir;
  struct Case {
    const char* name;
    std::vector<BYTE> bytes;
  };
  auto edited = [](auto edit) {
    BmpSpec s = Bmp24(5, 2, {7, 8, 9});
    edit(s);
    return MakeBmp(s);
  };
  // Only the first byte is changed, to 'X'.
  std::vector<BYTE> notBmp = MakeBmp(Bmp24(5, 2, {7, 8, 9}));
  notBmp[0] = 'X';
  std::vector<BYTE> cut = MakeBmp(Bmp24(5, 2, {7, 8, 9}));
  // The last 5 bytes of pixel data are cut off.
  cut.resize(cut.size() - 5);
  const Case cases[] = {
      {"top-down", edited([](BmpSpec& s) { s.height = -2; })},
      {"height -2^31", edited([](BmpSpec& s) { s.height = INT32_MIN; })},
      {"width 2^31-1", edited([](BmpSpec& s) { s.width = 0x7FFFFFFF; })},
      {"65536 x 65536", edited([](BmpSpec& s) { s.width = s.height = 65536; })},
      {"width 0", edited([](BmpSpec& s) { s.width = 0; })},
      {"16 bits", edited([](BmpSpec& s) { s.bits = 16; })},
      {"rows cut short", cut},
      {"rows beyond the end", edited([](BmpSpec& s) { s.offset = 4000; })},
      {"offset 2^32-1", edited([](BmpSpec& s) { s.offset = 0xFFFFFFFF; })},
      {"header size 2^32-16", edited([](BmpSpec& s) { s.infoSize = 0xFFFFFFF0u; })},
      {"header size 12", edited([](BmpSpec& s) { s.infoSize = 12; })},
      {"run-length coded", edited([](BmpSpec& s) { s.bits = 8; s.compression = 1; })},
      {"not a BMP", notBmp},
      {"a few bytes", {'B', 'M', 1, 2, 3}},
      {"empty", {}},
  };
  const std::string path = dir.File("h.bmp");
  for (const Case& c : cases) {
    // Every case is fed to all four readers on one composite image, and none may change its size
    // or layers.
    WriteBytes(path, c.bytes);
    ScopedMessages messages;
    auto img = CompositeImage();
    const Snapshot before = Take(*img);
    EXPECT_FALSE(img->LoadBackgroundBmp(path)) << c.name;
    EXPECT_EQ(Take(*img), before) << c.name;
    // The overlay reader's result is not checked here, only what it leaves in the layers.
    img->LoadOverBmp(path);
    EXPECT_EQ(Take(*img), before) << c.name;
    EXPECT_FALSE(img->LoadMaskBmp(path)) << c.name;
    EXPECT_FALSE(img->LoadMaskBmpCombine(path, false)) << c.name;
    EXPECT_EQ(Take(*img), before) << c.name;
    // The mask readers always say why.
    EXPECT_GE(messages.texts.size(), 2u) << c.name;
    // Each message is one of the two known texts.
    for (const auto& t : messages.texts) EXPECT_TRUE(t == kSizeDiffers || t == kUnsupported) << c.name;
  }
  auto img = CompositeImage();
  const Snapshot before = Take(*img);
  // A missing file and a directory path fail the same way and also leave the image as it was.
  EXPECT_FALSE(img->LoadBackgroundBmp(dir.File("missing.bmp")));
  EXPECT_FALSE(img->LoadOverBmp(dir.File("missing.bmp")));
  EXPECT_FALSE(img->LoadMaskBmp(dir.File("missing.bmp")));
  EXPECT_FALSE(img->LoadMaskBmp(dir.path().string()));
  EXPECT_EQ(Take(*img), before);
}

TEST(BmpLayers, BackgroundTakesOnly24BitFiles) {
  ScratchDir dir;
  WriteBytes(dir.File("p.bmp"), MakeBmp(Bmp8(2)));
  CRkImage img;
  // An 8-bit file is refused as a background, and the empty image stays empty with no overlay or
  // mask made.
  EXPECT_FALSE(img.LoadBackgroundBmp(dir.File("p.bmp")));
  EXPECT_EQ(img.width, 0);
  EXPECT_EQ(img.height, 0);
  EXPECT_FALSE(img.overPixels);
  EXPECT_FALSE(img.maskPixels);
}

TEST(BmpLayers, MutatedFilesNeverCrash) {
  ScratchDir dir;
  ScopedMessages messages;
  // The fixed seed 7 makes the 600 mutated files repeat from run to run.
  std::mt19937 gen(7);
  const std::vector<BYTE> sources[] = {MakeBmp(Bmp8(2)), MakeBmp(Bmp24(5, 2, {1, 2, 3}, 9))};
  const std::string path = dir.File("m.bmp");
  for (const auto& source : sources)
    for (int round = 0; round < 300; ++round) {
      std::vector<BYTE> v = source;
      // One to four bytes are overwritten at random places.
      for (int k = 0; k < 1 + static_cast<int>(gen() % 4); ++k) v[gen() % v.size()] = static_cast<BYTE>(gen());
      // One round in three also truncates the file to a length below its full size, possibly zero.
      if (gen() % 3 == 0) v.resize(gen() % v.size());
      WriteBytes(path, v);
      auto img = CompositeImage();
      const Snapshot before = Take(*img);
      // The || chain runs a reader only if the earlier ones failed, so the layers are compared
      // only when all three failed; the size must be 5 x 2 either way.
      if (!img->LoadOverBmp(path) && !img->LoadMaskBmp(path) && !img->LoadMaskBmpCombine(path, true)) {
        EXPECT_EQ(Take(*img), before);
      }
      EXPECT_EQ(img->width, 5);
      EXPECT_EQ(img->height, 2);
      CRkImage fresh;
      // A background that fails to load leaves a fresh image empty.
      if (!fresh.LoadBackgroundBmp(path)) {
        EXPECT_EQ(fresh.width, 0);
        EXPECT_FALSE(fresh.backPixels);
      }
    }
}
