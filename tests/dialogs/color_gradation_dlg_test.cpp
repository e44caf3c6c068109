// The two-colour dialog on the offscreen platform: its modes, its colours in
// the profile and its whole-picture preview.
#include <gtest/gtest.h>

#include <QKeyEvent>
#include <string>
#include <vector>

#include "dialogs/ColorGradationDlg.h"
#include "dialogs/DialogTestUtil.h"
#include "platform/ui/CommonDialogs.h"
#include "platform/ui/Controls.h"
#include "platform/ui/Profile.h"
#include "platform/ui/Script.h"
#include "support/GuiSupport.h"

using dialog_test::At;
using platform::ModalAnswer;
using platform::Script;
using testing_support::Bgr;

namespace {

// Empties the four colour keys, so the dialog finds no stored colour and uses its defaults. Tests
// call it at the start and the end so they do not leak colours into each other.
void ForgetColours() {
  for (const char* key : {"ColorFilter1", "ColorFilter2", "ColorGra1", "ColorGra2"})
    platform::WriteProfileString("color", key, "");
}

// Queues one modal answer, holding the control settings in `sets` and the inspect callback, before
// DoModal opens the dialog that answer is meant for. It sets the mode and the source first, then
// returns the dialog's result.
int RunDialog(CColorGradationDlg& dlg, int mode, CRkImage& image, std::function<void(CColorGradationDlg&)> inspect,
              std::vector<std::pair<int, std::string>> sets = {}) {
  ModalAnswer answer;
  answer.sets = std::move(sets);
  answer.inspect = [&](platform::Dialog& d) { inspect(static_cast<CColorGradationDlg&>(d)); };
  Script::Instance().QueueModal(answer);
  dlg.m_mode = mode;
  dlg.SetSource(&image);
  return dlg.DoModal();
}

// Uses isHidden, which reports a control's own hidden flag, so the check does not depend on
// whether the dialog window is visible.
bool Shown(platform::Dialog& d, int id) { return !d.GetDlgItem(id)->isHidden(); }

}  // namespace

