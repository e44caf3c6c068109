// The parts of the preview frame that the slow dialogs use: the preview check
// box that shows the progress bar, the progress the renderer drives and the
// controls disabled while it runs.
#include <gtest/gtest.h>

#include <QProgressBar>
#include <QPushButton>

#include "dialogs/DialogTestUtil.h"
#include "platform/ui/CommonDialogs.h"
#include "platform/ui/Controls.h"
#include "platform/ui/Profile.h"
#include "platform/ui/Script.h"

using platform::Ctl;
using platform::Dialog;
using platform::ModalAnswer;
using platform::Script;
using namespace platform;  // template styles

namespace {

// The progress bar 1186 starts hidden. Only the preview check box makes it visible.
const DialogTemplate kProbeTemplate{9001,
                                    "probe",
                                    263,
                                    229,
                                    {
                                        {Ctl::Frame, 1063, "", 7, 7, 107, 115},
                                        {Ctl::Frame, 1064, "", 122, 7, 134, 115},
                                        {Ctl::Slider, 1066, "", 7, 139, 84, 14, kTicksBoth},
                                        {Ctl::Edit, 1055, "", 95, 139, 22, 14, kReadOnly | kRight},
                                        {Ctl::CheckBox, 1192, "プレビュー", 7, 160, 46, 10},
                                        {Ctl::Progress, 1186, "", 7, 175, 150, 8, kSmooth | kHidden},
        {Ctl::Button, 1057, "カラー設定", 7, 190, 50, 14},
                                        {Ctl::DefButton, 1, "OK", 150, 208, 50, 14},
                                        {Ctl::Button, 2, "ｷｬﾝｾﾙ", 206, 208, 50, 14},
                                    }};

// A slow dialog of the light-diffusion kind whose renderer records what it
// finds: one progress step per row, the region inverted.
class ProbeDlg : public PreviewDialog {
 public:
  // The constructor wires up the controls. The slider echoes in degrees and renders only on
  // release. Checking the box shows the progress bar. The listed controls are disabled while a
  // render runs. The colour button stores its choice under ProbeColor, defaulting to white, and
  // writes it into m_color.
  ProbeDlg() : PreviewDialog(kProbeTemplate) {
    EchoSlider(1066, 1055, [](int pos) { return std::to_string(pos) + "°"; });
    RenderOnRelease(1066);
    UseProgressBar(1186);
    UsePreviewCheck(1192, PreviewCheck::kShowsProgress);
    DisableWhileRendering({2, 1, 1192, 1066, 1063, 1064, 1186});
    UseColorButton(1057, [] { return std::string("ProbeColor"); }, 0xFFFFFF, m_color);
  }
  COLORREF m_color = 0;
  // These fields are filled inside RenderPreview, so the test can see the dialog's state during a
  // render.
  int renders = 0;
  bool okEnabledWhileRendering = true;
  bool dialogEnabledWhileRendering = true;
  int sliderWhileRendering = -1;

 protected:
  bool OnInitDialog() override {
    PreviewDialog::OnInitDialog();
    // This runs after the base initialisation, so it sets the slider's final range and start
    // value. The echo reads "30°".
    SetSliderRange(1066, -90, 90);
    SetSliderPos(1066, 30);
    return true;
  }
  bool RenderPreview(const previews::PreviewBuffer& region, previews::PreviewBuffer& out,
                     previews::PreviewProgress& progress) override {
    ++renders;
    okEnabledWhileRendering = GetDlgItem(1)->isEnabled();
    dialogEnabledWhileRendering = isEnabled();
    sliderWhileRendering = GetSliderPos(1066);
    // Sets the range to the region's height and steps once per row, so a full render ends with the
    // bar at its maximum.
    progress.SetRange(0, region.height);
    progress.SetPos(0);
    out = region;
    for (int y = 0; y < region.height; ++y) {
      progress.Step();
      for (int x = 0; x < region.width; ++x)
        for (int c = 0; c < 3; ++c) out.Pixel(x, y)[c] = static_cast<BYTE>(255 - region.Pixel(x, y)[c]);
    }
    return true;
  }
};

}  // namespace

