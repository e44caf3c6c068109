// Messages of the running program reach the user as real message boxes
// captioned with the program's name, whichever layer raised them.
#include <gtest/gtest.h>

#include <QMessageBox>
#include <new>

#include "platform/core/Messages.h"
#include "platform/ui/CommandRouter.h"
#include "platform/ui/Script.h"
#include "support/AppFixture.h"
#include "support/GuiSupport.h"

namespace {

class MessageCaption : public testing_support::AppTest {
 protected:
  void SetUp() override {
    AppTest::SetUp();
    platform::Script::Instance().Activate(false);
  }
  void TearDown() override {
    platform::Script::Instance().Activate(true);
    AppTest::TearDown();
  }
};

TEST_F(MessageCaption, TheImageLayersMessagesAndFailedCommandsShowTheProgramsName) {
  testing_support::SeenMessageBox fromImage;
  testing_support::AnswerNextMessageBox(fromImage, "OK");
  platform::ShowMessage("画像を読み込めませんでした。");
  ASSERT_TRUE(fromImage.shown);
  EXPECT_EQ(fromImage.caption, "Zandoria");
  EXPECT_EQ(fromImage.text, "画像を読み込めませんでした。");
  EXPECT_EQ(fromImage.icon, QMessageBox::Warning);

  // A command that runs out of memory ends with the router's message.
  constexpr int kFailing = 39999;
  auto& router = platform::CommandRouter::Instance();
  router.On(kFailing, [] { throw std::bad_alloc(); });
  testing_support::SeenMessageBox fromRouter;
  testing_support::AnswerNextMessageBox(fromRouter, "OK");
  EXPECT_TRUE(router.ExecuteUnchecked(kFailing));
  router.Remove(kFailing);
  ASSERT_TRUE(fromRouter.shown);
  EXPECT_EQ(fromRouter.caption, "Zandoria");
  EXPECT_EQ(fromRouter.text, "メモリが不足しています。");
}

}  // namespace
