// The blinds dialog on the offscreen platform: captions, labels and sliders
// of its six modes, the slats over the detail region as the sliders stand,
// and its answers.
#include <gtest/gtest.h>

#include "dialogs/BlindDlg.h"
#include "dialogs/ShapeDlgTestUtil.h"
#include "support/GuiSupport.h"

using dialog_test::At;
using shape_test::RunDialog;
using shape_test::Shown;
using shape_test::Slider;

namespace {
COLORREF Grey(int v) { return RGB(v, v, v); }
}  // namespace

TEST(BlindDlg, ModesSetCaptionLabelsAndSliders) {
  struct Case {
    int mode;
    const char* caption;
    const char* label1;
    const char* label2;
    bool second;  // slider 1068 with its edit and label
  };
  const Case cases[] = {
      {0, "ブラインド（横方向）", "明暗", "明暗", false},
      {1, "ブラインド（縦方向）", "明暗", "明暗", false},
      {2, "ブラインド（左斜め)", "明暗", "明暗", false},
      {3, "ブラインド（右斜め)", "明暗", "明暗", false},
      {4, "ブラインド（縦横)", "明暗１", "明暗２", true},
      {5, "ブラインド（両斜め)", "明暗１", "明暗２", true},
      {9, "ﾀﾞｲｱﾛｸﾞ", "明暗", "明暗", true},
  };
  auto img = shape_test::Grey(300, 250, 128);
  for (const Case& c : cases) {
    CBlindDlg dlg;
    dlg.m_mode = c.mode;
    RunDialog<CBlindDlg>(dlg, *img, [&](CBlindDlg& d) {
      EXPECT_EQ(d.windowTitle().toStdString(), c.caption) << c.mode;
      EXPECT_EQ(d.GetItemText(1184), c.label1) << c.mode;
      EXPECT_EQ(d.GetItemText(1204), c.label2) << c.mode;
      for (int id : {1068, 1057, 1204}) EXPECT_EQ(Shown(d, id), c.second) << c.mode << " " << id;
      struct Range {
        int id, low, high;
      };
      for (const Range& r : {Range{1066, 10, 150}, Range{1067, -255, 255}, Range{1068, -255, 255}}) {
        EXPECT_EQ(Slider(d, r.id)->minimum(), r.low);
        EXPECT_EQ(Slider(d, r.id)->maximum(), r.high);
        EXPECT_EQ(Slider(d, r.id)->value(), 30);
      }
      for (int edit : {1055, 1056, 1057}) EXPECT_EQ(d.GetItemText(edit), "30");
    });
  }
}

TEST(BlindDlg, DetailShowsTheSlatsOfTheSlidersAsTheyStand) {
  // A grey 128 picture; the region sits at its lower-left corner and the
  // slats are counted from the region's top row: 3 x (row mod 30 - 15).
  auto img = shape_test::Grey(400, 300, 128);
  CBlindDlg dlg;
  dlg.m_mode = 0;
  RunDialog<CBlindDlg>(dlg, *img, [&](CBlindDlg& d) {
    const QImage& p = d.DetailPicture();
    EXPECT_EQ(At(p, 5, 0), Grey(83));
    EXPECT_EQ(At(p, 5, 1), Grey(86));
    EXPECT_EQ(At(p, 5, 29), Grey(170));
    EXPECT_EQ(At(p, 5, 30), Grey(83));
    // A negative step turns the slats round; the echo shows the position.
    d.ApplyValue(1067, "-30");
    d.FlushRender();
    EXPECT_EQ(d.GetItemText(1056), "-30");
    EXPECT_EQ(At(d.DetailPicture(), 5, 0), Grey(173));
    // Width 10 at -3.0: the top row gets -3 x -5.
    d.ApplyValue(1066, "10");
    d.FlushRender();
    EXPECT_EQ(At(d.DetailPicture(), 5, 0), Grey(143));
    EXPECT_EQ(At(d.DetailPicture(), 5, 9), Grey(116));
    // The slats move with the region: after a drag its top row starts a slat.
    dialog_test::PressOverview(d, {60, 40});
    dialog_test::ReleaseOverview(d, {60, 40});
    d.FlushRender();
    EXPECT_GT(d.m_previewX, 0);
    EXPECT_EQ(At(d.DetailPicture(), 5, 0), Grey(143));
  });
  EXPECT_EQ(dlg.m_width, 10);
  EXPECT_EQ(dlg.m_brightness1, -30);
  EXPECT_EQ(dlg.m_brightness2, 30);
}

TEST(BlindDlg, CrossedSlatsTakeTheSecondSlider) {
  // Mode 4 at width 10: column 9 of the region gains 25.5 x 4 = 102 and
  // clamps at 255; row 9 then loses 102 from 255, not from 302.
  auto img = shape_test::Grey(400, 300, 200);
  CBlindDlg dlg;
  dlg.m_mode = 4;
  RunDialog<CBlindDlg>(dlg, *img, [&](CBlindDlg& d) {
    d.ApplyValue(1066, "10");
    d.ApplyValue(1067, "255");
    d.ApplyValue(1068, "-255");
    d.FlushRender();
    EXPECT_EQ(d.GetItemText(1057), "-255");
    EXPECT_EQ(At(d.DetailPicture(), 9, 9), Grey(153));
    EXPECT_EQ(At(d.DetailPicture(), 9, 5), Grey(255));  // row factor 0
  });
  EXPECT_EQ(dlg.m_width, 10);
  EXPECT_EQ(dlg.m_brightness1, 255);
  EXPECT_EQ(dlg.m_brightness2, -255);
}

TEST(BlindDlg, ModeOutsideTheTableShowsTheRegionAsItIs) {
  auto img = testing_support::MakePatternImage(300, 250);
  CBlindDlg dlg;
  dlg.m_mode = 7;
  RunDialog<CBlindDlg>(dlg, *img, [&](CBlindDlg& d) {
    const testing_support::Bgr p = testing_support::PixelAt(*img, img->recordPixels, 3, d.DetailRect().height() - 1);
    EXPECT_EQ(At(d.DetailPicture(), 3, 0), RGB(p.r, p.g, p.b));
    EXPECT_EQ(d.RenderCount(), 0);
  });
}

TEST(BlindDlg, CancelLeavesTheAnswersAtZero) {
  auto img = shape_test::Grey(100, 80, 50);
  CBlindDlg dlg;
  dlg.m_mode = 1;
  platform::Script::Instance().QueueSet(1066, "99");
  platform::Script::Instance().QueueCancel();
  dlg.SetSource(img.get());
  EXPECT_EQ(dlg.DoModal(), platform::IDCANCEL);
  EXPECT_EQ(dlg.m_width, 0);
  EXPECT_EQ(dlg.m_brightness1, 0);
}

TEST(BlindDlg, Screenshot) {
  auto img = dialog_test::Scene(640, 480);
  for (int mode : {2, 4}) {
    CBlindDlg dlg;
    dlg.m_mode = mode;
    RunDialog<CBlindDlg>(dlg, *img, [&](CBlindDlg& d) {
      d.ApplyValue(1066, "24");
      dialog_test::PressOverview(d, {70, 50});
      dialog_test::ReleaseOverview(d, {70, 50});
      d.FlushRender();
      testing_support::MaybeScreenshot(&d, "blind_dialog_mode" + std::to_string(mode));
    });
  }
}
