// The hue-gradient and single-hue dialogs on the offscreen platform.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "dialogs/DialogTestUtil.h"
#include "dialogs/HueGradientDlg.h"
#include "dialogs/SingleHueDlg.h"
#include "dialogs/renderers/HueColor.h"
#include "platform/ui/CommonDialogs.h"
#include "platform/ui/Controls.h"
#include "platform/ui/Script.h"
#include "support/GuiSupport.h"

using dialog_test::At;
using platform::ModalAnswer;
using platform::Script;
using testing_support::Bgr;

namespace {

// Runs a dialog over `image` under the script with `sets`, `inspect` looking
// at the open dialog.
template <typename Dlg>
int RunDialog(Dlg& dlg, CRkImage& image, std::function<void(Dlg&)> inspect,
              std::vector<std::pair<int, std::string>> sets = {}) {
  // The answer the script hands to the next modal dialog: each (id, text) pair in sets is applied
  // to that control, and inspect is called with the open dialog.
  ModalAnswer answer;
  answer.sets = std::move(sets);
  // The script hands over the open dialog as a platform::Dialog. The cast back to Dlg lets inspect
  // read the concrete dialog's members, such as m_previewX or DetailPicture.
  answer.inspect = [&](platform::Dialog& d) { inspect(static_cast<Dlg&>(d)); };
  // Queued before DoModal, because DoModal runs the modal loop and only returns once the scripted
  // answer has closed the dialog.
  Script::Instance().QueueModal(answer);
  // The picture is attached before the dialog opens, so its first render already has pixels to
  // draw. The inspectors therefore find RenderCount 1 on opening.
  dlg.SetSource(&image);
  return dlg.DoModal();
}

// The same orange twice: Bgr lists blue first, while RGB takes red first. Both are red 200, green
// 50, blue 20.
constexpr Bgr kOrangeBgr{20, 50, 200};
constexpr COLORREF kOrange = RGB(200, 50, 20);

// RecolorWithHue works on bytes in blue, green, red order, so the COLORREF is split in that order
// and reassembled with RGB. The result is the colour a pane pixel should have for a given hue.
COLORREF WithHue(COLORREF c, int hue) {
  const BYTE in[3] = {GetBValue(c), GetGValue(c), GetRValue(c)};
  BYTE out[3];
  previews::RecolorWithHue(in, hue, out);
  return RGB(out[2], out[1], out[0]);
}

// Every pixel is the same orange, so a pane pixel's expected colour depends only on the hue the
// dialog gives its position.
std::unique_ptr<CRkImage> Orange(int w, int h) {
  return testing_support::MakeImage(w, h, [](int, int) { return kOrangeBgr; });
}

}  // namespace

