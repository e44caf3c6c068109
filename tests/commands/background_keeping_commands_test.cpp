// The background-keeping mask commands through the command router: the
// background of a layered picture kept in the scratch file, the mask at full
// weight, the overlay shifts and the fixed convolutions, and their history
// steps, which now cut off undone steps and add a list line as every other
// step does.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <thread>

#include "commands/ColorCommandFixture.h"
#include "platform/core/RowService.h"
#include "platform/ui/Profile.h"

namespace fs = std::filesystem;
using command_test::Sets;
using platform::Script;
using testing_support::Bgr;
using testing_support::LayerBytes;
using testing_support::MakeImage;
using testing_support::PixelAt;

namespace {

constexpr int kW = 29, kH = 21;

// The picture: a pattern in the record; a background of its own (a solid
// 44/55/66) and an overlay (a solid 11/22/33), as after the layer commands.
std::unique_ptr<CRkImage> Layered() {
  auto img = testing_support::MakePatternImage(kW, kH, 5);
  img->FillBackground(11, 22, 33);
  img->CopyBackgroundToOver();
  img->FillBackground(44, 55, 66);
  return img;
}

std::vector<BYTE> FileBytes(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return std::vector<BYTE>(std::istreambuf_iterator<char>(in), {});
}

struct Keeping {
  int id;
  Sets sets;               // empty: no dialog
  const char* line;        // the history list line
  const char* lastStatus;  // null: the status text is not touched
  bool convolves;          // the record changes, the overlay does not
};

const Keeping kSix[] = {
    {32806, {{1066, "20"}, {1067, "-10"}, {1068, "5"}}, "シアン・マゼンダ・イエロー　カラー調整", nullptr, false},
    {32808, {{1066, "90"}, {1067, "140"}, {1068, "200"}}, "平均色調整", nullptr, false},
    {32824, {{1061, "1"}}, "ぶれ", "ぶれ　：　表示を更新しています。", true},
    {32838, {}, "輪郭抽出", "輪郭抽出　：　表示を更新しています。", true},
    {32839, {}, "網目", nullptr, true},
    {32840, {}, "網目", "網目　：　表示を更新しています。", true},
};

}  // namespace

class BackgroundKeepingCommands : public command_test::ColorCommandTest {
 protected:
  void RunKeeping(const Keeping& k) {
    if (k.sets.empty()) {
      ASSERT_TRUE(Run(k.id));
    } else {
      RunWith(k.id, k.sets);
    }
  }
};

TEST_F(BackgroundKeepingCommands, EachKeepsTheBackgroundInTheScratchFileAndRecordsAStep) {
  int step = -1;
  for (const Keeping& k : kSix) {
    SCOPED_TRACE(k.line);
    SetPicture(Layered());
    const auto record = Record();
    const auto background = LayerBytes(image(), image().backPixels);
    const auto overlay = LayerBytes(image(), image().overPixels);
    frame().SetStatusText("before");
    frame().SetProgressRange(0, 7);
    RunKeeping(k);
    ++step;
    // The background went to the scratch file and is freed; the mask is at
    // full weight.
    EXPECT_TRUE(image().IsBackgroundEmpty());
    EXPECT_EQ(FileBytes(doc().GetHistoryFileName(-1)), background);
    ASSERT_FALSE(image().IsMaskEmpty());
    int full = 0;
    for (int y = 0; y < kH; ++y)
      for (int x = 0; x < kW; ++x) full += PixelAt(image(), image().maskPixels, x, y) == Bgr{255, 255, 255};
    EXPECT_EQ(full, kW * kH);
    EXPECT_EQ(image().maskDirty, 1);
    if (k.convolves) {
      EXPECT_NE(Record(), record);
      EXPECT_EQ(LayerBytes(image(), image().overPixels), overlay);
    } else {
      EXPECT_EQ(Record(), record);
      EXPECT_NE(LayerBytes(image(), image().overPixels), overlay);
      EXPECT_EQ(image().overDirty, 1);
    }
    // The step: snapshot of the record, counters, list line.
    EXPECT_EQ(doc().m_historyPos, step);
    EXPECT_EQ(doc().m_historyLast, step);
    EXPECT_EQ(platform::GetProfileInt("counter", "temp_file", -9), step);
    const std::string file = doc().GetHistoryFileName(step);
    ASSERT_TRUE(fs::exists(file));
    EXPECT_EQ(fs::file_size(file), 8u + CRkImage::StrideOf(kW) * kH);
    EXPECT_EQ(frame().GetListItemText(step), k.line);
    EXPECT_TRUE(frame().IsListItemSelected(step));
    EXPECT_EQ(g_pView->m_displayMode, 4);
    EXPECT_TRUE(frame().IsFrameEnabled());
    // Progress and status only for the three that show them.
    EXPECT_EQ(frame().StatusText(), k.lastStatus ? k.lastStatus : "before");
    EXPECT_EQ(bar()->maximum(), k.lastStatus ? 10 * kH : 7);
  }
}

