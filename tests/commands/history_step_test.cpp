// The history step on its own: what it leaves when an effect fails, when its
// snapshot cannot be written or a termination request ends the write, and
// the refit of a step that changes the picture's size.
#include <gtest/gtest.h>

#include <QProgressBar>
#include <filesystem>
#include <functional>
#include <optional>
#include <stdexcept>

#include "commands/HistoryStep.h"
#include "frame/LumarcView.h"
#include "platform/core/Termination.h"
#include "support/AllocationProbe.h"
#include "support/AppFixture.h"
#include "support/CodecFixtures.h"
#include "support/ForwardingFrame.h"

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

namespace {

// Raises the termination request as the given pump hands events on (the
// snapshot's write hands them on once per row); 0: never.
class TerminatingFrame : public testing_support::ForwardingFrame {
 public:
  TerminatingFrame(CMainFrame& f, int at) : ForwardingFrame(f), at_(at) {}
  void PumpEvents() override {
    if (++pumps == at_) platform::RequestTermination();
  }
  int pumps = 0;

 private:
  int at_;
};

}  // namespace

TEST_F(HistoryStepTest, ATerminationRequestDuringTheSnapshotLeavesTheStepUnrecordedAndSaysNothing) {
  CLumarcDoc::ResetImage(doc().m_pImage, testing_support::MakePatternImage(4, 150).release());
  commands::RunHistoryStep(doc(), "一", 300, [](CRkImage&) {});
  ASSERT_EQ(doc().m_historyPos, 0);
  const auto paint = [](CRkImage& img) {
    for (std::size_t i = 0; i < img.LayerSize(); ++i) img.recordPixels[i] = static_cast<BYTE>(i * 7);
  };
  auto painted = testing_support::MakePatternImage(4, 150);
  paint(*painted);
  const auto result = LayerBytes(*painted, painted->recordPixels);
  struct Case {
    int raisedAt;  // the row whose events raise it; 0: before the write, as the effect ends
    int rows;      // rows written before the write sees it
  };
  // The write looks every 64 rows; a request after its last look comes too
  // late to stop it (the last case: the step is recorded).
  for (const Case c : {Case{0, 0}, Case{1, 64}, Case{64, 64}, Case{65, 128}, Case{140, 150}}) {
    SCOPED_TRACE(c.raisedAt);
    platform::Script::Instance().Reset();
    platform::ClearTerminationRequest();
    if (c.raisedAt == 0) platform::RequestTermination();
    TerminatingFrame rows(frame(), c.raisedAt);
    {
      platform::ScopedFrame scope(&rows);
      commands::RunHistoryStep(doc(), "二", 300, paint);
    }
    EXPECT_EQ(rows.pumps, c.rows);
    const bool whole = c.rows == 150;
    EXPECT_EQ(doc().m_historyPos, whole ? 1 : 0);
    EXPECT_EQ(doc().m_historyLast, whole ? 1 : 0);
    EXPECT_EQ(fs::exists(doc().GetHistoryFileName(1)), whole) << "nothing of a snapshot cut short";
    EXPECT_EQ(frame().GetListCount(), whole ? 2 : 1);
    EXPECT_EQ(platform::Script::Instance().messages(), std::vector<std::string>{});
    // The program is ending: the picture stays the effect's whole result
    // rather than wait for the earlier snapshot to be read back.
    EXPECT_EQ(LayerBytes(image(), image().recordPixels), result);
    EXPECT_TRUE(image().IsBackgroundEmpty());
    EXPECT_TRUE(frame().IsFrameEnabled());
  }
  platform::ClearTerminationRequest();
}

TEST_F(HistoryStepTest, APictureThatCannotBeBroughtBackSaysWhy) {
  // The step's snapshot cannot be written (a folder holds its name), so the
  // step brings back the picture of the current position; what keeps that
  // from being read is said after the save's message, and memory is never
  // taken for a missing file.
  CLumarcDoc::ResetImage(doc().m_pImage, testing_support::MakePatternImage(37, 29).release());
  commands::RunHistoryStep(doc(), "一", 58, [](CRkImage&) {});
  ASSERT_EQ(doc().m_historyPos, 0);
  const std::string current = doc().GetHistoryFileName(0);
  const auto snapshot = testing_support::ReadBytes(current);
  const std::string memory = "メモリが不足しています。";
  const std::string open = "ファイルを開けませんでした。";
  const std::string save = "ファイルを保存できませんでした。";
  struct Case {
    const char* what;
    std::function<void()> spoil;
    bool shortOfMemory;
    std::vector<std::string> said;
  };
  const Case cases[] = {
      {"read back", [] {}, false, {save}},
      {"missing", [&] { fs::remove(current); }, false, {save, open}},
      {"cut short", [&] { testing_support::WriteBytes(current, {37, 0, 0, 0, 29, 0, 0, 0, 1}); }, false, {save, open}},
      {"memory short", [] {}, true, {save, memory}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    platform::Script::Instance().Reset();
    testing_support::WriteBytes(current, snapshot);
    c.spoil();
    fs::create_directory(doc().GetHistoryFileName(1));
    {
      commands::HistoryStep step(doc());
      step.Begin(58);
      image().FillRecord(1, 2, 3);
      // The picture read back, however often it is asked for.
      std::optional<alloc_probe::FailSize> failing;
      if (c.shortOfMemory) failing.emplace(CRkImage::StrideOf(37) * 29, 0, 1 << 20);
      EXPECT_FALSE(step.Record("二"));
      EXPECT_EQ(failing && failing->Refused() >= 1, c.shortOfMemory);
    }
    EXPECT_EQ(platform::Script::Instance().messages(), c.said);
    EXPECT_EQ(doc().m_historyPos, 0);
    EXPECT_EQ(frame().GetListCount(), 1);
    EXPECT_TRUE(frame().IsFrameEnabled());
    const auto shown = LayerBytes(image(), image().recordPixels);
    if (c.said.size() == 1) {
      EXPECT_EQ(shown, std::vector<BYTE>(snapshot.begin() + 8, snapshot.end()));
    } else {
      EXPECT_EQ(image().width, 37) << "the picture as the step left it, whole";
      EXPECT_EQ(shown[0], 3);
    }
    fs::remove(doc().GetHistoryFileName(1));
  }
}
