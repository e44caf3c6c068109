// The moving spray dialog: its size from the screen, the pane fitted to the
// picture, the whole-picture preview in each direction, and the centre set
// by a click in direction 5.
#include <gtest/gtest.h>

#include <QComboBox>
#include <QGuiApplication>
#include <QScreen>

#include "dialogs/DialogTestUtil.h"
#include "dialogs/SprayMoveDlg.h"
#include "dialogs/renderers/MoveSprayRenderer.h"
#include "platform/ui/CommonDialogs.h"
#include "platform/ui/Controls.h"
#include "platform/ui/Script.h"
#include "support/GuiSupport.h"

using dialog_test::At;
using platform::Dialog;
using platform::ModalAnswer;
using platform::Script;
using previews::PreviewBuffer;
using testing_support::Bgr;

namespace {

int RunMove(CSprayMoveDlg& dlg, CRkImage& image, std::function<void(CSprayMoveDlg&)> inspect, bool cancel = false) {
  ModalAnswer answer;
  answer.cancel = cancel;
  answer.inspect = [&](Dialog& d) { inspect(static_cast<CSprayMoveDlg&>(d)); };
  Script::Instance().QueueModal(answer);
  dlg.SetSource(&image);
  return dlg.DoModal();
}

std::unique_ptr<CRkImage> Busy(int w, int h) {
  return testing_support::MakeImage(w, h, [](int x, int y) {
    return Bgr{(x * 5 + y) % 256, (x * y) % 256, (3 * y + 2 * x) % 256};
  });
}

// What the pane shows: the expected picture's pixels exactly.
void ExpectPane(const CSprayMoveDlg& d, const PreviewBuffer& expected, const std::string& what) {
  const QImage& p = d.OverviewPicture();
  ASSERT_EQ(p.size(), QSize(expected.width, expected.height)) << what;
  int wrong = 0;
  for (int y = 0; y < expected.height; ++y)
    for (int x = 0; x < expected.width; ++x) wrong += At(p, x, y) != expected.At(x, y);
  EXPECT_EQ(wrong, 0) << what;
}

// A picture no larger than the pane is shown at 1:1.
PreviewBuffer Unscaled(CRkImage& image) { return previews::RecordPart(image, 0, 0, image.width, image.height); }

PreviewBuffer Moved(const PreviewBuffer& pane, int direction, int cx, int cy, int c) {
  return previews::PreviewMove(previews::MoveSprayCache(pane), direction, cx, cy, c);
}

}  // namespace

TEST(SprayMoveDlg, BottomRowKeepsTheOriginalPlacesWhereTheyFit) {
  // A 1920-pixel screen: the client area is 1770 wide; the places are the
  // original's, measured from the right edge.
  const CSprayMoveDlg::Row wide = CSprayMoveDlg::BottomRow(1770, 144, 160, 34, 75);
  EXPECT_EQ(wide.ok, 1550);
  EXPECT_EQ(wide.cancel, 1650);
  EXPECT_EQ(wide.radiusLabel, 1190);
  EXPECT_EQ(wide.slider, 1220);
  EXPECT_EQ(wide.sliderWidth, 160);
  EXPECT_EQ(wide.edit, 1395);
  EXPECT_EQ(wide.list, 1016);
  EXPECT_EQ(wide.directionLabel, 976);
  // A 800-pixel screen: those places start left of the dialog; the row
  // starts at the margin and the slider gives way.
  const CSprayMoveDlg::Row narrow = CSprayMoveDlg::BottomRow(650, 144, 160, 34, 75);
  EXPECT_EQ(narrow.directionLabel, 10);
  EXPECT_EQ(narrow.list, 50);
  EXPECT_EQ(narrow.radiusLabel, 224);
  EXPECT_EQ(narrow.slider, 254);
  EXPECT_EQ(narrow.cancel, 565);
  EXPECT_EQ(narrow.ok, 465);
  EXPECT_EQ(narrow.edit + 34 + 15, narrow.ok);
  EXPECT_EQ(narrow.sliderWidth, 147);
}

