// The contour, ink and sketch commands through the command router: each one
// history step with its dialog answered by the test script, its picture the
// chain of effect methods run directly in the order of the chain.
#include <gtest/gtest.h>

#include <QProgressBar>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "effects/ConvolutionKernels.h"
#include "effects/EdgeKernels.h"
#include "frame/LumarcView.h"
#include "platform/core/FrameServices.h"
#include "platform/ui/Dialog.h"
#include "platform/ui/Profile.h"
#include "platform/ui/Script.h"
#include "support/AppFixture.h"

namespace fs = std::filesystem;
using platform::Script;
using testing_support::Bgr;
using testing_support::LayerBytes;
using testing_support::MakeImage;
using testing_support::PixelAt;

namespace {

using Sets = std::vector<std::pair<int, std::string>>;

// What the dialog returns: direction, sensitivity, strength and the three
// lower sliders.
struct Answers {
  int d, s, t, vagueness, brightness, crispness;
};

struct Command {
  int id;
  const char* text;
  int mode;  // -1 the contour command
  Sets sets;
  Answers answers;
  int rangeInHeights;
};

// Each command with answers away from its dialog's opening values where the
// mode has them; colour ink keeps the opening values (two passes, metal
// strength 50, the 7 x 7 kernel of 左上 3/2, levels from 50 to 205).
const Command kCommands[] = {
    {32879, "輪郭を描く", -1, {{1066, "2"}, {1067, "2"}, {1060, "1"}}, {1, 2, 2, 0, 0, 0}, 2},
    {32920, "カラーインク", 0, {}, {0, 3, 2, 2, 30, 50}, 6},
    {32921, "水墨画", 1, {{1066, "2"}, {1188, "1"}, {1068, "1"}, {1069, "50"}, {1070, "20"}}, {5, 2, 2, 1, 50, 20}, 6},
    {32923, "黒インク", 2, {{1060, "1"}, {1068, "0"}, {1070, "200"}}, {1, 3, 2, 0, 30, 200}, 4},
    {32942, "トレース", 3, {{1062, "1"}, {1066, "1"}}, {3, 1, 1, 0, 0, 0}, 4},
    {32943, "色鉛筆", 4, {{1068, "3"}, {1069, "150"}}, {0, 3, 2, 3, 150, 0}, 6},
    {32944, "鉛筆", 5, {{1195, "1"}, {1068, "1"}, {1069, "100"}}, {8, 3, 2, 1, 100, 0}, 7},
    {32945, "ペン", 6, {{1194, "1"}, {1066, "4"}, {1067, "3"}, {1069, "140"}}, {7, 4, 3, 5, 140, 0}, 6},
    {32946, "パステル画", 7, {{1068, "3"}, {1069, "60"}}, {0, 3, 2, 3, 60, 0}, 6},
    {33066, "パステル画", 7, {{1068, "3"}, {1069, "60"}}, {0, 3, 2, 3, 60, 0}, 6},
    {32947, "木炭画", 8, {{1061, "1"}, {1068, "7"}, {1069, "90"}}, {2, 3, 2, 7, 90, 0}, 7},
    {32948, "コンテ画", 9, {{1193, "1"}, {1068, "4"}, {1069, "120"}}, {6, 3, 2, 4, 120, 0}, 6},
};

// The outlines of the dialog's kernel, when there is one.
void Outlines(CRkImage& img, const Answers& a) {
  if (const effects::Kernel* k = effects::EdgeKernelForLayers(a.d, a.s, a.t))
    img.ConvolveInverted(k->data(), k->side, 1);
}

// The chain of a command, run directly on a picture whose record holds the
// picture before the command.
void RunChain(CRkImage& img, int mode, const Answers& a) {
  if (mode < 0) {
    img.CopyRecordToBackground();
    if (const effects::Kernel* k = effects::EdgeKernelForLayers(a.d, a.s, a.t)) img.Convolve(k->data(), k->side, 1);
    img.FreeBackground();
    return;
  }
  if (mode <= 2) {
    img.CopyRecordToOver();
    const effects::Kernel& cone = effects::BlurKernel(5);
    for (int i = 0; i < a.vagueness; ++i) img.ConvolveOver(cone.data(), 11, 472);
    img.CopyOverToBackground();
    img.FreeOver();
    if (mode == 0) {
      img.MetalColor(80 - a.brightness);
    } else {
      img.MetalGray(80 - a.brightness);
    }
    img.CopyRecordToBackground();
    Outlines(img, a);
    img.CopyRecordToBackground();
    if (mode == 2) {
      img.TwoTone(a.crispness);
    } else {
      img.LinearLevels(0.0f, 255.0f, static_cast<float>(a.crispness), 255.0f - static_cast<float>(a.crispness), 0);
    }
    img.FreeBackground();
    return;
  }
  img.CopyRecordToOver();
  img.CopyRecordToBackground();
  Outlines(img, a);
  img.CopyRecordToBackground();
  img.GrayScale();
  img.CopyRecordToMask();
  img.InvertMask();
  img.FillBackground(255, 255, 255);
  img.Compose();
  img.FreeBackground();
  img.FreeOver();
  img.FreeMask();
  if (mode == 3) return;
  img.CopyRecordToBackground();
  if (mode <= 6) {
    // The pressure kernel: -1 around, 14 - p in the centre, divisor 6 - p.
    std::vector<short> k(9, -1);
    k[4] = static_cast<short>(14 - a.vagueness);
    img.Convolve(k.data(), 3, 6 - a.vagueness);
  } else {
    img.SprayScatter(a.vagueness);
  }
  img.CopyRecordToBackground();
  if (mode == 6 || mode == 9) {
    img.TwoTone(a.brightness);
  } else {
    img.LinearLevels(0.0f, 255.0f, static_cast<float>(a.brightness), 255.0f, 0);
  }
  img.FreeBackground();
  if (mode == 5 || mode == 8) {
    img.CopyRecordToBackground();
    img.GrayScale();
    img.FreeBackground();
  }
}

// A new picture holding the record of `img` (and nothing else).
std::unique_ptr<CRkImage> RecordCopy(const CRkImage& img) {
  auto copy = MakeImage(img.width, img.height, [&img](int x, int y) { return PixelAt(img, img.recordPixels, x, y); });
  copy->FreeBackground();
  return copy;
}

}  // namespace

