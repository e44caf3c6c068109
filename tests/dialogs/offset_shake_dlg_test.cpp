// The offset shake dialog: ranges and starting offsets from the picture's
// size, signed echoes, no preview.
#include <gtest/gtest.h>

#include "dialogs/OffsetShakeDlg.h"
#include "platform/ui/CommonDialogs.h"
#include "platform/ui/Controls.h"
#include "platform/ui/Script.h"
#include "support/GuiSupport.h"
#include "support/TestSupport.h"

using platform::Dialog;
using platform::ModalAnswer;
using platform::Script;

// The expected values match half the width and height for the slider ranges and a tenth for the
// starting offsets, both in integer division: the 7 x 39 picture gives ranges 3 and 19 and starts
// 0 and 3, and the 1 x 1 picture gives zero throughout.
TEST(OffsetShakeDlg, RangesAndStartsFollowThePictureSize) {
  struct Case {
    int w, h;
    int rangeX, rangeY, startX, startY;
  };
  // Each row lists the width, the height, the horizontal and vertical range, and the horizontal
  // and vertical starting offset.
  const Case cases[] = {
      {640, 480, 320, 240, 64, 48},
      {1, 1, 0, 0, 0, 0},
      {7, 39, 3, 19, 0, 3},
  };
  for (const Case& c : cases) {
    auto img = testing_support::MakePatternImage(c.w, c.h);
    COffsetShakeDlg dlg;
    dlg.SetSource(img.get());
    ModalAnswer answer;
    answer.inspect = [&](Dialog& d) {
      EXPECT_EQ(d.windowTitle().toStdString(), "ぶれ");
      auto* x = d.Item<platform::SliderCtrl>(1066);
      auto* y = d.Item<platform::SliderCtrl>(1067);
      // Each slider runs symmetrically about zero, so an offset can shake the picture either way.
      EXPECT_EQ(x->minimum(), -c.rangeX);
      EXPECT_EQ(x->maximum(), c.rangeX);
      EXPECT_EQ(y->minimum(), -c.rangeY);
      EXPECT_EQ(y->maximum(), c.rangeY);
      // The edits 1055 and 1056 echo the starting offsets before anything is touched.
      EXPECT_EQ(d.GetItemText(1055), std::to_string(c.startX));
      EXPECT_EQ(d.GetItemText(1056), std::to_string(c.startY));
      // Items 1196 and 1198 stay hidden because this dialog has no preview.
      EXPECT_FALSE(d.GetDlgItem(1196)->isVisible());
      EXPECT_FALSE(d.GetDlgItem(1198)->isVisible());
    };
    // The answer is queued before DoModal, so the script can inspect the dialog while it is open
    // and then press OK.
    Script::Instance().QueueModal(answer);
    EXPECT_EQ(dlg.DoModal(), platform::IDOK);
    // OK with nothing changed carries the starting offsets into the members, and the streamed size
    // names the failing case.
    EXPECT_EQ(dlg.m_offsetX, c.startX) << c.w;
    EXPECT_EQ(dlg.m_offsetY, c.startY) << c.h;
  }
}

TEST(OffsetShakeDlg, NegativeOffsetsEchoWithTheirSign) {
  auto img = testing_support::MakePatternImage(640, 480);
  COffsetShakeDlg dlg;
  dlg.SetSource(img.get());
  ModalAnswer answer;
  // With a 480-high picture, -300 lies below the vertical range of -240 to 240.
  answer.sets = {{1066, "-17"}, {1067, "-300"}};
  answer.inspect = [&](Dialog& d) {
    EXPECT_EQ(d.GetItemText(1055), "-17");
    // The echo shows the clamped position rather than the typed value, and it keeps the minus
    // sign.
    EXPECT_EQ(d.GetItemText(1056), "-240") << "kept inside the range";
    testing_support::MaybeScreenshot(&d, "offset_shake_dialog");
  };
  Script::Instance().QueueModal(answer);
  EXPECT_EQ(dlg.DoModal(), platform::IDOK);
  EXPECT_EQ(dlg.m_offsetX, -17);
  EXPECT_EQ(dlg.m_offsetY, -240);
}
