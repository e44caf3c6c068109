// The blinds, button, random-polygon, washi, resize, smooth-reduction and
// roll commands through the command router: each one history step with its
// dialog answered by the test script, its picture the one its effect makes
// when run directly with the values the dialog's answers stand for.
#include <gtest/gtest.h>

#include <QProgressBar>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "frame/LumarcView.h"
#include "platform/ui/Profile.h"
#include "platform/ui/Script.h"
#include "support/AppFixture.h"

namespace fs = std::filesystem;
using platform::Script;
using testing_support::Bgr;
using testing_support::LayerBytes;
using testing_support::MakeImage;
using testing_support::MakePatternImage;

namespace {

using Sets = std::vector<std::pair<int, std::string>>;

struct Command {
  int id;
  Sets sets;  // none: the dialog's own values
  const char* text;
  int range;                              // for the 60 x 50 picture
  std::function<void(CRkImage&)> effect;  // with the values the answers stand for
  int width = 60, height = 50;            // after the step
};

constexpr COLORREF kWhite = RGB(255, 255, 255);

// The fourteen steps on a 60 x 50 picture. The blinds take tenths of their
// sliders; the random polygons the fineness across and fineness x 50 / 60
// down; the washi's rank follows its radius (5 x 5 window: 12); the resizes
// keep the proportions; the rolls pass -shade / side x 30 and
// angle x side / 360.
const std::vector<Command>& Commands() {
  static const std::vector<Command> commands = {
      {32930,
       {{1066, "20"}, {1067, "-40"}},
       "ブラインド（縦方向）",
       100,
       [](CRkImage& i) { i.BlindVertical(20, -4.0); }},
      {32931,
       {{1066, "15"}, {1067, "55"}},
       "ブラインド（横方向）",
       100,
       [](CRkImage& i) { i.BlindHorizontal(15, 5.5); }},
      {32932, {{1066, "12"}}, "ブラインド（左斜め)", 100, [](CRkImage& i) { i.BlindLeftDiagonal(12, 3.0); }},
      {32933, {}, "ブラインド（右斜め)", 100, [](CRkImage& i) { i.BlindRightDiagonal(30, 3.0); }},
      {32937,
       {{1066, "25"}, {1067, "100"}, {1068, "-70"}},
       "ブラインド（縦横）",
       100,
       [](CRkImage& i) { i.BlindCross(25, 10.0, -7.0); }},
      {32938, {{1068, "0"}}, "ブラインド（両斜め）", 100, [](CRkImage& i) { i.BlindBothDiagonals(30, 3.0, 0.0); }},
      {32934, {{1066, "4"}, {1067, "-60"}}, "ボタン", 100, [](CRkImage& i) { i.ButtonBevel(4, -60, 128); }},
      {32940, {{1066, "10"}}, "ランダムな三角形", 10 * 8 + 50, [](CRkImage& i) { i.MosaicRandomTriangles(10, 8); }},
      // The dialog starts at (2 + 25) / 2 = 13.
      {32941, {}, "ランダムな四角形", 13 * 10 + 50, [](CRkImage& i) { i.MosaicRandomQuads(13, 10); }},
      {32936,
       {{1066, "2"}, {1068, "5"}},
       "和紙",
       7 * 50,
       [](CRkImage& i) {
         i.SprayScatter(5);
         i.CopyRecordToBackground();
         i.RankFilter(2, 12);
       }},
      {33006, {{1218, "30"}, {1214, "0"}}, "拡大・縮小", 50, [](CRkImage& i) { i.ScaleNearest(30, 25); }, 30, 25},
      {33006, {{1218, "90"}}, "拡大・縮小", 150, [](CRkImage& i) { i.ScaleBilinear(90, 75); }, 90, 75},
      {33007, {{1218, "20"}}, "綺麗に縮小", 32, [](CRkImage& i) { i.ShrinkSmooth(20, 16, kWhite); }, 20, 16},
      // r = trunc(60 / 2 pi) = 9; shade -25 / 60 x 30 = -12.5, offset 15.
      {33015,
       {{1066, "25"}, {1067, "90"}},
       "ロール（水平）",
       100,
       [](CRkImage& i) { i.RollHorizontal(-12.5, 15); },
       18,
       50},
      // r = trunc(50 / 2 pi) = 7, range 4 x 7; shade 40 / 50 x 30 = 24,
      // offset trunc(200 x 50 / 360) = 27.
      {33016,
       {{1066, "-40"}, {1067, "200"}},
       "ロール（垂直）",
       28,
       [](CRkImage& i) { i.RollVertical(24.0, 27); },
       60,
       14},
  };
  return commands;
}

// What the effect makes of the picture, run as the history step runs it.
std::unique_ptr<CRkImage> Expected(std::unique_ptr<CRkImage> picture, const std::function<void(CRkImage&)>& effect) {
  picture->CopyRecordToBackground();
  effect(*picture);
  picture->FreeBackground();
  return picture;
}

}  // namespace