class ContourSketchCommands : public testing_support::AppTest {
 protected:
  void SetPicture(std::unique_ptr<CRkImage> image) { CLumarcDoc::ResetImage(doc().m_pImage, image.release()); }
  CRkImage& image() { return *doc().m_pImage; }

  void RunWith(int id, const Sets& sets) {
    for (const auto& [control, value] : sets) Script::Instance().QueueSet(control, value);
    if (sets.empty()) Script::Instance().QueueModal({});
    ASSERT_TRUE(Run(id)) << id;
  }
  // The command with its dialog handled by `inspect` before OK.
  void RunInspected(int id, std::function<void(platform::Dialog&)> inspect) {
    platform::ModalAnswer answer;
    answer.inspect = std::move(inspect);
    Script::Instance().QueueModal(answer);
    ASSERT_TRUE(Run(id)) << id;
  }
  // The picture after `mode`'s chain, run directly (progress kept off the
  // frame's bar).
  std::vector<BYTE> Expected(const CRkImage& before, int mode, const Answers& a) {
    platform::HeadlessFrame headless;
    platform::ScopedFrame scoped(&headless);
    auto copy = RecordCopy(before);
    RunChain(*copy, mode, a);
    return LayerBytes(*copy, copy->recordPixels);
  }
  QProgressBar* bar() { return frame().BottomBar()->findChild<QProgressBar*>(); }
  std::vector<std::string> ListLines() {
    std::vector<std::string> lines;
    for (int i = 0; i < frame().GetListCount(); ++i) lines.push_back(frame().GetListItemText(i));
    return lines;
  }
};

TEST_F(ContourSketchCommands, EachCommandRecordsItsChainAsOneHistoryStep) {
  constexpr int kWidth = 40, kHeight = 32;
  int step = -1;
  for (const Command& c : kCommands) {
    SetPicture(testing_support::MakePatternImage(kWidth, kHeight, static_cast<unsigned>(c.id)));
    const auto before = LayerBytes(image(), image().recordPixels);
    const auto expected = Expected(image(), c.mode, c.answers);
    RunWith(c.id, c.sets);
    ++step;
    EXPECT_EQ(doc().m_historyPos, step) << c.id;
    EXPECT_EQ(doc().m_historyLast, step) << c.id;
    const std::string file = doc().GetHistoryFileName(step);
    ASSERT_TRUE(fs::exists(file)) << c.id;
    EXPECT_EQ(fs::file_size(file), 8u + CRkImage::StrideOf(kWidth) * kHeight) << c.id;
    EXPECT_EQ(frame().GetListItemText(step), c.text) << c.id;
    EXPECT_TRUE(frame().IsListItemSelected(step)) << c.id;
    EXPECT_EQ(frame().StatusText(), c.text) << c.id;
    EXPECT_EQ(bar()->minimum(), 0);
    EXPECT_EQ(bar()->maximum(), c.rangeInHeights * kHeight) << c.id;
    EXPECT_EQ(platform::GetProfileInt("counter", "temp_file", -9), step);
    EXPECT_TRUE(image().IsBackgroundEmpty()) << c.id;
    EXPECT_TRUE(image().IsOverEmpty()) << c.id;
    EXPECT_TRUE(image().IsMaskEmpty()) << c.id;
    EXPECT_EQ(g_pView->m_displayMode, 4);
    EXPECT_TRUE(frame().IsFrameEnabled());
    const auto after = LayerBytes(image(), image().recordPixels);
    EXPECT_EQ(after, expected) << c.id << " " << c.text;
    EXPECT_NE(after, before) << c.id;
  }
  EXPECT_EQ(frame().GetListCount(), static_cast<int>(std::size(kCommands)));
  // Undo and redo step through the snapshots of the chains.
  const auto last = LayerBytes(image(), image().recordPixels);
  ASSERT_TRUE(Run(32884));
  EXPECT_EQ(doc().m_historyPos, step - 1);
  ASSERT_TRUE(Run(32885));
  EXPECT_EQ(LayerBytes(image(), image().recordPixels), last);
}

