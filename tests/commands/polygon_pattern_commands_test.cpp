// The polygon mosaic and pattern commands through the command router: each
// one history step with its dialog answered by the test script, its result
// that of the effect method with the dialog's values. The disc and sphere
// patterns take the radius over the spacing as a real ratio and the
// background colour stored in the profile; the honeycombs take the radius
// as the spacing, the ratio 1.1 and the light in the centre.
#include <gtest/gtest.h>

#include <QProgressBar>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "platform/core/FrameServices.h"
#include "platform/ui/Profile.h"
#include "platform/ui/Script.h"
#include "support/AppFixture.h"

namespace fs = std::filesystem;
using platform::Script;
using testing_support::LayerBytes;

namespace {

using Sets = std::vector<std::pair<int, std::string>>;
using Effect = std::function<void(CRkImage&)>;

// One command run: name labels failures, sets are control and value pairs the script types into
// the dialog before OK, text is the expected history item and status line, and effect is the
// direct call whose pixels the step must reproduce.
struct Case {
  const char* name;
  int id;
  Sets sets;
  const char* text;
  Effect effect;
};

// The progress bar of every case is expected to end at 2 x kH = 72.
constexpr int kW = 47, kH = 36;
// The background colour in the profile: red 12, green 34, blue 56.
constexpr COLORREF kBack = RGB(12, 34, 56);

// Every call builds a new 47 x 36 pattern picture from the same arguments, so the document's input
// and the one given to Expected start with equal pixels.
std::unique_ptr<CRkImage> Picture() { return testing_support::MakePatternImage(kW, kH, 13); }

// Runs the effect the way a history step leaves it: the record is copied to the background first,
// the effect runs, and the background is freed, so only recordPixels carries the result.
std::vector<BYTE> Expected(const Effect& effect) {
  // Away from the application's frame, which the test looks at.
  platform::HeadlessFrame headless;
  platform::ScopedFrame scoped(&headless);
  auto img = Picture();
  img->CopyRecordToBackground();
  effect(*img);
  img->FreeBackground();
  return LayerBytes(*img, img->recordPixels);
}

const std::vector<Case>& Cases() {
  // Built once, on the first call. Where sets leave a slider alone the dialog's starting value is
  // used: the first disc case gets spacing 20 and radius 16, so the ratio is 16 / 20 = 0.8; the
  // second 4 / 25 = 0.16; the spheres 9 / 12 = 0.75; the raised pattern 9 / 10 = 0.9 with no
  // colour.
  static const std::vector<Case> cases = {
      {"triangles", 32957, {{1066, "7"}}, "正三角形", [](CRkImage& i) { i.TileTriangles(7); }},
      {"rhombi", 32958, {{1066, "9"}}, "ひし形", [](CRkImage& i) { i.TileDiamonds(9); }},
      {"hexagons", 32959, {{1066, "6"}}, "正六角形", [](CRkImage& i) { i.TileHexagons(6); }},
      {"discs, spacing 20, radius 16: ratio 0.8",
       32960,
       {},
       "円板",
       [](CRkImage& i) { i.PatternDiscs(20, 0.8, 12, 34, 56); }},
      {"discs, spacing 25, radius 4: ratio 0.16",
       32960,
       {{1066, "25"}, {1067, "4"}},
       "円板",
       [](CRkImage& i) { i.PatternDiscs(25, 0.16, 12, 34, 56); }},
      // The shade goes before the brightness.
      {"spheres",
       32961,
       {{1066, "12"}, {1067, "9"}, {1068, "40"}, {1069, "3"}, {1070, "4"}},
       "球",
       [](CRkImage& i) { i.PatternSpheres(12, 3, 40, 9.0 / 12, 12, 34, 56, 4); }},
      {"textured spheres",
       32963,
       {{1066, "12"}, {1067, "9"}, {1068, "40"}, {1069, "3"}, {1070, "6"}},
       "柄入りの球",
       [](CRkImage& i) { i.PatternSpheresTextured(12, 3, 40, 9.0 / 12, 12, 34, 56, 6); }},
      {"raised: no colour, no light",
       32962,
       {{1066, "10"}, {1067, "9"}, {1068, "20"}, {1069, "6"}},
       "丸く盛上げる",
       [](CRkImage& i) { i.PatternRaised(10, 6, 20, 0.9); }},
      {"textured discs",
       32964,
       {{1066, "10"}, {1067, "7"}},
       "柄入りの円板",
       [](CRkImage& i) { i.PatternDiscsTextured(10, 7.0 / 10, 12, 34, 56); }},
      // Whatever the hidden spacing and light position hold.
      {"honeycomb",
       32965,
       {{1066, "50"}, {1067, "9"}, {1070, "3"}},
       "蜂の巣",
       [](CRkImage& i) { i.PatternSpheres(9, 5, 50, 1.1, 12, 34, 56, 0); }},
      {"textured honeycomb",
       32966,
       {{1067, "8"}, {1069, "2"}},
       "柄入りの蜂の巣",
       [](CRkImage& i) { i.PatternSpheresTextured(8, 2, 50, 1.1, 12, 34, 56, 0); }},
  };
  return cases;
}


}  // namespace

