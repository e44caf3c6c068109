#include <gtest/gtest.h>

#include <cstdlib>
#include <functional>
#include <string>
#include <vector>

#include "effects/EffectsTestUtil.h"

using effects_test::Back;
using effects_test::Grey;
using effects_test::kBlack;
using effects_test::NamedEffect;
using effects_test::ProgressSteps;
using effects_test::Rec;
using effects_test::Uniform;
using testing_support::Bgr;
using testing_support::LayerBytes;
using testing_support::MakeImage;
using testing_support::MakePatternImage;
using testing_support::SetPixel;

namespace {

// Letters in the blue byte, read back in buffer order.
std::unique_ptr<CRkImage> LetterPicture(int w, int h, const std::string& letters) {
  return MakeImage(w, h, [&](int x, int y) { return Grey(letters[y * w + x]); });
}
std::string RecordLetters(const CRkImage& img) {
  std::string s;
  for (int y = 0; y < img.height; ++y)
    for (int x = 0; x < img.width; ++x) s += static_cast<char>(Rec(img, x, y).b);
  return s;
}

}  // namespace

TEST(HalfMirror, CheckerboardOfPictureAndMirror) {
  struct Case {
    const char* name;
    std::function<void(CRkImage&)> run;
    int w, h;
    std::string in, out;  // buffer order, bottom row first
  };
  const Case cases[] = {
      {"horizontal 4x1", [](CRkImage& i) { i.HalfMirrorHorizontal(); }, 4, 1, "abcd", "acca"},
      {"vertical 1x4", [](CRkImage& i) { i.HalfMirrorVertical(); }, 1, 4, "abcd", "acca"},
      // (1, 0) takes (0, 1) and (0, 1) takes (1, 0).
      {"both 2x2", [](CRkImage& i) { i.HalfMirrorBoth(); }, 2, 2, "abcd", "acbd"},
      // Row 1 is odd: its even columns take the mirror.
      {"horizontal 3x2", [](CRkImage& i) { i.HalfMirrorHorizontal(); }, 3, 2, "abcdef", "abcfed"},
      {"vertical 2x3", [](CRkImage& i) { i.HalfMirrorVertical(); }, 2, 3, "abcdef", "afcdeb"},
  };
  for (const Case& c : cases) {
    auto img = LetterPicture(c.w, c.h, c.in);
    c.run(*img);
    EXPECT_EQ(RecordLetters(*img), c.out) << c.name;
  }
}

TEST(HalfMirror, OnePixelAndSymmetricPicturesStay) {
  const NamedEffect methods[] = {{"H", [](CRkImage& i) { i.HalfMirrorHorizontal(); }},
                                 {"V", [](CRkImage& i) { i.HalfMirrorVertical(); }},
                                 {"B", [](CRkImage& i) { i.HalfMirrorBoth(); }}};
  for (const NamedEffect& m : methods) {
    auto one = Uniform(1, 1, Bgr{1, 2, 3});
    m.run(*one);
    EXPECT_EQ(Rec(*one, 0, 0), (Bgr{1, 2, 3})) << m.name;
    // Symmetric under every mirror: depends on the distance from the centre.
    auto sym = MakeImage(5, 4, [](int x, int y) { return Grey(40 * std::abs(2 * x - 4) + 3 * std::abs(2 * y - 3)); });
    const auto before = LayerBytes(*sym, sym->backPixels);
    sym->recordPixels.reset();
    EXPECT_EQ(ProgressSteps([&] { m.run(*sym); }), 4) << m.name;
    EXPECT_EQ(LayerBytes(*sym, sym->recordPixels), before) << m.name;
  }
}

