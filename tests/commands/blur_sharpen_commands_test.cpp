// The blur and sharpen commands through the command router: each one a
// history step with its dialog answered by the test script.
#include <gtest/gtest.h>

#include <QProgressBar>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "frame/LumarcView.h"
#include "platform/ui/Profile.h"
#include "platform/ui/Script.h"
#include "resources/FilterTemplates.h"
#include "support/AppFixture.h"

namespace fs = std::filesystem;
using platform::Script;
using testing_support::Bgr;
using testing_support::LayerBytes;
using testing_support::MakeImage;
using testing_support::PixelAt;

namespace {

using Sets = std::vector<std::pair<int, std::string>>;

// One row per command: the router id, the dialog controls and values the script sets before OK,
// the text expected both as the history list line and as the status text, and the progress maximum
// as a multiple of the picture height (strong blur's 4 on a 30-row picture gives 120).
struct Command {
  int id;
  Sets sets;
  const char* text;
  int rangeInHeights;  // the progress maximum, in picture heights
};

// The six commands with answers for their dialogs: blur 2, sharpen 3,
// unsharp mask radius 2 at 150 %, the custom filter with its top-left box,
// strong blur 2 (four heights), flowing blur 45° at strength 3 (five).
const Command kSix[] = {
    {32809, {{1066, "2"}}, "ぼかし", 2},
    {32818, {{1066, "3"}}, "シャープ", 2},
    {32819, {{1066, "2"}, {1067, "15"}}, "アンシャープマスク", 2},
    {32820, {{1119, "0"}, {1055, "1"}}, "カスタムフィルタ", 2},
    {32822, {{1066, "2"}}, "ぼかし強", 4},
    {32823, {{1066, "3"}, {1067, "3"}}, "流れるように", 5},
};

}  // namespace

// Each test gets the running application from AppTest; these helpers put a picture into the
// document and read back the bar and the history list.
class BlurSharpenCommands : public testing_support::AppTest {
 protected:
  // The pointer is released into ResetImage, so the unique_ptr no longer deletes the image once
  // the document holds it.
  void SetPicture(std::unique_ptr<CRkImage> image) { CLumarcDoc::ResetImage(doc().m_pImage, image.release()); }
  CRkImage& image() { return *doc().m_pImage; }

  // Runs a command with its dialog answered by `sets` (then OK).
  void RunWith(int id, const Sets& sets) {
    for (const auto& [control, value] : sets) Script::Instance().QueueSet(control, value);
    // An empty list still queues a bare modal answer, so a dialog that takes no settings, such as
    // the custom filter's, is answered with OK.
    if (sets.empty()) Script::Instance().QueueModal({});
    ASSERT_TRUE(Run(id)) << id;
  }
  // The bar is looked up among the children of the frame's bottom bar each time it is called.
  QProgressBar* bar() { return frame().BottomBar()->findChild<QProgressBar*>(); }
  std::vector<std::string> ListLines() {
    std::vector<std::string> lines;
    for (int i = 0; i < frame().GetListCount(); ++i) lines.push_back(frame().GetListItemText(i));
    return lines;
  }
};

