// The button dialog on the offscreen platform: the pane fitted to the
// picture, the band slider's range from the picture's shorter side, and the
// bevel over the whole scaled picture.
#include <gtest/gtest.h>

#include "dialogs/ButtonBevelDlg.h"
#include "dialogs/ShapeDlgTestUtil.h"
#include "support/GuiSupport.h"

using dialog_test::At;
using shape_test::RunDialog;
using shape_test::Slider;

namespace {
COLORREF Grey(int v) { return RGB(v, v, v); }
}  // namespace

TEST(ButtonBevelDlg, PaneAndBandRangeFollowThePicture) {
  struct Case {
    int w, h;
    QSize pane;  // the square template pane of 210 pixels, fitted
    int high, start;
  };
  const Case cases[] = {
      {400, 300, QSize(210, 157), 150, 15},  // wider: the height sets the range
      {300, 300, QSize(210, 210), 150, 15},  // square: the width
      {200, 400, QSize(105, 210), 100, 10},  // taller: the width
      {30, 20, QSize(210, 140), 10, 1},
  };
  for (const Case& c : cases) {
    auto img = shape_test::Grey(c.w, c.h, 90);
    CButtonBevelDlg dlg;
    RunDialog<CButtonBevelDlg>(dlg, *img, [&](CButtonBevelDlg& d) {
      EXPECT_EQ(d.windowTitle().toStdString(), "ボタン");
      EXPECT_EQ(d.ItemRect(1064), QRect(QPoint(15, 15), c.pane)) << c.w << "x" << c.h;
      EXPECT_EQ(Slider(d, 1066)->minimum(), 0);
      EXPECT_EQ(Slider(d, 1066)->maximum(), c.high) << c.w << "x" << c.h;
      EXPECT_EQ(d.GetItemText(1055), std::to_string(c.start));
      for (int id : {1067, 1068}) {
        EXPECT_EQ(Slider(d, id)->minimum(), -255);
        EXPECT_EQ(Slider(d, id)->maximum(), 255);
        EXPECT_EQ(Slider(d, id)->value(), 128);
      }
      EXPECT_EQ(d.GetItemText(1056), "128");
      EXPECT_EQ(d.GetItemText(1057), "128");
      EXPECT_EQ(d.RenderCount(), 1);
    });
    EXPECT_EQ(dlg.m_height, c.start);
    EXPECT_EQ(dlg.m_leftRight, 128);
    EXPECT_EQ(dlg.m_topBottom, 128);
  }
}

TEST(ButtonBevelDlg, BandsOverTheScaledPicture) {
  // 400 x 300 grey 100 in the 210 x 157 pane: s = 0.52333 (157 / 300 in
  // single precision), so the picture covers 209 x 156 pixels over black and
  // the band of 15 becomes 7 pixels: columns 0..6 and rows 150..156 (db < 7),
  // columns 204..209 and rows 0..5 (dr, dt < 7).
  auto img = shape_test::Grey(400, 300, 100);
  CButtonBevelDlg dlg;
  RunDialog<CButtonBevelDlg>(dlg, *img, [&](CButtonBevelDlg& d) {
    const QImage& p = d.OverviewPicture();
    ASSERT_EQ(p.size(), QSize(210, 157));
    struct Case {
      int x, y, value;
    };
    const Case cases[] = {
        {6, 80, 228},    {7, 80, 100},  {100, 80, 100},                // left band
        {203, 80, 100},  {204, 80, 0},  {208, 80, 0},   {209, 80, 0},  // right band; 209 is the black margin
        {100, 5, 228},   {100, 6, 100},                                // top band
        {100, 149, 100}, {100, 150, 0}, {100, 156, 0},                 // bottom band; 156 black
    };
    for (const Case& c : cases) EXPECT_EQ(At(p, c.x, c.y), Grey(c.value)) << c.x << "," << c.y;
    // No band; then the left and right turned round.
    d.ApplyValue(1066, "0");
    d.FlushRender();
    EXPECT_EQ(At(d.OverviewPicture(), 6, 80), Grey(100));
    EXPECT_EQ(At(d.OverviewPicture(), 208, 80), Grey(100));
    EXPECT_EQ(At(d.OverviewPicture(), 209, 80), Grey(0));
    d.ApplyValue(1066, "15");
    d.ApplyValue(1067, "-50");
    d.FlushRender();
    EXPECT_EQ(d.GetItemText(1056), "-50");
    EXPECT_EQ(At(d.OverviewPicture(), 6, 80), Grey(50));
    EXPECT_EQ(At(d.OverviewPicture(), 205, 80), Grey(150));
  });
  EXPECT_EQ(dlg.m_height, 15);
  EXPECT_EQ(dlg.m_leftRight, -50);
  EXPECT_EQ(dlg.m_topBottom, 128);
}

TEST(ButtonBevelDlg, Screenshot) {
  auto img = dialog_test::Scene(640, 480);
  CButtonBevelDlg dlg;
  RunDialog<CButtonBevelDlg>(dlg, *img, [&](CButtonBevelDlg& d) {
    d.ApplyValue(1066, "40");
    d.FlushRender();
    testing_support::MaybeScreenshot(&d, "button_bevel_dialog");
  });
}
