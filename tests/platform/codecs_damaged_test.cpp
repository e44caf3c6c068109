// Files that cannot hold the picture their headers declare are refused as
// unreadable before memory for that picture is asked for: short of memory,
// such a file is still a damaged file, while an intact file of the same size
// runs out of memory. No valid file is taken for such a one.
#include <gtest/gtest.h>
#include <png.h>

#include <cstdio>
#include <functional>
#include <new>
#include <ostream>
#include <string>
#include <vector>

#include "platform/core/IK5.h"
#include "support/AllocationProbe.h"
#include "support/CodecFixtures.h"
#include "support/DamagedFiles.h"
#include "support/TestSupport.h"

using testing_support::JpegSpec;
using testing_support::MakeJpeg;
using testing_support::ReadBytes;
using testing_support::ScratchDir;
using testing_support::WriteBytes;

namespace {

// Loads pairs of picture files through both loaders, IK5FileLoad and PictureReader::Load, under an
// allocation probe that refuses any request above 1 MiB. A damaged file must be refused as
// unreadable with no refused request, and again with memory to spare, while its intact twin of the
// same declared size must fail with bad_alloc. A header peek with IK5ReadHeader is checked for
// each file, refused or accepted as each pair records. A second test reads valid files, among them
// highly compressible JPEGs, PNGs and TIFFs, with no probe, and expects each header and each load
// to succeed at the file's size.
enum class Outcome { kLoaded, kRefused, kOutOfMemory };

// Gives gtest's failure output a readable name through the operator below.
const char* NameOf(Outcome o) {
  return o == Outcome::kLoaded ? "loaded" : o == Outcome::kRefused ? "refused" : "out of memory";
}

std::ostream& operator<<(std::ostream& out, Outcome o) { return out << NameOf(o); }

// The two loaders: a bitmap of its own, or a reader's kept memory.
Outcome LoadWhole(const std::string& path, bool reader) {
  // bad_alloc from either loader becomes kOutOfMemory, telling a refused allocation apart from a
  // file refused as unreadable.
  try {
    if (reader) return platform::PictureReader().Load(path) ? Outcome::kLoaded : Outcome::kRefused;
    // A false Bitmap means IK5FileLoad gave no picture.
    const testing_support::Bitmap b(platform::IK5FileLoad(path));
    return b ? Outcome::kLoaded : Outcome::kRefused;
  } catch (const std::bad_alloc&) {
    return Outcome::kOutOfMemory;
  }
}

// The pictures of the pairs below are 1024 x 512: 1.5 MB of rows, more than
// any single request may take under kLimit, while each intact file takes
// less.
constexpr int kWidth = 1024, kHeight = 512;
// The largest single request the probes below let through.
constexpr std::size_t kLimit = std::size_t{1} << 20;

// Every JPEG of the pairs is 1024 x 512 at quality 75; the caller picks components, sampling,
// progressive coding and restart rows.
std::vector<BYTE> Jpeg(int components, int sampling, bool progressive, int restartRows = 0) {
  JpegSpec s;
  s.width = kWidth;
  s.height = kHeight;
  s.components = components;
  s.sampling = sampling;
  s.quality = 75;
  s.progressive = progressive;
  s.restartRows = restartRows;
  return MakeJpeg(s);
}

// A tile of 0 writes strips of 64 rows; any other value writes tiles of that size.
std::vector<BYTE> Tiff(int tile) {
  ScratchDir dir;
  testing_support::TiffLayout l;
  l.width = kWidth;
  l.height = kHeight;
  l.samples = 1;
  l.rowsPerStrip = tile ? 0 : 64;
  l.tile = tile;
  EXPECT_TRUE(testing_support::WriteTiff(dir.File("t.tif"), l));
  return ReadBytes(dir.File("t.tif"));
}

std::vector<BYTE> Png(bool interlace) {
  ScratchDir dir;
  // Samples vary with x and with the row, so the picture is not flat.
  const testing_support::Bitmap b(platform::IK5CreateImage(kWidth, kHeight, 24, 0, 0, 0));
  for (int r = 0; r < kHeight; ++r)
    for (int x = 0; x < 3 * kWidth; ++x)
      b->Pixels()[(3 * kWidth) * static_cast<std::size_t>(r) + static_cast<std::size_t>(x)] =
          static_cast<BYTE>(x / 24 + r / 8);
  EXPECT_TRUE(platform::IK5PngFileSave(dir.File("p.png"), b.get(), interlace ? 1 : 0));
  return ReadBytes(dir.File("p.png"));
}

// An 8-bit BMP with a grey palette, its rows whole or cut short.
std::vector<BYTE> Bmp(std::size_t rowBytes) {
  // rowBytes gives the pixel bytes written: 1024 x 512 for the whole picture, 4096 for one cut
  // short.
  testing_support::BmpSpec s;
  s.width = kWidth;
  s.height = kHeight;
  s.bits = 8;
  for (int i = 0; i < 256; ++i) s.palette.insert(s.palette.end(), {BYTE(i), BYTE(i), BYTE(i), 0});
  s.rows.assign(rowBytes, 90);
  return testing_support::MakeBmp(s);
}

// headerRefused is what IK5ReadHeader should not do on the damaged file.
struct Pair {
  std::string what;
  std::vector<BYTE> intact;   // empty: none made
  std::vector<BYTE> damaged;  // declaring what intact holds
  bool headerRefused;         // the header peek reads far enough to tell
};

std::vector<Pair> Pairs() {
  using testing_support::JpegCutAtItsStart;
  using testing_support::MakeTiff;
  using testing_support::PngCutAtItsStart;
  std::vector<Pair> pairs;
  // The damaged twin is JpegCutAtItsStart of the intact bytes, and its header alone is expected to
  // be refused.
  const auto jpeg = [&](const char* what, std::vector<BYTE> intact) {
    std::vector<BYTE> damaged = JpegCutAtItsStart(intact);
    pairs.push_back({what, std::move(intact), std::move(damaged), true});
  };
  jpeg("baseline jpeg", Jpeg(3, 2, false));
  jpeg("progressive jpeg", Jpeg(3, 1, true));
  jpeg("progressive 4:2:0 jpeg", Jpeg(3, 2, true));
  jpeg("progressive grey jpeg", Jpeg(1, 1, true));
  jpeg("cmyk jpeg", Jpeg(4, 1, false));
  jpeg("progressive cmyk jpeg", Jpeg(4, 1, true));
  jpeg("jpeg with restart markers", Jpeg(3, 2, false, 1));
  // Each damaged TIFF is built by MakeTiff declaring the same 1024 x 512 picture as its intact
  // twin.
  pairs.push_back({"tiff in strips", Tiff(0), MakeTiff({kWidth, kHeight, 8, 1, 0, 0, 4096}), true});
  pairs.push_back({"tiff in tiles", Tiff(256), MakeTiff({kWidth, kHeight, 8, 1, 256, 0, 4096}), true});
  // Tiles whose counts fall short of them, all their bytes in the file.
  pairs.push_back({"tiff whose tiles say they are short",
                   {},
                   MakeTiff({kWidth, kHeight, 8, 1, 256, 4096, kWidth * kHeight}),
                   true});
  // A cut PNG still passes the header peek, so it must be refused while reading.
  for (bool interlace : {false, true}) {
    std::vector<BYTE> png = Png(interlace);
    std::vector<BYTE> damaged = PngCutAtItsStart(png);
    pairs.push_back({interlace ? "interlaced png" : "png", std::move(png), std::move(damaged), false});
  }
  // 4096 bytes of rows against the 512 KiB the header declares; the header peek passes.
  pairs.push_back({"bmp", Bmp(std::size_t{kWidth} * kHeight), Bmp(4096), false});
  // Files declaring more than they hold have no intact twin, so only their refusals are checked.
  for (testing_support::NamedFile& f : testing_support::FilesDeclaringMoreThanTheyHold())
    pairs.push_back({f.what + " declaring a picture beyond its data", {}, std::move(f.bytes), true});
  return pairs;
}

}  // namespace

