// The real message boxes (no script): caption, icon, button texts and the
// result of each button, read from the QMessageBox while it is open.
#include <gtest/gtest.h>

#include <QMessageBox>
#include <algorithm>
#include <string>
#include <vector>

#include "platform/ui/CommonDialogs.h"
#include "platform/ui/Script.h"
#include "support/GuiSupport.h"

namespace {

// The test program answers every box through the script; these tests switch
// it off around the real box.
class RealMessageBox : public ::testing::Test {
 protected:
  void SetUp() override { platform::Script::Instance().Activate(false); }
  void TearDown() override { platform::Script::Instance().Activate(true); }
};

std::vector<std::string> Sorted(std::vector<std::string> v) {
  std::sort(v.begin(), v.end());
  return v;
}

TEST_F(RealMessageBox, CarriesTheProgramsNameAndAnswersAsTheOriginal) {
  using namespace platform;
  struct Case {
    unsigned style;
    std::string click;
    int result;
    QMessageBox::Icon icon;
    std::vector<std::string> buttons;
  };
  const std::vector<Case> cases{
      {MB_OK, "OK", IDOK, QMessageBox::Warning, {"OK"}},
      {MB_OK | MB_ICONEXCLAMATION, "OK", IDOK, QMessageBox::Warning, {"OK"}},
      {MB_OK | MB_ICONINFORMATION, "OK", IDOK, QMessageBox::Information, {"OK"}},
      {MB_YESNO | MB_ICONQUESTION, "はい(&Y)", IDYES, QMessageBox::Question, {"はい(&Y)", "いいえ(&N)"}},
      {MB_YESNO | MB_ICONQUESTION, "いいえ(&N)", IDNO, QMessageBox::Question, {"はい(&Y)", "いいえ(&N)"}},
      {MB_OKCANCEL | MB_ICONQUESTION, "OK", IDOK, QMessageBox::Question, {"OK", "キャンセル"}},
      {MB_OKCANCEL | MB_ICONQUESTION, "キャンセル", IDCANCEL, QMessageBox::Question, {"OK", "キャンセル"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE("style " + std::to_string(c.style) + ", clicking " + c.click);
    testing_support::SeenMessageBox seen;
    testing_support::AnswerNextMessageBox(seen, c.click);
    EXPECT_EQ(MessageBox("本文\n二行目", c.style), c.result);
    ASSERT_TRUE(seen.shown);
    EXPECT_EQ(seen.caption, "Zandoria");
    EXPECT_EQ(seen.text, "本文\n二行目");
    EXPECT_EQ(seen.icon, c.icon);
    EXPECT_EQ(Sorted(seen.buttons), Sorted(c.buttons));
  }
}

}  // namespace
