// The open-mask dialog: "新規に開く" chosen when it opens; the radio index is
// the answer.
#include <gtest/gtest.h>

#include <QRadioButton>

#include "dialogs/OpenMaskDlg.h"
#include "dialogs/TextFit.h"
#include "platform/ui/CommonDialogs.h"
#include "platform/ui/Script.h"
#include "support/GuiSupport.h"

using platform::Dialog;
using platform::ModalAnswer;
using platform::Script;

TEST(OpenMaskDlg, OpensOnNewAndAnswersTheChosenButton) {
  struct Case {
    int click;  // 0: none
    int combine;
  };
  // The answer is the radio index in the order 1059, 1060, 1061, so clicking nothing and clicking
  // 1059 both give 0, while 1060 gives 1 and 1061 gives 2.
  for (const Case& c : {Case{0, 0}, Case{1060, 1}, Case{1061, 2}, Case{1059, 0}}) {
    COpenMaskDlg dlg;
    // Before the dialog runs, -1 means no answer has been given yet.
    EXPECT_EQ(dlg.m_combine, -1);
    ModalAnswer answer;
    if (c.click) answer.sets = {{c.click, "1"}};
    answer.inspect = [&](Dialog& d) {
      EXPECT_EQ(d.windowTitle().toStdString(), "マスクを開く");
      EXPECT_EQ(d.GetItemText(1059), "新規に開く");
      EXPECT_EQ(d.GetItemText(1060), "明るい方を採用");
      EXPECT_EQ(d.GetItemText(1061), "暗い方を採用");
      int checked = 0;
      // Exactly one button of the three is checked, whether or not a click is queued, so the group
      // stays exclusive.
      for (int id : {1059, 1060, 1061}) checked += d.Item<QRadioButton>(id)->isChecked();
      EXPECT_EQ(checked, 1);
      dialog_test::ExpectTextsFit(&d);
      // Only the untouched dialog is captured, so the screenshot shows the opening state.
      if (!c.click) testing_support::MaybeScreenshot(&d, "open_mask_dialog");
    };
    Script::Instance().QueueModal(answer);
    EXPECT_EQ(dlg.DoModal(), platform::IDOK);
    EXPECT_EQ(dlg.m_combine, c.combine) << c.click;
  }
}

TEST(OpenMaskDlg, CancelKeepsNoAnswer) {
  COpenMaskDlg dlg;
  // The queued choice of 1061 is made before Cancel, yet it must not reach m_combine.
  Script::Instance().QueueSet(1061, "1");
  Script::Instance().QueueCancel();
  EXPECT_EQ(dlg.DoModal(), platform::IDCANCEL);
  EXPECT_EQ(dlg.m_combine, -1);
}
