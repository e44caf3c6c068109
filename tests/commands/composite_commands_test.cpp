// Composite mode through the command router: entering on an earlier history
// step, the blend at mask 128, the capture-area window, the mask commands,
// the frame's composite tools driven by the mouse on the main view, the
// update rules while the mode is on, and leaving through the window's Cancel.
#include <gtest/gtest.h>

#include <QAbstractButton>

#include <QAbstractScrollArea>
#include <QApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPointer>
#include <filesystem>
#include <string>
#include <vector>

#include "commands/BmpFiles.h"
#include "dialogs/DialogTestUtil.h"
#include "dialogs/CaptureAreaDlg.h"
#include "frame/LumarcView.h"
#include "platform/ui/Script.h"
#include "resources/CommandIds.h"
#include "support/AppFixture.h"
#include "support/GuiSupport.h"

namespace fs = std::filesystem;
using platform::Script;
using testing_support::Bgr;
using testing_support::LayerBytes;
using testing_support::MakeImage;
using testing_support::PixelAt;

namespace {

constexpr int kEnter = 32886, kInvert = 32887, kReset = 32898, kOpenMask = 32901, kSaveMask = 32781;
constexpr char kCannotOpen[] = "ファイルを開けませんでした。";

void Key(QWidget* w, int key) {
  QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier);
  QApplication::sendEvent(w, &press);
  QCoreApplication::processEvents();
}

void Mouse(QWidget* target, QEvent::Type type, QPoint pos, Qt::MouseButton button, Qt::MouseButtons buttons) {
  QMouseEvent e(type, QPointF(pos), target->mapToGlobal(QPointF(pos)), button, buttons, Qt::NoModifier);
  QApplication::sendEvent(target, &e);
}

// (b (255 - m) + o m) / 255 for every byte.
std::vector<BYTE> Blend(const std::vector<BYTE>& back, const std::vector<BYTE>& over, int m) {
  std::vector<BYTE> out(back.size());
  for (size_t i = 0; i < back.size(); ++i) out[i] = static_cast<BYTE>((back[i] * (255 - m) + over[i] * m) / 255);
  return out;
}

}  // namespace

class CompositeMode : public testing_support::AppTest {
 protected:
  void SetPicture(std::unique_ptr<CRkImage> image) { CLumarcDoc::ResetImage(doc().m_pImage, image.release()); }
  CRkImage& image() { return *doc().m_pImage; }
  std::vector<BYTE> Record() { return LayerBytes(image(), image().recordPixels); }
  std::vector<BYTE> Mask() { return LayerBytes(image(), image().maskPixels); }
  void Paint() { g_pView->viewport()->repaint(); }
  std::string File(const std::string& name) { return (fs::path(tmp_.path()) / name).string(); }
  const std::vector<std::string>& messages() { return Script::Instance().messages(); }

  // Two history steps on a 48 x 36 picture: a pile, then a brightness pile;
  // their pictures in `steps`.
  void TwoSteps() {
    SetPicture(testing_support::MakePatternImage(48, 36, 11));
    for (int id : {33003, 33053}) {
      Script::Instance().QueueModal({});
      ASSERT_TRUE(Run(id));
      steps.push_back(Record());
    }
    ASSERT_EQ(doc().m_historyPos, 1);
  }
  // Enters composite mode choosing history line `line`.
  void Enter(int line) {
    Script::Instance().QueueSet(1199, std::to_string(line));
    ASSERT_TRUE(Run(kEnter));
  }
  CCaptureAreaDlg* Area() { return doc().m_pCaptureAreaDlg; }
  // A BMP mask file of the picture's size from a mask made by `make`.
  std::string MaskFile(const std::string& name, int w, int h, const std::function<void(CRkImage&)>& make) {
    CRkImage scratch(w, h, 0, 0, 0);
    make(scratch);
    const std::string path = File(name);
    EXPECT_TRUE(scratch.SaveMaskAs(path, 1));
    return path;
  }

  std::vector<std::vector<BYTE>> steps;
};