// The six commands run in order on one 40 x 30 picture; pictures[0] is the record before any step
// and pictures[i + 1] the record after step i, which the undo and redo loops below compare
// against.
TEST_F(BlurSharpenCommands, EachWritesOneHistoryStepAndUndoRedoStepThroughThem) {
  SetPicture(testing_support::MakePatternImage(40, 30));
  std::vector<std::vector<BYTE>> pictures;
  pictures.push_back(LayerBytes(image(), image().recordPixels));
  for (size_t i = 0; i < std::size(kSix); ++i) {
    const Command& c = kSix[i];
    RunWith(c.id, c.sets);
    const int step = static_cast<int>(i);
    EXPECT_EQ(doc().m_historyPos, step) << c.text;
    EXPECT_EQ(doc().m_historyLast, step) << c.text;
    const std::string file = doc().GetHistoryFileName(step);
    ASSERT_TRUE(fs::exists(file)) << c.text;
    EXPECT_EQ(CRkImage::ReadRawWidth(file), 40);
    EXPECT_EQ(CRkImage::ReadRawHeight(file), 30);
    // A snapshot holds the record layer only: 8 bytes more than 30 rows of StrideOf(40) each.
    EXPECT_EQ(fs::file_size(file), 8u + CRkImage::StrideOf(40) * 30);
    EXPECT_EQ(frame().GetListCount(), step + 1);
    EXPECT_EQ(frame().GetListItemText(step), c.text);
    EXPECT_TRUE(frame().IsListItemSelected(step));
    EXPECT_EQ(frame().StatusText(), c.text);
    EXPECT_EQ(bar()->minimum(), 0);
    // The maximum is the row's height multiple times 30, e.g. 5 x 30 = 150 for the flowing blur.
    EXPECT_EQ(bar()->maximum(), c.rangeInHeights * 30) << c.text;
    EXPECT_EQ(platform::GetProfileInt("counter", "temp_file", -9), step);
    EXPECT_TRUE(image().IsBackgroundEmpty()) << c.text;
    EXPECT_TRUE(image().IsOverEmpty()) << c.text;
    EXPECT_EQ(g_pView->m_displayMode, 4);
    EXPECT_TRUE(frame().IsFrameEnabled());
    pictures.push_back(LayerBytes(image(), image().recordPixels));
    EXPECT_NE(pictures[i + 1], pictures[i]) << c.text << " changed the picture";
  }
  // Undo down to the first step, which cannot be undone.
  for (int pos = 4; pos >= 0; --pos) {
    // Five undos from position 5 walk down to 0; after each one the record is the picture made by
    // step pos, stored at pictures[pos + 1], and its list line is selected.
    ASSERT_TRUE(Run(32884));
    EXPECT_EQ(doc().m_historyPos, pos);
    EXPECT_EQ(LayerBytes(image(), image().recordPixels), pictures[static_cast<size_t>(pos) + 1]);
    EXPECT_TRUE(frame().IsListItemSelected(pos));
  }
  // Position 0 is the floor, so undo is disabled there rather than going back to the untouched
  // picture.
  EXPECT_FALSE(Enabled(32884));
  for (int pos = 1; pos <= 5; ++pos) {
    // Redo climbs back to position 5, each record matching the one saved when that step first ran.
    ASSERT_TRUE(Run(32885));
    EXPECT_EQ(doc().m_historyPos, pos);
    EXPECT_EQ(LayerBytes(image(), image().recordPixels), pictures[static_cast<size_t>(pos) + 1]);
  }
  EXPECT_FALSE(Enabled(32885));
  // Undo and redo only move the position; the last step stays 5.
  EXPECT_EQ(doc().m_historyLast, 5);
}

// Every dialog is cancelled; the status text and the progress range of 7 set beforehand must
// survive, showing that a cancelled command reaches neither the status bar nor the bar.
TEST_F(BlurSharpenCommands, CancelChangesNothing) {
  SetPicture(testing_support::MakePatternImage(20, 16));
  const auto before = LayerBytes(image(), image().recordPixels);
  const auto background = LayerBytes(image(), image().backPixels);
  frame().SetStatusText("before");
  frame().SetProgressRange(0, 7);
  for (const Command& c : kSix) {
    Script::Instance().QueueCancel();
    ASSERT_TRUE(Run(c.id));
  }
  EXPECT_EQ(doc().m_historyPos, -1);
  EXPECT_EQ(doc().m_historyLast, -1);
  EXPECT_FALSE(fs::exists(doc().GetHistoryFileName(0)));
  EXPECT_EQ(frame().GetListCount(), 0);
  EXPECT_EQ(frame().StatusText(), "before");
  EXPECT_EQ(bar()->maximum(), 7);
  EXPECT_EQ(LayerBytes(image(), image().recordPixels), before);
  EXPECT_EQ(LayerBytes(image(), image().backPixels), background);
}