TEST(DamagedPictureFiles, AreRefusedBeforeAnyLargeRequestWhereIntactOnesRunOutOfMemory) {
  ScratchDir dir;
  const std::string intact = dir.File("intact.pic"), damaged = dir.File("damaged.pic");
  for (const Pair& p : Pairs()) {
    SCOPED_TRACE(p.what);
    WriteBytes(damaged, p.damaged);
    platform::PictureHeader header;
    if (!p.intact.empty()) {
      // The intact file must fit under the limit, so only the picture's own memory can be refused.
      ASSERT_LT(p.intact.size(), kLimit);
      WriteBytes(intact, p.intact);
      ASSERT_TRUE(platform::IK5ReadHeader(intact, header));
      EXPECT_EQ(header.width, kWidth);
      EXPECT_EQ(header.height, kHeight);
      EXPECT_EQ(LoadWhole(intact, false), Outcome::kLoaded);
    }
    EXPECT_EQ(platform::IK5ReadHeader(damaged, header), !p.headerRefused);
    for (bool reader : {false, true}) {
      SCOPED_TRACE(reader ? "PictureReader::Load" : "IK5FileLoad");
      {
        // FailAbove refuses every request above kLimit, including those of the C libraries.
        alloc_probe::FailAbove fail(kLimit, alloc_probe::FailAbove::Reach::kWithCLibraries);
        EXPECT_EQ(LoadWhole(damaged, reader), Outcome::kRefused);
        // No refusal shows the damaged file was turned away before its picture's memory was asked
        // for.
        EXPECT_EQ(fail.Refused(), 0) << "a request for the picture's memory";
      }
      if (!p.intact.empty()) {
        alloc_probe::FailAbove fail(kLimit, alloc_probe::FailAbove::Reach::kWithCLibraries);
        // The intact file asks for its picture's memory and meets bad_alloc.
        EXPECT_EQ(LoadWhole(intact, reader), Outcome::kOutOfMemory);
      }
      // With memory to spare, refused all the same.
      EXPECT_EQ(LoadWhole(damaged, reader), Outcome::kRefused);
    }
  }
}