class PolygonPatternCommands : public testing_support::AppTest {
 protected:
  // Writes kBack before each test so the disc, sphere and honeycomb effects get red 12, green 34,
  // blue 56 unless the dialog picks another colour.
  void SetUp() override {
    AppTest::SetUp();
    platform::WriteProfileInt("color", "CircleNew", static_cast<int>(kBack));
  }
  // The document takes ownership of the released picture.
  void SetPicture(std::unique_ptr<CRkImage> image) { CLumarcDoc::ResetImage(doc().m_pImage, image.release()); }
  CRkImage& image() { return *doc().m_pImage; }
  // Queues the sets in order; with none, an empty modal answer is queued instead, so the dialog is
  // accepted with its own starting values.
  void RunWith(int id, const Sets& sets) {
    for (const auto& [control, value] : sets) Script::Instance().QueueSet(control, value);
    if (sets.empty()) Script::Instance().QueueModal({});
    ASSERT_TRUE(Run(id)) << id;
  }
  QProgressBar* bar() { return frame().BottomBar()->findChild<QProgressBar*>(); }
};

TEST_F(PolygonPatternCommands, EachRunsItsEffectAsOneHistoryStep) {
  const auto picture = Picture();
  const std::vector<BYTE> original = LayerBytes(*picture, picture->recordPixels);
  for (const Case& c : Cases()) {
    SetPicture(Picture());
    // SetPicture does not reset the history, so each case adds the next step after those of the
    // earlier cases.
    const int step = doc().m_historyPos + 1;
    RunWith(c.id, c.sets);
    const std::vector<BYTE> expected = Expected(c.effect);
    EXPECT_NE(expected, original) << c.name << ": the effect shows";
    EXPECT_EQ(LayerBytes(image(), image().recordPixels), expected) << c.name;
    EXPECT_EQ(doc().m_historyPos, step) << c.name;
    ASSERT_TRUE(fs::exists(doc().GetHistoryFileName(step))) << c.name;
    EXPECT_EQ(frame().GetListItemText(step), c.text) << c.name;
    EXPECT_TRUE(frame().IsListItemSelected(step));
    EXPECT_EQ(frame().StatusText(), c.text);
    EXPECT_EQ(bar()->minimum(), 0);
    // Every pattern and mosaic sets the range to twice the height.
    EXPECT_EQ(bar()->maximum(), 2 * kH) << c.name;
    EXPECT_TRUE(image().IsBackgroundEmpty()) << c.name;
    EXPECT_TRUE(frame().IsFrameEnabled());
  }
  // Eleven cases, eleven list items: no case replaced or dropped an earlier step.
  EXPECT_EQ(frame().GetListCount(), static_cast<int>(Cases().size()));
}

TEST_F(PolygonPatternCommands, AColourChosenInTheDialogIsTheOnePassed) {
  SetPicture(Picture());
  Script::Instance().QueueColor(0xC80A64);  // red 200, green 10, blue 100
  // Setting control 1059 to 1 lets the queued colour answer the colour choice; the other values
  // stay at their starting ones: spacing 20, radius 16 (ratio 0.8), 5, 50 and 0.
  RunWith(32961, {{1059, "1"}});
  EXPECT_EQ(LayerBytes(image(), image().recordPixels),
            Expected([](CRkImage& i) { i.PatternSpheres(20, 5, 50, 0.8, 200, 10, 100, 0); }));
  // The chosen colour replaces kBack in the profile.
  EXPECT_EQ(platform::GetProfileInt("color", "CircleNew", 0), static_cast<int>(RGB(200, 10, 100)));
}

TEST_F(PolygonPatternCommands, CancelChangesNothing) {
  SetPicture(Picture());
  const auto before = LayerBytes(image(), image().recordPixels);
  // The status text and progress range set here must survive every cancel.
  frame().SetStatusText("before");
  frame().SetProgressRange(0, 7);
  // Each case's id once; the 1066 value is queued but the cancel discards it.
  for (int id : {32957, 32958, 32959, 32960, 32961, 32963, 32962, 32964, 32965, 32966}) {
    Script::Instance().QueueSet(1066, "7");
    Script::Instance().QueueCancel();
    ASSERT_TRUE(Run(id));
  }
  EXPECT_EQ(doc().m_historyPos, -1);
  EXPECT_FALSE(fs::exists(doc().GetHistoryFileName(0)));
  EXPECT_EQ(frame().GetListCount(), 0);
  EXPECT_EQ(frame().StatusText(), "before");
  EXPECT_EQ(bar()->maximum(), 7);
  EXPECT_EQ(LayerBytes(image(), image().recordPixels), before);
}

TEST_F(PolygonPatternCommands, OfferedOnlyWithAPictureOutsideCompositeMode) {
  const int ids[] = {32957, 32958, 32959, 32960, 32961, 32962, 32963, 32964, 32965, 32966};
  for (int id : ids) EXPECT_FALSE(Enabled(id)) << id;
  SetPicture(Picture());
  for (int id : ids) EXPECT_TRUE(Enabled(id)) << id;
  // Composite mode alone disables all ten even with a picture; it is put back to 0 afterwards.
  doc().m_compositeMode = 1;
  for (int id : ids) EXPECT_FALSE(Enabled(id)) << id;
  doc().m_compositeMode = 0;
}
