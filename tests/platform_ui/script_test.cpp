/*
 * Exercises the Script singleton that stands in for the user at dialogs: queued answers (No,
 * files, cancels, sets, colours) are taken in order, an unqueued question gets a default answer or
 * is recorded as a failure, and filter strings of the form label|pattern|| are converted for Qt.
 * Every test shares the one instance, so each here leaves its queue empty or calls Reset.
 */
#include <gtest/gtest.h>

#include "platform/ui/CommonDialogs.h"
#include "platform/ui/Script.h"

using platform::Script;

TEST(Script, MessageBoxesAreRecordedAndQuestionsAnsweredYesUnlessNo) {
  Script& s = Script::Instance();
  EXPECT_EQ(platform::MessageBox("一"), platform::IDOK);
  EXPECT_EQ(platform::MessageBox("二", platform::MB_YESNO), platform::IDYES);
  s.QueueNo();
  EXPECT_EQ(platform::MessageBox("三", platform::MB_YESNO), platform::IDNO);
  EXPECT_EQ(s.messages(), (std::vector<std::string>{"一", "二", "三"}));
}

TEST(Script, FileAnswersComeInOrderAndCancelGoesToTheFirstDialog) {
  Script& s = Script::Instance();
  s.QueueFile("/tmp/a.jpg");
  s.QueueCancel();
  s.QueueFile("/tmp/b.jpg");
  EXPECT_EQ(platform::GetOpenFileName("x|*.jpg||"), std::optional<std::string>("/tmp/a.jpg"));
  EXPECT_EQ(platform::GetOpenFileName("x|*.jpg||"), std::nullopt);  // the cancel
  EXPECT_EQ(platform::GetOpenFileName("x|*.jpg||"), std::optional<std::string>("/tmp/b.jpg"));
  EXPECT_TRUE(s.Unused().empty());
}

TEST(Script, AnUnansweredDialogIsAFailure) {
  Script& s = Script::Instance();
  EXPECT_EQ(platform::BrowseForFolder("t"), std::nullopt);
  ASSERT_EQ(s.failures().size(), 1u);
  // Clears the recorded failure so later tests on the shared instance start without it.
  s.Reset();
}

TEST(Script, ConsecutiveSetsFormOneModalAnswer) {
  Script& s = Script::Instance();
  s.QueueSet(1, "a");
  s.QueueSet(2, "b");
  s.QueueCancel();
  s.QueueSet(3, "c");
  platform::ModalAnswer a;
  // The cancel closes the answer begun by sets 1 and 2, which stay in a; set 3 then forms the next
  // answer alone.
  EXPECT_EQ(s.TakeModal(a), Script::Take::kCancel);
  EXPECT_EQ(a.sets.size(), 2u);
  EXPECT_EQ(s.TakeModal(a), Script::Take::kAnswer);
  ASSERT_EQ(a.sets.size(), 1u);
  EXPECT_EQ(a.sets[0].first, 3);
}

TEST(Script, FilterStringsBecomeQtNameFilters) {
  EXPECT_EQ(platform::QtNameFilters("Jpegファイル(*.jpg,*.jpeg)|*.jp*g||"), "Jpegファイル(*.jpg,*.jpeg) (*.jp*g)");
  // Each label and pattern become "label (pattern)", pairs are joined with ";;", and a ";" between
  // patterns becomes a space.
  EXPECT_EQ(platform::QtNameFilters("a|*.bmp|b|*.jpg;*.jpeg||"), "a (*.bmp);;b (*.jpg *.jpeg)");
}

TEST(Script, ColourDialogsTakeColoursOrACancel) {
  Script& s = Script::Instance();
  s.QueueColor(0x102030);
  s.QueueColorCancel();
  EXPECT_EQ(platform::ChooseColor(0), std::optional<COLORREF>(RGB(0x10, 0x20, 0x30)));
  EXPECT_EQ(platform::ChooseColor(0), std::nullopt);
  EXPECT_TRUE(s.failures().empty());
}