TEST_F(BackgroundKeepingCommands, TheOverlayShiftsOfTheTwoColourAdjustments) {
  struct Case {
    int id;
    Sets sets;
    std::function<void(CRkImage&)> shift;
  };
  const Case cases[] = {
      {32806, {{1066, "20"}, {1067, "-10"}, {1068, "5"}}, [](CRkImage& i) { i.SetOverFromCMY(20, -10, 5); }},
      {32808, {{1066, "90"}, {1067, "140"}, {1068, "200"}}, [](CRkImage& i) { i.SetOverFromAverage(90, 140, 200); }},
  };
  for (const Case& c : cases) {
    SetPicture(Layered());
    RunWith(c.id, c.sets);
    auto twin = Layered();
    twin->CopyRecordToBackground();
    c.shift(*twin);
    EXPECT_EQ(LayerBytes(image(), image().overPixels), LayerBytes(*twin, twin->overPixels)) << c.id;
  }
}

TEST_F(BackgroundKeepingCommands, TheConvolutionsWorkedByHand) {
  // Shake 水平: a bright column of 200 in black gives two columns of 100
  // five pixels to either side; the column itself takes the mean of its
  // neighbours at distance five, black.
  SetPicture(MakeImage(40, 30, [](int x, int) { return x == 20 ? Bgr{200, 200, 200} : Bgr{0, 0, 0}; }));
  RunWith(32824, {{1059, "1"}});
  for (int x : {14, 15, 16, 20, 25})
    EXPECT_EQ(PixelAt(image(), image().recordPixels, x, 12),
              (x == 15 || x == 25) ? (Bgr{100, 100, 100}) : (Bgr{0, 0, 0}))
        << x;
  // 右斜め: a dot is doubled along the line that rises to the right: down
  // to the left and up to the right (buffer rows count upward).
  SetPicture(MakeImage(40, 30, [](int x, int y) { return x == 20 && y == 15 ? Bgr{200, 200, 200} : Bgr{0, 0, 0}; }));
  RunWith(32824, {{1061, "1"}});
  EXPECT_EQ(PixelAt(image(), image().recordPixels, 15, 10), (Bgr{100, 100, 100}));
  EXPECT_EQ(PixelAt(image(), image().recordPixels, 25, 20), (Bgr{100, 100, 100}));
  EXPECT_EQ(PixelAt(image(), image().recordPixels, 25, 10), (Bgr{0, 0, 0}));
  // 縦横四方 takes the four corners: a quarter at each diagonal offset.
  SetPicture(MakeImage(40, 30, [](int x, int y) { return x == 20 && y == 15 ? Bgr{200, 200, 200} : Bgr{0, 0, 0}; }));
  RunWith(32824, {{1187, "1"}});
  for (auto [x, y] : {std::pair{15, 10}, {25, 10}, {15, 20}, {25, 20}})
    EXPECT_EQ(PixelAt(image(), image().recordPixels, x, y), (Bgr{50, 50, 50})) << x << "," << y;
  EXPECT_EQ(PixelAt(image(), image().recordPixels, 20, 10), (Bgr{0, 0, 0}));
  // Flat pictures: the contour ring sums to 0 (black), the mesh of 21 with
  // divisor 21 keeps the picture, with divisor 10 multiplies it by 21 / 10.
  struct Flat {
    int id;
    int in, out;
  };
  for (const Flat& f : {Flat{32838, 120, 0}, Flat{32840, 120, 120}, Flat{32839, 100, 210}, Flat{32839, 130, 255}}) {
    SetPicture(MakeImage(25, 23, [&](int, int) { return Bgr{f.in, f.in, f.in}; }));
    ASSERT_TRUE(Run(f.id));
    for (auto [x, y] : {std::pair{0, 0}, {12, 11}, {24, 22}})
      EXPECT_EQ(PixelAt(image(), image().recordPixels, x, y), (Bgr{f.out, f.out, f.out})) << f.id << " " << f.in;
  }
}

