// The composite chooser over the real frame and document: the history lines
// copied in order, the line it opens on, OK only for another line of the
// picture's size, the chosen snapshot in the background layer and the pane.
#include <gtest/gtest.h>

#include <QListWidget>
#include <QPushButton>
#include <QTest>

#include "dialogs/CompositeSelectDlg.h"
#include "dialogs/DialogTestUtil.h"
#include "dialogs/TextFit.h"
#include "frame/MainFrame.h"
#include "platform/ui/CommonDialogs.h"
#include "platform/ui/Script.h"
#include "support/AppFixture.h"
#include "support/GuiSupport.h"

using dialog_test::At;
using platform::Dialog;
using platform::ModalAnswer;
using platform::Script;
using testing_support::Bgr;
using testing_support::LayerBytes;
using testing_support::MakeImage;

namespace {

// One history step: the list line's text, the size of its snapshot and the one colour, blue first,
// that fills all of it.
struct Step {
  const char* text;
  int width, height;
  Bgr colour;
};

}  // namespace

// Builds on the application fixture, so doc() and frame() give the real document and main frame.
class CompositeSelectDlgTest : public testing_support::AppTest {
 protected:
  // A current picture of 120 x 90 and one snapshot file and list line per
  // step; line `selected` is selected in the frame's list (-1: none).
  void MakeHistory(const std::vector<Step>& steps, int selected) {
    // Step i is saved as history file i and inserted at list row i, so a list row is also a
    // history index.
    for (size_t i = 0; i < steps.size(); ++i) {
      const Step& s = steps[i];
      auto shot = MakeImage(s.width, s.height, [&](int, int) { return s.colour; });
      ASSERT_TRUE(shot->SaveRecordRaw(doc().GetHistoryFileName(static_cast<int>(i))));
      frame().InsertListItem(s.text, static_cast<int>(i));
    }
    // Both history markers point at the last step, which makes the last line the current one.
    doc().m_historyLast = doc().m_historyPos = static_cast<int>(steps.size()) - 1;
    if (selected >= 0) frame().SelectListItem(selected);
    // Replaced after the snapshots are saved, with colour {1, 2, 3}, which no step in these tests
    // uses; freeing its background starts the layer empty, so BackgroundColour reports only what
    // the dialog loaded.
    CLumarcDoc::ResetImage(doc().m_pImage, MakeImage(120, 90, [](int, int) { return Bgr{1, 2, 3}; }).release());
    doc().m_pImage->FreeBackground();
  }
  CRkImage& image() { return *doc().m_pImage; }

  // The answer is queued before DoModal; the script runs inspect while the chooser is open, then
  // cancels or accepts, and DoModal's result is returned.
  int RunChooser(CCompositeSelectDlg& dlg, std::function<void(CCompositeSelectDlg&)> inspect, bool cancel) {
    ModalAnswer answer;
    answer.cancel = cancel;
    // The cast holds because the next modal dialog opened is this chooser.
    answer.inspect = [&](Dialog& d) { inspect(static_cast<CCompositeSelectDlg&>(d)); };
    Script::Instance().QueueModal(answer);
    return dlg.DoModal();
  }
  static bool OkEnabled(Dialog& d) { return d.Item<QPushButton>(platform::IDOK)->isEnabled(); }
  // 1199 is the chooser's list, the same id ApplyValue is given below.
  static QListWidget* List(Dialog& d) { return d.Item<QListWidget>(1199); }
  // The colour the background layer holds everywhere, when it does.
  std::optional<Bgr> BackgroundColour() {
    if (image().IsBackgroundEmpty()) return std::nullopt;
    // Snapshots are one colour, so a single pixel at (5, 5) stands for the whole layer.
    return testing_support::PixelAt(image(), image().backPixels, 5, 5);
  }
};

TEST_F(CompositeSelectDlgTest, LinesKeepTheFrameOrderAndTheCurrentLineIsShown) {
  // Not in sorted order, so a sorting list would show them otherwise.
  MakeHistory({{"ぼかし", 120, 90, {0, 0, 200}},
               {"シャープ", 120, 90, {0, 200, 0}},
               {"アンシャープマスク", 120, 90, {200, 0, 0}}},
              2);
  CCompositeSelectDlg dlg;
  RunChooser(
      dlg,
      [&](CCompositeSelectDlg& d) {
        ASSERT_EQ(List(d)->count(), 3);
        EXPECT_EQ(List(d)->item(0)->text().toStdString(), "ぼかし");
        EXPECT_EQ(List(d)->item(1)->text().toStdString(), "シャープ");
        EXPECT_EQ(List(d)->item(2)->text().toStdString(), "アンシャープマスク");
        EXPECT_EQ(List(d)->currentRow(), 2);
        EXPECT_EQ(d.m_current, 2);
        EXPECT_EQ(d.m_selected, 2);
        EXPECT_FALSE(OkEnabled(d));
        // 120 x 90 into 292 x 268: enlarged by 2.4333334 to 292 x 219.
        d.FlushRender();
        EXPECT_EQ(At(d.Picture(), 100, 100), RGB(0, 0, 200));
        EXPECT_EQ(At(d.Picture(), 290, 217), RGB(0, 0, 200));
        EXPECT_NE(At(d.Picture(), 150, 225), RGB(0, 0, 200)) << "below the picture";
        EXPECT_EQ(BackgroundColour(), (Bgr{200, 0, 0}));
      },
      true);
  // Cancel leaves the edited picture at 120 x 90.
  EXPECT_EQ(image().width, 120);
  EXPECT_EQ(image().height, 90);
}

