// The mosaic commands through the command router: chocolate bar, cylinder,
// crystal, circles, beads and the two weaves, each one history step with its
// dialog answered by the test script, its result that of the effect method
// with the dialog's values (light as a double, shade in tenths or, for the
// two knit weaves, in 255ths).
#include <gtest/gtest.h>

#include <QProgressBar>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "frame/LumarcView.h"
#include "platform/core/FrameServices.h"
#include "platform/ui/Script.h"
#include "support/AppFixture.h"

namespace fs = std::filesystem;
using platform::Script;
using testing_support::LayerBytes;

namespace {

using Sets = std::vector<std::pair<int, std::string>>;
using Effect = std::function<void(CRkImage&)>;

// One command run: the name labels failures, the id goes to the router, the sets are control and
// value pairs queued in order as dialog answers, the text must show in the history list and status
// bar, and the progress bar's maximum must be rangeInHeights times the picture height.
struct Case {
  const char* name;
  int id;
  Sets sets;
  const char* text;
  int rangeInHeights;
  Effect effect;  // what the step must have run
};

// The history file is checked at eight bytes more than one layer of StrideOf(kW) rows times kH.
constexpr int kW = 41, kH = 33;

// Seed 11 gives the same pattern on every call, so the command and Expected start from identical
// pixels.
std::unique_ptr<CRkImage> Picture() { return testing_support::MakePatternImage(kW, kH, 11); }

// The picture after `effect`, run as the history step runs it: the record
// copied into the background, the effect, the background freed.
std::vector<BYTE> Expected(const Effect& effect) {
  // Away from the application's frame, which the test looks at.
  platform::HeadlessFrame headless;
  // The scope lasts until Expected returns, so the direct effect's progress and status go to the
  // headless frame rather than the bar and text the test checks afterward.
  platform::ScopedFrame scoped(&headless);
  auto img = Picture();
  img->CopyRecordToBackground();
  effect(*img);
  // Freeing after the effect leaves the background empty, as the command path must leave it
  // (checked further down); only the record layer is compared.
  img->FreeBackground();
  return LayerBytes(*img, img->recordPixels);
}

const std::vector<Case>& Cases() {
  // Controls a case leaves unset keep the dialog's values: "chocolate, columns" sets only 1060,
  // 1066, 1067 and 1070, so the 4, 50 and 50 in its call come from the dialog.
  static const std::vector<Case> cases = {
      // Releasing a block size bounds the depth by half the smaller side, so
      // the depth is set last. "陰陽" -255 is both the light and the dark.
      {"chocolate, rows",
       32858,
       {{1066, "12"}, {1067, "9"}, {1068, "3"}, {1069, "-255"}, {1070, "2"}},
       "板チョコ",
       2,
       [](CRkImage& i) { i.MosaicChocolateHorizontalFeed(12, 9, 3, -255, -255, 2); }},
      {"chocolate, columns",
       32858,
       {{1060, "1"}, {1066, "8"}, {1067, "10"}, {1070, "3"}},
       "板チョコ",
       2,
       [](CRkImage& i) { i.MosaicChocolateVerticalFeed(8, 10, 4, 50, 50, 3); }},
      {"cylinder, rows, along",
       32861,
       {{1066, "9"}, {1067, "7"}, {1068, "30"}, {1069, "123"}, {1070, "2"}},
       "円筒",
       2,
       [](CRkImage& i) { i.MosaicCylinderHorizontalFeed(9, 7, 30.0, 123 * 0.1, false, 2); }},
      {"cylinder, columns, across",
       32861,
       {{1060, "1"}, {1073, "1"}, {1066, "6"}, {1067, "11"}, {1070, "3"}},
       "円筒",
       2,
       [](CRkImage& i) { i.MosaicCylinderVerticalFeed(6, 11, 100.0, 50 * 0.1, true, 3); }},
      {"crystal, upward",
       32862,
       {{1066, "4"}, {1068, "37"}},
       "結晶",
       2,
       [](CRkImage& i) { i.MosaicCrystalUp(4, 100.0, 37 * 0.1); }},
      {"crystal, downward",
       32862,
       {{1061, "1"}, {1066, "5"}, {1067, "0"}, {1068, "255"}},
       "結晶",
       2,
       [](CRkImage& i) { i.MosaicCrystalDown(5, 0.0, 255 * 0.1); }},
      {"circles", 32860, {{1066, "4"}, {1067, "2"}}, "円形", 3, [](CRkImage& i) { i.MosaicCircles(4, 2); }},
      {"beads, single",
       32859,
       {{1066, "5"}, {1068, "33"}, {1069, "2"}},
       "ビーズ",
       2,
       [](CRkImage& i) { i.MosaicBeadsSingle(5, 100.0, 33 * 0.1, 2); }},
      {"beads, double",
       32859,
       {{1060, "1"}, {1066, "4"}, {1067, "20"}},
       "ビーズ",
       2,
       [](CRkImage& i) { i.MosaicBeadsDouble(4, 20.0, 100 * 0.1, 0); }},
      {"diagonal weave, 球面",
       32863,
       {{1066, "4"}, {1073, "1"}},
       "斜め組織",
       2,
       [](CRkImage& i) { i.MosaicWeaveDiagonal(4, 100.0, 100 * 0.1, 11); }},
      {"cross weave, 編目１ at 255: shade 1",
       32864,
       {{1066, "3"}, {1059, "1"}, {1068, "255"}},
       "縦横組織",
       2,
       [](CRkImage& i) { i.MosaicWeaveCross(3, 100.0, 1.0, 1); }},
      {"cross weave, 右から at 255: shade 25.5",
       32864,
       {{1066, "3"}, {1068, "255"}},
       "縦横組織",
       2,
       [](CRkImage& i) { i.MosaicWeaveCross(3, 100.0, 25.5, 5); }},
  };
  // Built once on first call; the lambdas capture nothing, so the static vector can be shared by
  // every test.
  return cases;
}

}  // namespace

