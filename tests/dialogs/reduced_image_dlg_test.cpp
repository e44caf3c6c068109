// The reduced-image dialog: caption by mode, the divisor slider from 2 to 30
// echoed as "N分の１", its answer after OK.
#include <gtest/gtest.h>

#include "dialogs/DialogTestUtil.h"
#include "dialogs/ReducedImageDlg.h"
#include "dialogs/TextFit.h"
#include "platform/ui/CommonDialogs.h"
#include "platform/ui/Controls.h"
#include "platform/ui/Script.h"
#include "support/GuiSupport.h"

using platform::Dialog;
using platform::ModalAnswer;
using platform::Script;

TEST(ReducedImageDlg, CaptionByModeAndTheDivisorEcho) {
  struct Case {
    int mode;
    const char* caption;
  };
  // 3 is the kaleidoscope's own caption; an unknown mode keeps the template's.
  const Case cases[] = {{1, "縮小画像（織り込む）"}, {2, "縮小画像（半透明）"}, {3, "縮小画像（万華鏡）"}, {0, "縮小画像"}};
  for (const Case& c : cases) {
    CReducedImageDlg dlg;
    dlg.m_mode = c.mode;
    ModalAnswer answer;
    answer.inspect = [&](Dialog& d) {
      EXPECT_EQ(d.windowTitle().toStdString(), c.caption);
      auto* slider = d.Item<platform::SliderCtrl>(1066);
      EXPECT_EQ(slider->minimum(), 2);
      EXPECT_EQ(slider->maximum(), 30);
      // Before any change the slider sits at 10.
      EXPECT_EQ(d.GetItemText(1055), "10分の１");
      for (int n : {2, 17, 30}) {
        d.ApplyValue(1066, std::to_string(n));
        EXPECT_EQ(d.GetItemText(1055), std::to_string(n) + "分の１");
      }
      // Values outside 2 to 30 are clamped, so 1 shows as 2 and 31 as 30.
      d.ApplyValue(1066, "1");
      EXPECT_EQ(d.GetItemText(1055), "2分の１");
      d.ApplyValue(1066, "31");
      EXPECT_EQ(d.GetItemText(1055), "30分の１");
    };
    Script::Instance().QueueModal(answer);
    EXPECT_EQ(dlg.DoModal(), platform::IDOK);
    // The last value applied was 31, clamped to 30, and that is what OK returns.
    EXPECT_EQ(dlg.m_slider1, 30) << c.mode;
  }
}

TEST(ReducedImageDlg, OkAtOnceGivesTenAndCancelNothing) {
  CReducedImageDlg ok;
  ok.m_mode = 1;
  // An empty answer closes with OK at once, leaving the starting value of 10.
  Script::Instance().QueueModal({});
  EXPECT_EQ(ok.DoModal(), platform::IDOK);
  EXPECT_EQ(ok.m_slider1, 10);
  CReducedImageDlg cancelled;
  Script::Instance().QueueSet(1066, "4");
  Script::Instance().QueueCancel();
  EXPECT_EQ(cancelled.DoModal(), platform::IDCANCEL);
  // Cancel discards the 4 set on the slider, and m_slider1 stays 0.
  EXPECT_EQ(cancelled.m_slider1, 0);
}

TEST(ReducedImageDlg, Screenshot) {
  CReducedImageDlg dlg;
  dlg.m_mode = 1;
  ModalAnswer answer;
  answer.sets = {{1066, "12"}};
  answer.inspect = [](Dialog& d) {
    // Checks that every control's text fits its box with the slider set to 12.
    dialog_test::ExpectTextsFit(&d);
    testing_support::MaybeScreenshot(&d, "reduced_image_dialog");
  };
  Script::Instance().QueueModal(answer);
  dlg.DoModal();
}
