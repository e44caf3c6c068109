// The add-noise dialog: colour from the profile and the colour button, the
// size and roughness edits with their up-down buttons and validation, and
// the dots over the detail region.
#include <gtest/gtest.h>

#include <QSpinBox>
#include <algorithm>
#include <cstdint>

#include "dialogs/AddNoiseDlg.h"
#include "dialogs/ColorNoiseDlgUtil.h"
#include "dialogs/DialogTestUtil.h"
#include "platform/ui/Profile.h"
#include "platform/ui/Script.h"
#include "support/GuiSupport.h"

using dialog_test::At;
using dialog_test::RunOver;
using platform::Script;
using testing_support::Bgr;

namespace {

// The colour of the whole test picture and of the swatch's one-pixel frame, so any other colour in
// the detail picture is a noise dot.
constexpr COLORREF kBlack = RGB(0, 0, 0);

// Counts the pixels exactly equal to `c`; with a black picture this counts every pixel the noise
// painted.
int CountColor(const QImage& image, COLORREF c) {
  int n = 0;
  for (int y = 0; y < image.height(); ++y)
    for (int x = 0; x < image.width(); ++x) n += At(image, x, y) == c;
  return n;
}

// A 300 x 300 picture, larger than the 264 x 280 detail region, so the region lies wholly on
// black.
std::unique_ptr<CRkImage> Black() {
  return testing_support::MakeImage(300, 300, [](int, int) { return Bgr{0, 0, 0}; });
}

}  // namespace

// The colour is read from the profile's "color"/"Noise" entry, written here before the dialog
// opens.
TEST(AddNoiseDlg, OpensWithTheStoredColourAndTheStartingValues) {
  platform::WriteProfileInt("color", "Noise", static_cast<int>(RGB(10, 200, 30)));
  auto img = Black();
  CAddNoiseDlg dlg;
  RunOver<CAddNoiseDlg>(dlg, *img, [&](CAddNoiseDlg& d) {
    EXPECT_EQ(d.windowTitle().toStdString(), "ノイズを加える");
    EXPECT_EQ(d.GetItemText(1055), "1");
    EXPECT_EQ(d.GetItemText(1056), "100");
    EXPECT_EQ(d.Item<QSpinBox>(1189)->minimum(), 1);
    EXPECT_EQ(d.Item<QSpinBox>(1189)->maximum(), 10);
    EXPECT_EQ(d.Item<QSpinBox>(1191)->minimum(), 10);
    EXPECT_EQ(d.Item<QSpinBox>(1191)->maximum(), 10000);
    EXPECT_TRUE(d.IsChecked(1059));
    EXPECT_FALSE(d.IsChecked(1060));
    // The swatch: the colour inside a one-pixel frame.
    const QImage swatch = d.GetDlgItem(1048)->grab().toImage();
    EXPECT_EQ(At(swatch, 5, 5), RGB(10, 200, 30));
    EXPECT_EQ(At(swatch, 0, 5), kBlack);
    // Single dots 100 pixels apart from the region's top-left pixel.
    EXPECT_EQ(At(d.DetailPicture(), 0, 0), RGB(10, 200, 30));
    EXPECT_EQ(At(d.DetailPicture(), 100, 200), RGB(10, 200, 30));
    EXPECT_EQ(At(d.DetailPicture(), 1, 0), kBlack);
    // At size 1 and roughness 100 the dots fall on region columns and rows 0, 100 and 200, which
    // gives 3 x 3 single-pixel dots.
    EXPECT_EQ(CountColor(d.DetailPicture(), RGB(10, 200, 30)), 3 * 3);
  });
  // The dialog ends with OK, so these members hold the starting values, and the stored colour
  // split into its three channels.
  EXPECT_EQ(dlg.m_size, 1);
  EXPECT_EQ(dlg.m_roughness, 100);
  EXPECT_EQ(dlg.m_noiseType, 0);
  EXPECT_EQ(dlg.m_color, RGB(10, 200, 30));
  EXPECT_EQ(dlg.m_red, 10);
  EXPECT_EQ(dlg.m_green, 200);
  EXPECT_EQ(dlg.m_blue, 30);
}

TEST(AddNoiseDlg, EditsRenderOnlyWhenAskedAndTheRandomDotsRepeat) {
  platform::WriteProfileInt("color", "Noise", 0xFFFFFF);
  const COLORREF white = RGB(255, 255, 255);
  auto img = Black();
  CAddNoiseDlg dlg;
  RunOver<CAddNoiseDlg>(dlg, *img, [&](CAddNoiseDlg& d) {
    // The count before any edit, to show that the edits alone leave it unchanged until the refresh
    // button 1072 is pressed.
    const int rendered = d.RenderCount();
    d.ApplyValue(1055, "2");
    d.ApplyValue(1056, "10");
    d.FlushRender();
    EXPECT_EQ(d.RenderCount(), rendered) << "an edit does not render by itself";
    EXPECT_EQ(d.Item<QSpinBox>(1189)->value(), 2);
    d.ApplyValue(1072, "1");  // 表示の更新
    d.FlushRender();
    // 264 x 280 region: 27 x 28 dots of 2 x 2.
    EXPECT_EQ(CountColor(d.DetailPicture(), white), 27 * 28 * 4);
    // The dot at column 10 covers columns 10 and 11, so column 12 is background.
    EXPECT_EQ(At(d.DetailPicture(), 11, 11), white);
    EXPECT_EQ(At(d.DetailPicture(), 12, 11), kBlack);
    // Random: one draw per pixel from the seed 0, a dot where it is a
    // multiple of 10; the same dots at every render.
    d.ApplyValue(1060, "1");
    d.FlushRender();
    const QImage first = d.DetailPicture();
    // Replays the generator from seed 0, taking bits 16 to 30 of each state; pixel i of the region
    // is column i % 264, row i / 264.
    std::uint32_t state = 0;
    int firstHit = -1;
    for (int i = 0; i < 264 * 280 && firstHit < 0; ++i) {
      state = state * 214013u + 2531011u;
      if (((state >> 16) & 0x7FFF) % 10 == 0) firstHit = i;
    }
    ASSERT_GE(firstHit, 0);
    EXPECT_EQ(At(first, firstHit % 264, firstHit / 264), white);
    if (firstHit > 0) {
      EXPECT_EQ(At(first, (firstHit - 1) % 264, (firstHit - 1) / 264), kBlack);
    }
    d.ApplyValue(1072, "1");
    d.FlushRender();
    // A second render gives the same picture, so the generator starts from the seed again at each
    // render.
    EXPECT_EQ(d.DetailPicture(), first);
  });
  EXPECT_EQ(dlg.m_size, 2);
  EXPECT_EQ(dlg.m_roughness, 10);
  EXPECT_EQ(dlg.m_noiseType, 1);
}