TEST_F(CompositeSelectDlgTest, OnlyAnotherLineOfThePicturesSizeCanBeChosen) {
  MakeHistory({{"ぼかし", 120, 90, {0, 0, 200}},
               {"拡大・縮小", 60, 45, {0, 200, 0}},
               {"シャープ", 120, 91, {50, 50, 50}},
               {"パイル（左から右へ）", 120, 90, {200, 0, 0}}},
              3);
  CCompositeSelectDlg dlg;
  EXPECT_EQ(RunChooser(
                dlg,
                [&](CCompositeSelectDlg& d) {
                  d.ApplyValue(1199, "0");
                  EXPECT_TRUE(OkEnabled(d));
                  EXPECT_EQ(d.m_selected, 0);
                  d.FlushRender();
                  EXPECT_EQ(At(d.Picture(), 100, 100), RGB(200, 0, 0));
                  EXPECT_EQ(BackgroundColour(), (Bgr{0, 0, 200}));
                  // Another size (the width, then only the height differs):
                  // refused, the choice stays.
                  for (const char* line : {"1", "2"}) {
                    d.ApplyValue(1199, line);
                    EXPECT_EQ(List(d)->currentRow(), 0) << line;
                    EXPECT_EQ(d.m_selected, 0);
                    EXPECT_TRUE(OkEnabled(d));
                  }
                  // One refusal message for each of the two refused lines.
                  EXPECT_EQ(Script::Instance().messages(),
                            (std::vector<std::string>(2, "現在の画像とサイズが異なるため選択できません。")));
                  EXPECT_EQ(BackgroundColour(), (Bgr{0, 0, 200}));
                  // The current line again: OK goes off.
                  d.ApplyValue(1199, "3");
                  EXPECT_FALSE(OkEnabled(d));
                  EXPECT_EQ(BackgroundColour(), (Bgr{200, 0, 0}));
                  d.ApplyValue(1199, "0");
                },
                false),
            platform::IDOK);
  // After OK the choice and the loaded background remain, and the picture keeps its size.
  EXPECT_EQ(dlg.m_selected, 0);
  EXPECT_EQ(BackgroundColour(), (Bgr{0, 0, 200}));
  EXPECT_EQ(image().width, 120);
  EXPECT_EQ(image().height, 90);
}

TEST_F(CompositeSelectDlgTest, TheMouseChoosesAndIsRefusedAsTheKeysAre) {
  MakeHistory({{"ぼかし", 120, 90, {0, 0, 200}},
               {"拡大・縮小", 60, 45, {0, 200, 0}},
               {"シャープ", 120, 90, {50, 50, 50}},
               {"パイル（左から右へ）", 120, 90, {200, 0, 0}}},
              3);
  CCompositeSelectDlg dlg;
  RunChooser(
      dlg,
      [&](CCompositeSelectDlg& d) {
        QListWidget* list = List(d);
        auto click = [&](int row) {
          QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualItemRect(list->item(row)).center());
        };
        auto selectedRows = [&] {
          std::vector<int> rows;
          for (QListWidgetItem* item : list->selectedItems()) rows.push_back(list->row(item));
          return rows;
        };
        click(2);
        EXPECT_EQ(d.m_selected, 2);
        EXPECT_TRUE(OkEnabled(d));
        EXPECT_EQ(BackgroundColour(), (Bgr{50, 50, 50}));
        // Another size: refused, and the line chosen before stays selected.
        click(1);
        EXPECT_EQ(Script::Instance().messages(),
                  std::vector<std::string>{"現在の画像とサイズが異なるため選択できません。"});
        EXPECT_EQ(d.m_selected, 2);
        EXPECT_EQ(selectedRows(), std::vector<int>{2});
        EXPECT_EQ(BackgroundColour(), (Bgr{50, 50, 50}));
        // A press dragged from a fitting line onto the refused one.
        QTest::mousePress(list->viewport(), Qt::LeftButton, {}, list->visualItemRect(list->item(0)).center());
        EXPECT_EQ(d.m_selected, 0);
        const QPoint over = list->visualItemRect(list->item(1)).center();
        QMouseEvent move(QEvent::MouseMove, over, list->viewport()->mapToGlobal(over), Qt::NoButton, Qt::LeftButton,
                         Qt::NoModifier);
        QCoreApplication::sendEvent(list->viewport(), &move);
        QTest::mouseRelease(list->viewport(), Qt::LeftButton, {}, over);
        EXPECT_EQ(d.m_selected, 0);
        EXPECT_EQ(selectedRows(), std::vector<int>{0});
        EXPECT_EQ(BackgroundColour(), (Bgr{0, 0, 200}));
        EXPECT_EQ(Script::Instance().messages().size(), 2u);
      },
      true);
}

