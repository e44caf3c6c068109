// The spray dialog and moving spray commands through the command router,
// each a history step with its dialog answered by the test script; the
// result compared with the effect method run directly on the same picture.
#include <gtest/gtest.h>

#include <QProgressBar>
#include <QSettings>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "dialogs/DialogTestUtil.h"
#include "dialogs/SprayDlg.h"
#include "dialogs/SprayMoveDlg.h"
#include "frame/LumarcView.h"
#include "platform/ui/Profile.h"
#include "platform/ui/Script.h"
#include "support/AppFixture.h"

namespace fs = std::filesystem;
using platform::Script;
using testing_support::LayerBytes;

namespace {

using Sets = std::vector<std::pair<int, std::string>>;
using Direct = std::function<void(CRkImage&)>;

constexpr int kW = 24;
constexpr int kH = 18;
constexpr COLORREF kWhite = RGB(255, 255, 255);

enum class Range { kTwiceHeight, kWidthPlusHeight, kNineHeights };

struct Command {
  int id;
  const char* text;
  Sets sets;
  Range range;
  // The effect as the command should run it, on a picture whose record is
  // the one before the step.
  Direct direct;
};

// The layer effects read the background: the step copies the record there
// first and frees it after.
Direct OnBackground(std::function<void(CRkImage&)> effect) {
  return [effect](CRkImage& image) {
    image.CopyRecordToBackground();
    effect(image);
    image.FreeBackground();
  };
}

// Pearl, haze, dull and soft glow copy the record themselves.
Direct OnRecord(std::function<void(CRkImage&)> effect) { return effect; }

const std::vector<Command>& Commands() {
  static const std::vector<Command> commands = {
      {32911, "スプレー（均等）", {{1066, "7"}}, Range::kTwiceHeight,
       OnBackground([](CRkImage& i) { i.SprayScatter(7); })},
      {32912, "カットガラス（縦横）", {{1066, "3"}}, Range::kTwiceHeight,
       OnBackground([](CRkImage& i) { i.CutGlassGrid(3); })},
      {32913, "ブロックガラス", {{1066, "5"}}, Range::kTwiceHeight, OnBackground([](CRkImage& i) { i.BlockGlass(5); })},
      // The sand picture starts at 100.
      {32989, "砂絵", {}, Range::kTwiceHeight, OnBackground([](CRkImage& i) { i.SandArt(100); })},
      {32990, "スプレー（水平）", {{1066, "9"}}, Range::kTwiceHeight,
       OnBackground([](CRkImage& i) { i.SprayHorizontal(9); })},
      {32991, "スプレー（垂直）", {{1066, "9"}}, Range::kTwiceHeight,
       OnBackground([](CRkImage& i) { i.SprayVertical(9); })},
      {32992, "スプレー（右上がり）", {{1066, "6"}}, Range::kTwiceHeight,
       OnBackground([](CRkImage& i) { i.SprayRisingRight(6); })},
      {32993, "スプレー（左上がり）", {{1066, "6"}}, Range::kTwiceHeight,
       OnBackground([](CRkImage& i) { i.SprayRisingLeft(6); })},
      // Negative angles pass as they are.
      {32994, "スプレー（任意の角度）", {{1066, "8"}, {1067, "-30"}}, Range::kTwiceHeight,
       OnBackground([](CRkImage& i) { i.SprayAngle(8, -30); })},
      // The lines are one line wide, whatever the hidden slider holds.
      {32997, "ライン（水平）", {{1066, "6"}, {1067, "4"}}, Range::kTwiceHeight,
       OnBackground([](CRkImage& i) { i.StreaksHorizontal(6, 1); })},
      {32998, "ライン（垂直）", {{1066, "6"}, {1067, "4"}}, Range::kWidthPlusHeight,
       OnBackground([](CRkImage& i) { i.StreaksVertical(6, 1); })},
      {33000, "油絵", {{1066, "2"}, {1067, "12"}}, Range::kTwiceHeight,
       OnBackground([](CRkImage& i) { i.OilPainting(2, 12); })},
      // Both random mosaics: the first slider along the runs, the second
      // across, whatever the labels.
      {33001, "ランダム（横）", {{1066, "7"}, {1067, "3"}}, Range::kTwiceHeight,
       OnBackground([](CRkImage& i) { i.StreaksHorizontal(7, 3); })},
      {33002, "ランダム（縦）", {{1066, "7"}, {1067, "3"}}, Range::kTwiceHeight,
       OnBackground([](CRkImage& i) { i.StreaksVertical(7, 3); })},
      {33004, "カットガラス（水平）", {{1066, "11"}}, Range::kTwiceHeight,
       OnBackground([](CRkImage& i) { i.CutGlassHorizontal(11); })},
      {33005, "カットガラス（垂直）", {{1066, "11"}}, Range::kTwiceHeight,
       OnBackground([](CRkImage& i) { i.CutGlassVertical(11); })},
      {33017, "ノイズ（全面カラー）", {{1066, "70"}}, Range::kTwiceHeight,
       OnBackground([](CRkImage& i) { i.AddNoiseColor(70); })},
      {33018, "ノイズ（全面グレー）", {}, Range::kTwiceHeight, OnBackground([](CRkImage& i) { i.AddNoiseGray(50); })},
      // The starting amount is -50; down to -255 passes unchanged.
      {33021, "エッジ（濃淡で描く）", {{1066, "4"}}, Range::kTwiceHeight,
       OnBackground([](CRkImage& i) { i.EdgeShaded(4, -50); })},
      {33021, "エッジ（濃淡で描く）", {{1066, "4"}, {1067, "-255"}}, Range::kTwiceHeight,
       OnBackground([](CRkImage& i) { i.EdgeShaded(4, -255); })},
      {33062, "パール", {{1066, "5"}}, Range::kNineHeights, OnRecord([](CRkImage& i) { i.Pearl(5); })},
      {33063, "もやをかける", {{1066, "5"}}, Range::kNineHeights, OnRecord([](CRkImage& i) { i.Haze(5); })},
      {33064, "くすませる", {{1066, "5"}}, Range::kNineHeights, OnRecord([](CRkImage& i) { i.Dull(5); })},
      {33065, "ほんのり光る", {{1066, "5"}}, Range::kNineHeights, OnRecord([](CRkImage& i) { i.SoftGlow(5); })},
      {33067, "スプレー（輪郭）", {{1066, "6"}, {1067, "2"}}, Range::kTwiceHeight,
       OnBackground([](CRkImage& i) { i.SprayOutline(6, 2); })},
      {33068, "エッジ（カラーで描く）", {{1066, "60"}}, Range::kTwiceHeight,
       OnBackground([](CRkImage& i) { i.EdgeInImageColor(60); })},
      {33069, "スプレー（白く）", {{1066, "4"}}, Range::kTwiceHeight, OnBackground([](CRkImage& i) { i.SprayWhite(4); })},
      // The moving spray by the item of the direction list.
      {32996, "スプレー（移動）", {{1066, "12"}}, Range::kTwiceHeight,
       OnBackground([](CRkImage& i) { i.SprayMoveRightToLeft(12); })},
      {32996, "スプレー（移動）", {{1066, "12"}, {1214, "1"}}, Range::kTwiceHeight,
       OnBackground([](CRkImage& i) { i.SprayMoveLeftToRight(12); })},
      {32996, "スプレー（移動）", {{1066, "12"}, {1214, "2"}}, Range::kTwiceHeight,
       OnBackground([](CRkImage& i) { i.SprayMoveTopToBottom(12); })},
      {32996, "スプレー（移動）", {{1066, "12"}, {1214, "3"}}, Range::kTwiceHeight,
       OnBackground([](CRkImage& i) { i.SprayMoveBottomToTop(12); })},
      {32996, "スプレー（移動）", {{1066, "12"}, {1214, "4"}}, Range::kTwiceHeight,
       OnBackground([](CRkImage& i) { i.SprayMoveFromCenter(12); })},
      // No click: from the bottom-left corner.
      {32996, "スプレー（移動）", {{1066, "12"}, {1214, "5"}}, Range::kTwiceHeight,
       OnBackground([](CRkImage& i) { i.SprayMoveFromPoint(12, 0, 0); })},
  };
  return commands;
}

int RangeOf(Range r) {
  switch (r) {
    case Range::kWidthPlusHeight:
      return kW + kH;
    case Range::kNineHeights:
      return 9 * kH;
    case Range::kTwiceHeight:
    default:
      return 2 * kH;
  }
}

// The three colour commands; "edge_color" is this file's key (the dialog
// tests use the two sand keys), the sand commands take whatever their keys
// hold.
const int kColourIds[] = {33022, 33047, 33048};

}  // namespace