// For each mode, checks the caption, the three slider ranges, their opening echoes and whether the
// side-length controls are shown.
TEST(HueGradientDlg, ModesSetCaptionAndSliders) {
  struct Case {
    int mode;
    const char* caption;
    int stepHigh, step;
    bool side;
  };
  // Modes 4 and 6 take a step range of 1 to 6 opening at 1; the others take 1 to 30 opening at 10.
  // Only mode 6 shows the side controls and the label text of 1211.
  const Case cases[] = {
      {0, "色相グラデーション（水平）", 30, 10, false},      {1, "色相グラデーション（垂直）", 30, 10, false},
      {2, "色相グラデーション（左斜め）", 30, 10, false},    {3, "色相グラデーション（同心円）", 30, 10, false},
      {4, "色相グラデーション（回転）", 6, 1, false},        {5, "色相グラデーション（右斜め）", 30, 10, false},
      {6, "色相グラデーション（正六角形回転）", 6, 1, true},
  };
  auto img = testing_support::MakePatternImage(300, 200);
  for (const Case& c : cases) {
    // A fresh dialog per case, so no slider position carries over from the previous mode.
    CHueGradientDlg dlg;
    dlg.m_mode = c.mode;
    EXPECT_EQ(RunDialog<CHueGradientDlg>(dlg, *img,
                                         [&](CHueGradientDlg& d) {
                                           EXPECT_EQ(d.windowTitle().toStdString(), c.caption);
                                           auto* hue = d.Item<platform::SliderCtrl>(1066);
                                           auto* step = d.Item<platform::SliderCtrl>(1067);
                                           auto* side = d.Item<platform::SliderCtrl>(1068);
                                           EXPECT_EQ(hue->minimum(), -180);
                                           EXPECT_EQ(hue->maximum(), 180);
                                           EXPECT_EQ(step->minimum(), 1);
                                           EXPECT_EQ(step->maximum(), c.stepHigh);
                                           EXPECT_EQ(side->minimum(), 5);
                                           EXPECT_EQ(side->maximum(), 100);
                                           // The echoes 1055, 1056 and 1057 show the positions of
                                           // sliders 1066, 1067 and 1068 as text.
                                           EXPECT_EQ(d.GetItemText(1055), "0");
                                           EXPECT_EQ(d.GetItemText(1056), std::to_string(c.step));
                                           EXPECT_EQ(d.GetItemText(1057), "20");
                                           EXPECT_EQ(side->isHidden(), !c.side) << c.mode;
                                           EXPECT_EQ(d.GetDlgItem(1057)->isHidden(), !c.side) << c.mode;
                                           EXPECT_EQ(d.GetItemText(1211), c.side ? "一辺の長さ" : "");
                                           EXPECT_EQ(d.RenderCount(), 1);
                                           EXPECT_EQ(d.DetailRect().size(), QSize(205, 172));
                                           EXPECT_EQ(d.OverviewRect().size(), QSize(195, 172));
                                         }),
              platform::IDOK);
    // With nothing set, OK returns the opening positions 0, the mode's step and 20. The side value
    // is returned even when its slider is hidden.
    EXPECT_EQ(dlg.m_slider1, 0);
    EXPECT_EQ(dlg.m_slider2, c.step);
    EXPECT_EQ(dlg.m_slider3, 20);
  }
}

TEST(HueGradientDlg, DetailShowsTheHueOfEachPicturePosition) {
  // Uniform orange, start hue 50, step 10 (one degree per pixel). Mode 0:
  // the region's bottom pane row is picture row 0, its top row row 171.
  auto img = Orange(400, 300);
  {
    CHueGradientDlg dlg;
    dlg.m_mode = 0;
    RunDialog<CHueGradientDlg>(dlg, *img,
                               [&](CHueGradientDlg& d) {
                                 const QImage& p = d.DetailPicture();
                                 // Pane row 171 is the bottom row, picture row 0, so it shows hue
                                 // 50 + 0. Pane row 0 is picture row 171, so it shows 50 + 171 =
                                 // 221, one degree per row at step 10.
                                 EXPECT_EQ(At(p, 10, 171), WithHue(kOrange, 50));
                                 EXPECT_EQ(At(p, 10, 0), WithHue(kOrange, 221));
                                 EXPECT_EQ(d.GetItemText(1055), "50");
                               },
                               {{1066, "50"}});
    EXPECT_EQ(dlg.m_slider1, 50);
  }
  // Mode 1 after a click in the overview: pane column 0 is the region's
  // picture column.
  {
    CHueGradientDlg dlg;
    dlg.m_mode = 1;
    RunDialog<CHueGradientDlg>(dlg, *img,
                               [&](CHueGradientDlg& d) {
                                 // A press and release inside the overview move the preview point.
                                 // FlushRender makes the detail picture current before it is read.
                                 dialog_test::PressOverview(d, {40, 120});
                                 dialog_test::ReleaseOverview(d, {40, 120});
                                 d.FlushRender();
                                 // A click that left m_previewX at 0 would make the two checks
                                 // below match an unmoved region, so the move is required first.
                                 ASSERT_GT(d.m_previewX, 0);
                                 // In mode 1 the hue follows the picture column: pane column 0
                                 // shows m_previewX + 30, and column 7 shows m_previewX + 37.
                                 EXPECT_EQ(At(d.DetailPicture(), 0, 50), WithHue(kOrange, d.m_previewX + 30));
                                 EXPECT_EQ(At(d.DetailPicture(), 7, 50), WithHue(kOrange, d.m_previewX + 7 + 30));
                               },
                               {{1066, "30"}});
  }
  // Mode 6: the hexagons of side 20 of the region's own lattice; the centre
  // (20, 15) from the region's lower-left corner takes the start hue.
  {
    CHueGradientDlg dlg;
    dlg.m_mode = 6;
    // Pane rows count down from the top while the region's rows count up from its bottom, so the
    // centre 15 rows up is pane row 171 - 15 = 156.
    RunDialog<CHueGradientDlg>(
        dlg, *img, [&](CHueGradientDlg& d) { EXPECT_EQ(At(d.DetailPicture(), 20, 171 - 15), WithHue(kOrange, 45)); },
        {{1066, "45"}, {1068, "20"}});
  }
}

