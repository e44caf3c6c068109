// The capture's windows on the offscreen platform: the range window and its
// messages to the view, the capture-area window (moved, sized, confirmed and
// cancelled, also in composite mode) and the settings dialog.
#include <gtest/gtest.h>

#include <QApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPointer>
#include <QPushButton>

#include "dialogs/CaptureAreaDlg.h"
#include "dialogs/CaptureRangeDlg.h"
#include "document/LumarcDoc.h"
#include "frame/MainFrame.h"
#include "mosaic/capture_fixture.h"
#include "platform/ui/CommonDialogs.h"
#include "platform/ui/Dialog.h"
#include "platform/ui/Script.h"
#include "support/GuiSupport.h"
#include "support/TestSupport.h"

using capture_test::CaptureTest;
using capture_test::PatternWindow;
using testing_support::Bgr;
using testing_support::PixelAt;
using testing_support::ScratchDir;

namespace {

// Command ids passed to Run and Enabled; the tests drive the program through these commands and
// not through menus.
constexpr int kShowArea = 33078, kRange = 33079, kStart = 33084, kSettings = 33086;

// Shared script singleton: it answers queued modal dialogs and folder browsers, and it keeps a
// list of the messages shown.
platform::Script& script() { return platform::Script::Instance(); }

// Sends only a key press, with no release, then drains the event queue so that any hide, show or
// slot the key triggers has run before the caller checks state.
void Press(QWidget* w, int key) {
  QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier);
  QApplication::sendEvent(w, &press);
  QCoreApplication::processEvents();
}

