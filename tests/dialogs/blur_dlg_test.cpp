// The blur and sharpen dialog, and through it the preview frame: overview
// scale, red frame, region drag, slider echo and the render that follows a
// committed change.
#include <gtest/gtest.h>

#include <QKeyEvent>

#include "dialogs/BlurDlg.h"
#include "dialogs/DialogTestUtil.h"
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

constexpr COLORREF kWhite = RGB(255, 255, 255);
constexpr COLORREF kRed = RGB(255, 0, 0);
constexpr COLORREF kBlack = RGB(0, 0, 0);

// Runs the dialog in `mode` over `image` under the script, with `inspect`
// looking at the open dialog; returns the dialog's result.
int RunBlur(CBlurDlg& dlg, int mode, CRkImage& image, std::function<void(CBlurDlg&)> inspect, bool cancel = false) {
  ModalAnswer answer;
  answer.cancel = cancel;
  answer.inspect = [&](Dialog& d) { inspect(static_cast<CBlurDlg&>(d)); };
  Script::Instance().QueueModal(answer);
  dlg.m_mode = mode;
  dlg.SetSource(&image);
  return dlg.DoModal();
}

COLORREF Window(QWidget& w) {
  const QColor c = w.palette().color(QPalette::Window);
  return RGB(c.red(), c.green(), c.blue());
}

}  // namespace

TEST(BlurDlg, ModesSetCaptionRangeAndOpeningStrength) {
  struct Case {
    int mode;
    const char* caption;
    int low, high, opening;
  };
  const Case cases[] = {
      {1, "ぼかし", 1, 5, 1}, {2, "シャープ", 1, 5, 1}, {3, "ぼかし強", 1, 5, 1}, {4, "ガウスぼかし", 3, 100, 3}};
  auto img = testing_support::MakePatternImage(60, 40);
  for (const Case& c : cases) {
    CBlurDlg dlg;
    EXPECT_EQ(RunBlur(dlg, c.mode, *img,
                      [&](CBlurDlg& d) {
                        EXPECT_EQ(d.windowTitle().toStdString(), c.caption);
                        auto* slider = d.Item<platform::SliderCtrl>(1066);
                        EXPECT_EQ(slider->minimum(), c.low);
                        EXPECT_EQ(slider->maximum(), c.high);
                        EXPECT_EQ(d.GetItemText(1055), std::to_string(c.opening));
                        EXPECT_EQ(d.RenderCount(), 1) << "the first paint renders";
                      }),
              platform::IDOK);
    EXPECT_EQ(dlg.m_strength, c.opening) << c.mode;
  }
}

TEST(BlurDlg, OverviewIsScaledInSinglePrecisionWithTheRegionFrame) {
  // 400 x 300 into the 166 x 159 overview: s = 0.415 in single precision, so
  // the picture covers 165 columns (400 x 0.41499999), not 166, and 124 rows.
  auto img = testing_support::MakeImage(400, 300, [](int, int) { return Bgr{90, 160, 30}; });
  const COLORREF picture = RGB(30, 160, 90);
  CBlurDlg dlg;
  RunBlur(dlg, 1, *img, [&](CBlurDlg& d) {
    EXPECT_EQ(d.OverviewRect().size(), QSize(166, 159));
    EXPECT_EQ(d.DetailRect().size(), QSize(264, 280));
    EXPECT_EQ(d.OverviewScale(), 0.415f);
    const QImage& o = d.OverviewPicture();
    EXPECT_EQ(At(o, 0, 50), picture);
    EXPECT_EQ(At(o, 164, 50), picture);
    EXPECT_EQ(At(o, 165, 50), kBlack) << "the pane's own frame, not the picture";
    EXPECT_EQ(At(o, 130, 123), picture);
    EXPECT_EQ(At(o, 130, 124), Window(d));
    // The region at the lower-left corner: frame {1, 7, 108, 123}.
    for (auto [x, y] : {std::pair{1, 7}, {108, 7}, {1, 123}, {108, 123}, {50, 7}, {1, 60}, {108, 60}})
      EXPECT_EQ(At(o, x, y), kRed) << x << "," << y;
    EXPECT_EQ(At(o, 109, 60), picture);
    EXPECT_EQ(At(o, 50, 6), picture);
  });
}

