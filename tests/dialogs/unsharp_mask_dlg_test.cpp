/*
 * Tests of the unsharp mask dialog in mode 4 and the flowing mode 5. RunUnsharp queues a scripted
 * modal answer whose inspect callback checks the dialog while it is open, then sets the mode and
 * source and runs it. Spot gives a single bright pixel among flat greys, so the sharpened value in
 * the detail pane can be worked out by hand. The tests check captions, labels, echoes, the amount
 * derived from the second slider, detail pixels, and that a drag in the overview defers rendering
 * until the release.
 */
#include <gtest/gtest.h>

#include "dialogs/DialogTestUtil.h"
#include "dialogs/UnsharpMaskDlg.h"
#include "platform/ui/CommonDialogs.h"
#include "platform/ui/Controls.h"
#include "platform/ui/Script.h"
#include "support/GuiSupport.h"

using dialog_test::At;
using platform::Dialog;
using platform::ModalAnswer;
using platform::Script;
using testing_support::Bgr;

namespace {

// The answer must be queued before DoModal, since the script answers the next modal run; with no
// cancel set, the result is IDOK.
int RunUnsharp(CUnsharpMaskDlg& dlg, int mode, CRkImage& image, std::function<void(CUnsharpMaskDlg&)> inspect) {
  ModalAnswer answer;
  answer.inspect = [&](Dialog& d) { inspect(static_cast<CUnsharpMaskDlg&>(d)); };
  Script::Instance().QueueModal(answer);
  dlg.m_mode = mode;
  dlg.SetSource(&image);
  return dlg.DoModal();
}

// 100 at pane (10, 10) among 50s; the pane is 171 pixels high, so that pixel
// is buffer row 160.
std::unique_ptr<CRkImage> Spot() {
  return testing_support::MakeImage(300, 200, [](int x, int y) {
    return x == 10 && y == 160 ? Bgr{100, 100, 100} : Bgr{50, 50, 50};
  });
}

}  // namespace

// The amount is the strength slider divided by ten and is shown as a percentage: 1 gives 0.1 and
// "10%", 25 gives 2.5 and "250%".
TEST(UnsharpMaskDlg, UnsharpModeOpensAtTenPercentAndFollowsTheAmountSlider) {
  auto img = Spot();
  CUnsharpMaskDlg dlg;
  EXPECT_EQ(RunUnsharp(dlg, 4, *img,
                       [&](CUnsharpMaskDlg& d) {
                         EXPECT_EQ(d.windowTitle().toStdString(), "アンシャープマスク");
                         EXPECT_EQ(d.GetItemText(1185), "半径");
                         EXPECT_EQ(d.GetItemText(1184), "適用");
                         EXPECT_EQ(d.GetItemText(1055), "1");
                         EXPECT_EQ(d.GetItemText(1056), "10%");
                         EXPECT_EQ(d.m_amount, 0.1f);
                         // Pane 171 pixels high, which is why Spot puts its bright pixel at buffer
                         // row 160.
                         EXPECT_EQ(d.DetailRect().size(), QSize(210, 171));
                         // S = 8 x 100 + 56 x 50 = 3600, B = 56: 1.1 x 100 - 0.1 x 56 = 104.4.
                         EXPECT_EQ(At(d.DetailPicture(), 10, 10), RGB(104, 104, 104));
                         d.ApplyValue(1067, "25");
                         d.FlushRender();
                         EXPECT_EQ(d.GetItemText(1056), "250%");
                         EXPECT_EQ(d.m_amount, 2.5f);
                         // 3.5 x 100 - 2.5 x 56 = 210.
                         EXPECT_EQ(At(d.DetailPicture(), 10, 10), RGB(210, 210, 210));
                         EXPECT_EQ(At(d.DetailPicture(), 0, 10), RGB(255, 255, 255));
                       }),
            platform::IDOK);
  // Radius is untouched at 1; strength and amount keep the last committed slider position.
  EXPECT_EQ(dlg.m_radius, 1);
  EXPECT_EQ(dlg.m_strength, 25);
  EXPECT_EQ(dlg.m_amount, 2.5f);
}