TEST_F(BackgroundKeepingCommands, AfterAnUndoTheStepsAboveAreCutOff) {
  SetPicture(Layered());
  for (int i = 0; i < 3; ++i) ASSERT_TRUE(Run(32832));
  ASSERT_TRUE(Run(32884));
  ASSERT_TRUE(Run(32884));
  ASSERT_EQ(doc().m_historyPos, 0);
  ASSERT_EQ(doc().m_historyLast, 2);
  ASSERT_TRUE(Run(32839));
  EXPECT_EQ(doc().m_historyPos, 1);
  EXPECT_EQ(doc().m_historyLast, 1);
  EXPECT_TRUE(fs::exists(doc().GetHistoryFileName(1)));
  EXPECT_FALSE(fs::exists(doc().GetHistoryFileName(2)));
  EXPECT_EQ(ListLines(), (std::vector<std::string>{"反転", "網目"}));
  // Undo and redo walk the two steps, the list line following.
  const auto meshed = Record();
  ASSERT_TRUE(Run(32884));
  EXPECT_TRUE(frame().IsListItemSelected(0));
  ASSERT_TRUE(Run(32885));
  EXPECT_EQ(Record(), meshed);
  EXPECT_TRUE(frame().IsListItemSelected(1));
  EXPECT_FALSE(Enabled(32885));
}

TEST_F(BackgroundKeepingCommands, WithoutABackgroundTheScratchFileIsLeftAlone) {
  // An ordinary picture: nothing to keep, so a scratch file from before
  // is neither read nor overwritten.
  auto img = testing_support::MakePatternImage(kW, kH, 5);
  img->FreeBackground();
  SetPicture(std::move(img));
  const std::string scratch = doc().GetHistoryFileName(-1);
  { std::ofstream(scratch, std::ios::binary) << "stale"; }
  ASSERT_TRUE(Run(32838));
  EXPECT_TRUE(image().IsBackgroundEmpty());
  EXPECT_EQ(FileBytes(scratch), (std::vector<BYTE>{'s', 't', 'a', 'l', 'e'}));
  EXPECT_EQ(ListLines(), (std::vector<std::string>{"輪郭抽出"}));
}

TEST_F(BackgroundKeepingCommands, AScratchFileThatCannotBeWrittenChangesNothing) {
  SetPicture(Layered());
  const auto background = LayerBytes(image(), image().backPixels);
  fs::create_directory(doc().GetHistoryFileName(-1));
  ASSERT_TRUE(Run(32840));
  EXPECT_EQ(Script::Instance().messages(), (std::vector<std::string>{"ファイルを保存できませんでした。"}));
  EXPECT_EQ(LayerBytes(image(), image().backPixels), background);
  EXPECT_TRUE(image().IsMaskEmpty());
  EXPECT_EQ(doc().m_historyPos, -1);
  EXPECT_EQ(frame().GetListCount(), 0);
  EXPECT_TRUE(frame().IsFrameEnabled());
}

TEST_F(BackgroundKeepingCommands, CancelChangesNothing) {
  SetPicture(Layered());
  const auto record = Record();
  const auto background = LayerBytes(image(), image().backPixels);
  for (int id : {32806, 32808, 32824}) {
    Script::Instance().QueueCancel();
    ASSERT_TRUE(Run(id));
  }
  EXPECT_EQ(Record(), record);
  EXPECT_EQ(LayerBytes(image(), image().backPixels), background);
  EXPECT_TRUE(image().IsMaskEmpty());
  EXPECT_FALSE(fs::exists(doc().GetHistoryFileName(-1)));
  EXPECT_EQ(doc().m_historyPos, -1);
  EXPECT_EQ(frame().GetListCount(), 0);
}

TEST_F(BackgroundKeepingCommands, NoUpdateRuleButNothingWithoutAPicture) {
  for (const Keeping& k : kSix) EXPECT_TRUE(Enabled(k.id)) << k.id;
  for (const Keeping& k : kSix) ASSERT_TRUE(Run(k.id)) << "no dialog without a picture";
  EXPECT_EQ(doc().m_historyPos, -1);
  SetPicture(Layered());
  doc().m_compositeMode = 1;
  for (const Keeping& k : kSix) EXPECT_TRUE(Enabled(k.id)) << k.id;
  doc().m_compositeMode = 0;
}

// When the layers of a picture are to be composed again, the view's paint
// composes them; that must not repaint the frame's progress bar from inside
// the paint while a long operation hands on its events.
TEST_F(BackgroundKeepingCommands, AViewRepaintThatComposesDuringALongOperation) {
  auto img = testing_support::MakePatternImage(200, 150, 5);
  img->CopyBackgroundToOver();
  img->SetMaskLevel(128);
  SetPicture(std::move(img));
  for (int i = 0; i < 50; ++i) {
    platform::RowService row;
    image().maskDirty = 1;
    g_pView->InvalidateAll();
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
  }
  EXPECT_TRUE(g_pView->isVisible());
}
