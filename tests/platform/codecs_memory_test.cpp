// The image-file module short of memory: a load that cannot have memory, its
// own or a C library's, raises std::bad_alloc and leaves nothing held and
// nothing broken; a file that cannot be read still gives false.
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <memory>
#include <new>
#include <string>
#include <utility>
#include <vector>

#include "platform/core/IK5.h"
#include "platform/core/IK5Codecs.h"
#include "support/AllocationProbe.h"
#include "support/CodecFixtures.h"
#include "support/TestSupport.h"

using platform::PackedBitmap;
using testing_support::ReadBytes;
using testing_support::ScratchDir;
using testing_support::WriteBytes;

namespace {

using testing_support::Bitmap;

using platform::codecs::StrideOf;

// A 40 x 30 picture with every byte of its rows set, padding zero.
Bitmap Pattern() {
  constexpr int kW = 40, kH = 30;
  Bitmap b(platform::IK5CreateImage(kW, kH, 24, 0, 0, 0));
  for (int r = 0; r < kH; ++r)
    for (int x = 0; x < 3 * kW; ++x)
      b->Pixels()[StrideOf(kW) * static_cast<std::size_t>(r) + static_cast<std::size_t>(x)] =
          static_cast<BYTE>(x * 7 + r * 13);
  return b;
}

enum class Outcome { kLoaded, kRefused, kOutOfMemory };

const char* NameOf(Outcome o) {
  return o == Outcome::kLoaded ? "loaded" : o == Outcome::kRefused ? "refused" : "out of memory";
}

// Loads through IK5FileLoad or through a PictureReader kept from load to
// load; Load itself allocates nothing, so that a failure made on purpose
// falls on the load.
class Loading {
 public:
  explicit Loading(bool reader) : useReader_(reader) {}
  const char* Name() const { return useReader_ ? "PictureReader::Load" : "IK5FileLoad"; }
  Outcome Load(const std::string& path) {
    try {
      if (useReader_) return reader_.Load(path) ? Outcome::kLoaded : Outcome::kRefused;
      bitmap_.reset(platform::IK5FileLoad(path));
      return bitmap_ ? Outcome::kLoaded : Outcome::kRefused;
    } catch (const std::bad_alloc&) {
      return Outcome::kOutOfMemory;
    }
  }
  std::vector<BYTE> Rows() const {
    if (useReader_) {
      return std::vector<BYTE>(reader_.Rows(), reader_.Rows() + StrideOf(reader_.Width()) *
                                                                   static_cast<std::size_t>(reader_.Height()));
    }
    if (!bitmap_) return {};
    return std::vector<BYTE>(bitmap_->Pixels(),
                             bitmap_->Pixels() + StrideOf(bitmap_->Width()) * static_cast<std::size_t>(bitmap_->Height()));
  }
  // Lets go of everything, so that the next load asks for all it needs.
  void Release() {
    bitmap_.reset();
    reader_.Release();
  }