class SprayCommands : public testing_support::AppTest {
 protected:
  void SetPicture(std::unique_ptr<CRkImage> image) { CLumarcDoc::ResetImage(doc().m_pImage, image.release()); }
  CRkImage& image() { return *doc().m_pImage; }
  QProgressBar* bar() { return frame().BottomBar()->findChild<QProgressBar*>(); }

  // Runs a command with its dialog answered by `sets` (then OK); `inspect`
  // looks at the dialog before OK.
  void RunWith(int id, const Sets& sets, std::function<void(platform::Dialog&)> inspect = nullptr) {
    platform::ModalAnswer answer;
    answer.sets = sets;
    answer.inspect = std::move(inspect);
    Script::Instance().QueueModal(answer);
    ASSERT_TRUE(Run(id)) << id;
  }

  // The picture every command starts from here, and the same with an
  // effect run on it directly.
  static std::unique_ptr<CRkImage> Picture() { return testing_support::MakePatternImage(kW, kH, 7); }
  static std::vector<BYTE> Directly(const Direct& effect) {
    auto reference = Picture();
    effect(*reference);
    return LayerBytes(*reference, reference->recordPixels);
  }
};

TEST_F(SprayCommands, EachWritesOneHistoryStepWithTheEffectsResult) {
  int step = -1;
  for (const Command& c : Commands()) {
    SetPicture(Picture());
    const auto before = LayerBytes(image(), image().recordPixels);
    RunWith(c.id, c.sets);
    ++step;
    const std::string what = std::to_string(c.id) + " " + c.text;
    EXPECT_EQ(doc().m_historyPos, step) << what;
    EXPECT_EQ(doc().m_historyLast, step) << what;
    const std::string file = doc().GetHistoryFileName(step);
    ASSERT_TRUE(fs::exists(file)) << what;
    EXPECT_EQ(CRkImage::ReadRawWidth(file), kW);
    EXPECT_EQ(frame().GetListItemText(step), c.text);
    EXPECT_TRUE(frame().IsListItemSelected(step));
    EXPECT_EQ(frame().StatusText(), c.text);
    EXPECT_EQ(bar()->minimum(), 0);
    EXPECT_EQ(bar()->maximum(), RangeOf(c.range)) << what;
    EXPECT_TRUE(image().IsBackgroundEmpty()) << what;
    EXPECT_TRUE(image().IsOverEmpty()) << what;
    EXPECT_EQ(g_pView->m_displayMode, 4);
    EXPECT_TRUE(frame().IsFrameEnabled());
    const auto after = LayerBytes(image(), image().recordPixels);
    EXPECT_EQ(after, Directly(c.direct)) << what;
    EXPECT_NE(after, before) << what << " changed the picture";
    // The snapshot holds the result; undo brings the picture before it back.
    CRkImage snapshot;
    ASSERT_TRUE(snapshot.LoadRecordRaw(file));
    EXPECT_EQ(LayerBytes(snapshot, snapshot.recordPixels), after) << what;
  }
  EXPECT_EQ(frame().GetListCount(), static_cast<int>(Commands().size()));
}

