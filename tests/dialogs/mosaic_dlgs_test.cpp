// The dialogs of the mosaic commands: chocolate bar, cylinder, crystal,
// circles, beads and the weaves. Each opens with its ranges, positions,
// echoes and radio buttons, hands its values to its renderer as the
// controls stand, and returns them after OK.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "dialogs/BeadsDlg.h"
#include "dialogs/ChocolateDlg.h"
#include "dialogs/CircleMosaicDlg.h"
#include "dialogs/CrystalDlg.h"
#include "dialogs/CylinderDlg.h"
#include "dialogs/DialogTestUtil.h"
#include "dialogs/TwillDlg.h"
#include "dialogs/renderers/BlockMosaicRenderers.h"
#include "dialogs/renderers/CellMosaicRenderers.h"
#include "dialogs/renderers/PreviewGeometry.h"
#include "platform/ui/CommonDialogs.h"
#include "platform/ui/Controls.h"
#include "platform/ui/Script.h"
#include "support/GuiSupport.h"

using dialog_test::At;
using platform::Dialog;
using platform::ModalAnswer;
using platform::Script;
using previews::PreviewBuffer;
using testing_support::Bgr;

namespace {

COLORREF Grey(int v) { return RGB(v, v, v); }

// Runs the dialog over `image` under the script with `inspect` looking at
// the open dialog; OK unless `cancel`.
template <typename Dlg>
int Open(Dlg& dlg, CRkImage& image, std::function<void(Dlg&)> inspect, bool cancel = false) {
  ModalAnswer answer;
  answer.cancel = cancel;
  answer.inspect = [&](Dialog& d) { inspect(static_cast<Dlg&>(d)); };
  Script::Instance().QueueModal(answer);
  dlg.SetSource(&image);
  return dlg.DoModal();
}

// One slider's expected range, position and echo text, along with the id of the control that shows
// the echo.
struct SliderState {
  int id;
  int low, high, pos;
  int echoId;
  const char* echo;
};

// ASSERT_NE returns from this function if a slider is absent, so the calls below never run on a
// null pointer. Each failure names the slider's id.
void ExpectSliders(Dialog& d, const std::vector<SliderState>& sliders) {
  for (const SliderState& s : sliders) {
    auto* slider = d.Item<platform::SliderCtrl>(s.id);
    ASSERT_NE(slider, nullptr) << s.id;
    EXPECT_EQ(slider->minimum(), s.low) << s.id;
    EXPECT_EQ(slider->maximum(), s.high) << s.id;
    EXPECT_EQ(slider->value(), s.pos) << s.id;
    EXPECT_EQ(d.GetItemText(s.echoId), s.echo) << s.id;
  }
}

// The region the detail pane shows at the preview point (0, 0).
PreviewBuffer Region(PreviewDialog& d, CRkImage& image) {
  const QRect pane = d.DetailRect();
  const previews::Rect r = previews::DetailRegion(0, 0, pane.width(), pane.height(), image.width, image.height);
  return previews::RecordPart(image, r.left, r.top, r.right, r.bottom);
}

// The detail pane shows `expected` at its top-left corner.
::testing::AssertionResult PaneShows(PreviewDialog& d, const PreviewBuffer& expected) {
  const QImage& p = d.DetailPicture();
  for (int y = 0; y < expected.height; ++y)
    for (int x = 0; x < expected.width; ++x)
      if (At(p, x, y) != expected.At(x, y))
        return ::testing::AssertionFailure() << "first difference at (" << x << ", " << y << ")";
  return ::testing::AssertionSuccess();
}

// A 400 x 330 picture of one grey, so each effect's shading can be read as plain grey offsets.
std::unique_ptr<CRkImage> FlatPicture(int v) {
  return testing_support::MakeImage(400, 330, [v](int, int) { return Bgr{v, v, v}; });
}

// A picture with enough going on that every setting shows.
std::unique_ptr<CRkImage> Busy() { return testing_support::MakePatternImage(400, 330, 7); }

}  // namespace

// ---- Chocolate bar