// A left-button drag on a window from a point of it by (dx, dy) on the screen.
void Drag(QWidget* w, QPoint local, QPoint by) {
  // The press and the move are mapped through the window as it stands before the press; the move
  // holds the left button in its buttons state but names no button of its own, as in a real drag.
  const QPoint global = w->mapToGlobal(local);
  QMouseEvent press(QEvent::MouseButtonPress, local, global, Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
  QApplication::sendEvent(w, &press);
  const QPoint to = global + by;
  const QPoint toLocal = w->mapFromGlobal(to);
  QMouseEvent move(QEvent::MouseMove, toLocal, to, Qt::NoButton, Qt::LeftButton, Qt::NoModifier);
  QApplication::sendEvent(w, &move);
  // The release is mapped again because a drag that moved the window shifts where the global
  // target falls locally: after a body drag by (-40,25), the same global point lies 40 further
  // right and 25 higher in the window.
  const QPoint releaseLocal = w->mapFromGlobal(to);
  QMouseEvent release(QEvent::MouseButtonRelease, releaseLocal, to, Qt::LeftButton, Qt::NoButton, Qt::NoModifier);
  QApplication::sendEvent(w, &release);
  QCoreApplication::processEvents();
}

// Builds a RECT with exclusive right and bottom from position plus size, because QRect::right() is
// inclusive; QRect(60,40,300,240) gives {60,40,360,280}.
RECT RectOf(const QRect& r) { return RECT{r.left(), r.top(), r.left() + r.width(), r.top() + r.height()}; }

// Formats a RECT as "left,top,right,bottom" for failure output and for comparison with literals.
std::string Text(const RECT& r) {
  return std::to_string(r.left) + "," + std::to_string(r.top) + "," + std::to_string(r.right) + "," +
         std::to_string(r.bottom);
}

// Every visible text of a window fits its control.
void ExpectTextsFit(QWidget* window) {
  for (QLabel* label : window->findChildren<QLabel*>()) {
    // Word-wrapped labels are skipped because their single-line size hint can rightly be wider
    // than the width they wrap into.
    if (!label->isVisible() || label->wordWrap()) continue;
    EXPECT_LE(label->sizeHint().width(), label->width()) << label->text().toStdString();
  }
  for (QAbstractButton* button : window->findChildren<QAbstractButton*>()) {
    if (!button->isVisible()) continue;
    // Buttons get 8 pixels of slack over their hint, and each must also end within the window's
    // width.
    EXPECT_LE(button->sizeHint().width(), button->width() + 8) << button->text().toStdString();
    EXPECT_LE(button->geometry().right(), window->width()) << button->text().toStdString();
  }
}

// ---- The range window.

TEST_F(CaptureTest, RangeWindowOpensAtTheRangeInRangeMode) {
  view().m_captureRect = RECT{40, 50, 340, 290};
  ASSERT_TRUE(Run(kRange));
  CCaptureRangeDlg* range = view().m_pCaptureRangeDlg;
  ASSERT_NE(range, nullptr);
  EXPECT_TRUE(range->isVisible());
  // The frame's top-left lands on the range's left and top, (40,50), and not on the client area.
  EXPECT_EQ(range->frameGeometry().topLeft(), QPoint(40, 50));
  EXPECT_TRUE(range->windowTitle().isEmpty());
  EXPECT_FALSE(range->windowFlags() & Qt::FramelessWindowHint) << "a caption bar";
  EXPECT_FALSE(range->GetDlgItem(1)->isVisible());
  EXPECT_FALSE(range->GetDlgItem(2)->isVisible());
  EXPECT_EQ(range->GetItemText(1230), "試し撮り");
  EXPECT_EQ(range->GetItemText(1232), "範囲設定");
  // Opening the window enters range mode, and while it lasts both kRange and 33118 report
  // disabled.
  EXPECT_EQ(view().m_rangeMode, 1);
  EXPECT_FALSE(Enabled(kRange));
  EXPECT_FALSE(Enabled(33118));
  ExpectTextsFit(range);
  testing_support::MaybeScreenshot(range, "capture_range_window");
  // It can be sized freely.
  range->resize(120, 90);
  QCoreApplication::processEvents();
  EXPECT_EQ(range->size(), QSize(120, 90));
  // A window of its own that goes with the view.
  EXPECT_EQ(range->parentWidget(), nullptr);
  EXPECT_FALSE(range->testAttribute(Qt::WA_QuitOnClose)) << "it never keeps the program running";
  // A QPointer turns null when its widget is destroyed, so this shows that Stop deletes the window
  // and does not merely hide it.
  QPointer<CCaptureRangeDlg> alive(range);
  Stop();
  EXPECT_TRUE(alive.isNull());
}

TEST_F(CaptureTest, RangeWindowTestShotGrabsUnderItAndKeepsTheRange) {
  // A painted pattern window at (200,150), 100 by 100, gives the shot known colours to sample.
  PatternWindow pattern(QRect(200, 150, 100, 100));
  view().m_captureRect = RECT{210, 160, 250, 190};
  ASSERT_TRUE(Run(kRange));
  CCaptureRangeDlg* range = view().m_pCaptureRangeDlg;
  // The window is moved away from the stored range to show that the shot follows the window while
  // the range stays 210,160,250,190.
  range->setGeometry(220, 170, 60, 50);
  QCoreApplication::processEvents();
  const RECT window = RectOf(range->frameGeometry());
  range->Item<QPushButton>(1230)->click();
  QCoreApplication::processEvents();
  // The fake clock's total wait: one 1000 ms pause before the grab.
  EXPECT_EQ(clock.waited, 1000);
  EXPECT_TRUE(Text(view().m_captureRect) == "210,160,250,190") << Text(view().m_captureRect);
  EXPECT_TRUE(range->isVisible());
  EXPECT_EQ(view().m_rangeMode, 1);
  EXPECT_EQ(view().m_rangeSet, 0);
  // The shot shows the picture under the window, not the window.
  const CRkImage& shot = *doc().m_pImage;
  ASSERT_EQ(shot.width, window.right - window.left);
  ASSERT_EQ(shot.height, window.bottom - window.top);
  // Offset of the window inside the pattern: a frame at (220,170) gives (20,20), so shot pixel
  // (x,y) should match pattern colour (20+x,20+y).
  const int ox = window.left - 200, oy = window.top - 150;
  // Samples both corners and one inner point.
  for (auto [x, y] : {std::pair{0, 0}, std::pair{shot.width - 1, shot.height - 1}, std::pair{5, 30}}) {
    const QColor c = PatternWindow::ColourAt(ox + x, oy + y);
    // The record stores rows bottom-up and pixels as blue, green, red, so screen row y is record
    // row height-1-y.
    EXPECT_EQ(PixelAt(shot, shot.recordPixels, x, shot.height - 1 - y), (Bgr{c.blue(), c.green(), c.red()}));
  }
  EXPECT_EQ(view().m_displayMode, 4);
}

TEST_F(CaptureTest, RangeWindowSetsTheRangeAndLeavesRangeMode) {
  ASSERT_TRUE(Run(kRange));
  CCaptureRangeDlg* range = view().m_pCaptureRangeDlg;
  range->setGeometry(30, 40, 90, 70);
  QCoreApplication::processEvents();
  const RECT window = RectOf(range->frameGeometry());
  range->Item<QPushButton>(1232)->click();
  QCoreApplication::processEvents();
  // Setting the range takes the window's frame rectangle with an exclusive right and bottom, and
  // it also takes a shot of that size.
  EXPECT_TRUE(view().m_captureRect == window) << Text(view().m_captureRect);
  EXPECT_EQ(view().m_rangeSet, 1);
  EXPECT_EQ(view().m_rangeMode, 0);
  EXPECT_FALSE(range->isVisible());
  EXPECT_EQ(clock.waited, 1000);
  EXPECT_EQ(doc().m_pImage->width, window.right - window.left);
  // With a folder confirmed, a recording can start.
  doc().m_captureFolderSet = 1;
  EXPECT_TRUE(Enabled(kStart));
  // Shown again, the same window comes back in range mode.
  ASSERT_TRUE(Run(kRange));
  // A second kRange reuses the hidden window object instead of making a new one.
  EXPECT_EQ(view().m_pCaptureRangeDlg, range);
  EXPECT_TRUE(range->isVisible());
  EXPECT_EQ(view().m_rangeMode, 1);
}

TEST_F(CaptureTest, RangeWindowEnterDoesNothingEscapeEndsRangeMode) {
  ASSERT_TRUE(Run(kRange));
  CCaptureRangeDlg* range = view().m_pCaptureRangeDlg;
  // Return is swallowed: the window stays up and range mode goes on.
  Press(range, Qt::Key_Return);
  EXPECT_TRUE(range->isVisible());
  EXPECT_EQ(view().m_rangeMode, 1);
  // Escape hides the window and ends range mode without setting a range, and kRange becomes
  // enabled again.
  Press(range, Qt::Key_Escape);
  EXPECT_FALSE(range->isVisible());
  EXPECT_EQ(view().m_rangeMode, 0);
  EXPECT_EQ(view().m_rangeSet, 0);
  EXPECT_TRUE(Enabled(kRange));
}

// ---- The capture-area window.

TEST_F(CaptureTest, CaptureAreaWindowIsTopMostWithoutCaption) {
  view().m_captureRect = RECT{60, 40, 360, 280};
  ASSERT_TRUE(Run(kShowArea));
  CCaptureAreaDlg* area = doc().m_pCaptureAreaDlg;
  ASSERT_NE(area, nullptr);
  EXPECT_TRUE(area->isVisible());
  EXPECT_TRUE(area->windowFlags() & Qt::WindowStaysOnTopHint);
  EXPECT_TRUE(area->windowFlags() & Qt::FramelessWindowHint);
  // The frame covers the range exactly: RECT{60,40,360,280} becomes QRect(60,40,300,240).
  EXPECT_EQ(area->frameGeometry(), QRect(60, 40, 300, 240));
  EXPECT_FALSE(area->GetDlgItem(1)->isVisible());
  EXPECT_FALSE(area->GetDlgItem(2)->isVisible());
  EXPECT_EQ(area->GetItemText(1229), "コマドリスタート");
  EXPECT_EQ(area->GetItemText(1231), "試し撮り");
  ExpectTextsFit(area);
  testing_support::MaybeScreenshot(area, "capture_area_window");
  // "コマドリスタート" does nothing.
  const CRkImage* before = doc().m_pImage;
  // Clicking 1229 leaves the current image pointer unchanged and the window visible.
  area->Item<QPushButton>(1229)->click();
  EXPECT_EQ(doc().m_pImage, before);
  EXPECT_TRUE(area->isVisible());
  // A second call replaces the window.
  ASSERT_TRUE(Run(kShowArea));
  EXPECT_NE(doc().m_pCaptureAreaDlg, nullptr);
  EXPECT_TRUE(doc().m_pCaptureAreaDlg->isVisible());
}

TEST_F(CaptureTest, CaptureAreaWindowMovesAndSizesIntoTheRange) {
  view().m_captureRect = RECT{100, 100, 400, 340};
  ASSERT_TRUE(Run(kShowArea));
  CCaptureAreaDlg* area = doc().m_pCaptureAreaDlg;
  // Dragged by its body.
  Drag(area, QPoint(150, 100), QPoint(-40, 25));
  EXPECT_EQ(area->frameGeometry(), QRect(60, 125, 300, 240));
  EXPECT_TRUE(view().m_captureRect == (RECT{60, 125, 360, 365})) << Text(view().m_captureRect);
  // Sized by its bottom-right corner and by its left border.
  Drag(area, QPoint(299, 239), QPoint(-100, -60));
  EXPECT_EQ(area->frameGeometry(), QRect(60, 125, 200, 180));
  // (1,90) is on the left border; moving it right by 30 takes the left edge from 60 to 90 and the
  // width from 200 to 170, and the right edge stays at 260.
  Drag(area, QPoint(1, 90), QPoint(30, 0));
  EXPECT_EQ(area->frameGeometry(), QRect(90, 125, 170, 180));
  EXPECT_TRUE(view().m_captureRect == (RECT{90, 125, 260, 305})) << Text(view().m_captureRect);
  // The test shot grabs the range with the window out of the way.
  area->Item<QPushButton>(1231)->click();
  EXPECT_TRUE(area->isVisible());
  EXPECT_EQ(doc().m_pImage->width, 170);
  EXPECT_EQ(doc().m_pImage->height, 180);
  // Enter takes its place as the range and closes it; it stays allocated.
  area->move(10, 20);
  QCoreApplication::processEvents();
  Press(area, Qt::Key_Return);
  EXPECT_FALSE(area->isVisible());
  EXPECT_TRUE(view().m_captureRect == (RECT{10, 20, 180, 200})) << Text(view().m_captureRect);
  EXPECT_EQ(doc().m_pCaptureAreaDlg, area);
  // No message box was raised anywhere along the way.
  EXPECT_TRUE(script().messages().empty());
}

TEST_F(CaptureTest, CaptureAreaCancelLeavesCompositeMode) {
  // Composite mode as it stands: the picture from before in the overlay, an
  // earlier step in the background, a mask and the blend in the record.
  auto picture = testing_support::MakePatternImage(12, 8, 3);
  // The overlay layer gets a copy of the pattern's record; after Escape the record must equal
  // those bytes, so leaving composite mode moves the overlay into the record.
  auto* image = new CRkImage(12, 8, 50, 60, 70);
  image->overPixels = image->NewLayer();
  std::copy_n(picture->recordPixels.get(), image->LayerSize(), image->overPixels.get());
  image->backPixels = image->NewLayer();
  image->maskPixels = image->NewLayer();
  // Installs the image as the document's current image; the test keeps only the raw pointer for
  // later checks.
  CLumarcDoc::ResetImage(doc().m_pImage, image);
  doc().m_compositeMode = 1;
  frame().m_compositeTool = 6;
  view().m_displayMode = 3;
  // Command 32886 is disabled while composite mode holds and enabled again once it ends.
  EXPECT_FALSE(Enabled(32886));

  // The window is built and shown by hand instead of through kShowArea, so Escape is the only
  // route out of composite mode here.
  auto* area = new CCaptureAreaDlg(&frame());
  doc().m_pCaptureAreaDlg = area;
  area->CreateModeless();
  area->show();
  QCoreApplication::processEvents();
  Press(area, Qt::Key_Escape);

  EXPECT_FALSE(area->isVisible());
  EXPECT_EQ(doc().m_compositeMode, 0);
  EXPECT_EQ(frame().m_compositeTool, 0);
  EXPECT_EQ(view().m_displayMode, 4);
  // The same image object stays current, and every extra layer is released.
  ASSERT_EQ(doc().m_pImage, image);
  EXPECT_EQ(testing_support::LayerBytes(*image, image->recordPixels),
            testing_support::LayerBytes(*picture, picture->recordPixels));
  EXPECT_EQ(image->backPixels, nullptr);
  EXPECT_EQ(image->overPixels, nullptr);
  EXPECT_EQ(image->maskPixels, nullptr);
  EXPECT_TRUE(Enabled(32886));
}

TEST_F(CaptureTest, LeavingCompositeModeWithoutOverlayKeepsTheRecord) {
  // Only a mask, no overlay: leaving composite mode must keep the record bytes unchanged and still
  // drop the mask.
  auto* image = new CRkImage(5, 4, 9, 8, 7);
  image->maskPixels = image->NewLayer();
  CLumarcDoc::ResetImage(doc().m_pImage, image);
  const auto before = testing_support::LayerBytes(*image, image->recordPixels);
  doc().LeaveCompositeMode();
  EXPECT_EQ(testing_support::LayerBytes(*image, image->recordPixels), before);
  EXPECT_EQ(image->maskPixels, nullptr);
  // Without a current image there is nothing to do.
  CLumarcDoc::ResetImage(doc().m_pImage);
  doc().LeaveCompositeMode();
  EXPECT_EQ(doc().m_pImage, nullptr);
}

// ---- The settings dialog.

TEST_F(CaptureTest, SettingsDialogShowsTheSettingsAndCancelKeepsThem) {
  platform::ModalAnswer answer;
  answer.cancel = true;
  // The inspect hook runs while the dialog is open, before its answer is applied.
  answer.inspect = [](platform::Dialog& dlg) {
    EXPECT_EQ(dlg.windowTitle().toStdString(), "コマ撮り設定");
    EXPECT_EQ(dlg.GetItemText(1233), "1000");
    EXPECT_EQ(dlg.GetItemText(1237), "1000");
    EXPECT_EQ(dlg.GetItemText(1238), "10");
    EXPECT_EQ(dlg.GetItemText(1239), "1");
    EXPECT_EQ(dlg.GetItemText(1246), "pic_");
    EXPECT_EQ(dlg.GetItemText(1236), "");
    EXPECT_EQ(dlg.GetItemText(1245), "ディスクドライブの空き容量　・・・＞　0GB");
    for (int check : {1234, 1240, 1241}) EXPECT_EQ(dlg.IsChecked(check), 1);
    for (int edit : {1237, 1238, 1239}) EXPECT_TRUE(dlg.GetDlgItem(edit)->isEnabled());
    EXPECT_FALSE(dlg.GetDlgItem(1234)->isEnabled()) << "the disk switch cannot be changed";
    EXPECT_FALSE(dlg.GetDlgItem(platform::IDOK)->isEnabled()) << "no folder chosen";
    ExpectTextsFit(&dlg);
    testing_support::MaybeScreenshot(&dlg, "capture_settings");
    // The interval edit is changed to 250 before the cancel; m_intervalMs staying at 1000 shows
    // that cancel discards edits.
    dlg.ApplyValue(1233, "250");
  };
  script().QueueModal(answer);
  ASSERT_TRUE(Run(kSettings));
  EXPECT_EQ(view().m_intervalMs, 1000);
  EXPECT_EQ(doc().m_captureFolderSet, 0);
}

TEST_F(CaptureTest, SettingsDialogTakesEveryValueBack) {
  ScratchDir out;
  // This answers the folder browser that opens when 1235 is set to "1" below; that folder then
  // shows in 1236 and enables OK.
  script().QueueFolder(out.path().string());
  platform::ModalAnswer answer;
  // 1233 maps to m_intervalMs, 1240 off clears m_stopOnCount and disables 1237 (m_countLimit stays
  // 1000), 1238 maps to the minutes limit, 1239 to the GB limit and 1246 to the prefix.
  answer.sets = {{1235, "1"}, {1233, "500"}, {1240, "0"}, {1238, "5"}, {1239, "2"}, {1246, "shot_"}};
  answer.inspect = [&](platform::Dialog& dlg) {
    EXPECT_EQ(dlg.GetItemText(1236), out.path().string());
    EXPECT_EQ(dlg.GetItemText(1245), "ディスクドライブの空き容量　・・・＞　5GB");
    EXPECT_TRUE(dlg.GetDlgItem(platform::IDOK)->isEnabled());
    EXPECT_FALSE(dlg.GetDlgItem(1237)->isEnabled()) << "follows its switch";
    EXPECT_TRUE(dlg.GetDlgItem(1238)->isEnabled());
    testing_support::MaybeScreenshot(&dlg, "capture_settings_filled");
  };
  script().QueueModal(answer);
  ASSERT_TRUE(Run(kSettings));
  EXPECT_EQ(doc().m_captureFolderSet, 1);
  EXPECT_EQ(doc().m_captureFolder, out.path().string());
  EXPECT_EQ(view().m_intervalMs, 500);
  EXPECT_EQ(view().m_stopOnCount, 0);
  EXPECT_EQ(view().m_countLimit, 1000);
  EXPECT_EQ(view().m_stopOnTime, 1);
  EXPECT_EQ(view().m_timeLimitMinutes, 5);
  EXPECT_EQ(view().m_stopOnDisk, 1);
  EXPECT_EQ(view().m_diskLimitGB, 2);
  EXPECT_EQ(view().m_framePrefix, "shot_");
  EXPECT_TRUE(script().messages().empty());
}

TEST_F(CaptureTest, SettingsDialogValidatesEveryField) {
  ScratchDir out;
  doc().m_captureFolder = out.path().string();
  doc().m_captureFolderSet = 1;
  struct Case {
    int id;
    const char* value;
    const char* message;
  };
  // For each field, one value just outside each end of its range; 1233 also gets a non-integer
  // value, which draws a different message.
  const Case cases[] = {
      {1239, "0", "1 から 100 までの整数を入力してください。"},
      {1239, "101", "1 から 100 までの整数を入力してください。"},
      {1237, "0", "1 から 20000 までの整数を入力してください。"},
      {1237, "20001", "1 から 20000 までの整数を入力してください。"},
      {1238, "181", "1 から 180 までの整数を入力してください。"},
      {1233, "99", "100 から 600000 までの整数を入力してください。"},
      {1233, "600001", "100 から 600000 までの整数を入力してください。"},
      {1233, "1秒", "整数を入力してください。"},
  };
  platform::ModalAnswer answer;
  answer.inspect = [&](platform::Dialog& dlg) {
    EXPECT_TRUE(dlg.GetDlgItem(platform::IDOK)->isEnabled()) << "a folder was confirmed before";
    // Each case writes a bad value, expects UpdateData(true) to fail with exactly one new message,
    // then restores the kept text so the next case fails only on its own field.
    for (const Case& c : cases) {
      const std::string kept = dlg.GetItemText(c.id);
      dlg.ApplyValue(c.id, c.value);
      const size_t shown = script().messages().size();
      EXPECT_FALSE(dlg.UpdateData(true)) << c.id << "=" << c.value;
      ASSERT_EQ(script().messages().size(), shown + 1);
      EXPECT_EQ(script().messages().back(), c.message) << c.id << "=" << c.value;
      dlg.ApplyValue(c.id, kept);
    }
    // Limits on the edge are taken; a long prefix is cut at 20 characters.
    dlg.ApplyValue(1239, "100");
    dlg.ApplyValue(1237, "20000");
    dlg.ApplyValue(1238, "1");
    dlg.ApplyValue(1233, "100");
    // 23 characters go in and only the first 20 remain, so the cut counts characters, not bytes.
    dlg.ApplyValue(1246, "あいうえおかきくけこさしすせそたちつてとなにぬ");
    EXPECT_EQ(dlg.GetItemText(1246), "あいうえおかきくけこさしすせそたちつてと");
  };
  script().QueueModal(answer);
  // OK is accepted with every value on its boundary, which the view's fields then hold.
  ASSERT_TRUE(Run(kSettings));
  EXPECT_EQ(view().m_diskLimitGB, 100);
  EXPECT_EQ(view().m_countLimit, 20000);
  EXPECT_EQ(view().m_timeLimitMinutes, 1);
  EXPECT_EQ(view().m_intervalMs, 100);
  EXPECT_EQ(view().m_framePrefix, "あいうえおかきくけこさしすせそたちつてと");
  EXPECT_EQ(doc().m_captureFolder, out.path().string());
}

TEST_F(CaptureTest, SettingsDialogBrowseCancelledKeepsTheFolder) {
  ScratchDir out;
  doc().m_captureFolder = out.path().string();
  platform::ModalAnswer answer;
  // Setting 1235 opens the folder browser from inside the dialog, and the dialog itself is then
  // cancelled.
  answer.sets = {{1235, "1"}};
  answer.cancel = true;
  answer.inspect = [&](platform::Dialog& dlg) {
    EXPECT_EQ(dlg.GetItemText(1236), out.path().string());
    EXPECT_TRUE(dlg.GetDlgItem(platform::IDOK)->isEnabled()) << "the edit shows a folder";
  };
  script().QueueModal(answer);
  // Queued after the modal answer because the browser opens inside that dialog; cancelling it
  // leaves the folder that came from m_captureFolder in 1236.
  script().QueueCancel();  // the folder browser's
  ASSERT_TRUE(Run(kSettings));
  // The edit showed a folder, but the cancelled dialog confirms none.
  EXPECT_EQ(doc().m_captureFolderSet, 0);
}

}  // namespace