TEST_F(SprayCommands, ColourCommandsDrawInTheStoredOrChosenColour) {
  // "edge_color" absent and nothing chosen: white edges.
  QSettings(QSettings::IniFormat, QSettings::UserScope, "Velmora", "Zandoria").remove("color/edge_color");
  SetPicture(Picture());
  RunWith(33022, {{1066, "6"}});
  EXPECT_EQ(LayerBytes(image(), image().recordPixels),
            Directly(OnBackground([](CRkImage& i) { i.EdgeInColor(6, RGB(255, 255, 255)); })));
  // A colour chosen in the dialog draws and is stored.
  SetPicture(Picture());
  Script::Instance().QueueSet(1066, "6");
  Script::Instance().QueueSet(1225, "1");
  Script::Instance().QueueColor(0x3080C0);
  ASSERT_TRUE(Run(33022));
  EXPECT_EQ(LayerBytes(image(), image().recordPixels),
            Directly(OnBackground([](CRkImage& i) { i.EdgeInColor(6, RGB(0x30, 0x80, 0xC0)); })));
  EXPECT_EQ(platform::GetProfileInt("color", "edge_color", -1), static_cast<int>(RGB(0x30, 0x80, 0xC0)));
  // The sand pictures take the colour their dialog holds.
  for (int id : {33047, 33048}) {
    SetPicture(Picture());
    COLORREF colour = 0;
    RunWith(id, {{1066, "9"}}, [&](platform::Dialog& d) { colour = static_cast<CSprayDlg&>(d).m_color; });
    const auto expected = Directly(OnBackground([id, colour](CRkImage& i) {
      if (id == 33047) {
        i.SandMonoOnWhite(9, colour);
      } else {
        i.SandMonoOnBlack(9, colour);
      }
    }));
    EXPECT_EQ(LayerBytes(image(), image().recordPixels), expected) << id;
  }
  EXPECT_EQ(frame().GetListItemText(2), "砂絵（単一色・白ベース）");
  EXPECT_EQ(frame().GetListItemText(3), "砂絵（単一色・黒ベース）");
}

