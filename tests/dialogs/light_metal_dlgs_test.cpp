// The light-source, metal and liquid dialogs on the offscreen platform.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "dialogs/DialogTestUtil.h"
#include "dialogs/LightSourceDlg.h"
#include "dialogs/LiquidDlg.h"
#include "dialogs/MetallizeDlg.h"
#include "platform/ui/CommonDialogs.h"
#include "platform/ui/Controls.h"
#include "platform/ui/Profile.h"
#include "platform/ui/Script.h"
#include "support/GuiSupport.h"

using dialog_test::At;
using platform::ModalAnswer;
using platform::Script;
using testing_support::Bgr;

namespace {

// Like the RunDialog of the hue dialogs, but it also writes the mode into the dialog and can make
// the script answer Cancel instead of OK.
template <typename Dlg>
int RunDialog(Dlg& dlg, int mode, CRkImage& image, std::function<void(Dlg&)> inspect,
              std::vector<std::pair<int, std::string>> sets = {}, bool cancel = false) {
  ModalAnswer answer;
  answer.sets = std::move(sets);
  answer.cancel = cancel;
  answer.inspect = [&](platform::Dialog& d) { inspect(static_cast<Dlg&>(d)); };
  Script::Instance().QueueModal(answer);
  // The mode is written before the dialog opens, since the caption, labels, ranges and shown
  // controls all follow it.
  dlg.m_mode = mode;
  dlg.SetSource(&image);
  return dlg.DoModal();
}

// A picture of one colour, so a pane pixel's expected value depends only on the effect and never
// on the picture's position.
std::unique_ptr<CRkImage> Flat(int w, int h, Bgr c) {
  return testing_support::MakeImage(w, h, [c](int, int) { return c; });
}

// Writes an empty string under each of the three colour keys. Tests call it before and after they
// run, so a colour stored by one test does not reach the next.
void ForgetLightColours() {
  for (const char* key : {"Light1_kyu", "Light1_cross", "Light1_gaku"}) platform::WriteProfileString("color", key, "");
}

COLORREF Grey(int v) { return RGB(v, v, v); }

}  // namespace

// For each of modes 0, 1 and 2, checks the caption, labels, group title, slider ranges and echoes,
// and the values OK returns.
TEST(LightSourceDlg, ModesSetCaptionLabelsAndRanges) {
  ForgetLightColours();
  // A colour is stored only under the cross key. Only mode 1 opens with RGB(1, 2, 3); the other
  // two modes open white.
  platform::WriteProfileInt("color", "Light1_cross", static_cast<int>(RGB(1, 2, 3)));
  // 300 x 400: diagonal 500; the shorter side 300.
  struct Case {
    int mode;
    const char* caption;
    const char* sizeLabel;
    const char* group;
    int sizeHigh, size;
    bool spread;
    COLORREF color;
  };
  const Case cases[] = {
      {0, "光源を追加（球体）", "光源の大きさ", "光源の色", 50, 25, true, RGB(255, 255, 255)},
      {1, "光源を追加（クロスレーザー）", "光源の大きさ", "光源の色", 50, 25, true, RGB(1, 2, 3)},
      {2, "額縁", "額縁の幅", "額縁の色", 150, 15, false, RGB(255, 255, 255)},
  };
  auto img = testing_support::MakePatternImage(300, 400);
  for (const Case& c : cases) {
    CLightSourceDlg dlg;
    // The spread slider's maximum is the picture's diagonal, 500, and it opens at half of that,
    // 250.
    EXPECT_EQ(RunDialog<CLightSourceDlg>(dlg, c.mode, *img,
                                         [&](CLightSourceDlg& d) {
                                           EXPECT_EQ(d.windowTitle().toStdString(), c.caption);
                                           EXPECT_EQ(d.GetItemText(1185), c.sizeLabel);
                                           EXPECT_EQ(d.GetDlgItem(1204)->property("title").toString().toStdString(),
                                                     c.group);
                                           auto* size = d.Item<platform::SliderCtrl>(1066);
                                           EXPECT_EQ(size->minimum(), 0);
                                           EXPECT_EQ(size->maximum(), c.sizeHigh);
                                           EXPECT_EQ(d.GetItemText(1055), std::to_string(c.size));
                                           // The spread slider, its echo and its label are shown
                                           // for both light modes and hidden in mode 2.
                                           for (int id : {1067, 1056, 1184})
                                             EXPECT_EQ(d.GetDlgItem(id)->isHidden(), !c.spread) << c.mode;
                                           if (c.spread) {
                                             EXPECT_EQ(d.Item<platform::SliderCtrl>(1067)->maximum(), 500);
                                             EXPECT_EQ(d.GetItemText(1056), "250");
                                             EXPECT_EQ(d.GetItemText(1184), "拡散範囲");
                                           }
                                           // The pane at 30, 30 with the picture's proportions.
                                           EXPECT_EQ(d.ItemRect(1064), QRect(30, 30, 151, 202));
                                         }),
              platform::IDOK);
    EXPECT_EQ(dlg.m_slider1, c.size) << c.mode;
    // With the spread controls hidden, OK returns 0 for the second slider rather than 250.
    EXPECT_EQ(dlg.m_slider2, c.spread ? 250 : 0) << c.mode;
    // The light opens at the picture's centre, (300 / 2, 400 / 2).
    EXPECT_EQ(dlg.m_lightX, 150);
    EXPECT_EQ(dlg.m_lightY, 200);
    EXPECT_EQ(dlg.m_color, c.color);
    // m_color and the separate red, green and blue members describe the same colour.
    EXPECT_EQ(RGB(dlg.m_red, dlg.m_green, dlg.m_blue), c.color);
  }
  ForgetLightColours();
}