// There are four kinds of mode. Two-colour modes hide the slider row, only gradations and mode 0
// show the base radios, and fades hide the first colour's controls. Mode 0 shows the controls but
// runs no renderer.
TEST(ColorGradationDlg, EveryModeSetsCaptionControlsAndSlider) {
  ForgetColours();
  struct Case {
    int mode;
    const char* caption;
    enum { kTwoColours, kGradation, kFade, kNone } kind;
    int low, high, start;
  };
  const Case cases[] = {
      {0, "カラーフィルタ（２色指定）", Case::kNone, 0, 100, 0},
      {1, "カラーフィルタ（２色指定）", Case::kTwoColours, 0, 100, 0},
      {2, "グラデーション（左から右へ）", Case::kGradation, 0, 100, 50},
      {3, "グラデーション（上から下へ）", Case::kGradation, 0, 100, 50},
      {4, "グラデーション（中心から円周へ）", Case::kGradation, 50, 150, 100},
      {5, "グラデーション（右下中心の円）", Case::kGradation, 50, 150, 100},
      {6, "グラデーション（左下中心の円）", Case::kGradation, 50, 150, 100},
      {7, "グラデーション（中心から左右へ）", Case::kGradation, 50, 150, 100},
      {8, "グラデーション（中心から上下へ）", Case::kGradation, 50, 150, 100},
      {9, "グラデーション（右上中心の円）", Case::kGradation, 50, 150, 100},
      {10, "グラデーション（左上中心の円）", Case::kGradation, 50, 150, 100},
      {11, "グラデーション（右下から上と左へ）", Case::kGradation, 50, 150, 100},
      {12, "グラデーション（右上から下と左へ）", Case::kGradation, 50, 150, 100},
      {13, "グラデーション（左下から上と右へ）", Case::kGradation, 50, 150, 100},
      {14, "グラデーション（左上から下と右へ）", Case::kGradation, 50, 150, 100},
      {15, "グラデーション（中心から上下左右へ）", Case::kGradation, 50, 150, 100},
      {16, "２色の印刷物（組織的）", Case::kTwoColours, 0, 100, 0},
      {17, "２色の印刷物（誤差拡散）", Case::kTwoColours, 0, 100, 0},
      {18, "２色の印刷物（３値化）", Case::kTwoColours, 0, 100, 0},
      {19, "フェードアウト（右へ）", Case::kFade, 0, 100, 50},
      {20, "フェードアウト（下へ）", Case::kFade, 0, 100, 50},
      {21, "フェードアウト（円周へ）", Case::kFade, 50, 150, 100},
      {22, "フェードアウト（左へ）", Case::kFade, 0, 100, 50},
      {23, "フェードアウト（上へ）", Case::kFade, 0, 100, 50},
  };
  auto img = testing_support::MakePatternImage(80, 60);
  for (const Case& c : cases) {
    CColorGradationDlg dlg;
    EXPECT_EQ(RunDialog(dlg, c.mode, *img,
                        [&](CColorGradationDlg& d) {
                          const std::string m = std::to_string(c.mode);
                          EXPECT_EQ(d.windowTitle().toStdString(), c.caption) << m;
                          const bool slider = c.kind != Case::kTwoColours;
                          const bool base = c.kind == Case::kGradation || c.kind == Case::kNone;
                          for (int id : {1066, 1055, 1185}) EXPECT_EQ(Shown(d, id), slider) << m << " " << id;
                          for (int id : {1227, 1059, 1060}) EXPECT_EQ(Shown(d, id), base) << m << " " << id;
                          for (int id : {1057, 1048, 1228})
                            EXPECT_EQ(Shown(d, id), c.kind != Case::kFade) << m << " " << id;
                          for (int id : {1072, 1063, 1064, 1, 2}) EXPECT_TRUE(Shown(d, id)) << m << " " << id;
                          // Control 1900 is shown only for the three print modes, 16 to 18.
                          EXPECT_EQ(Shown(d, 1900), c.mode >= 16 && c.mode <= 18) << m;
                          EXPECT_EQ(d.GetItemText(1185), c.kind == Case::kFade ? "ぼかし位置" : "色の片寄り") << m;
                          // The first base radio is checked only for gradations and fades; after
                          // the dialog closes, m_base is 0 for those modes and -1 for all others.
                          EXPECT_EQ(d.IsChecked(1059) != 0, c.kind == Case::kGradation || c.kind == Case::kFade) << m;
                          EXPECT_EQ(d.IsChecked(1060), 0) << m;
                          auto* s = d.Item<platform::SliderCtrl>(1066);
                          EXPECT_EQ(s->minimum(), c.low) << m;
                          EXPECT_EQ(s->maximum(), c.high) << m;
                          EXPECT_EQ(s->value(), c.start) << m;
                          EXPECT_EQ(d.GetItemText(1055), std::to_string(c.start)) << m;
                          // m_ratio is the slider position in hundredths: 50 gives 0.5 and 100
                          // gives 1.0. m_bias keeps the position itself.
                          EXPECT_DOUBLE_EQ(d.m_ratio, c.start * 0.01) << m;
                          // The first render ran the mode's renderer, or none.
                          EXPECT_EQ(d.RenderCount(), c.kind == Case::kNone ? 0 : 1) << m;
                        }),
              platform::IDOK);
    EXPECT_EQ(dlg.m_base, c.kind == Case::kGradation || c.kind == Case::kFade ? 0 : -1) << c.mode;
    EXPECT_EQ(dlg.m_bias, c.start) << c.mode;
  }
}