TEST(HueGradientDlg, Screenshots) {
  auto img = dialog_test::Scene(640, 480);
  // Modes 0, 4 and 6 cover both step ranges and the one mode with side controls.
  for (int mode : {0, 4, 6}) {
    CHueGradientDlg dlg;
    dlg.m_mode = mode;
    RunDialog<CHueGradientDlg>(dlg, *img, [&](CHueGradientDlg& d) {
      dialog_test::PressOverview(d, {60, 60});
      dialog_test::ReleaseOverview(d, {60, 60});
      d.FlushRender();
      testing_support::MaybeScreenshot(&d, "hue_gradient_mode" + std::to_string(mode));
    });
  }
}

TEST(SingleHueDlg, SliderPaneAndPreview) {
  // Template pane 180 x 135 units (270 x 202 pixels) at 30, 30, shrunk to
  // the picture's proportions.
  struct Case {
    int w, h;
    QSize pane;
    QPoint margin;  // a pane pixel the truncated scale leaves black
  };
  // At 1.5 pixels per template unit, the pane is at most 270 x 202. A 400 x 300 picture scales by
  // min(0.675, 0.6733) = 0.6733, and trunc(400 x 0.6733) = 269 leaves column 269 black. A 300 x
  // 400 picture scales by 0.505, giving a 151-pixel-wide pane whose last row 201 stays black.
  for (const Case& c : {Case{400, 300, QSize(270, 202), {269, 5}}, Case{300, 400, QSize(151, 202), {5, 201}}}) {
    auto img = Orange(c.w, c.h);
    CSingleHueDlg dlg;
    EXPECT_EQ(RunDialog<CSingleHueDlg>(dlg, *img,
                                       [&](CSingleHueDlg& d) {
                                         EXPECT_EQ(d.windowTitle().toStdString(), "カラーフィルタ（単一色相）");
                                         auto* s = d.Item<platform::SliderCtrl>(1066);
                                         EXPECT_EQ(s->minimum(), -180);
                                         EXPECT_EQ(s->maximum(), 180);
                                         EXPECT_EQ(d.GetItemText(1055), "90");
                                         // The pane 1064 keeps its template origin (30, 30) and
                                         // takes the picture's proportions.
                                         EXPECT_EQ(d.ItemRect(1064), QRect(QPoint(30, 30), c.pane));
                                         const QImage& p = d.OverviewPicture();
                                         ASSERT_EQ(p.size(), c.pane);
                                         EXPECT_EQ(At(p, 5, 5), RGB(221, 25, 91)) << "orange turned to hue 90";
                                         // The black margin left by the truncated scale stays black.
                                         EXPECT_EQ(At(p, c.margin.x(), c.margin.y()), RGB(0, 0, 0));
                                       },
                                       {{1066, "90"}}),
              platform::IDOK);
    EXPECT_EQ(dlg.m_hue, 90);
  }
  // -180 is the slider's lowest position. The echo shows the sign, and OK returns it unchanged in
  // m_hue.
  auto img = Orange(40, 30);
  CSingleHueDlg dlg;
  RunDialog<CSingleHueDlg>(dlg, *img, [](CSingleHueDlg& d) { EXPECT_EQ(d.GetItemText(1055), "-180"); },
                           {{1066, "-180"}});
  EXPECT_EQ(dlg.m_hue, -180);
}

TEST(SingleHueDlg, Screenshot) {
  auto img = dialog_test::Scene(640, 480);
  // The screenshot is taken with the hue at 120.
  CSingleHueDlg dlg;
  RunDialog<CSingleHueDlg>(dlg, *img, [](CSingleHueDlg& d) { testing_support::MaybeScreenshot(&d, "single_hue"); },
                           {{1066, "120"}});
}