TEST(Thumbnail, TranslucentFourByFour) {
  // n = 2: boxes of one pixel, T holds the picture's (0..1, 0..1); the pixels
  // of the other parity take T(x mod 2, y mod 2).
  auto img = MakePatternImage(4, 4, 5);
  img->ThumbnailTranslucent(2);
  for (int y = 0; y < 4; ++y) {
    for (int x = 0; x < 4; ++x) {
      const Bgr want = (x % 2 == y % 2) ? Back(*img, x, y) : Back(*img, x % 2, y % 2);
      EXPECT_EQ(Rec(*img, x, y), want) << x << "," << y;
    }
  }
  EXPECT_EQ(Rec(*img, 3, 0), Back(*img, 1, 0));
}

TEST(Thumbnail, KaleidoscopeFourByFour) {
  // Even tiles mirror the thumbnail: the bottom-left tile is T turned half.
  auto img = LetterPicture(4, 4, "abcdefghijklmnop");
  img->ThumbnailKaleidoscope(2);
  // T = a b / e f, bottom row first. Rows of the result from the bottom:
  // f e e f / b a a b / b a a b / f e e f.
  EXPECT_EQ(RecordLetters(*img), "feefbaabbaabfeef");
  EXPECT_EQ(Rec(*img, 0, 0).b, 'f');
  EXPECT_EQ(Rec(*img, 2, 2).b, 'a');
}

TEST(Thumbnail, BoxesAverageAndRoundDown) {
  // 9 × 9 with n = 2: w = h = 4, sx = 4 / 8, boxes of 2 × 2 from even
  // columns and rows. The kaleidoscope puts T(0, 0) at (3, 3).
  auto img = MakeImage(9, 9, [](int x, int y) {
    if (x < 2 && y < 2) return Grey(10 + 10 * x + 20 * y + (x && y ? 1 : 0));  // 10, 20, 30, 41
    return Grey(200);
  });
  img->ThumbnailKaleidoscope(2);
  EXPECT_EQ(Rec(*img, 3, 3), Grey(25));  // 101 / 4
  // The last column and row of the picture (8) are in no box.
  auto edge = MakeImage(9, 9, [](int x, int y) { return x == 8 || y == 8 ? Grey(250) : Grey(50); });
  edge->ThumbnailKaleidoscope(2);
  for (int y = 0; y < 9; ++y)
    for (int x = 0; x < 9; ++x) ASSERT_EQ(Rec(*edge, x, y), Grey(50));
}

TEST(Thumbnail, WovenSquareFillsTheTile) {
  // w = h = 2, S = 4, J = 0: T bottom left, its transpose top left, the
  // other-diagonal reflection bottom right, the half turn top right.
  auto img = LetterPicture(4, 4, "abcdefghijklmnop");
  img->ThumbnailWoven(2);
  // T(0,0) a, T(1,0) b, T(0,1) e, T(1,1) f. Rows from the bottom:
  // row 0: a b f b / row 1: e f e a / row 2: a e f e / row 3: b f b a.
  EXPECT_EQ(RecordLetters(*img), "abfbefeaaefebfba");
}

TEST(Thumbnail, WovenTallLeavesFourBlackCells) {
  // 20 × 40, n = 10: w = 2, h = 4, S = 6, J = 1; black at tile columns 0 and
  // 3 of tile rows 0 and 3.
  auto img = Uniform(20, 40, Bgr{50, 60, 70});
  EXPECT_EQ(ProgressSteps([&] { img->ThumbnailWoven(10); }), 4 + 40);
  int black = 0;
  for (int y = 0; y < 40; ++y) {
    for (int x = 0; x < 20; ++x) {
      const bool hole = (x % 6 == 0 || x % 6 == 3) && (y % 6 == 0 || y % 6 == 3);
      ASSERT_EQ(Rec(*img, x, y), hole ? kBlack : (Bgr{50, 60, 70})) << x << "," << y;
      black += hole;
    }
  }
  EXPECT_EQ(black, 7 * 14);
}

