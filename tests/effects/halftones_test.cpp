/*
 * Checks the halftone printers of CRkImage. Ordered printers compare each pixel's truncated luma,
 * or each byte, with a tiled threshold matrix. Error diffusion adds to each pixel the errors
 * (source minus record) of twelve neighbours, weighted to a total of 48, and quantises to two or
 * three levels. It computes only pixels at least two from every edge, then fills the two-pixel
 * frame by copying rows, then columns, from two pixels inward. Single-ink and two-colour variants
 * replace the levels with the given colours, whose luma enters the error.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "effects/EffectsTestUtil.h"

using effects_test::Back;
using effects_test::Grey;
using effects_test::kBlack;
using effects_test::kWhite;
using effects_test::NamedEffect;
using effects_test::ProgressSteps;
using effects_test::Rec;
using effects_test::Uniform;
using testing_support::Bgr;
using testing_support::LayerBytes;
using testing_support::MakeImage;
using testing_support::MakePatternImage;

namespace {

// The filter commands' matrix: 4 × 4 Bayer times 16, first row at the bottom.
const int kBayer[16] = {0, 128, 32, 160, 192, 64, 224, 96, 48, 176, 16, 144, 240, 112, 208, 80};

// Every diffusion member, the coloured ones with black and white as levels.
std::vector<NamedEffect> DiffusionMembers() {
  // Single-ink and two-colour members get black and white as their colours, so on black or white
  // pictures they behave like the plain members.
  return {
      {"MonoErrorDiffusion", [](CRkImage& i) { i.PrintMonoErrorDiffusion(); }},
      {"ColorErrorDiffusion", [](CRkImage& i) { i.PrintColorErrorDiffusion(); }},
      {"SingleColorErrorDiffusion", [](CRkImage& i) { i.PrintSingleColorErrorDiffusion(RGB(0, 0, 0)); }},
      {"TwoColorErrorDiffusion", [](CRkImage& i) { i.PrintTwoColorErrorDiffusion(RGB(0, 0, 0), RGB(255, 255, 255)); }},
      {"MonoThreeLevel", [](CRkImage& i) { i.PrintMonoThreeLevel(); }},
      {"ColorThreeLevel", [](CRkImage& i) { i.PrintColorThreeLevel(); }},
      {"SingleColorThreeLevel", [](CRkImage& i) { i.PrintSingleColorThreeLevel(RGB(0, 0, 0)); }},
      {"TwoColorThreeLevel", [](CRkImage& i) { i.PrintTwoColorThreeLevel(RGB(0, 0, 0), RGB(255, 255, 255)); }},
  };
}

// A 5 × 5 picture, every pixel of its own colour, with the given centre.
std::unique_ptr<CRkImage> FiveByFive(Bgr centre) {
  return MakeImage(5, 5, [centre](int x, int y) {
    if (x == 2 && y == 2) return centre;
    // Distinct colours let each frame pixel be traced to the inner pixel it was copied from.
    return Bgr{10 * x + 1, 10 * y + 2, 50 + 7 * x + 3 * y};
  });
}

Bgr Centre(const CRkImage& img) { return Rec(img, 2, 2); }

}  // namespace

TEST(OrderedHalftone, MonoOnGrey100LightensSevenOfSixteen) {
  auto img = Uniform(8, 8, Grey(100));
  img->PrintMonoOrdered(kBayer, 4);
  // Thresholds below 100 per matrix row: columns 0, 2 / 1, 3 / 0, 2 / 3.
  const char* rows[4] = {"#.#.", ".#.#", "#.#.", "...#"};
  int white = 0;
  // Light where the matrix threshold lies below luma 100: row 0 holds 0, 128, 32, 160, so columns
  // 0 and 2; seven of sixteen thresholds qualify, 28 of 64 pixels.
  for (int y = 0; y < 8; ++y) {
    for (int x = 0; x < 8; ++x) {
      const bool light = rows[y % 4][x % 4] == '#';
      EXPECT_EQ(Rec(*img, x, y), light ? kWhite : kBlack) << x << "," << y;
      white += light;
    }
  }
  EXPECT_EQ(white, 28);
  EXPECT_EQ(Rec(*img, 0, 0), kWhite);

  const Bgr ink{255, 0, 0};
  // One ink with the same matrix: light pixels stay white, dark ones take the ink, red 0, green 0,
  // blue 255.
  img->PrintSingleColorOrdered(kBayer, 4, RGB(0, 0, 255));
  EXPECT_EQ(Rec(*img, 0, 0), kWhite);
  EXPECT_EQ(Rec(*img, 1, 0), ink);

  // The light pixel (0, 0) takes the second colour and the dark (1, 0) the first, each stored blue
  // first.
  img->PrintTwoColorOrdered(kBayer, 4, RGB(10, 20, 30), RGB(200, 210, 220));
  EXPECT_EQ(Rec(*img, 0, 0), (Bgr{220, 210, 200}));
  EXPECT_EQ(Rec(*img, 1, 0), (Bgr{30, 20, 10}));
}

TEST(OrderedHalftone, ThresholdZeroDarkensOnlyTruncatedLumaZero) {
  const int zero[1] = {0};
  // Luma 0.44 and 1.1 truncate to 0 and 1; a pixel is light only when its luma is above the
  // threshold, so 0 against 0 is dark.
  auto img = MakeImage(2, 1, [](int x, int) { return x == 0 ? Bgr{4, 0, 0} : Bgr{10, 0, 0}; });  // luma 0.44, 1.1
  img->PrintMonoOrdered(zero, 1);
  EXPECT_EQ(Rec(*img, 0, 0), kBlack);
  EXPECT_EQ(Rec(*img, 1, 0), kWhite);
}

TEST(OrderedHalftone, PerChannelComparesEachByteWithTheSameThreshold) {
  const int t96[1] = {96};
  auto img = MakeImage(2, 1, [](int x, int) { return x == 0 ? Bgr{20, 100, 200} : Bgr{96, 97, 95}; });
  img->PrintColorOrdered(t96, 1);
  // Each byte above 96 becomes 255, others 0: blue 20 → 0, green 100 → 255, red 200 → 255; in the
  // second pixel only green 97 exceeds 96, while 96 itself stays 0.
  EXPECT_EQ(Rec(*img, 0, 0), (Bgr{0, 255, 255}));
  EXPECT_EQ(Rec(*img, 1, 0), (Bgr{0, 255, 0}));
}

TEST(OrderedHalftone, MatrixRowZeroMeetsTheBottomRow) {
  // Column 0 thresholds from the bottom: 0, 192, 48, 240; luma 150 is light
  // only where the threshold is below it.
  auto img = Uniform(1, 4, Grey(150));
  img->PrintMonoOrdered(kBayer, 4);
  EXPECT_EQ(Rec(*img, 0, 0), kWhite);
  EXPECT_EQ(Rec(*img, 0, 1), kBlack);
  EXPECT_EQ(Rec(*img, 0, 2), kWhite);
  EXPECT_EQ(Rec(*img, 0, 3), kBlack);
}

TEST(OrderedHalftone, MissingMatrixWritesNothing) {
  auto img = MakePatternImage(3, 3);
  img->recordPixels.reset();
  EXPECT_EQ(ProgressSteps([&] {
              // A null matrix and sizes 0 and −2: with the record reset beforehand, all its bytes
              // must stay zero and no progress step may be reported.
              img->PrintMonoOrdered(nullptr, 4);
              img->PrintColorOrdered(kBayer, 0);
              img->PrintTwoColorOrdered(kBayer, -2, 0, 0);
            }),
            0);
  EXPECT_EQ(LayerBytes(*img, img->recordPixels), std::vector<BYTE>(img->LayerSize(), 0));
}

TEST(ErrorDiffusion, WhiteAndBlackStayAsTheyAre) {
  for (const NamedEffect& m : DiffusionMembers()) {
    // Pure black and white match a level exactly, leave no error and so come out unchanged.
    for (Bgr c : {kWhite, kBlack}) {
      auto img = Uniform(9, 8, c);
      m.run(*img);
      for (int y = 0; y < 8; ++y)
        for (int x = 0; x < 9; ++x) ASSERT_EQ(Rec(*img, x, y), c) << m.name;
    }
  }
}

TEST(ErrorDiffusion, Grey100BottomRowBlackThenWhite) {
  auto img = Uniform(10, 8, Grey(100));
  img->PrintMonoErrorDiffusion();
  // Buffer row 2 only gathers the error of its own row: 100, 114.58, 125 …
  for (int x = 2; x <= 7; ++x) EXPECT_EQ(Rec(*img, x, 2), kBlack) << x;
  // (2, 3) reaches 100 + (7 + 5 + 3) × 100 / 48 = 131.25.
  EXPECT_EQ(Rec(*img, 2, 3), kWhite);
  // Frame: rows copied first, then columns, so corners take (2, 2) and the
  // pixel (0, 1) takes (2, 3).
  EXPECT_EQ(Rec(*img, 0, 0), kBlack);
  EXPECT_EQ(Rec(*img, 0, 1), kWhite);
  // Frame pixels copy the pixel two inward along each axis: (9, 7) from (7, 5), (0, 1) from (2,
  // 3).
  EXPECT_EQ(Rec(*img, 9, 7), Rec(*img, 7, 5));
}

TEST(ErrorDiffusion, ThreeLevelsKeepGrey128) {
  for (bool perChannel : {false, true}) {
    // Grey 128 equals the middle level, so no error arises and every pixel stays 128.
    auto img = Uniform(9, 9, Grey(128));
    if (perChannel)
      img->PrintColorThreeLevel();
    else
      img->PrintMonoThreeLevel();
    for (int y = 0; y < 9; ++y)
      for (int x = 0; x < 9; ++x) ASSERT_EQ(Rec(*img, x, y), Grey(128)) << perChannel;
  }
}

TEST(ErrorDiffusion, FiveByFiveComputesOnlyTheCentre) {
  // The centre's neighbours are frame pixels equal to the picture, so it sees
  // no error and goes black; the frame copies then spread (2, 2), (3, 2),
  // (2, 3) and (3, 3) as the record held them.
  for (bool perChannel : {false, true}) {
    auto img = FiveByFive(Bgr{20, 30, 40});
    const auto before = [&](int x, int y) {
      return Bgr{10 * x + 1, 10 * y + 2, 50 + 7 * x + 3 * y};
    };
    if (perChannel)
      img->PrintColorErrorDiffusion();
    else
      img->PrintMonoErrorDiffusion();
    for (int y = 0; y < 5; ++y) {
      for (int x = 0; x < 5; ++x) {
        // On 5 × 5, columns 0 and 4 copy column 2 and column 1 copies 3, likewise for rows, so
        // parity picks the source.
        const int sx = x % 2 == 0 ? 2 : 3;
        const int sy = y % 2 == 0 ? 2 : 3;
        const Bgr want = sx == 2 && sy == 2 ? kBlack : before(sx, sy);
        EXPECT_EQ(Rec(*img, x, y), want) << perChannel << " " << x << "," << y;
      }
    }
  }
}

TEST(ErrorDiffusion, AbsentRecordCountsAsFullError) {
  // Zero-filled record: every neighbour carries its whole source value, and
  // the twelve weights add up to 48, so the centre reaches 100 + 100.
  auto img = Uniform(5, 5, Grey(100));
  img->recordPixels.reset();
  img->PrintMonoErrorDiffusion();
  for (int y = 0; y < 5; ++y)
    for (int x = 0; x < 5; ++x)
      EXPECT_EQ(Rec(*img, x, y), (x % 2 == 0 && y % 2 == 0) ? kWhite : kBlack) << x << "," << y;
}

TEST(ErrorDiffusion, LevelThresholdsPerChannel) {
  struct Case {
    bool threeLevel;
    Bgr centre, expected;
  };
  // Three levels split each byte at 85 / 86 and 170 / 171 into 0, 128 and 255; two levels split at
  // 127 / 128.
  const Case cases[] = {
      {true, {85, 86, 170}, {0, 128, 128}},
      {true, {171, 255, 0}, {255, 255, 0}},
      {false, {127, 128, 255}, {0, 255, 255}},
  };
  for (const Case& c : cases) {
    auto img = FiveByFive(c.centre);
    if (c.threeLevel)
      img->PrintColorThreeLevel();
    else
      img->PrintColorErrorDiffusion();
    EXPECT_EQ(Centre(*img), c.expected);
  }
}

TEST(ErrorDiffusion, PerChannelPassesKeepChannelsApart) {
  auto base = MakePatternImage(12, 10, 3);
  for (bool threeLevel : {false, true}) {
    auto img = MakeImage(12, 10, [&](int x, int y) {
      Bgr p = Back(*base, x, y);
      p.g = 0;
      return p;
    });
    if (threeLevel)
      img->PrintColorThreeLevel();
    else
      img->PrintColorErrorDiffusion();
    // A channel that is zero throughout stays zero, so no error crosses between channels.
    for (int y = 0; y < 10; ++y)
      for (int x = 0; x < 12; ++x) ASSERT_EQ(Rec(*img, x, y).g, 0);
  }
}

TEST(ErrorDiffusion, ColouredLevels) {
  struct Case {
    const char* name;
    Bgr centre;
    std::function<void(CRkImage&)> run;
    Bgr expected;
  };
  // The middle level is the truncated average of the two colours: blue (30 + 51) / 2 = 40, green
  // 60, red 105 for "two middle"; ink with white gives 255, 127, 127.
  const Case cases[] = {
      {"ink dark", kBlack, [](CRkImage& i) { i.PrintSingleColorErrorDiffusion(RGB(0, 0, 255)); }, {255, 0, 0}},
      {"ink light", kWhite, [](CRkImage& i) { i.PrintSingleColorErrorDiffusion(RGB(0, 0, 255)); }, kWhite},
      {"ink middle", Grey(128), [](CRkImage& i) { i.PrintSingleColorThreeLevel(RGB(0, 0, 255)); }, {255, 127, 127}},
      {"ink red 100 middle", Grey(128), [](CRkImage& i) { i.PrintSingleColorThreeLevel(RGB(100, 0, 0)); },
       {127, 127, 177}},
      {"two dark", kBlack, [](CRkImage& i) { i.PrintTwoColorErrorDiffusion(RGB(10, 20, 30), RGB(200, 100, 51)); },
       {30, 20, 10}},
      {"two light", kWhite, [](CRkImage& i) { i.PrintTwoColorErrorDiffusion(RGB(10, 20, 30), RGB(200, 100, 51)); },
       {51, 100, 200}},
      {"two middle", Grey(128), [](CRkImage& i) { i.PrintTwoColorThreeLevel(RGB(10, 20, 30), RGB(200, 100, 51)); },
       {40, 60, 105}},
      // The first colour goes where the value is low, even when brighter.
      {"two swapped", kBlack,
       [](CRkImage& i) { i.PrintTwoColorThreeLevel(RGB(255, 255, 255), RGB(0, 0, 0)); }, kWhite},
      {"mono middle", Grey(128), [](CRkImage& i) { i.PrintMonoThreeLevel(); }, Grey(128)},
  };
  for (const Case& c : cases) {
    auto img = FiveByFive(c.centre);
    c.run(*img);
    EXPECT_EQ(Centre(*img), c.expected) << c.name;
    // Corner (0, 4) copies the centre (2, 2) through the frame's row and column copies.
    EXPECT_EQ(Rec(*img, 0, 4), c.expected) << c.name << ": corner copy";
  }
}

TEST(ErrorDiffusion, InkEntersTheError) {
  // Black under a blue ink: each ink pixel has luma 28.05 where the source
  // has 0, so the values only fall and every pixel ends as ink.
  auto img = Uniform(9, 9, kBlack);
  img->PrintSingleColorErrorDiffusion(RGB(0, 0, 255));
  for (int y = 0; y < 9; ++y)
    for (int x = 0; x < 9; ++x) ASSERT_EQ(Rec(*img, x, y), (Bgr{255, 0, 0}));
}

TEST(Halftones, ProgressSteps) {
  struct Case {
    int h;
    int ordered, luma, perChannel;
  };
  // Per height: ordered printers step h times; luma diffusion steps once per row past the first
  // four, per-channel diffusion three times as often, none when h ≤ 4.
  const Case cases[] = {{6, 6, 2, 6}, {9, 9, 5, 15}, {4, 4, 0, 0}, {3, 3, 0, 0}, {0, 0, 0, 0}};
  for (const Case& c : cases) {
    auto img = MakePatternImage(7, c.h);
    EXPECT_EQ(ProgressSteps([&] { img->PrintColorOrdered(kBayer, 4); }), c.ordered) << c.h;
    EXPECT_EQ(ProgressSteps([&] { img->PrintTwoColorOrdered(kBayer, 4, 0, 0); }), c.ordered) << c.h;
    EXPECT_EQ(ProgressSteps([&] { img->PrintMonoErrorDiffusion(); }), c.luma) << c.h;
    EXPECT_EQ(ProgressSteps([&] { img->PrintSingleColorThreeLevel(0); }), c.luma) << c.h;
    EXPECT_EQ(ProgressSteps([&] { img->PrintColorErrorDiffusion(); }), c.perChannel) << c.h;
    EXPECT_EQ(ProgressSteps([&] { img->PrintColorThreeLevel(); }), c.perChannel) << c.h;
  }
  // Too narrow: the rows still run their service.
  auto narrow = MakePatternImage(4, 9);
  // Width 4 leaves no pixel to compute, yet nine rows still give 9 − 4 steps.
  EXPECT_EQ(ProgressSteps([&] { narrow->PrintMonoThreeLevel(); }), 5);
}

TEST(ErrorDiffusion, SmallPicturesCopyTheFrameOnlyInside) {
  for (auto [w, h] : {std::pair{0, 0}, std::pair{1, 1}, std::pair{2, 2}, std::pair{3, 1}, std::pair{1, 3},
                      std::pair{3, 3}, std::pair{4, 4}, std::pair{5, 3}, std::pair{3, 5}, std::pair{4, 9},
                      std::pair{9, 4}, std::pair{0, 6}}) {
    for (const NamedEffect& m : DiffusionMembers()) {
      // Every member is only run over small and empty sizes here, with no values checked.
      auto img = MakePatternImage(w, h);
      m.run(*img);
    }
  }
  // 4 × 4: nothing is diffused; rows and columns 0 and 1 take 2 and 3, and
  // the copies back into 2 and 3 then find those same pixels.
  auto four = MakePatternImage(4, 4);
  four->PrintMonoErrorDiffusion();
  for (int y = 0; y < 4; ++y)
    for (int x = 0; x < 4; ++x)
      EXPECT_EQ(Rec(*four, x, y), Back(*four, x < 2 ? x + 2 : x, y < 2 ? y + 2 : y)) << x << "," << y;
  // 3 × 3: row 0 and column 0 take row 2 and column 2; there is no row 3.
  auto three = MakePatternImage(3, 3);
  // The background still holds the source pattern after the effect, so it serves as the reference.
  auto orig = [&](int x, int y) { return Back(*three, x, y); };
  three->PrintColorThreeLevel();
  for (int y = 0; y < 3; ++y)
    for (int x = 0; x < 3; ++x) EXPECT_EQ(Rec(*three, x, y), orig(x == 0 ? 2 : x, y == 0 ? 2 : y)) << x << "," << y;
}