TEST(PreviewDialog, ThePreviewCheckBoxShowsTheProgressBarAndTheNextReleaseRenders) {
  auto img = testing_support::MakeImage(300, 200, [](int, int) { return testing_support::Bgr{0, 0, 0}; });
  ModalAnswer answer;
  answer.inspect = [&](Dialog& dialog) {
    auto& d = static_cast<ProbeDlg&>(dialog);
    auto* bar = d.Item<QProgressBar>(1186);
    EXPECT_EQ(d.GetItemText(1055), "30°");
    // While the box is unchecked the pane shows the region as it is: black, with no render.
    EXPECT_EQ(d.renders, 0) << "unchecked: the region is shown unprocessed";
    EXPECT_EQ(dialog_test::At(d.DetailPicture(), 10, 10), RGB(0, 0, 0));
    d.ApplyValue(1192, "1");
    d.FlushRender();
    EXPECT_TRUE(bar->isVisible());
    // 172 is the detail pane's height, set by the range RenderPreview gives.
    EXPECT_EQ(bar->maximum(), 172) << "the detail pane's height";
    EXPECT_EQ(bar->value(), 0);
    EXPECT_EQ(d.renders, 0) << "checking the box does not render";
    d.ApplyValue(1066, "-45");
    d.FlushRender();
    EXPECT_EQ(d.GetItemText(1055), "-45°");
    // Only the slider change renders. Checking the box alone did not.
    EXPECT_EQ(d.renders, 1);
    EXPECT_EQ(d.sliderWhileRendering, -45);
    // OK and the whole dialog were disabled during the render and are enabled again once it ends.
    EXPECT_FALSE(d.okEnabledWhileRendering);
    EXPECT_FALSE(d.dialogEnabledWhileRendering);
    EXPECT_TRUE(d.isEnabled());
    EXPECT_TRUE(d.GetDlgItem(1)->isEnabled());
    EXPECT_EQ(bar->maximum(), 172);
    EXPECT_EQ(bar->value(), 172) << "one step per row of the region";
    EXPECT_EQ(dialog_test::At(d.DetailPicture(), 10, 10), RGB(255, 255, 255));
    d.ApplyValue(1192, "0");
    // Unchecking the box hides the bar again.
    EXPECT_FALSE(bar->isVisible());
  };
  Script::Instance().QueueModal(answer);
  ProbeDlg dlg;
  dlg.SetSource(img.get());
  EXPECT_EQ(dlg.DoModal(), platform::IDOK);
}

TEST(PreviewDialog, AColourButtonStoresTheChosenColourAtOnceAndRenders) {
  auto img = testing_support::MakePatternImage(100, 80);
  platform::WriteProfileInt("color", "ProbeColor", 0x123456);
  ModalAnswer answer;
  answer.cancel = true;
  answer.inspect = [&](Dialog& dialog) {
    auto& d = static_cast<ProbeDlg&>(dialog);
    // Turns the preview on so that the colour change has something to render.
    d.ApplyValue(1192, "1");
    const int renders = d.renders;
    Script::Instance().QueueColor(0x102030);  // red 0x10, green 0x20, blue 0x30
    // Applying 1 to the button opens the colour dialog, which the queued colour answers.
    d.ApplyValue(1057, "1");
    d.FlushRender();
    EXPECT_EQ(d.m_color, RGB(0x10, 0x20, 0x30));
    EXPECT_EQ(d.renders, renders + 1);
  };
  Script::Instance().QueueModal(answer);
  ProbeDlg dlg;
  dlg.SetSource(img.get());
  EXPECT_EQ(dlg.DoModal(), platform::IDCANCEL);
  // The colour was stored when chosen, not on OK.
  EXPECT_EQ(platform::GetProfileInt("color", "ProbeColor", 0), static_cast<int>(RGB(0x10, 0x20, 0x30)))
      << "kept although the dialog was cancelled";
}