 private:
  bool useReader_;
  platform::PictureReader reader_;
  Bitmap bitmap_;
};

// Damage that the decoding library itself meets, in its error path.
void CutShort(std::vector<BYTE>& file) { file.resize(file.size() * 2 / 3); }
// A PNG cut short is refused before libpng sees it.
void DamageAChunk(std::vector<BYTE>& png) { png[png.size() / 2] ^= 0x55; }
// A JPEG cut short ends in a warning; 12-bit samples are an error.
void TwelveBitJpeg(std::vector<BYTE>& jpeg) {
  for (std::size_t i = 2; i + 4 < jpeg.size(); ++i)
    if (jpeg[i] == 0xFF && (jpeg[i + 1] == 0xC0 || jpeg[i + 1] == 0xC2)) {
      jpeg[i + 4] = 12;
      return;
    }
  ADD_FAILURE() << "no frame header";
}

struct Case {
  const char* what;
  std::function<bool(const std::string&)> save;
  std::function<void(std::vector<BYTE>&)> damage;
  bool library;  // decoded by a C library, which takes memory from malloc
};

std::vector<Case> Cases(const PackedBitmap* b) {
  return {
      {"baseline jpeg", [=](auto& p) { return platform::IK5JpegFileSave(p, b, 0, 90); }, TwelveBitJpeg, true},
      {"progressive jpeg", [=](auto& p) { return platform::IK5JpegFileSave(p, b, 1, 90); }, TwelveBitJpeg, true},
      // A row of inks on the way to colour.
      {"cmyk jpeg",
       [](auto& p) {
         testing_support::WriteJpeg(p, 16, 8, 4, std::vector<BYTE>(16 * 8 * 4, 200));
         return true;
       },
       TwelveBitJpeg, true},
      {"png", [=](auto& p) { return platform::IK5PngFileSave(p, b, 0); }, DamageAChunk, true},
      {"interlaced png", [=](auto& p) { return platform::IK5PngFileSave(p, b, 1); }, DamageAChunk, true},
      {"tiff", [=](auto& p) { return platform::IK5TiffFileSave(p, b, 5); }, CutShort, true},
      {"bmp", [=](auto& p) { return platform::IK5BmpFileSave(p, b); }, CutShort, false},
  };
}

// Makes allocation n = 0, 1, ... of a load fail, one load each, until a load
// needs fewer. Each load that met the failure must raise std::bad_alloc, or,
// where the library does without the memory, load the picture whole; never
// refuse the file. Afterwards nothing is held that was not before, no bitmap
// is left alive, and the same loader loads the file whole. Returns how many
// loads raised std::bad_alloc.
template <class Fail>
int Sweep(Loading& loading, const std::string& path, const std::vector<BYTE>& expected) {
  loading.Release();
  const int live = platform::IK5LiveBitmaps();
  int outOfMemory = 0;
  for (long long n = 0;; ++n) {
    SCOPED_TRACE("allocation " + std::to_string(n));
    loading.Release();
    const long long before = alloc_probe::Alive();
    Outcome got = Outcome::kRefused;
    bool failed = false;
    {
      Fail fail(n);
      got = loading.Load(path);
      failed = fail.Failed();
    }
    if (!failed) {
      // The load needed fewer: it went through.
      EXPECT_EQ(got, Outcome::kLoaded);
      EXPECT_EQ(loading.Rows(), expected);
      break;
    }
    if (got == Outcome::kOutOfMemory) {
      ++outOfMemory;
    } else {
      // The library did without it: the picture whole, never a refusal.
      EXPECT_EQ(got, Outcome::kLoaded) << "a failed allocation was " << NameOf(got);
      if (got == Outcome::kLoaded) {
        EXPECT_EQ(loading.Rows(), expected);
      }
    }
    loading.Release();
    EXPECT_EQ(alloc_probe::Alive(), before) << "memory left held";
    EXPECT_EQ(platform::IK5LiveBitmaps(), live);
    EXPECT_EQ(loading.Load(path), Outcome::kLoaded) << "the loader is whole again";
    EXPECT_EQ(loading.Rows(), expected);
    if (n == 10000) {
      ADD_FAILURE() << "no end";
      break;
    }
  }
  return outOfMemory;
}

// The failures Sweep makes: our own allocations (operator new), and the C
// libraries' (malloc).
struct FailOwn {
  explicit FailOwn(long long n) : fail(n) {}
  bool Failed() const { return fail.Failed(); }
  alloc_probe::FailNth fail;
};
struct FailLibrary {
  explicit FailLibrary(long long n) : fail(n) {}
  bool Failed() const { return fail.Refused(); }
  alloc_probe::FailMalloc fail;
};

class CodecsShortOfMemory : public ::testing::Test {
 protected:
  void SetUp() override { live_ = platform::IK5LiveBitmaps(); }
  void TearDown() override { EXPECT_EQ(platform::IK5LiveBitmaps(), live_) << "a bitmap was leaked or freed twice"; }
  // The file of each case, its rows as loaded, and the file damaged.
  struct File {
    std::string path, damaged;
    std::vector<BYTE> rows;
  };
  File Write(const Case& c) {
    File f{dir_.File(std::string(c.what) + ".pic"), dir_.File(std::string(c.what) + ".bad"), {}};
    EXPECT_TRUE(c.save(f.path));
    Bitmap loaded(platform::IK5FileLoad(f.path));
    EXPECT_TRUE(loaded);
    if (loaded)
      f.rows.assign(loaded->Pixels(),
                    loaded->Pixels() + StrideOf(loaded->Width()) * static_cast<std::size_t>(loaded->Height()));
    std::vector<BYTE> bytes = ReadBytes(f.path);
    c.damage(bytes);
    WriteBytes(f.damaged, bytes);
    return f;
  }
  Bitmap picture_ = Pattern();
  ScratchDir dir_;
  int live_ = 0;
};

}  // namespace

