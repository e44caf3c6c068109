// The contour dialog on the offscreen platform: how it opens, the strength
// range that follows the sensitivity, the preview against the command's own
// convolution, the region drag and the values that select no kernel.
#include <gtest/gtest.h>

#include <QKeyEvent>
#include <QLabel>

#include "dialogs/ContourDlg.h"
#include "dialogs/DialogTestUtil.h"
#include "effects/EdgeKernels.h"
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
constexpr COLORREF kBlack = RGB(0, 0, 0);
// The nine direction buttons, upper-left to lower-right; an index here is the value m_direction
// takes, and index 4 is the centre.
constexpr int kDirectionIds[9] = {1059, 1060, 1061, 1062, 1187, 1188, 1193, 1194, 1195};

// The detail pane is 183 x 157 pixels: pane row y shows buffer row 156 - y of
// a region at the picture's lower-left corner.
constexpr int kPaneRows = 157;

// The answer is queued before SetSource and DoModal; by default the script accepts with OK after
// inspect.
int RunContour(CContourDlg& dlg, CRkImage& image, std::function<void(CContourDlg&)> inspect, bool cancel = false) {
  ModalAnswer answer;
  answer.cancel = cancel;
  answer.inspect = [&](Dialog& d) { inspect(static_cast<CContourDlg&>(d)); };
  Script::Instance().QueueModal(answer);
  dlg.SetSource(&image);
  return dlg.DoModal();
}

platform::SliderCtrl* Slider(Dialog& d, int id) { return d.Item<platform::SliderCtrl>(id); }

// Only a visible label with exactly this text counts.
bool HasLabel(QWidget& d, const char* text) {
  for (QLabel* l : d.findChildren<QLabel*>())
    if (l->text() == QString::fromUtf8(text) && l->isVisible()) return true;
  return false;
}

// True when the pane shows the picture's own pixels over the region w x h.
bool ShowsUnprocessed(const QImage& pane, const CRkImage& img, int x0, int y0, int w, int h) {
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) {
      // Pane row y is compared with picture row y0 + h - 1 - y, since the pane shows the bottom-up
      // layer upside down: with h = 157, pane row 0 is picture row y0 + 156.
      const Bgr p = testing_support::PixelAt(img, img.recordPixels, x0 + x, y0 + h - 1 - y);
      if (At(pane, x, y) != RGB(p.r, p.g, p.b)) return false;
    }
  return true;
}

}  // namespace

