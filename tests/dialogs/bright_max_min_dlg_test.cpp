// The brightness maximum and minimum dialog: modes, radius and shape, and
// the extreme of the region with its edges taken as the picture's.
#include <gtest/gtest.h>

#include "dialogs/BrightMaxMinDlg.h"
#include "dialogs/ColorNoiseDlgUtil.h"
#include "dialogs/DialogTestUtil.h"
#include "platform/ui/Controls.h"
#include "support/GuiSupport.h"

using dialog_test::At;
using dialog_test::RunOver;
using testing_support::Bgr;

namespace {

constexpr COLORREF kWhite = RGB(255, 255, 255);
constexpr COLORREF kBlack = RGB(0, 0, 0);

// Black with one white pixel at pane (20, 20) of the region at the lower-left
// corner (buffer row 280 - 1 - 20), and a white pixel at pane (0, 100).
std::unique_ptr<CRkImage> Dots() {
  return testing_support::MakeImage(300, 300, [](int x, int y) {
    return (x == 20 && y == 259) || (x == 0 && y == 179) ? Bgr{255, 255, 255} : Bgr{0, 0, 0};
  });
}

int LitAround(const QImage& p, int cx, int cy, int r) {
  int n = 0;
  for (int y = cy - r; y <= cy + r; ++y)
    for (int x = cx - r; x <= cx + r; ++x) n += At(p, x, y) == kWhite;
  return n;
}

}  // namespace

TEST(BrightMaxMinDlg, ModesCaptionRadiusAndShape) {
  struct Case {
    int mode;
    const char* caption;
  };
  auto img = Dots();
  for (const Case& c : {Case{0, "明るさの最大値"}, Case{1, "明るさの最小値"}, Case{4, "ﾀﾞｲｱﾛｸﾞ"}}) {
    CBrightMaxMinDlg dlg;
    dlg.m_mode = c.mode;
    RunOver<CBrightMaxMinDlg>(dlg, *img, [&](CBrightMaxMinDlg& d) {
      EXPECT_EQ(d.windowTitle().toStdString(), c.caption);
      EXPECT_EQ(d.Item<platform::SliderCtrl>(1066)->minimum(), 1);
      EXPECT_EQ(d.Item<platform::SliderCtrl>(1066)->maximum(), 20);
      EXPECT_EQ(d.GetItemText(1055), "10");
      EXPECT_TRUE(d.IsChecked(1059));
      EXPECT_FALSE(d.GetDlgItem(1196)->isVisible());
      // Radius 10 disc: a maximum spreads the dot, a minimum removes it.
      EXPECT_EQ(At(d.DetailPicture(), 20, 30), c.mode == 0 ? kWhite : kBlack);
      EXPECT_EQ(At(d.DetailPicture(), 20, 20), c.mode == 0 ? kWhite : kBlack);
    });
    EXPECT_EQ(dlg.m_radius, 10);
    EXPECT_EQ(dlg.m_shape, 0);
  }
}

TEST(BrightMaxMinDlg, TheShapeRadioRendersAtOnceTheSliderOnRelease) {
  auto img = Dots();
  CBrightMaxMinDlg dlg;
  dlg.m_mode = 0;
  RunOver<CBrightMaxMinDlg>(dlg, *img, [&](CBrightMaxMinDlg& d) {
    d.Item<platform::SliderCtrl>(1066)->setValue(2);
    d.FlushRender();
    const int rendered = d.RenderCount();
    EXPECT_EQ(d.GetItemText(1055), "2");
    EXPECT_EQ(LitAround(d.DetailPicture(), 20, 20, 2), 25) << "still radius 10 until released";
    struct Case {
      int radio;
      int lit;
    };
    // Radius 2: 十字 9, 斜め十時 9, 水平 5, ひし形 13, 円形 13.
    const Case cases[] = {{1194, 9}, {1195, 9}, {1062, 5}, {1061, 13}, {1059, 13}};
    d.ApplyValue(1066, "2");
    d.FlushRender();
    EXPECT_EQ(d.RenderCount(), rendered + 1);
    for (const Case& c : cases) {
      const int before = d.RenderCount();
      d.ApplyValue(c.radio, "1");
      d.FlushRender();
      EXPECT_EQ(d.RenderCount(), before + 1) << c.radio;
      EXPECT_EQ(LitAround(d.DetailPicture(), 20, 20, 2), c.lit) << c.radio;
    }
    // The region's left edge is the picture's: the dot at its first column
    // spreads only to the right under 水平.
    d.ApplyValue(1062, "1");
    d.FlushRender();
    EXPECT_EQ(At(d.DetailPicture(), 2, 100), kWhite);
    EXPECT_EQ(At(d.DetailPicture(), 3, 100), kBlack);
    d.ApplyValue(1195, "1");
  });
  EXPECT_EQ(dlg.m_radius, 2);
  EXPECT_EQ(dlg.m_shape, 8);
}

TEST(BrightMaxMinDlg, CancelLeavesTheResults) {
  auto img = Dots();
  CBrightMaxMinDlg dlg;
  dlg.m_mode = 1;
  RunOver<CBrightMaxMinDlg>(
      dlg, *img, [](CBrightMaxMinDlg& d) { d.ApplyValue(1188, "1"); }, true);
  EXPECT_EQ(dlg.m_radius, 0);
  EXPECT_EQ(dlg.m_shape, -1);
}

TEST(BrightMaxMinDlg, Screenshot) {
  auto img = dialog_test::Scene(640, 480);
  CBrightMaxMinDlg dlg;
  dlg.m_mode = 1;
  RunOver<CBrightMaxMinDlg>(dlg, *img, [&](CBrightMaxMinDlg& d) {
    d.ApplyValue(1066, "4");
    d.ApplyValue(1194, "1");
    dialog_test::PressOverview(d, {60, 60});
    dialog_test::ReleaseOverview(d, {60, 60});
    d.FlushRender();
    testing_support::MaybeScreenshot(&d, "bright_max_min_dialog");
  });
}