TEST_F(CompositeMode, EnterEditAndLeaveThroughTheCaptureAreaWindow) {
  TwoSteps();
  const auto& before = steps[1];
  EXPECT_TRUE(Enabled(kEnter));
  for (int id : {kInvert, kReset, kOpenMask, kSaveMask}) EXPECT_FALSE(Enabled(id)) << id;

  // Entering on step 0: the background is step 0, the overlay the current
  // picture, the mask 128 and the record their even blend.
  Enter(0);
  ASSERT_EQ(doc().m_compositeMode, 1);
  EXPECT_EQ(LayerBytes(image(), image().backPixels), steps[0]);
  EXPECT_EQ(LayerBytes(image(), image().overPixels), before);
  EXPECT_EQ(Mask(), std::vector<BYTE>(image().LayerSize(), 128));
  EXPECT_EQ(Record(), Blend(steps[0], before, 128));
  EXPECT_EQ(g_pView->m_displayMode, 4);
  ASSERT_NE(Area(), nullptr);
  EXPECT_TRUE(Area()->isVisible());
  EXPECT_TRUE(frame().IsFrameEnabled());

  // While the mode is on: the mask commands and tools, nothing else.
  for (int id : {kInvert, kReset, kOpenMask, kSaveMask, 32826, 32889}) EXPECT_TRUE(Enabled(id)) << id;
  for (int id : {kEnter, 33003, 32809, 33056, ids::ID_EDIT_UNDO, ids::ID_EDIT_REDO, ids::ID_SAVE_IMAGE_AS})
    EXPECT_FALSE(Enabled(id)) << id;

  // Invert: mask 127, shown at the next paint; twice: the even blend again.
  ASSERT_TRUE(Run(kInvert));
  Paint();
  EXPECT_EQ(Record(), Blend(steps[0], before, 127));
  ASSERT_TRUE(Run(kInvert));
  Paint();
  EXPECT_EQ(Record(), Blend(steps[0], before, 128));

  // The layer commands without an update rule leave the mode's layers alone.
  g_pView->m_displayMode = 4;
  for (int id : {1, 32798, 32799, 32801, 32810, 32815, 32774, 32857, 32771, 32797, 32780, 32782})
    ASSERT_TRUE(Run(id)) << id;
  // Nor do the background-keeping commands, the capture area command or the
  // window's own test shot, which would replace the picture.
  CCaptureAreaDlg* window = Area();
  for (int id : {32838, 32840, 32876, 32877, 33078}) ASSERT_TRUE(Run(id)) << id;
  EXPECT_EQ(Area(), window);
  static_cast<QAbstractButton*>(Area()->GetDlgItem(1231))->click();
  EXPECT_EQ(Record(), Blend(steps[0], before, 128));
  EXPECT_EQ(LayerBytes(image(), image().overPixels), before);
  EXPECT_EQ(LayerBytes(image(), image().backPixels), steps[0]);
  EXPECT_EQ(Mask(), std::vector<BYTE>(image().LayerSize(), 128));

  // Enter in the window does not close it: it is the only way out.
  Key(Area(), Qt::Key_Return);
  EXPECT_TRUE(Area()->isVisible());
  EXPECT_EQ(doc().m_compositeMode, 1);

  // Leaving: the picture from before, no composite layers, the history as
  // it was.
  QPointer<CCaptureAreaDlg> area = Area();
  frame().m_compositeTool = 3;
  Key(Area(), Qt::Key_Escape);
  EXPECT_EQ(doc().m_compositeMode, 0);
  EXPECT_EQ(frame().m_compositeTool, 0);
  EXPECT_FALSE(area->isVisible());
  EXPECT_EQ(Record(), before);
  EXPECT_TRUE(image().IsBackgroundEmpty() && image().IsOverEmpty() && image().IsMaskEmpty());
  EXPECT_EQ(doc().m_historyPos, 1);
  EXPECT_EQ(doc().m_historyLast, 1);
  EXPECT_EQ(frame().GetListCount(), 2);
  EXPECT_FALSE(fs::exists(doc().GetHistoryFileName(2)));
  EXPECT_TRUE(Enabled(kEnter));
  EXPECT_TRUE(Enabled(ids::ID_EDIT_UNDO));
  EXPECT_TRUE(messages().empty());

  // Entering again deletes the window of the first time.
  Enter(0);
  EXPECT_TRUE(area.isNull());
  ASSERT_NE(Area(), nullptr);
  EXPECT_TRUE(Area()->isVisible());
  Key(Area(), Qt::Key_Escape);
  EXPECT_EQ(Record(), before);
}

