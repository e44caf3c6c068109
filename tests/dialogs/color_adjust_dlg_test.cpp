// The colour adjust dialog: the five modes, the tenths of the gamma echo,
// reset, the hidden range buttons' handlers and the corrected detail pane.
#include <gtest/gtest.h>

#include <QPushButton>

#include "dialogs/ColorAdjustDlg.h"
#include "dialogs/ColorNoiseDlgUtil.h"
#include "dialogs/DialogTestUtil.h"
#include "platform/ui/Controls.h"
#include "support/GuiSupport.h"

using dialog_test::At;
using dialog_test::RunOver;
using testing_support::Bgr;

namespace {

// The three slider IDs in channel order; the label (1069), echo (1055), narrow button (1073),
// widen button (1076) and range text (1079) of channel i sit at the same offset i from their first
// ID.
constexpr int kSliders[3] = {1066, 1067, 1068};

// Returns a slider's current minimum and maximum as one pair, so a whole range is checked in a
// single expectation.
std::pair<int, int> Range(CColorAdjustDlg& d, int id) {
  auto* s = d.Item<platform::SliderCtrl>(id);
  return {s->minimum(), s->maximum()};
}

}  // namespace

// Each mode sets the caption, the three labels, the ranges and the echoed start; mode 8 is outside
// 1..5 and gets a placeholder caption and labels.
TEST(ColorAdjustDlg, ModesSetCaptionLabelsRangesAndStarts) {
  struct Case {
    int mode;
    const char* caption;
    const char* labels[3];
    int low[3], high[3];
    const char* echo;
  };
  const Case cases[] = {
      {1, "カラーバランス", {"シアン～赤", "マゼンダ～緑", "黄色～青"}, {-255, -255, -255}, {255, 255, 255}, "0"},
      {2, "シアン・マゼンダ・イエロー　カラー調整", {"   C", "   M", "   Y"}, {-100, -100, -100}, {100, 100, 100}, "0"},
      {3, "色相・彩度・輝度", {"色相", "彩度", "輝度"}, {-180, -255, -255}, {180, 255, 255}, "0"},
      {4, "平均色調整", {"   R", "   G", "   B"}, {0, 0, 0}, {255, 255, 255}, "128"},
      {5, "ガンマ補正", {"   R", "   G", "   B"}, {5, 5, 5}, {50, 50, 50}, "1.0"},
      {8, "ﾀﾞｲｱﾛｸﾞ", {"1234", "1234", "1234"}, {0, 0, 0}, {100, 100, 100}, "0"},
  };
  auto img = testing_support::MakePatternImage(60, 40);
  for (const Case& c : cases) {
    CColorAdjustDlg dlg;
    dlg.m_mode = c.mode;
    RunOver<CColorAdjustDlg>(dlg, *img, [&](CColorAdjustDlg& d) {
      EXPECT_EQ(d.windowTitle().toStdString(), c.caption);
      for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(d.GetItemText(1069 + i), c.labels[i]) << c.mode;
        EXPECT_EQ(Range(d, kSliders[i]), std::pair(c.low[i], c.high[i])) << c.mode;
        EXPECT_EQ(d.GetItemText(1055 + i), c.echo) << c.mode;
        EXPECT_EQ(d.GetItemText(1079 + i),
                  "( 入力範囲 " + std::to_string(c.low[i]) + "～" + std::to_string(c.high[i]) + " )");
        // At opening, the buttons that OnNarrow disables are enabled and those it enables are
        // disabled; all of them and the range text stay hidden, so the handlers are reached by
        // direct calls in the later tests.
        EXPECT_TRUE(d.GetDlgItem(1073 + i)->isEnabled());
        EXPECT_FALSE(d.GetDlgItem(1076 + i)->isEnabled());
        EXPECT_FALSE(d.GetDlgItem(1073 + i)->isVisible());
        EXPECT_FALSE(d.GetDlgItem(1076 + i)->isVisible());
        EXPECT_FALSE(d.GetDlgItem(1079 + i)->isVisible());
      }
      // Only modes 1 to 5 render when the dialog opens; mode 8 renders nothing.
      EXPECT_EQ(d.RenderCount(), c.mode <= 5 ? 1 : 0);
    });
  }
}