TEST_F(CompositeSelectDlgTest, ASingleStepLeavesOnlyCancel) {
  // The only line is the current one, so no line can turn OK on and only cancel is left.
  MakeHistory({{"ぼかし", 120, 90, {9, 9, 9}}}, 0);
  CCompositeSelectDlg dlg;
  EXPECT_EQ(RunChooser(
                dlg,
                [&](CCompositeSelectDlg& d) {
                  EXPECT_EQ(List(d)->count(), 1);
                  EXPECT_FALSE(OkEnabled(d));
                  d.ApplyValue(1199, "0");
                  EXPECT_FALSE(OkEnabled(d));
                },
                true),
            platform::IDCANCEL);
}

TEST_F(CompositeSelectDlgTest, WithoutASelectedLineNothingIsLoadedUntilALineIsChosen) {
  // With -1 no list line is selected, so the chooser opens with no current line.
  MakeHistory({{"ぼかし", 120, 90, {0, 0, 200}}, {"シャープ", 120, 90, {0, 200, 0}}}, -1);
  CCompositeSelectDlg dlg;
  RunChooser(
      dlg,
      [&](CCompositeSelectDlg& d) {
        EXPECT_EQ(d.m_current, -1);
        EXPECT_EQ(d.m_selected, -1);
        EXPECT_EQ(List(d)->currentRow(), -1);
        EXPECT_FALSE(OkEnabled(d));
        // Nothing was loaded, so the background layer is still empty.
        EXPECT_FALSE(BackgroundColour());
        d.FlushRender();
        // Two distant points of the pane match, so it shows no picture.
        EXPECT_EQ(At(d.Picture(), 100, 100), dialog_test::At(d.Picture(), 150, 260)) << "an empty pane";
        d.ApplyValue(1199, "1");
        EXPECT_TRUE(OkEnabled(d));
        EXPECT_EQ(BackgroundColour(), (Bgr{0, 200, 0}));
      },
      true);
}

TEST_F(CompositeSelectDlgTest, AMissingOrDamagedSnapshotIsRefused) {
  MakeHistory({{"ぼかし", 120, 90, {0, 0, 200}}, {"シャープ", 120, 90, {0, 200, 0}}, {"ノイズ", 120, 90, {7, 7, 7}}},
              2);
  // Snapshot 0 is deleted and snapshot 1 cut to 108 bytes, so neither can be loaded.
  std::filesystem::remove(doc().GetHistoryFileName(0));
  // The header of the picture's size, the rows cut short.
  std::filesystem::resize_file(doc().GetHistoryFileName(1), 8 + 100);
  CCompositeSelectDlg dlg;
  RunChooser(
      dlg,
      [&](CCompositeSelectDlg& d) {
        for (const char* line : {"0", "1"}) {
          d.ApplyValue(1199, line);
          EXPECT_EQ(List(d)->currentRow(), 2) << line;
          EXPECT_FALSE(OkEnabled(d));
        }
        EXPECT_EQ(Script::Instance().messages(), (std::vector<std::string>(2, "ファイルを開けませんでした。")));
        EXPECT_EQ(BackgroundColour(), (Bgr{7, 7, 7}));
      },
      true);
  EXPECT_EQ(image().width, 120);
  EXPECT_EQ(image().height, 90);
}

TEST_F(CompositeSelectDlgTest, Screenshot) {
  auto scene = dialog_test::Scene(640, 480);
  // Two 640 x 480 scenes become history files 0 and 1; the second is also made the edited picture
  // below.
  ASSERT_TRUE(scene->SaveRecordRaw(doc().GetHistoryFileName(0)));
  auto blurred = dialog_test::Scene(640, 480);
  ASSERT_TRUE(blurred->SaveRecordRaw(doc().GetHistoryFileName(1)));
  // Lines are appended at the list's end, so they take rows 0 and 1.
  for (const char* text : {"ぼかし", "パイル（左から右へ）"}) frame().InsertListItem(text, frame().GetListCount());
  frame().SelectListItem(1);
  doc().m_historyLast = doc().m_historyPos = 1;
  CLumarcDoc::ResetImage(doc().m_pImage, blurred.release());
  CCompositeSelectDlg dlg;
  RunChooser(
      dlg,
      [&](CCompositeSelectDlg& d) {
        d.ApplyValue(1199, "0");
        d.FlushRender();
        dialog_test::ExpectTextsFit(&d);
        testing_support::MaybeScreenshot(&d, "composite_select_dialog");
      },
      true);
}