TEST_F(CompositeMode, BlendByHand) {
  // Step 0 grey 200, step 1 grey 100: (200 x 127 + 100 x 128) / 255 = 149.8;
  // inverted (mask 127) 150.2; reset 149 again.
  const int greys[] = {200, 100};
  for (int i = 0; i < 2; ++i) {
    ASSERT_TRUE(MakeImage(6, 4, [&](int, int) { return Bgr{greys[i], greys[i], greys[i]}; })
                    ->SaveRecordRaw(doc().GetHistoryFileName(i)));
    frame().InsertListItem(i == 0 ? "ぼかし" : "シャープ", i);
  }
  doc().m_historyLast = doc().m_historyPos = 1;
  frame().SelectListItem(1);
  SetPicture(MakeImage(6, 4, [](int, int) { return Bgr{100, 100, 100}; }));
  Enter(0);
  EXPECT_EQ(PixelAt(image(), image().recordPixels, 5, 3), (Bgr{149, 149, 149}));
  ASSERT_TRUE(Run(kInvert));
  Paint();
  EXPECT_EQ(PixelAt(image(), image().recordPixels, 5, 3), (Bgr{150, 150, 150}));
  ASSERT_TRUE(Run(kReset));
  Paint();
  EXPECT_EQ(PixelAt(image(), image().recordPixels, 5, 3), (Bgr{149, 149, 149}));
  Key(Area(), Qt::Key_Escape);
  EXPECT_EQ(PixelAt(image(), image().recordPixels, 5, 3), (Bgr{100, 100, 100}));
}

TEST_F(CompositeMode, CompositeToolsShapeTheMaskWithTheMouse) {
  TwoSteps();
  Enter(0);
  if (g_pView->m_fit) {
    ASSERT_TRUE(Run(ids::ID_VIEW_ACTUAL));
  }
  ASSERT_EQ(g_pView->m_zoom, 1.0f);
  QWidget* vp = g_pView->viewport();
  auto drag = [&](QPoint from, QPoint to) {
    Mouse(vp, QEvent::MouseButtonPress, from, Qt::LeftButton, Qt::LeftButton);
    Mouse(vp, QEvent::MouseMove, (from + to) / 2, Qt::NoButton, Qt::LeftButton);
    Mouse(vp, QEvent::MouseMove, to, Qt::NoButton, Qt::LeftButton);
    Mouse(vp, QEvent::MouseButtonRelease, to, Qt::LeftButton, Qt::NoButton);
    Paint();
  };
  const int h = image().height;
  auto shows = [&](int x, int top, int step) {
    const std::size_t at = image().Stride() * static_cast<std::size_t>(h - 1 - top) + 3 * static_cast<std::size_t>(x);
    return std::equal(steps[step].begin() + at, steps[step].begin() + at + 3, image().recordPixels.get() + at);
  };
  // Horizontal gradient from column 10 to 30: the earlier step on the left,
  // the current picture on the right.
  ASSERT_TRUE(Run(32826));
  drag({10, 5}, {30, 5});
  EXPECT_EQ(PixelAt(image(), image().maskPixels, 4, 20), (Bgr{0, 0, 0}));
  EXPECT_EQ(PixelAt(image(), image().maskPixels, 40, 20), (Bgr{255, 255, 255}));
  EXPECT_TRUE(shows(4, 20, 0));
  EXPECT_TRUE(shows(40, 20, 1));
  // A rectangle: the earlier step inside it, the current picture outside.
  ASSERT_TRUE(Run(32889));
  drag({5, 5}, {25, 20});
  EXPECT_TRUE(shows(12, 10, 0));
  EXPECT_TRUE(shows(40, 30, 1));
  EXPECT_TRUE(shows(2, 2, 1));
  EXPECT_TRUE(shows(12, 25, 1));
  // An ellipse in the box from (5, 5) to (25, 21): centre (15, 13), radii 10
  // and 8.
  ASSERT_TRUE(Run(32888));
  drag({5, 5}, {25, 21});
  EXPECT_TRUE(shows(15, 13, 0));
  EXPECT_TRUE(shows(15, 24, 1));
  EXPECT_TRUE(shows(6, 6, 1));
  // Reset: the even blend again.
  ASSERT_TRUE(Run(kReset));
  Paint();
  EXPECT_EQ(Record(), Blend(steps[0], steps[1], 128));
  Key(Area(), Qt::Key_Escape);
  EXPECT_EQ(Record(), steps[1]);
}

