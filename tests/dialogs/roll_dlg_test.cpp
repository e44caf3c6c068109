// The roll dialog on the offscreen platform: the modes' captions, sliders
// and colour group, the pane fitted to the picture, the cylinder in it, and
// the background colour of the turns kept in the profile.
#include <gtest/gtest.h>

#include "dialogs/RollDlg.h"
#include "dialogs/ShapeDlgTestUtil.h"
#include "dialogs/renderers/ShapeRenderers.h"
#include "platform/ui/Profile.h"
#include "support/GuiSupport.h"

using dialog_test::At;
using platform::Script;
using shape_test::RunDialog;
using shape_test::Shown;
using shape_test::Slider;

TEST(RollDlg, ModesSetCaptionSlidersAndTheColourGroup) {
  struct Case {
    int mode;
    const char* caption;
    int shadeLow, shadeHigh, shade, angleLow, angleHigh, angle;
    bool colour;
  };
  const Case cases[] = {
      {1, "ロール（水平）", -100, 100, 0, 0, 360, 0, false},
      {2, "ロール（垂直）", -100, 100, 0, 0, 360, 0, false},
      {3, "回転（水平）", 0, 100, 30, -89, 89, 45, true},
      {4, "回転（垂直）", 0, 100, 30, -89, 89, 45, true},
      {8, "ﾀﾞｲｱﾛｸﾞ", 0, 100, 0, 0, 100, 0, true},  // the sliders' own range
  };
  auto img = testing_support::MakePatternImage(400, 300);
  for (const Case& c : cases) {
    CRollDlg dlg;
    dlg.m_mode = c.mode;
    RunDialog<CRollDlg>(dlg, *img, [&](CRollDlg& d) {
      EXPECT_EQ(d.windowTitle().toStdString(), c.caption);
      EXPECT_EQ(d.ItemRect(1064), QRect(12, 12, 210, 157)) << "fitted to 400 x 300";
      EXPECT_EQ(Slider(d, 1066)->minimum(), c.shadeLow) << c.mode;
      EXPECT_EQ(Slider(d, 1066)->maximum(), c.shadeHigh) << c.mode;
      EXPECT_EQ(d.GetItemText(1055), std::to_string(c.shade)) << c.mode;
      EXPECT_EQ(Slider(d, 1067)->minimum(), c.angleLow) << c.mode;
      EXPECT_EQ(Slider(d, 1067)->maximum(), c.angleHigh) << c.mode;
      EXPECT_EQ(d.GetItemText(1056), std::to_string(c.angle)) << c.mode;
      for (int id : {1059, 1048, 1206}) EXPECT_EQ(Shown(d, id), c.colour) << c.mode << " " << id;
    });
    EXPECT_EQ(dlg.m_shade, c.shade);
    EXPECT_EQ(dlg.m_angle, c.angle);
  }
}

TEST(RollDlg, PaneShowsTheCylinder) {
  // 400 x 300 in the 210 x 157 pane: the scaled picture is 209 x 156, so the
  // horizontal cylinder is 2 x trunc(209 / 2 pi) = 66 wide and the vertical
  // one 2 x trunc(156 / 2 pi) = 48 high.
  auto img = testing_support::MakePatternImage(400, 300);
  struct Case {
    int mode;
    QSize size;
  };
  for (const Case& c : {Case{1, QSize(66, 156)}, Case{2, QSize(209, 48)}}) {
    CRollDlg dlg;
    dlg.m_mode = c.mode;
    RunDialog<CRollDlg>(dlg, *img, [&](CRollDlg& d) {
      EXPECT_EQ(d.OverviewPicture().size(), c.size) << c.mode;
      const QImage shadeless = d.OverviewPicture();
      d.ApplyValue(1066, "-100");
      d.ApplyValue(1067, "90");
      d.FlushRender();
      EXPECT_EQ(d.GetItemText(1055), "-100");
      EXPECT_EQ(d.GetItemText(1056), "90");
      EXPECT_EQ(d.OverviewPicture().size(), c.size);
      EXPECT_NE(d.OverviewPicture(), shadeless);
      // Angle 360 shows the columns of angle 0.
      d.ApplyValue(1066, "0");
      d.ApplyValue(1067, "360");
      d.FlushRender();
      EXPECT_EQ(d.OverviewPicture(), shadeless) << c.mode;
    });
    EXPECT_EQ(dlg.m_shade, 0);
    EXPECT_EQ(dlg.m_angle, 360);
  }
}

TEST(RollDlg, ModeOutsideTheTableDrawsNothing) {
  auto img = testing_support::MakePatternImage(120, 90);
  CRollDlg dlg;
  dlg.m_mode = 0;
  RunDialog<CRollDlg>(dlg, *img, [](CRollDlg& d) { EXPECT_TRUE(d.OverviewPicture().isNull()); });
}

TEST(RollDlg, TheTurnsBackgroundColourComesFromAndGoesToTheProfile) {
  auto img = testing_support::MakePatternImage(200, 150);
  platform::WriteProfileInt("color", "kaiten_v", static_cast<int>(RGB(10, 20, 30)));
  {
    // Mode 4 starts from its key; at 89 degrees the top rows are the colour.
    CRollDlg dlg;
    dlg.m_mode = 4;
    RunDialog<CRollDlg>(dlg, *img, [](CRollDlg& d) {
      EXPECT_EQ(d.m_color, RGB(10, 20, 30));
      d.ApplyValue(1067, "89");
      d.FlushRender();
      EXPECT_EQ(At(d.OverviewPicture(), 50, 0), RGB(10, 20, 30));
    });
  }
  {
    // Mode 3: the button opens on the stored colour (white by default) and
    // stores the choice at once, even if the dialog is cancelled.
    platform::WriteProfileInt("color", "kaiten_h", static_cast<int>(RGB(255, 255, 255)));
    CRollDlg dlg;
    dlg.m_mode = 3;
    RunDialog<CRollDlg>(
        dlg, *img,
        [](CRollDlg& d) {
          Script::Instance().QueueColor(0x336699);
          d.ApplyValue(1059, "1");
          d.FlushRender();
          EXPECT_EQ(d.m_color, RGB(0x33, 0x66, 0x99));
          auto* swatch = d.Item<platform::PaneWidget>(1048);
          EXPECT_EQ(At(swatch->image(), swatch->width() / 2, swatch->height() / 2), RGB(0x33, 0x66, 0x99));
          d.ApplyValue(1067, "89");
          d.FlushRender();
          EXPECT_EQ(At(d.OverviewPicture(), 0, 40), RGB(0x33, 0x66, 0x99));
        },
        true);
    EXPECT_EQ(platform::GetProfileInt("color", "kaiten_h", 0), static_cast<int>(RGB(0x33, 0x66, 0x99)));
  }
}

TEST(RollDlg, Screenshot) {
  auto img = dialog_test::Scene(640, 480);
  for (int mode : {1, 3}) {
    CRollDlg dlg;
    dlg.m_mode = mode;
    RunDialog<CRollDlg>(dlg, *img, [&](CRollDlg& d) {
      d.ApplyValue(1066, mode == 1 ? "40" : "60");
      d.ApplyValue(1067, mode == 1 ? "120" : "50");
      d.FlushRender();
      testing_support::MaybeScreenshot(&d, "roll_dialog_mode" + std::to_string(mode));
    });
  }
}
