// The colour correction, fill, noise, shake, brightness-extreme, rotation,
// half-mirror, edge, colour-filter and Gaussian blur commands through the
// command router: each one history step, its dialog answered by the script,
// its picture that of the effect method run directly.
#include <gtest/gtest.h>

#include <filesystem>

#include "commands/ColorCommandFixture.h"
#include "dialogs/ColorNoiseDlgUtil.h"
#include "platform/ui/CommonDialogs.h"
#include "platform/ui/Profile.h"

namespace fs = std::filesystem;
using command_test::Direct;
using command_test::Sets;
using platform::Script;
using testing_support::Bgr;
using testing_support::LayerBytes;
using testing_support::MakeImage;
using testing_support::PixelAt;

namespace {

constexpr int kW = 23, kH = 17;

std::unique_ptr<CRkImage> Pattern() { return testing_support::MakePatternImage(kW, kH, 7); }

enum Answer { kNoDialog, kDialog, kColour };

struct Command {
  int id;
  const char* text;
  Answer answer;
  Sets sets;        // the dialog's answers
  unsigned colour;  // the colour dialog's answer (0xRRGGBB)
  int range;        // the progress maximum for the 23 x 17 picture
  std::function<void(CRkImage&)> effect;
};

// Every command of the group with a history step, with answers and the
// effect call those answers must reach. The noise colour is stored as
// (R 250, G 20, B 90) before the run.
std::vector<Command> Commands() {
  const COLORREF teal = RGB(0x20, 0xA0, 0x90);
  return {
      {32835, "明るさ", kDialog, {{1066, "-40"}}, 0, 2 * kH, [](CRkImage& i) { i.ChangeBrightness(-40); }},
      {32834,
       "コントラスト",
       kDialog,
       {{1066, "30"}},
       0,
       2 * kH,
       [](CRkImage& i) { i.LinearLevels(0.0f, 255.0f, 30.0f, 225.0f, 0); }},
      {32803,
       "色相・彩度",
       kDialog,
       {{1066, "60"}, {1067, "-20"}, {1068, "15"}},
       0,
       2 * kH,
       [](CRkImage& i) { i.ChangeHSB(60, -20, 15); }},
      {32805,
       "カラーバランス",
       kDialog,
       {{1066, "-30"}, {1067, "40"}, {1068, "5"}},
       0,
       2 * kH,
       [](CRkImage& i) { i.ChangeRGB(-30, 40, 5); }},
      {32830,
       "ヒストグラム補正",
       kDialog,
       {{1066, "40"}, {1067, "200"}, {1061, "1"}},
       0,
       2 * kH,
       [](CRkImage& i) { i.LinearLevels(0.0f, 255.0f, 40.0f, 200.0f, 2); }},
      {32831,
       "ガンマ補正",
       kDialog,
       {{1066, "5"}, {1067, "10"}, {1068, "50"}},
       0,
       2 * kH,
       [](CRkImage& i) { i.GammaCorrect(0.5, 1.0, 5.0); }},
      {32837, "二階調", kDialog, {{1066, "100"}}, 0, 2 * kH, [](CRkImage& i) { i.TwoTone(100); }},
      {32833, "グレースケール", kNoDialog, {}, 0, 2 * kH, [](CRkImage& i) { i.GrayScale(); }},
      {32836, "ポスタリゼーション", kDialog, {{1066, "3"}}, 0, 2 * kH, [](CRkImage& i) { i.Posterize(3); }},
      {32832, "反転", kNoDialog, {}, 0, 2 * kH, [](CRkImage& i) { i.Invert(); }},
      {32807, "塗りつぶし", kColour, {{1057, "1"}}, 0x4080FF, 2 * kH, [](CRkImage& i) { i.FillRecord(64, 128, 255); }},
      {32842,
       "ノイズを加える",
       kDialog,
       {{1055, "2"}, {1056, "12"}},
       0,
       3 * kH,
       [](CRkImage& i) { i.AddNoiseGrid(250, 20, 90, 12, 12, 2, 2); }},
      {32842,
       "ノイズを加える",
       kDialog,
       {{1055, "3"}, {1056, "10"}, {1060, "1"}},
       0,
       3 * kH,
       [](CRkImage& i) { i.AddNoiseRandom(250, 20, 90, 3, 3, 10); }},
      {32844, "ノイズを除去", kNoDialog, {}, 0, 2 * kH, [](CRkImage& i) { i.RemoveNoise(); }},
      {32853, "ぶれ", kDialog, {{1066, "-5"}, {1067, "3"}}, 0, 2 * kH, [](CRkImage& i) { i.Shake(-5, 3); }},
      {32855,
       "明るさの最大値",
       kDialog,
       {{1066, "2"}, {1194, "1"}},
       0,
       2 * kH,
       [](CRkImage& i) { i.MaxBrightness(2, 7); }},
      {32856,
       "明るさの最小値",
       kDialog,
       {{1066, "3"}, {1195, "1"}},
       0,
       2 * kH,
       [](CRkImage& i) { i.MinBrightness(3, 8); }},
      {32967, "時計回りに90度回転", kNoDialog, {}, 0, kW + kH, [](CRkImage& i) { i.Rotate90CW(); }},
      {32968, "反時計回りに90度回転", kNoDialog, {}, 0, kW + kH, [](CRkImage& i) { i.Rotate90CCW(); }},
      {32969, "180度回転", kNoDialog, {}, 0, 2 * kH, [](CRkImage& i) { i.Rotate180(); }},
      {33043, "水平に半分を反転", kNoDialog, {}, 0, 2 * kH, [](CRkImage& i) { i.HalfMirrorHorizontal(); }},
      {33044, "垂直に半分を反転", kNoDialog, {}, 0, 2 * kH, [](CRkImage& i) { i.HalfMirrorVertical(); }},
      {33045, "水平・垂直に半分を反転", kNoDialog, {}, 0, 2 * kH, [](CRkImage& i) { i.HalfMirrorBoth(); }},
      {33019, "エッジ（黒ベース）", kNoDialog, {}, 0, 2 * kH, [](CRkImage& i) { i.EdgeOnBlack(); }},
      {33020, "エッジ（白ベース）", kNoDialog, {}, 0, 2 * kH, [](CRkImage& i) { i.EdgeOnWhite(); }},
      {33039, "ストライプ（水平）", kColour, {}, 0x20A090, 2 * kH, [=](CRkImage& i) { i.StripeHorizontal(teal); }},
      {33040, "ストライプ（垂直）", kColour, {}, 0x20A090, 2 * kH, [=](CRkImage& i) { i.StripeVertical(teal); }},
      {33041,
       "カラーフィルタ（高濃度）",
       kColour,
       {},
       0x20A090,
       2 * kH,
       [=](CRkImage& i) { i.ColorDensityHigh(teal); }},
      {33042, "カラーフィルタ（低濃度）", kColour, {}, 0x20A090, 2 * kH, [=](CRkImage& i) { i.ColorDensityLow(teal); }},
      {33046,
       "カラーフィルタ（中濃度）",
       kColour,
       {},
       0x20A090,
       2 * kH,
       [=](CRkImage& i) { i.ColorDensityMedium(teal); }},
      {33071, "ガウスぼかし", kDialog, {{1066, "4"}}, 0, kW + 2 * kH, [](CRkImage& i) { i.GaussianBlur(4.0); }},
  };
}

}  // namespace