TEST(LightSourceDlg, TheLightGoesWhereTheButtonIsReleased) {
  ForgetLightColours();
  // 400 x 300 into the 270 x 202 pane: s = 0.675 (the height quotient 0.6733
  // is smaller: s = 0.67333335 in single precision).
  auto img = Flat(400, 300, Bgr{0, 0, 0});
  CLightSourceDlg dlg;
  RunDialog<CLightSourceDlg>(dlg, 0, *img, [&](CLightSourceDlg& d) {
    using namespace dialog_test;
    const QRect pane = d.OverviewRect();
    ASSERT_EQ(pane, QRect(30, 30, 270, 202));
    const int rendered = d.RenderCount();
    // A press outside the pane and its release change nothing.
    Mouse(&d, QEvent::MouseButtonPress, QPoint(10, 10), Qt::LeftButton, Qt::LeftButton);
    Mouse(&d, QEvent::MouseButtonRelease, QPoint(100, 100), Qt::LeftButton, Qt::NoButton);
    d.FlushRender();
    EXPECT_EQ(d.m_lightX, 200);
    EXPECT_EQ(d.m_lightY, 150);
    // A move with the button held does not move the light; the release does.
    PressOverview(d, {10, 10});
    MoveOverview(d, {100, 100});
    d.FlushRender();
    EXPECT_EQ(d.m_lightX, 200);
    EXPECT_EQ(d.RenderCount(), rendered);
    // The pane point is divided by the scale, and y is turned over because picture rows count from
    // the bottom. Here 50 / 0.67333335 truncates to 74, so the row is 300 - 74 = 226, and one
    // render follows.
    ReleaseOverview(d, {101, 50});
    d.FlushRender();
    EXPECT_EQ(d.m_lightX, 149);       // trunc(101 / 0.67333335), just below 150
    EXPECT_EQ(d.m_lightY, 300 - 74);  // trunc(50 / 0.67333335)
    EXPECT_EQ(d.RenderCount(), rendered + 1);
    // The light's pane pixel shows the colour: column trunc(149 s) = 100,
    // row trunc(226 s) = 152 from the bottom of the 202-pixel pane.
    EXPECT_EQ(At(d.OverviewPicture(), 100, 201 - 152), RGB(255, 255, 255));
    EXPECT_EQ(At(d.OverviewPicture(), 269, 201), RGB(0, 0, 0)) << "beyond the reach";
    // Released beyond the pane: outside the picture, not clamped.
    PressOverview(d, {10, 10});
    // -20 / 0.67333335 = -29.7 truncates toward zero to -29. 260 / 0.67333335 = 386.1 gives 386,
    // so the row is 300 - 386 = -86.
    ReleaseOverview(d, {-20, 260});
    EXPECT_EQ(d.m_lightX, -29);
    EXPECT_EQ(d.m_lightY, 300 - 386);
  });
  // The position set by the last release is what the dialog keeps after the modal loop ends.
  EXPECT_EQ(dlg.m_lightX, -29);
  EXPECT_EQ(dlg.m_lightY, -86);
}