TEST(AddNoiseDlg, OutOfRangeEditsAreRefusedAndThePreviewKeepsTheLastGoodValue) {
  auto img = Black();
  CAddNoiseDlg dlg;
  RunOver<CAddNoiseDlg>(dlg, *img, [&](CAddNoiseDlg& d) {
    struct Case {
      int id;
      const char* text;
      const char* message;
    };
    const Case cases[] = {
        {1055, "20", "1 から 10 までの整数を入力してください。"},
        {1055, "x", "整数を入力してください。"},
        {1056, "9", "10 から 10000 までの整数を入力してください。"},
        {1056, "10001", "10 から 10000 までの整数を入力してください。"},
    };
    // Each case first sets both edits to good values, so a refused edit can be seen to leave the
    // spin boxes at 3 and 50.
    for (const Case& c : cases) {
      d.ApplyValue(1055, "3");
      d.ApplyValue(1056, "50");
      d.ApplyValue(c.id, c.text);
      const size_t before = Script::Instance().messages().size();
      EXPECT_FALSE(d.UpdateData(true)) << c.text;
      // Each refusal adds exactly one message to the script's list.
      ASSERT_EQ(Script::Instance().messages().size(), before + 1);
      EXPECT_EQ(Script::Instance().messages().back(), c.message);
      EXPECT_EQ(d.Item<QSpinBox>(1189)->value(), 3);
      EXPECT_EQ(d.Item<QSpinBox>(1191)->value(), 50);
    }
    // The up-down button writes its number into the edit.
    d.ApplyValue(1189, "7");
    EXPECT_EQ(d.GetItemText(1055), "7");
    // The last case left "10001" in 1056, so a good value is put back before OK closes the dialog.
    d.ApplyValue(1056, "50");
  });
  EXPECT_EQ(dlg.m_size, 7);
  EXPECT_EQ(dlg.m_roughness, 50);
}

TEST(AddNoiseDlg, TheColourButtonStoresTheColourAndRenders) {
  platform::WriteProfileInt("color", "Noise", 0xFFFFFF);
  auto img = Black();
  CAddNoiseDlg dlg;
  RunOver<CAddNoiseDlg>(
      dlg, *img,
      [&](CAddNoiseDlg& d) {
        const int rendered = d.RenderCount();
        // The queued colour answers the colour dialog that button 1057 opens.
        Script::Instance().QueueColor(0xFF8000);
        d.ApplyValue(1057, "1");
        d.FlushRender();
        // Choosing a colour renders exactly once, with no refresh press.
        EXPECT_EQ(d.RenderCount(), rendered + 1);
        EXPECT_EQ(At(d.DetailPicture(), 0, 0), RGB(255, 128, 0));
        EXPECT_EQ(At(d.GetDlgItem(1048)->grab().toImage(), 5, 5), RGB(255, 128, 0));
        // A cancelled colour dialog changes nothing.
        dialog_test::WithColorDialogCancelled([&] { d.ApplyValue(1057, "1"); });
        EXPECT_EQ(d.m_color, RGB(255, 128, 0));
      },
      true);
  // The dialog itself is cancelled, yet the profile keeps the chosen colour: the button stores it
  // when it is chosen.
  EXPECT_EQ(platform::GetProfileInt("color", "Noise", 0), static_cast<int>(RGB(255, 128, 0)))
      << "stored although the dialog was cancelled";
  // The channels of the chosen colour stay set after the cancel.
  EXPECT_EQ(dlg.m_red, 255);
  EXPECT_EQ(dlg.m_green, 128);
  EXPECT_EQ(dlg.m_blue, 0);
}

TEST(AddNoiseDlg, Screenshot) {
  auto img = dialog_test::Scene(640, 480);
  CAddNoiseDlg dlg;
  RunOver<CAddNoiseDlg>(dlg, *img, [&](CAddNoiseDlg& d) {
    Script::Instance().QueueColor(0xFFFF00);
    d.ApplyValue(1057, "1");
    d.ApplyValue(1055, "3");
    d.ApplyValue(1056, "40");
    d.ApplyValue(1060, "1");
    // A press and release at one point of the overview pane moves the detail region there before
    // the picture is taken.
    dialog_test::PressOverview(d, {60, 60});
    dialog_test::ReleaseOverview(d, {60, 60});
    d.FlushRender();
    testing_support::MaybeScreenshot(&d, "add_noise_dialog");
  });
}