TEST(ColorGradationDlg, ColoursComeFromTheModesKeysAndAreStoredAtOnce) {
  ForgetColours();
  auto img = testing_support::MakePatternImage(40, 30);
  // Nothing stored: the filter starts white and blue, everything else white.
  struct Case {
    int mode;
    COLORREF first, second;
  };
  // As a COLORREF, 0xFF0000 is blue, because the low byte is red, so only the filter's second
  // colour is blue by default.
  for (const Case& c : {Case{1, 0xFFFFFF, 0xFF0000}, Case{2, 0xFFFFFF, 0xFFFFFF}, Case{17, 0xFFFFFF, 0xFFFFFF},
                        Case{21, 0xFFFFFF, 0xFFFFFF}}) {
    CColorGradationDlg dlg;
    RunDialog(dlg, c.mode, *img, [](CColorGradationDlg&) {});
    EXPECT_EQ(dlg.m_color1, c.first) << c.mode;
    EXPECT_EQ(dlg.m_color2, c.second) << c.mode;
  }
  // The buttons of mode 1 store under the filter keys, those of the prints
  // under the gradation keys; a chosen colour stays stored after Cancel.
  {
    CColorGradationDlg dlg;
    // The two queued colours answer the colour dialogs opened by 1057 and 1072, in that order. The
    // first colour is also split into the m_red1, m_green1 and m_blue1 components.
    Script::Instance().QueueColor(0x102030);
    Script::Instance().QueueColor(0x405060);
    ModalAnswer answer;
    answer.sets = {{1057, "1"}, {1072, "1"}};
    // Cancel closes the dialog after both colours were chosen; the profile checks below show they
    // were still written.
    answer.cancel = true;
    answer.inspect = [](platform::Dialog& d) {
      auto& g = static_cast<CColorGradationDlg&>(d);
      EXPECT_EQ(g.m_color1, RGB(0x10, 0x20, 0x30));
      EXPECT_EQ(g.m_red1, 0x10);
      EXPECT_EQ(g.m_green1, 0x20);
      EXPECT_EQ(g.m_blue1, 0x30);
      EXPECT_EQ(g.m_red2, 0x40);
      EXPECT_EQ(g.m_blue2, 0x60);
      // The swatches show the colours inside their border.
      EXPECT_EQ(g.ItemRect(1048).size(), QSize(42, 27));
    };
    Script::Instance().QueueModal(answer);
    dlg.m_mode = 1;
    dlg.SetSource(img.get());
    EXPECT_EQ(dlg.DoModal(), platform::IDCANCEL);
  }
  // A default of -1 tells an absent key from a stored colour. Mode 1 writes only the filter keys,
  // so ColorGra1 stays absent.
  EXPECT_EQ(platform::GetProfileInt("color", "ColorFilter1", -1), static_cast<int>(RGB(0x10, 0x20, 0x30)));
  EXPECT_EQ(platform::GetProfileInt("color", "ColorFilter2", -1), static_cast<int>(RGB(0x40, 0x50, 0x60)));
  EXPECT_EQ(platform::GetProfileInt("color", "ColorGra1", -1), -1);
  {
    CColorGradationDlg dlg;
    Script::Instance().QueueColor(0x00FF00);
    // The second button in print mode 16 writes ColorGra2 and leaves ColorFilter2 as it was.
    RunDialog(dlg, 16, *img, [](CColorGradationDlg&) {}, {{1072, "1"}});
    EXPECT_EQ(dlg.m_color2, RGB(0, 255, 0));
    EXPECT_EQ(dlg.m_color1, 0xFFFFFFu);
  }
  EXPECT_EQ(platform::GetProfileInt("color", "ColorGra2", -1), static_cast<int>(RGB(0, 255, 0)));
  EXPECT_EQ(platform::GetProfileInt("color", "ColorFilter2", -1), static_cast<int>(RGB(0x40, 0x50, 0x60)));
  // The fade-outs offer only the second colour, and still hand the first on.
  {
    CColorGradationDlg dlg;
    // Fade mode 19 reads the green stored in ColorGra2 by the test above, while its first colour
    // stays white.
    RunDialog(dlg, 19, *img, [](CColorGradationDlg&) {});
    EXPECT_EQ(dlg.m_color2, RGB(0, 255, 0));
    EXPECT_EQ(dlg.m_color1, 0xFFFFFFu);
  }
  // A cancelled colour dialog keeps the colour. The script has no Cancel for
  // the colour dialog: left without an answer it cancels, and records that.
  {
    CColorGradationDlg dlg;
    // No colour is queued for this button, so m_color2 keeps the green. Reset and Activate(true)
    // clear the recorded failure and arm the script again for the later tests.
    RunDialog(dlg, 2, *img, [](CColorGradationDlg&) {}, {{1072, "1"}});
    EXPECT_EQ(dlg.m_color2, RGB(0, 255, 0));
    EXPECT_EQ(Script::Instance().failures(), std::vector<std::string>{"colour dialog without an answer"});
    Script::Instance().Reset();
    Script::Instance().Activate(true);
  }
  ForgetColours();
}

TEST(ColorGradationDlg, PaneTakesThePictureProportionsAtTwentyFourPixels) {
  ForgetColours();
  // Template pane 180 x 135 units: 270 x 202 pixels.
  struct Case {
    int w, h;
    QSize pane;
  };
  for (const Case& c :
       {Case{400, 300, QSize(270, 202)}, Case{300, 400, QSize(151, 202)}, Case{500, 500, QSize(202, 202)}}) {
    auto img = testing_support::MakePatternImage(c.w, c.h);
    CColorGradationDlg dlg;
    RunDialog(dlg, 2, *img, [&](CColorGradationDlg& d) {
      EXPECT_EQ(d.ItemRect(1064), QRect(QPoint(24, 24), c.pane)) << c.w << "x" << c.h;
      EXPECT_EQ(d.OverviewPicture().size(), c.pane);
    });
  }
}