TEST(LightSourceDlg, ColourButtonStoresUnderTheModesKey) {
  ForgetLightColours();
  auto img = Flat(60, 40, Bgr{0, 0, 0});
  CLightSourceDlg dlg;
  // The queued value is read as red 0x80, green 0xFF, blue 0, as m_color shows. Setting 1057 to 1
  // brings up the colour chooser that takes it.
  Script::Instance().QueueColor(0x80FF00);
  RunDialog<CLightSourceDlg>(
      dlg, 2, *img,
      [](CLightSourceDlg& d) {
        EXPECT_EQ(d.m_color, RGB(0x80, 0xFF, 0));
        // Frame width 2 of the 60 x 40 picture, at the pane's scale 4.5.
        d.FlushRender();
        // The 60 x 40 picture fits the 270 x 202 pane at min(4.5, 5.05) = 4.5. A 2-pixel frame
        // covers pane column 0, while column 100 shows the black picture.
        EXPECT_EQ(At(d.OverviewPicture(), 0, 100), RGB(0x80, 0xFF, 0));
        EXPECT_EQ(At(d.OverviewPicture(), 100, 100), RGB(0, 0, 0));
      },
      {{1057, "1"}}, /*cancel=*/true);
  EXPECT_EQ(platform::GetProfileInt("color", "Light1_gaku", -1), static_cast<int>(RGB(0x80, 0xFF, 0)));
  EXPECT_EQ(platform::GetProfileInt("color", "Light1_kyu", -1), -1);
  ForgetLightColours();
}

TEST(LightSourceDlg, Screenshots) {
  ForgetLightColours();
  // Colours are stored for modes 1 and 2, so their screenshots show those colours instead of
  // white.
  platform::WriteProfileInt("color", "Light1_cross", static_cast<int>(RGB(255, 250, 200)));
  platform::WriteProfileInt("color", "Light1_gaku", static_cast<int>(RGB(120, 60, 20)));
  auto img = dialog_test::Scene(640, 480);
  for (int mode : {0, 1, 2}) {
    CLightSourceDlg dlg;
    // Each screenshot is taken after the light is placed at pane point (90, 80).
    RunDialog<CLightSourceDlg>(dlg, mode, *img, [&](CLightSourceDlg& d) {
      dialog_test::PressOverview(d, {90, 80});
      dialog_test::ReleaseOverview(d, {90, 80});
      d.FlushRender();
      testing_support::MaybeScreenshot(&d, "light_source_mode" + std::to_string(mode));
    });
  }
  ForgetLightColours();
}

TEST(MetallizeDlg, GlossEchoAndPreview) {
  struct Case {
    int mode;
    const char* caption;
    const char* gloss;
    const char* echo;
    Bgr pixel;
    COLORREF shown;
  };
  // The first two rows both use mode 0 on black and differ only in gloss, so their shown pixels
  // differ through gloss alone.
  const Case cases[] = {
      {0, "金属（カラー）", "10", "0", Bgr{0, 0, 0}, Grey(3)},  // strength 70
      {0, "金属（カラー）", "70", "60", Bgr{0, 0, 0}, Grey(219)},
      {0, "金属（カラー）", "70", "60", Bgr{20, 50, 200}, RGB(237, 241, 239)},
      {1, "金属（グレー）", "70", "60", Bgr{20, 50, 200}, Grey(237)},
      {5, "金属化", "40", "30", Bgr{36, 36, 36}, Grey(255)},
  };
  for (const Case& c : cases) {
    auto img = Flat(300, 200, c.pixel);
    CMetallizeDlg dlg;
    EXPECT_EQ(RunDialog<CMetallizeDlg>(dlg, c.mode, *img,
                                       [&](CMetallizeDlg& d) {
                                         EXPECT_EQ(d.windowTitle().toStdString(), c.caption);
                                         auto* s = d.Item<platform::SliderCtrl>(1066);
                                         EXPECT_EQ(s->minimum(), 10);
                                         EXPECT_EQ(s->maximum(), 70);
                                         // The echo is the gloss minus the slider's minimum of 10:
                                         // 10 shows 0, 70 shows 60 and 40 shows 30.
                                         EXPECT_EQ(d.GetItemText(1055), c.echo);
                                         EXPECT_EQ(d.DetailRect().size(), QSize(205, 172));
                                         EXPECT_EQ(At(d.DetailPicture(), 100, 100), c.shown)
                                             << c.mode << " " << c.gloss;
                                       },
                                       {{1066, c.gloss}}),
              platform::IDOK);
    // m_gloss keeps the slider's own value, not the echo.
    EXPECT_EQ(dlg.m_gloss, std::stoi(c.gloss));
  }
  // Untouched, the gloss is 10.
  auto img = Flat(30, 20, Bgr{1, 2, 3});
  CMetallizeDlg dlg;
  // Opened and confirmed without any set, the slider stays at its minimum of 10, and its echo
  // reads 0.
  RunDialog<CMetallizeDlg>(dlg, 1, *img, [](CMetallizeDlg& d) { EXPECT_EQ(d.GetItemText(1055), "0"); });
  EXPECT_EQ(dlg.m_gloss, 10);
}