class ColorNoiseCommands : public command_test::ColorCommandTest {
 protected:
  void RunCommand(const Command& c) {
    switch (c.answer) {
      case kNoDialog:
        ASSERT_TRUE(Run(c.id)) << c.id;
        break;
      case kDialog:
        RunWith(c.id, c.sets);
        break;
      case kColour:
        Script::Instance().QueueColor(c.colour);
        if (c.sets.empty()) {
          ASSERT_TRUE(Run(c.id)) << c.id;
        } else {
          RunWith(c.id, c.sets);
        }
        break;
    }
  }
};

TEST_F(ColorNoiseCommands, EachRecordsOneStepWithTheEffectOfItsAnswers) {
  platform::WriteProfileInt("color", "Noise", static_cast<int>(RGB(250, 20, 90)));
  int step = -1;
  for (const Command& c : Commands()) {
    SetPicture(Pattern());
    const std::vector<BYTE> expected = Direct(Pattern(), c.effect);
    RunCommand(c);
    ++step;
    SCOPED_TRACE(c.text);
    EXPECT_EQ(Record(), expected);
    EXPECT_EQ(doc().m_historyPos, step);
    EXPECT_EQ(doc().m_historyLast, step);
    const std::string file = doc().GetHistoryFileName(step);
    ASSERT_TRUE(fs::exists(file));
    EXPECT_EQ(CRkImage::ReadRawWidth(file), image().width);
    EXPECT_EQ(CRkImage::ReadRawHeight(file), image().height);
    EXPECT_EQ(frame().GetListItemText(step), c.text);
    EXPECT_TRUE(frame().IsListItemSelected(step));
    EXPECT_EQ(frame().StatusText(), c.text);
    EXPECT_EQ(bar()->minimum(), 0);
    EXPECT_EQ(bar()->maximum(), c.range);
    EXPECT_TRUE(image().IsBackgroundEmpty());
    EXPECT_TRUE(frame().IsFrameEnabled());
    EXPECT_EQ(g_pView->m_displayMode, 4);
  }
  EXPECT_EQ(frame().GetListCount(), static_cast<int>(Commands().size()));
  // The colour filters stored their colour, each under its own key.
  for (const char* key : {"stripe1", "stripe2", "stripe3", "stripe4", "stripe5"})
    EXPECT_EQ(platform::GetProfileInt("color", key, 0), static_cast<int>(RGB(0x20, 0xA0, 0x90))) << key;
}

