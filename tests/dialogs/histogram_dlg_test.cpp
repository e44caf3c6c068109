// The histogram correction dialog: the histogram taken when it opens, its
// markers, the channel radios and the stretched detail region.
#include <gtest/gtest.h>

#include "dialogs/ColorNoiseDlgUtil.h"
#include "dialogs/DialogTestUtil.h"
#include "dialogs/HistogramDlg.h"
#include "platform/ui/Controls.h"
#include "support/GuiSupport.h"

using dialog_test::At;
using dialog_test::RunOver;
using testing_support::Bgr;

namespace {

constexpr COLORREF kBlack = RGB(0, 0, 0);
constexpr COLORREF kGrey = RGB(128, 128, 128);

// Half the pixels grey 100, a quarter grey 200, a quarter (R 10, G 64,
// B 191).
std::unique_ptr<CRkImage> Picture() {
  return testing_support::MakeImage(300, 300, [](int x, int y) {
    if (x < 150) return Bgr{100, 100, 100};
    return y < 150 ? Bgr{200, 200, 200} : Bgr{191, 64, 10};
  });
}

// Dark pixels of a column of the histogram pane inside its frame.
int LineHeight(const QImage& pane, int x) {
  int n = 0;
  for (int y = 1; y < pane.height() - 1; ++y) n += At(pane, x, y) == kBlack;
  return n;
}

}  // namespace

TEST(HistogramDlg, OpensWithTheWholeRangeAndTheHistogramOfThePicture) {
  auto img = Picture();
  CHistogramDlg dlg;
  RunOver<CHistogramDlg>(dlg, *img, [&](CHistogramDlg& d) {
    EXPECT_EQ(d.windowTitle().toStdString(), "ヒストグラム補正");
    for (int id : {1066, 1067}) {
      EXPECT_EQ(d.Item<platform::SliderCtrl>(id)->minimum(), 0);
      EXPECT_EQ(d.Item<platform::SliderCtrl>(id)->maximum(), 255);
    }
    EXPECT_EQ(d.GetItemText(1055), "0");
    EXPECT_EQ(d.GetItemText(1056), "255");
    EXPECT_TRUE(d.IsChecked(1059));
    // The factor 1 leaves the region as it is.
    EXPECT_EQ(At(d.DetailPicture(), 10, 10), RGB(100, 100, 100));
    EXPECT_EQ(At(d.DetailPicture(), 200, 10), RGB(10, 64, 191));
    // 261 x 87 pixels: levels from column 3, 85 rows inside the frame. The
    // scale is the largest sum of the three counts over 1..254: level 100
    // (three channels of half the picture). Level 200 counts 3 x 22500,
    // half of it: trunc(85 - 42.5) = 42, so rows 43..85.
    const QImage& h = d.HistogramPicture();
    ASSERT_EQ(h.size(), QSize(261, 87));
    EXPECT_EQ(LineHeight(h, 3 + 100), 85);
    EXPECT_EQ(LineHeight(h, 3 + 200), 43);
    EXPECT_EQ(LineHeight(h, 3 + 10), 15);  // trunc(85 - 14.17) = 70: rows 71..85
    EXPECT_EQ(LineHeight(h, 3 + 150), 0);
    EXPECT_EQ(At(h, 3, 85), kGrey) << "the marker of the minimum";
    EXPECT_EQ(At(h, 3 + 255, 85), kGrey) << "the marker of the maximum";
  });
  EXPECT_EQ(dlg.m_min, 0);
  EXPECT_EQ(dlg.m_max, 255);
  EXPECT_EQ(dlg.m_channel, 0);
}

TEST(HistogramDlg, ChannelAndLevelsReachThePreviewAndTheMarkersOnRelease) {
  auto img = Picture();
  CHistogramDlg dlg;
  RunOver<CHistogramDlg>(dlg, *img, [&](CHistogramDlg& d) {
    // Dragging moves only the echo.
    d.Item<platform::SliderCtrl>(1066)->setValue(64);
    d.FlushRender();
    EXPECT_EQ(d.GetItemText(1055), "64");
    EXPECT_NE(At(d.HistogramPicture(), 3 + 64, 85), kGrey);
    EXPECT_EQ(At(d.DetailPicture(), 200, 10), RGB(10, 64, 191));
    // Released: the marker and the preview follow.
    d.ApplyValue(1066, "64");
    d.ApplyValue(1067, "191");
    d.FlushRender();
    EXPECT_EQ(At(d.HistogramPicture(), 3 + 64, 85), kGrey);
    EXPECT_EQ(At(d.HistogramPicture(), 3 + 191, 85), kGrey);
    // RGB: 255 / 127 x (v - 64).
    EXPECT_EQ(At(d.DetailPicture(), 200, 10), RGB(0, 0, 255));
    EXPECT_EQ(At(d.DetailPicture(), 10, 10), RGB(72, 72, 72));
    // Red alone: green and blue as they were; the histogram of red.
    const int rendered = d.RenderCount();
    d.ApplyValue(1060, "1");
    d.FlushRender();
    EXPECT_EQ(d.RenderCount(), rendered + 1) << "a radio renders at once";
    EXPECT_EQ(At(d.DetailPicture(), 200, 10), RGB(0, 64, 191));
    EXPECT_EQ(LineHeight(d.HistogramPicture(), 3 + 100), 29);  // trunc(85 - 28.3) = 56
  });
  EXPECT_EQ(dlg.m_min, 64);
  EXPECT_EQ(dlg.m_max, 191);
  EXPECT_EQ(dlg.m_channel, 1);
}

TEST(HistogramDlg, CancelLeavesTheResults) {
  auto img = Picture();
  CHistogramDlg dlg;
  RunOver<CHistogramDlg>(
      dlg, *img, [&](CHistogramDlg& d) { d.ApplyValue(1062, "1"); }, true);
  EXPECT_EQ(dlg.m_min, 0);
  EXPECT_EQ(dlg.m_max, 0);
  EXPECT_EQ(dlg.m_channel, -1);
}

TEST(HistogramDlg, Screenshot) {
  auto img = dialog_test::Scene(640, 480);
  CHistogramDlg dlg;
  RunOver<CHistogramDlg>(dlg, *img, [&](CHistogramDlg& d) {
    d.ApplyValue(1066, "40");
    d.ApplyValue(1067, "200");
    dialog_test::PressOverview(d, {60, 60});
    dialog_test::ReleaseOverview(d, {60, 60});
    d.FlushRender();
    testing_support::MaybeScreenshot(&d, "histogram_dialog");
  });
}