TEST_F(SprayCommands, MovingSprayFromTheClickedPoint) {
  // 240 x 180 fits the test screen's pane at 1:1: a release at pane (50, 30)
  // is column 50 and, from the bottom, row 150. The release asks for a
  // render that no longer runs once the dialog has closed: it would draw
  // random numbers in the middle of the effect's.
  SetPicture(testing_support::MakePatternImage(240, 180, 3));
  RunWith(32996, {{1066, "20"}, {1214, "5"}}, [](platform::Dialog& d) {
    auto& dlg = static_cast<CSprayMoveDlg&>(d);
    dialog_test::PressOverview(dlg, {50, 30});
    dialog_test::ReleaseOverview(dlg, {50, 30});
    EXPECT_EQ(dlg.m_centerX, 50);
    EXPECT_EQ(dlg.m_centerY, 150);
    EXPECT_EQ(dlg.OverviewRect(), QRect(10, 10, 240, 180));
  });
  auto reference = testing_support::MakePatternImage(240, 180, 3);
  OnBackground([](CRkImage& i) { i.SprayMoveFromPoint(20, 50, 150); })(*reference);
  EXPECT_EQ(LayerBytes(image(), image().recordPixels), LayerBytes(*reference, reference->recordPixels));
}

TEST_F(SprayCommands, CancelChangesNothing) {
  SetPicture(Picture());
  const auto before = LayerBytes(image(), image().recordPixels);
  const auto background = LayerBytes(image(), image().backPixels);
  frame().SetStatusText("before");
  frame().SetProgressRange(0, 7);
  std::vector<int> ids = {32996, 33022, 33047, 33048};
  for (const Command& c : Commands()) ids.push_back(c.id);
  for (int id : ids) {
    Script::Instance().QueueCancel();
    ASSERT_TRUE(Run(id));
  }
  // A colour chosen before Cancel stays stored all the same.
  platform::ModalAnswer chooseThenCancel;
  chooseThenCancel.sets = {{1225, "1"}};
  chooseThenCancel.cancel = true;
  Script::Instance().QueueModal(chooseThenCancel);
  Script::Instance().QueueColor(0x010203);
  ASSERT_TRUE(Run(33022));
  EXPECT_EQ(platform::GetProfileInt("color", "edge_color", -1), static_cast<int>(RGB(1, 2, 3)));
  EXPECT_EQ(doc().m_historyPos, -1);
  EXPECT_EQ(doc().m_historyLast, -1);
  EXPECT_FALSE(fs::exists(doc().GetHistoryFileName(0)));
  EXPECT_EQ(frame().GetListCount(), 0);
  EXPECT_EQ(frame().StatusText(), "before");
  EXPECT_EQ(bar()->maximum(), 7);
  EXPECT_EQ(LayerBytes(image(), image().recordPixels), before);
  EXPECT_EQ(LayerBytes(image(), image().backPixels), background);
}

TEST_F(SprayCommands, WithoutAPictureTheCommandsAreDisabled) {
  std::vector<int> ids(std::begin(kColourIds), std::end(kColourIds));
  for (const Command& c : Commands()) ids.push_back(c.id);
  for (int id : ids) EXPECT_FALSE(Enabled(id)) << id;
  // Pearl, haze, dull and soft glow sent regardless test for the picture
  // themselves: no dialog opens (the script holds no answer for one).
  auto& router = platform::CommandRouter::Instance();
  for (int id : {33062, 33063, 33064, 33065}) EXPECT_TRUE(router.ExecuteUnchecked(id));
  EXPECT_EQ(doc().m_historyPos, -1);
  EXPECT_EQ(frame().GetListCount(), 0);
  SetPicture(Picture());
  for (int id : ids) EXPECT_TRUE(Enabled(id)) << id;
  doc().m_compositeMode = 1;
  for (int id : ids) EXPECT_FALSE(Enabled(id)) << id;
  doc().m_compositeMode = 0;
}

TEST_F(SprayCommands, StepsAfterUndoReplaceTheOnesAbove) {
  SetPicture(Picture());
  RunWith(32911, {{1066, "5"}});
  const auto first = LayerBytes(image(), image().recordPixels);
  RunWith(33062, {{1066, "5"}});
  RunWith(32998, {});
  ASSERT_TRUE(Run(32884));
  ASSERT_TRUE(Run(32884));
  EXPECT_EQ(LayerBytes(image(), image().recordPixels), first);
  RunWith(33065, {});
  EXPECT_EQ(doc().m_historyPos, 1);
  EXPECT_EQ(doc().m_historyLast, 1);
  EXPECT_FALSE(fs::exists(doc().GetHistoryFileName(2)));
  EXPECT_EQ(frame().GetListCount(), 2);
  EXPECT_EQ(frame().GetListItemText(1), "ほんのり光る");
  // The glow ran on the picture of step 0.
  auto reference = Picture();
  OnBackground([](CRkImage& i) { i.SprayScatter(5); })(*reference);
  reference->SoftGlow(10);
  EXPECT_EQ(LayerBytes(image(), image().recordPixels), LayerBytes(*reference, reference->recordPixels));
}