TEST(LiquidDlg, ModesStartAtTheirMinimumsAndPreview) {
  struct Case {
    int mode;
    const char* caption;
    const char* firstLabel;
    int firstLow, firstHigh, glossLow;
    const char* firstEcho;
    const char* glossEcho;
  };
  // Each mode opens both sliders at their minimums. The echoes count from those minimums: mode 2's
  // first slider opens at 31 and shows 1, and its gloss slider opens at 30 and shows 0.
  const Case cases[] = {
      {0, "溶けた金属（グレー）", "やわらかさ", 1, 5, 10, "1", "0"},
      {1, "溶けた金属（カラー）", "やわらかさ", 1, 5, 10, "1", "0"},
      {2, "イラスト", "効果", 31, 150, 30, "1", "0"},
  };
  auto img = Flat(300, 200, Bgr{20, 50, 200});
  for (const Case& c : cases) {
    CLiquidDlg dlg;
    RunDialog<CLiquidDlg>(dlg, c.mode, *img, [&](CLiquidDlg& d) {
      EXPECT_EQ(d.windowTitle().toStdString(), c.caption);
      EXPECT_EQ(d.GetItemText(1202), c.firstLabel);
      EXPECT_EQ(d.GetItemText(1203), "光沢");
      auto* first = d.Item<platform::SliderCtrl>(1066);
      auto* gloss = d.Item<platform::SliderCtrl>(1067);
      EXPECT_EQ(first->minimum(), c.firstLow);
      EXPECT_EQ(first->maximum(), c.firstHigh);
      EXPECT_EQ(first->value(), c.firstLow);
      EXPECT_EQ(gloss->minimum(), c.glossLow);
      EXPECT_EQ(gloss->maximum(), 70);
      EXPECT_EQ(gloss->value(), c.glossLow);
      EXPECT_EQ(d.GetItemText(1055), c.firstEcho);
      EXPECT_EQ(d.GetItemText(1056), c.glossEcho);
    });
    EXPECT_EQ(dlg.m_slider1, c.firstLow);
    EXPECT_EQ(dlg.m_slider2, c.glossLow);
  }
  // Flat orange at gloss 70 (scale 10): the molten metals show the curve of
  // the blurred flat picture inside a white border of five pixels; grey in
  // mode 0. The illustration at strength 150, scale 10: grey 91, tone 237.
  struct Preview {
    int mode;
    const char* first;
    COLORREF inside;
  };
  // For each mode, sets the first slider and puts the gloss at 70, then checks the detail pane.
  for (const Preview& p :
       {Preview{0, "5", Grey(237)}, Preview{1, "3", RGB(237, 241, 239)}, Preview{2, "150", RGB(221, 160, 147)}}) {
    CLiquidDlg dlg;
    RunDialog<CLiquidDlg>(dlg, p.mode, *img,
                          [&](CLiquidDlg& d) {
                            const QImage& shown = d.DetailPicture();
                            EXPECT_EQ(At(shown, 100, 100), p.inside) << p.mode;
                            // Column 4 lies inside the five-pixel white border in modes 0 and 1.
                            // Mode 2 has no border there and shows the same colour as the inside.
                            EXPECT_EQ(At(shown, 4, 100), p.mode == 2 ? p.inside : RGB(255, 255, 255)) << p.mode;
                            // Gloss 70 echoes as 70 - 10 = 60 for the molten metals and as 70 - 30
                            // = 40 for the illustration.
                            EXPECT_EQ(d.GetItemText(1056), p.mode == 2 ? "40" : "60");
                          },
                          {{1066, p.first}, {1067, "70"}});
    EXPECT_EQ(dlg.m_slider1, std::stoi(p.first));
    EXPECT_EQ(dlg.m_slider2, 70);
  }
}

TEST(LightMetalDlgs, Screenshots) {
  auto img = dialog_test::Scene(640, 480);
  // Both metal modes are shot at gloss 40.
  for (int mode : {0, 1}) {
    CMetallizeDlg dlg;
    RunDialog<CMetallizeDlg>(
        dlg, mode, *img,
        [&](CMetallizeDlg& d) { testing_support::MaybeScreenshot(&d, "metal_mode" + std::to_string(mode)); },
        {{1066, "40"}});
  }
  for (int mode : {0, 2}) {
    CLiquidDlg dlg;
    RunDialog<CLiquidDlg>(dlg, mode, *img,
                          [&](CLiquidDlg& d) {
                            dialog_test::PressOverview(d, {60, 60});
                            dialog_test::ReleaseOverview(d, {60, 60});
                            d.FlushRender();
                            testing_support::MaybeScreenshot(&d, "liquid_mode" + std::to_string(mode));
                          },
                          {{1066, mode == 2 ? "90" : "3"}, {1067, mode == 2 ? "50" : "40"}});
  }
}