TEST_F(ContourSketchCommands, PastelUnderBothIdsIsTheSameStep) {
  for (int id : {32946, 33066}) {
    SetPicture(testing_support::MakePatternImage(36, 30, 4));
    RunWith(id, {{1068, "6"}, {1069, "30"}});
  }
  EXPECT_EQ(ListLines(), (std::vector<std::string>{"パステル画", "パステル画"}));
  CRkImage first;
  ASSERT_TRUE(first.LoadRecordRaw(doc().GetHistoryFileName(0)));
  EXPECT_EQ(LayerBytes(image(), image().recordPixels), LayerBytes(first, first.recordPixels));
}

TEST_F(ContourSketchCommands, CancelChangesNothing) {
  SetPicture(testing_support::MakePatternImage(30, 24));
  const auto before = LayerBytes(image(), image().recordPixels);
  frame().SetStatusText("before");
  frame().SetProgressRange(0, 7);
  for (const Command& c : kCommands) {
    Script::Instance().QueueSet(1066, "1");
    Script::Instance().QueueCancel();
    ASSERT_TRUE(Run(c.id));
  }
  EXPECT_EQ(doc().m_historyPos, -1);
  EXPECT_FALSE(fs::exists(doc().GetHistoryFileName(0)));
  EXPECT_EQ(frame().GetListCount(), 0);
  EXPECT_EQ(frame().StatusText(), "before");
  EXPECT_EQ(bar()->maximum(), 7);
  EXPECT_EQ(LayerBytes(image(), image().recordPixels), before);
  EXPECT_TRUE(image().IsOverEmpty());
  EXPECT_TRUE(image().IsMaskEmpty());
}

TEST_F(ContourSketchCommands, ContourOfAFlatPictureAndOfAStep) {
  SetPicture(MakeImage(21, 17, [](int, int) { return Bgr{30, 140, 230}; }));
  RunWith(32879, {{1066, "5"}, {1067, "5"}, {1195, "1"}});
  for (int y = 0; y < 17; ++y)
    for (int x = 0; x < 21; ++x) ASSERT_EQ(PixelAt(image(), image().recordPixels, x, y), (Bgr{0, 0, 0}));
  // 左 1/1: the left neighbour minus the right one. Light to dark (200 to 80
  // at column 10) lights columns 9 and 10 by 120; dark to light (at column 20)
  // stays black.
  SetPicture(MakeImage(30, 12, [](int x, int) { return x < 10 || x >= 20 ? Bgr{200, 200, 200} : Bgr{80, 80, 80}; }));
  RunWith(32879, {{1066, "1"}, {1062, "1"}});
  for (int x = 1; x < 29; ++x) {
    const int v = x == 9 || x == 10 ? 120 : 0;
    EXPECT_EQ(PixelAt(image(), image().recordPixels, x, 6), (Bgr{v, v, v})) << x;
  }
}

