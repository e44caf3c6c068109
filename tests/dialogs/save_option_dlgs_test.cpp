/*
 * Drives the JPEG, TIFF and PNG save-option dialogs on the scripted platform. Each test queues its
 * answers on Script before calling DoModal: a modal answer with an inspect step, widget sets, or a
 * cancel. The queued items run once the dialog is open. The checks then read the result members
 * that DoModal leaves, the edit that echoes the quality slider, and the template's size in dialog
 * units.
 */
#include <gtest/gtest.h>

#include <QLineEdit>

#include "dialogs/SaveOptionDlgs.h"
#include "platform/ui/CommonDialogs.h"
#include "platform/ui/Controls.h"
#include "platform/ui/Script.h"
#include "support/GuiSupport.h"

using platform::Dialog;
using platform::ModalAnswer;
using platform::Script;

TEST(JpegSaveDlg, OpensAt75AndTheEditFollowsTheSlider) {
  ModalAnswer answer;
  std::vector<std::string> seen;
  answer.inspect = [&](Dialog& d) {
    testing_support::MaybeScreenshot(&d, "jpeg_save_dialog");
    seen.push_back(d.GetItemText(1055));
    // The slider opens at 75, and the echo read just above already shows "75".
    EXPECT_EQ(d.GetSliderPos(1066), 75);
    // The slider is set directly, not through ApplyValue, so the edit 1055 must follow the
    // slider's own value change.
    d.Item<platform::SliderCtrl>(1066)->setValue(40);  // as a drag would
    seen.push_back(d.GetItemText(1055));
  };
  Script::Instance().QueueModal(answer);
  CJpegSaveDlg dlg;
  EXPECT_EQ(dlg.DoModal(), platform::IDOK);
  EXPECT_EQ(seen, (std::vector<std::string>{"75", "40"}));
  EXPECT_EQ(dlg.m_quality, 40);
  // m_progressive stays 0 because check box 1192 was never touched.
  EXPECT_EQ(dlg.m_progressive, 0);
}

TEST(JpegSaveDlg, SetsApplyThroughTheWidgets) {
  Script::Instance().QueueSet(1066, "90");
  Script::Instance().QueueSet(1192, "1");
  CJpegSaveDlg dlg;
  EXPECT_EQ(dlg.DoModal(), platform::IDOK);
  EXPECT_EQ(dlg.m_quality, 90);
  EXPECT_EQ(dlg.m_progressive, 1);
}

TEST(JpegSaveDlg, CancelKeepsTheMembers) {
  Script::Instance().QueueSet(1066, "10");
  Script::Instance().QueueCancel();
  CJpegSaveDlg dlg;
  // The queued set of 10 is discarded with the Cancel, so m_quality keeps its constructed 0.
  EXPECT_EQ(dlg.DoModal(), platform::IDCANCEL);
  EXPECT_EQ(dlg.m_quality, 0);
}

TEST(TiffSaveDlg, NoRadioCheckedGivesMinusOne) {
  struct Case {
    std::vector<std::pair<int, std::string>> sets;
    int expected;
  };
  // When both radios are set in turn, the later one, 1060, ends checked, so the result is 1.
  const Case cases[] = {{{}, -1}, {{{1059, "1"}}, 0}, {{{1060, "1"}}, 1}, {{{1059, "1"}, {1060, "1"}}, 1}};
  for (const Case& c : cases) {
    ModalAnswer a;
    a.sets = c.sets;
    Script::Instance().QueueModal(a);
    CTiffSaveDlg dlg;
    EXPECT_EQ(dlg.DoModal(), platform::IDOK);
    EXPECT_EQ(dlg.m_compression, c.expected);
  }
}

TEST(PngSaveDlg, InterlaceFollowsTheCheckBox) {
  Script::Instance().QueueSet(1192, "1");
  CPngSaveDlg dlg;
  ASSERT_EQ(dlg.DoModal(), platform::IDOK);
  EXPECT_EQ(dlg.m_interlace, 1);
}

TEST(Dialog, TemplateGeometryIsInDialogUnits) {
  CJpegSaveDlg dlg;
  // One unit is 1.5 pixels each way here: 110 x 1.5 = 165, and 195 x 1.5 = 292.5 is kept as 292.
  EXPECT_EQ(dlg.size(), QSize(292, 165));  // 195 x 110 units
  EXPECT_EQ(dlg.ItemRect(1066), QRect(51, 48, 145, 21));
}