TEST(UnsharpMaskDlg, TheAmountFollowsTheSliderHoweverItMoved) {
  // A position the slider reached without a release still becomes the
  // amount the command reads.
  auto img = Spot();
  CUnsharpMaskDlg dlg;
  RunUnsharp(dlg, 4, *img, [&](CUnsharpMaskDlg& d) {
    // No FlushRender and no release: the echo and the amount must already follow the raw slider
    // position.
    d.Item<platform::SliderCtrl>(1067)->setValue(30);
    EXPECT_EQ(d.GetItemText(1056), "300%");
  });
  EXPECT_EQ(dlg.m_strength, 30);
  EXPECT_EQ(dlg.m_amount, 3.0f);
}

// In mode 5 slider 1066 picks an angle by position, 1 to 9 for 0° to 180°, and slider 1067 is the
// strength.
TEST(UnsharpMaskDlg, FlowingModeNamesTheAnglesAndBlursAlongThem) {
  auto img = testing_support::MakePatternImage(300, 200);
  CUnsharpMaskDlg dlg;
  RunUnsharp(dlg, 5, *img, [&](CUnsharpMaskDlg& d) {
    EXPECT_EQ(d.windowTitle().toStdString(), "流れるように");
    EXPECT_EQ(d.GetItemText(1185), "角度");
    EXPECT_EQ(d.GetItemText(1184), "強度");
    EXPECT_EQ(d.GetItemText(1055), "0°");
    EXPECT_EQ(d.GetItemText(1056), "1");
    const QImage zero = d.DetailPicture();
    const char* labels[] = {"0°", "25°", "45°", "75°", "90°", "115°", "135°", "165°", "180°"};
    // Values are applied without flushing, so only the last position, 9 (180°), is rendered below.
    for (int a = 1; a <= 9; ++a) {
      d.ApplyValue(1066, std::to_string(a));
      EXPECT_EQ(d.GetItemText(1055), labels[a - 1]);
    }
    d.FlushRender();
    // Position 9 (180°) renders the same detail as the opening 0°.
    EXPECT_EQ(d.DetailPicture(), zero) << "0° and 180° blur alike";
    d.ApplyValue(1066, "5");
    d.FlushRender();
    EXPECT_NE(d.DetailPicture(), zero);
    EXPECT_EQ(At(d.DetailPicture(), 4, 50), RGB(255, 255, 255));
    EXPECT_NE(At(d.DetailPicture(), 5, 50), RGB(255, 255, 255));
  });
  // m_radius holds the angle's position, 5 for 90°, not degrees.
  EXPECT_EQ(dlg.m_radius, 5);
  EXPECT_EQ(dlg.m_strength, 1);
}

TEST(UnsharpMaskDlg, ADragShowsThePlainRegionAndTheReleaseRendersOnce) {
  auto img = Spot();
  CUnsharpMaskDlg dlg;
  RunUnsharp(dlg, 4, *img, [&](CUnsharpMaskDlg& d) {
    const int rendered = d.RenderCount();
    // While the button is held the pane shows the region unprocessed and no render runs.
    dialog_test::PressOverview(d, {0, 200});
    dialog_test::MoveOverview(d, {0, 210});
    d.FlushRender();
    EXPECT_EQ(d.RenderCount(), rendered);
    EXPECT_EQ(At(d.DetailPicture(), 10, 10), RGB(100, 100, 100)) << "unprocessed while dragging";
    dialog_test::ReleaseOverview(d, {0, 210});
    d.FlushRender();
    // The release renders exactly once, and the spot returns to its sharpened 104.
    EXPECT_EQ(d.RenderCount(), rendered + 1);
    EXPECT_EQ(At(d.DetailPicture(), 10, 10), RGB(104, 104, 104));
  });
}

// Each mode gets its own dialog; mode 4 uses strength 20 (200%), mode 5 strength 5.
TEST(UnsharpMaskDlg, Screenshots) {
  auto img = dialog_test::Scene(640, 480);
  for (int mode : {4, 5}) {
    CUnsharpMaskDlg dlg;
    RunUnsharp(dlg, mode, *img, [&](CUnsharpMaskDlg& d) {
      d.ApplyValue(1066, mode == 4 ? "3" : "3");
      d.ApplyValue(1067, mode == 4 ? "20" : "5");
      dialog_test::PressOverview(d, {60, 60});
      dialog_test::ReleaseOverview(d, {60, 60});
      d.FlushRender();
      testing_support::MaybeScreenshot(&d, mode == 4 ? "unsharp_mask_dialog" : "flowing_blur_dialog");
    });
  }
}