class ShapeCommands : public testing_support::AppTest {
 protected:
  void SetPicture(std::unique_ptr<CRkImage> image) { CLumarcDoc::ResetImage(doc().m_pImage, image.release()); }
  CRkImage& image() { return *doc().m_pImage; }

  // Runs a command with its dialog answered by `sets`, then OK.
  void RunWith(int id, const Sets& sets) {
    for (const auto& [control, value] : sets) Script::Instance().QueueSet(control, value);
    if (sets.empty()) Script::Instance().QueueModal({});
    ASSERT_TRUE(Run(id)) << id;
  }
  QProgressBar* bar() { return frame().BottomBar()->findChild<QProgressBar*>(); }
};

TEST_F(ShapeCommands, EachWritesOneHistoryStepWithItsEffect) {
  int step = -1;
  for (const Command& c : Commands()) {
    SetPicture(MakePatternImage(60, 50));
    const auto expected = Expected(MakePatternImage(60, 50), c.effect);
    RunWith(c.id, c.sets);
    ++step;
    EXPECT_EQ(doc().m_historyPos, step) << c.text;
    EXPECT_EQ(image().width, c.width) << c.text;
    EXPECT_EQ(image().height, c.height) << c.text;
    EXPECT_EQ(LayerBytes(image(), image().recordPixels), LayerBytes(*expected, expected->recordPixels)) << c.text;
    const std::string file = doc().GetHistoryFileName(step);
    EXPECT_EQ(CRkImage::ReadRawWidth(file), c.width) << c.text;
    EXPECT_EQ(CRkImage::ReadRawHeight(file), c.height) << c.text;
    EXPECT_EQ(fs::file_size(file), 8u + CRkImage::StrideOf(c.width) * c.height) << c.text;
    EXPECT_EQ(frame().GetListItemText(step), c.text);
    EXPECT_TRUE(frame().IsListItemSelected(step));
    EXPECT_EQ(frame().StatusText(), c.text);
    EXPECT_EQ(bar()->minimum(), 0);
    EXPECT_EQ(bar()->maximum(), c.range) << c.text;
    EXPECT_TRUE(image().IsBackgroundEmpty()) << c.text;
    EXPECT_EQ(g_pView->m_displayMode, 4);
    EXPECT_TRUE(frame().IsFrameEnabled());
  }
}

TEST_F(ShapeCommands, CancelChangesNothing) {
  SetPicture(MakePatternImage(60, 50));
  const auto before = LayerBytes(image(), image().recordPixels);
  frame().SetStatusText("before");
  for (const Command& c : Commands()) {
    Script::Instance().QueueCancel();
    ASSERT_TRUE(Run(c.id));
  }
  EXPECT_EQ(doc().m_historyPos, -1);
  EXPECT_EQ(frame().GetListCount(), 0);
  EXPECT_EQ(frame().StatusText(), "before");
  EXPECT_EQ(image().width, 60);
  EXPECT_EQ(LayerBytes(image(), image().recordPixels), before);
}

TEST_F(ShapeCommands, WithoutAPictureTheCommandsAreDisabled) {
  SetPicture(nullptr);
  for (int id : {32930, 32931, 32932, 32933, 32934, 32936, 32937, 32938, 32940, 32941, 33006, 33007, 33015, 33016})
    EXPECT_FALSE(Enabled(id)) << id;
}

