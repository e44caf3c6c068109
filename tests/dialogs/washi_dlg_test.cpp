// The washi dialog on the offscreen platform: its three sliders (the rank
// hidden and following the radius), the roughness range from the picture,
// and the scattered, rank-filtered detail region.
#include <gtest/gtest.h>

#include <QKeyEvent>

#include "dialogs/ShapeDlgTestUtil.h"
#include "dialogs/WashiDlg.h"
#include "dialogs/renderers/ShapeRenderers.h"
#include "support/GuiSupport.h"

using shape_test::RunDialog;
using shape_test::Shown;
using shape_test::Slider;

// The roughness range comes from the picture: 640 x 480 gives a maximum of 640/10 = 64 and a start
// of 640/100 = 6; 150 x 90 gives 15 and 1, raised to 2; 8 x 8 gives 0 for both, raised to 2.
TEST(WashiDlg, OpensWithRadiusThreeTheMedianAndARoughnessFromThePicture) {
  struct Case {
    int w, h;
    int high, start;  // roughness
  };
  // A tenth of the longer side, starting at a hundredth (never below 2).
  const Case cases[] = {{640, 480, 64, 6}, {480, 1000, 100, 10}, {150, 90, 15, 2}, {8, 8, 2, 2}};
  for (const Case& c : cases) {
    auto img = testing_support::MakePatternImage(c.w, c.h);
    CWashiDlg dlg;
    RunDialog<CWashiDlg>(dlg, *img, [&](CWashiDlg& d) {
      EXPECT_EQ(d.windowTitle().toStdString(), "和紙");
      EXPECT_EQ(Slider(d, 1066)->minimum(), 1);
      EXPECT_EQ(Slider(d, 1066)->maximum(), 7);
      EXPECT_EQ(d.GetItemText(1055), "3");
      // The rank slider and the item beside it stay hidden while the rank holds 24, the median of
      // the 7 x 7 window that radius 3 spans.
      EXPECT_FALSE(Shown(d, 1067));
      EXPECT_FALSE(Shown(d, 1056));
      EXPECT_EQ(Slider(d, 1067)->maximum(), 48);
      EXPECT_EQ(Slider(d, 1067)->value(), 24);
      EXPECT_EQ(Slider(d, 1068)->minimum(), 2);
      EXPECT_EQ(Slider(d, 1068)->maximum(), c.high) << c.w << "x" << c.h;
      EXPECT_EQ(d.GetItemText(1057), std::to_string(c.start)) << c.w << "x" << c.h;
      EXPECT_EQ(d.RenderCount(), 1) << "the preview renders on any picture";
    });
    // After the dialog closes, the members hold the committed radius, rank and roughness.
    EXPECT_EQ(dlg.m_radius, 3);
    EXPECT_EQ(dlg.m_brightness, 24);
    EXPECT_EQ(dlg.m_roughness, c.start);
  }
}

TEST(WashiDlg, TheRankFollowsEveryCommittedRadius) {
  auto img = testing_support::MakePatternImage(300, 200);
  CWashiDlg dlg;
  RunDialog<CWashiDlg>(dlg, *img, [&](CWashiDlg& d) {
    struct Case {
      const char* radius;
      int rank, high;
    };
    // Rank and maximum come from the window side n = 2r + 1: the maximum is n*n - 1 and the rank
    // half of that, so radius 1 gives 8 and 4 and radius 7 gives 224 and 112. Going from 7 to 2
    // shows that the rank falls as well as rises.
    for (const Case& c : {Case{"1", 4, 8}, Case{"7", 112, 224}, Case{"2", 12, 24}}) {
      d.ApplyValue(1066, c.radius);  // set and released
      EXPECT_EQ(Slider(d, 1067)->value(), c.rank) << c.radius;
      EXPECT_EQ(Slider(d, 1067)->maximum(), c.high) << c.radius;
    }
    // The keyboard commits too: radius 3 puts the rank at the 7 x 7 median.
    QKeyEvent right(QEvent::KeyPress, Qt::Key_Right, Qt::NoModifier);
    // The last case left radius 2, so one Right key step gives 3, and the rank must follow without
    // ApplyValue.
    QApplication::sendEvent(Slider(d, 1066), &right);
    EXPECT_EQ(d.GetItemText(1055), "3");
    EXPECT_EQ(Slider(d, 1067)->value(), 24);
    EXPECT_EQ(Slider(d, 1067)->maximum(), 48);
  });
  EXPECT_EQ(dlg.m_radius, 3);
  EXPECT_EQ(dlg.m_brightness, 24);
}

TEST(WashiDlg, DetailShowsTheScatteredAndFilteredRegion) {
  auto img = testing_support::MakePatternImage(400, 300);
  CWashiDlg dlg;
  RunDialog<CWashiDlg>(dlg, *img, [&](CWashiDlg& d) {
    // The 196 x 139 region at the picture's lower-left corner.
    const previews::PreviewBuffer region = previews::RecordPart(*img, 0, 0, 196, 139);
    // Roughness starts at 4 here, a hundredth of the 400-pixel side, and rank 24 follows radius 3,
    // so the pane must match a preview worked with 3, 24 and 4.
    EXPECT_EQ(d.DetailRect().size(), QSize(196, 139));
    EXPECT_TRUE(shape_test::PaneHolds(d.DetailPicture(), previews::WashiPreview(region, 3, 24, 4)));
    d.ApplyValue(1066, "1");
    d.ApplyValue(1068, "9");
    // Any pending render is flushed before the comparison, so the pane shows radius 1, rank 4 and
    // roughness 9.
    d.FlushRender();
    EXPECT_TRUE(shape_test::PaneHolds(d.DetailPicture(), previews::WashiPreview(region, 1, 4, 9)));
  });
  // Rank 4 was never set directly; it followed radius 1.
  EXPECT_EQ(dlg.m_radius, 1);
  EXPECT_EQ(dlg.m_brightness, 4);
  EXPECT_EQ(dlg.m_roughness, 9);
}

TEST(WashiDlg, Screenshot) {
  auto img = dialog_test::Scene(640, 480);
  CWashiDlg dlg;
  RunDialog<CWashiDlg>(dlg, *img, [&](CWashiDlg& d) {
    d.ApplyValue(1068, "12");
    // A press and a release at the same point of the overview, then a flush so that the screenshot
    // shows the finished render.
    dialog_test::PressOverview(d, {70, 60});
    dialog_test::ReleaseOverview(d, {70, 60});
    d.FlushRender();
    testing_support::MaybeScreenshot(&d, "washi_dialog");
  });
}
