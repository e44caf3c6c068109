// The image-file module: decoding by content, conversions to 24-bit, the
// encoders' options, refusals of damaged and hostile files, and saves that
// never leave a partial file behind.
#include <gtest/gtest.h>
#include <png.h>
#include <sys/stat.h>
#include <tiffio.h>
#include <zlib.h>

#include <algorithm>
#include <array>
#include <atomic>
#include <chrono>
#include <cstring>
#include <filesystem>
#include <functional>
#include <memory>
#include <random>
#include <stdexcept>

#include "platform/core/IK5.h"
#include "support/CodecFixtures.h"
#include "support/TestSupport.h"

using platform::PackedBitmap;
using testing_support::ReadBytes;
using testing_support::ScratchDir;
using testing_support::WriteBytes;

namespace {

using testing_support::Bitmap;

// A Bitmap built from a null result tests false, so `ASSERT_TRUE(Load(...))` and
// `EXPECT_FALSE(Load(...))` read a refusal directly. Each loaded bitmap is owned by the returned
// Bitmap and released when it goes, which the fixture's live-bitmap count checks.
Bitmap Load(const std::string& path) { return Bitmap(platform::IK5FileLoad(path)); }

// Row length in bytes, rounded up to a multiple of 4. For w = 5, 15 + 3 = 18 and 18 & ~3 = 16, so
// one padding byte a row. For w = 4, 12 + 3 = 15 and 15 & ~3 = 12, so no padding. The BMP tests
// rely on this: 54 + 16 * 3 bytes for a 5 x 3 picture.
std::size_t StrideOf(int w) { return (static_cast<std::size_t>(w) * 3 + 3) & ~static_cast<std::size_t>(3); }

// Pixel (x, buffer row r) of a packed bitmap as {blue, green, red}.
std::array<int, 3> At(const PackedBitmap& b, int x, int r) {
  // Buffer row r counts from the bottom of the picture, as the JPEG tests show. The three bytes
  // widen to int so that results compare with `std::array<int, 3>` literals.
  const BYTE* p = b.Pixels() + StrideOf(b.Width()) * static_cast<std::size_t>(r) + 3 * static_cast<std::size_t>(x);
  return {p[0], p[1], p[2]};
}

// Compares channel by channel within a tolerance, for lossy decodes. A failure names the channel
// and the caller's label.
void ExpectNear(const std::array<int, 3>& got, const std::array<int, 3>& want, int tolerance, const char* what) {
  for (int c = 0; c < 3; ++c) EXPECT_NEAR(got[c], want[c], tolerance) << what << " channel " << c;
}

// A bitmap whose pixel (x, r) is (x * 40 + r, r * 60 + 7, 255 - x * 30), with
// padding bytes left 0.
Bitmap Pattern(int w, int h) {
  // Pixel (2, 1) is blue 81, green 67, red 195. Larger x wraps through the BYTE cast: blue at x =
  // 7 is 280 mod 256 = 24, and red at x = 9 is -15, stored as 241.
  Bitmap b(platform::IK5CreateImage(w, h, 24, 0, 0, 0));
  for (int r = 0; r < h; ++r)
    for (int x = 0; x < w; ++x) {
      BYTE* p = b->Pixels() + StrideOf(w) * static_cast<std::size_t>(r) + 3 * static_cast<std::size_t>(x);
      p[0] = static_cast<BYTE>(x * 40 + r);
      p[1] = static_cast<BYTE>(r * 60 + 7);
      p[2] = static_cast<BYTE>(255 - x * 30);
    }
  return b;
}

// Takes the whole row buffer, padding included, so comparing two bodies also checks that a decoder
// writes the padding bytes the same way.
std::vector<BYTE> Body(const PackedBitmap& b) {
  return std::vector<BYTE>(b.Pixels(), b.Pixels() + StrideOf(b.Width()) * static_cast<std::size_t>(b.Height()));
}

// 16 x 16 samples of four flat 8 x 8 blocks, top-down, `components` per pixel;
// blocks[0] top-left, [1] top-right, [2] bottom-left, [3] bottom-right.
std::vector<BYTE> FourBlocks(int components, const std::array<std::array<int, 4>, 4>& blocks) {
  // The samples are tightly packed with no row padding, as the JPEG writer expects. Their order
  // within a pixel is whatever the caller gives in each block.
  std::vector<BYTE> s(16 * 16 * static_cast<std::size_t>(components));
  for (int y = 0; y < 16; ++y)
    for (int x = 0; x < 16; ++x) {
      // The block index comes from the two halves. For y = 3, x = 12 it is 0 * 2 + 1 = 1
      // (top-right). For y = 10, x = 2 it is 2 (bottom-left).
      const auto& c = blocks[static_cast<std::size_t>((y >= 8) * 2 + (x >= 8))];
      for (int k = 0; k < components; ++k)
        s[(static_cast<std::size_t>(y) * 16 + static_cast<std::size_t>(x)) * static_cast<std::size_t>(components) +
          static_cast<std::size_t>(k)] = static_cast<BYTE>(c[static_cast<std::size_t>(k)]);
    }
  return s;
}

// The same picture in a file of each kind the module reads.
struct EveryKind {
  std::string jpg, png, tif, bmp;
};
EveryKind SaveEveryKind(const PackedBitmap* b, const ScratchDir& dir, const std::string& name) {
  // EXPECT rather than ASSERT: a save that fails is reported, but the caller still gets all four
  // paths.
  const EveryKind k{dir.File(name + ".jpg"), dir.File(name + ".png"), dir.File(name + ".tif"), dir.File(name + ".bmp")};
  // Baseline JPEG at quality 90, PNG without interlace, TIFF with compression code 5 (PackBits, as
  // the TIFF round-trip test shows) and BMP.
  EXPECT_TRUE(platform::IK5JpegFileSave(k.jpg, b, 0, 90));
  EXPECT_TRUE(platform::IK5PngFileSave(k.png, b, 0));
  EXPECT_TRUE(platform::IK5TiffFileSave(k.tif, b, 5));
  EXPECT_TRUE(platform::IK5BmpFileSave(k.bmp, b));
  return k;
}

// Returns names only, sorted, so a test can compare the whole folder with one vector and see any
// leftover temporary file.
std::vector<std::string> FolderEntries(const std::filesystem::path& dir) {
  std::vector<std::string> names;
  for (const auto& e : std::filesystem::directory_iterator(dir)) names.push_back(e.path().filename().string());
  std::sort(names.begin(), names.end());
  return names;
}

// `hSamp` and `vSamp` are the first component's sampling factors; 2 means the other components are
// subsampled. `firstQuant` is the first entry of quantisation table 0, or -1 when that table is
// absent.
struct JpegInfo {
  bool progressive;
  int hSamp, vSamp;
  int firstQuant;
};

JpegInfo ReadJpegInfo(const std::string& path) {
  std::FILE* f = std::fopen(path.c_str(), "rb");
  jpeg_decompress_struct cinfo{};
  jpeg_error_mgr err{};
  // libjpeg's standard error manager ends the process on a fatal error instead of returning. This
  // helper is only given files the module has just saved.
  cinfo.err = jpeg_std_error(&err);
  jpeg_create_decompress(&cinfo);
  jpeg_stdio_src(&cinfo, f);
  // Reads only the markers up to the first scan; no pixel data is decoded before the struct is
  // destroyed.
  jpeg_read_header(&cinfo, TRUE);
  JpegInfo info{cinfo.progressive_mode != 0, cinfo.comp_info[0].h_samp_factor, cinfo.comp_info[0].v_samp_factor,
                cinfo.quant_tbl_ptrs[0] ? cinfo.quant_tbl_ptrs[0]->quantval[0] : -1};
  jpeg_destroy_decompress(&cinfo);
  std::fclose(f);
  return info;
}

// Records the live-bitmap count before each test and checks it afterwards. Any bitmap a test
// leaks, or frees twice, changes the count and fails that test.
class Codecs : public ::testing::Test {
 protected:
  void SetUp() override { live_ = platform::IK5LiveBitmaps(); }
  void TearDown() override { EXPECT_EQ(platform::IK5LiveBitmaps(), live_) << "a bitmap was leaked or freed twice"; }
  ScratchDir dir_;
  int live_ = 0;
};

}  // namespace

// ---- JPEG

TEST_F(Codecs, ColourJpegArrivesBottomUpAsBgr) {
  const std::string path = dir_.File("colour.jpg");
  // The four blocks are strong red, green, blue and mid grey in the file's own sample order. Each
  // must come back in blue-green-red order at the matching corner.
  testing_support::WriteJpeg(path, 16, 16, 3,
                             FourBlocks(3, {{{200, 40, 40, 0}, {40, 200, 40, 0}, {40, 40, 200, 0}, {120, 120, 120, 0}}}));
  Bitmap b = Load(path);
  ASSERT_TRUE(b);
  EXPECT_EQ(b->Width(), 16);
  EXPECT_EQ(b->Height(), 16);
  EXPECT_EQ(b->BitsPerPixel(), 24);
  // Buffer row 0 is the bottom of the picture; bytes are blue, green, red.
  ExpectNear(At(*b, 0, 15), {40, 40, 200}, 2, "top-left");
  ExpectNear(At(*b, 15, 15), {40, 200, 40}, 2, "top-right");
  ExpectNear(At(*b, 0, 0), {200, 40, 40}, 2, "bottom-left");
  ExpectNear(At(*b, 15, 0), {120, 120, 120}, 2, "bottom-right");
}

