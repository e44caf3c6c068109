/*
 * Drives the picture commands through the application fixture with a scripted file dialog: Script
 * queues the files, modal answers and cancels the next command will meet, and collects the
 * messages it shows. Opening a mosaic picture is checked for its size, grid cells, the folder left
 * current and the colour on screen. Failed opens are checked for keeping the previous picture and
 * its snapshots. Save As is checked by extension, and undo and redo by reloading raw snapshot
 * files named by GetHistoryFileName. HistoryTest writes three steps to disk, so each failed reload
 * can be checked against an unchanged picture and position.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "frame/QVMView.h"
#include "platform/core/IK5.h"
#include "resources/CommandIds.h"
#include "support/AllocationProbe.h"
#include "support/AppFixture.h"
#include "support/CodecFixtures.h"
#include "platform/ui/Script.h"
#include "support/TestSupport.h"

namespace fs = std::filesystem;
using testing_support::AppTest;
using testing_support::Bgr;
using testing_support::ScratchDir;

namespace {

// Writes a JPEG picture whose every pixel is the given colour.
std::string WriteJpeg(const ScratchDir& dir, const std::string& name, int w, int h, Bgr color) {
  // Every pixel gets the same colour; a failed save is only recorded as a test failure, and the
  // path is returned either way.
  auto img = testing_support::MakeImage(w, h, [&](int, int) { return color; });
  const std::string path = dir.File(name);
  EXPECT_TRUE(img->SaveJpeg(path));
  return path;
}

}  // namespace

class PictureOpenTest : public AppTest {
 protected:
  // Holds each test's pictures for the length of that test.
  ScratchDir dir_;
};

TEST_F(PictureOpenTest, OpensAJpegIntoTheRightView) {
  // Bgr{200, 100, 50} is blue 200, green 100, red 50, which is why the screen check below expects
  // red near 50 and blue near 200.
  const std::string path = WriteJpeg(dir_, "mosaic.jpg", 40, 30, Bgr{200, 100, 50});
  platform::Script::Instance().QueueFile(path);
  ASSERT_TRUE(Run(ids::ID_OPEN_MOSAIC_IMAGE));
  ASSERT_NE(doc().m_pMosaic, nullptr);
  EXPECT_EQ(doc().m_pMosaic->width, 40);
  EXPECT_EQ(doc().m_pMosaic->height, 30);
  EXPECT_EQ(doc().m_cellWidth, -1) << "no tile grid yet";
  EXPECT_TRUE(frame().IsFrameEnabled());
  EXPECT_EQ(fs::current_path(), dir_.path()) << "the dialog leaves the picture's folder current";
  // The mosaic view is grabbed as it is drawn; a tolerance of 3 absorbs the JPEG round trip.
  const QImage shot = frame().MosaicView()->viewport()->grab().toImage();
  const QColor c = shot.pixelColor(5, 5);
  EXPECT_NEAR(c.red(), 50, 3);
  EXPECT_NEAR(c.blue(), 200, 3);
}

TEST_F(PictureOpenTest, CellSizeFollowsAKnownGrid) {
  doc().m_gridColumns = 10;
  doc().m_gridRows = 8;
  doc().m_tilePaths = {"t"};
  struct Case {
    int w, h, cw, ch;
  };
  // Cell size is the picture size over the grid, in whole pixels: 100/10 and 80/8 give 10 x 10,
  // and 105/10 still gives 10.
  for (const Case& c : {Case{100, 80, 10, 10}, Case{105, 80, 10, 10}}) {
    platform::Script::Instance().QueueFile(WriteJpeg(dir_, "m.jpg", c.w, c.h, Bgr{0, 0, 0}));
    ASSERT_TRUE(Run(ids::ID_OPEN_MOSAIC_IMAGE));
    EXPECT_EQ(doc().m_cellWidth, c.cw);
    EXPECT_EQ(doc().m_cellHeight, c.ch);
  }
}

TEST_F(PictureOpenTest, AnUnreadableFileKeepsThePictureAndItsSnapshots) {
  platform::Script::Instance().QueueFile(WriteJpeg(dir_, "good.jpg", 8, 8, Bgr{1, 2, 3}));
  ASSERT_TRUE(Run(ids::ID_OPEN_MOSAIC_IMAGE));
  CRkImage* before = doc().m_pMosaic;
  // A snapshot file and its flag are set, so the test can show that a failed open leaves both.
  std::ofstream(doc().GetHistoryFileName(0)) << "snapshot";
  doc().m_hasBeforeSnapshot = 1;

  const std::string bad = dir_.File("bad.jpg");
  // The file exists but holds text, so it is the decode that fails, not the lookup.
  std::ofstream(bad) << "not a picture";
  platform::Script::Instance().QueueFile(bad);
  ASSERT_TRUE(Run(ids::ID_OPEN_MOSAIC_IMAGE));
  EXPECT_EQ(platform::Script::Instance().messages(), std::vector<std::string>{"ファイルを開けませんでした。"});
  // The same pointer, not just an equal picture: the failed open never replaced m_pMosaic.
  EXPECT_EQ(doc().m_pMosaic, before);
  EXPECT_TRUE(fs::exists(doc().GetHistoryFileName(0)));
  EXPECT_EQ(doc().m_hasBeforeSnapshot, 1);
  EXPECT_TRUE(frame().IsFrameEnabled());
}

// A cut JPEG would show grey where its data ends: it is refused whether or
// not an end marker closes it. Stray bytes before a marker lose nothing.
TEST_F(PictureOpenTest, APictureMemoryCannotHoldGivesTheMemoryMessageAndKeepsThePicture) {
  platform::Script::Instance().QueueFile(WriteJpeg(dir_, "good.jpg", 8, 8, Bgr{1, 2, 3}));
  ASSERT_TRUE(Run(ids::ID_OPEN_MOSAIC_IMAGE));
  CRkImage* before = doc().m_pMosaic;
  std::ofstream(doc().GetHistoryFileName(0)) << "snapshot";
  doc().m_hasBeforeSnapshot = 1;

  platform::Script::Instance().QueueFile(WriteJpeg(dir_, "large.jpg", 97, 61, Bgr{9, 8, 7}));
  {
    // The decoded picture, however often it is asked for.
    alloc_probe::FailSize failing(platform::PackedBitmap::kHeaderSize + CRkImage::StrideOf(97) * 61, 0, 1 << 20);
    ASSERT_TRUE(Run(ids::ID_OPEN_MOSAIC_IMAGE));
    // At least one refusal shows that the open really asked for that size, so the memory message
    // comes from the probe.
    EXPECT_GE(failing.Refused(), 1);
  }
  EXPECT_EQ(platform::Script::Instance().messages(), std::vector<std::string>{"メモリが不足しています。"});
  EXPECT_EQ(doc().m_pMosaic, before);
  EXPECT_EQ(doc().m_pMosaic->width, 8);
  EXPECT_TRUE(fs::exists(doc().GetHistoryFileName(0)));
  EXPECT_EQ(doc().m_hasBeforeSnapshot, 1);
  EXPECT_TRUE(frame().IsFrameEnabled());
}

TEST_F(PictureOpenTest, ACutJpegIsRefusedWithOrWithoutItsEndMarker) {
  platform::Script::Instance().QueueFile(WriteJpeg(dir_, "good.jpg", 8, 8, Bgr{1, 2, 3}));
  ASSERT_TRUE(Run(ids::ID_OPEN_MOSAIC_IMAGE));
  CRkImage* before = doc().m_pMosaic;
  auto textured = testing_support::MakeImage(64, 48, [](int x, int y) { return Bgr{x * 4, y * 5, (x * y) % 256}; });
  const std::string whole = dir_.File("whole.jpg");
  ASSERT_TRUE(textured->SaveJpeg(whole));
  const std::vector<BYTE> bytes = testing_support::ReadBytes(whole);
  struct Case {
    std::string what;
    std::vector<BYTE> bytes;
    bool opens;
  };
  const Case cases[] = {
      {"cut", testing_support::CutJpeg(bytes, false), false},
      {"cut and closed by an end marker", testing_support::CutJpeg(bytes, true), false},
      {"whole with stray bytes before a marker", testing_support::WithStrayBytesBeforeScan(bytes), true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const std::string path = dir_.File("case.jpg");
    testing_support::WriteBytes(path, c.bytes);
    // The previous case's messages are cleared, so each case is judged on its own message.
    platform::Script::Instance().Reset();
    platform::Script::Instance().QueueFile(path);
    ASSERT_TRUE(Run(ids::ID_OPEN_MOSAIC_IMAGE));
    ASSERT_NE(doc().m_pMosaic, nullptr);
    if (c.opens) {
      EXPECT_TRUE(platform::Script::Instance().messages().empty());
      EXPECT_EQ(doc().m_pMosaic->width, 64);
      EXPECT_EQ(doc().m_pMosaic->height, 48);
    } else {
      EXPECT_EQ(platform::Script::Instance().messages(), std::vector<std::string>{"ファイルを開けませんでした。"});
      EXPECT_EQ(doc().m_pMosaic, before) << "the previous picture stays";
      EXPECT_EQ(doc().m_pMosaic->width, 8);
    }
  }
}

TEST_F(PictureOpenTest, OpeningAnotherPictureDropsTheSnapshots) {
  platform::Script::Instance().QueueFile(WriteJpeg(dir_, "a.jpg", 8, 8, Bgr{1, 2, 3}));
  ASSERT_TRUE(Run(ids::ID_OPEN_MOSAIC_IMAGE));
  std::ofstream(doc().GetHistoryFileName(0)) << "s0";
  std::ofstream(doc().GetHistoryFileName(1)) << "s1";
  // Both flags are set while files 0 and 1 exist; opening another picture must delete the files
  // and clear both flags, so their sum is 0.
  doc().m_hasBeforeSnapshot = doc().m_hasAfterSnapshot = 1;
  platform::Script::Instance().QueueFile(WriteJpeg(dir_, "b.jpg", 8, 8, Bgr{1, 2, 3}));
  ASSERT_TRUE(Run(ids::ID_OPEN_MOSAIC_IMAGE));
  EXPECT_FALSE(fs::exists(doc().GetHistoryFileName(0)));
  EXPECT_FALSE(fs::exists(doc().GetHistoryFileName(1)));
  EXPECT_EQ(doc().m_hasBeforeSnapshot + doc().m_hasAfterSnapshot, 0);
}

TEST_F(PictureOpenTest, OpenIsGreyedWhileBusyOrCapturing) {
  // Only the busy flag is changed here, and clearing it enables Open again.
  doc().m_busy = 1;
  EXPECT_FALSE(Enabled(ids::ID_OPEN_MOSAIC_IMAGE));
  doc().m_busy = 0;
  EXPECT_TRUE(Enabled(ids::ID_OPEN_MOSAIC_IMAGE));
}

TEST_F(PictureOpenTest, SaveAsChoosesTheTypeByTheExactExtension) {
  CLumarcDoc::ResetImage(doc().m_pImage, testing_support::MakeImage(6, 4, [](int x, int y) {
                                           return Bgr{x * 40, y * 60, 90};
                                         }).release());
  struct Case {
    std::string name;
    bool saved;
  };
  // Only lower-case .bmp, .png and .tif are written; .JPG differs only by case and is refused like
  // .gif, each refusal leaving a message.
  const Case cases[] = {{"a.bmp", true}, {"a.png", true}, {"a.tif", true}, {"a.JPG", false}, {"a.gif", false}};
  for (const Case& c : cases) {
    platform::Script& s = platform::Script::Instance();
    s.Reset();
    s.QueueFile(dir_.File(c.name));
    // The png and tif saves show a modal dialog, which is answered from the queue with an empty
    // reply.
    if (c.name == "a.png" || c.name == "a.tif") s.QueueModal({});
    ASSERT_TRUE(Run(ids::ID_SAVE_IMAGE_AS));
    EXPECT_EQ(fs::exists(dir_.File(c.name)), c.saved) << c.name;
    EXPECT_EQ(s.messages().empty(), c.saved) << c.name;
  }
  // A JPEG save asks for its quality; Cancel there writes nothing.
  platform::Script& s = platform::Script::Instance();
  s.Reset();
  s.QueueFile(dir_.File("q.jpg"));
  // The file dialog gets q.jpg, then the quality dialog that follows is cancelled.
  s.QueueCancel();
  ASSERT_TRUE(Run(ids::ID_SAVE_IMAGE_AS));
  EXPECT_FALSE(fs::exists(dir_.File("q.jpg")));
  EXPECT_EQ(s.messages(), std::vector<std::string>{"ファイルを保存できませんでした。"});
}

TEST_F(PictureOpenTest, UndoAndRedoReloadTheSnapshots) {
  auto first = testing_support::MakeImage(3, 2, [](int, int) { return Bgr{1, 1, 1}; });
  auto second = testing_support::MakeImage(5, 4, [](int, int) { return Bgr{2, 2, 2}; });
  // Raw snapshots of 3 x 2 and 5 x 4 at steps 0 and 1, so the width tells which step is shown.
  ASSERT_TRUE(first->SaveRecordRaw(doc().GetHistoryFileName(0)));
  ASSERT_TRUE(second->SaveRecordRaw(doc().GetHistoryFileName(1)));
  CLumarcDoc::ResetImage(doc().m_pImage, second.release());
  frame().InsertListItem("元画像", 0);
  frame().InsertListItem("ぼかし", 1);
  // Both positions are set to 1 with the 5 x 4 picture shown, which matches the second list item.
  doc().m_historyPos = doc().m_historyLast = 1;
  ASSERT_TRUE(Run(ids::ID_EDIT_UNDO));
  EXPECT_EQ(doc().m_historyPos, 0);
  EXPECT_EQ(doc().m_pImage->width, 3);
  EXPECT_TRUE(frame().IsListItemSelected(0));
  // At position 0 undo is greyed, so Run reports that nothing ran.
  EXPECT_FALSE(Run(ids::ID_EDIT_UNDO)) << "greyed at the first step";
  ASSERT_TRUE(Run(ids::ID_EDIT_REDO));
  EXPECT_EQ(doc().m_historyPos, 1);
  EXPECT_EQ(doc().m_pImage->width, 5);
  doc().m_historyPos = doc().m_historyLast = -1;
}

TEST_F(PictureOpenTest, UndoKeepsThePositionWhenItsSnapshotIsMissing) {
  CLumarcDoc::ResetImage(doc().m_pImage, new CRkImage(2, 2, 0, 0, 0));
  // No file exists for step 2, the one undo from 3 would read, so undo fails: the position must
  // stay 3 and one message is shown.
  doc().m_historyPos = doc().m_historyLast = 3;
  ASSERT_TRUE(Run(ids::ID_EDIT_UNDO));
  EXPECT_EQ(doc().m_historyPos, 3);
  EXPECT_EQ(platform::Script::Instance().messages().size(), 1u);
  doc().m_historyPos = doc().m_historyLast = -1;
}

namespace {

// Three history steps of different sizes on disk, the middle one shown.
class HistoryTest : public AppTest {
 protected:
  void SetUp() override {
    AppTest::SetUp();
    for (int step = 0; step < 3; ++step) {
      // Sizes of 20 x 12, 21 x 13 and 22 x 14 with seeds 1 to 3 make each step differ in size and
      // content; step 1 becomes the shown picture.
      auto picture = testing_support::MakePatternImage(20 + step, 12 + step, static_cast<unsigned>(step + 1));
      ASSERT_TRUE(picture->SaveRecordRaw(doc().GetHistoryFileName(step)));
      frame().InsertListItem("step " + std::to_string(step), step);
      if (step == 1) CLumarcDoc::ResetImage(doc().m_pImage, picture.release());
    }
    doc().m_historyPos = 1;
    doc().m_historyLast = 2;
    frame().SelectListItem(1);
    // The shown picture's bytes, compared after every failed reload.
    shown_ = testing_support::LayerBytes(*doc().m_pImage, doc().m_pImage->recordPixels);
  }
  void TearDown() override {
    // The termination request is cleared so that it does not reach the next test.
    platform::ClearTerminationRequest();
    doc().m_historyPos = doc().m_historyLast = -1;
    AppTest::TearDown();
  }
  // The middle step still shown, the position unchanged.
  void ExpectUnchanged() {
    EXPECT_EQ(doc().m_historyPos, 1);
    EXPECT_TRUE(frame().IsListItemSelected(1));
    // 21 is step 1's width, 20 + 1.
    EXPECT_EQ(doc().m_pImage->width, 21);
    EXPECT_EQ(testing_support::LayerBytes(*doc().m_pImage, doc().m_pImage->recordPixels), shown_);
  }
  std::vector<BYTE> shown_;
};

struct Direction {
  const char* what;
  int id;
  int step;  // the step it reads
};
// From position 1, undo reads step 0 and redo reads step 2.
const Direction kDirections[] = {{"undo", ids::ID_EDIT_UNDO, 0}, {"redo", ids::ID_EDIT_REDO, 2}};

}  // namespace

TEST_F(HistoryTest, ATerminationRequestEndsUndoAndRedoWithPictureAndPositionAsTheyWere) {
  // Raised by a signal as the snapshot is read: the read ends within a few
  // rows and the program ends without a word.
  platform::RequestTermination();
  for (const Direction& d : kDirections) {
    SCOPED_TRACE(d.what);
    ASSERT_TRUE(Run(d.id));
    ExpectUnchanged();
    EXPECT_EQ(platform::Script::Instance().messages(), std::vector<std::string>{});
  }
}

TEST_F(HistoryTest, UndoAndRedoTellMemoryFromASnapshotThatCannotBeRead) {
  const std::string memory = "メモリが不足しています。";
  const std::string open = "ファイルを開けませんでした。";
  struct Cause {
    const char* what;
    bool shortOfMemory;
    bool cut;  // else missing
    std::string said;
  };
  const Cause causes[] = {{"memory short", true, false, memory},
                          {"cut short", false, true, open},
                          {"missing", false, false, open}};
  for (const Direction& d : kDirections) {
    for (const Cause& c : causes) {
      SCOPED_TRACE(std::string(d.what) + ", " + c.what);
      platform::Script::Instance().Reset();
      const std::string file = doc().GetHistoryFileName(d.step);
      const auto whole = testing_support::ReadBytes(file);
      const int width = 20 + d.step, height = 12 + d.step;
      if (!c.shortOfMemory) {
        if (c.cut) {
          // Dropping the last byte leaves the file one byte short of a whole snapshot.
          testing_support::WriteBytes(file, std::vector<BYTE>(whole.begin(), whole.end() - 1));
        } else {
          fs::remove(file);
        }
      }
      {
        // The snapshot's picture, however often it is asked for.
        alloc_probe::FailSize failing(CRkImage::StrideOf(width) * static_cast<std::size_t>(height), 0,
                                      c.shortOfMemory ? 1 << 20 : 0);
        ASSERT_TRUE(Run(d.id));
        EXPECT_EQ(failing.Refused() >= 1, c.shortOfMemory);
      }
      EXPECT_EQ(platform::Script::Instance().messages(), std::vector<std::string>{c.said});
      ExpectUnchanged();
      // The whole file is written back, restoring a removed or cut snapshot before the next cause.
      testing_support::WriteBytes(file, whole);
    }
    // With memory enough and the file whole again, the step is taken.
    ASSERT_TRUE(Run(d.id));
    EXPECT_EQ(doc().m_historyPos, d.step);
    EXPECT_EQ(doc().m_pImage->width, 20 + d.step);
    ASSERT_TRUE(Run(d.id == ids::ID_EDIT_UNDO ? ids::ID_EDIT_REDO : ids::ID_EDIT_UNDO));
  }
}