TEST_F(ShapeCommands, RandomPolygonGridsHaveAtLeastOneColumnAndRow) {
  struct Case {
    int w, h;
    Sets sets;
    int columns, rows;
  };
  const Case cases[] = {
      {20, 20, {{1066, "0"}}, 1, 1},  // the range starts at 0 under 25 pixels
      {100, 10, {}, 2, 1},            // 2 x 10 / 100 = 0 rows
      {120, 40, {{1066, "2"}}, 2, 1},
      {1000, 800, {{1066, "100"}}, 100, 80},  // cells of 11 x 11
  };
  for (const Case& c : cases) {
    for (int id : {32940, 32941}) {
      SetPicture(MakePatternImage(c.w, c.h));
      const auto expected = Expected(MakePatternImage(c.w, c.h), [&](CRkImage& i) {
        if (id == 32940) {
          i.MosaicRandomTriangles(c.columns, c.rows);
        } else {
          i.MosaicRandomQuads(c.columns, c.rows);
        }
      });
      RunWith(id, c.sets);
      EXPECT_EQ(bar()->maximum(), c.columns * c.rows + c.h) << c.w << "x" << c.h;
      EXPECT_EQ(LayerBytes(image(), image().recordPixels), LayerBytes(*expected, expected->recordPixels))
          << id << " " << c.w << "x" << c.h;
    }
  }
  EXPECT_EQ(bar()->maximum(), 8800);
}

TEST_F(ShapeCommands, RollsRefusePicturesUnderSevenPixels) {
  struct Case {
    int id, w, h;
    const char* message;  // empty: rolls
  };
  const Case cases[] = {
      {33015, 6, 40, "画像の幅が 7 ピクセル未満のため、ロールできません。"},
      {33016, 40, 6, "画像の高さが 7 ピクセル未満のため、ロールできません。"},
      {33016, 6, 40, ""},
      {33015, 7, 7, ""},
  };
  for (const Case& c : cases) {
    SetPicture(MakePatternImage(c.w, c.h));
    const int steps = frame().GetListCount();
    const std::size_t messages = Script::Instance().messages().size();
    if (*c.message == '\0') Script::Instance().QueueModal({});
    ASSERT_TRUE(Run(c.id));
    if (*c.message != '\0') {
      ASSERT_EQ(Script::Instance().messages().size(), messages + 1);
      EXPECT_EQ(Script::Instance().messages().back(), c.message);
      EXPECT_EQ(frame().GetListCount(), steps);
      EXPECT_EQ(image().width, c.w);
      EXPECT_EQ(image().height, c.h);
    } else {
      EXPECT_EQ(frame().GetListCount(), steps + 1);
      EXPECT_GT(image().width, 0);
      EXPECT_GT(image().height, 0);
    }
    EXPECT_TRUE(frame().IsFrameEnabled());
  }
}

TEST_F(ShapeCommands, VerticalRollOf640By480) {
  // New height 2 x trunc(480 / 2 pi) = 152, range 0 to 304.
  SetPicture(MakePatternImage(640, 480));
  RunWith(33016, {});
  EXPECT_EQ(image().width, 640);
  EXPECT_EQ(image().height, 152);
  EXPECT_EQ(bar()->maximum(), 304);
}

TEST_F(ShapeCommands, RollsAtAFullTurnAndWithoutShade) {
  for (int id : {33015, 33016}) {
    SetPicture(MakePatternImage(60, 50));
    RunWith(id, {{1067, "0"}});
    const auto zero = LayerBytes(image(), image().recordPixels);
    SetPicture(MakePatternImage(60, 50));
    RunWith(id, {{1067, "360"}});
    EXPECT_EQ(LayerBytes(image(), image().recordPixels), zero) << id;
    // Shade 0 only moves pixels: the front line of the cylinder is a line of
    // the picture (horizontal: column 9 takes column trunc(60 / 4 + 0.5) = 15).
    if (id == 33015) {
      auto picture = MakePatternImage(60, 50);
      for (int y = 0; y < 50; ++y)
        EXPECT_EQ(testing_support::PixelAt(image(), image().recordPixels, 9, y),
                  testing_support::PixelAt(*picture, picture->recordPixels, 15, y));
    }
  }
}