TEST(ChocolateDlg, OpensWithItsRangesAndReturnsThemOnOk) {
  // The chocolate dialog opens with its five sliders, the first radio button checked and one
  // render, and OK returns the opening values.
  auto img = Busy();
  CChocolateDlg dlg;
  EXPECT_EQ(Open<CChocolateDlg>(dlg, *img,
                                [](CChocolateDlg& d) {
                                  EXPECT_EQ(d.windowTitle().toStdString(), "板チョコ");
                                  // The feed echo places the number before a fixed suffix: the
                                  // value 7 reads 7分の１.
                                  ExpectSliders(d, {{1066, 3, 300, 50, 1055, "50"},
                                                    {1067, 3, 300, 40, 1056, "40"},
                                                    {1068, 0, 20, 10, 1057, "10"},
                                                    {1069, -255, 255, 50, 1061, "50"},
                                                    {1070, 1, 10, 1, 1062, "1分の１"}});
                                  // 1059 checked means the feed direction is 0, and OK returns it
                                  // as such.
                                  EXPECT_TRUE(d.IsChecked(1059));
                                  EXPECT_FALSE(d.IsChecked(1060));
                                  EXPECT_EQ(d.RenderCount(), 1);
                                }),
            platform::IDOK);
  EXPECT_EQ(dlg.m_width, 50);
  EXPECT_EQ(dlg.m_length, 40);
  EXPECT_EQ(dlg.m_depth, 10);
  EXPECT_EQ(dlg.m_shade, 50);
  EXPECT_EQ(dlg.m_feed, 1);
  EXPECT_EQ(dlg.m_feedDirection, 0);
}

TEST(ChocolateDlg, ABlockSizeReleasedBoundsTheDepth) {
  auto img = Busy();
  CChocolateDlg dlg;
  Open<CChocolateDlg>(dlg, *img, [](CChocolateDlg& d) {
    auto* depth = d.Item<platform::SliderCtrl>(1068);
    const int renders = d.RenderCount();
    d.ApplyValue(1066, "12");  // min(12, 40) / 2
    d.FlushRender();
    // The depth's maximum is half the smaller block side: min(12, 40) / 2 = 6. The position 10 is
    // pulled down to 6, the echo follows, and the change renders once.
    EXPECT_EQ(depth->maximum(), 6);
    EXPECT_EQ(depth->value(), 6) << "pulled down from 10";
    EXPECT_EQ(d.GetItemText(1057), "6");
    EXPECT_EQ(d.RenderCount(), renders + 1);
    d.ApplyValue(1067, "7");  // min(12, 7) / 2
    EXPECT_EQ(depth->maximum(), 3);
    d.ApplyValue(1066, "300");
    d.ApplyValue(1067, "300");
    // min(300, 300) / 2 = 150. Widening the range leaves the position at 3, which OK then returns.
    EXPECT_EQ(depth->maximum(), 150);
    EXPECT_EQ(depth->value(), 3) << "a wider range keeps the position";
    d.ApplyValue(1070, "7");
    EXPECT_EQ(d.GetItemText(1062), "7分の１");
  });
  EXPECT_EQ(dlg.m_depth, 3);
  EXPECT_EQ(dlg.m_feed, 7);
}