TEST_F(ColorNoiseCommands, CancelChangesNothing) {
  SetPicture(Pattern());
  platform::WriteProfileInt("color", "stripe2", 0x123456);
  const auto before = Record();
  frame().SetStatusText("before");
  frame().SetProgressRange(0, 7);
  for (const Command& c : Commands()) {
    if (c.answer == kNoDialog) continue;
    if (c.answer == kColour && c.sets.empty()) {
      dialog_test::WithColorDialogCancelled([&] { ASSERT_TRUE(Run(c.id)); });
      EXPECT_TRUE(frame().IsFrameEnabled()) << c.text;
    } else {
      Script::Instance().QueueCancel();
      ASSERT_TRUE(Run(c.id)) << c.text;
    }
  }
  EXPECT_EQ(doc().m_historyPos, -1);
  EXPECT_EQ(doc().m_historyLast, -1);
  EXPECT_FALSE(fs::exists(doc().GetHistoryFileName(0)));
  EXPECT_EQ(frame().GetListCount(), 0);
  EXPECT_EQ(frame().StatusText(), "before");
  EXPECT_EQ(bar()->maximum(), 7);
  EXPECT_EQ(Record(), before);
  EXPECT_EQ(platform::GetProfileInt("color", "stripe2", 0), 0x123456) << "a cancelled colour is not stored";
}

TEST_F(ColorNoiseCommands, NeutralSettingsRecordAnUnchangedStep) {
  // Contrast 0, colour balance 0/0/0, shake by 0/0, histogram 0..255: a
  // step each, the picture as it was. (Gamma 1.0 is not among them: the
  // effect multiplies by the double nearest 1/255, so 196 comes back 195.)
  const std::pair<int, Sets> cases[] = {
      {32834, {{1066, "0"}}},
      {32805, {{1066, "0"}, {1067, "0"}, {1068, "0"}}},
      {32853, {{1066, "0"}, {1067, "0"}}},
      {32830, {{1066, "0"}, {1067, "255"}}},
  };
  SetPicture(Pattern());
  const auto before = Record();
  for (const auto& [id, sets] : cases) {
    RunWith(id, sets);
    EXPECT_EQ(Record(), before) << id;
  }
  EXPECT_EQ(frame().GetListCount(), static_cast<int>(std::size(cases)));
}

TEST_F(ColorNoiseCommands, LevelsWorkedByHand) {
  struct Case {
    int id;
    Sets sets;
    int in;
    Bgr out;
  };
  const Case cases[] = {
      // Contrast 100: up to 100 gives 0, from 155 on 255.
      {32834, {{1066, "100"}}, 100, {0, 0, 0}},
      {32834, {{1066, "100"}}, 155, {255, 255, 255}},
      // Histogram 255 .. 0 inverts the chosen channel (here blue).
      {32830, {{1066, "255"}, {1067, "0"}, {1062, "1"}}, 60, {195, 60, 60}},
      // Two-tone at 128: luma 128 is not above it.
      {32837, {{1066, "128"}}, 128, {0, 0, 0}},
      {32837, {{1066, "128"}}, 129, {255, 255, 255}},
      // Gamma 5.0 on blue: 255 x (64 / 255)^0.2 = 193.8; red 0.5: 16.1.
      {32831, {{1066, "5"}, {1067, "10"}, {1068, "50"}}, 64, {193, 64, 16}},
  };
  for (const Case& c : cases) {
    SetPicture(MakeImage(4, 3, [&](int, int) { return Bgr{c.in, c.in, c.in}; }));
    RunWith(c.id, c.sets);
    EXPECT_EQ(PixelAt(image(), image().recordPixels, 2, 1), c.out) << c.id << " " << c.in;
  }
}

