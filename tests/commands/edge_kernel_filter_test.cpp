// The two links of the ink and sketch chains: the inverted edge-kernel
// filter and the ink smoothing, read from a sketch dialog after OK.
#include <gtest/gtest.h>

#include "commands/SketchCommands.h"
#include "dialogs/SketchDlg.h"
#include "effects/ConvolutionKernels.h"
#include "platform/core/FrameServices.h"
#include "support/TestSupport.h"

using testing_support::Bgr;
using testing_support::LayerBytes;
using testing_support::MakeImage;
using testing_support::MakePatternImage;
using testing_support::PixelAt;

namespace {

struct Edge {
  int direction, sensitivity, strength;
};

CSketchDlg& Answers(CSketchDlg& d, Edge e, int vagueness = 0) {
  d.m_direction = e.direction;
  d.m_sensitivity = e.sensitivity;
  d.m_strength = e.strength;
  d.m_vagueness = vagueness;
  return d;
}

class EdgeKernelFilter : public testing::Test {
 protected:
  platform::HeadlessFrame frame_;
  platform::ScopedFrame scoped_{&frame_};
  CSketchDlg dialog_;
};

}  // namespace

TEST_F(EdgeKernelFilter, UpperLeftDarkensBelowRightOfABrightPixelOnly) {
  // 200 among 50s at (4, buffer row 4). On screen the pixel below and to the
  // right, (5, row 3), has it as its upper-left neighbour: 255 - 150. The
  // pixel above and to the left has it as its lower-right neighbour: -150,
  // white; flat places are white.
  auto img = MakeImage(9, 9, [](int x, int y) { return x == 4 && y == 4 ? Bgr{200, 200, 200} : Bgr{50, 50, 50}; });
  commands::ApplyEdgeKernelInverted(*img, Answers(dialog_, {0, 1, 1}));
  EXPECT_EQ(PixelAt(*img, img->recordPixels, 5, 3), (Bgr{105, 105, 105}));
  EXPECT_EQ(PixelAt(*img, img->recordPixels, 3, 5), (Bgr{255, 255, 255}));
  EXPECT_EQ(PixelAt(*img, img->recordPixels, 4, 4), (Bgr{255, 255, 255}));
  EXPECT_EQ(PixelAt(*img, img->recordPixels, 7, 1), (Bgr{255, 255, 255}));
}

TEST_F(EdgeKernelFilter, EveryKernelWhitensAFlatPicture) {
  for (int d : {0, 1, 2, 3, 5, 6, 7, 8})
    for (int s = 1; s <= 5; ++s)
      for (int t = 1; t <= s; ++t) {
        auto img = MakeImage(14, 13, [](int, int) { return Bgr{20, 90, 160}; });
        commands::ApplyEdgeKernelInverted(*img, Answers(dialog_, {d, s, t}));
        for (int y = 0; y < 13; ++y)
          for (int x = 0; x < 14; ++x)
            ASSERT_EQ(PixelAt(*img, img->recordPixels, x, y), (Bgr{255, 255, 255})) << d << " " << s << "/" << t;
      }
}

TEST_F(EdgeKernelFilter, ValuesWithoutAKernelTouchNoLayer) {
  const Edge none[] = {{4, 3, 2}, {-1, 3, 2}, {9, 3, 2}, {0, 1, 3}, {0, 3, 0}, {0, 0, 0}, {2, 6, 1}};
  for (const Edge& e : none) {
    auto img = MakePatternImage(16, 12);
    // The result differs from the background, so a convolution would show.
    testing_support::SetPixel(*img, img->recordPixels, 3, 3, Bgr{1, 2, 3});
    const auto record = LayerBytes(*img, img->recordPixels);
    const auto background = LayerBytes(*img, img->backPixels);
    commands::ApplyEdgeKernelInverted(*img, Answers(dialog_, e));
    EXPECT_EQ(LayerBytes(*img, img->recordPixels), record) << e.direction << " " << e.sensitivity << "/" << e.strength;
    EXPECT_EQ(LayerBytes(*img, img->backPixels), background);
    EXPECT_EQ(frame_.pos, 0) << "no pass ran";
  }
}

TEST_F(EdgeKernelFilter, SmoothingRunsOnePassPerUnitOfVagueness) {
  // Each in-place pass of the 11 x 11 cone steps once per inner row: 20 of a
  // 30-row overlay. Vagueness 0, or outside 1..5, leaves the overlay alone.
  struct Case {
    int vagueness, passes;
  };
  const Case cases[] = {{0, 0}, {1, 1}, {2, 2}, {5, 5}, {6, 0}, {-1, 0}};
  for (const Case& c : cases) {
    auto img = MakePatternImage(24, 30);
    img->CopyRecordToOver();
    const auto over = LayerBytes(*img, img->overPixels);
    frame_.pos = 0;
    commands::SmoothForInk(*img, Answers(dialog_, {0, 3, 2}, c.vagueness));
    EXPECT_EQ(frame_.pos, c.passes * 20) << c.vagueness;
    if (c.passes == 0) {
      EXPECT_EQ(LayerBytes(*img, img->overPixels), over) << c.vagueness;
    }
    // The same passes by hand.
    auto expected = MakePatternImage(24, 30);
    expected->CopyRecordToOver();
    const effects::Kernel& cone = effects::BlurKernel(5);
    for (int i = 0; i < c.passes; ++i) expected->ConvolveOver(cone.data(), 11, 472);
    EXPECT_EQ(LayerBytes(*img, img->overPixels), LayerBytes(*expected, expected->overPixels)) << c.vagueness;
  }
  // A flat overlay stays as it is.
  auto flat = MakeImage(30, 30, [](int, int) { return Bgr{33, 99, 201}; });
  flat->CopyRecordToOver();
  const auto before = LayerBytes(*flat, flat->overPixels);
  commands::SmoothForInk(*flat, Answers(dialog_, {0, 3, 2}, 5));
  EXPECT_EQ(LayerBytes(*flat, flat->overPixels), before);
}