TEST(BlurDlg, DragKeepsTheRegionInsideThePictureAndRendersOnRelease) {
  // Vertical stripes: the unprocessed region shows a stripe at its top-left
  // pixel, the blurred one a white border there.
  auto img = testing_support::MakeImage(400, 300, [](int x, int) { return x % 2 ? Bgr{0, 0, 200} : Bgr{0, 200, 0}; });
  CBlurDlg dlg;
  RunBlur(dlg, 1, *img, [&](CBlurDlg& d) {
    using namespace dialog_test;
    EXPECT_EQ(At(d.DetailPicture(), 0, 0), kWhite);
    const int rendered = d.RenderCount();
    PressOverview(d, {50, 60});
    d.FlushRender();
    EXPECT_EQ(d.m_previewX, 0) << "a press alone does not move the region";
    EXPECT_EQ(d.m_previewY, 0);
    struct Step {
      QPoint to;
      int x, y;
    };
    // Beyond the right edge: W - dw = 136; above the top: H - dh = 20;
    // beyond the left edge: 0; below the bottom: 0.
    const Step steps[] = {{{500, 60}, 136, 20}, {{-40, -30}, 0, 20}, {{52, 400}, 125, 0}, {{50, 120}, 120, 11}};
    for (const Step& s : steps) {
      MoveOverview(d, s.to);
      d.FlushRender();
      EXPECT_EQ(d.m_previewX, s.x) << s.to.x() << "," << s.to.y();
      EXPECT_EQ(d.m_previewY, s.y) << s.to.x() << "," << s.to.y();
      EXPECT_EQ(d.RenderCount(), rendered) << "no render while dragging";
      // The region's top-left pixel, unprocessed: image column x.
      EXPECT_EQ(At(d.DetailPicture(), 0, 0), s.x % 2 ? RGB(200, 0, 0) : RGB(0, 200, 0));
    }
    // The frame follows: at (136, 20) it is {57, 0, 164, 115}.
    MoveOverview(d, {500, 60});
    d.FlushRender();
    EXPECT_EQ(At(d.OverviewPicture(), 57, 50), kRed);
    EXPECT_EQ(At(d.OverviewPicture(), 164, 115), kRed);
    ReleaseOverview(d, {500, 400});
    d.FlushRender();
    EXPECT_EQ(d.m_previewX, 136);
    EXPECT_EQ(d.m_previewY, 0);
    EXPECT_EQ(d.RenderCount(), rendered + 1);
    EXPECT_EQ(At(d.DetailPicture(), 0, 0), kWhite);
    // Moves after the release change nothing.
    MoveOverview(d, {10, 10});
    d.FlushRender();
    EXPECT_EQ(d.m_previewX, 136);
  });
}

TEST(BlurDlg, PressOutsideTheOverviewChangesNothing) {
  auto img = testing_support::MakePatternImage(400, 300);
  CBlurDlg dlg;
  RunBlur(dlg, 2, *img, [&](CBlurDlg& d) {
    const int rendered = d.RenderCount();
    // On the detail pane, then a drag across the overview.
    const QPoint inDetail = d.DetailRect().topLeft() + QPoint(20, 20);
    dialog_test::Mouse(&d, QEvent::MouseButtonPress, inDetail, Qt::LeftButton, Qt::LeftButton);
    dialog_test::MoveOverview(d, {60, 60});
    dialog_test::ReleaseOverview(d, {60, 60});
    d.FlushRender();
    EXPECT_EQ(d.m_previewX, 0);
    EXPECT_EQ(d.m_previewY, 0);
    EXPECT_EQ(d.RenderCount(), rendered);
  });
}

TEST(BlurDlg, AClickWithoutMovingMovesTheRegionAndRenders) {
  auto img = testing_support::MakePatternImage(400, 300);
  CBlurDlg dlg;
  RunBlur(dlg, 1, *img, [&](CBlurDlg& d) {
    const int rendered = d.RenderCount();
    dialog_test::PressOverview(d, {50, 120});
    dialog_test::ReleaseOverview(d, {50, 120});
    d.FlushRender();
    EXPECT_EQ(d.m_previewX, 120);  // trunc(50 / 0.415)
    EXPECT_EQ(d.m_previewY, 11);   // 300 - trunc(120 / 0.415)
    EXPECT_EQ(d.RenderCount(), rendered + 1);
  });
}