TEST_F(CompositeMode, SaveAndOpenMasks) {
  TwoSteps();
  Enter(0);
  const int w = image().width, h = image().height;
  // The mask as a BMP file, read back the same.
  image().SetMaskVerticalGradient(0, h - 1, 0, 255);
  Script::Instance().QueueFile(File("saved.bmp"));
  ASSERT_TRUE(Run(kSaveMask));
  EXPECT_TRUE(frame().IsFrameEnabled());
  ASSERT_TRUE(fs::exists(File("saved.bmp")));
  CRkImage check(w, h, 0, 0, 0);
  ASSERT_TRUE(check.LoadMaskBmp(File("saved.bmp")));
  EXPECT_EQ(LayerBytes(check, check.maskPixels), Mask());
  frame().EnableFrame(true);  // the reader above, run outside a command

  // New: the file is the mask, and the record its blend at once.
  const std::string ramp = MaskFile("ramp.bmp", w, h, [&](CRkImage& i) { i.SetMaskHorizontalGradient(0, w - 1, 0, 255); });
  CRkImage rampImage(w, h, 0, 0, 0);
  rampImage.SetMaskHorizontalGradient(0, w - 1, 0, 255);
  Script::Instance().QueueFile(ramp);
  Script::Instance().QueueModal({});
  ASSERT_TRUE(Run(kOpenMask));
  EXPECT_EQ(Mask(), LayerBytes(rampImage, rampImage.maskPixels));
  EXPECT_EQ(PixelAt(image(), image().recordPixels, 0, 7), PixelAt(image(), image().backPixels, 0, 7));
  EXPECT_EQ(PixelAt(image(), image().recordPixels, w - 1, 7), PixelAt(image(), image().overPixels, w - 1, 7));

  // The darker: with the mask at 128, the ramp where it is darker.
  ASSERT_TRUE(Run(kReset));
  Script::Instance().QueueFile(ramp);
  Script::Instance().QueueSet(1061, "1");
  ASSERT_TRUE(Run(kOpenMask));
  EXPECT_EQ(PixelAt(image(), image().maskPixels, 0, 3), (Bgr{0, 0, 0}));
  EXPECT_EQ(PixelAt(image(), image().maskPixels, w - 1, 3), (Bgr{128, 128, 128}));

  // The lighter with a white file: 255 everywhere, the overlay alone shows.
  const std::string white = MaskFile("white.bmp", w, h, [](CRkImage& i) { i.SetMaskLevel(255); });
  Script::Instance().QueueFile(white);
  Script::Instance().QueueSet(1060, "1");
  ASSERT_TRUE(Run(kOpenMask));
  EXPECT_EQ(Mask(), std::vector<BYTE>(image().LayerSize(), 255));
  EXPECT_EQ(Record(), steps[1]);
  EXPECT_TRUE(messages().empty());
  Key(Area(), Qt::Key_Escape);
  EXPECT_EQ(Record(), steps[1]);
}

TEST_F(CompositeMode, MaskFilesThatCannotBeUsed) {
  TwoSteps();
  Enter(0);
  const auto mask = Mask();
  // Another size: the reader's message, then the command's; the window
  // takes no input meanwhile.
  bmp_files::WriteBmp(File("small.bmp"), 10, 10, 24, [](int, int) { return Bgr{255, 255, 255}; });
  bool windowLocked = false;
  Script::Instance().onMessage = [&](const std::string&) {
    if (messages().size() == 1) windowLocked = !Area()->isEnabled();
  };
  Script::Instance().QueueFile(File("small.bmp"));
  Script::Instance().QueueModal({});
  ASSERT_TRUE(Run(kOpenMask));
  Script::Instance().onMessage = nullptr;
  EXPECT_TRUE(windowLocked);
  EXPECT_TRUE(Area()->isEnabled());
  // A file that cannot be opened at all: the command's word alone.
  Script::Instance().QueueFile(File("missing.bmp"));
  Script::Instance().QueueSet(1060, "1");
  ASSERT_TRUE(Run(kOpenMask));
  EXPECT_EQ(messages(), (std::vector<std::string>{
                            "編集中の画像とサイズが異なります。\nファイルを読み込むことができません。", kCannotOpen,
                            kCannotOpen}));
  EXPECT_EQ(Mask(), mask);
  EXPECT_TRUE(frame().IsFrameEnabled());
  // Cancelled at the file dialog or at the combining dialog: nothing.
  Script::Instance().QueueCancel();
  ASSERT_TRUE(Run(kOpenMask));
  Script::Instance().QueueFile(File("small.bmp"));
  Script::Instance().QueueCancel();
  ASSERT_TRUE(Run(kOpenMask));
  EXPECT_EQ(messages().size(), 3u);
  // A mask that cannot be saved: said, and the mode goes on.
  Script::Instance().QueueFile(File("no-such-folder/mask.bmp"));
  ASSERT_TRUE(Run(kSaveMask));
  EXPECT_EQ(messages().back(), "ファイルを保存できませんでした。");
  EXPECT_EQ(doc().m_compositeMode, 1);
  EXPECT_TRUE(frame().IsFrameEnabled());
  Script::Instance().QueueCancel();
  ASSERT_TRUE(Run(kSaveMask));
  EXPECT_EQ(messages().size(), 4u);
  Key(Area(), Qt::Key_Escape);
  EXPECT_EQ(Record(), steps[1]);
}