TEST_F(ShapeCommands, ResizeToTheSameSizeStillRecordsAStep) {
  SetPicture(MakePatternImage(60, 50));
  const auto expected = Expected(MakePatternImage(60, 50), [](CRkImage& i) { i.ScaleBilinear(60, 50); });
  // Typing the same width again offers OK.
  RunWith(33006, {{1218, "6"}, {1218, "60"}});
  EXPECT_EQ(frame().GetListCount(), 1);
  EXPECT_EQ(LayerBytes(image(), image().recordPixels), LayerBytes(*expected, expected->recordPixels));
}

TEST_F(ShapeCommands, SmoothReductionLeavesWhiteOutUnlessAnotherColourIsPicked) {
  // 40 x 20 into 4 x 2: boxes of 9 x 9 pixels from columns 0, 9, 19, 29 and
  // rows 0, 9 (1 / s = 39 / 4 and 19 / 2). The left half white with a red
  // pixel in each box, the right half white.
  SetPicture(MakeImage(40, 20, [](int x, int y) {
    return x < 20 && x % 10 == 3 && y % 10 == 4 ? Bgr{0, 0, 200} : Bgr{255, 255, 255};
  }));
  RunWith(33007, {{1192, "0"}, {1218, "4"}, {1219, "2"}});
  EXPECT_EQ(testing_support::PixelAt(image(), image().recordPixels, 0, 0), (Bgr{0, 0, 200}));
  EXPECT_EQ(testing_support::PixelAt(image(), image().recordPixels, 1, 1), (Bgr{0, 0, 200}));
  EXPECT_EQ(testing_support::PixelAt(image(), image().recordPixels, 3, 0), (Bgr{255, 255, 255}));
}

// A picture beyond the largest one the snapshot reader takes back could not
// be undone: the resize is refused as memory running out, and nothing changes.
TEST_F(ShapeCommands, AResizeBeyondTheLargestPictureIsRefusedAsShortOfMemory) {
  SetPicture(MakePatternImage(60, 50));
  RunWith(32934, {});
  const auto shown = LayerBytes(image(), image().recordPixels);
  // 16385 x 16385 is just over 2^28 pixels.
  RunWith(33006, {{1192, "0"}, {1214, "0"}, {1218, "16385"}, {1219, "16385"}});
  EXPECT_EQ(Script::Instance().messages(), (std::vector<std::string>{"メモリが不足しています。"}));
  EXPECT_EQ(image().width, 60);
  EXPECT_EQ(image().height, 50);
  EXPECT_EQ(LayerBytes(image(), image().recordPixels), shown);
  EXPECT_EQ(doc().m_historyPos, 0);
  EXPECT_EQ(frame().GetListCount(), 1);
  EXPECT_TRUE(image().IsBackgroundEmpty());
  EXPECT_TRUE(frame().IsFrameEnabled());
}

TEST_F(ShapeCommands, UndoBringsTheOldSizeBackAndTheViewRefits) {
  SetPicture(MakePatternImage(60, 50));
  g_pView->m_fit = 1;
  g_pView->UpdateZoom();
  const float before = g_pView->m_zoom;
  RunWith(32934, {});  // a step at the old size
  RunWith(33006, {{1218, "30"}});
  EXPECT_EQ(image().width, 30);
  // Fitted again to the picture of half the size: twice the zoom (up to the
  // single-precision quotient).
  EXPECT_NEAR(g_pView->m_zoom, 2 * before, 0.01);
  RunWith(33015, {});
  EXPECT_EQ(image().width, 2 * 4);  // trunc(30 / 2 pi) = 4
  ASSERT_TRUE(Run(32884));
  EXPECT_EQ(image().width, 30);
  EXPECT_EQ(image().height, 25);
  ASSERT_TRUE(Run(32884));
  EXPECT_EQ(image().width, 60);
  EXPECT_EQ(image().height, 50);
  EXPECT_FLOAT_EQ(g_pView->m_zoom, before);
  ASSERT_TRUE(Run(32885));
  EXPECT_EQ(image().width, 30);
}