TEST(BlurDlg, DetailShowsTheEffectOfTheCurrentStrength) {
  // Black with one grey pixel of 64 at pane (10, 10) of the region at the
  // picture's lower-left corner: image column 10, buffer row 280 - 1 - 10.
  auto img = testing_support::MakeImage(400, 300, [](int x, int y) {
    return x == 10 && y == 269 ? Bgr{64, 64, 64} : Bgr{0, 0, 0};
  });
  struct Case {
    int mode;
    const char* strength;
    COLORREF centre, right;  // pane (10, 10) and (11, 10)
    int border;              // white border width
  };
  const Case cases[] = {
      {1, "1", RGB(8, 8, 8), RGB(7, 7, 7), 1},  // 64 x 8 / 64, 64 x 7 / 64
      {1, "2", RGB(3, 3, 3), RGB(2, 2, 2), 2},  // 64 x 8 / 156, 64 x 7 / 156
      {2, "1", RGB(166, 166, 166), kBlack, 1},  // 64 x 13 / 5; -64 / 5 clamps
      {2, "5", RGB(255, 255, 255), kBlack, 1},  // 64 x 9 = 576
      {3, "1", RGB(0, 0, 0), RGB(0, 0, 0), 5},  // two passes: 1 then 0
      // Sigma 3, all 19 taps inside: 64 / 7.52 = 8 across, then 8 / 7.52
      // down; no border.
      {4, "3", RGB(1, 1, 1), RGB(1, 1, 1), 0},
  };
  for (const Case& c : cases) {
    CBlurDlg dlg;
    RunBlur(dlg, c.mode, *img, [&](CBlurDlg& d) {
      d.ApplyValue(1066, c.strength);  // as the user sets and releases it
      d.FlushRender();
      EXPECT_EQ(d.GetItemText(1055), c.strength);
      const QImage& p = d.DetailPicture();
      EXPECT_EQ(At(p, 10, 10), c.centre) << c.mode << "/" << c.strength;
      EXPECT_EQ(At(p, 11, 10), c.right) << c.mode << "/" << c.strength;
      if (c.border > 0) {
        EXPECT_EQ(At(p, c.border - 1, 100), kWhite) << c.mode;
        EXPECT_EQ(At(p, 263 - (c.border - 1), 100), kWhite) << c.mode;
      }
      EXPECT_EQ(At(p, c.border, 100), kBlack) << c.mode;
    });
  }
}

TEST(BlurDlg, KeyboardChangesEchoAndRender) {
  auto img = testing_support::MakePatternImage(100, 80);
  CBlurDlg dlg;
  RunBlur(dlg, 1, *img, [&](CBlurDlg& d) {
    const int rendered = d.RenderCount();
    auto* slider = d.Item<platform::SliderCtrl>(1066);
    QKeyEvent right(QEvent::KeyPress, Qt::Key_Right, Qt::NoModifier);
    QApplication::sendEvent(slider, &right);
    EXPECT_EQ(d.GetItemText(1055), "2");
    d.FlushRender();
    EXPECT_EQ(d.RenderCount(), rendered + 1);
    // A position set by the program is echoed but renders nothing.
    slider->setValue(4);
    EXPECT_EQ(d.GetItemText(1055), "4");
    d.FlushRender();
    EXPECT_EQ(d.RenderCount(), rendered + 1);
  });
  EXPECT_EQ(dlg.m_strength, 4);
}

TEST(BlurDlg, PictureSmallerThanTheDetailPane) {
  // 50 x 100: the overview enlarges it by 1.59 to 79 x 159; the region is the
  // whole picture at the pane's top-left corner; the frame runs along the
  // column just past the scaled picture.
  auto img = testing_support::MakeImage(50, 100, [](int, int) { return Bgr{10, 20, 30}; });
  CBlurDlg dlg;
  RunBlur(dlg, 1, *img, [&](CBlurDlg& d) {
    const QImage& o = d.OverviewPicture();
    EXPECT_EQ(At(o, 78, 50), RGB(30, 20, 10));
    EXPECT_EQ(At(o, 79, 50), kRed);
    EXPECT_EQ(At(o, 80, 50), Window(d));
    const QImage& p = d.DetailPicture();
    EXPECT_EQ(At(p, 25, 50), RGB(30, 20, 10));
    EXPECT_EQ(At(p, 49, 50), kWhite) << "the border of the 50-pixel region";
    EXPECT_EQ(At(p, 50, 50), Window(d));
    EXPECT_EQ(At(p, 25, 100), Window(d));
    dialog_test::PressOverview(d, {40, 40});
    dialog_test::ReleaseOverview(d, {40, 40});
    EXPECT_EQ(d.m_previewX, 0);
    EXPECT_EQ(d.m_previewY, 0);
  });
}

TEST(BlurDlg, CancelLeavesTheResult) {
  auto img = testing_support::MakePatternImage(60, 40);
  CBlurDlg dlg;
  Script::Instance().QueueSet(1066, "4");
  Script::Instance().QueueCancel();
  dlg.m_mode = 1;
  dlg.SetSource(img.get());
  EXPECT_EQ(dlg.DoModal(), platform::IDCANCEL);
  EXPECT_EQ(dlg.m_strength, 0);
}

TEST(BlurDlg, Screenshot) {
  auto img = dialog_test::Scene(640, 480);
  CBlurDlg dlg;
  RunBlur(dlg, 1, *img, [&](CBlurDlg& d) {
    d.ApplyValue(1066, "3");
    dialog_test::PressOverview(d, {60, 60});
    dialog_test::ReleaseOverview(d, {60, 60});
    d.FlushRender();
    testing_support::MaybeScreenshot(&d, "blur_dialog");
  });
}