TEST_F(ColorNoiseCommands, FillTakesTheColoursBytesInOrder) {
  SetPicture(Pattern());
  // Low byte 64, second 128, third 255: red 64, green 128, blue 255.
  Script::Instance().QueueColor(0x4080FF);
  RunWith(32807, {{1057, "1"}});
  for (int y : {0, kH - 1})
    for (int x : {0, kW - 1}) EXPECT_EQ(PixelAt(image(), image().recordPixels, x, y), (Bgr{255, 128, 64}));
  EXPECT_EQ(doc().m_fillColorDlg.m_color, RGB(64, 128, 255));
  // The next fill opens on that colour.
  SetPicture(Pattern());
  RunWith(32807, {});
  EXPECT_EQ(PixelAt(image(), image().recordPixels, 3, 3), (Bgr{255, 128, 64}));
}

TEST_F(ColorNoiseCommands, GridNoiseEveryTenthPixelAndRandomNoiseRepeats) {
  platform::WriteProfileInt("color", "Noise", static_cast<int>(RGB(255, 255, 0)));
  SetPicture(MakeImage(31, 25, [](int, int) { return Bgr{0, 0, 0}; }));
  RunWith(32842, {{1055, "1"}, {1056, "10"}});
  // Single pixels from the bottom-left pixel, ten apart in both directions.
  int dots = 0;
  for (int y = 0; y < 25; ++y)
    for (int x = 0; x < 31; ++x) {
      const bool dot = x % 10 == 0 && y % 10 == 0;
      EXPECT_EQ(PixelAt(image(), image().recordPixels, x, y), dot ? (Bgr{0, 255, 255}) : (Bgr{0, 0, 0}))
          << x << "," << y;
      dots += dot;
    }
  EXPECT_EQ(dots, 12);
  // Random dots: the same picture after an undo and a second run.
  RunWith(32842, {{1055, "2"}, {1056, "10"}, {1060, "1"}});
  const auto first = Record();
  ASSERT_TRUE(Run(32884));
  RunWith(32842, {{1055, "2"}, {1056, "10"}, {1060, "1"}});
  EXPECT_EQ(Record(), first);
  EXPECT_EQ(ListLines(), (std::vector<std::string>{"ノイズを加える", "ノイズを加える"}));
}

TEST_F(ColorNoiseCommands, BrightnessExtremeWithoutAShapeRecordsAnUnchangedStep) {
  SetPicture(Pattern());
  const auto before = Record();
  RunInspecting(32855, [](platform::Dialog& d) { d.SetCheck(1059, 0); });
  EXPECT_EQ(Record(), before);
  EXPECT_EQ(ListLines(), (std::vector<std::string>{"明るさの最大値"}));
}

TEST_F(ColorNoiseCommands, QuarterTurnsRefitAndUndoRestoresTheSize) {
  // A wide picture in a fitted view: the zoom follows the turned shape.
  SetPicture(testing_support::MakePatternImage(300, 20, 3));
  const auto start = Record();
  g_pView->m_fit = 1;
  g_pView->UpdateZoom();
  ASSERT_TRUE(Run(32967));
  EXPECT_EQ(image().width, 20);
  EXPECT_EQ(image().height, 300);
  EXPECT_EQ(CRkImage::ReadRawWidth(doc().GetHistoryFileName(0)), 20);
  EXPECT_EQ(CRkImage::ReadRawHeight(doc().GetHistoryFileName(0)), 300);
  EXPECT_EQ(bar()->maximum(), 320);
  const QSize client = g_pView->viewport()->size();
  const float tall = static_cast<float>(std::min(static_cast<double>(client.width()) / 20,
                                                 static_cast<double>(static_cast<float>(client.height() / 300.0))));
  EXPECT_EQ(g_pView->m_zoom, tall);
  // Three more turns bring the picture back; so do two half turns.
  for (int i = 0; i < 3; ++i) ASSERT_TRUE(Run(32967));
  EXPECT_EQ(image().width, 300);
  EXPECT_EQ(Record(), start);
  ASSERT_TRUE(Run(32968));
  ASSERT_TRUE(Run(32967));
  EXPECT_EQ(Record(), start);
  ASSERT_TRUE(Run(32969));
  ASSERT_TRUE(Run(32969));
  EXPECT_EQ(Record(), start);
  // Undo to a step of the other shape restores its size and refits.
  for (int i = 0; i < 3; ++i) ASSERT_TRUE(Run(32884));
  EXPECT_EQ(image().width, 20);
  EXPECT_EQ(image().height, 300);
  EXPECT_EQ(g_pView->m_zoom, tall);
  ASSERT_TRUE(Run(32884));
  EXPECT_EQ(image().width, 300);
  EXPECT_NE(g_pView->m_zoom, tall);
}