TEST(ChocolateDlg, PreviewFollowsTheControls) {
  // Flat 100, blocks 50 x 40 from the region's top-left pixel, depth 10,
  // 陰陽 50.
  auto img = FlatPicture(100);
  CChocolateDlg dlg;
  Open<CChocolateDlg>(dlg, *img, [&](CChocolateDlg& d) {
    const QImage& p = d.DetailPicture();
    // On flat 100 with shade 50, the lit top-left edge is 100 + 50 = 150, the block's face stays
    // 100, and the right and bottom bands are 100 - 50 = 50.
    EXPECT_EQ(At(p, 0, 0), Grey(150));
    EXPECT_EQ(At(p, 25, 20), Grey(100));
    EXPECT_EQ(At(p, 45, 20), Grey(50)) << "the right band, 11 columns";
    EXPECT_EQ(At(p, 25, 38), Grey(50)) << "the bottom band";
    // Column 75 lies in the second block, on its face.
    EXPECT_EQ(At(p, 75, 20), Grey(100));
    // Columns fed by half a block: the second column starts 20 rows lower.
    d.ApplyValue(1070, "2");
    // Feed 2 shifts by half of the 40-row block, 20 rows. With 1060 checked, pane point (75, 20)
    // falls on the second column's lit top edge and shows 150.
    d.ApplyValue(1060, "1");
    d.FlushRender();
    EXPECT_EQ(At(d.DetailPicture(), 75, 20), Grey(150));
    EXPECT_EQ(At(d.DetailPicture(), 25, 20), Grey(100));
    // The one 陰陽 value is both amounts.
    d.ApplyValue(1069, "-30");
    d.ApplyValue(1066, "33");
    d.FlushRender();
    // The one shade slider value, -30, is passed for both of the renderer's shade amounts.
    EXPECT_TRUE(PaneShows(d, previews::PreviewChocolate(Region(d, *img), 33, 40, 10, -30, -30, 2, false)));
  });
  EXPECT_EQ(dlg.m_feedDirection, 1);
  EXPECT_EQ(dlg.m_shade, -30);
}

TEST(ChocolateDlg, CancelLeavesTheMembers) {
  auto img = Busy();
  CChocolateDlg dlg;
  // No inspect is queued: the value is set and then the dialog is cancelled.
  Script::Instance().QueueSet(1066, "80");
  Script::Instance().QueueCancel();
  dlg.SetSource(img.get());
  EXPECT_EQ(dlg.DoModal(), platform::IDCANCEL);
  // The members keep their constructed values, 0 and -1, so they are only written back on OK.
  EXPECT_EQ(dlg.m_width, 0);
  EXPECT_EQ(dlg.m_feedDirection, -1);
}

// ---- Cylinder

TEST(CylinderDlg, OpensWithItsRangesAndReturnsThemOnOk) {
  auto img = Busy();
  CCylinderDlg dlg;
  Open<CCylinderDlg>(dlg, *img, [](CCylinderDlg& d) {
    EXPECT_EQ(d.windowTitle().toStdString(), "円筒");
    // The cylinder dialog opens with five sliders and the radios 1059 and 1072 checked, so the
    // feed direction and round direction are both 0.
    ExpectSliders(d, {{1066, 1, 300, 100, 1055, "100"},
                      {1067, 1, 300, 50, 1056, "50"},
                      {1068, 0, 255, 100, 1057, "100"},
                      {1069, 0, 255, 50, 1061, "50"},
                      {1070, 1, 10, 1, 1062, "1分の１"}});
    EXPECT_TRUE(d.IsChecked(1059));
    EXPECT_TRUE(d.IsChecked(1072));
    d.ApplyValue(1070, "3");
    EXPECT_EQ(d.GetItemText(1062), "3分の１");
  });
  EXPECT_EQ(dlg.m_width, 100);
  EXPECT_EQ(dlg.m_length, 50);
  EXPECT_EQ(dlg.m_light, 100);
  EXPECT_EQ(dlg.m_shade, 50);
  EXPECT_EQ(dlg.m_feed, 3);
  EXPECT_EQ(dlg.m_feedDirection, 0);
  EXPECT_EQ(dlg.m_roundDirection, 0);
}