TEST_F(ContourSketchCommands, ValuesWithoutAKernelStillRecordTheStep) {
  // A strength above the sensitivity can only be set by the program now;
  // the hidden centre direction likewise. The contour leaves the picture as
  // it is; trace composes grey 100 through its own inverted grey: (255 x 100
  // + 100 x 155) / 255 = 160.8; colour ink without smoothing shows the metal
  // tone, T[100] = 246 at strength 50: 210, through levels 0..255.
  SetPicture(testing_support::MakePatternImage(26, 22));
  const auto pattern = LayerBytes(image(), image().recordPixels);
  RunInspected(32879, [](platform::Dialog& d) {
    d.ApplyValue(1066, "1");
    d.SetSliderRange(1067, 1, 3);
    d.SetSliderPos(1067, 3);
  });
  EXPECT_EQ(LayerBytes(image(), image().recordPixels), pattern);
  EXPECT_EQ(ListLines(), (std::vector<std::string>{"輪郭を描く"}));
  EXPECT_TRUE(fs::exists(doc().GetHistoryFileName(0)));

  SetPicture(MakeImage(26, 22, [](int, int) { return Bgr{100, 100, 100}; }));
  RunInspected(32942, [](platform::Dialog& d) { d.SetCheck(1187, 1); });
  EXPECT_EQ(PixelAt(image(), image().recordPixels, 13, 11), (Bgr{160, 160, 160}));
  EXPECT_EQ(PixelAt(image(), image().recordPixels, 0, 0), (Bgr{160, 160, 160}));

  SetPicture(MakeImage(26, 22, [](int, int) { return Bgr{100, 100, 100}; }));
  RunInspected(32920, [](platform::Dialog& d) {
    d.SetCheck(1187, 1);
    d.ApplyValue(1068, "0");
    d.ApplyValue(1070, "0");
  });
  EXPECT_EQ(PixelAt(image(), image().recordPixels, 13, 11), (Bgr{210, 210, 210}));
  EXPECT_EQ(ListLines(), (std::vector<std::string>{"輪郭を描く", "トレース", "カラーインク"}));
  EXPECT_EQ(doc().m_historyPos, 2);
}

TEST_F(ContourSketchCommands, PressureOutsideItsRangeSharpensNothing) {
  // Pressure 6 would divide by 6 - 6: the pen then draws the trace through
  // its threshold alone.
  SetPicture(testing_support::MakePatternImage(30, 26, 9));
  std::vector<BYTE> expected;
  {
    platform::HeadlessFrame headless;
    platform::ScopedFrame scoped(&headless);
    auto copy = RecordCopy(image());
    RunChain(*copy, 3, {0, 3, 2, 0, 0, 0});
    copy->CopyRecordToBackground();
    copy->TwoTone(250);
    copy->FreeBackground();
    expected = LayerBytes(*copy, copy->recordPixels);
  }
  RunInspected(32945, [](platform::Dialog& d) {
    d.SetSliderRange(1068, 1, 6);
    d.SetSliderPos(1068, 6);
  });
  EXPECT_EQ(LayerBytes(image(), image().recordPixels), expected);
  EXPECT_EQ(ListLines(), (std::vector<std::string>{"ペン"}));
}

TEST_F(ContourSketchCommands, InkRangesFollowTheSmoothingPasses) {
  struct Case {
    int id;
    const char* vagueness;
    int heights;
  };
  const Case cases[] = {{32920, "0", 4}, {32921, "0", 5}, {32923, "0", 4}, {32920, "5", 9}, {32921, "5", 10}};
  for (const Case& c : cases) {
    SetPicture(testing_support::MakePatternImage(20, 24));
    RunWith(c.id, {{1068, c.vagueness}});
    EXPECT_EQ(bar()->maximum(), c.heights * 24) << c.id << " " << c.vagueness;
  }
}

TEST_F(ContourSketchCommands, FlatPicturesBecomeWhiteSketches) {
  // The outlines of a flat picture are white, so the mask is 0 and the white
  // paper wins; sharpening, scattering, levels and thresholds keep white.
  for (int id : {32942, 32943, 32944, 32945, 32946, 32947, 32948}) {
    SetPicture(MakeImage(18, 15, [](int, int) { return Bgr{40, 120, 210}; }));
    RunWith(id, {{1066, "5"}, {1067, "5"}});
    for (int y = 0; y < 15; ++y)
      for (int x = 0; x < 18; ++x) ASSERT_EQ(PixelAt(image(), image().recordPixels, x, y), (Bgr{255, 255, 255})) << id;
  }
}

TEST_F(ContourSketchCommands, WithoutAPictureTheCommandsAreDisabledAndDoNothing) {
  for (const Command& c : kCommands) EXPECT_FALSE(Enabled(c.id)) << c.id;
  // Sent regardless of the update rule: the ink and sketch handlers return
  // before their dialog; the contour command, which makes no test of its
  // own, opens its dialog and records nothing.
  auto& router = platform::CommandRouter::Instance();
  for (const Command& c : kCommands)
    if (c.mode >= 0) {
      EXPECT_TRUE(router.ExecuteUnchecked(c.id));
    }
  Script::Instance().QueueModal({});
  EXPECT_TRUE(router.ExecuteUnchecked(32879));
  EXPECT_EQ(doc().m_historyPos, -1);
  EXPECT_EQ(frame().GetListCount(), 0);
  SetPicture(testing_support::MakePatternImage(8, 8));
  for (const Command& c : kCommands) EXPECT_TRUE(Enabled(c.id)) << c.id;
  doc().m_compositeMode = 1;
  for (const Command& c : kCommands) EXPECT_FALSE(Enabled(c.id)) << c.id;
  doc().m_compositeMode = 0;
}