namespace {

// A PNG of w x h pixels whose samples are all 0, written by libpng at its
// strongest compression.
std::vector<BYTE> FlatPng(int w, int h, int depth, int colourType, bool interlace) {
  ScratchDir dir;
  const std::string path = dir.File("flat.png");
  std::FILE* f = std::fopen(path.c_str(), "wb");
  png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
  png_infop info = png_create_info_struct(png);
  png_init_io(png, f);
  png_set_compression_level(png, 9);
  png_set_IHDR(png, info, static_cast<png_uint_32>(w), static_cast<png_uint_32>(h), depth, colourType,
               interlace ? PNG_INTERLACE_ADAM7 : PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT,
               PNG_FILTER_TYPE_DEFAULT);
  png_color palette[4] = {{10, 20, 30}, {40, 50, 60}, {70, 80, 90}, {100, 110, 120}};
  if (colourType == PNG_COLOR_TYPE_PALETTE) png_set_PLTE(png, info, palette, 4);
  png_write_info(png, info);
  // Adam7 needs seven passes and a plain image one; each pass writes every row, and libpng keeps
  // what the pass needs.
  const int passes = png_set_interlace_handling(png);
  // Every row is zero, at the byte length libpng reports for this header.
  const std::vector<BYTE> row(png_get_rowbytes(png, info), 0);
  for (int pass = 0; pass < passes; ++pass)
    for (int y = 0; y < h; ++y) png_write_row(png, row.data());
  png_write_end(png, info);
  png_destroy_write_struct(&png, &info);
  std::fclose(f);
  return ReadBytes(path);
}

// Writes the layout to a scratch TIFF and returns its bytes.
std::vector<BYTE> TiffOf(const testing_support::TiffLayout& l) {
  ScratchDir dir;
  EXPECT_TRUE(testing_support::WriteTiff(dir.File("t.tif"), l));
  return ReadBytes(dir.File("t.tif"));
}

struct Valid {
  std::string what;
  std::vector<BYTE> bytes;
  int width, height;
};

// flat asks for a flat picture.
JpegSpec Spec(int w, int h, int components, int sampling, int quality, bool flat) {
  JpegSpec s;
  s.width = w;
  s.height = h;
  s.components = components;
  s.sampling = sampling;
  s.quality = quality;
  s.flat = flat;
  return s;
}

// Real files, among them the most compressible the encoders make: a flat
// picture's first scan takes a single bit a block, and deflate nears its
// 1032 to 1 on rows of zeros.
std::vector<Valid> ValidFiles() {
  std::vector<Valid> files;
  // The edit works on a copy of the spec, and the size recorded is the edited one.
  const auto jpeg = [&](const std::string& what, const JpegSpec& s,
                        const std::function<void(JpegSpec&)>& edit = nullptr) {
    JpegSpec spec = s;
    if (edit) edit(spec);
    files.push_back({what, MakeJpeg(spec), spec.width, spec.height});
  };
  const auto progressive = [](JpegSpec& s) { s.progressive = true; };
  const auto dcFirst = [](JpegSpec& s) { s.dcScanFirst = true; };
  jpeg("1 x 1 baseline", Spec(1, 1, 3, 2, 90, false));
  jpeg("1 x 1 progressive grey", Spec(1, 1, 1, 1, 90, true), progressive);
  jpeg("8 x 8 progressive cmyk", Spec(8, 8, 4, 1, 90, false), progressive);
  jpeg("baseline 4:4:4", Spec(300, 200, 3, 1, 95, false));
  jpeg("baseline 4:2:0 at quality 10", Spec(301, 199, 3, 2, 10, true));
  jpeg("flat grey baseline", Spec(1023, 1025, 1, 1, 10, true));
  jpeg("flat 4:2:0 with a restart marker every row", Spec(1001, 999, 3, 2, 10, true),
       [](JpegSpec& s) { s.restartRows = 1; });
  jpeg("flat progressive 4:2:0 with restart markers", Spec(1001, 999, 3, 2, 10, true), [](JpegSpec& s) {
    s.progressive = true;
    s.restartRows = 2;
  });
  jpeg("flat progressive 4:2:0 at quality 10", Spec(2048, 2048, 3, 2, 10, true), progressive);
  jpeg("flat progressive cmyk", Spec(1000, 500, 4, 1, 10, true), progressive);
  jpeg("flat 4:2:0, a DC scan first", Spec(1024, 1024, 3, 2, 10, true), dcFirst);
  jpeg("flat 4:2:0 of odd size, a DC scan first", Spec(1023, 1025, 3, 2, 10, true), dcFirst);
  jpeg("flat 4:4:4 of odd size, a DC scan first", Spec(1001, 999, 3, 1, 10, true), dcFirst);
  jpeg("flat grey of odd size, a DC scan first", Spec(1023, 1025, 1, 1, 10, true), dcFirst);
  jpeg("flat cmyk, a DC scan first", Spec(1024, 1024, 4, 1, 10, true), dcFirst);
  jpeg("flat arithmetic coded", Spec(1024, 1024, 3, 2, 10, true), [](JpegSpec& s) { s.arithmetic = true; });
  jpeg("flat arithmetic coded progressive", Spec(1024, 1024, 3, 1, 10, true), [](JpegSpec& s) {
    s.arithmetic = true;
    s.progressive = true;
  });
  files.push_back({"flat rgb png", FlatPng(2048, 2048, 8, PNG_COLOR_TYPE_RGB, false), 2048, 2048});
  files.push_back({"flat interlaced rgb png", FlatPng(2048, 2048, 8, PNG_COLOR_TYPE_RGB, true), 2048, 2048});
  files.push_back({"flat 16-bit rgba png", FlatPng(2048, 2048, 16, PNG_COLOR_TYPE_RGBA, false), 2048, 2048});
  // 4096 x 4096 at one bit gives 512-byte rows of zeros, the deflate extreme.
  files.push_back({"flat 1-bit grey png", FlatPng(4096, 4096, 1, PNG_COLOR_TYPE_GRAY, false), 4096, 4096});
  files.push_back({"flat 2-bit palette png", FlatPng(2048, 2048, 2, PNG_COLOR_TYPE_PALETTE, true), 2048, 2048});
  files.push_back({"flat grey and alpha png", FlatPng(2048, 2048, 8, PNG_COLOR_TYPE_GRAY_ALPHA, false), 2048, 2048});
  files.push_back({"1 x 1 png", FlatPng(1, 1, 8, PNG_COLOR_TYPE_RGB, true), 1, 1});
  // TIFFs default to 40 x 30; each edit changes the layout before it is written.
  const auto tiff = [&](const std::string& what, const std::function<void(testing_support::TiffLayout&)>& edit) {
    testing_support::TiffLayout l;
    l.width = 40;
    l.height = 30;
    edit(l);
    files.push_back({what, TiffOf(l), l.width, l.height});
  };
  // 30 rows in strips of 7 leave a last strip of 2 rows.
  tiff("tiff, its last strip shorter", [](auto& l) { l.rowsPerStrip = 7; });
  tiff("tiff in one strip", [](auto&) {});
  // 40 x 30 in 16-pixel tiles needs 3 x 2 tiles, cut at the right and bottom edges.
  tiff("tiff in tiles, cut by the edges", [](auto& l) { l.tile = 16; });
  tiff("16-bit tiff with alpha in planes", [](auto& l) {
    l.samples = 4;
    l.bits = 16;
    l.separate = true;
    l.rowsPerStrip = 7;
  });
  tiff("grey tiff in tiled planes", [](auto& l) {
    l.samples = 1;
    l.separate = true;
    l.tile = 16;
  });
  tiff("1 x 1 tiff", [](auto& l) { l.width = l.height = 1; });
  return files;
}

}  // namespace

TEST(DamagedPictureFiles, NoValidFileIsTakenForOne) {
  ScratchDir dir;
  const std::string path = dir.File("valid.pic");
  // One reader serves every file, and Release runs once at the end.
  platform::PictureReader reader;
  for (const Valid& v : ValidFiles()) {
    SCOPED_TRACE(v.what + ", " + std::to_string(v.bytes.size()) + " bytes");
    WriteBytes(path, v.bytes);
    platform::PictureHeader header;
    EXPECT_TRUE(platform::IK5ReadHeader(path, header));
    EXPECT_EQ(header.width, v.width);
    EXPECT_EQ(header.height, v.height);
    // With no probe, every valid file must load in full at its declared size.
    EXPECT_TRUE(reader.Load(path));
    EXPECT_EQ(reader.Width(), v.width);
    EXPECT_EQ(reader.Height(), v.height);
  }
  reader.Release();
}