TEST(CylinderDlg, PreviewFollowsTheControls) {
  // Flat 60 with the defaults: the cell's top row is 60 + 100 - 25 x 5, its
  // middle row 160.
  auto img = FlatPicture(60);
  CCylinderDlg dlg;
  Open<CCylinderDlg>(dlg, *img, [&](CCylinderDlg& d) {
    // The defaults give cells 100 wide and 50 long. Row 0 is 25 rows from the middle row, and 160
    // - 25 x 5 = 35.
    EXPECT_EQ(At(d.DetailPicture(), 10, 0), Grey(35));
    EXPECT_EQ(At(d.DetailPicture(), 10, 25), Grey(160));
    // Round across the width: brightest in the middle column of a cell.
    d.ApplyValue(1073, "1");
    d.FlushRender();
    // With 1073 checked the roundness runs across the width: column 50 of a 100-wide cell is
    // brightest at 160. Column 45, five columns off, drops by the same 5 per pixel to 135.
    EXPECT_EQ(At(d.DetailPicture(), 50, 0), Grey(160));
    EXPECT_EQ(At(d.DetailPicture(), 45, 0), Grey(135));
    d.ApplyValue(1060, "1");
    d.ApplyValue(1070, "3");
    // The shade slider passes a tenth of its value to the renderer, 17 x 0.1.
    d.ApplyValue(1069, "17");
    d.FlushRender();
    // The renderer gets round direction 1 from 1073 and feed 3; the pane must match it pixel for
    // pixel.
    EXPECT_TRUE(PaneShows(d, previews::PreviewCylinders(Region(d, *img), 100, 50, 100.0, 17 * 0.1, 1, 3, false)));
  });
  EXPECT_EQ(dlg.m_feedDirection, 1);
  EXPECT_EQ(dlg.m_roundDirection, 1);
}

// ---- Crystal

TEST(CrystalDlg, OpensWithUpwardAndTheTypeButtonsAsSpecified) {
  auto img = Busy();
  CCrystalDlg dlg;
  Open<CCrystalDlg>(dlg, *img, [](CCrystalDlg& d) {
    EXPECT_EQ(d.windowTitle().toStdString(), "結晶");
    // The crystal dialog opens upward with 1060 checked and buttons 1059 and 1062 hidden and
    // disabled. OK returns type 0 and all three slider values.
    ExpectSliders(d,
                  {{1066, 3, 100, 10, 1055, "10"}, {1067, 0, 255, 100, 1056, "100"}, {1068, 0, 255, 100, 1057, "100"}});
    EXPECT_TRUE(d.IsChecked(1060));
    for (int hidden : {1059, 1062}) {
      EXPECT_FALSE(d.GetDlgItem(hidden)->isVisible()) << hidden;
      EXPECT_FALSE(d.GetDlgItem(hidden)->isEnabled()) << hidden;
    }
    EXPECT_TRUE(d.GetDlgItem(1061)->isVisible());
  });
  EXPECT_EQ(dlg.m_type, 0);
  EXPECT_EQ(dlg.m_radius, 10);
  EXPECT_EQ(dlg.m_light, 100);
  // The renderer receives a tenth of the shade, 10.0, as the first preview check shows.
  EXPECT_EQ(dlg.m_shade, 100) << "the echo and the member keep the slider's tenths";
}

TEST(CrystalDlg, PreviewOfEachType) {
  auto img = Busy();
  CCrystalDlg dlg;
  Open<CCrystalDlg>(dlg, *img, [&](CCrystalDlg& d) {
    const PreviewBuffer region = Region(d, *img);
    EXPECT_TRUE(PaneShows(d, previews::PreviewCrystal(region, previews::CrystalLayout::kUpward, 10, 100.0, 10.0)));
    d.ApplyValue(1068, "37");
    // 1061 chooses the downward layout.
    d.ApplyValue(1061, "1");
    d.FlushRender();
    const PreviewBuffer down = previews::PreviewCrystal(region, previews::CrystalLayout::kDownward, 10, 100.0, 3.7);
    EXPECT_TRUE(PaneShows(d, down));
    // The upward layout at the same shade must differ from the pane, so the type button itself
    // changed the picture.
    EXPECT_FALSE(PaneShows(d, previews::PreviewCrystal(region, previews::CrystalLayout::kUpward, 10, 100.0, 3.7)));
  });
  EXPECT_EQ(dlg.m_type, 1);
  EXPECT_EQ(dlg.m_shade, 37);
}

// ---- Circles