TEST(ContourDlg, OpensOnUpperLeftWithSensitivityThreeAndStrengthTwo) {
  // A bright pixel at pane (40, 40) among greys. The opening kernel, 7 x 7
  // with +1 at (0, 0), (1, 1) and -1 at (5, 5), (6, 6), adds the pixels 3
  // and 2 up and left and takes those 2 and 3 down and right: (43, 43) and
  // (42, 42) gain 150, (38, 38) and (37, 37) lose it.
  auto img = testing_support::MakeImage(300, 200, [](int x, int y) {
    // Picture row 116 shows in pane row 40, so the bright pixel sits at pane (40, 40).
    return x == 40 && y == kPaneRows - 1 - 40 ? Bgr{200, 200, 200} : Bgr{50, 50, 50};
  });
  CContourDlg dlg;
  // Before the dialog runs, the direction is -1.
  EXPECT_EQ(dlg.m_direction, -1);
  EXPECT_EQ(RunContour(dlg, *img,
                       [&](CContourDlg& d) {
                         EXPECT_EQ(d.windowTitle().toStdString(), "輪郭を描く");
                         EXPECT_EQ(d.DetailRect().size(), QSize(183, kPaneRows));
                         EXPECT_EQ(d.OverviewRect().size(), QSize(207, 159));
                         for (const char* label : {"輪郭検出の感度", "輪郭検出の強度"}) EXPECT_TRUE(HasLabel(d, label));
                         EXPECT_EQ(d.IsChecked(1059), 1);
                         for (int i = 0; i < 9; ++i) {
                           // The centre button (index 4) is hidden; every other direction shows,
                           // and only upper-left is checked.
                           EXPECT_EQ(d.GetDlgItem(kDirectionIds[i])->isVisible(), i != 4) << i;
                           if (i) {
                             EXPECT_EQ(d.IsChecked(kDirectionIds[i]), 0) << i;
                           }
                         }
                         const char* names[9] = {"左上", "上", "右上", "左", "中央", "右", "左下", "下", "右下"};
                         for (int i = 0; i < 9; ++i) EXPECT_EQ(d.GetItemText(kDirectionIds[i]), names[i]);
                         EXPECT_EQ(Slider(d, 1066)->minimum(), 1);
                         EXPECT_EQ(Slider(d, 1066)->maximum(), 5);
                         EXPECT_EQ(Slider(d, 1067)->minimum(), 1);
                         // The strength's upper end equals the opening sensitivity of 3.
                         EXPECT_EQ(Slider(d, 1067)->maximum(), 3);
                         EXPECT_EQ(d.GetItemText(1055), "3");
                         EXPECT_EQ(d.GetItemText(1057), "2");
                         EXPECT_EQ(d.RenderCount(), 1);
                         const QImage& p = d.DetailPicture();
                         // At (43, 43) 200 + 50 - 50 - 50 = 150; on flat grey the two +1 and two
                         // -1 cancel to black, and at (38, 38) 50 + 50 - 200 - 50 clamps to black.
                         EXPECT_EQ(At(p, 43, 43), RGB(150, 150, 150));
                         EXPECT_EQ(At(p, 42, 42), RGB(150, 150, 150));
                         EXPECT_EQ(At(p, 38, 38), kBlack);
                         EXPECT_EQ(At(p, 37, 37), kBlack);
                         EXPECT_EQ(At(p, 44, 44), kBlack);
                         EXPECT_EQ(At(p, 100, 100), kBlack);
                         // A white band three pixels wide.
                         EXPECT_EQ(At(p, 2, 60), kWhite);
                         EXPECT_EQ(At(p, 3, 60), kBlack);
                         EXPECT_EQ(At(p, 179, 60), kBlack);
                         EXPECT_EQ(At(p, 180, 60), kWhite);
                         EXPECT_EQ(At(p, 60, kPaneRows - 3), kWhite);
                         EXPECT_EQ(At(p, 60, kPaneRows - 4), kBlack);
                       }),
            platform::IDOK);
  // OK returns the opening direction, sensitivity and strength.
  EXPECT_EQ(dlg.m_direction, 0);
  EXPECT_EQ(dlg.m_sensitivity, 3);
  EXPECT_EQ(dlg.m_strength, 2);
}

TEST(ContourDlg, StrengthRangeFollowsTheCommittedSensitivity) {
  struct Case {
    const char* name;
    // Each value is applied as a committed change, so every sensitivity resets the strength's
    // range at once.
    std::vector<std::pair<int, const char*>> sets;  // in order, each released
    int high, strength;
  };
  // With sensitivity 5 then strength 3 then sensitivity 2, the range narrows to 1..2 and the
  // strength falls to 2; after 1 then 4, the strength can rise to 4 again.
  const Case cases[] = {
      {"released at 1", {{1066, "1"}}, 1, 1},
      {"released at 5", {{1066, "5"}}, 5, 2},
      {"at 2 with strength 3", {{1066, "5"}, {1067, "3"}, {1066, "2"}}, 2, 2},
      {"at 4 after 1", {{1066, "1"}, {1066, "4"}, {1067, "4"}}, 4, 4},
  };
  auto img = testing_support::MakePatternImage(200, 180);
  for (const Case& c : cases) {
    CContourDlg dlg;
    RunContour(dlg, *img, [&](CContourDlg& d) {
      for (const auto& [id, value] : c.sets) d.ApplyValue(id, value);
      EXPECT_EQ(Slider(d, 1067)->maximum(), c.high) << c.name;
      EXPECT_EQ(Slider(d, 1067)->minimum(), 1) << c.name;
      EXPECT_EQ(d.GetItemText(1057), std::to_string(c.strength)) << c.name;
    });
    EXPECT_EQ(dlg.m_strength, c.strength) << c.name;
  }
}

TEST(ContourDlg, KeyboardChangesOfTheSensitivityNarrowTheStrengthToo) {
  // The keyboard commits a value as the mouse does: the strength cannot be
  // left above the sensitivity, so OK never returns a pair without a kernel.
  auto img = testing_support::MakePatternImage(200, 180);
  CContourDlg dlg;
  RunContour(dlg, *img, [&](CContourDlg& d) {
    const int rendered = d.RenderCount();
    // Home moves the sensitivity slider to its minimum, 1, which also narrows the strength to
    // 1..1.
    QKeyEvent home(QEvent::KeyPress, Qt::Key_Home, Qt::NoModifier);
    QApplication::sendEvent(Slider(d, 1066), &home);
    EXPECT_EQ(d.GetItemText(1055), "1");
    EXPECT_EQ(Slider(d, 1067)->maximum(), 1);
    EXPECT_EQ(d.GetItemText(1057), "1");
    d.FlushRender();
    // The keyboard change renders once more, as a committed change.
    EXPECT_EQ(d.RenderCount(), rendered + 1);
  });
  EXPECT_EQ(dlg.m_sensitivity, 1);
  EXPECT_EQ(dlg.m_strength, 1);
}