TEST_F(CodecsShortOfMemory, OurOwnMemoryFailingRaisesBadAlloc) {
  for (const Case& c : Cases(picture_.get())) {
    const File file = Write(c);
    for (bool reader : {false, true}) {
      Loading loading(reader);
      SCOPED_TRACE(std::string(c.what) + ", " + loading.Name());
      EXPECT_GT(Sweep<FailOwn>(loading, file.path, file.rows), 0);
      // A damaged file is no shortage of memory.
      EXPECT_EQ(loading.Load(file.damaged), Outcome::kRefused);
    }
  }
}

TEST_F(CodecsShortOfMemory, TheLibrariesMemoryFailingRaisesBadAlloc) {
  if (!alloc_probe::FailMalloc::Possible()) GTEST_SKIP() << "malloc belongs to the sanitizers";
  // What the libraries take from malloc counts as alive until they free it.
  alloc_probe::CountMalloc counted(1);
  for (const Case& c : Cases(picture_.get())) {
    const File file = Write(c);
    for (bool reader : {false, true}) {
      Loading loading(reader);
      SCOPED_TRACE(std::string(c.what) + ", " + loading.Name());
      // Warm: what a first load sets up once is not taken for a leak.
      ASSERT_EQ(loading.Load(file.path), Outcome::kLoaded);
      const int outOfMemory = Sweep<FailLibrary>(loading, file.path, file.rows);
      EXPECT_EQ(outOfMemory > 0, c.library);
      EXPECT_EQ(loading.Load(file.damaged), Outcome::kRefused);
    }
  }
}

// libjpeg takes its first memory as its objects are made: a header peek
// and a JPEG save that cannot have it end as false (the peek leaves the
// shortage to the load), and the save leaves nothing behind.
TEST_F(CodecsShortOfMemory, AJpegPeekOrSaveShortOfMemorySaysFalse) {
  if (!alloc_probe::FailMalloc::Possible()) GTEST_SKIP() << "malloc belongs to the sanitizers";
  const std::string jpg = dir_.File("p.jpg"), out = dir_.File("out"), saved = out + "/s.jpg";
  ASSERT_TRUE(platform::IK5JpegFileSave(jpg, picture_.get(), 1, 90));
  std::filesystem::create_directory(out);
  platform::PictureHeader header;
  struct Case {
    const char* what;
    std::function<bool()> run;
  };
  const Case cases[] = {
      {"header", [&] { return platform::IK5ReadHeader(jpg, header); }},
      {"save", [&] { return platform::IK5JpegFileSave(saved, picture_.get(), 0, 90); }},
  };
  for (const Case& c : cases) {
    int saidFalse = 0;
    for (long long n = 0; n < 10000; ++n) {
      SCOPED_TRACE(std::string(c.what) + ", allocation " + std::to_string(n));
      bool ok = false, threw = false, failed = false;
      {
        alloc_probe::FailMalloc fail(n);
        try {
          ok = c.run();
        } catch (...) {
          threw = true;
        }
        failed = fail.Refused();
      }
      EXPECT_FALSE(threw);
      // A saved file only when written; nothing left beside it.
      if (ok) std::filesystem::remove(saved);
      EXPECT_TRUE(std::filesystem::is_empty(out));
      if (!failed) {
        EXPECT_TRUE(ok);
        break;
      }
      saidFalse += !ok;
    }
    EXPECT_GT(saidFalse, 0) << c.what;
  }
}

