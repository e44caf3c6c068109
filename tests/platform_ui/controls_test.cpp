// The layer's slider and list box under the mouse and the wheel: a click on
// the channel moves one page (a fifth of the range unless a page of its own
// was set), a wheel notch one line, and each committed move is reported as
// released; a list box reports the line a press selects, once.
#include <gtest/gtest.h>

#include <QApplication>
#include <QImage>
#include <QListWidget>
#include <QTest>
#include <QWheelEvent>
#include <algorithm>
#include <functional>

#include "platform/ui/Controls.h"
#include "platform/ui/Dialog.h"
#include "support/GuiSupport.h"

using platform::Ctl;
using platform::Dialog;
using platform::DialogTemplate;
using platform::Notify;
using platform::SliderCtrl;

namespace {

constexpr int kSlider = 1066;
constexpr int kList = 1199;

// A shown dialog with one slider and one list box of twelve lines, counting
// the notifications they send.
struct Probe {
  Probe() : templ(9102, "probe", 200, 120,
                  {{Ctl::Slider, kSlider, "", 10, 10, 120, 15}, {Ctl::ListBox, kList, "", 10, 30, 100, 80}}),
            dialog(templ) {
    dialog.Connect(kSlider, Notify::SliderDraw, [this] { ++drawn; });
    dialog.Connect(kSlider, Notify::SliderReleased, [this] { ++released; });
    dialog.Connect(kList, Notify::SelChange, [this] {
      chosen.push_back(dialog.Item<platform::ListBoxCtrl>(kList)->CurSel());
    });
    for (int i = 0; i < 12; ++i) list()->addItem(QString("line %1").arg(i));
    dialog.show();
    QApplication::processEvents();
  }
  ~Probe() { dialog.hide(); }
  SliderCtrl* slider() { return dialog.Item<SliderCtrl>(kSlider); }
  QListWidget* list() { return dialog.Item<QListWidget>(kList); }
  void ClickChannel(bool highEnd) {
    QTest::mouseClick(slider(), Qt::LeftButton, {}, testing_support::SliderChannelEnd(slider(), highEnd));
  }
  // A turn of the wheel over the slider; whether the slider took it.
  bool Wheel(int angle) {
    SliderCtrl* s = slider();
    const QPointF at(s->width() / 2.0, s->height() / 2.0);
    QWheelEvent e(at, s->mapToGlobal(at), QPoint(), QPoint(0, angle), Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase,
                  false);
    QCoreApplication::sendEvent(s, &e);
    return e.isAccepted();
  }
  DialogTemplate templ;
  Dialog dialog;
  int drawn = 0;
  int released = 0;
  std::vector<int> chosen;
};

}  // namespace

TEST(SliderCtrlTest, AClickOnTheChannelMovesOnePage) {
  struct Case {
    const char* name;
    std::function<void(Probe&)> setUp;
    int start, page;
  };
  const std::vector<Case> cases = {
      {"the trackbar's own range 0 to 100", [](Probe&) {}, 50, 20},
      {"3 to 10", [](Probe& p) { p.dialog.SetSliderRange(kSlider, 3, 10); }, 7, 1},
      {"0 to 255", [](Probe& p) { p.dialog.SetSliderRange(kSlider, 0, 255); }, 128, 51},
      {"-50 to 50", [](Probe& p) { p.dialog.SetSliderRange(kSlider, -50, 50); }, 0, 20},
      {"1 to 3: a page of at least 1", [](Probe& p) { p.dialog.SetSliderRange(kSlider, 1, 3); }, 2, 1},
      {"a range set twice", [](Probe& p) {
         p.dialog.SetSliderRange(kSlider, 0, 255);
         p.dialog.SetSliderRange(kSlider, 2, 300);
       }, 150, 59},
      {"a page of its own kept", [](Probe& p) {
         p.slider()->setPageStep(7);
         p.dialog.SetSliderRange(kSlider, 0, 255);
       }, 100, 7},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Probe p;
    c.setUp(p);
    p.dialog.SetSliderPos(kSlider, c.start);
    p.drawn = p.released = 0;
    p.ClickChannel(true);
    EXPECT_EQ(p.slider()->value(), c.start + c.page);
    EXPECT_EQ(p.released, 1);
    EXPECT_EQ(p.drawn, 1);
    p.ClickChannel(false);
    p.ClickChannel(false);
    EXPECT_EQ(p.slider()->value(), c.start - c.page);
    EXPECT_EQ(p.released, 3);
    EXPECT_EQ(p.drawn, 3);
  }
}

