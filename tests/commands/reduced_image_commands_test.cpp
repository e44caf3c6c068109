// The reduced-image commands through the command router: the divisor from
// the dialog reaches the tiling unchanged, one history step each.
#include <gtest/gtest.h>

#include <QProgressBar>
#include <filesystem>
#include <string>

#include "frame/LumarcView.h"
#include "platform/ui/Script.h"
#include "support/AppFixture.h"

namespace fs = std::filesystem;
using platform::Script;
using testing_support::LayerBytes;

namespace {

// One reduced-image command: text is its history item and status line, caption the dialog title it
// must open with, effect the method the divisor goes to.
struct Command {
  int id;
  const char* text;
  const char* caption;
  void (CRkImage::*effect)(int);
};
const Command kThree[] = {
    {33056, "縮小画像（織り込む）", "縮小画像（織り込む）", &CRkImage::ThumbnailWoven},
    {33057, "縮小画像（半透明）", "縮小画像（半透明）", &CRkImage::ThumbnailTranslucent},
    {33058, "縮小画像（万華鏡）", "縮小画像（万華鏡）", &CRkImage::ThumbnailKaleidoscope},
};

}  // namespace

class ReducedImageCommands : public testing_support::AppTest {
 protected:
  void SetPicture(std::unique_ptr<CRkImage> image) { CLumarcDoc::ResetImage(doc().m_pImage, image.release()); }
  CRkImage& image() { return *doc().m_pImage; }
};

// Three divisors per command, nine steps in all, numbered 0 to 8 across the commands since the
// history keeps growing.
TEST_F(ReducedImageCommands, TheDivisorReachesTheTilingUnchanged) {
  int step = 0;
  for (const Command& c : kThree) {
    for (int n : {2, 10, 30}) {
      SetPicture(testing_support::MakePatternImage(64, 48, 9));
      platform::ModalAnswer answer;
      // For 10 nothing is set, so the dialog's starting divisor must be 10 for the pixels to
      // match.
      if (n != 10) answer.sets = {{1066, std::to_string(n)}};
      answer.inspect = [&](platform::Dialog& d) { EXPECT_EQ(d.windowTitle().toStdString(), c.caption); };
      Script::Instance().QueueModal(answer);
      ASSERT_TRUE(Run(c.id));
      auto direct = testing_support::MakePatternImage(64, 48, 9);
      // The direct run copies the record to the background first, as the command's step does.
      direct->CopyRecordToBackground();
      (direct.get()->*c.effect)(n);
      EXPECT_EQ(LayerBytes(image(), image().recordPixels), LayerBytes(*direct, direct->recordPixels))
          << c.text << " " << n;
      EXPECT_EQ(image().width, 64);
      EXPECT_EQ(image().height, 48);
      EXPECT_EQ(doc().m_historyPos, step);
      EXPECT_EQ(frame().GetListItemText(step), c.text);
      EXPECT_EQ(frame().StatusText(), c.text);
      EXPECT_TRUE(fs::exists(doc().GetHistoryFileName(step)));
      // Progress runs to twice the height, 2 x 48 = 96, whatever the divisor.
      EXPECT_EQ(frame().BottomBar()->findChild<QProgressBar*>()->maximum(), 96);
      EXPECT_TRUE(image().IsBackgroundEmpty());
      ++step;
    }
  }
}

TEST_F(ReducedImageCommands, NoPictureNoDialogAndCancelChangesNothing) {
  // Sent regardless of the update rule: no dialog opens (none is answered).
  for (const Command& c : kThree) {
    EXPECT_FALSE(Enabled(c.id));
    // ExecuteUnchecked skips the disabled check; it still reports the command handled while the
    // history stays at -1.
    EXPECT_TRUE(platform::CommandRouter::Instance().ExecuteUnchecked(c.id));
  }
  EXPECT_EQ(doc().m_historyPos, -1);
  SetPicture(testing_support::MakePatternImage(30, 20));
  const auto before = LayerBytes(image(), image().recordPixels);
  for (const Command& c : kThree) {
    // With a picture, a cancelled dialog leaves pixels, history, list and snapshot file untouched.
    Script::Instance().QueueCancel();
    ASSERT_TRUE(Run(c.id));
  }
  EXPECT_EQ(LayerBytes(image(), image().recordPixels), before);
  EXPECT_EQ(doc().m_historyPos, -1);
  EXPECT_EQ(frame().GetListCount(), 0);
  EXPECT_FALSE(fs::exists(doc().GetHistoryFileName(0)));
}
