// The shake dialog: six directions, a click (not a drag) that moves the
// region, and the shaken pane, black where the picture does not reach.
#include <gtest/gtest.h>

#include <QProgressBar>

#include "dialogs/ColorNoiseDlgUtil.h"
#include "dialogs/DialogTestUtil.h"
#include "dialogs/ShakeDlg.h"
#include "support/GuiSupport.h"

using dialog_test::At;
using dialog_test::RunOver;
using testing_support::Bgr;

namespace {
constexpr COLORREF kWhite = RGB(255, 255, 255);
COLORREF Grey(int v) { return RGB(v, v, v); }
}  // namespace

TEST(ShakeDlg, ClickMovesTheRegionDraggingDoesNot) {
  // 300 x 300 into the 166 x 159 overview: s = 0.53.
  auto img = testing_support::MakePatternImage(300, 300);
  CShakeDlg dlg;
  RunOver<CShakeDlg>(dlg, *img, [&](CShakeDlg& d) {
    EXPECT_EQ(d.windowTitle().toStdString(), "ぶれ");
    EXPECT_TRUE(d.IsChecked(1059));
    EXPECT_FALSE(d.GetDlgItem(1186)->isVisible());
    EXPECT_EQ(d.RenderCount(), 1);
    EXPECT_EQ(At(d.DetailPicture(), 4, 100), kWhite) << "the five-pixel border";
    using namespace dialog_test;
    PressOverview(d, {100, 20});
    MoveOverview(d, {120, 30});
    d.FlushRender();
    EXPECT_EQ(d.m_previewX, 0);
    EXPECT_EQ(d.m_previewY, 0);
    // The button's release is the click: column trunc(10 / 0.53) = 18, row
    // 300 - trunc(150 / 0.53) = 17.
    ReleaseOverview(d, {10, 150});
    d.FlushRender();
    EXPECT_EQ(d.m_previewX, 18);
    EXPECT_EQ(d.m_previewY, 17);
    EXPECT_EQ(d.RenderCount(), 2);
    // Kept inside the picture: at most 300 - 264 = 36 and 300 - 280 = 20.
    ReleaseOverview(d, {150, 2});
    d.FlushRender();
    EXPECT_EQ(d.m_previewX, 36);
    EXPECT_EQ(d.m_previewY, 20);
    EXPECT_EQ(d.RenderCount(), 3);
    // The same point again, and a point outside the overview: nothing.
    ReleaseOverview(d, {160, 1});
    ReleaseOverview(d, {-30, 40});
    d.FlushRender();
    EXPECT_EQ(d.RenderCount(), 3);
    EXPECT_EQ(d.m_previewX, 36);
    // A direction renders at once.
    d.ApplyValue(1188, "1");
    d.FlushRender();
    EXPECT_EQ(d.RenderCount(), 4);
  });
  EXPECT_EQ(dlg.m_direction, 5);
}

TEST(ShakeDlg, ThePaneBeyondASmallPictureIsBlack) {
  // 100 x 100 of grey 200: 水平 at pane x 97 takes (92, y) and the black at
  // (102, y); beyond the picture the pane is black, its border white.
  auto img = testing_support::MakeImage(100, 100, [](int, int) { return Bgr{200, 200, 200}; });
  CShakeDlg dlg;
  RunOver<CShakeDlg>(
      dlg, *img,
      [&](CShakeDlg& d) {
        const QImage& p = d.DetailPicture();
        EXPECT_EQ(At(p, 50, 50), Grey(200));
        EXPECT_EQ(At(p, 97, 50), Grey(100));
        EXPECT_EQ(At(p, 150, 50), Grey(0));
        EXPECT_EQ(At(p, 262, 150), kWhite);
        // 垂直: rows 5 above and below.
        d.ApplyValue(1060, "1");
        d.FlushRender();
        EXPECT_EQ(At(d.DetailPicture(), 97, 50), Grey(200));
        EXPECT_EQ(At(d.DetailPicture(), 50, 97), Grey(100));
        auto* bar = d.Item<QProgressBar>(1186);
        EXPECT_EQ(bar->maximum(), 280);
        EXPECT_EQ(bar->value(), 280);
      },
      true);
  EXPECT_EQ(dlg.m_direction, -1) << "Cancel leaves the result";
}

TEST(ShakeDlg, Screenshot) {
  auto img = dialog_test::Scene(640, 480);
  CShakeDlg dlg;
  RunOver<CShakeDlg>(dlg, *img, [&](CShakeDlg& d) {
    d.ApplyValue(1061, "1");
    dialog_test::ReleaseOverview(d, {60, 60});
    d.FlushRender();
    testing_support::MaybeScreenshot(&d, "shake_dialog");
  });
}