TEST(Thumbnail, WovenWideWorksOnTheTransposedThumbnail) {
  // 40 × 20, n = 10: T is 4 × 2 and becomes 2 × 4. Columns from 19 on are
  // red, the others blue; rows from 9 on add green, so T(tx, ty) is blue or
  // red by tx < 2 and carries green when ty = 1.
  auto img = MakeImage(40, 20, [](int x, int y) {
    Bgr c = x >= 19 ? Bgr{0, 0, 200} : Bgr{200, 0, 0};
    if (y >= 9) c.g = 100;
    return c;
  });
  EXPECT_EQ(ProgressSteps([&] { img->ThumbnailWoven(10); }), 2 + 20);
  const Bgr blue{200, 0, 0}, red{0, 0, 200}, cyan{200, 100, 0};
  EXPECT_EQ(Rec(*img, 1, 0), blue);  // Q(1, 0) = T'(0, 0) = T(0, 0)
  EXPECT_EQ(Rec(*img, 1, 3), red);   // Q(1, 3) = T'(0, 3) = T(3, 0)
  EXPECT_EQ(Rec(*img, 2, 0), cyan);  // Q(2, 0) = T'(1, 0) = T(0, 1)
  EXPECT_EQ(Rec(*img, 0, 0), kBlack);
  EXPECT_EQ(Rec(*img, 6 + 1, 6 + 3), red);  // the tile repeats every 6 pixels
}

TEST(Thumbnail, ProgressStepsAndFreshRecord) {
  const NamedEffect methods[] = {{"Translucent", [](CRkImage& i) { i.ThumbnailTranslucent(3); }},
                                 {"Kaleidoscope", [](CRkImage& i) { i.ThumbnailKaleidoscope(3); }},
                                 {"Woven", [](CRkImage& i) { i.ThumbnailWoven(3); }}};
  for (const NamedEffect& m : methods) {
    auto img = MakePatternImage(10, 8);
    EXPECT_EQ(ProgressSteps([&] { m.run(*img); }), 8 / 3 + 8) << m.name;
  }
}

TEST(Thumbnail, DivisorBeyondThePictureLeavesIt) {
  const NamedEffect methods[] = {{"Translucent", [](CRkImage& i) { i.ThumbnailTranslucent(0); }},
                                 {"Translucent", [](CRkImage& i) { i.ThumbnailTranslucent(11); }},
                                 {"Kaleidoscope", [](CRkImage& i) { i.ThumbnailKaleidoscope(7); }},
                                 {"Kaleidoscope", [](CRkImage& i) { i.ThumbnailKaleidoscope(-2); }},
                                 {"Woven", [](CRkImage& i) { i.ThumbnailWoven(30); }},
                                 {"Woven", [](CRkImage& i) { i.ThumbnailWoven(7); }}};
  for (const NamedEffect& m : methods) {
    auto img = MakePatternImage(10, 6);  // n = 7 fits the width but not the height
    const auto picture = LayerBytes(*img, img->backPixels);
    SetPixel(*img, img->recordPixels, 0, 0, Bgr{1, 1, 1});
    EXPECT_EQ(ProgressSteps([&] { m.run(*img); }), 6) << m.name;
    EXPECT_EQ(LayerBytes(*img, img->recordPixels), picture) << m.name;
  }
}

TEST(Thumbnail, DivisorOneAndTinyPictures) {
  // n = 1 keeps the size, so the factor w / (W − 1) is above 1 and every box
  // is empty: the thumbnail is black. A 1-pixel picture has infinite factors.
  for (auto [w, h] : {std::pair{1, 1}, std::pair{2, 1}, std::pair{1, 2}, std::pair{3, 3}}) {
    auto img = Uniform(w, h, Grey(90));
    img->ThumbnailKaleidoscope(1);
    for (int y = 0; y < h; ++y)
      for (int x = 0; x < w; ++x) EXPECT_EQ(Rec(*img, x, y), kBlack) << w << "x" << h;
    img->ThumbnailWoven(1);
    img->ThumbnailTranslucent(1);
    EXPECT_EQ(Rec(*img, 0, 0), Grey(90));  // same parity keeps the picture
  }
}