TEST(CircleMosaicDlg, OpensWithItsRangesAndPreviewsTheSliders) {
  auto img = Busy();
  CCircleMosaicDlg dlg;
  Open<CCircleMosaicDlg>(dlg, *img, [&](CCircleMosaicDlg& d) {
    EXPECT_EQ(d.windowTitle().toStdString(), "円形");
    // The radius slider runs 3 to 100 opening at 10; the squareness slider runs 0 to 50 opening at
    // 0.
    ExpectSliders(d, {{1066, 3, 100, 10, 1055, "10"}, {1067, 0, 50, 0, 1056, "0"}});
    EXPECT_TRUE(PaneShows(d, previews::PreviewCircles(Region(d, *img), 10, 0)));
    const int renders = d.RenderCount();
    // Only a release repaints.
    d.Item<platform::SliderCtrl>(1066)->setValue(4);
    d.FlushRender();
    EXPECT_EQ(d.RenderCount(), renders);
    EXPECT_EQ(d.GetItemText(1055), "4");
    d.ApplyValue(1067, "2");
    d.FlushRender();
    EXPECT_EQ(d.RenderCount(), renders + 1);
    // The release renders with both current values, the radius 4 set without a release and the
    // squareness 2.
    EXPECT_TRUE(PaneShows(d, previews::PreviewCircles(Region(d, *img), 4, 2)));
  });
  EXPECT_EQ(dlg.m_radius, 4);
  EXPECT_EQ(dlg.m_squareness, 2);
}

// ---- Beads

TEST(BeadsDlg, OpensWithItsRangesAndPreviewsTheSliders) {
  auto img = Busy();
  CBeadsDlg dlg;
  Open<CBeadsDlg>(dlg, *img, [&](CBeadsDlg& d) {
    EXPECT_EQ(d.windowTitle().toStdString(), "ビーズ");
    // The beads dialog opens with four sliders and 1059 checked, and its first render matches
    // PreviewBeads on the same region.
    ExpectSliders(d, {{1066, 3, 100, 10, 1055, "10"},
                      {1067, 0, 255, 100, 1056, "100"},
                      {1068, 0, 255, 100, 1057, "100"},
                      {1069, 0, 50, 0, 1061, "0"}});
    EXPECT_TRUE(d.IsChecked(1059));
    const PreviewBuffer region = Region(d, *img);
    EXPECT_TRUE(PaneShows(d, previews::PreviewBeads(region, 10, 100.0, 10.0, 0, false)));
    d.ApplyValue(1060, "1");
    d.ApplyValue(1068, "255");
    d.ApplyValue(1069, "5");
    d.FlushRender();
    // The third slider's 255 reaches the renderer as a tenth, 25.5. Checking 1060 turns on the
    // overlap flag, which OK returns as 1.
    EXPECT_TRUE(PaneShows(d, previews::PreviewBeads(region, 10, 100.0, 25.5, 5, true)));
  });
  EXPECT_EQ(dlg.m_slider1, 10);
  EXPECT_EQ(dlg.m_slider2, 100);
  EXPECT_EQ(dlg.m_slider3, 255);
  EXPECT_EQ(dlg.m_slider4, 5);
  EXPECT_EQ(dlg.m_overlap, 1);
}

// ---- Weaves

TEST(TwillDlg, CaptionByModeAndOpeningState) {
  auto img = Busy();
  struct Case {
    int mode;
    const char* caption;
  };
  // Modes 0, 1 and 4 each set their own caption, but all open with the same sliders and the first
  // type button 1187 checked.
  for (const Case& c : {Case{0, "縦横組織"}, Case{1, "斜め組織"}, Case{4, "ツイル"}}) {
    CTwillDlg dlg;
    dlg.m_mode = c.mode;
    Open<CTwillDlg>(dlg, *img, [&](CTwillDlg& d) {
      EXPECT_EQ(d.windowTitle().toStdString(), c.caption);
      ExpectSliders(
          d, {{1066, 3, 100, 10, 1055, "10"}, {1067, 0, 255, 100, 1056, "100"}, {1068, 0, 255, 100, 1057, "100"}});
      EXPECT_TRUE(d.IsChecked(1187));
    });
    EXPECT_EQ(dlg.m_type, 0) << c.mode;
    EXPECT_EQ(dlg.m_radius, 10);
  }
}