TEST_F(Codecs, GreyJpegArrivesAs24BitGrey) {
  const std::string path = dir_.File("grey.jpg");
  // One component per pixel: the top-left block is 30 and the bottom-right block is 220.
  testing_support::WriteJpeg(path, 16, 16, 1, FourBlocks(1, {{{30}, {90}, {160}, {220}}}));
  Bitmap b = Load(path);
  ASSERT_TRUE(b);
  EXPECT_EQ(b->BitsPerPixel(), 24);
  // Each case gives an {x, buffer row} pair and its grey. The top half of the picture sits in
  // buffer row 15.
  const std::pair<std::array<int, 2>, int> cases[] = {{{0, 15}, 30}, {{15, 15}, 90}, {{0, 0}, 160}, {{15, 0}, 220}};
  for (const auto& [xy, grey] : cases) ExpectNear(At(*b, xy[0], xy[1]), {grey, grey, grey}, 1, "grey block");
  // Every pixel has three equal bytes.
  for (int r = 0; r < 16; ++r)
    for (int x = 0; x < 16; ++x) {
      const auto p = At(*b, x, r);
      EXPECT_TRUE(p[0] == p[1] && p[1] == p[2]) << x << "," << r;
    }
}

TEST_F(Codecs, AdobeCmykJpegArrivesAsColour) {
  // libjpeg marks CMYK files as Adobe's, whose inks are stored inverted:
  // stored (255, 0, 0, 255) is no cyan, full magenta and yellow, no black.
  const std::string path = dir_.File("cmyk.jpg");
  testing_support::WriteJpeg(
      path, 16, 16, 4, FourBlocks(4, {{{255, 0, 0, 255}, {0, 255, 0, 255}, {255, 255, 255, 255}, {255, 255, 255, 0}}}));
  Bitmap b = Load(path);
  ASSERT_TRUE(b);
  // Stored (255, 0, 0, 255) is full magenta and yellow, which is red. Stored (255, 255, 255, 255)
  // has no ink, which is white. Stored (255, 255, 255, 0) is full black, which is black.
  ExpectNear(At(*b, 0, 15), {0, 0, 255}, 2, "red");
  ExpectNear(At(*b, 15, 15), {0, 255, 0}, 2, "green");
  ExpectNear(At(*b, 0, 0), {255, 255, 255}, 2, "white");
  ExpectNear(At(*b, 15, 0), {0, 0, 0}, 2, "black");
}

TEST_F(Codecs, JpegSaveOptionsReachTheFile) {
  Bitmap b = Pattern(16, 16);
  struct Case {
    int progressive, quality;
    bool wantProgressive;
    int samp;
  };
  // The expected sampling factor depends only on quality: 1 at 90 and above, 2 at 89 and 75,
  // whether progressive or not. Quality 100 must also give a first quantiser of 1.
  const Case cases[] = {{0, 100, false, 1}, {1, 75, true, 2}, {0, 90, false, 1}, {0, 89, false, 2}, {1, 95, true, 1}};
  for (const Case& c : cases) {
    // For example "q89p0.jpg": each case gets its own file, so a failure names the settings.
    const std::string path = dir_.File("q" + std::to_string(c.quality) + "p" + std::to_string(c.progressive) + ".jpg");
    ASSERT_TRUE(platform::IK5JpegFileSave(path, b.get(), c.progressive, c.quality));
    const JpegInfo info = ReadJpegInfo(path);
    EXPECT_EQ(info.progressive, c.wantProgressive) << path;
    EXPECT_EQ(info.hSamp, c.samp) << path;
    EXPECT_EQ(info.vSamp, c.samp) << path;
    if (c.quality == 100) {
      EXPECT_EQ(info.firstQuant, 1);
    }
    Bitmap back = Load(path);
    ASSERT_TRUE(back);
    EXPECT_EQ(back->Width(), 16);
    EXPECT_EQ(back->Height(), 16);
  }
}

TEST_F(Codecs, JpegOfFlatPictureSurvivesSaveAtQuality100) {
  // The expected bytes {220, 150, 10} show that the three colour arguments arrive as red 10, green
  // 150, blue 220.
  Bitmap b(platform::IK5CreateImage(8, 8, 24, 10, 150, 220));
  const std::string path = dir_.File("flat.jpg");
  ASSERT_TRUE(platform::IK5JpegFileSave(path, b.get(), 0, 100));
  Bitmap back = Load(path);
  ASSERT_TRUE(back);
  for (int r = 0; r < 8; ++r)
    for (int x = 0; x < 8; ++x) ExpectNear(At(*back, x, r), {220, 150, 10}, 1, "flat");
}

// ---- PNG

TEST_F(Codecs, PngRoundTripsExactlyWithAndWithoutInterlace) {
  Bitmap b = Pattern(5, 3);
  for (int interlace : {0, 1}) {
    const std::string path = dir_.File("p" + std::to_string(interlace) + ".png");
    ASSERT_TRUE(platform::IK5PngFileSave(path, b.get(), interlace));
    const std::vector<BYTE> file = ReadBytes(path);
    // The interlace byte sits at offset 28: 8 signature bytes, the IHDR length and type (8 bytes),
    // then width, height, depth, colour type, compression and filter (12 bytes). The size check
    // keeps that index in range.
    ASSERT_GT(file.size(), 29u);
    EXPECT_EQ(file[28], interlace) << "IHDR interlace method";
    Bitmap back = Load(path);
    ASSERT_TRUE(back);
    EXPECT_EQ(back->Width(), 5);
    EXPECT_EQ(back->Height(), 3);
    // Exact equality, padding included: PNG is lossless, and the loader must zero row padding as
    // the source bitmap has it.
    EXPECT_EQ(Body(*back), Body(*b));
  }
}

TEST_F(Codecs, PngGreyAlphaPaletteAnd16BitBecome24Bit) {
  // Grey with alpha: opaque grey stays, transparent becomes white.
  {
    // libpng's simplified writer computes the row stride itself when given 0. Only a colour-mapped
    // format needs a colormap.
    png_image img{};
    img.version = PNG_IMAGE_VERSION;
    img.width = 2;
    img.height = 1;
    img.format = PNG_FORMAT_GA;
    // Pixel 0 is grey 100, opaque. Pixel 1 is black, fully transparent, and must come out white
    // because the loader lays it over white.
    const BYTE px[] = {100, 255, 0, 0};
    const std::string path = dir_.File("ga.png");
    ASSERT_TRUE(png_image_write_to_file(&img, path.c_str(), 0, px, 0, nullptr));
    Bitmap b = Load(path);
    ASSERT_TRUE(b);
    EXPECT_EQ(At(*b, 0, 0), (std::array<int, 3>{100, 100, 100}));
    EXPECT_EQ(At(*b, 1, 0), (std::array<int, 3>{255, 255, 255}));
  }
  // Palette.
  {
    png_image img{};
    img.version = PNG_IMAGE_VERSION;
    img.width = 3;
    img.height = 1;
    img.format = PNG_FORMAT_RGB_COLORMAP;
    img.colormap_entries = 2;
    // Entry 0 is (10, 20, 30) and entry 1 is (200, 150, 100), red first. Index 1 must come out in
    // blue-first order as {100, 150, 200}.
    const BYTE map[] = {10, 20, 30, 200, 150, 100};
    const BYTE idx[] = {1, 0, 1};
    const std::string path = dir_.File("pal.png");
    ASSERT_TRUE(png_image_write_to_file(&img, path.c_str(), 0, idx, 0, map));
    Bitmap b = Load(path);
    ASSERT_TRUE(b);
    EXPECT_EQ(At(*b, 0, 0), (std::array<int, 3>{100, 150, 200}));
    EXPECT_EQ(At(*b, 1, 0), (std::array<int, 3>{30, 20, 10}));
  }
  // 16 bits per channel (linear): the extremes map to 0 and 255.
  {
    png_image img{};
    img.version = PNG_IMAGE_VERSION;
    img.width = 2;
    img.height = 1;
    img.format = PNG_FORMAT_LINEAR_RGB;
    // Only 0 and 65535 are used, because they are the values that map to exactly 0 and 255
    // whatever conversion from linear light is applied.
    const png_uint_16 px[] = {65535, 0, 0, 0, 65535, 65535};
    const std::string path = dir_.File("deep.png");
    ASSERT_TRUE(png_image_write_to_file(&img, path.c_str(), 0, px, 0, nullptr));
    Bitmap b = Load(path);
    ASSERT_TRUE(b);
    EXPECT_EQ(At(*b, 0, 0), (std::array<int, 3>{0, 0, 255}));
    EXPECT_EQ(At(*b, 1, 0), (std::array<int, 3>{255, 255, 0}));
  }
}

// ---- TIFF