class MosaicCommands : public testing_support::AppTest {
 protected:
  // release leaves the unique_ptr empty, so the image is not deleted when this function's
  // parameter goes out of scope.
  void SetPicture(std::unique_ptr<CRkImage> image) { CLumarcDoc::ResetImage(doc().m_pImage, image.release()); }
  CRkImage& image() { return *doc().m_pImage; }
  // Answers are queued in the order given, which matters where one control bounds another, as the
  // chocolate cases' depth shows.
  void RunWith(int id, const Sets& sets) {
    for (const auto& [control, value] : sets) Script::Instance().QueueSet(control, value);
    // With no answers, an empty modal entry is still queued, so the dialog closes with its opening
    // values.
    if (sets.empty()) Script::Instance().QueueModal({});
    // An ASSERT inside a void helper ends only the helper; the calling test records the failure
    // and goes on.
    ASSERT_TRUE(Run(id)) << id;
  }
  // Takes the first QProgressBar found among the bottom bar's children.
  QProgressBar* bar() { return frame().BottomBar()->findChild<QProgressBar*>(); }
};

TEST_F(MosaicCommands, EachRunsItsEffectAsOneHistoryStep) {
  const auto picture = Picture();
  const std::vector<BYTE> original = LayerBytes(*picture, picture->recordPixels);
  for (const Case& c : Cases()) {
    SetPicture(Picture());
    // History grows across the loop, since SetPicture adds no step; each run must add exactly one
    // at the next position.
    const int step = doc().m_historyPos + 1;
    RunWith(c.id, c.sets);
    const std::vector<BYTE> expected = Expected(c.effect);
    // Guards against an effect that changes nothing, which would let the comparison below pass
    // trivially.
    EXPECT_NE(expected, original) << c.name << ": the effect shows";
    EXPECT_EQ(LayerBytes(image(), image().recordPixels), expected) << c.name;
    EXPECT_EQ(doc().m_historyPos, step) << c.name;
    const std::string file = doc().GetHistoryFileName(step);
    ASSERT_TRUE(fs::exists(file)) << c.name;
    EXPECT_EQ(fs::file_size(file), 8u + CRkImage::StrideOf(kW) * kH);
    EXPECT_EQ(frame().GetListItemText(step), c.text) << c.name;
    EXPECT_TRUE(frame().IsListItemSelected(step));
    EXPECT_EQ(frame().StatusText(), c.text);
    EXPECT_EQ(bar()->minimum(), 0);
    // The maximum is a multiple of the height: circles give 3 × 33 = 99, the other cases 2 × 33 =
    // 66.
    EXPECT_EQ(bar()->maximum(), c.rangeInHeights * kH) << c.name;
    EXPECT_TRUE(image().IsBackgroundEmpty()) << c.name;
    EXPECT_TRUE(frame().IsFrameEnabled());
  }
  // The last step undone shows the one before it.
  const std::vector<BYTE> last = LayerBytes(image(), image().recordPixels);
  // Undo shows the previous step's result, the second-to-last case, because each case was run on a
  // fresh copy of the same picture.
  ASSERT_TRUE(Run(32884));
  EXPECT_EQ(LayerBytes(image(), image().recordPixels), Expected(Cases()[Cases().size() - 2].effect));
  // Redo brings back the last case's picture.
  ASSERT_TRUE(Run(32885));
  EXPECT_EQ(LayerBytes(image(), image().recordPixels), last);
}

