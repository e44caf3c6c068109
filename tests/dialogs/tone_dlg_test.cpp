// The tone dialog: its four modes, the echo, and the detail pane showing the
// correction of the slider's committed value.
#include <gtest/gtest.h>

#include "dialogs/ColorNoiseDlgUtil.h"
#include "dialogs/DialogTestUtil.h"
#include "dialogs/ToneDlg.h"
#include "platform/ui/Controls.h"
#include "support/GuiSupport.h"

using dialog_test::At;
using dialog_test::RunOver;
using testing_support::Bgr;

namespace {
// Expected detail-pane colour with all three channels equal, matching the grey pictures these
// tests build.
COLORREF Grey(int v) { return RGB(v, v, v); }
}  // namespace

// Each mode opens with OK and no slider change, so the start value is both the echoed text and the
// committed m_value; mode 9 is outside the four named modes and expects the caption, label and
// range listed for it.
TEST(ToneDlg, ModesSetCaptionLabelRangeAndStart) {
  struct Case {
    int mode;
    const char* caption;
    const char* label;
    int low, high, start;
    bool renders;  // contrast and brightness at 0 show the region as it is
  };
  const Case cases[] = {
      {1, "コントラスト", "", -100, 100, 0, false},
      {2, "明るさ", "", -100, 100, 0, false},
      {3, "ポスタリゼーション", "階調数", 2, 10, 4, true},
      {4, "二階調", "閾値", 0, 255, 128, true},
      {9, "W", "Static", 0, 100, 0, false},
  };
  // One small pattern picture serves every case, since only captions, ranges and render counts are
  // checked.
  auto img = testing_support::MakePatternImage(60, 40);
  for (const Case& c : cases) {
    CToneDlg dlg;
    dlg.m_mode = c.mode;
    EXPECT_EQ(RunOver<CToneDlg>(dlg, *img,
                                [&](CToneDlg& d) {
                                  EXPECT_EQ(d.windowTitle().toStdString(), c.caption);
                                  EXPECT_EQ(d.GetItemText(1190), c.label);
                                  auto* slider = d.Item<platform::SliderCtrl>(1066);
                                  EXPECT_EQ(slider->minimum(), c.low);
                                  EXPECT_EQ(slider->maximum(), c.high);
                                  EXPECT_EQ(d.GetItemText(1055), std::to_string(c.start));
                                  // Exactly one render on opening for the modes whose start value
                                  // changes the region, none otherwise.
                                  EXPECT_EQ(d.RenderCount(), c.renders ? 1 : 0);
                                  // Items 1189 and 1196 stay hidden in every mode listed.
                                  EXPECT_FALSE(d.GetDlgItem(1189)->isVisible());
                                  EXPECT_FALSE(d.GetDlgItem(1196)->isVisible());
                                }),
              platform::IDOK);
    // OK without touching the slider commits the start value, e.g. 128 for mode 4.
    EXPECT_EQ(dlg.m_value, c.start) << c.mode;
  }
}

TEST(ToneDlg, DetailShowsTheCorrectionOfTheCommittedValue) {
  // A grey picture of 128 with a column of 20 at pane x = 5.
  auto img = testing_support::MakeImage(300, 300, [](int x, int) {
    return x == 5 ? Bgr{20, 20, 20} : Bgr{128, 128, 128};
  });
  struct Case {
    int mode;
    const char* value;
    COLORREF grey, column;
  };
  const Case cases[] = {
      {1, "100", Grey(129), Grey(0)},    // (128 - 100) x 255 / 55
      {1, "-100", Grey(127), Grey(67)},  // (128 + 100) x 255 / 455, 120 x 255 / 455
      {2, "-100", Grey(28), Grey(0)},   {3, "4", Grey(189), Grey(63)},
      {4, "127", Grey(255), Grey(0)},   {4, "128", Grey(0), Grey(0)},
  };
  for (const Case& c : cases) {
    CToneDlg dlg;
    dlg.m_mode = c.mode;
    RunOver<CToneDlg>(dlg, *img, [&](CToneDlg& d) {
      // Taking the count first lets the check below require exactly one render per committed
      // value.
      const int rendered = d.RenderCount();
      d.ApplyValue(1066, c.value);  // set and released
      d.FlushRender();
      EXPECT_EQ(d.GetItemText(1055), c.value);
      EXPECT_EQ(d.RenderCount(), rendered + 1);
      EXPECT_EQ(At(d.DetailPicture(), 40, 40), c.grey) << c.mode << " " << c.value;
      EXPECT_EQ(At(d.DetailPicture(), 5, 40), c.column) << c.mode << " " << c.value;
    });
    // After OK, m_value holds the committed slider value parsed back from the case's text.
    EXPECT_EQ(dlg.m_value, std::stoi(c.value));
  }
}

// Mode 4 opens at 128, so a final m_value of 0 shows that neither the start nor the dragged value
// was written back.
TEST(ToneDlg, ADragOfTheSliderEchoesWithoutRendering) {
  auto img = testing_support::MakePatternImage(100, 80);
  CToneDlg dlg;
  dlg.m_mode = 4;
  RunOver<CToneDlg>(
      dlg, *img,
      [&](CToneDlg& d) {
        const int rendered = d.RenderCount();
        // Setting the slider directly stands for a drag with no release: the echo follows but no
        // render is triggered.
        d.Item<platform::SliderCtrl>(1066)->setValue(30);
        d.FlushRender();
        EXPECT_EQ(d.GetItemText(1055), "30");
        EXPECT_EQ(d.RenderCount(), rendered);
      },
      true);
  EXPECT_EQ(dlg.m_value, 0) << "Cancel leaves the result";
}

// Posterization at 3 levels, with a click in the overview to pick the detail region before the
// screenshot.
TEST(ToneDlg, Screenshot) {
  auto img = dialog_test::Scene(640, 480);
  CToneDlg dlg;
  dlg.m_mode = 3;
  RunOver<CToneDlg>(dlg, *img, [&](CToneDlg& d) {
    d.ApplyValue(1066, "3");
    dialog_test::PressOverview(d, {60, 60});
    dialog_test::ReleaseOverview(d, {60, 60});
    d.FlushRender();
    testing_support::MaybeScreenshot(&d, "tone_dialog");
  });
}