TEST_F(Codecs, TiffRoundTripsWithTheChosenCompression) {
  Bitmap b = Pattern(7, 4);
  // Code 5 must write PackBits; both 0 and 7 must write an uncompressed file.
  const std::pair<int, int> cases[] = {{0, COMPRESSION_NONE}, {5, COMPRESSION_PACKBITS}, {7, COMPRESSION_NONE}};
  for (auto [code, tag] : cases) {
    const std::string path = dir_.File("c" + std::to_string(code) + ".tif");
    ASSERT_TRUE(platform::IK5TiffFileSave(path, b.get(), code));
    // The compression tag is read back with libtiff itself, apart from the module's loader.
    TIFF* t = TIFFOpen(path.c_str(), "r");
    ASSERT_TRUE(t);
    uint16_t compression = 0;
    TIFFGetField(t, TIFFTAG_COMPRESSION, &compression);
    TIFFClose(t);
    EXPECT_EQ(compression, tag) << "code " << code;
    Bitmap back = Load(path);
    ASSERT_TRUE(back);
    EXPECT_EQ(Body(*back), Body(*b)) << "code " << code;
  }
}

TEST_F(Codecs, TiffGreyAndAlphaBecome24Bit) {
  const std::string path = dir_.File("ga.tif");
  // A hand-made two-pixel TIFF of grey plus unassociated alpha, one contiguous plane, which the
  // module's own saver does not produce.
  TIFF* t = TIFFOpen(path.c_str(), "w");
  ASSERT_TRUE(t);
  TIFFSetField(t, TIFFTAG_IMAGEWIDTH, 2u);
  TIFFSetField(t, TIFFTAG_IMAGELENGTH, 1u);
  TIFFSetField(t, TIFFTAG_BITSPERSAMPLE, 8);
  TIFFSetField(t, TIFFTAG_SAMPLESPERPIXEL, 2);
  const uint16_t extra[] = {EXTRASAMPLE_UNASSALPHA};
  TIFFSetField(t, TIFFTAG_EXTRASAMPLES, 1, extra);
  TIFFSetField(t, TIFFTAG_PHOTOMETRIC, PHOTOMETRIC_MINISBLACK);
  TIFFSetField(t, TIFFTAG_PLANARCONFIG, PLANARCONFIG_CONTIG);
  // (77, 255) is opaque grey; (10, 0) is transparent and must become white. TIFFWriteScanline
  // returns 1 when the row is written.
  BYTE row[] = {77, 255, 10, 0};
  ASSERT_EQ(TIFFWriteScanline(t, row, 0, 0), 1);
  TIFFClose(t);
  Bitmap b = Load(path);
  ASSERT_TRUE(b);
  EXPECT_EQ(At(*b, 0, 0), (std::array<int, 3>{77, 77, 77}));
  EXPECT_EQ(At(*b, 1, 0), (std::array<int, 3>{255, 255, 255}));
}

// ---- BMP

TEST_F(Codecs, BmpRoundTripsAndHasTheClassicLayout) {
  Bitmap b = Pattern(5, 3);
  const std::string path = dir_.File("p.bmp");
  ASSERT_TRUE(platform::IK5BmpFileSave(path, b.get()));
  const std::vector<BYTE> file = ReadBytes(path);
  // 54 header bytes (14 for the file header and 40 for the info header) plus three rows of 16
  // bytes each, since StrideOf(5) is 16.
  ASSERT_EQ(file.size(), 54u + 16 * 3);
  EXPECT_EQ(file[0], 'B');
  EXPECT_EQ(file[1], 'M');
  // Offset 10 holds the pixel offset (54), offset 14 the info header size (40), and offset 28 the
  // bit count (24); each value fits in its low byte.
  EXPECT_EQ(file[10], 54);
  EXPECT_EQ(file[14], 40);
  EXPECT_EQ(file[28], 24);
  // The file's rows must be the buffer byte for byte, padding included. This means buffer row 0,
  // the bottom row, is written first.
  EXPECT_TRUE(std::equal(file.begin() + 54, file.end(), b->Pixels()));
  Bitmap back = Load(path);
  ASSERT_TRUE(back);
  EXPECT_EQ(Body(*back), Body(*b));
}

TEST_F(Codecs, BmpKindsDecodeToTheSamePixels) {
  using testing_support::BmpSpec;
  // Two pixels wide, two high: bottom row (red, green), top row (blue, white).
  const std::array<int, 3> red{0, 0, 255}, green{0, 255, 0}, blue{255, 0, 0}, white{255, 255, 255};
  // Four 4-byte entries in blue, green, red, reserved order: 0 is red, 1 is green, 2 is blue, 3 is
  // white.
  const std::vector<BYTE> palette = {0, 0, 255, 0, 0, 255, 0, 0, 255, 0, 0, 0, 255, 255, 255, 0};
  struct Case {
    const char* name;
    BmpSpec spec;
  };
  std::vector<Case> cases;
  {
    BmpSpec s;
    s.width = 2, s.height = 2, s.bits = 8, s.palette = palette;
    // Each row is two indices plus two padding bytes. The first row in the file is the bottom row:
    // red, green.
    s.rows = {0, 1, 0, 0, 2, 3, 0, 0};
    cases.push_back({"8-bit", s});
  }
  {
    BmpSpec s;
    s.width = 2, s.height = 2, s.bits = 4, s.palette = palette;
    // In 4-bit rows the high nibble is the first pixel, so 0x01 is red then green, and 0x23 is
    // blue then white.
    s.rows = {0x01, 0, 0, 0, 0x23, 0, 0, 0};
    cases.push_back({"4-bit", s});
  }
  {
    BmpSpec s;
    s.width = 2, s.height = -2, s.bits = 24;  // top-down: top row first
    // A negative height stores the top row first: blue and white, then red and green, each row
    // padded from 6 to 8 bytes.
    s.rows = {255, 0, 0, 255, 255, 255, 0, 0, 0, 0, 255, 0, 255, 0, 0, 0};
    cases.push_back({"top-down 24-bit", s});
  }
  {
    BmpSpec s;
    s.width = 2, s.height = 2, s.bits = 32;
    // The fourth byte of each 32-bit pixel (9 here) must be ignored.
    s.rows = {0, 0, 255, 9, 0, 255, 0, 9, 255, 0, 0, 9, 255, 255, 255, 9};
    cases.push_back({"32-bit", s});
  }
  {
    BmpSpec s;
    s.width = 2, s.height = 2, s.bits = 16;  // 5-5-5
    // Little-endian 5-5-5 words: 0x7C00 is red, 0x03E0 green, 0x001F blue and 0x7FFF white.
    s.rows = {0x00, 0x7C, 0xE0, 0x03, 0x1F, 0x00, 0xFF, 0x7F};
    cases.push_back({"16-bit", s});
  }
  for (const Case& c : cases) {
    const std::string path = dir_.File(std::string(c.name) + ".bmp");
    WriteBytes(path, testing_support::MakeBmp(c.spec));
    Bitmap b = Load(path);
    ASSERT_TRUE(b) << c.name;
    EXPECT_EQ(At(*b, 0, 0), red) << c.name;
    EXPECT_EQ(At(*b, 1, 0), green) << c.name;
    EXPECT_EQ(At(*b, 0, 1), blue) << c.name;
    EXPECT_EQ(At(*b, 1, 1), white) << c.name;
  }
  // One bit per pixel: a palette of black and white.
  BmpSpec s;
  s.width = 3, s.height = 1, s.bits = 1, s.palette = {0, 0, 0, 0, 255, 255, 255, 0};
  // 0xA0 is 1010 0000; the highest bit is the first pixel, giving white, black, white. The rest of
  // the 4-byte row is padding.
  s.rows = {0xA0, 0, 0, 0};  // 1 0 1
  WriteBytes(dir_.File("mono.bmp"), testing_support::MakeBmp(s));
  Bitmap mono = Load(dir_.File("mono.bmp"));
  ASSERT_TRUE(mono);
  EXPECT_EQ(At(*mono, 0, 0), white);
  EXPECT_EQ(At(*mono, 1, 0), (std::array<int, 3>{0, 0, 0}));
  EXPECT_EQ(At(*mono, 2, 0), white);
}

// ---- The decoder is chosen by content

TEST_F(Codecs, ContentNotNameChoosesTheDecoder) {
  Bitmap b = Pattern(4, 2);
  // The extensions name the wrong kind; loading must still return the exact pixels, so the kind
  // comes from the bytes.
  const std::string png = dir_.File("really-a-png.jpg");
  const std::string bmp = dir_.File("really-a-bmp.tif");
  ASSERT_TRUE(platform::IK5PngFileSave(png, b.get(), 0));
  ASSERT_TRUE(platform::IK5BmpFileSave(bmp, b.get()));
  Bitmap a = Load(png), c = Load(bmp);
  ASSERT_TRUE(a);
  ASSERT_TRUE(c);
  EXPECT_EQ(Body(*a), Body(*b));
  EXPECT_EQ(Body(*c), Body(*b));
}

// ---- Damaged and hostile files