// Three blurs make steps 0 to 2; two undos leave position 0 with last still 2; the sharpen then
// becomes step 1, lowers last to 1, removes snapshot 2 and replaces the two list lines above step
// 0.
TEST_F(BlurSharpenCommands, ANewStepAfterUndoReplacesTheStepsAboveIt) {
  SetPicture(testing_support::MakePatternImage(20, 16));
  for (int i = 0; i < 3; ++i) RunWith(32809, {{1066, "1"}});
  ASSERT_TRUE(Run(32884));
  ASSERT_TRUE(Run(32884));
  EXPECT_EQ(doc().m_historyPos, 0);
  EXPECT_EQ(doc().m_historyLast, 2);
  EXPECT_EQ(frame().GetListCount(), 3);
  RunWith(32818, {{1066, "1"}});
  EXPECT_EQ(doc().m_historyPos, 1);
  EXPECT_EQ(doc().m_historyLast, 1);
  EXPECT_TRUE(fs::exists(doc().GetHistoryFileName(1)));
  EXPECT_FALSE(fs::exists(doc().GetHistoryFileName(2)));
  EXPECT_EQ(ListLines(), (std::vector<std::string>{"ぼかし", "シャープ"}));
  EXPECT_TRUE(frame().IsListItemSelected(1));
}

// All settings run one after another on the same flat picture: per value 1 to 5 there are blur,
// sharpen, strong blur and three unsharp amounts (30), then 9 angles by 2 strengths of flowing
// blur (18) and the custom filter (1), 49 cases in all.
TEST_F(BlurSharpenCommands, FlatPictureIsUnchangedByEveryKernelAndPassCount) {
  struct Case {
    int id;
    Sets sets;
  };
  std::vector<Case> cases;
  for (int v = 1; v <= 5; ++v) {
    cases.push_back({32809, {{1066, std::to_string(v)}}});
    cases.push_back({32818, {{1066, std::to_string(v)}}});
    cases.push_back({32822, {{1066, std::to_string(v)}}});
    for (const char* amount : {"1", "25", "40"}) cases.push_back({32819, {{1066, std::to_string(v)}, {1067, amount}}});
  }
  for (int a = 1; a <= 9; ++a)
    for (const char* p : {"1", "5"}) cases.push_back({32823, {{1066, std::to_string(a)}, {1067, p}}});
  // No sets: the custom filter runs with the settings its dialog opens with.
  cases.push_back({32820, {}});
  SetPicture(MakeImage(23, 19, [](int, int) { return Bgr{40, 130, 220}; }));
  const auto flat = LayerBytes(image(), image().recordPixels);
  for (const Case& c : cases) {
    RunWith(c.id, c.sets);
    // ASSERT stops at the first case that changes the picture; the message gives its id and up to
    // two values.
    ASSERT_EQ(LayerBytes(image(), image().recordPixels), flat)
        << c.id << " " << (c.sets.empty() ? "" : c.sets[0].second) << " "
        << (c.sets.size() > 1 ? c.sets[1].second : "");
  }
  EXPECT_EQ(frame().GetListCount(), static_cast<int>(cases.size()));
}

TEST_F(BlurSharpenCommands, SharpenLevelsOneAndFive) {
  // 120 in a field of 100: level 1 gives (13 x 120 - 800) / 5 = 152 and its
  // neighbour (13 x 100 - 820) / 5 = 96; level 5 gives 9 x 120 - 800 = 280,
  // clamped, and 9 x 100 - 820 = 80.
  struct Case {
    const char* level;
    int centre, neighbour;
  };
  // The expected values are the ones worked out in the comment above, level 5's centre clamped
  // from 280 to 255.
  for (const Case& c : {Case{"1", 152, 96}, Case{"5", 255, 80}}) {
    SetPicture(MakeImage(9, 9, [](int x, int y) {
      return x == 4 && y == 4 ? Bgr{120, 120, 120} : Bgr{100, 100, 100};
    }));
    RunWith(32818, {{1066, c.level}});
    EXPECT_EQ(PixelAt(image(), image().recordPixels, 4, 4), (Bgr{c.centre, c.centre, c.centre})) << c.level;
    EXPECT_EQ(PixelAt(image(), image().recordPixels, 5, 4), (Bgr{c.neighbour, c.neighbour, c.neighbour})) << c.level;
    // The pixels one to the right and one buffer row below the centre both get the neighbour
    // value.
    EXPECT_EQ(PixelAt(image(), image().recordPixels, 4, 3), (Bgr{c.neighbour, c.neighbour, c.neighbour})) << c.level;
  }
}

