// The generator's settings file: layout, round trip, refusals and safe saves.
#include <gtest/gtest.h>
#include <sys/resource.h>

#include <csignal>
#include <filesystem>
#include <fstream>
#include <iterator>

#include "mosaic/MosaicSettingsFile.h"
#include "support/TestSupport.h"

namespace fs = std::filesystem;
using mosaic::MosaicSettingsValues;
using mosaic::SettingsRead;
using testing_support::ScratchDir;

namespace {

// Every value different, flags and radios one-hot, sliders in range.
MosaicSettingsValues Sample() {
  // Sample feeds every test in this file. The three pick fields form one radio group and the two
  // match fields another, which the refusal cases below break on purpose.
  MosaicSettingsValues v;
  v.mosaicWidth = 5000;
  v.mosaicHeight = 3750;
  v.cellWidth = 50;
  v.cellHeight = 40;
  v.tileCorrectStrength = 91;
  v.backCorrectStrength = 82;
  v.backTransparency = 73;
  v.candidateCount = 64;
  v.weight1 = 55;
  v.weight2 = 46;
  v.weight3 = 37;
  v.keepAspectBack = 1;
  v.keepAspectTile = 0;
  v.correctTiles = 1;
  v.correctBack = 0;
  v.blendBack = 1;
  v.pickBest = 0;
  v.pickSpread = 0;
  v.pickRepeat = 1;
  v.matchRgb = 0;
  v.matchHcl = 1;
  return v;
}

// Reads the whole file as raw bytes. A file that cannot be opened gives an empty vector, so a
// later size check fails instead of the test crashing.
std::vector<unsigned char> FileBytes(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Creates or truncates the file and writes the bytes exactly. An empty vector leaves a zero-byte
// file, which is what the "empty" refusal case needs.
void WriteBytes(const std::string& path, const std::vector<unsigned char>& bytes) {
  std::ofstream out(path, std::ios::binary);
  out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
}

// Assembles a little-endian 32-bit value from four bytes at offset at. The top byte is widened to
// unsigned before the 24-bit shift so it cannot shift into the sign bit of an int. For example,
// bytes 88 13 00 00 give 0x1388 = 5000. The caller must make sure at + 3 is inside the vector.
std::int32_t Le32At(const std::vector<unsigned char>& b, std::size_t at) {
  return static_cast<std::int32_t>(b[at] | b[at + 1] << 8 | b[at + 2] << 16 | static_cast<unsigned>(b[at + 3]) << 24);
}

}  // namespace

// The file is 88 bytes: a 4-byte signature followed by 21 values of 4 bytes each.
TEST(GeneratorSettingsFile, HoldsTheSignatureAndTwentyOneLittleEndianValuesInOrder) {
  ScratchDir dir;
  const std::string path = dir.File("a.pms");
  ASSERT_TRUE(mosaic::WriteSettingsFile(path, Sample()));
  const auto b = FileBytes(path);
  // Checking the size first keeps the Le32At reads below, which go up to byte 87, inside the
  // vector.
  ASSERT_EQ(b.size(), 88u);
  EXPECT_EQ(std::string(b.begin(), b.begin() + 4), "ZAZE");
  // 5000 = 0x1388, stored low byte first.
  EXPECT_EQ((std::vector<unsigned char>(b.begin() + 4, b.begin() + 8)), (std::vector<unsigned char>{0x88, 0x13, 0, 0}));
  // The offsets rise by 4 from 4 and follow Sample's field order, mosaicWidth through matchHcl, so
  // a swapped or skipped field fails at its own offset.
  const std::pair<std::size_t, std::int32_t> offsets[] = {
      {4, 5000}, {8, 3750}, {12, 50}, {16, 40}, {20, 91}, {24, 82}, {28, 73}, {32, 64}, {36, 55}, {40, 46}, {44, 37},
      {48, 1},   {52, 0},   {56, 1},  {60, 0},  {64, 1},  {68, 0},  {72, 0},  {76, 1},  {80, 0},  {84, 1}};
  // The streamed offset tells which field is wrong when a check fails.
  for (const auto& [at, value] : offsets) EXPECT_EQ(Le32At(b, at), value) << "offset " << at;
}

// Round trip through a real file, comparing whole structs with operator==.
TEST(GeneratorSettingsFile, ReadsBackWhatItWrote) {
  ScratchDir dir;
  const std::string path = dir.File("a.pms");
  MosaicSettingsValues negative = Sample();
  negative.mosaicHeight = -7;  // sizes are taken as they stand and checked on OK
  // Both values go to the same path, so the second write must replace the first for the read to
  // match.
  for (const MosaicSettingsValues& v : {Sample(), negative}) {
    ASSERT_TRUE(mosaic::WriteSettingsFile(path, v));
    MosaicSettingsValues back;
    ASSERT_EQ(mosaic::ReadSettingsFile(path, back), SettingsRead::kOk);
    EXPECT_EQ(back, v);
  }
}

// The refused cases must return kWrongFormat and leave the output untouched. A file or folder that
// cannot be read must return kUnreadable instead.
TEST(GeneratorSettingsFile, RefusesFilesThatAreNotItsOwn) {
  ScratchDir dir;
  // The valid bytes are built in memory from EncodeSettings and copied into a vector so each case
  // can edit, cut or lengthen its own copy.
  const auto good = [] {
    const auto bytes = mosaic::EncodeSettings(Sample());
    return std::vector<unsigned char>(bytes.begin(), bytes.end());
  }();
  // Returns a copy of good with one value overwritten little-endian. The cast to uint32 makes -1
  // become FF FF FF FF rather than depending on signed shifts.
  auto with = [&](std::size_t at, std::int32_t value) {
    auto b = good;
    for (int i = 0; i < 4; ++i) b[at + static_cast<std::size_t>(i)] = static_cast<unsigned char>(static_cast<std::uint32_t>(value) >> (8 * i));
    return b;
  };
  struct Case {
    std::string what;
    std::vector<unsigned char> bytes;
  };
  // Changes only the last signature byte, so the length and the values stay valid.
  auto otherSignature = good;
  otherSignature[3] = 'Y';
  // Cases by offset: 56 is correctTiles and 48 is keepAspectBack, set outside 0 and 1. Setting 76
  // (pickRepeat) to 0 leaves no pick set, and setting 68 (pickBest) to 1 sets two. Setting 80
  // (matchRgb) to 1 sets two match values, and setting 84 (matchHcl) to 0 sets none. Sizes 0, 4,
  // 87 and 89 check the exact-length rule on both sides.
  const Case cases[] = {
      {"another signature", otherSignature},
      {"empty", {}},
      {"signature only", {'Z', 'A', 'Z', 'E'}},
      {"one byte short", std::vector<unsigned char>(good.begin(), good.end() - 1)},
      {"one byte long", [&] { auto b = good; b.push_back(0); return b; }()},
      {"check state 2", with(56, 2)},
      {"check state -1", with(48, -1)},
      {"no pick radio", with(76, 0)},
      {"two pick radios", with(68, 1)},
      {"two match radios", with(80, 1)},
      {"no match radio", with(84, 0)},
  };
  // Every case reuses one path, so each write replaces the last case's bytes.
  for (const Case& c : cases) {
    const std::string path = dir.File("bad.pms");
    WriteBytes(path, c.bytes);
    MosaicSettingsValues out;
    // 123 is a marker value. Any read that copied fields before refusing would overwrite it.
    out.cellWidth = 123;
    EXPECT_EQ(mosaic::ReadSettingsFile(path, out), SettingsRead::kWrongFormat) << c.what;
    EXPECT_EQ(out.cellWidth, 123) << c.what << ": nothing taken from a refused file";
  }
  MosaicSettingsValues out;
  // A missing file and a directory both count as unreadable, which is separate from a file that
  // opens but has the wrong layout.
  EXPECT_EQ(mosaic::ReadSettingsFile(dir.File("missing.pms"), out), SettingsRead::kUnreadable);
  EXPECT_EQ(mosaic::ReadSettingsFile(dir.path().string(), out), SettingsRead::kUnreadable) << "a folder";
}

// Slider positions are not the reader's to judge: the sliders keep them
// within their ranges when the dialog shows them.
TEST(GeneratorSettingsFile, TakesSliderPositionsOutsideTheSlidersRanges) {
  // The reader must take any int32 in the slider fields, including both extremes, and give it back
  // unchanged.
  ScratchDir dir;
  const std::string path = dir.File("wide.pms");
  struct Case {
    std::string what;
    // The member pointer lets one loop change a single field per case.
    std::int32_t MosaicSettingsValues::*field;
    std::int32_t value;
  };
  const Case cases[] = {
      {"strength 101", &MosaicSettingsValues::tileCorrectStrength, 101},
      {"correction -5", &MosaicSettingsValues::backCorrectStrength, -5},
      {"transparency 2^31-1", &MosaicSettingsValues::backTransparency, INT32_MAX},
      {"candidates 0", &MosaicSettingsValues::candidateCount, 0},
      {"candidates 101", &MosaicSettingsValues::candidateCount, 101},
      {"weight -2^31", &MosaicSettingsValues::weight3, INT32_MIN},
  };
  for (const Case& c : cases) {
    MosaicSettingsValues v = Sample();
    // Only one field differs from Sample, so any clamping or wrong decoding shows up as a mismatch
    // in the struct comparison.
    v.*c.field = c.value;
    ASSERT_TRUE(mosaic::WriteSettingsFile(path, v));
    MosaicSettingsValues back;
    EXPECT_EQ(mosaic::ReadSettingsFile(path, back), SettingsRead::kOk) << c.what;
    EXPECT_EQ(back, v) << c.what;
  }
}

TEST(GeneratorSettingsFile, AFifoIsRefusedWithoutWaitingForAWriter) {
  ScratchDir dir;
  const std::string fifo = dir.File("pipe.pms");
  MosaicSettingsValues out;
  out.cellWidth = 123;
  // result starts as kOk, so if the read never ran, the kUnreadable check below fails.
  SettingsRead result = SettingsRead::kOk;
  EXPECT_TRUE(testing_support::ReturnsWithoutWaitingOnFifo(fifo, [&] { result = mosaic::ReadSettingsFile(fifo, out); }));
  EXPECT_EQ(result, SettingsRead::kUnreadable);
  // A refused FIFO must also leave the output untouched.
  EXPECT_EQ(out.cellWidth, 123);
}

TEST(GeneratorSettingsFile, AFailedWriteKeepsTheFileThatWasThere) {
  ScratchDir dir;
  const std::string path = dir.File("keep.pms");
  MosaicSettingsValues old = Sample();
  old.cellWidth = 77;
  ASSERT_TRUE(mosaic::WriteSettingsFile(path, old));
  // The good file's bytes are kept so they can be compared after the failed save.
  const auto before = FileBytes(path);

  // A file size limit below 88 bytes makes the write of the new file fail
  // part way, whoever runs the test.
  struct sigaction ignore {}, previousAction {};
  // With SIGXFSZ ignored, going past RLIMIT_FSIZE makes the write fail with an error instead of
  // killing the test process.
  ignore.sa_handler = SIG_IGN;
  sigaction(SIGXFSZ, &ignore, &previousAction);
  rlimit previous{};
  // The old limit is saved so it can be put back right after the write.
  getrlimit(RLIMIT_FSIZE, &previous);
  rlimit tight = previous;
  // A limit of 10 bytes is under the 88 the file needs, so the write stops part way.
  tight.rlim_cur = 10;
  ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &tight), 0);
  const bool written = mosaic::WriteSettingsFile(path, Sample());
  // The limit and the signal action are restored before any check, so later expectations and later
  // tests run without the limit.
  setrlimit(RLIMIT_FSIZE, &previous);
  sigaction(SIGXFSZ, &previousAction, nullptr);

  EXPECT_FALSE(written);
  // The earlier file must still be byte-for-byte the same after the failed save.
  EXPECT_EQ(FileBytes(path), before);
  // Nothing half-written is left beside it.
  EXPECT_EQ(std::distance(fs::directory_iterator(dir.path()), fs::directory_iterator()), 1);

  // A save into a folder that does not exist must report failure.
  EXPECT_FALSE(mosaic::WriteSettingsFile(dir.File("no/such/folder/x.pms"), Sample()));
}

// The 500-byte file must end up as exactly 88 bytes, with none of the old bytes left past the new
// end.
TEST(GeneratorSettingsFile, ReplacesAnExistingFileWhole) {
  ScratchDir dir;
  const std::string path = dir.File("x.pms");
  WriteBytes(path, std::vector<unsigned char>(500, 0xAB));
  ASSERT_TRUE(mosaic::WriteSettingsFile(path, Sample()));
  EXPECT_EQ(FileBytes(path).size(), 88u);
  // A directory that has the file's name must not be replaced, and it stays a directory.
  fs::create_directory(dir.File("folder.pms"));
  EXPECT_FALSE(mosaic::WriteSettingsFile(dir.File("folder.pms"), Sample())) << "a folder is not replaced";
  EXPECT_TRUE(fs::is_directory(dir.File("folder.pms")));
}