namespace {

// Takes its argument by value, so each case cuts its own copy and leaves the original file's bytes
// intact.
std::vector<BYTE> Truncated(std::vector<BYTE> v, std::size_t keep) {
  v.resize(keep);
  return v;
}

// Sets a PNG chunk's CRC after its data was changed.
void FixPngCrc(std::vector<BYTE>& png, std::size_t chunkStart, std::size_t dataLength) {
  // A PNG CRC covers the chunk type and data but not the length, so it starts 4 bytes into the
  // chunk. For IHDR (start 8, data 13) it covers bytes 12 to 28 and is written big-endian at bytes
  // 29 to 32.
  const uLong crc = crc32(0, png.data() + chunkStart + 4, static_cast<uInt>(4 + dataLength));
  const std::size_t at = chunkStart + 8 + dataLength;
  png[at] = static_cast<BYTE>(crc >> 24);
  png[at + 1] = static_cast<BYTE>(crc >> 16);
  png[at + 2] = static_cast<BYTE>(crc >> 8);
  png[at + 3] = static_cast<BYTE>(crc);
}

void PutBE(std::vector<BYTE>& v, std::size_t at, std::uint32_t value, int bytes) {
  // Writes the most significant byte first. 65500 in 2 bytes is 0xFF, 0xDC.
  for (int i = 0; i < bytes; ++i) v[at + static_cast<std::size_t>(i)] = static_cast<BYTE>(value >> (8 * (bytes - 1 - i)));
}

// A minimal little-endian TIFF of the given size, one strip of 3 bytes.
std::vector<BYTE> TinyTiff(std::uint32_t width, std::uint32_t height) {
  // A little-endian header ("II", 42) with its first IFD at offset 8.
  std::vector<BYTE> v = {'I', 'I', 42, 0, 8, 0, 0, 0};
  struct Entry {
    std::uint16_t tag, type;
    std::uint32_t count, value;
  };
  // Standard TIFF tags: width (256), length (257), bits per sample (258), compression (259),
  // photometric (262), strip offsets (273), samples per pixel (277), rows per strip (278) and
  // strip byte counts (279). Type 3 is a 2-byte SHORT; type 4 is a 4-byte LONG.
  const Entry entries[] = {{256, 4, 1, width}, {257, 4, 1, height}, {258, 3, 1, 8},   {259, 3, 1, 1},
                           {262, 3, 1, 1},     {273, 4, 1, 200},    {277, 3, 1, 1},   {278, 4, 1, height},
                           {279, 4, 1, 3}};
  // Nine entries, written as a 2-byte little-endian count.
  v.push_back(static_cast<BYTE>(std::size(entries)));
  v.push_back(0);
  for (const Entry& e : entries) {
    const std::size_t at = v.size();
    v.resize(at + 12, 0);
    testing_support::PutLE(v, at, e.tag, 2);
    testing_support::PutLE(v, at + 2, e.type, 2);
    testing_support::PutLE(v, at + 4, e.count, 4);
    testing_support::PutLE(v, at + 8, e.value, e.type == 3 ? 2 : 4);
  }
  // The IFD ends at byte 118. Zero fill up to 200 gives a next-IFD offset of 0, and the 3-byte
  // strip ends exactly at the file's end. Any picture larger than 3 bytes then claims more strip
  // data than the file holds.
  v.resize(203, 0);
  return v;
}

// A textured 16 x 32 JPEG with a restart marker after every row of blocks.
std::vector<BYTE> RestartJpeg() {
  std::vector<BYTE> samples(16 * 32 * 3);
  // A texture (i * 37 mod 251) rather than flat colour, so every block has coded data between the
  // restart markers.
  for (std::size_t i = 0; i < samples.size(); ++i) samples[i] = static_cast<BYTE>(i * 37 % 251);
  ScratchDir dir;
  const std::string path = dir.File("restart.jpg");
  testing_support::WriteJpeg(path, 16, 32, 3, samples, 90, 1);
  return ReadBytes(path);
}

}  // namespace

// Warnings that leave the picture whole do not refuse it.
TEST_F(Codecs, JpegsWithHarmlessWarningsLoadWhole) {
  Bitmap b = Pattern(40, 30);
  const std::string jpg = dir_.File("ok.jpg");
  ASSERT_TRUE(platform::IK5JpegFileSave(jpg, b.get(), 0, 90));
  Bitmap intact = Load(jpg);
  ASSERT_TRUE(intact);
  const std::string stray = dir_.File("stray.jpg");
  WriteBytes(stray, testing_support::WithStrayBytesBeforeScan(ReadBytes(jpg)));
  // Stray bytes cost libjpeg a warning. The capture checks that nothing reaches stderr, and the
  // body check that the pixels are those of the intact file.
  testing::internal::CaptureStderr();
  Bitmap withStray = Load(stray);
  EXPECT_EQ(testing::internal::GetCapturedStderr(), "");
  ASSERT_TRUE(withStray) << "stray bytes before a marker";
  EXPECT_EQ(Body(*withStray), Body(*intact));

  const std::string restart = dir_.File("restart.jpg");
  WriteBytes(restart, RestartJpeg());
  Bitmap withRestarts = Load(restart);
  ASSERT_TRUE(withRestarts) << "restart markers all in place";
  // Restart markers in their proper places must not refuse the file or shorten it.
  EXPECT_EQ(withRestarts->Height(), 32);
}

TEST_F(Codecs, DamagedAndHostileFilesAreRefusedQuietly) {
  Bitmap b = Pattern(40, 30);
  const EveryKind ok = SaveEveryKind(b.get(), dir_, "ok");
  const std::string& jpg = ok.jpg;
  // The valid file of each kind, as bytes, from which the damaged cases below are cut and edited.
  const std::vector<BYTE> J = ReadBytes(ok.jpg), P = ReadBytes(ok.png), T = ReadBytes(ok.tif), B = ReadBytes(ok.bmp);

  std::vector<std::pair<std::string, std::vector<BYTE>>> cases;
  cases.push_back({"empty", {}});
  cases.push_back({"unknown kind", {'G', 'I', 'F', '8', '9', 'a', 0, 0, 0, 0}});
  cases.push_back({"jpeg cut in half", Truncated(J, J.size() / 2)});
  cases.push_back({"jpeg cut before its end marker", Truncated(J, J.size() - 2)});
  cases.push_back({"jpeg cut in its data", testing_support::CutJpeg(J, false)});
  cases.push_back({"jpeg cut in its data and closed by an end marker", testing_support::CutJpeg(J, true)});
  {
    // Sixteen 1 bits are no code of any Huffman table (FF is stuffed as FF 00).
    std::vector<BYTE> bad = J;
    bad.insert(bad.begin() + static_cast<std::ptrdiff_t>(testing_support::JpegScanData(J)),
               {0xFF, 0x00, 0xFF, 0x00, 0xFF, 0x00});
    cases.push_back({"jpeg with a bad Huffman code", bad});
  }
  {
    std::vector<BYTE> lost = RestartJpeg();
    // Removes the first restart marker (FF D0) after the scan starts, so the decoder finds its
    // markers out of sequence.
    for (std::size_t i = testing_support::JpegScanData(lost); i + 1 < lost.size(); ++i)
      if (lost[i] == 0xFF && lost[i + 1] == 0xD0) {
        lost.erase(lost.begin() + static_cast<std::ptrdiff_t>(i), lost.begin() + static_cast<std::ptrdiff_t>(i) + 2);
        break;
      }
    cases.push_back({"jpeg that lost a restart marker", lost});
  }
  cases.push_back({"jpeg header only", Truncated(J, 20)});
  {
    // A start-of-image marker, one more 0xFF, then 300 patterned bytes that form no valid marker
    // segment.
    std::vector<BYTE> g = {0xFF, 0xD8, 0xFF};
    for (int i = 0; i < 300; ++i) g.push_back(static_cast<BYTE>(i * 37 + 11));
    cases.push_back({"jpeg garbage", g});
  }
  {
    // The frame header claims 65500 x 65500.
    std::vector<BYTE> big = J;
    // After an FF C0 marker come a 2-byte length and a 1-byte precision, then height at i + 5 and
    // width at i + 7, both big-endian. The bound keeps the width's second byte inside the file.
    for (std::size_t i = 2; i + 9 < big.size(); ++i)
      if (big[i] == 0xFF && big[i + 1] == 0xC0) {
        PutBE(big, i + 5, 65500, 2);
        PutBE(big, i + 7, 65500, 2);
        break;
      }
    cases.push_back({"jpeg of 65500 x 65500", big});
  }
  cases.push_back({"png cut in half", Truncated(P, P.size() / 2)});
  cases.push_back({"png without its end", Truncated(P, P.size() - 12)});
  {
    std::vector<BYTE> bad = P;
    bad[bad.size() / 2] ^= 0x55;
    cases.push_back({"png with a damaged chunk", bad});
  }
  {
    std::vector<BYTE> big = P;
    // IHDR width is at offset 16 and height at 20. The CRC is rewritten so that the file is
    // refused for its size, not for a bad checksum.
    PutBE(big, 16, 20000, 4);
    PutBE(big, 20, 20000, 4);
    FixPngCrc(big, 8, 13);
    cases.push_back({"png of 20000 x 20000", big});
  }
  {
    std::vector<BYTE> big = P;
    // 2^31 - 1 is the largest width the PNG format allows, so only the loader's own limits can
    // refuse it.
    PutBE(big, 16, 0x7FFFFFFF, 4);
    FixPngCrc(big, 8, 13);
    cases.push_back({"png 2^31-1 wide", big});
  }
  cases.push_back({"tiff cut short", Truncated(T, T.size() / 3)});
  cases.push_back({"tiff header only", Truncated(T, 8)});
  cases.push_back({"tiff of 100000 x 100000", TinyTiff(100000, 100000)});
  cases.push_back({"tiff 2^31-1 wide", TinyTiff(0x7FFFFFFF, 1)});
  cases.push_back({"tiff with strips missing", TinyTiff(40, 40)});
  cases.push_back({"bmp cut in half", Truncated(B, B.size() / 2)});
  cases.push_back({"bmp header only", Truncated(B, 54)});
  {
    using testing_support::BmpSpec;
    // A valid 2 x 2 file of 16 row bytes (each 7), with one field changed by `edit`, so each case
    // breaks exactly one thing.
    auto bmpOf = [](auto edit) {
      BmpSpec s;
      s.width = 2;
      s.height = 2;
      s.rows.assign(16, 7);
      edit(s);
      return testing_support::MakeBmp(s);
    };
    cases.push_back({"bmp 2^31-1 wide", bmpOf([](BmpSpec& s) { s.width = 0x7FFFFFFF; })});
    cases.push_back({"bmp of -2^31 rows", bmpOf([](BmpSpec& s) { s.height = INT32_MIN; })});
    cases.push_back({"bmp of 65536 x 65536", bmpOf([](BmpSpec& s) { s.width = s.height = 65536; })});
    cases.push_back({"bmp of width 0", bmpOf([](BmpSpec& s) { s.width = 0; })});
    cases.push_back({"bmp of 7 bits", bmpOf([](BmpSpec& s) { s.bits = 7; })});
    cases.push_back({"bmp run-length coded", bmpOf([](BmpSpec& s) { s.compression = 1; s.bits = 8; })});
    cases.push_back({"bmp rows beyond the end", bmpOf([](BmpSpec& s) { s.offset = 1000; })});
    cases.push_back({"bmp header size lies", bmpOf([](BmpSpec& s) { s.infoSize = 0xFFFFFFF0u; })});
    // An 8-bit file needs a palette, but with the rows starting at offset 54, right after the
    // headers, there is no room for one.
    cases.push_back({"bmp palette beyond the end", bmpOf([](BmpSpec& s) { s.bits = 8; s.rows.resize(8); s.offset = 54; })});
  }
  // A reader that has held a picture refuses them as well.
  platform::PictureReader reader;
  // The reader first holds a good picture, so each refusal is also checked on a reader that has
  // memory to reuse.
  ASSERT_TRUE(reader.Load(jpg));
  for (const auto& [name, bytes] : cases) {
    const std::string path = dir_.File("bad.bin");
    WriteBytes(path, bytes);
    testing::internal::CaptureStderr();
    Bitmap got = Load(path);
    const bool read = reader.Load(path);
    platform::PictureHeader header;
    // The header result is not checked here; the peek must only keep quiet on stderr like the two
    // loads.
    platform::IK5ReadHeader(path, header);
    const std::string noise = testing::internal::GetCapturedStderr();
    EXPECT_FALSE(got) << name;
    EXPECT_FALSE(read) << name;
    EXPECT_EQ(noise, "") << name;
  }
  EXPECT_FALSE(Load(dir_.File("missing.jpg")));
  // A folder path must be refused like a missing file, by both IK5FileLoad and the reader.
  EXPECT_FALSE(Load(dir_.path().string()));
  EXPECT_FALSE(reader.Load(dir_.File("missing.jpg")));
  EXPECT_FALSE(reader.Load(dir_.path().string()));
}