TEST_F(BlurSharpenCommands, CustomFilterIdentityAndTopLeftBox) {
  // Blue 7, green 10 y and red 10 x give each pixel a colour that tells its position.
  auto numbered = [](int x, int y) { return Bgr{7, 10 * y, 10 * x}; };
  SetPicture(MakeImage(20, 18, numbered));
  const auto before = LayerBytes(image(), image().recordPixels);
  RunWith(32820, {});
  EXPECT_EQ(LayerBytes(image(), image().recordPixels), before) << "the identity grid and weight 1";
  // Only the top-left box: the picture moves down and to the right by five
  // pixels on screen, so buffer row y takes row y + 5 (rows count upward).
  RunWith(32820, {{1119, "0"}, {resources::CustomFilterCoefficientId(0), "1"}});
  // Only the inner 10 x 8 area is checked, where the source x - 5 and y + 5 stay inside the 20 x
  // 18 picture (y + 5 is at most 17).
  for (int y = 5; y < 13; ++y)
    for (int x = 5; x < 15; ++x) EXPECT_EQ(PixelAt(image(), image().recordPixels, x, y), numbered(x - 5, y + 5));
}

// Control 1066 picks the angle and 1067 the strength; from the cases here step 1 is 0°, 3 is 45°,
// 5 is 90°, 7 is 135° and 9 is 180°, 22.5° apart.
TEST_F(BlurSharpenCommands, FlowingBlurFollowsTheAngle) {
  // 0° and 180° give the same picture.
  SetPicture(testing_support::MakePatternImage(50, 40));
  RunWith(32823, {{1066, "1"}, {1067, "2"}});
  const auto zero = LayerBytes(image(), image().recordPixels);
  SetPicture(testing_support::MakePatternImage(50, 40));
  RunWith(32823, {{1066, "9"}, {1067, "2"}});
  EXPECT_EQ(LayerBytes(image(), image().recordPixels), zero);
  // 90° blurs down the columns: vertical stripes stay; 0° blurs them.
  auto stripes = [](int x, int) { return x % 2 ? Bgr{250, 250, 250} : Bgr{10, 10, 10}; };
  SetPicture(MakeImage(50, 40, stripes));
  const auto striped = LayerBytes(image(), image().recordPixels);
  RunWith(32823, {{1066, "5"}, {1067, "1"}});
  EXPECT_EQ(LayerBytes(image(), image().recordPixels), striped);
  RunWith(32823, {{1066, "1"}, {1067, "1"}});
  EXPECT_NE(LayerBytes(image(), image().recordPixels), striped);
  // A single bright pixel spreads along the kernel's line only: at 45° up
  // and to the right on screen (a buffer row up, a column right), at 135 °
  // up and to the left.
  struct Line {
    const char* step;
    std::pair<int, int> along, across;  // offsets (columns, buffer rows)
  };
  // For each angle, "along" is a neighbour on the kernel's line and "across" the one at right
  // angles to it, in columns and buffer rows.
  const Line lines[] = {{"1", {1, 0}, {0, 1}}, {"5", {0, 1}, {1, 0}}, {"3", {1, 1}, {1, -1}}, {"7", {-1, 1}, {1, 1}}};
  for (const Line& l : lines) {
    SetPicture(MakeImage(60, 50, [](int x, int y) {
      return x == 30 && y == 25 ? Bgr{250, 250, 250} : Bgr{20, 20, 20};
    }));
    RunWith(32823, {{1066, l.step}, {1067, "1"}});
    const Bgr along = PixelAt(image(), image().recordPixels, 30 + l.along.first, 25 + l.along.second);
    const Bgr across = PixelAt(image(), image().recordPixels, 30 + l.across.first, 25 + l.across.second);
    // Along the line the dot raises the dark field above 20; across it the field stays exactly 20.
    EXPECT_GT(along.r, 20) << l.step;
    EXPECT_EQ(across, (Bgr{20, 20, 20})) << l.step;
  }
}