TEST(ColorGradationDlg, PreviewFollowsBaseRatioAndColours) {
  ForgetColours();
  // A white picture: the black base shows the gradation itself, the white
  // base keeps it white.
  auto img = testing_support::MakeImage(300, 200, [](int, int) { return Bgr{255, 255, 255}; });
  // The colours are stored before the dialog opens, so it reads red as colour 1 and blue as colour
  // 2.
  platform::WriteProfileInt("color", "ColorGra1", static_cast<int>(RGB(255, 0, 0)));
  platform::WriteProfileInt("color", "ColorGra2", static_cast<int>(RGB(0, 0, 255)));
  CColorGradationDlg dlg;
  RunDialog(dlg, 2, *img, [&](CColorGradationDlg& d) {
    // 300 x 200 into 270 x 202: 270 x 180, the whole pane picture.
    const QImage& p = d.OverviewPicture();
    // The scale is 270 / 300 = 0.9, so 200 rows become 180.
    ASSERT_EQ(p.size(), QSize(270, 180));
    EXPECT_EQ(At(p, 0, 90), RGB(255, 255, 255)) << "white base";
    const int rendered = d.RenderCount();
    // The second base radio renders without waiting for a slider release, and after closing m_base
    // is 1.
    d.ApplyValue(1060, "1");  // black base: renders at once
    d.FlushRender();
    EXPECT_EQ(d.RenderCount(), rendered + 1);
    EXPECT_EQ(At(d.OverviewPicture(), 0, 90), RGB(255, 0, 0)) << "colour 1 at the left";
    // The picture covers 269 columns (300 x 0.9 in single precision).
    EXPECT_EQ(At(d.OverviewPicture(), 268, 90), RGB(0, 0, 255)) << "colour 2 at the right";
    EXPECT_EQ(At(d.OverviewPicture(), 269, 90), RGB(0, 0, 0)) << "the black margin, luma 0";
    // Ratio 0: the first column divides 0 by 0 and shows black.
    d.ApplyValue(1066, "0");
    d.FlushRender();
    EXPECT_DOUBLE_EQ(d.m_ratio, 0.0);
    EXPECT_EQ(d.GetItemText(1055), "0");
    EXPECT_EQ(At(d.OverviewPicture(), 0, 90), RGB(0, 0, 0));
    // A new colour repaints.
    Script::Instance().QueueColor(0x00FF00);
    d.ApplyValue(1072, "1");
    d.FlushRender();
    EXPECT_EQ(At(d.OverviewPicture(), 268, 90), RGB(0, 255, 0));
  });
  EXPECT_EQ(dlg.m_base, 1);
  EXPECT_DOUBLE_EQ(dlg.m_ratio, 0.0);
  EXPECT_EQ(dlg.m_bias, 0);
  ForgetColours();
}

// Mode 4 opens at 100 in 50..150. One Left key steps the slider to 99, and the echo and m_ratio
// change at once, with no flush.
TEST(ColorGradationDlg, KeyboardMovesTheRatio) {
  ForgetColours();
  auto img = testing_support::MakePatternImage(40, 30);
  CColorGradationDlg dlg;
  RunDialog(dlg, 4, *img, [&](CColorGradationDlg& d) {
    auto* s = d.Item<platform::SliderCtrl>(1066);
    QKeyEvent left(QEvent::KeyPress, Qt::Key_Left, Qt::NoModifier);
    QApplication::sendEvent(s, &left);
    EXPECT_EQ(d.GetItemText(1055), "99");
    EXPECT_DOUBLE_EQ(d.m_ratio, 0.99);
  });
  EXPECT_DOUBLE_EQ(dlg.m_ratio, 0.99);
  EXPECT_EQ(dlg.m_bias, 99);
}

TEST(ColorGradationDlg, Screenshots) {
  ForgetColours();
  platform::WriteProfileInt("color", "ColorGra1", static_cast<int>(RGB(255, 220, 40)));
  platform::WriteProfileInt("color", "ColorGra2", static_cast<int>(RGB(40, 60, 200)));
  auto img = dialog_test::Scene(640, 480);
  // One mode of each kind that renders: filter, gradation, print and fade.
  for (int mode : {1, 4, 16, 19}) {
    CColorGradationDlg dlg;
    RunDialog(dlg, mode, *img, [&](CColorGradationDlg& d) {
      testing_support::MaybeScreenshot(&d, "color_gradation_mode" + std::to_string(mode));
    });
  }
  ForgetColours();
}