TEST(ContourDlg, PreviewIsTheCommandsConvolutionInsideTheBand) {
  // The preview applies the screen kernel to the region's screen rows; the
  // command applies the table upside down to the bottom-up layer. Inside the
  // white band both give the same pixels.
  struct Case {
    int direction;
    const char* sensitivity;
    const char* strength;
  };
  // The eight visible directions, each with a strength no higher than its sensitivity.
  const Case cases[] = {{0, "3", "2"}, {1, "2", "2"}, {2, "5", "3"}, {3, "1", "1"},
                        {5, "4", "4"}, {6, "2", "1"}, {7, "5", "5"}, {8, "3", "3"}};
  auto img = testing_support::MakePatternImage(260, 190, 7);
  for (const Case& c : cases) {
    // A fresh copy per case, made with the same arguments as img, since Convolve rewrites
    // expected's pixels.
    auto expected = testing_support::MakePatternImage(260, 190, 7);
    const int s = std::stoi(c.sensitivity), t = std::stoi(c.strength);
    const effects::Kernel& k = *effects::EdgeKernelForLayers(c.direction, s, t);
    expected->Convolve(k.data(), k.side, k.divisor);
    CContourDlg dlg;
    RunContour(dlg, *img, [&](CContourDlg& d) {
      d.ApplyValue(1066, c.sensitivity);
      d.ApplyValue(1067, c.strength);
      d.ApplyValue(kDirectionIds[c.direction], "1");
      d.FlushRender();
      const QImage& p = d.DetailPicture();
      int differing = 0;
      for (int y = 0; y < kPaneRows; ++y)
        for (int x = 0; x < 183; ++x) {
          // A band s pixels wide along each pane edge is white, where the kernel of sensitivity s
          // does not fit.
          const bool band = x < s || y < s || x >= 183 - s || y >= kPaneRows - s;
          // Pane row y is picture row 156 - y of the lower-left region.
          const Bgr e = testing_support::PixelAt(*expected, expected->recordPixels, x, kPaneRows - 1 - y);
          if (At(p, x, y) != (band ? kWhite : RGB(e.r, e.g, e.b))) ++differing;
        }
      EXPECT_EQ(differing, 0) << c.direction << " " << s << "/" << t;
    });
    EXPECT_EQ(dlg.m_direction, c.direction);
    EXPECT_EQ(dlg.m_sensitivity, s);
    EXPECT_EQ(dlg.m_strength, t);
  }
}

TEST(ContourDlg, DragShowsTheRegionUnprocessedAndStopsAtThePicturesEdges) {
  // 400 x 300 into the 207 x 159 overview: s = 0.5175; W - dw = 217,
  // H - dh = 143.
  auto img = testing_support::MakePatternImage(400, 300, 3);
  CContourDlg dlg;
  RunContour(dlg, *img, [&](CContourDlg& d) {
    using namespace dialog_test;
    const int rendered = d.RenderCount();
    EXPECT_FALSE(ShowsUnprocessed(d.DetailPicture(), *img, 0, 0, 183, kPaneRows));
    PressOverview(d, {20, 20});
    d.FlushRender();
    EXPECT_EQ(d.m_previewX, 0) << "a press alone does not move the region";
    struct Step {
      QPoint to;
      int x, y;
    };
    // Beyond the right edge, above the top, beyond the left, below the bottom.
    const Step steps[] = {{{600, 80}, 217, 143}, {{-50, -50}, 0, 143}, {{100, 500}, 193, 0}, {{60, 100}, 115, 107}};
    for (const Step& s : steps) {
      MoveOverview(d, s.to);
      d.FlushRender();
      EXPECT_EQ(d.m_previewX, s.x) << s.to.x() << "," << s.to.y();
      EXPECT_EQ(d.m_previewY, s.y) << s.to.x() << "," << s.to.y();
      // Dragging shows raw pixels and runs no convolution.
      EXPECT_EQ(d.RenderCount(), rendered) << "no convolution while dragging";
      EXPECT_TRUE(ShowsUnprocessed(d.DetailPicture(), *img, s.x, s.y, 183, kPaneRows));
    }
    ReleaseOverview(d, {600, 80});
    d.FlushRender();
    EXPECT_EQ(d.m_previewX, 217);
    EXPECT_EQ(d.m_previewY, 143);
    // Release runs exactly one convolution over the final region.
    EXPECT_EQ(d.RenderCount(), rendered + 1);
    EXPECT_FALSE(ShowsUnprocessed(d.DetailPicture(), *img, 217, 143, 183, kPaneRows));
    EXPECT_EQ(At(d.DetailPicture(), 1, 1), kWhite);
    // A press on the detail pane starts no drag.
    Mouse(&d, QEvent::MouseButtonPress, d.DetailRect().center(), Qt::LeftButton, Qt::LeftButton);
    MoveOverview(d, {10, 10});
    ReleaseOverview(d, {10, 10});
    d.FlushRender();
    EXPECT_EQ(d.m_previewX, 217);
    EXPECT_EQ(d.RenderCount(), rendered + 1);
  });
}