TEST(TwillDlg, TypeButtonsChooseTheProfileAndTheShadeFactor) {
  // Button ids in the group's order, and the shade each passes for the
  // slider's 255: a tenth, or 1/255 for the two knit types.
  struct Case {
    int id;
    int index;
    double shade;
  };
  const Case cases[] = {{1187, 0, 25.5}, {1195, 2, 25.5}, {1072, 3, 25.5},  {1193, 6, 25.5},
                        {1059, 8, 1.0},  {1188, 9, 1.0},  {1073, 10, 25.5}, {1075, 11, 25.5}};
  auto img = Busy();
  // The same eight buttons are tried in both weave modes, and the mode is also passed to
  // PreviewWeave.
  for (int mode : {0, 1}) {
    for (const Case& c : cases) {
      CTwillDlg dlg;
      dlg.m_mode = mode;
      Open<CTwillDlg>(dlg, *img, [&](CTwillDlg& d) {
        // The shade and radius are set before the type button, so a single flush renders with all
        // three.
        d.ApplyValue(1068, "255");
        d.ApplyValue(1066, "6");
        d.ApplyValue(c.id, "1");
        d.FlushRender();
        EXPECT_TRUE(PaneShows(d, previews::PreviewWeave(Region(d, *img), mode, 6, 100.0, c.shade, c.index)))
            << mode << " " << c.id;
      });
      // OK returns the index of the clicked button in the group's order, not its control id.
      EXPECT_EQ(dlg.m_type, c.index) << c.id;
    }
  }
}

// ---- Screenshots

TEST(MosaicDialogs, Screenshots) {
  auto img = dialog_test::Scene(640, 480);
  // A click at (60, 70) in the overview moves the preview point, then the flush makes the pane
  // current before the screenshot.
  auto drag = [](PreviewDialog& d) {
    dialog_test::PressOverview(d, {60, 70});
    dialog_test::ReleaseOverview(d, {60, 70});
    d.FlushRender();
  };
  {
    CChocolateDlg dlg;
    Open<CChocolateDlg>(dlg, *img, [&](CChocolateDlg& d) {
      d.ApplyValue(1066, "40");
      d.ApplyValue(1070, "2");
      drag(d);
      testing_support::MaybeScreenshot(&d, "chocolate_dialog");
    });
  }
  {
    CCylinderDlg dlg;
    Open<CCylinderDlg>(dlg, *img, [&](CCylinderDlg& d) {
      d.ApplyValue(1066, "60");
      d.ApplyValue(1067, "30");
      d.ApplyValue(1070, "10");
      drag(d);
      testing_support::MaybeScreenshot(&d, "cylinder_dialog");
    });
  }
  {
    CCrystalDlg dlg;
    Open<CCrystalDlg>(dlg, *img, [&](CCrystalDlg& d) {
      drag(d);
      testing_support::MaybeScreenshot(&d, "crystal_dialog");
    });
  }
  {
    CCircleMosaicDlg dlg;
    Open<CCircleMosaicDlg>(dlg, *img, [&](CCircleMosaicDlg& d) {
      d.ApplyValue(1067, "3");
      drag(d);
      testing_support::MaybeScreenshot(&d, "circle_mosaic_dialog");
    });
  }
  {
    CBeadsDlg dlg;
    Open<CBeadsDlg>(dlg, *img, [&](CBeadsDlg& d) {
      d.ApplyValue(1060, "1");
      d.ApplyValue(1068, "60");
      drag(d);
      testing_support::MaybeScreenshot(&d, "beads_dialog");
    });
  }
  for (int mode : {0, 1}) {
    CTwillDlg dlg;
    dlg.m_mode = mode;
    Open<CTwillDlg>(dlg, *img, [&](CTwillDlg& d) {
      // Mode 0 is shot with button 1059, type index 8, and mode 1 with 1073, type index 10.
      d.ApplyValue(mode == 0 ? 1059 : 1073, "1");
      d.ApplyValue(1068, mode == 0 ? "200" : "60");
      drag(d);
      testing_support::MaybeScreenshot(&d, mode == 0 ? "twill_cross_dialog" : "twill_diagonal_dialog");
    });
  }
}