TEST_F(Codecs, AFifoIsRefusedWithoutWaitingForAWriter) {
  const std::string fifo = dir_.File("pipe.jpg");
  Bitmap got;
  // Each call gets its own FIFO name, so that none of the three calls meets a pipe another call
  // has opened.
  EXPECT_TRUE(testing_support::ReturnsWithoutWaitingOnFifo(fifo, [&] { got = Load(fifo); }));
  EXPECT_FALSE(got);
  platform::PictureReader reader;
  bool read = true, peeked = true;
  const std::string fifo2 = dir_.File("pipe2.jpg"), fifo3 = dir_.File("pipe3.jpg");
  EXPECT_TRUE(testing_support::ReturnsWithoutWaitingOnFifo(fifo2, [&] { read = reader.Load(fifo2); }));
  EXPECT_TRUE(testing_support::ReturnsWithoutWaitingOnFifo(fifo3, [&] {
    platform::PictureHeader header;
    peeked = platform::IK5ReadHeader(fifo3, header);
  }));
  EXPECT_FALSE(read);
  EXPECT_FALSE(peeked);
}

// ---- Picture after picture, and headers

TEST_F(Codecs, AReaderKeptFromPictureToPictureLoadsWhatIK5FileLoadLoads) {
  // Every kind, larger and smaller pictures in turn, widths whose rows are
  // padded and some that are not.
  struct Case {
    const char* what;
    int w, h;
    std::function<bool(const std::string&, const PackedBitmap*)> save;
  };
  // Widths 61 (183 bytes a row, stride 184), 5 and 33 give padded rows; 40 and 64 do not. Sizes go
  // up and down so that the reader must grow and reuse its buffers.
  const Case cases[] = {
      {"jpeg 4:4:4", 61, 43, [](auto& p, auto* b) { return platform::IK5JpegFileSave(p, b, 0, 100); }},
      {"small jpeg 4:2:0", 5, 3, [](auto& p, auto* b) { return platform::IK5JpegFileSave(p, b, 0, 70); }},
      {"progressive jpeg", 64, 48, [](auto& p, auto* b) { return platform::IK5JpegFileSave(p, b, 1, 95); }},
      {"png", 7, 9, [](auto& p, auto* b) { return platform::IK5PngFileSave(p, b, 0); }},
      {"interlaced png", 33, 30, [](auto& p, auto* b) { return platform::IK5PngFileSave(p, b, 1); }},
      {"tiff", 2, 2, [](auto& p, auto* b) { return platform::IK5TiffFileSave(p, b, 5); }},
      {"bmp", 40, 1, [](auto& p, auto* b) { return platform::IK5BmpFileSave(p, b); }},
      {"large jpeg again", 80, 60, [](auto& p, auto* b) { return platform::IK5JpegFileSave(p, b, 0, 90); }},
  };
  platform::PictureReader reader;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const std::string path = dir_.File(std::string(c.what) + ".pic");
    // Padding bytes of the picture's rows are set, to be seen if they leak.
    Bitmap picture = Pattern(c.w, c.h);
    ASSERT_TRUE(c.save(path, picture.get()));
    Bitmap loaded = Load(path);
    ASSERT_TRUE(loaded);
    ASSERT_TRUE(reader.Load(path));
    EXPECT_EQ(reader.Width(), c.w);
    EXPECT_EQ(reader.Height(), c.h);
    const std::vector<BYTE> body = Body(*loaded);
    // Compares the reader's rows against IK5FileLoad's body, padding included, because the source
    // rows had padding set.
    EXPECT_EQ(std::vector<BYTE>(reader.Rows(), reader.Rows() + body.size()), body) << "padding zero, pixels equal";
    // The reader may keep more memory than this picture needs, but never less.
    EXPECT_GE(reader.Held(), body.size());
  }
  // Memory the reader keeps is not counted as a live bitmap.
  EXPECT_EQ(platform::IK5LiveBitmaps(), live_) << "the reader's memory is no bitmap";
}

TEST_F(Codecs, ACancelledReadLoadsNothing) {
  Bitmap b = Pattern(40, 30);
  const EveryKind files = SaveEveryKind(b.get(), dir_, "c");
  platform::PictureReader reader;
  for (const std::string& path : {files.jpg, files.png, files.tif, files.bmp}) {
    SCOPED_TRACE(path);
    std::atomic<bool> cancel = true;
    platform::Checkpoint checkpoint(&cancel);
    // With the flag already set, the load must fail. With the flag cleared, the same checkpoint
    // must let the same reader load the file.
    EXPECT_FALSE(reader.Load(path, &checkpoint));
    cancel = false;
    EXPECT_TRUE(reader.Load(path, &checkpoint));
  }
}