TEST(SprayMoveDlg, OpensOverMostOfTheScreenWithThePictureFitted) {
  const QRect desk = QGuiApplication::primaryScreen()->availableGeometry();
  struct Case {
    int w, h;
    std::function<QSize(int pw, int ph)> pane;
  };
  const Case cases[] = {
      // Larger than the pane: the largest scale that fits, the width's
      // quotient in double precision.
      {2000, 1500,
       [](int pw, int ph) {
         const double s = previews::MoveSprayScale(pw, ph, 2000, 1500);
         return QSize(static_cast<int>(2000 * s), static_cast<int>(1500 * s));
       }},
      // Smaller: 1:1, a pane of exactly the picture's size.
      {300, 200, [](int, int) { return QSize(300, 200); }},
  };
  for (const Case& c : cases) {
    auto img = Busy(c.w, c.h);
    CSprayMoveDlg dlg;
    RunMove(dlg, *img, [&](CSprayMoveDlg& d) {
      EXPECT_EQ(d.windowTitle().toStdString(), "スプレー（移動）");
      EXPECT_EQ(d.size(), QSize(desk.width() - 150, desk.height() - 90));
      EXPECT_EQ(d.pos(), desk.topLeft() + QPoint(75, 30));
      const QRect pane = d.OverviewRect();
      EXPECT_EQ(pane.topLeft(), QPoint(10, 10));
      EXPECT_EQ(pane.size(), c.pane(d.width() - 36, d.height() - 70)) << c.w;
      auto* slider = d.Item<platform::SliderCtrl>(1066);
      EXPECT_EQ(slider->minimum(), 2);
      EXPECT_EQ(slider->maximum(), 300);
      EXPECT_EQ(d.GetItemText(1055), "10");
      auto* list = d.Item<QComboBox>(1214);
      ASSERT_EQ(list->count(), 6);
      const char* items[] = {"右から左へ", "左から右へ",     "上から下へ",
                             "下から上へ", "中心から周辺へ", "指定ポイントから周辺へ"};
      for (int i = 0; i < 6; ++i) EXPECT_EQ(list->itemText(i).toStdString(), items[i]);
      EXPECT_EQ(list->currentIndex(), 0);
      EXPECT_EQ(d.m_direction, 0);
      EXPECT_FALSE(d.PromptShown());
      EXPECT_EQ(d.RenderCount(), 1);
      // Every control inside the dialog, the row's controls side by side.
      const QRect inside(QPoint(0, 0), d.size());
      std::vector<QRect> row;
      for (int id : {1215, 1214, 1213, 1066, 1055, 1, 2}) {
        const QRect r = d.ItemRect(id);
        EXPECT_TRUE(inside.contains(r)) << id;
        EXPECT_GT(r.top(), pane.bottom()) << id;
        for (const QRect& other : row) EXPECT_FALSE(r.intersects(other)) << id;
        row.push_back(r);
      }
    });
    EXPECT_EQ(dlg.m_radius, 10);
  }
}

TEST(SprayMoveDlg, PreviewFollowsTheDirectionAndTheRadius) {
  auto img = Busy(300, 200);
  const PreviewBuffer picture = Unscaled(*img);
  CSprayMoveDlg dlg;
  RunMove(dlg, *img, [&](CSprayMoveDlg& d) {
    ExpectPane(d, Moved(picture, 0, 0, 0, 10), "right to left at the start");
    // A new direction renders at once, from the same random sequence.
    for (int direction = 1; direction <= 5; ++direction) {
      d.ApplyValue(1214, std::to_string(direction));
      d.FlushRender();
      EXPECT_EQ(d.m_direction, direction);
      ExpectPane(d, Moved(picture, direction, 0, 0, 10), "direction " + std::to_string(direction));
    }
    EXPECT_TRUE(d.PromptShown());
    d.ApplyValue(1214, "4");
    d.ApplyValue(1066, "40");
    d.FlushRender();
    EXPECT_FALSE(d.PromptShown());
    ExpectPane(d, Moved(picture, 4, 0, 0, 40), "from the centre, radius 40");
    // Rendering again gives the same picture.
    const QImage first = d.OverviewPicture();
    d.ApplyValue(1066, "40");
    d.FlushRender();
    EXPECT_EQ(d.OverviewPicture(), first);
  });
  EXPECT_EQ(dlg.m_direction, 4);
  EXPECT_EQ(dlg.m_radius, 40);
}