// Gamma positions are shown in tenths, so 5 echoes 0.5 and 50 echoes 5.0.
TEST(ColorAdjustDlg, GammaEchoesTenths) {
  auto img = testing_support::MakePatternImage(60, 40);
  CColorAdjustDlg dlg;
  dlg.m_mode = 5;
  RunOver<CColorAdjustDlg>(dlg, *img, [&](CColorAdjustDlg& d) {
    for (auto [position, text] : {std::pair{"5", "0.5"}, {"9", "0.9"}, {"10", "1.0"}, {"50", "5.0"}}) {
      d.ApplyValue(1067, position);
      EXPECT_EQ(d.GetItemText(1056), text);
    }
  });
  // Only the second slider was moved, so m_slider2 keeps the last position, 50, and the other two
  // keep the opening 10.
  EXPECT_EQ(dlg.m_slider1, 10);
  EXPECT_EQ(dlg.m_slider2, 50);
  EXPECT_EQ(dlg.m_slider3, 10);
}

// Narrowing puts a window of ten either side of the position, clipped to the current range: 175
// gives 165..185, cut to 165..180. The position itself stays at 175.
TEST(ColorAdjustDlg, NarrowWidenAndReset) {
  auto img = testing_support::MakePatternImage(60, 40);
  CColorAdjustDlg dlg;
  dlg.m_mode = 3;
  RunOver<CColorAdjustDlg>(dlg, *img, [&](CColorAdjustDlg& d) {
    d.ApplyValue(1066, "175");
    d.OnNarrow(0);
    EXPECT_EQ(Range(d, 1066), std::pair(165, 180));
    EXPECT_EQ(d.GetSliderPos(1066), 175);
    EXPECT_EQ(d.GetItemText(1079), "( 入力範囲 165～180 )");
    EXPECT_FALSE(d.GetDlgItem(1073)->isEnabled());
    EXPECT_TRUE(d.GetDlgItem(1076)->isEnabled());
    d.OnWiden(0);
    EXPECT_EQ(Range(d, 1066), std::pair(-180, 180));
    EXPECT_EQ(d.GetItemText(1079), "( 入力範囲 -180～180 )");
    EXPECT_TRUE(d.GetDlgItem(1073)->isEnabled());
    EXPECT_FALSE(d.GetDlgItem(1076)->isEnabled());
    // The third slider: widened to -255..255.
    d.ApplyValue(1068, "-30");
    // Around -30, nothing is clipped, so the window is -40..-20.
    d.OnNarrow(2);
    EXPECT_EQ(Range(d, 1068), std::pair(-40, -20));
    // Reset: ranges, positions and labels as the dialog opened; the buttons
    // stay as they are.
    const int rendered = d.RenderCount();
    // Button 1072 resets the dialog and renders once. The enabled states are left as OnNarrow(2)
    // set them, so 1075 stays disabled and 1078 enabled.
    d.ApplyValue(1072, "1");
    d.FlushRender();
    EXPECT_EQ(Range(d, 1068), std::pair(-255, 255));
    EXPECT_EQ(d.GetSliderPos(1066), 0);
    EXPECT_EQ(d.GetSliderPos(1068), 0);
    EXPECT_EQ(d.GetItemText(1081), "( 入力範囲 -255～255 )");
    EXPECT_FALSE(d.GetDlgItem(1075)->isEnabled());
    EXPECT_TRUE(d.GetDlgItem(1078)->isEnabled());
    EXPECT_EQ(d.RenderCount(), rendered + 1);
  });
}

// In mode 2 the sliders open at -100..100, yet widening goes to -255..255 rather than back to that
// range. Position 95 narrows to 85..105, which passes the opening maximum.
TEST(ColorAdjustDlg, WideningInCyanMagentaYellowGoesToTheFullRange) {
  auto img = testing_support::MakePatternImage(60, 40);
  CColorAdjustDlg dlg;
  dlg.m_mode = 2;
  RunOver<CColorAdjustDlg>(dlg, *img, [&](CColorAdjustDlg& d) {
    d.ApplyValue(1067, "95");
    d.OnNarrow(1);
    EXPECT_EQ(Range(d, 1067), std::pair(85, 105));
    d.OnWiden(1);
    EXPECT_EQ(Range(d, 1067), std::pair(-255, 255));
  });
}

