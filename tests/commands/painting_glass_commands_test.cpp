// The painting, glass, light-diffusion, pyramid and flip commands and the two
// contour extractions that keep the background, through the command router
// with their dialogs answered by the test script.
#include <gtest/gtest.h>

#include <QProgressBar>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <string>
#include <vector>

#include "frame/LumarcView.h"
#include "platform/core/FrameServices.h"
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

std::vector<BYTE> FileBytes(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return std::vector<BYTE>(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

double Radians(int degrees) { return degrees * 3.14159265358979 * (1.0 / 180); }

// The picture the commands work on, and the same picture with `effect` run
// on it directly as a history step runs it (away from the main frame, whose
// state the tests look at).
std::unique_ptr<CRkImage> Picture() { return testing_support::MakePatternImage(64, 56, 9); }
std::vector<BYTE> Directly(const std::function<void(CRkImage&)>& effect) {
  platform::HeadlessFrame frame;
  platform::ScopedFrame scope(&frame);
  auto img = Picture();
  img->CopyRecordToBackground();
  effect(*img);
  return LayerBytes(*img, img->recordPixels);
}

struct Command {
  int id;
  Sets sets;  // empty: the command has no dialog
  const char* text;
  std::function<void(CRkImage&)> effect;  // with the arguments the answers stand for
};

// Every regular command with answers for its dialog, and the call they mean.
const std::vector<Command>& Commands() {
  static const std::vector<Command> commands = {
      // The opening radius 3 and rank 24: the median of a 7 x 7 window.
      {32866, {{1067, "24"}}, "絵画", [](CRkImage& i) { i.RankFilter(3, 24); }},
      // Releasing the radius at 1 puts the rank at the median, 4.
      {32866, {{1066, "1"}}, "絵画", [](CRkImage& i) { i.RankFilter(1, 4); }},
      {32866, {{1066, "2"}, {1067, "3"}}, "絵画", [](CRkImage& i) { i.RankFilter(2, 3); }},
      {32867, {{1067, "10"}}, "ガラス効果", [](CRkImage& i) { i.GlassEffectTriangles(10, 10); }},
      {32867,
       {{1060, "1"}, {1066, "7"}, {1067, "12"}},
       "ガラス効果",
       [](CRkImage& i) { i.GlassEffectDiamonds(7, 12); }},
      {32867,
       {{1061, "1"}, {1066, "13"}, {1067, "4"}},
       "ガラス効果",
       [](CRkImage& i) { i.GlassEffectHexagons(13, 4); }},
      // The opening threshold 255 passes as the byte 255.
      {32868, {{1066, "3"}}, "光の拡散（ライン）", [](CRkImage& i) { i.DiffuseLine(3, 0.0, 255); }},
      {32868,
       {{1066, "6"}, {1067, "90"}, {1068, "200"}},
       "光の拡散（ライン）",
       [](CRkImage& i) { i.DiffuseLine(6, 90 * 3.14159265358979 * (1.0 / 180), 200); }},
      {32868,
       {{1066, "7"}, {1067, "-90"}, {1068, "190"}},
       "光の拡散（ライン）",
       [](CRkImage& i) { i.DiffuseLine(7, -(90 * 3.14159265358979 * (1.0 / 180)), 190); }},
      {32869,
       {{1066, "5"}, {1069, "180"}},
       "光の拡散（クロス）",
       [](CRkImage& i) { i.DiffuseCross(5, Radians(45), Radians(-45), 180); }},
      {32870,
       {{1066, "5"}, {1069, "60"}, {1070, "185"}},
       "光の拡散（スノー）",
       [](CRkImage& i) { i.DiffuseSnow(5, Radians(-30), Radians(30), Radians(60), 185); }},
      {32871, {{1066, "4"}, {1067, "190"}}, "光の拡散（クラウド）", [](CRkImage& i) { i.DiffuseCloud(4, 190); }},
      // Blocks of 40 x 48 pixels; the apex stays at (20, 20).
      {32872, {{1066, "10"}, {1067, "12"}}, "四角錘", [](CRkImage& i) { i.SquarePyramid(40, 48, 20, 20); }},
      {32872,
       {{1066, "3"}, {1067, "5"}, {1068, "8"}, {1069, "15"}},
       "四角錘",
       [](CRkImage& i) { i.SquarePyramid(12, 20, 8, 15); }},
      {32874, {}, "水平方向に反転", [](CRkImage& i) { i.FlipHorizontal(); }},
      {32873, {}, "垂直方向に反転", [](CRkImage& i) { i.FlipVertical(); }},
      {32875, {}, "水平・垂直に反転", [](CRkImage& i) { i.FlipBoth(); }},
  };
  return commands;
}

const int kDialogCommands[] = {32866, 32867, 32868, 32869, 32870, 32871, 32872};
const int kFlips[] = {32874, 32873, 32875};

}  // namespace

class PaintingGlassCommands : public testing_support::AppTest {
 protected:
  void SetPicture(std::unique_ptr<CRkImage> image) { CLumarcDoc::ResetImage(doc().m_pImage, image.release()); }
  CRkImage& image() { return *doc().m_pImage; }

  // Runs a command with its dialog, if it has one, answered by `sets`.
  void RunWith(int id, const Sets& sets) {
    for (const auto& [control, value] : sets) Script::Instance().QueueSet(control, value);
    ASSERT_TRUE(platform::CommandRouter::Instance().ExecuteUnchecked(id)) << id;
    QCoreApplication::processEvents();
  }
  QProgressBar* bar() { return frame().BottomBar()->findChild<QProgressBar*>(); }
  std::vector<std::string> ListLines() {
    std::vector<std::string> lines;
    for (int i = 0; i < frame().GetListCount(); ++i) lines.push_back(frame().GetListItemText(i));
    return lines;
  }
  std::vector<BYTE> Record() { return LayerBytes(image(), image().recordPixels); }
};

TEST_F(PaintingGlassCommands, EachRunsItsEffectAsOneHistoryStep) {
  SetPicture(Picture());
  const auto before = Record();
  int step = 0;
  for (const Command& c : Commands()) {
    SetPicture(Picture());
    if (c.sets.empty()) {
      ASSERT_TRUE(Run(c.id)) << c.text;
    } else {
      for (const auto& [control, value] : c.sets) Script::Instance().QueueSet(control, value);
      ASSERT_TRUE(Run(c.id)) << c.text;
    }
    EXPECT_EQ(Record(), Directly(c.effect)) << c.id << " " << c.text;
    EXPECT_NE(Record(), before) << c.id << " changed the picture";
    EXPECT_EQ(doc().m_historyPos, step) << c.text;
    EXPECT_EQ(doc().m_historyLast, step) << c.text;
    const std::string file = doc().GetHistoryFileName(step);
    ASSERT_TRUE(fs::exists(file)) << c.text;
    EXPECT_EQ(fs::file_size(file), 8u + CRkImage::StrideOf(64) * 56);
    EXPECT_EQ(frame().GetListItemText(step), c.text);
    EXPECT_TRUE(frame().IsListItemSelected(step));
    EXPECT_EQ(frame().StatusText(), c.text);
    EXPECT_EQ(bar()->minimum(), 0);
    EXPECT_EQ(bar()->maximum(), 2 * 56) << c.text;
    EXPECT_EQ(platform::GetProfileInt("counter", "temp_file", -9), step);
    EXPECT_TRUE(image().IsBackgroundEmpty()) << c.text;
    EXPECT_EQ(g_pView->m_displayMode, 4);
    EXPECT_TRUE(frame().IsFrameEnabled());
    ++step;
  }
  EXPECT_EQ(frame().GetListCount(), step);
  // Undo returns to the picture before the last step.
  ASSERT_TRUE(Run(32884));
  EXPECT_EQ(Record(), Directly(Commands()[Commands().size() - 2].effect));
}

TEST_F(PaintingGlassCommands, CancelChangesNothing) {
  SetPicture(Picture());
  const auto before = Record();
  frame().SetStatusText("before");
  frame().SetProgressRange(0, 7);
  for (int id : kDialogCommands) {
    Script::Instance().QueueSet(1066, "5");
    Script::Instance().QueueCancel();
    ASSERT_TRUE(Run(id)) << id;
  }
  EXPECT_EQ(doc().m_historyPos, -1);
  EXPECT_EQ(doc().m_historyLast, -1);
  EXPECT_EQ(frame().GetListCount(), 0);
  EXPECT_EQ(frame().StatusText(), "before");
  EXPECT_EQ(bar()->maximum(), 7);
  EXPECT_EQ(Record(), before);
}

TEST_F(PaintingGlassCommands, FlipsMoveEveryPixel) {
  // Colour (x, y) at column x and buffer row y of a 5 x 4 picture.
  auto coded = [](int x, int y) { return Bgr{10 * x, 20 * y, 99}; };
  struct Case {
    int id;
    std::function<Bgr(int x, int y)> expected;
  };
  const Case cases[] = {
      {32874, [&](int x, int y) { return coded(4 - x, y); }},
      {32873, [&](int x, int y) { return coded(x, 3 - y); }},
      {32875, [&](int x, int y) { return coded(4 - x, 3 - y); }},
  };
  for (const Case& c : cases) {
    SetPicture(MakeImage(5, 4, coded));
    ASSERT_TRUE(Run(c.id));
    for (int y = 0; y < 4; ++y)
      for (int x = 0; x < 5; ++x) EXPECT_EQ(PixelAt(image(), image().recordPixels, x, y), c.expected(x, y)) << c.id;
  }
  EXPECT_EQ(ListLines(), (std::vector<std::string>{"水平方向に反転", "垂直方向に反転", "水平・垂直に反転"}));
}

TEST_F(PaintingGlassCommands, LineAtFortyFiveDegreesRisesToTheRight) {
  // A white pixel at (10, 10) over black, radius 4: the slider's 45 degrees
  // become 0.785398163397448 radians, whose tangent 0.9999999999999983
  // leaves each product one short: the light reaches (1, 0), (2, 1) and
  // (3, 2) and the opposite offsets, buffer rows counting upward (up on
  // screen), with (4 - d) x 255 / 4 for d = 1, sqrt 5 and sqrt 13.
  SetPicture(MakeImage(21, 21, [](int x, int y) { return x == 10 && y == 10 ? Bgr{255, 255, 255} : Bgr{0, 0, 0}; }));
  RunWith(32868, {{1066, "4"}, {1067, "45"}});
  struct Lit {
    int dx, dy, v;
  };
  int lit = 0;
  for (const Lit& l : {Lit{1, 0, 191}, {2, 1, 112}, {3, 2, 25}, {-1, 0, 191}, {-2, -1, 112}, {-3, -2, 25}}) {
    EXPECT_EQ(PixelAt(image(), image().recordPixels, 10 + l.dx, 10 + l.dy), (Bgr{l.v, l.v, l.v}))
        << l.dx << "," << l.dy;
  }
  for (int y = 0; y < 21; ++y)
    for (int x = 0; x < 21; ++x) lit += PixelAt(image(), image().recordPixels, x, y) != Bgr{0, 0, 0};
  EXPECT_EQ(lit, 7);
}

TEST_F(PaintingGlassCommands, WithoutAPictureNothingRuns) {
  for (int id : kDialogCommands) EXPECT_FALSE(Enabled(id)) << id;
  for (int id : kFlips) EXPECT_FALSE(Enabled(id)) << id;
  // The flips test for a picture themselves; sent regardless of the update
  // rule they return at once.
  for (int id : kFlips) RunWith(id, {});
  // The contour extractions have no update rule and test for it too.
  for (int id : {32876, 32877}) {
    EXPECT_TRUE(Enabled(id)) << id;
    ASSERT_TRUE(Run(id));
  }
  EXPECT_EQ(doc().m_historyPos, -1);
  EXPECT_EQ(frame().GetListCount(), 0);
  SetPicture(Picture());
  for (int id : kDialogCommands) EXPECT_TRUE(Enabled(id)) << id;
  doc().m_compositeMode = 1;
  for (int id : kDialogCommands) EXPECT_FALSE(Enabled(id)) << id;
  for (int id : kFlips) EXPECT_FALSE(Enabled(id)) << id;
  doc().m_compositeMode = 0;
}

// ---- The contour extractions that keep the background

class ContourExtraction : public PaintingGlassCommands {
 protected:
  // A picture with a background layer of its own, as after opening one.
  void SetLayeredPicture(std::unique_ptr<CRkImage> picture) {
    auto other = testing_support::MakePatternImage(picture->width, picture->height, 77);
    picture->backPixels = std::move(other->backPixels);
    backgroundRows_ = LayerBytes(*picture, picture->backPixels);
    SetPicture(std::move(picture));
  }
  std::vector<BYTE> backgroundRows_;
};

TEST_F(ContourExtraction, BothKeepTheBackgroundAndRecordOneStep) {
  // 32876: the 11 x 11 table whose rows are -1, nine zeros, +1, then its
  // first 49 entries as a 7 x 7 kernel; 32877: +1 in the corners and -4 in
  // the centre of a 7 x 7 kernel, the contour then inverted.
  short table[121] = {};
  for (int r = 0; r < 11; ++r) table[r * 11] = -1, table[r * 11 + 10] = 1;
  short corners[49] = {};
  corners[0] = corners[6] = corners[42] = corners[48] = 1;
  corners[24] = -4;
  struct Case {
    int id;
    int rangeInHeights;
    std::function<void(CRkImage&)> effect;
  };
  const Case cases[] = {
      {32876, 10, [&](CRkImage& i) { i.Convolve(table, 11, 1), i.Convolve(table, 7, 1); }},
      {32877, 12, [&](CRkImage& i) { i.Convolve(corners, 7, 1), i.CopyRecordToBackground(), i.Invert(); }},
  };
  int step = 0;
  for (const Case& c : cases) {
    SetLayeredPicture(Picture());
    ASSERT_TRUE(Run(c.id));
    EXPECT_EQ(Record(), Directly(c.effect)) << c.id;
    EXPECT_EQ(doc().m_historyPos, step);
    EXPECT_EQ(doc().m_historyLast, step);
    EXPECT_TRUE(fs::exists(doc().GetHistoryFileName(step)));
    EXPECT_EQ(frame().GetListItemText(step), "輪郭抽出");
    EXPECT_TRUE(frame().IsListItemSelected(step));
    EXPECT_EQ(frame().StatusText(), "輪郭抽出　：　表示を更新しています。");
    EXPECT_EQ(bar()->maximum(), c.rangeInHeights * 56) << c.id;
    EXPECT_EQ(platform::GetProfileInt("counter", "temp_file", -9), step);
    // The background's rows went to the scratch file and came back; the
    // layer is gone, the mask is at full weight.
    const std::string scratch = doc().GetHistoryFileName(-1);
    ASSERT_TRUE(fs::exists(scratch));
    EXPECT_EQ(fs::file_size(scratch), CRkImage::StrideOf(64) * 56);
    EXPECT_EQ(FileBytes(scratch), backgroundRows_) << c.id;
    EXPECT_TRUE(image().IsBackgroundEmpty());
    ASSERT_TRUE(image().maskPixels);
    for (int y = 0; y < 56; ++y)
      for (int x = 0; x < 64; ++x) ASSERT_EQ(PixelAt(image(), image().maskPixels, x, y), (Bgr{255, 255, 255}));
    EXPECT_TRUE(image().maskDirty);
    EXPECT_EQ(g_pView->m_displayMode, 4);
    EXPECT_TRUE(frame().IsFrameEnabled());
    ++step;
  }
}

TEST_F(ContourExtraction, FlatLinesAndDots) {
  // 32876: the second kernel sums to -1, so a flat picture turns black; a
  // vertical line of 200 keeps its value (its column weights are +1 at the
  // pixel, -1 one column left of it and -1 two columns right, 0 elsewhere),
  // its neighbours go black. 32877: a flat picture's contour is 0, inverted
  // white; a dot of 200 gives -800 at itself (white again) and +200 at the
  // four pixels three columns and three rows away (55).
  SetPicture(MakeImage(20, 18, [](int, int) { return Bgr{90, 150, 210}; }));
  ASSERT_TRUE(Run(32876));
  EXPECT_EQ(PixelAt(image(), image().recordPixels, 9, 9), (Bgr{0, 0, 0}));
  ASSERT_TRUE(Run(32877));
  EXPECT_EQ(PixelAt(image(), image().recordPixels, 9, 9), (Bgr{255, 255, 255})) << "the black picture's contour";

  SetPicture(MakeImage(20, 18, [](int x, int) { return x == 9 ? Bgr{200, 200, 200} : Bgr{0, 0, 0}; }));
  ASSERT_TRUE(Run(32876));
  for (int x = 5; x <= 14; ++x) {
    const int v = x == 9 ? 200 : 0;
    EXPECT_EQ(PixelAt(image(), image().recordPixels, x, 9), (Bgr{v, v, v})) << x;
  }

  SetPicture(MakeImage(20, 18, [](int x, int y) { return x == 9 && y == 8 ? Bgr{200, 200, 200} : Bgr{0, 0, 0}; }));
  ASSERT_TRUE(Run(32877));
  for (int y = 3; y <= 13; ++y)
    for (int x = 4; x <= 14; ++x) {
      const bool corner = (x == 6 || x == 12) && (y == 5 || y == 11);
      const int v = corner ? 55 : 255;
      EXPECT_EQ(PixelAt(image(), image().recordPixels, x, y), (Bgr{v, v, v})) << x << "," << y;
    }
}

TEST_F(ContourExtraction, AfterUndoTheStepsAboveAreReplaced) {
  SetLayeredPicture(Picture());
  ASSERT_TRUE(Run(32874));
  ASSERT_TRUE(Run(32873));
  ASSERT_TRUE(Run(32884));
  EXPECT_EQ(doc().m_historyPos, 0);
  EXPECT_EQ(doc().m_historyLast, 1);
  ASSERT_TRUE(Run(32876));
  EXPECT_EQ(doc().m_historyPos, 1);
  EXPECT_EQ(doc().m_historyLast, 1);
  EXPECT_EQ(ListLines(), (std::vector<std::string>{"水平方向に反転", "輪郭抽出"}));
  EXPECT_FALSE(Enabled(32885)) << "nothing left to redo";
  // Undo and redo step through the contour.
  const auto contour = Record();
  ASSERT_TRUE(Run(32884));
  ASSERT_TRUE(Run(32885));
  EXPECT_EQ(Record(), contour);
}

TEST_F(ContourExtraction, APictureWithoutItsOwnBackgroundWritesNoScratchFile) {
  SetPicture(Picture());
  image().FreeBackground();
  ASSERT_TRUE(Run(32877));
  EXPECT_FALSE(fs::exists(doc().GetHistoryFileName(-1)));
  EXPECT_EQ(doc().m_historyPos, 0);
  EXPECT_TRUE(image().IsBackgroundEmpty());
  EXPECT_TRUE(image().maskPixels);
  EXPECT_TRUE(frame().IsFrameEnabled());
}

TEST_F(ContourExtraction, ABackgroundThatCannotBeSavedStopsTheCommand) {
  SetLayeredPicture(Picture());
  const auto before = Record();
  fs::create_directory(doc().GetHistoryFileName(-1));
  ASSERT_TRUE(Run(32876));
  EXPECT_EQ(Script::Instance().messages(), (std::vector<std::string>{"ファイルを保存できませんでした。"}));
  EXPECT_EQ(doc().m_historyPos, -1);
  EXPECT_EQ(frame().GetListCount(), 0);
  EXPECT_EQ(Record(), before);
  EXPECT_EQ(LayerBytes(image(), image().backPixels), backgroundRows_);
  EXPECT_FALSE(image().maskPixels);
  EXPECT_TRUE(frame().IsFrameEnabled());
}

TEST_F(ContourExtraction, CompositeModeKeepsItsLayers) {
  SetLayeredPicture(Picture());
  image().SetMaskLevel(128);
  const auto mask = LayerBytes(image(), image().maskPixels);
  const auto before = Record();
  doc().m_compositeMode = 1;
  for (int id : {32876, 32877}) ASSERT_TRUE(Run(id));
  doc().m_compositeMode = 0;
  EXPECT_EQ(doc().m_historyPos, -1);
  EXPECT_EQ(Record(), before);
  EXPECT_EQ(LayerBytes(image(), image().backPixels), backgroundRows_);
  EXPECT_EQ(LayerBytes(image(), image().maskPixels), mask);
}
