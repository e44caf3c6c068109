// The history step on its own: what it leaves when an effect fails, and the
// refit of a step that changes the picture's size.
#include <gtest/gtest.h>

#include <QProgressBar>
#include <filesystem>
#include <stdexcept>

#include "commands/HistoryStep.h"
#include "frame/LumarcView.h"
#include "support/AppFixture.h"

namespace fs = std::filesystem;
using testing_support::Bgr;
using testing_support::LayerBytes;

class HistoryStepTest : public testing_support::AppTest {
 protected:
  CRkImage& image() { return *doc().m_pImage; }
  QProgressBar* bar() { return frame().BottomBar()->findChild<QProgressBar*>(); }
};

TEST_F(HistoryStepTest, AnEffectThatFailsLeavesTheHistoryAndThePictureAsTheyWere) {
  CLumarcDoc::ResetImage(doc().m_pImage, testing_support::MakePatternImage(12, 10).release());
  commands::RunHistoryStep(doc(), "一", 20, [](CRkImage& img) { img.FillRecord(200, 100, 50); });
  ASSERT_EQ(doc().m_historyPos, 0);
  const auto shown = LayerBytes(image(), image().recordPixels);
  EXPECT_THROW(commands::RunHistoryStep(doc(), "二", 20,
                                        [](CRkImage& img) {
                                          img.FillRecord(1, 2, 3);  // half done
                                          throw std::runtime_error("effect failed");
                                        }),
               std::runtime_error);
  EXPECT_EQ(doc().m_historyPos, 0);
  EXPECT_EQ(doc().m_historyLast, 0);
  EXPECT_FALSE(fs::exists(doc().GetHistoryFileName(1)));
  EXPECT_EQ(frame().GetListCount(), 1);
  EXPECT_EQ(LayerBytes(image(), image().recordPixels), shown);
  EXPECT_TRUE(image().IsBackgroundEmpty()) << "the scratch background is freed";
  EXPECT_TRUE(frame().IsFrameEnabled());
}

TEST_F(HistoryStepTest, MarkedScratchLayersAreFreedWhenAStepFails) {
  CLumarcDoc::ResetImage(doc().m_pImage, testing_support::MakePatternImage(6, 6).release());
  EXPECT_THROW(
      {
        commands::HistoryStep step(doc());
        step.Begin(12);
        step.MarkScratch(commands::kScratchOver);
        image().CopyRecordToOver();
        throw std::runtime_error("no");
      },
      std::runtime_error);
  EXPECT_TRUE(image().IsOverEmpty());
  EXPECT_TRUE(frame().IsFrameEnabled());
  EXPECT_EQ(doc().m_historyPos, -1);
}

TEST_F(HistoryStepTest, ASizeChangingStepTakesItsRangeFromTheOldSizeAndRefits) {
  CLumarcDoc::ResetImage(doc().m_pImage, testing_support::MakePatternImage(12, 10).release());
  g_pView->m_displayMode = 1;
  commands::RunHistoryStep(
      doc(), "回転", 2 * image().height,
      [](CRkImage& img) {
        img.TakeNewSize(10, 12);
        img.FillRecord(9, 9, 9);
      },
      commands::AfterStep::kRefit);
  EXPECT_EQ(bar()->maximum(), 20);
  EXPECT_EQ(CRkImage::ReadRawWidth(doc().GetHistoryFileName(0)), 10);
  EXPECT_EQ(CRkImage::ReadRawHeight(doc().GetHistoryFileName(0)), 12);
  EXPECT_EQ(g_pView->m_displayMode, 4);
  EXPECT_EQ(frame().GetListItemText(0), "回転");
}
