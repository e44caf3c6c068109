// The pile, random-tile and brightness-pile commands through the command
// router: each a history step whose picture is the effect method the gloss
// chooses, called with the dialog's answers as the commands form them.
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

using Method = void (CRkImage::*)(int, double, int, int);

struct Command {
  int id;
  const char* text;
  bool tile;       // random tile: the band from slider 1067, the step from 1068
  bool columns;    // progress 0 to width + height
  Method glossOn;  // "光沢あり"
  Method glossOff;
};

using I = CRkImage;
const Command kTwelve[] = {
    {33003, "パイル（左から右へ）", false, false, &I::PileRowsPeakRight, &I::PileRowsPeakLeft},
    {33008, "パイル（右から左へ）", false, false, &I::PileRowsPeakLeft, &I::PileRowsPeakRight},
    {33009, "パイル（上から下へ）", false, true, &I::PileColumnsPeakBottom, &I::PileColumnsPeakTop},
    {33010, "パイル（下から上へ）", false, true, &I::PileColumnsPeakTop, &I::PileColumnsPeakBottom},
    {33011, "ランダムタイル（左から右へ）", true, false, &I::PileRowsPeakRight, &I::PileRowsPeakLeft},
    {33012, "ランダムタイル（右から左へ）", true, false, &I::PileRowsPeakLeft, &I::PileRowsPeakRight},
    {33013, "ランダムタイル（上から下へ）", true, true, &I::PileColumnsPeakBottom, &I::PileColumnsPeakTop},
    {33014, "ランダムタイル（下から上へ）", true, true, &I::PileColumnsPeakTop, &I::PileColumnsPeakBottom},
    {33052, "明るさパイル（左から右へ）", false, false, &I::BrightnessPileRowsPeakRight,
     &I::BrightnessPileRowsPeakLeft},
    {33053, "明るさパイル（右から左へ）", false, false, &I::BrightnessPileRowsPeakLeft,
     &I::BrightnessPileRowsPeakRight},
    {33054, "明るさパイル（上から下へ）", false, true, &I::BrightnessPileColumnsPeakBottom,
     &I::BrightnessPileColumnsPeakTop},
    {33055, "明るさパイル（下から上へ）", false, true, &I::BrightnessPileColumnsPeakTop,
     &I::BrightnessPileColumnsPeakBottom},
};

}  // namespace

class PileCommands : public testing_support::AppTest {
 protected:
  void SetPicture(std::unique_ptr<CRkImage> image) { CLumarcDoc::ResetImage(doc().m_pImage, image.release()); }
  CRkImage& image() { return *doc().m_pImage; }
  QProgressBar* bar() { return frame().BottomBar()->findChild<QProgressBar*>(); }
  void RunWith(int id, int length, int second, int third, bool glossOff) {
    auto& script = Script::Instance();
    script.QueueSet(1066, std::to_string(length));
    script.QueueSet(1067, std::to_string(second));
    script.QueueSet(1068, std::to_string(third));
    if (glossOff) script.QueueSet(1060, "1");
    ASSERT_TRUE(Run(id)) << id;
  }
  // The picture the effect gives when called directly on the same input.
  static std::vector<BYTE> Direct(Method method, int maxRun, double step, int band, int brighten) {
    auto img = testing_support::MakePatternImage(45, 33, 5);
    img->CopyRecordToBackground();
    (img.get()->*method)(maxRun, step, band, brighten);
    return LayerBytes(*img, img->recordPixels);
  }
};

TEST_F(PileCommands, EachCommandAndGlossRunsItsEffectAsAHistoryStep) {
  int step = 0;
  for (const Command& c : kTwelve) {
    for (bool glossOff : {false, true}) {
      SetPicture(testing_support::MakePatternImage(45, 33, 5));
      // Longest run 17, second slider 6, third 33.
      RunWith(c.id, 17, 6, 33, glossOff);
      const double stepValue = static_cast<double>(c.tile ? 33 : 6) * 0.1;
      const int band = c.tile ? 6 : 1;
      EXPECT_EQ(LayerBytes(image(), image().recordPixels),
                Direct(glossOff ? c.glossOff : c.glossOn, 17, stepValue, band, glossOff ? 0 : 1))
          << c.text << (glossOff ? " 光沢なし" : " 光沢あり");
      EXPECT_EQ(doc().m_historyPos, step);
      EXPECT_EQ(frame().GetListItemText(step), c.text);
      EXPECT_TRUE(frame().IsListItemSelected(step));
      EXPECT_EQ(frame().StatusText(), c.text);
      EXPECT_TRUE(fs::exists(doc().GetHistoryFileName(step)));
      EXPECT_EQ(bar()->maximum(), c.columns ? 45 + 33 : 2 * 33) << c.text;
      EXPECT_TRUE(image().IsBackgroundEmpty());
      EXPECT_EQ(g_pView->m_displayMode, 4);
      ++step;
    }
  }
  EXPECT_TRUE(Script::Instance().messages().empty());
}

TEST_F(PileCommands, StepZeroBandsAndRepeatability) {
  // Brightness pile without a ramp: the picture as it was.
  SetPicture(testing_support::MakePatternImage(45, 33, 5));
  const auto original = LayerBytes(image(), image().recordPixels);
  RunWith(33052, 30, 0, 100, false);
  EXPECT_EQ(LayerBytes(image(), image().recordPixels), original);
  // A pile with step 0.0 still paints its runs.
  SetPicture(testing_support::MakePatternImage(45, 33, 5));
  RunWith(33003, 30, 0, 100, false);
  EXPECT_EQ(LayerBytes(image(), image().recordPixels), Direct(&CRkImage::PileRowsPeakRight, 30, 0.0, 1, 1));
  EXPECT_NE(LayerBytes(image(), image().recordPixels), original);
  // Random tiles left to right with the second slider at 10: bands of ten
  // rows share their runs and colours, so the rows of a band are equal.
  SetPicture(testing_support::MakePatternImage(45, 33, 5));
  RunWith(33011, 12, 10, 50, false);
  const std::size_t stride = image().Stride();
  const BYTE* rec = image().recordPixels.get();
  for (int y = 1; y < 10; ++y) EXPECT_TRUE(std::equal(rec, rec + stride, rec + y * stride)) << y;
  EXPECT_FALSE(std::equal(rec, rec + stride, rec + 10 * stride));
  // The same settings give the same picture again.
  const auto first = LayerBytes(image(), image().recordPixels);
  SetPicture(testing_support::MakePatternImage(45, 33, 5));
  RunWith(33011, 12, 10, 50, false);
  EXPECT_EQ(LayerBytes(image(), image().recordPixels), first);
}

TEST_F(PileCommands, CancelChangesNothing) {
  SetPicture(testing_support::MakePatternImage(20, 16));
  const auto before = LayerBytes(image(), image().recordPixels);
  for (const Command& c : kTwelve) {
    Script::Instance().QueueCancel();
    ASSERT_TRUE(Run(c.id));
  }
  EXPECT_EQ(LayerBytes(image(), image().recordPixels), before);
  EXPECT_EQ(doc().m_historyPos, -1);
  EXPECT_EQ(frame().GetListCount(), 0);
}

TEST_F(PileCommands, DialogOpensInTheCommandsMode) {
  SetPicture(testing_support::MakePatternImage(20, 16));
  for (const Command& c : kTwelve) {
    platform::ModalAnswer answer;
    answer.cancel = true;
    answer.inspect = [&](platform::Dialog& d) { EXPECT_EQ(d.windowTitle().toStdString(), c.text); };
    Script::Instance().QueueModal(answer);
    ASSERT_TRUE(Run(c.id));
  }
}
