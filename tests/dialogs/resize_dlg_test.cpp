// The resize dialog on the offscreen platform over a 640 x 480 current
// picture: the linked size edits, OK offered after a change, the
// interpolation list, the checks on OK and the advice.
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QComboBox>

#include "dialogs/ResizeDlg.h"
#include "dialogs/SizeEdits.h"
#include "platform/ui/CommonDialogs.h"
#include "platform/ui/Script.h"
#include "support/AppFixture.h"
#include "support/GuiSupport.h"

using platform::Dialog;
using platform::Script;

// Fixture for the dialog tests: each test starts with a 640 x 480 pattern image as the document's
// current picture, and the dialog is opened through Open so that a queued scripted answer drives
// it.
class ResizeDlgTest : public testing_support::AppTest {
 protected:
  void SetUp() override {
    AppTest::SetUp();
    // The image is replaced before any dialog is built, so the dialog opens on 640 x 480.
    CLumarcDoc::ResetImage(doc().m_pImage, testing_support::MakePatternImage(640, 480).release());
  }
  // Opens the dialog as the command does, `inspect` looking at it.
  int Open(CResizeDlg& dlg, const std::function<void(CResizeDlg&)>& inspect, bool cancel = false) {
    // The answer must be queued before DoModal, which blocks until the script answers. The script
    // runs inspect while the dialog is shown, then presses Cancel if cancel is set and OK
    // otherwise.
    platform::ModalAnswer answer;
    answer.cancel = cancel;
    answer.inspect = [&](Dialog& d) { inspect(static_cast<CResizeDlg&>(d)); };
    Script::Instance().QueueModal(answer);
    // These are the defaults the command sets before showing the dialog: mode 0 and the current
    // size.
    dlg.m_mode = 0;
    dlg.m_width = 640;
    dlg.m_height = 480;
    return dlg.DoModal();
  }
  static bool OkEnabled(Dialog& d) { return d.GetDlgItem(platform::IDOK)->isEnabled(); }
};

TEST_F(ResizeDlgTest, OpensOnTheCurrentSizeWithBilinearAndOkOff) {
  CResizeDlg dlg;
  Open(
      dlg,
      [](CResizeDlg& d) {
        EXPECT_EQ(d.windowTitle().toStdString(), "拡大・縮小");
        EXPECT_EQ(d.GetItemText(1218), "640");
        EXPECT_EQ(d.GetItemText(1219), "480");
        // Box 1192 links the two sides. It starts checked, so typing one side rewrites the other.
        EXPECT_EQ(d.IsChecked(1192), 1);
        auto* list = d.Item<QComboBox>(1214);
        ASSERT_EQ(list->count(), 2);
        EXPECT_EQ(list->itemText(0).toStdString(), "ニアレストネイバー法");
        EXPECT_EQ(list->itemText(1).toStdString(), "バイリニア法");
        EXPECT_EQ(list->currentIndex(), 1);
        // OK starts disabled, so the script's OK would be refused and these tests answer with
        // Cancel.
        EXPECT_FALSE(OkEnabled(d));
        EXPECT_EQ(d.m_editWidth, 640);
        EXPECT_EQ(d.m_editHeight, 480);
        // OK stays off until an edit changes; the script's OK is refused by the
        // disabled button, so cancel.
      },
      true);
}

TEST_F(ResizeDlgTest, TypingOneSideRewritesTheOther) {
  struct Case {
    int edit;
    const char* typed;
    bool keep;
    const char* width;
    const char* height;
  };
  // With the link on, the other side is the leading number scaled by the picture's ratio and
  // truncated. For example, 100 x 640 / 480 = 133.3 gives 133, and the 12 of "12abc" gives 12 x
  // 480 / 640 = 9.
  const Case cases[] = {
      {1218, "320", true, "320", "240"},
      {1219, "100", true, "133", "100"},  // 100 x 640 / 480
      {1218, "", true, "", "0"},
      {1218, "12abc", true, "12abc", "9"},                  // the leading number
      {1218, "999999999", true, "999999999", "749999999"},  // no overflow
      {1218, "320", false, "320", "480"},
      {1219, "7", false, "640", "7"},
  };
  for (const Case& c : cases) {
    CResizeDlg dlg;
    Open(
        dlg,
        [&](CResizeDlg& d) {
          // Unchecking the link first leaves the other side untouched.
          if (!c.keep) d.ApplyValue(1192, "0");
          EXPECT_FALSE(OkEnabled(d));
          d.ApplyValue(c.edit, c.typed);
          EXPECT_EQ(d.GetItemText(1218), c.width) << c.typed;
          EXPECT_EQ(d.GetItemText(1219), c.height) << c.typed;
          // Any change to an edit enables OK, even when the text is not a number.
          EXPECT_TRUE(OkEnabled(d)) << c.typed;
        },
        true);
  }
}

