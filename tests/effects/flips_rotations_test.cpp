/*
 * Checks the six orientation changes of CRkImage on tiny pictures whose pixels can be told apart.
 * Each method reads the background and writes the record, so chained calls copy the record back to
 * the background in between. Buffer row 0 is the bottom of the screen. Flips and the half turn
 * step once per row. A quarter turn swaps width and height, writes at the new stride, steps once
 * per old column and drops the overlay and mask.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <string>
#include <vector>

#include "effects/EffectsTestUtil.h"

using effects_test::Back;
using effects_test::NamedEffect;
using effects_test::ProgressSteps;
using effects_test::Rec;
using effects_test::Uniform;
using testing_support::Bgr;
using testing_support::LayerBytes;
using testing_support::MakeImage;
using testing_support::MakePatternImage;

namespace {

// The 3 × 2 picture named by screen position: top row a b c, bottom d e f.
// Each pixel carries its letter in all three bytes.
std::unique_ptr<CRkImage> Letters() {
  return MakeImage(3, 2, [](int x, int y) {
    // Buffer rows run bottom-up, so y == 1 is the top screen row and gets "abc"; left untouched,
    // the picture reads "abc/def".
    const char* rows = y == 1 ? "abc" : "def";  // buffer row 1 is the top
    const int v = rows[x];
    return Bgr{v, v, v};
  });
}

// The record as letters, screen rows from the top joined by '/'.
std::string Screen(const CRkImage& img) {
  std::string s;
  // Walks buffer rows from height − 1 down to 0 so the top comes first, and reads only the blue
  // byte because every letter pixel repeats its value.
  for (int y = img.height - 1; y >= 0; --y) {
    for (int x = 0; x < img.width; ++x) s += static_cast<char>(Rec(img, x, y).b);
    if (y) s += '/';
  }
  return s;
}

std::vector<NamedEffect> AllSix() {
  return {
      {"FlipVertical", [](CRkImage& i) { i.FlipVertical(); }},
      {"FlipHorizontal", [](CRkImage& i) { i.FlipHorizontal(); }},
      {"FlipBoth", [](CRkImage& i) { i.FlipBoth(); }},
      {"Rotate180", [](CRkImage& i) { i.Rotate180(); }},
      {"Rotate90CW", [](CRkImage& i) { i.Rotate90CW(); }},
      {"Rotate90CCW", [](CRkImage& i) { i.Rotate90CCW(); }},
  };
}

}  // namespace

TEST(FlipsRotations, LettersOnScreen) {
  // One string per entry of AllSix, in order; a clockwise turn puts the left column, read bottom
  // up, on top as "da".
  const char* expected[] = {"def/abc", "cba/fed", "fed/cba", "fed/cba", "da/eb/fc", "cf/be/ad"};
  const auto methods = AllSix();
  for (std::size_t i = 0; i < methods.size(); ++i) {
    auto img = Letters();
    methods[i].run(*img);
    EXPECT_EQ(Screen(*img), expected[i]) << methods[i].name;
  }
}

TEST(FlipsRotations, PairsGiveThePictureBack) {
  struct Pair {
    std::function<void(CRkImage&)> first, second;
  };
  const Pair pairs[] = {
      {[](CRkImage& i) { i.FlipHorizontal(); }, [](CRkImage& i) { i.FlipHorizontal(); }},
      {[](CRkImage& i) { i.FlipVertical(); }, [](CRkImage& i) { i.FlipVertical(); }},
      {[](CRkImage& i) { i.Rotate90CW(); }, [](CRkImage& i) { i.Rotate90CCW(); }},
      {[](CRkImage& i) { i.Rotate90CCW(); }, [](CRkImage& i) { i.Rotate90CW(); }},
  };
  for (const Pair& p : pairs) {
    auto img = MakePatternImage(7, 4);
    const auto original = LayerBytes(*img, img->recordPixels);
    p.first(*img);
    // The second method reads the background, so without this copy it would act on the untouched
    // pattern again instead of undoing the first.
    img->CopyRecordToBackground();
    p.second(*img);
    EXPECT_EQ(img->width, 7);
    EXPECT_EQ(img->height, 4);
    EXPECT_EQ(LayerBytes(*img, img->recordPixels), original);
  }
}

TEST(FlipsRotations, OnePixelIsUnchanged) {
  for (const NamedEffect& m : AllSix()) {
    auto img = Uniform(1, 1, Bgr{1, 2, 3});
    m.run(*img);
    EXPECT_EQ(img->width, 1);
    EXPECT_EQ(img->height, 1);
    EXPECT_EQ(Rec(*img, 0, 0), (Bgr{1, 2, 3})) << m.name;
  }
}

TEST(FlipsRotations, QuarterTurnUsesBothStrides) {
  // 5 × 2 (stride 16) turns into 2 × 5 (stride 8). The background's padding
  // is not zero, so reading it as a pixel would show.
  auto img = MakeImage(5, 2, [](int x, int y) { return Bgr{10 * x + y, 100 + x, 200 + y}; });
  // A 5-pixel row holds 15 bytes padded to 16, so byte 15 of each background row is padding, set
  // to 0xEE here.
  for (int y = 0; y < 2; ++y) std::memset(img->backPixels.get() + 16 * y + 15, 0xEE, 1);
  BYTE* const back = img->backPixels.get();
  img->Rotate90CW();
  ASSERT_EQ(img->width, 2);
  ASSERT_EQ(img->height, 5);
  ASSERT_EQ(img->Stride(), 8u);
  const BYTE* rec = img->recordPixels.get();
  for (int y = 0; y < 5; ++y) {
    for (int x = 0; x < 2; ++x) {
      // Clockwise: result (x, y) takes background (W − 1 − y, x).
      const int sx = 4 - y, sy = x;
      // Record rows are 8 bytes apart; e.g. result (0, 0) comes from background (4, 0), blue 40.
      const BYTE* p = rec + 8 * y + 3 * x;
      EXPECT_EQ((Bgr{p[0], p[1], p[2]}), (Bgr{10 * sx + sy, 100 + sx, 200 + sy})) << x << "," << y;
    }
    // Bytes 6 and 7 of each 8-byte record row are padding and must come out zero.
    EXPECT_EQ(rec[8 * y + 6], 0);
    EXPECT_EQ(rec[8 * y + 7], 0);
  }
  // The background stays at the old size, untouched.
  EXPECT_EQ(img->backPixels.get(), back);
  EXPECT_EQ(back[15], 0xEE);
  // Offset 16 + 12 + 2 is the red byte of background pixel (4, 1), which the pattern sets to 201.
  EXPECT_EQ(back[16 + 3 * 4 + 2], 201);
}

TEST(FlipsRotations, SameSizeMethodsWriteTheExistingRecord) {
  auto img = MakePatternImage(5, 3);
  const BYTE* rec = img->recordPixels.get();
  img->FlipBoth();
  EXPECT_EQ(img->recordPixels.get(), rec);
  auto fresh = MakePatternImage(5, 3);
  // With no record, FlipVertical still produces one; on 5 × 3, record row 0 takes background row
  // 2.
  fresh->recordPixels.reset();
  fresh->FlipVertical();
  EXPECT_EQ(Rec(*fresh, 4, 0), Back(*fresh, 4, 2));
}

TEST(FlipsRotations, ProgressSteps) {
  const int steps[] = {4, 4, 4, 4, 7, 7};  // H for the same size, old W for the turns
  const auto methods = AllSix();
  for (std::size_t i = 0; i < methods.size(); ++i) {
    auto img = MakePatternImage(7, 4);
    EXPECT_EQ(ProgressSteps([&] { methods[i].run(*img); }), steps[i]) << methods[i].name;
  }
}

TEST(FlipsRotations, EmptyPicture) {
  // On 0 × 3 the same-size methods still step once per row; the turns step once per old column,
  // which is none.
  const int steps[] = {3, 3, 3, 3, 0, 0};
  const auto methods = AllSix();
  for (std::size_t i = 0; i < methods.size(); ++i) {
    auto img = std::make_unique<CRkImage>(0, 3, 0, 0, 0);
    EXPECT_EQ(ProgressSteps([&] { methods[i].run(*img); }), steps[i]) << methods[i].name;
    EXPECT_TRUE(img->recordPixels);
  }
}

TEST(QuarterTurn, FreesTheOverlayAndMaskThatNoLongerFit) {
  auto img = testing_support::MakePatternImage(5, 3);
  img->CopyRecordToOver();
  img->CopyRecordToMask();
  img->Rotate90CW();
  EXPECT_EQ(img->width, 3);
  EXPECT_EQ(img->height, 5);
  EXPECT_TRUE(img->IsOverEmpty());
  EXPECT_TRUE(img->IsMaskEmpty());
  // The turn frees only the overlay and mask; the background keeps its old size and buffer.
  EXPECT_FALSE(img->IsBackgroundEmpty()) << "the caller frees the background";
}