TEST_F(Codecs, ADecodeIsWatchedAsItGoesAndEndsWhereItIsStopped) {
  // Noise, so that a PNG's data is read in many blocks.
  constexpr int kW = 128, kH = 256;
  Bitmap b(platform::IK5CreateImage(kW, kH, 24, 0, 0, 0));
  // A fixed seed, so every run writes the same noise. Noise barely compresses, so the PNG holds
  // about 3 * 128 * 256 bytes of data.
  std::mt19937 gen(7);
  for (int r = 0; r < kH; ++r)
    for (int x = 0; x < 3 * kW; ++x) b->Pixels()[StrideOf(kW) * static_cast<std::size_t>(r) + static_cast<std::size_t>(x)] = static_cast<BYTE>(gen());
  struct Case {
    const char* what;
    std::function<bool(const std::string&)> save;
    int leastPasses;  // a whole decode passes its checkpoint at least so often
  };
  // With kW = 128 and kH = 256: JPEG and BMP must make at least 256 passes; progressive JPEG 256 +
  // 10 * 32 = 576; PNG 98304 / 8192 = 12; TIFF 256 / 128 = 2.
  const Case cases[] = {
      // Row by row.
      {"jpeg", [&](auto& p) { return platform::IK5JpegFileSave(p, b.get(), 0, 90); }, kH},
      // Every scan of the file (ten) is read, row of blocks by row of
      // blocks, before the first row comes: watched as it is read too.
      {"progressive jpeg", [&](auto& p) { return platform::IK5JpegFileSave(p, b.get(), 1, 90); }, kH + 10 * kH / 8},
      // Read a few kilobytes at a time, a pass each.
      {"png", [&](auto& p) { return platform::IK5PngFileSave(p, b.get(), 0); }, 3 * kW * kH / 8192},
      {"interlaced png", [&](auto& p) { return platform::IK5PngFileSave(p, b.get(), 1); }, 3 * kW * kH / 8192},
      // Bands of whole strips of at least 64 rows.
      {"tiff", [&](auto& p) { return platform::IK5TiffFileSave(p, b.get(), 0); }, kH / 128},
      {"bmp", [&](auto& p) { return platform::IK5BmpFileSave(p, b.get()); }, kH},
  };
  using namespace std::chrono_literals;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const std::string path = dir_.File(std::string(c.what) + ".pic");
    ASSERT_TRUE(c.save(path));
    platform::PictureReader reader;
    // Every pass hands events on (no time between them here).
    int passes = 0;
    // No stop flag, and an interval of 0 ms, so the callback runs at every pass and counts them.
    platform::Checkpoint whole(nullptr, [&] { ++passes; }, 0ms);
    ASSERT_TRUE(reader.Load(path, &whole));
    EXPECT_GE(passes, c.leastPasses);
    // A stop raised halfway: the decode ends at that pass.
    std::atomic<bool> stop = false;
    int calls = 0;
    // The callback sets the stop flag on call passes / 2. With 12 passes, for instance, the sixth
    // call stops the load, and there must be no seventh call.
    platform::Checkpoint stopped(&stop, [&] { stop = ++calls == passes / 2; }, 0ms);
    EXPECT_FALSE(reader.Load(path, &stopped));
    EXPECT_EQ(calls, passes / 2) << "not one pass more";
    // What the idle work throws ends the decode and comes out of the load.
    calls = 0;
    // Throws at the same pass at which the stop was raised. The exception must come out of Load
    // unchanged, not as a false result.
    platform::Checkpoint throwing(nullptr, [&] {
      if (++calls == passes / 2) throw std::runtime_error("idle");
    }, 0ms);
    EXPECT_THROW(reader.Load(path, &throwing), std::runtime_error);
    EXPECT_EQ(calls, passes / 2);
    // The reader is whole afterwards.
    ASSERT_TRUE(reader.Load(path));
    Bitmap loaded = Load(path);
    ASSERT_TRUE(loaded);
    EXPECT_EQ(std::vector<BYTE>(reader.Rows(), reader.Rows() + Body(*loaded).size()), Body(*loaded));
  }
}