TEST_F(ResizeDlgTest, OkChecksTheHeightFirstThenTheWidth) {
  struct Case {
    const char* width;
    const char* height;
    const char* message;  // empty: accepted
  };
  // The height is checked before the width. In the first case both sides are bad, and the message
  // reported is the range message for the height of 0.
  const Case cases[] = {
      {"", "0", "1 から 30000 までの整数を入力してください。"},
      {"abc", "480", "整数を入力してください。"},
      {"30001", "480", "1 から 30000 までの整数を入力してください。"},
      {"30000", "30000", ""},
      {"1", "1", ""},
  };
  for (const Case& c : cases) {
    const std::size_t before = Script::Instance().messages().size();
    CResizeDlg dlg;
    const int result = Open(dlg, [&](CResizeDlg& d) {
      d.ApplyValue(1192, "0");
      d.ApplyValue(1218, c.width);
      d.ApplyValue(1219, c.height);
      // Accepted cases return here and let the queued OK close the dialog.
      if (*c.message == '\0') return;
      d.ClickOk();
      // A refused OK keeps the dialog open and posts exactly one message.
      EXPECT_TRUE(d.isVisible()) << c.width << " " << c.height;
      ASSERT_EQ(Script::Instance().messages().size(), before + 1);
      EXPECT_EQ(Script::Instance().messages().back(), c.message);
      // Corrected, the script's OK goes through.
      d.ApplyValue(1218, "10");
      d.ApplyValue(1219, "20");
    });
    EXPECT_EQ(result, platform::IDOK);
    if (*c.message == '\0') {
      EXPECT_EQ(dlg.m_width, std::stoi(c.width));
      EXPECT_EQ(dlg.m_height, std::stoi(c.height));
    } else {
      EXPECT_EQ(dlg.m_width, 10);
      EXPECT_EQ(dlg.m_height, 20);
    }
    // Bilinear, index 1, is kept because the list is never touched.
    EXPECT_EQ(dlg.m_interpolation, 1);
  }
}

TEST_F(ResizeDlgTest, InterpolationAndAdvice) {
  CResizeDlg dlg;
  Open(dlg, [](CResizeDlg& d) {
    const std::size_t before = Script::Instance().messages().size();
    // The advice button only posts a message. It leaves the edits and OK as they were.
    d.ApplyValue(1057, "1");  // the advice button
    ASSERT_EQ(Script::Instance().messages().size(), before + 1);
    EXPECT_EQ(Script::Instance().messages().back().rfind(
                  "「補間アルゴリズム」は「バイリニア法」と「ニアレストネイバー法」の２種類", 0),
              0u);
    EXPECT_EQ(d.GetItemText(1218), "640");
    EXPECT_FALSE(OkEnabled(d)) << "the advice changes nothing";
    // Choosing nearest neighbour and typing 64 gives a height of 48 through the link, and the
    // final OK stores both.
    d.ApplyValue(1214, "0");
    d.ApplyValue(1218, "64");
  });
  EXPECT_EQ(dlg.m_interpolation, 0);
  EXPECT_EQ(dlg.m_width, 64);
  EXPECT_EQ(dlg.m_height, 48);
}

TEST(SizeEdits, LeadingNumberReadsNineCharactersAsAtoiDoes) {
  struct Case {
    const char* text;
    int value;
  };
  const Case cases[] = {
      {"320", 320}, {"", 0}, {"  -12x", -12}, {"+7", 7}, {"abc", 0}, {"0000000001000", 0}, {"1234567891", 123456789},
      {"12 34", 12}};
  // The reading stops after nine characters, so "0000000001000" reads as 0 and "1234567891" as
  // 123456789.
  for (const Case& c : cases) EXPECT_EQ(size_edits::LeadingNumber(c.text), c.value) << c.text;
  // MirroredSide computes value x other / this and truncates toward zero, so -3.75 becomes -3. It
  // works in wide enough arithmetic that 999999999 x 30000 does not overflow.
  EXPECT_EQ(size_edits::MirroredSide(320, 480, 640), "240");
  EXPECT_EQ(size_edits::MirroredSide(-5, 480, 640), "-3");
  EXPECT_EQ(size_edits::MirroredSide(999999999, 30000, 1), "29999999970000");
}

TEST_F(ResizeDlgTest, Screenshot) {
  CResizeDlg dlg;
  Open(dlg, [](CResizeDlg& d) {
    d.ApplyValue(1218, "320");
    // The screenshot is taken only when the support code enables it, and it shows the linked
    // height after 320 is typed.
    testing_support::MaybeScreenshot(&d, "resize_dialog");
  });
}
