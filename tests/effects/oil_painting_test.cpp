#include <gtest/gtest.h>

#include <vector>

#include "effects/EffectsTestUtil.h"

using effects_test::Back;
using effects_test::Grey;
using effects_test::Rec;
using effects_test::RunCounted;
using effects_test::Uniform;
using testing_support::Bgr;
using testing_support::LayerBytes;
using testing_support::MakeImage;
using testing_support::MakePatternImage;

namespace {

// A 3 x 3 picture from nine greys in slot order (bottom row first).
std::unique_ptr<CRkImage> Window(const std::vector<int>& greys) {
  return MakeImage(3, 3, [&](int x, int y) { return Grey(greys[y * 3 + x]); });
}

// The window rule read literally: slots in order, each counting the later
// slots of its level; the first slot with the largest count wins when that
// count is above 0. Only for pictures at least 2r + 1 in both directions.
std::vector<BYTE> Literal(const CRkImage& img, int r, int q) {
  std::vector<BYTE> out(img.LayerSize(), 0);
  const int side = 2 * r + 1;
  for (int y = 0; y < img.height; ++y) {
    for (int x = 0; x < img.width; ++x) {
      std::vector<Bgr> colour;
      std::vector<int> level;
      for (int dy = -r; dy <= r; ++dy) {
        for (int dx = -r; dx <= r; ++dx) {
          int sx = x + dx, sy = y + dy;
          if (sx < 0 || sx >= img.width) sx = x - dx;
          if (sy < 0 || sy >= img.height) sy = y - dy;
          const Bgr p = Back(img, sx, sy);
          colour.push_back(p);
          level.push_back(static_cast<int>(0.59 * p.g + 0.30 * p.r + 0.11 * p.b) / q);
        }
      }
      int best = 0, bestCount = -1;
      for (int i = 0; i < side * side; ++i) {
        int count = 0;
        for (int j = i + 1; j < side * side; ++j) count += level[j] == level[i];
        if (count > bestCount) {
          bestCount = count;
          best = i;
        }
      }
      const Bgr c = bestCount > 0 ? colour[best] : Back(img, x, y);
      BYTE* p = out.data() + img.Stride() * y + 3 * x;
      p[0] = static_cast<BYTE>(c.b);
      p[1] = static_cast<BYTE>(c.g);
      p[2] = static_cast<BYTE>(c.r);
    }
  }
  return out;
}

}  // namespace

TEST(OilPainting, MostFrequentLevelWinsWithItsFirstOccurrence) {
  // Greys 10 L + 3 .. 10 L + 7 all have level L at roughness 10.
  struct Case {
    const char* what;
    std::vector<int> greys;
    int roughness;
    int expected;
  };
  const Case cases[] = {
      // Levels 10 (slots 0, 6) and 15 (slots 1, 5) both twice: the earlier
      // first slot wins, with its own colour, not the centre's.
      {"tie", {103, 153, 33, 53, 73, 156, 106, 203, 223}, 10, 103},
      // Level 15 three times beats level 10 twice although 10 comes first.
      {"majority", {103, 153, 33, 53, 73, 156, 106, 203, 158}, 10, 153},
      // Nine different levels: the pixel keeps itself.
      {"distinct", {5, 35, 65, 95, 125, 155, 185, 215, 245}, 1, 125},
  };
  for (const Case& c : cases) {
    auto img = Window(c.greys);
    img->OilPainting(1, c.roughness);
    EXPECT_EQ(Rec(*img, 1, 1), Grey(c.expected)) << c.what;
  }
}

TEST(OilPainting, TapsOutsideAreMirroredThroughTheCentrePixel) {
  // All 25 greys differ. At (1, 2) with radius 2 the column tap -2 falls at
  // -1 and is mirrored to 1 + 2 = 3, so column 3 appears twice in every row
  // of the window; the first repeated slot is the bottom-left tap, (3, 0).
  auto img = MakeImage(5, 5, [](int x, int y) { return Grey(10 * (y * 5 + x) + 5); });
  img->OilPainting(2, 1);
  EXPECT_EQ(Rec(*img, 1, 2), Back(*img, 3, 0));

  // At (0, 0) with radius 1 the taps (-1, -1), (1, -1) and (1, 1) all read
  // (1, 1), and (-1, 1) as well: (1, 1) occurs four times from slot 0 on.
  auto small = Window({5, 35, 65, 95, 125, 155, 185, 215, 245});
  small->OilPainting(1, 1);
  EXPECT_EQ(Rec(*small, 0, 0), Grey(125));
}

TEST(OilPainting, AgreesWithTheWindowRuleReadLiterally) {
  for (int r : {1, 2, 3}) {
    for (int q : {1, 7, 50}) {
      auto img = MakePatternImage(12, 10, 5);
      img->OilPainting(r, q);
      EXPECT_EQ(LayerBytes(*img, img->recordPixels), Literal(*img, r, q)) << "r " << r << " q " << q;
    }
  }
}

TEST(OilPainting, UniformPictureUnchangedAndThreeStepsPerRow) {
  auto img = Uniform(9, 8, Bgr{12, 200, 77});
  img->recordPixels.reset();
  const platform::HeadlessFrame frame = RunCounted([&] { img->OilPainting(2, 10); });
  EXPECT_EQ(LayerBytes(*img, img->recordPixels), LayerBytes(*img, img->backPixels));
  EXPECT_EQ(frame.pos, 24);
  EXPECT_EQ(frame.waitDepth, 0);
}

TEST(OilPainting, PicturesSmallerThanTheWindowStayInside) {
  struct Case {
    int w, h, r;
  };
  const Case cases[] = {{1, 1, 1}, {1, 1, 5}, {2, 5, 3}, {3, 1, 1}, {4, 2, 5}, {6, 3, 2}, {0, 0, 1}};
  for (const Case& c : cases) {
    auto img = MakePatternImage(c.w, c.h);
    img->recordPixels.reset();
    img->OilPainting(c.r, 1);
    // Every pixel is written with some pixel of the picture.
    for (int y = 0; y < c.h; ++y) {
      for (int x = 0; x < c.w; ++x) {
        const Bgr got = Rec(*img, x, y);
        bool found = false;
        for (int sy = 0; sy < c.h; ++sy)
          for (int sx = 0; sx < c.w; ++sx) found = found || got == Back(*img, sx, sy);
        EXPECT_TRUE(found) << c.w << "x" << c.h << " r" << c.r << " at " << x << "," << y;
      }
    }
  }
  auto one = MakePatternImage(1, 1);
  one->OilPainting(3, 0);
  one->OilPainting(-2, -5);
  EXPECT_EQ(Rec(*one, 0, 0), Back(*one, 0, 0));
}