TEST_F(MosaicCommands, WeaveTypeButtonsAndTheirShadeFactors) {
  // The type number each button gives the effect, in the buttons' order,
  // and the factor of the shade slider: 1/255 for the two knits.
  struct Button {
    int id;
    int type;
    bool knit;
  };
  // The type each button passes to the effect; only 1059 and 1188 mark a knit, whose shade is
  // scaled by 1/255.
  const Button buttons[12] = {{1187, 5, false}, {1062, 4, false}, {1195, 10, false}, {1072, 9, false},
                              {1060, 2, false}, {1061, 3, false}, {1193, 7, false},  {1194, 8, false},
                              {1059, 1, true},  {1188, 6, true},  {1073, 11, false}, {1075, 12, false}};
  for (bool diagonal : {false, true}) {
    for (const Button& b : buttons) {
      SetPicture(Picture());
      // Same size 3, light 40 and shade 90 for every button, so only the type and the shade factor
      // vary between runs.
      RunWith(diagonal ? 32863 : 32864, {{1066, "3"}, {1067, "40"}, {1068, "90"}, {b.id, "1"}});
      // Knits get 90 / 255 ≈ 0.353; the others get 90 × 0.1 = 9.0.
      const double shade = b.knit ? 90 * (1.0 / 255) : 90 * 0.1;
      const auto expected = Expected([&](CRkImage& i) {
        diagonal ? i.MosaicWeaveDiagonal(3, 40.0, shade, b.type) : i.MosaicWeaveCross(3, 40.0, shade, b.type);
      });
      EXPECT_EQ(LayerBytes(image(), image().recordPixels), expected) << diagonal << " " << b.id;
    }
  }
}

TEST_F(MosaicCommands, DialogDefaultsReachTheEffects) {
  // OK without touching anything.
  struct Defaults {
    int id;
    Effect effect;
  };
  // Each call carries the dialog's opening values; a weave with no button chosen runs type 5.
  const Defaults cases[] = {
      {32858, [](CRkImage& i) { i.MosaicChocolateHorizontalFeed(50, 40, 10, 50, 50, 1); }},
      {32861, [](CRkImage& i) { i.MosaicCylinderHorizontalFeed(100, 50, 100.0, 50 * 0.1, false, 1); }},
      {32862, [](CRkImage& i) { i.MosaicCrystalUp(10, 100.0, 100 * 0.1); }},
      {32860, [](CRkImage& i) { i.MosaicCircles(10, 0); }},
      {32859, [](CRkImage& i) { i.MosaicBeadsSingle(10, 100.0, 100 * 0.1, 0); }},
      {32863, [](CRkImage& i) { i.MosaicWeaveDiagonal(10, 100.0, 100 * 0.1, 5); }},
      {32864, [](CRkImage& i) { i.MosaicWeaveCross(10, 100.0, 100 * 0.1, 5); }},
  };
  for (const Defaults& c : cases) {
    SetPicture(Picture());
    // Empty sets make RunWith queue an empty modal entry, which accepts the dialog untouched.
    RunWith(c.id, {});
    EXPECT_EQ(LayerBytes(image(), image().recordPixels), Expected(c.effect)) << c.id;
  }
}

TEST_F(MosaicCommands, CancelChangesNothing) {
  SetPicture(Picture());
  const auto before = LayerBytes(image(), image().recordPixels);
  const auto background = LayerBytes(image(), image().backPixels);
  frame().SetStatusText("before");
  frame().SetProgressRange(0, 7);
  // A value is changed before cancelling, so the test also shows that a changed control does not
  // carry through to the picture.
  for (int id : {32858, 32861, 32862, 32860, 32859, 32863, 32864}) {
    Script::Instance().QueueSet(1066, "5");
    Script::Instance().QueueCancel();
    ASSERT_TRUE(Run(id));
  }
  // Minus one for both position and last means no history step was recorded.
  EXPECT_EQ(doc().m_historyPos, -1);
  EXPECT_EQ(doc().m_historyLast, -1);
  EXPECT_FALSE(fs::exists(doc().GetHistoryFileName(0)));
  EXPECT_EQ(frame().GetListCount(), 0);
  EXPECT_EQ(frame().StatusText(), "before");
  // The range set before the loop survives, so a cancelled command leaves the progress bar alone.
  EXPECT_EQ(bar()->maximum(), 7);
  EXPECT_EQ(LayerBytes(image(), image().recordPixels), before);
  // The background layer is compared as well as the record.
  EXPECT_EQ(LayerBytes(image(), image().backPixels), background);
}

TEST_F(MosaicCommands, OfferedOnlyWithAPictureOutsideCompositeMode) {
  const int ids[] = {32858, 32861, 32862, 32860, 32859, 32863, 32864};
  // With no picture loaded, every mosaic command is disabled.
  for (int id : ids) EXPECT_FALSE(Enabled(id)) << id;
  SetPicture(Picture());
  for (int id : ids) EXPECT_TRUE(Enabled(id)) << id;
  doc().m_compositeMode = 1;
  for (int id : ids) EXPECT_FALSE(Enabled(id)) << id;
  // Clearing composite mode restores the document's state after the checks.
  doc().m_compositeMode = 0;
}