TEST_F(ColorNoiseCommands, AColourFilterTwiceIsTheSameAsOnce) {
  SetPicture(Pattern());
  for (int run = 0; run < 2; ++run) {
    Script::Instance().QueueColor(0xC01030);
    ASSERT_TRUE(Run(33041));
  }
  EXPECT_EQ(Record(), Direct(Pattern(), [](CRkImage& i) { i.ColorDensityHigh(RGB(0xC0, 0x10, 0x30)); }));
}

TEST_F(ColorNoiseCommands, GaussianBlurOpensAtSigmaThree) {
  SetPicture(Pattern());
  RunWith(33071, {});
  EXPECT_EQ(Record(), Direct(Pattern(), [](CRkImage& i) { i.GaussianBlur(3.0); }));
}

TEST_F(ColorNoiseCommands, WithoutAPictureTheCommandsAreDisabledAndTheImageTestsReturn) {
  for (const Command& c : Commands()) EXPECT_FALSE(Enabled(c.id)) << c.id;
  // Sent regardless of the update rule, the commands that test for the
  // picture themselves return before any dialog.
  auto& router = platform::CommandRouter::Instance();
  for (int id :
       {32803, 32805, 32831, 32833, 32832, 32807, 32967, 32968, 32969, 33043, 33044, 33045, 33019, 33020, 33071})
    EXPECT_TRUE(router.ExecuteUnchecked(id)) << id;
  EXPECT_EQ(doc().m_historyPos, -1);
  EXPECT_EQ(frame().GetListCount(), 0);
  SetPicture(Pattern());
  for (const Command& c : Commands()) EXPECT_TRUE(Enabled(c.id)) << c.id;
  doc().m_compositeMode = 1;
  for (const Command& c : Commands()) EXPECT_FALSE(Enabled(c.id)) << c.id;
  doc().m_compositeMode = 0;
}

TEST_F(ColorNoiseCommands, FixedNoiseRecordsNoStep) {
  // Yellow 3 x 3 dots, one chance in 100, into the record from the
  // background; no history, whether the dialog ends with OK or Cancel, and
  // with no update handler.
  auto layered = [] { return MakeImage(60, 50, [](int x, int y) { return Bgr{x, y, 40}; }); };
  SetPicture(layered());
  ASSERT_TRUE(Run(32832));  // one ordinary step first
  const auto expected = Direct(layered(), [](CRkImage& i) {
    i.Invert();
    i.CopyRecordToBackground();
    i.AddNoiseRandom(255, 255, 0, 3, 3, 100);
  });
  for (bool cancel : {false, true}) {
    if (cancel)
      Script::Instance().QueueCancel();
    else
      Script::Instance().QueueModal({});
    ASSERT_TRUE(Run(32843));
    EXPECT_EQ(doc().m_historyPos, 0);
    EXPECT_EQ(doc().m_historyLast, 0);
    EXPECT_EQ(frame().GetListCount(), 1);
    EXPECT_TRUE(frame().IsFrameEnabled());
    EXPECT_TRUE(image().IsBackgroundEmpty()) << "a background made for the call is freed again";
  }
  EXPECT_EQ(Record(), expected);
  // A layered picture keeps its background, which the dots are laid over.
  auto back = layered();
  back->FillBackground(10, 10, 10);
  SetPicture(std::move(back));
  Script::Instance().QueueModal({});
  ASSERT_TRUE(Run(32843));
  EXPECT_FALSE(image().IsBackgroundEmpty());
  EXPECT_EQ(PixelAt(image(), image().recordPixels, 59, 49), (Bgr{10, 10, 10}));
  // No picture: nothing, and no dialog.
  SetPicture(nullptr);
  EXPECT_TRUE(Enabled(32843));
  ASSERT_TRUE(Run(32843));
}