TEST_F(Codecs, AnErrorOfTheIdleWorkComesOutOfTheLoadWhereverItIsMet) {
  // Whichever pass of a load the idle work first throws at (the first comes
  // as the file is read, before anything is decoded), the load raises it:
  // a load it ended is no unreadable file.
  Bitmap b = Pattern(40, 30);
  struct Case {
    const char* what;
    std::function<bool(const std::string&)> save;
  };
  const Case cases[] = {
      {"jpeg", [&](auto& p) { return platform::IK5JpegFileSave(p, b.get(), 0, 90); }},
      {"progressive jpeg", [&](auto& p) { return platform::IK5JpegFileSave(p, b.get(), 1, 90); }},
      {"png", [&](auto& p) { return platform::IK5PngFileSave(p, b.get(), 0); }},
      {"interlaced png", [&](auto& p) { return platform::IK5PngFileSave(p, b.get(), 1); }},
      {"tiff", [&](auto& p) { return platform::IK5TiffFileSave(p, b.get(), 0); }},
      {"lzw tiff",
       [](auto& p) {
         // An LZW TIFF in 8-row strips, which the module's own saver does not write.
         testing_support::TiffLayout layout;
         layout.width = 40;
         layout.height = 30;
         layout.rowsPerStrip = 8;
         layout.compression = COMPRESSION_LZW;
         return testing_support::WriteTiff(p, layout);
       }},
      {"bmp", [&](auto& p) { return platform::IK5BmpFileSave(p, b.get()); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const std::string path = dir_.File(std::string(c.what) + ".pic");
    ASSERT_TRUE(c.save(path));
    platform::PictureReader reader;
    // The helper returns how many passes a whole load makes; at least two, so that there is a pass
    // after the first.
    const int passes = testing_support::ExpectTheIdleErrorComesOutAtEveryPass(
        [&](platform::Checkpoint* checkpoint) { return reader.Load(path, checkpoint); });
    EXPECT_GE(passes, 2);
    EXPECT_TRUE(reader.Load(path));
  }
}

TEST_F(Codecs, AReaderAsksBeforeItTakesMemoryForAFile) {
  Bitmap b = Pattern(90, 60);
  const std::string jpg = dir_.File("p.jpg"), tif = dir_.File("p.tif");
  ASSERT_TRUE(platform::IK5JpegFileSave(jpg, b.get(), 1, 95));
  ASSERT_TRUE(platform::IK5TiffFileSave(tif, b.get(), 5));
  struct Case {
    const char* what;
    bool fileAdmitted, headerAdmitted;
  };
  const Case cases[] = {{"refused at the file", false, true},
                        {"refused at the header", true, false},
                        {"admitted", true, true}};
  for (const std::string& path : {jpg, tif}) {
    platform::PictureHeader peeked;
    ASSERT_TRUE(platform::IK5ReadHeader(path, peeked));
    for (const Case& c : cases) {
      SCOPED_TRACE(path + ", " + c.what);
      platform::PictureReader reader;
      std::vector<std::size_t> files;
      std::vector<platform::PictureHeader> headers;
      // Called first with the file's length and no header, then with the header peek. What it
      // returns decides whether the reader takes the memory for that step.
      const auto admit = [&](std::size_t fileBytes, const platform::PictureHeader* header) {
        files.push_back(fileBytes);
        if (!header) return c.fileAdmitted;
        headers.push_back(*header);
        return c.headerAdmitted;
      };
      EXPECT_EQ(reader.Load(path, nullptr, admit), c.fileAdmitted && c.headerAdmitted);
      // First the file's length, then what the decoder read: what the
      // header peek tells, asked before the memory is had.
      ASSERT_EQ(files.size(), c.fileAdmitted ? 2u : 1u);
      EXPECT_EQ(files[0], ReadBytes(path).size());
      // A refusal takes nothing: the file buffer stays at 0 when the file is refused, and so do
      // the rows and the decoder when the header is refused.
      EXPECT_EQ(reader.FileCapacity(), c.fileAdmitted ? files[0] : 0);
      if (!c.fileAdmitted) continue;
      ASSERT_EQ(headers.size(), 1u);
      EXPECT_EQ(headers[0].width, 90);
      EXPECT_EQ(headers[0].height, 60);
      // The header given to the callback must match the one IK5ReadHeader gives for the same file.
      EXPECT_EQ(headers[0].fileBytes, peeked.fileBytes);
      EXPECT_EQ(headers[0].decodeBytes, peeked.decodeBytes);
      EXPECT_EQ(headers[0].decodeKeptBytes, peeked.decodeKeptBytes);
      EXPECT_EQ(reader.RowsCapacity(), c.headerAdmitted ? headers[0].RowsBytes() : 0);
      EXPECT_EQ(reader.DecoderCapacity(), c.headerAdmitted ? headers[0].decodeKeptBytes : 0);
    }
  }
}

TEST_F(Codecs, TiffsReadBandByBandGiveWhatTheWholeReadGives) {
  // What libtiff's RGBA interface makes of the whole picture at once, laid
  // over white, as the bitmap's rows.
  const auto whole = [](const std::string& path) {
    std::vector<BYTE> body;
    TIFF* t = TIFFOpen(path.c_str(), "r");
    if (!t) return body;
    uint32_t w = 0, h = 0;
    TIFFGetField(t, TIFFTAG_IMAGEWIDTH, &w);
    TIFFGetField(t, TIFFTAG_IMAGELENGTH, &h);
    std::vector<uint32_t> raster(static_cast<std::size_t>(w) * h);
    const bool read = TIFFReadRGBAImageOriented(t, w, h, raster.data(), ORIENTATION_BOTLEFT, 1);
    TIFFClose(t);
    if (!read) return body;
    // v + 255 - a, clamped to 255. An opaque sample (a = 255) is unchanged; v = 100 at a = 128
    // gives 227. This matches laying premultiplied samples over white.
    const auto over = [](uint32_t v, uint32_t a) { return static_cast<BYTE>(std::min<uint32_t>(v + 255 - a, 255)); };
    body.assign(StrideOf(static_cast<int>(w)) * h, 0);
    for (uint32_t r = 0; r < h; ++r)
      for (uint32_t x = 0; x < w; ++x) {
        const uint32_t p = raster[static_cast<std::size_t>(r) * w + x];
        BYTE* q = body.data() + StrideOf(static_cast<int>(w)) * r + 3 * x;
        q[0] = over(TIFFGetB(p), TIFFGetA(p));
        q[1] = over(TIFFGetG(p), TIFFGetA(p));
        q[2] = over(TIFFGetR(p), TIFFGetA(p));
      }
    return body;
  };
  using testing_support::TiffLayout;
  // Tall enough for three bands: strips of 7 rows go 70 at a time, tiles
  // of 16 rows 64 at a time.
  constexpr int kW = 21, kH = 150;
  std::vector<std::pair<std::string, TiffLayout>> cases;
  // The eight libtiff orientations, from TOPLEFT (1) to LEFTBOT (8), each in 7-row strips.
  for (std::uint16_t o = ORIENTATION_TOPLEFT; o <= ORIENTATION_LEFTBOT; ++o)
    cases.push_back({"orientation " + std::to_string(o), {kW, kH, 3, 8, false, 7, 0, o}});
  cases.push_back({"one strip", {kW, kH, 3, 8, false, 0}});
  cases.push_back({"a row a strip, LZW", {kW, kH, 3, 8, false, 1, 0, ORIENTATION_TOPLEFT, COMPRESSION_LZW}});
  cases.push_back({"16-bit planes apart", {kW, kH, 3, 16, true, 7}});
  cases.push_back({"alpha", {kW, kH, 4, 8, false, 7}});
  cases.push_back({"grey", {kW, kH, 1, 8, false, 9}});
  cases.push_back({"tiles", {40, kH, 3, 8, false, 0, 16}});
  cases.push_back({"tiles from the bottom", {40, kH, 3, 8, false, 0, 16, ORIENTATION_BOTRIGHT}});
  cases.push_back({"tiles, planes apart, deflate",
                   {40, kH, 4, 8, true, 0, 16, ORIENTATION_TOPLEFT, COMPRESSION_ADOBE_DEFLATE}});
  platform::PictureReader reader;
  for (const auto& [what, layout] : cases) {
    SCOPED_TRACE(what);
    const std::string path = dir_.File("t.tif");
    ASSERT_TRUE(testing_support::WriteTiff(path, layout));
    const std::vector<BYTE> expected = whole(path);
    // An empty reference means libtiff itself refused the file, which would make the comparisons
    // meaningless.
    ASSERT_FALSE(expected.empty());
    Bitmap loaded = Load(path);
    ASSERT_TRUE(loaded);
    EXPECT_EQ(Body(*loaded), expected);
    ASSERT_TRUE(reader.Load(path));
    EXPECT_EQ(std::vector<BYTE>(reader.Rows(), reader.Rows() + expected.size()), expected);
  }
}

TEST_F(Codecs, AHeaderTellsThePictureAndWhatItsDecodeHolds) {
  constexpr int kW = 160, kH = 120;
  Bitmap b = Pattern(kW, kH);
  // StrideOf(160) is 480, so the rows take 480 * 120 = 57600 bytes.
  const std::size_t rows = StrideOf(kW) * kH;
  using testing_support::TiffLayout;
  struct Case {
    const char* what;
    std::function<bool(const std::string&)> save;
    std::size_t leastDecode, mostDecode;  // on the way, beside the file and the rows
    std::size_t leastKept, mostKept;      // in memory the reader keeps
  };
  // Progressive JPEG keeps 2 bytes a sample for three components: at least 6 * 160 * 120 = 115200
  // bytes. A band of 64 RGBA rows is 4 * 160 * 64 = 40960 bytes, and the whole picture in RGBA is
  // 76800.
  const Case cases[] = {
      // A single scan is decoded row by row; several keep every coefficient
      // (2 bytes a sample, three full-resolution components).
      {"jpeg", [&](auto& p) { return platform::IK5JpegFileSave(p, b.get(), 0, 100); }, 1, rows / 2, 0, 0},
      {"progressive jpeg", [&](auto& p) { return platform::IK5JpegFileSave(p, b.get(), 1, 100); }, 1, rows / 2,
       6 * kW * kH, 7 * kW * kH},
      // Rows on their way and zlib's window.
      {"png", [&](auto& p) { return platform::IK5PngFileSave(p, b.get(), 1); }, 1, rows + (1 << 17), 0, 0},
      // Strips on their way, and a band of at least 64 rows of RGBA pixels.
      {"tiff", [&](auto& p) { return platform::IK5TiffFileSave(p, b.get(), 5); }, 1, rows, 4 * kW * 64,
       4 * kW * kH},
      // One strip of 16-bit samples a plane, read side by side: the band
      // is the whole picture.
      {"tiff of 16-bit planes apart",
       [&](auto& p) { return testing_support::WriteTiff(p, TiffLayout{kW, kH, 3, 16, true}); }, 3 * 2 * kW * kH,
       3 * 2 * kW * kH, 4 * kW * kH, 4 * kW * kH},
      // A row of tiles at a time, four of them in a band.
      {"tiled tiff", [&](auto& p) { return testing_support::WriteTiff(p, TiffLayout{kW, kH, 3, 8, false, 0, 16}); },
       3 * 16 * 16, 3 * 16 * 16, 4 * kW * 64, 4 * kW * 64},
      {"bmp", [&](auto& p) { return platform::IK5BmpFileSave(p, b.get()); }, 0, 0, 0, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Each file is named after its case. The later tests open "jpeg", "png" and "tiff" by these
    // names.
    const std::string path = dir_.File(c.what);
    ASSERT_TRUE(c.save(path));
    platform::PictureHeader header;
    ASSERT_TRUE(platform::IK5ReadHeader(path, header));
    EXPECT_EQ(header.width, kW);
    EXPECT_EQ(header.height, kH);
    EXPECT_EQ(header.fileBytes, ReadBytes(path).size());
    EXPECT_GE(header.decodeBytes, c.leastDecode);
    EXPECT_LE(header.decodeBytes, c.mostDecode);
    EXPECT_GE(header.decodeKeptBytes, c.leastKept);
    EXPECT_LE(header.decodeKeptBytes, c.mostKept);
    // A load's total is the file, the rows, what the decode needs on its way and what the reader
    // keeps.
    EXPECT_EQ(header.LoadBytes(), header.fileBytes + rows + header.decodeBytes + header.decodeKeptBytes);
    // A reader that kept nothing keeps what the header counts.
    platform::PictureReader reader;
    // A fresh reader must take exactly what the header counts: no more and no less.
    ASSERT_TRUE(reader.Load(path));
    EXPECT_EQ(reader.FileCapacity(), header.fileBytes);
    EXPECT_EQ(reader.RowsCapacity(), rows);
    EXPECT_EQ(reader.DecoderCapacity(), header.decodeKeptBytes);
  }
  // Far into a file: a frame header after 200 KB of application data.
  const std::string jpg = dir_.File("jpeg");
  // Reuses the baseline JPEG written by the first case.
  std::vector<BYTE> big = ReadBytes(jpg);
  for (int k = 0; k < 4; ++k) {
    // An APP9 marker whose length field is the largest possible (0xFFFF). Resizing to 2 + 0xFFFF
    // gives a whole 65537-byte segment, and four of them put the frame header more than 262000
    // bytes in.
    std::vector<BYTE> app = {0xFF, 0xE9, 0xFF, 0xFF};
    app.resize(2 + 0xFFFF, static_cast<BYTE>(k));
    big.insert(big.begin() + 2, app.begin(), app.end());
  }
  const std::string far = dir_.File("far.jpg");
  WriteBytes(far, big);
  ASSERT_TRUE(Load(far)) << "a file the decoder takes";
  platform::PictureHeader header;
  ASSERT_TRUE(platform::IK5ReadHeader(far, header));
  EXPECT_EQ(header.width, kW);
  EXPECT_EQ(header.fileBytes, big.size());
  // What cannot tell a picture's size, without a word on the terminal.
  const auto start = [&](const char* file, std::size_t n) {
    std::vector<BYTE> v = ReadBytes(dir_.File(file));
    v.resize(n);
    return v;
  };
  const std::pair<const char*, std::vector<BYTE>> refused[] = {
      {"empty", {}},
      {"unknown kind", {'G', 'I', 'F', '8', '9', 'a', 0, 0}},
      {"jpeg cut before its frame", start("jpeg", 20)},
      {"png cut in its header", start("png", 20)},
      {"tiff header only", start("tiff", 8)},
  };
  for (const auto& [name, bytes] : refused) {
    const std::string path = dir_.File("refused.bin");
    WriteBytes(path, bytes);
    testing::internal::CaptureStderr();
    EXPECT_FALSE(platform::IK5ReadHeader(path, header)) << name;
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "") << name;
  }
  // Missing files and folders must fail the peek as they fail a load.
  EXPECT_FALSE(platform::IK5ReadHeader(dir_.File("missing.jpg"), header));
  EXPECT_FALSE(platform::IK5ReadHeader(dir_.path().string(), header));
}

// ---- Saving

TEST_F(Codecs, FailedSaveLeavesTheExistingFileAndNoLeftovers) {
  const std::string target = dir_.File("keep.jpg");
  WriteBytes(target, {1, 2, 3, 4});
  // Wider than JPEG allows: the encoder fails after the temporary file exists.
  Bitmap wide(platform::IK5CreateImage(70000, 1, 24, 1, 2, 3));
  ASSERT_TRUE(wide);
  testing::internal::CaptureStderr();
  EXPECT_FALSE(platform::IK5JpegFileSave(target, wide.get(), 0, 100));
  EXPECT_EQ(testing::internal::GetCapturedStderr(), "");
  // The old contents and the folder listing show that the failed save neither touched the target
  // nor left its temporary file.
  EXPECT_EQ(ReadBytes(target), (std::vector<BYTE>{1, 2, 3, 4}));
  EXPECT_EQ(FolderEntries(dir_.path()), std::vector<std::string>{"keep.jpg"});

  Bitmap b = Pattern(3, 3);
  // Each failure has its own cause: the folder is missing, the target is a folder, or there is no
  // bitmap. None may leave a file behind.
  EXPECT_FALSE(platform::IK5PngFileSave(dir_.File("no/such/folder/x.png"), b.get(), 0));
  EXPECT_FALSE(platform::IK5BmpFileSave(dir_.path().string(), b.get())) << "a folder is no file";
  EXPECT_TRUE(std::filesystem::is_directory(dir_.path()));
  EXPECT_FALSE(platform::IK5TiffFileSave(dir_.File("null.tif"), nullptr, 0));
  EXPECT_EQ(FolderEntries(dir_.path()), std::vector<std::string>{"keep.jpg"});
}

TEST_F(Codecs, ACancelledEncodeLeavesNothingAndAnUncancelledOneTheSameBytes) {
  Bitmap b = Pattern(40, 30);
  const std::string target = dir_.File("sheet.jpg");
  // A direct save with the same settings gives the reference bytes. It is then removed, so that
  // the folder only shows what the aside writes leave.
  ASSERT_TRUE(platform::IK5JpegFileSaveRows(target, 40, 30, b->Pixels(), 0, 100));
  const std::vector<BYTE> reference = ReadBytes(target);
  std::filesystem::remove(target);
  std::atomic<bool> cancel = false;
  platform::Checkpoint checkpoint(&cancel);
  // With the flag clear, the aside file must hold exactly the bytes of a direct save.
  // IK5RemoveAside deletes it again.
  const std::string aside = platform::IK5JpegFileWriteAside(target, 40, 30, b->Pixels(), 0, 100, &checkpoint);
  ASSERT_FALSE(aside.empty());
  EXPECT_EQ(ReadBytes(aside), reference);
  platform::IK5RemoveAside(aside);
  cancel = true;
  // With the flag set, no aside path is returned and the folder stays empty.
  EXPECT_EQ(platform::IK5JpegFileWriteAside(target, 40, 30, b->Pixels(), 0, 100, &checkpoint), "");
  EXPECT_EQ(FolderEntries(dir_.path()), std::vector<std::string>{});
}

TEST_F(Codecs, AnEncodeLeftAsideIsNamedAfterItsTarget) {
  // What a run killed mid-encode leaves beside the target: the target's name,
  // hidden, cut at a character's start where the whole would pass 255 bytes.
  constexpr std::size_t kLongest = 255;
  // The aside name ends in this fixed text followed by six more characters, as the checks below
  // take apart.
  const std::string tail = ".lumarc-save-";
  std::string japanese;
  // 240 bytes. With "000_000.jpg", a leading dot, the tail and the six characters the name reaches
  // 271 bytes and must be cut. The 240-'p' name comes to the same length.
  for (int i = 0; i < 80; ++i) japanese += "あ";  // three bytes each
  const struct {
    std::string name;
    bool cut;
  } cases[] = {{"poster000_000.jpg", false},
               {".hidden000_000.jpg", false},
               {std::string(240, 'p') + "000_000.jpg", true},
               {japanese + "000_000.jpg", true}};
  Bitmap b = Pattern(4, 3);
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name.substr(0, 20));
    const std::string target = dir_.File(c.name);
    const std::string aside = platform::IK5JpegFileWriteAside(target, 4, 3, b->Pixels(), 0, 100);
    ASSERT_FALSE(aside.empty());
    const std::string made = std::filesystem::path(aside).filename().string();
    EXPECT_EQ(std::filesystem::path(aside).parent_path(), dir_.path());
    ASSERT_GT(made.size(), tail.size() + 6);
    const std::string head = made.substr(0, made.size() - tail.size() - 6);
    EXPECT_EQ(made.substr(head.size(), tail.size()), tail);
    // The expected head is the target's name with a leading dot, unless the name already starts
    // with one: ".hidden000_000.jpg" is not given a second.
    const std::string shown = c.name.front() == '.' ? c.name : "." + c.name;
    if (c.cut) {
      EXPECT_LE(made.size(), kLongest);
      // A cut at a three-byte character's start gives back at most two bytes, so an aside name is
      // 253 to 255 bytes long.
      EXPECT_GE(made.size(), kLongest - 2) << "cut no further than to a character's start";
      ASSERT_LT(head.size(), shown.size());
      EXPECT_EQ(shown.compare(0, head.size(), head), 0);
      // UTF-8 continuation bytes are 10xxxxxx. The first byte dropped from the name must not be
      // one, or a character would have been split.
      EXPECT_NE(static_cast<unsigned char>(shown[head.size()]) & 0xC0, 0x80) << "no character cut in two";
    } else {
      EXPECT_EQ(head, shown);
    }
    // Putting the aside in place must leave only the target's name in the folder.
    ASSERT_TRUE(platform::IK5PutInPlace(aside, target));
    EXPECT_EQ(FolderEntries(dir_.path()), std::vector<std::string>{c.name});
    std::filesystem::remove(target);
  }
}