TEST(ContourDlg, ValuesThatSelectNoKernelLeaveTheRegionUnprocessed) {
  auto img = testing_support::MakePatternImage(300, 200, 5);
  struct Case {
    const char* name;
    std::function<void(CContourDlg&)> set;
    int direction, sensitivity, strength;
  };
  const Case cases[] = {
      // Only the program can put the strength above the sensitivity now.
      {"strength above sensitivity",
       [](CContourDlg& d) {
         d.ApplyValue(1066, "2");
         // Widening the range by hand lets strength 4 stand above sensitivity 2, past the
         // narrowing the sliders make.
         d.SetSliderRange(1067, 1, 5);
         d.SetSliderPos(1067, 4);
         d.ApplyValue(1060, "1");
       },
       1, 2, 4},
      {"the hidden centre",
       [](CContourDlg& d) {
         // Checks the hidden centre; the strength set after it renders with direction 4, and OK
         // returns 4.
         d.SetCheck(1187, 1);
         d.ApplyValue(1067, "1");
       },
       4, 3, 1},
  };
  for (const Case& c : cases) {
    CContourDlg dlg;
    RunContour(dlg, *img, [&](CContourDlg& d) {
      c.set(d);
      d.FlushRender();
      EXPECT_TRUE(ShowsUnprocessed(d.DetailPicture(), *img, 0, 0, 183, kPaneRows)) << c.name;
    });
    // OK still returns the values as set, though no kernel matches them.
    EXPECT_EQ(dlg.m_direction, c.direction) << c.name;
    EXPECT_EQ(dlg.m_sensitivity, c.sensitivity) << c.name;
    EXPECT_EQ(dlg.m_strength, c.strength) << c.name;
  }
}

TEST(ContourDlg, SmallPictureIsWhiteWhereTheKernelDoesNotFit) {
  // 6 x 40 at sensitivity 3: no column has three neighbours on both sides.
  auto img = testing_support::MakeImage(6, 40, [](int x, int y) { return Bgr{x * 40, y * 6, 90}; });
  CContourDlg dlg;
  RunContour(dlg, *img, [&](CContourDlg& d) {
    const QImage& p = d.DetailPicture();
    for (int y = 0; y < 40; ++y)
      for (int x = 0; x < 6; ++x) ASSERT_EQ(At(p, x, y), kWhite) << x << "," << y;
  });
}

TEST(ContourDlg, CancelKeepsTheResultsUnset) {
  auto img = testing_support::MakePatternImage(60, 40);
  CContourDlg dlg;
  // Cancel leaves the direction at -1 and both values at 0, even after a sensitivity change.
  EXPECT_EQ(RunContour(
                dlg, *img, [](CContourDlg& d) { d.ApplyValue(1066, "5"); }, true),
            platform::IDCANCEL);
  EXPECT_EQ(dlg.m_direction, -1);
  EXPECT_EQ(dlg.m_sensitivity, 0);
  EXPECT_EQ(dlg.m_strength, 0);
}

TEST(ContourDlg, Screenshot) {
  auto img = dialog_test::Scene(640, 480);
  CContourDlg dlg;
  RunContour(dlg, *img, [&](CContourDlg& d) {
    // Sensitivity and strength 2 with the upper button, and a region placed by a press and release
    // at (70, 70) on the overview.
    d.ApplyValue(1066, "2");
    d.ApplyValue(1067, "2");
    d.ApplyValue(1060, "1");
    dialog_test::PressOverview(d, {70, 70});
    dialog_test::ReleaseOverview(d, {70, 70});
    d.FlushRender();
    testing_support::MaybeScreenshot(&d, "contour_dialog");
  });
}