TEST_F(CompositeMode, TheModeStaysOffWhenNoOtherStepIsChosen) {
  // One step: the chooser offers only the current line; Cancel frees the
  // background it loaded.
  SetPicture(testing_support::MakePatternImage(20, 16));
  Script::Instance().QueueModal({});
  ASSERT_TRUE(Run(33003));
  Script::Instance().QueueCancel();
  ASSERT_TRUE(Run(kEnter));
  EXPECT_EQ(doc().m_compositeMode, 0);
  EXPECT_TRUE(image().IsBackgroundEmpty());
  EXPECT_EQ(Area(), nullptr);

  // The current step chosen when the frame's list had another line
  // selected: said, and the mode stays off.
  Script::Instance().QueueModal({});
  ASSERT_TRUE(Run(33053));
  const auto current = Record();
  frame().SelectListItem(0);
  Enter(1);
  EXPECT_EQ(messages(), (std::vector<std::string>{"合成画像が現在の画像と同一です。\n合成モードに入れません。"}));
  EXPECT_EQ(doc().m_compositeMode, 0);
  EXPECT_TRUE(image().IsBackgroundEmpty());
  EXPECT_EQ(Record(), current);
  EXPECT_EQ(Area(), nullptr);

  // A picture without a record (a new solid image) has nothing to blend.
  Script::Instance().QueueModal({});
  ASSERT_TRUE(Run(32797));
  ASSERT_TRUE(Enabled(kEnter));
  ASSERT_TRUE(Run(kEnter));
  EXPECT_EQ(doc().m_compositeMode, 0);
}

TEST_F(CompositeMode, TheCaptureAreaWindowOutsideTheModeLeavesThePictureAlone) {
  // A layered picture and the capture-area window of the time-lapse
  // capture: its Cancel only closes it.
  auto img = testing_support::MakePatternImage(12, 8, 3);
  img->CopyBackgroundToOver();
  img->SetMaskLevel(40);
  SetPicture(std::move(img));
  const auto record = Record();
  auto* area = new CCaptureAreaDlg(&frame());
  doc().m_pCaptureAreaDlg = area;
  area->CreateModeless();
  area->show();
  QCoreApplication::processEvents();
  Key(area, Qt::Key_Escape);
  EXPECT_FALSE(area->isVisible());
  EXPECT_EQ(Record(), record);
  EXPECT_FALSE(image().IsOverEmpty());
  EXPECT_FALSE(image().IsMaskEmpty());
}

TEST_F(CompositeMode, Screenshot) {
  // A picture, a pile over it, and the blend of the two shaped by a
  // horizontal ramp: the picture on the left, the pile on the right.
  SetPicture(dialog_test::Scene(480, 360));
  for (int id : {32809, 33003}) {
    Script::Instance().QueueModal({});
    ASSERT_TRUE(Run(id));
  }
  Enter(0);
  frame().resize(1000, 700);
  if (!g_pView->m_fit) {
    ASSERT_TRUE(Run(ids::ID_VIEW_FIT));
  }
  QCoreApplication::processEvents();
  ASSERT_TRUE(Run(32826));
  QWidget* vp = g_pView->viewport();
  const int w = static_cast<int>(image().width * g_pView->m_zoom);
  Mouse(vp, QEvent::MouseButtonPress, {w / 4, 20}, Qt::LeftButton, Qt::LeftButton);
  Mouse(vp, QEvent::MouseMove, {w * 3 / 4, 20}, Qt::NoButton, Qt::LeftButton);
  Mouse(vp, QEvent::MouseButtonRelease, {w * 3 / 4, 20}, Qt::LeftButton, Qt::NoButton);
  Paint();
  testing_support::MaybeScreenshot(&frame(), "composite_mode_frame");
  testing_support::MaybeScreenshot(Area(), "composite_mode_area_window");
  Key(Area(), Qt::Key_Escape);
}