TEST_F(Codecs, SaveReplacesAFileAndKeepsItsPermissions) {
  const std::string target = dir_.File("sheet.bmp");
  WriteBytes(target, std::vector<BYTE>(1000, 9));
  // The target is made 0640 first; the save must replace its contents but keep that mode.
  ASSERT_EQ(::chmod(target.c_str(), 0640), 0);
  Bitmap b = Pattern(2, 2);
  ASSERT_TRUE(platform::IK5BmpFileSave(target, b.get()));
  // 54 header bytes plus two rows of StrideOf(2) = 8 bytes.
  EXPECT_EQ(ReadBytes(target).size(), 54u + 8 * 2);
  struct stat st {};
  ASSERT_EQ(::stat(target.c_str(), &st), 0);
  EXPECT_EQ(st.st_mode & 0777, 0640u);
  EXPECT_EQ(FolderEntries(dir_.path()), std::vector<std::string>{"sheet.bmp"});
}

TEST_F(Codecs, MutatedFilesNeverCrashAndNeverSpeak) {
  // Random damage to valid files of every kind: each load either fails or
  // delivers a whole 24-bit bitmap of a size the file could hold.
  Bitmap b = Pattern(23, 17);
  const std::string jpg = dir_.File("m.jpg"), pjpg = dir_.File("mp.jpg"), png = dir_.File("m.png"),
                    tif = dir_.File("m.tif"), bmp = dir_.File("m.bmp");
  ASSERT_TRUE(platform::IK5JpegFileSave(jpg, b.get(), 0, 80));
  ASSERT_TRUE(platform::IK5JpegFileSave(pjpg, b.get(), 1, 95));
  ASSERT_TRUE(platform::IK5PngFileSave(png, b.get(), 1));
  ASSERT_TRUE(platform::IK5TiffFileSave(tif, b.get(), 5));
  ASSERT_TRUE(platform::IK5BmpFileSave(bmp, b.get()));
  // A fixed seed, so every run makes the same 300 mutants of each of the five files.
  std::mt19937 gen(2024);
  const std::string path = dir_.File("mutant");
  platform::PictureReader reader;
  testing::internal::CaptureStderr();
  for (const std::string& source : {jpg, pjpg, png, tif, bmp}) {
    const std::vector<BYTE> original = ReadBytes(source);
    for (int round = 0; round < 300; ++round) {
      std::vector<BYTE> v = original;
      // One to eight random bytes are overwritten. One mutant in three is also cut to a random
      // length, possibly to nothing.
      const int flips = 1 + static_cast<int>(gen() % 8);
      for (int k = 0; k < flips; ++k) v[gen() % v.size()] = static_cast<BYTE>(gen());
      if (gen() % 3 == 0) v.resize(gen() % v.size());
      WriteBytes(path, v);
      Bitmap got = Load(path);
      // A reader kept from mutant to mutant loads what IK5FileLoad loads,
      // and a picture that loads has the size its header says.
      const bool read = reader.Load(path);
      platform::PictureHeader header;
      const bool peeked = platform::IK5ReadHeader(path, header);
      // IK5FileLoad and the reader must agree on every mutant: both load it or both refuse it.
      EXPECT_EQ(read, got != nullptr);
      if (got) {
        EXPECT_EQ(got->BitsPerPixel(), 24);
        EXPECT_GT(got->Width(), 0);
        EXPECT_GT(got->Height(), 0);
        // The bitmap's byte store must be at least 40 bytes larger than the rows its width and
        // height imply, so that a loaded bitmap never claims rows it does not hold.
        EXPECT_GE(got->bytes.size(), 40 + StrideOf(got->Width()) * static_cast<std::size_t>(got->Height()));
        if (read) {
          EXPECT_EQ(reader.Width(), got->Width());
          EXPECT_EQ(reader.Height(), got->Height());
          EXPECT_TRUE(std::equal(reader.Rows(), reader.Rows() + Body(*got).size(), got->Pixels()));
        }
        // Every file that loads must also peek, with the same size. A file that peeks but does not
        // load is allowed.
        EXPECT_TRUE(peeked);
        EXPECT_EQ(header.width, got->Width());
        EXPECT_EQ(header.height, got->Height());
      }
    }
  }
  // stderr was captured over all 1500 mutants; not one may print anything.
  EXPECT_EQ(testing::internal::GetCapturedStderr(), "");
}