// Each case sets all three sliders, then reads a grey pixel and column 5. In mode 1, cyan-red -28
// gives red 128 - 28 = 100 and 200 - 28 = 172, and yellow-blue 127 gives blue 128 + 127 = 255 and
// 50 + 127 = 177.
TEST(ColorAdjustDlg, DetailShowsTheCorrection) {
  // Grey 128 with one column of (R 200, G 50, B 50).
  auto img = testing_support::MakeImage(300, 300, [](int x, int) {
    // Bgr takes blue first, so the column is red 200, green 50, blue 50. With the region at column
    // 0, pane column 5 is image column 5.
    return x == 5 ? Bgr{50, 50, 200} : Bgr{128, 128, 128};
  });
  struct Case {
    int mode;
    const char* s[3];
    COLORREF grey, column;
  };
  const Case cases[] = {
      {1, {"-28", "0", "127"}, RGB(100, 128, 255), RGB(172, 50, 177)},
      {2, {"10", "0", "0"}, RGB(98, 138, 138), RGB(170, 60, 60)},
      {3, {"0", "-255", "0"}, RGB(127, 127, 127), RGB(95, 95, 95)},
      {5, {"5", "10", "50"}, RGB(64, 128, 222), RGB(156, 50, 184)},
  };
  for (const Case& c : cases) {
    CColorAdjustDlg dlg;
    dlg.m_mode = c.mode;
    RunOver<CColorAdjustDlg>(dlg, *img, [&](CColorAdjustDlg& d) {
      for (int i = 0; i < 3; ++i) d.ApplyValue(kSliders[i], c.s[i]);
      d.FlushRender();
      EXPECT_EQ(At(d.DetailPicture(), 40, 40), c.grey) << c.mode;
      EXPECT_EQ(At(d.DetailPicture(), 5, 40), c.column) << c.mode;
    });
  }
}

// The columns alternate between (R150, G140, B180) and (R50, G100, B100), so the means are R100,
// G120, B140. At 128 the shifts are +28, +8 and -12, so column 0 becomes (78, 108, 88).
TEST(ColorAdjustDlg, MeanColourPreviewTakesThePicturesOwnMeans) {
  // Means of the record: red 100, green 120, blue 140. The background holds
  // another picture (a layered image), which the command does not average.
  auto img = testing_support::MakeImage(200, 200, [](int x, int) {
    return x % 2 ? Bgr{180, 140, 150} : Bgr{100, 100, 50};
  });
  // A second layer is attached, and the expected values still come only from the front picture's
  // means.
  img->backPixels = img->NewLayer();
  CColorAdjustDlg dlg;
  dlg.m_mode = 4;
  RunOver<CColorAdjustDlg>(dlg, *img, [&](CColorAdjustDlg& d) {
    // At the start (128) each channel moves by 128 minus its mean.
    EXPECT_EQ(At(d.DetailPicture(), 0, 10), RGB(78, 108, 88));
    EXPECT_EQ(At(d.DetailPicture(), 1, 10), RGB(178, 148, 168));
    // When each slider equals its channel's mean the shift is zero, so pixel (0, 10) keeps its own
    // (50, 100, 100).
    d.ApplyValue(1066, "100");
    d.ApplyValue(1067, "120");
    d.ApplyValue(1068, "140");
    d.FlushRender();
    EXPECT_EQ(At(d.DetailPicture(), 0, 10), RGB(50, 100, 100));
  });
}

TEST(ColorAdjustDlg, Screenshot) {
  auto img = dialog_test::Scene(640, 480);
  CColorAdjustDlg dlg;
  dlg.m_mode = 3;
  RunOver<CColorAdjustDlg>(dlg, *img, [&](CColorAdjustDlg& d) {
    d.ApplyValue(1066, "120");
    d.ApplyValue(1067, "40");
    dialog_test::PressOverview(d, {60, 60});
    dialog_test::ReleaseOverview(d, {60, 60});
    d.FlushRender();
    testing_support::MaybeScreenshot(&d, "color_adjust_dialog");
  });
}