// A JPEG save whose caller tells a shortage of memory as such: memory
// refused to libjpeg or to the file's stream raises std::bad_alloc, never a
// plain false, and leaves nothing behind; a save that fails otherwise still
// says false.
TEST_F(CodecsShortOfMemory, AJpegSaveAskedToRaiseTellsAShortageFromAFailedWrite) {
  if (!alloc_probe::FailMalloc::Possible()) GTEST_SKIP() << "malloc belongs to the sanitizers";
  const std::string out = dir_.File("out"), saved = out + "/s.jpg";
  std::filesystem::create_directory(out);
  const BYTE* rows = picture_->Pixels();
  constexpr auto kRaise = platform::OnShortage::kRaise;
  struct Case {
    const char* what;
    std::function<bool(const std::string&)> save;
  };
  const Case cases[] = {
      {"save", [&](const std::string& path) { return platform::IK5JpegFileSaveRows(path, 40, 30, rows, 0, 100, kRaise); }},
      {"written aside, then put in place",
       [&](const std::string& path) {
         return platform::IK5PutInPlace(platform::IK5JpegFileWriteAside(path, 40, 30, rows, 1, 90, nullptr, kRaise),
                                        path);
       }},
  };
  for (const Case& c : cases) {
    int raised = 0;
    for (long long n = 0; n < 10000; ++n) {
      SCOPED_TRACE(std::string(c.what) + ", allocation " + std::to_string(n));
      bool ok = false, threw = false, failed = false;
      {
        alloc_probe::FailMalloc fail(n);
        try {
          ok = c.save(saved);
        } catch (const std::bad_alloc&) {
          threw = true;
        }
        failed = fail.Refused();
      }
      if (ok) std::filesystem::remove(saved);
      EXPECT_TRUE(std::filesystem::is_empty(out)) << "nothing left beside the file";
      if (!failed) {
        EXPECT_TRUE(ok);
        break;
      }
      EXPECT_TRUE(ok || threw) << "a shortage of memory said as a failed write";
      raised += threw;
    }
    EXPECT_GT(raised, 0) << c.what;
    // No folder for the file: a failed write.
    bool threw = false, ok = true;
    try {
      ok = c.save(dir_.File("missing") + "/s.jpg");
    } catch (...) {
      threw = true;
    }
    EXPECT_FALSE(ok) << c.what;
    EXPECT_FALSE(threw) << c.what;
  }
}

// What the libraries say: a shortage of memory, or a damaged file or a
// limit it breaks (their own texts).
TEST(CodecMessages, OnlyAShortageOfMemoryIsNamedOne) {
  const std::pair<const char*, bool> cases[] = {
      // libpng and zlib.
      {"Out of memory", true},
      {"png_image_read: out of memory", true},
      {"IDAT: insufficient memory", true},
      {"iCCP: insufficient memory to read chunk", true},
      {"Memory allocation failed while processing sCAL", true},
      {"unknown chunk exceeds memory limits", false},
      {"sPLT chunk requires too much memory", false},
      {"Row has too many bytes to allocate in memory", false},
      {"IDAT: invalid distance too far back", false},
      {"Read Error", false},
      // libtiff.
      {"picture: Out of memory (TIFF structure)", true},
      {"No space for LZW state block", true},
      {"Cannot allocate buffer", true},
      {"Failed to allocate memory for strip array (12 elements of 8 bytes each)", true},
      {"Unable to allocate WebP decoder.", true},
      {"Not enough memory", true},
      {"Memory allocation of 4096 bytes is beyond the 1024 byte limit defined in open options", false},
      {"Reading this image would require libjpeg to allocate at least 9000000 bytes. This is disabled since above "
       "the 1000000 threshold.",
       false},
      {"Not enough data at scanline 3 (short 7 bytes)", false},
      {"Sorry, can not handle images with 7-bit samples", false},
      {"", false},
      {nullptr, false},
  };
  for (const auto& [message, shortage] : cases)
    EXPECT_EQ(platform::codecs::NamesAllocationFailure(message), shortage) << (message ? message : "null");
}