TEST(SprayMoveDlg, ClickingSetsTheCentreInDirectionFiveOnly) {
  auto img = Busy(300, 200);
  const PreviewBuffer picture = Unscaled(*img);
  CSprayMoveDlg dlg;
  RunMove(dlg, *img, [&](CSprayMoveDlg& d) {
    using namespace dialog_test;
    // In another direction a click changes nothing.
    PressOverview(d, {120, 50});
    ReleaseOverview(d, {120, 50});
    d.FlushRender();
    EXPECT_EQ(d.m_centerX, 0);
    EXPECT_EQ(d.m_centerY, 0);
    d.ApplyValue(1214, "5");
    d.FlushRender();
    // Without a click the spray spreads from the bottom-left corner.
    ExpectPane(d, Moved(picture, 5, 0, 0, 10), "from (0, 0)");
    // Held: the picture without the effect.
    PressOverview(d, {120, 50});
    MoveOverview(d, {121, 50});
    d.FlushRender();
    ExpectPane(d, picture, "unprocessed while held");
    // Released: the centre at the released point, rows counted from the
    // bottom (scale 1 here).
    ReleaseOverview(d, {120, 50});
    d.FlushRender();
    EXPECT_EQ(d.m_centerX, 120);
    EXPECT_EQ(d.m_centerY, 150);
    ExpectPane(d, Moved(picture, 5, 120, 150, 10), "around the released point");
    // A press outside the pane changes nothing.
    const int renders = d.RenderCount();
    const QPoint outside = d.OverviewRect().bottomRight() + QPoint(20, 5);
    Mouse(&d, QEvent::MouseButtonPress, outside, Qt::LeftButton, Qt::LeftButton);
    Mouse(&d, QEvent::MouseButtonRelease, outside, Qt::LeftButton, Qt::NoButton);
    d.FlushRender();
    EXPECT_EQ(d.m_centerX, 120);
    EXPECT_EQ(d.RenderCount(), renders);
    // A release outside after a press inside is not clamped.
    PressOverview(d, {10, 10});
    ReleaseOverview(d, {400, -30});
    d.FlushRender();
    EXPECT_EQ(d.m_centerX, 400);
    EXPECT_EQ(d.m_centerY, 230);
  });
  EXPECT_EQ(dlg.m_direction, 5);
  EXPECT_EQ(dlg.m_centerX, 400);
  EXPECT_EQ(dlg.m_centerY, 230);
}

TEST(SprayMoveDlg, ScaledPictureScalesCentreAndRadius) {
  // 2000 x 1500 on the 800 x 800 test screen: the pane of 614 x 640 takes
  // the picture at 614 / 2000 = 0.307, 614 x 460. Painting, the pane's own
  // scale is the height's 460 / 1500 in single precision, 0.30666667.
  if (QGuiApplication::primaryScreen()->availableGeometry().size() != QSize(800, 800))
    GTEST_SKIP() << "worked out for the 800 x 800 offscreen screen";
  auto img = Busy(2000, 1500);
  CSprayMoveDlg dlg;
  RunMove(dlg, *img, [&](CSprayMoveDlg& d) {
    ASSERT_EQ(d.OverviewRect(), QRect(10, 10, 614, 460));
    // 2000 x 0.30666667 = 613.3: the pane's last column stays black.
    const PreviewBuffer scaled = previews::ScaledRecord(*img, 0.30666667f);
    ASSERT_EQ(scaled.width, 613);
    PreviewBuffer shown(614, 460, 0);
    for (int y = 0; y < 460; ++y)
      for (int x = 0; x < 613; ++x) shown.Set(x, y, scaled.At(x, y));
    d.ApplyValue(1214, "5");
    // 61 / 0.30666667 = 198.9 and 47 / 0.30666667 = 153.3.
    dialog_test::PressOverview(d, {61, 47});
    dialog_test::ReleaseOverview(d, {61, 47});
    d.FlushRender();
    EXPECT_EQ(d.m_centerX, 198);
    EXPECT_EQ(d.m_centerY, 1500 - 153);
    // In the pane: the centre 198 x 0.30666667 = 60.7 and 1347 x 0.30666667
    // = 413.1; the radius 10 x 0.30666667 = 3.07.
    ExpectPane(d, Moved(shown, 5, 60, 413, 3), "scaled");
    // Radius 3 scales to 0.92: the pane shows the picture unchanged.
    d.ApplyValue(1066, "3");
    d.FlushRender();
    ExpectPane(d, shown, "no scatter below one pixel");
  });
}

TEST(SprayMoveDlg, Screenshots) {
  auto img = dialog_test::Scene(1280, 960);
  for (int direction : {0, 4, 5}) {
    CSprayMoveDlg dlg;
    RunMove(dlg, *img, [&](CSprayMoveDlg& d) {
      d.ApplyValue(1214, std::to_string(direction));
      d.ApplyValue(1066, "60");
      if (direction == 5) {
        dialog_test::PressOverview(d, {150, 200});
        dialog_test::ReleaseOverview(d, {150, 200});
      }
      d.FlushRender();
      testing_support::MaybeScreenshot(&d, "spray_move_" + std::to_string(direction));
    });
  }
}
