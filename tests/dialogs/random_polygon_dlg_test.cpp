// The random-polygon dialog on the offscreen platform: the caption of its
// two mosaics, the fineness range the command gives it, and the mosaic of
// the detail region with cells taken from the pane's width.
#include <gtest/gtest.h>

#include "dialogs/RandomPolygonDlg.h"
#include "dialogs/ShapeDlgTestUtil.h"
#include "dialogs/renderers/ShapeRenderers.h"
#include "support/GuiSupport.h"

using shape_test::RunDialog;
using shape_test::Slider;

namespace {

// The dialog as the command sets it up for the picture.
void Configure(CRandomPolygonDlg& dlg, int mode, const CRkImage& img) {
  const int shorter = std::min(img.width, img.height);
  dlg.m_mode = mode;
  dlg.m_fineMax = shorter / 2;
  dlg.m_fineMin = shorter / 25;
  dlg.m_imageWidth = img.width;
  dlg.m_imageHeight = img.height;
}

}  // namespace

TEST(RandomPolygonDlg, CaptionAndFinenessRange) {
  struct Case {
    int mode, w, h;
    const char* caption;
    int low, high, start;
  };
  const Case cases[] = {
      {0, 1000, 800, "ランダムな三角形", 32, 400, 216},
      {1, 640, 480, "ランダムな四角形", 19, 240, 129},
      {5, 300, 200, "ランダムな三角形", 8, 100, 54},  // the template's caption
      {0, 20, 20, "ランダムな三角形", 0, 10, 5},
  };
  for (const Case& c : cases) {
    auto img = testing_support::MakePatternImage(c.w, c.h);
    CRandomPolygonDlg dlg;
    Configure(dlg, c.mode, *img);
    RunDialog<CRandomPolygonDlg>(dlg, *img, [&](CRandomPolygonDlg& d) {
      EXPECT_EQ(d.windowTitle().toStdString(), c.caption);
      EXPECT_EQ(Slider(d, 1066)->minimum(), c.low);
      EXPECT_EQ(Slider(d, 1066)->maximum(), c.high);
      EXPECT_EQ(d.GetItemText(1055), std::to_string(c.start));
      EXPECT_EQ(d.DetailRect().size(), QSize(159, 175));
    });
    EXPECT_EQ(dlg.m_fineness, c.start) << c.w << "x" << c.h;
  }
}

TEST(RandomPolygonDlg, DetailCellsComeFromThePaneWidth) {
  // 100 x 300, narrower than the 159-pixel pane: the region is 100 x 175,
  // and fineness 10 gives 159 x 10 / 100 = 15 cells across and 45 down, as
  // the pane would show at the picture's proportions.
  auto img = testing_support::MakePatternImage(100, 300);
  for (int mode : {0, 1}) {
    CRandomPolygonDlg dlg;
    Configure(dlg, mode, *img);
    RunDialog<CRandomPolygonDlg>(dlg, *img, [&](CRandomPolygonDlg& d) {
      d.ApplyValue(1066, "10");
      d.FlushRender();
      const previews::PreviewBuffer region = previews::RecordPart(*img, 0, 0, 100, 175);
      EXPECT_TRUE(shape_test::PaneHolds(d.DetailPicture(), previews::RandomPolygonsPreview(region, mode, 15, 45)));
      EXPECT_FALSE(shape_test::PaneHolds(d.DetailPicture(), previews::RandomPolygonsPreview(region, mode, 10, 30)));
      // The same position renders the same picture again.
      const QImage first = d.DetailPicture();
      d.ApplyValue(1066, "10");
      d.FlushRender();
      EXPECT_EQ(d.DetailPicture(), first);
    });
    EXPECT_EQ(dlg.m_fineness, 10);
  }
}

TEST(RandomPolygonDlg, FinenessZeroOnASmallPicture) {
  // 20 x 20 lets the slider reach 0: one cell each way, no division by zero.
  auto img = testing_support::MakePatternImage(20, 20);
  CRandomPolygonDlg dlg;
  Configure(dlg, 0, *img);
  RunDialog<CRandomPolygonDlg>(dlg, *img, [&](CRandomPolygonDlg& d) {
    const int rendered = d.RenderCount();
    d.ApplyValue(1066, "0");
    d.FlushRender();
    EXPECT_EQ(d.RenderCount(), rendered + 1);
    const previews::PreviewBuffer region = previews::RecordPart(*img, 0, 0, 20, 20);
    EXPECT_TRUE(shape_test::PaneHolds(d.DetailPicture(), previews::RandomPolygonsPreview(region, 0, 1, 1)));
  });
  EXPECT_EQ(dlg.m_fineness, 0);
}

TEST(RandomPolygonDlg, Screenshot) {
  auto img = dialog_test::Scene(640, 480);
  CRandomPolygonDlg dlg;
  Configure(dlg, 0, *img);
  RunDialog<CRandomPolygonDlg>(dlg, *img, [&](CRandomPolygonDlg& d) {
    d.ApplyValue(1066, "60");
    dialog_test::PressOverview(d, {80, 60});
    dialog_test::ReleaseOverview(d, {80, 60});
    d.FlushRender();
    testing_support::MaybeScreenshot(&d, "random_polygon_dialog");
  });
}