TEST(SliderCtrlTest, ATickMarkPerPage) {
  // The marks as drawn: the most dark runs across any one row of pixels.
  auto marks = [](QWidget* slider) {
    const QImage shot = slider->grab().toImage();
    int most = 0;
    for (int y = 0; y < shot.height(); ++y) {
      int runs = 0;
      bool dark = false;
      for (int x = 0; x < shot.width(); ++x) {
        const bool now = qGray(shot.pixel(x, y)) < 200;
        if (now && !dark) ++runs;
        dark = now;
      }
      most = std::max(most, runs);
    }
    return most;
  };
  struct Case {
    int low, high, marks;
  };
  for (const Case& c : {Case{3, 10, 8}, Case{0, 100, 6}, Case{1, 3, 3}, Case{0, 255, 6}}) {
    SCOPED_TRACE(std::to_string(c.low) + " to " + std::to_string(c.high));
    Probe p;
    p.dialog.SetSliderRange(kSlider, c.low, c.high);
    EXPECT_EQ(marks(p.slider()), c.marks);
  }
}

TEST(SliderCtrlTest, AWheelNotchMovesOneLine) {
  Probe p;
  p.dialog.SetSliderPos(kSlider, 50);
  p.released = 0;
  EXPECT_TRUE(p.Wheel(120));
  EXPECT_EQ(p.slider()->value(), 51);
  EXPECT_EQ(p.released, 1);
  EXPECT_TRUE(p.Wheel(-240));
  EXPECT_EQ(p.slider()->value(), 49);
  EXPECT_EQ(p.released, 2);
  // A fine wheel: two halves of a notch make one line, reported when it moves.
  EXPECT_TRUE(p.Wheel(60));
  EXPECT_EQ(p.slider()->value(), 49);
  EXPECT_EQ(p.released, 2);
  EXPECT_TRUE(p.Wheel(60));
  EXPECT_EQ(p.slider()->value(), 50);
  EXPECT_EQ(p.released, 3);
  // At the end the turn is left to the window behind, and nothing is released.
  p.dialog.SetSliderPos(kSlider, 100);
  EXPECT_FALSE(p.Wheel(120));
  EXPECT_EQ(p.slider()->value(), 100);
  EXPECT_EQ(p.released, 3);
}

TEST(ListBoxCtrlTest, APressReportsTheLineItSelectsOnce) {
  Probe p;
  QListWidget* list = p.list();
  auto centre = [&](int row) { return list->visualItemRect(list->item(row)).center(); };
  QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, centre(3));
  EXPECT_EQ(p.chosen, std::vector<int>{3});
  // A click on the line already selected is reported once more, so that a
  // line whose handling failed can be tried again; a right click is not.
  QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, centre(3));
  QTest::mouseClick(list->viewport(), Qt::RightButton, {}, centre(3));
  EXPECT_EQ(p.chosen, (std::vector<int>{3, 3}));
  // Dragged down: every line on the way, each once.
  QTest::mousePress(list->viewport(), Qt::LeftButton, {}, centre(5));
  QMouseEvent move(QEvent::MouseMove, centre(6), list->viewport()->mapToGlobal(centre(6)), Qt::NoButton,
                   Qt::LeftButton, Qt::NoModifier);
  QCoreApplication::sendEvent(list->viewport(), &move);
  QTest::mouseRelease(list->viewport(), Qt::LeftButton, {}, centre(6));
  EXPECT_EQ(p.chosen, (std::vector<int>{3, 3, 5, 6}));
  // A double click on a new line reports it once, however the window system
  // hands on its presses.
  QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, centre(8));
  QTest::mousePress(list->viewport(), Qt::LeftButton, {}, centre(8));
  QTest::mouseDClick(list->viewport(), Qt::LeftButton, {}, centre(8));
  QTest::mouseRelease(list->viewport(), Qt::LeftButton, {}, centre(8));
  EXPECT_EQ(p.chosen, (std::vector<int>{3, 3, 5, 6, 8}));
  QTest::keyClick(list, Qt::Key_Up);
  EXPECT_EQ(p.chosen, (std::vector<int>{3, 3, 5, 6, 8, 7}));
  // Lines chosen from code with the list's signals blocked are not reported.
  {
    const QSignalBlocker block(list);
    list->setCurrentRow(9);
  }
  EXPECT_EQ(p.chosen.size(), 6u);
  EXPECT_EQ(p.dialog.Item<platform::ListBoxCtrl>(kList)->CurSel(), 9);
}