// Strength s runs s + 1 passes, which the kSix maxima agree with (strong blur 2 spans 4 heights,
// flowing blur 3 spans 5).
TEST_F(BlurSharpenCommands, PassCountsOfTheStrongAndFlowingBlurs) {
  // Each pass of the 11 x 11 kernels steps the bar once per inner row: a
  // 30-row picture has 20. Strength 1 runs two passes, strength 5 six.
  struct Case {
    int id;
    Sets sets;
    int passes;
  };
  const Case cases[] = {
      {32822, {{1066, "1"}}, 2},
      {32822, {{1066, "5"}}, 6},
      {32823, {{1066, "4"}, {1067, "1"}}, 2},
      {32823, {{1066, "4"}, {1067, "5"}}, 6},
  };
  for (const Case& c : cases) {
    SetPicture(testing_support::MakePatternImage(24, 30));
    RunWith(c.id, c.sets);
    // The bar ends below its maximum: strength 5 leaves it at 6 x 20 = 120 of (6 + 1) x 30 = 210.
    EXPECT_EQ(bar()->value(), c.passes * 20) << c.id << " " << c.passes;
    EXPECT_EQ(bar()->maximum(), (c.passes + 1) * 30) << c.id;
  }
}

// Enabled reports the update rule; ExecuteUnchecked sends the command without consulting it.
TEST_F(BlurSharpenCommands, WithoutAPictureTheCommandsAreDisabled) {
  for (const Command& c : kSix) EXPECT_FALSE(Enabled(c.id)) << c.id;
  // Sent regardless of the update rule: the image tests return at once, and
  // the custom filter, which has none, records nothing.
  auto& router = platform::CommandRouter::Instance();
  for (int id : {32809, 32818, 32819, 32822, 32823}) EXPECT_TRUE(router.ExecuteUnchecked(id));
  // The custom filter still opens its dialog without a picture, so it needs an answer, and still
  // records nothing.
  Script::Instance().QueueModal({});
  EXPECT_TRUE(router.ExecuteUnchecked(32820));
  EXPECT_EQ(doc().m_historyPos, -1);
  EXPECT_EQ(frame().GetListCount(), 0);
  SetPicture(testing_support::MakePatternImage(8, 8));
  for (const Command& c : kSix) EXPECT_TRUE(Enabled(c.id)) << c.id;
  // With a picture, composite mode 1 disables all six; it is set back to 0 afterwards.
  doc().m_compositeMode = 1;
  for (const Command& c : kSix) EXPECT_FALSE(Enabled(c.id)) << c.id;
  doc().m_compositeMode = 0;
}

// A folder at the path of snapshot 1 makes that write fail, so the sharpen shows the save message
// and leaves position, last step, list and record as step 0 left them; once the folder is removed
// the same sharpen becomes step 1.
TEST_F(BlurSharpenCommands, ASnapshotThatCannotBeWrittenLeavesTheHistoryAsItWas) {
  SetPicture(testing_support::MakePatternImage(20, 16));
  RunWith(32809, {{1066, "1"}});
  const auto first = LayerBytes(image(), image().recordPixels);
  // A folder where the next snapshot would go.
  fs::create_directory(doc().GetHistoryFileName(1));
  RunWith(32818, {{1066, "5"}});
  EXPECT_EQ(Script::Instance().messages(), (std::vector<std::string>{"ファイルを保存できませんでした。"}));
  EXPECT_EQ(doc().m_historyPos, 0);
  EXPECT_EQ(doc().m_historyLast, 0);
  EXPECT_EQ(frame().GetListCount(), 1);
  EXPECT_EQ(LayerBytes(image(), image().recordPixels), first) << "the picture of step 0 again";
  EXPECT_TRUE(image().IsBackgroundEmpty());
  EXPECT_TRUE(frame().IsFrameEnabled());
  fs::remove(doc().GetHistoryFileName(1));
  RunWith(32818, {{1066, "5"}});
  EXPECT_EQ(doc().m_historyPos, 1);
  EXPECT_EQ(ListLines(), (std::vector<std::string>{"ぼかし", "シャープ"}));
}
