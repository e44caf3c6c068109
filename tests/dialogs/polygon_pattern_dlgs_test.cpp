// The polygon mosaic and pattern dialogs: captions and controls by mode,
// coupled sliders, the light position's names, the background colour kept
// in the profile, and the preview of each mode.
#include <gtest/gtest.h>

#include <QPushButton>
#include <QSettings>
#include <algorithm>
#include <cstdlib>
#include <functional>
#include <string>
#include <vector>

#include "dialogs/DialogTestUtil.h"
#include "dialogs/PatternDlg.h"
#include "dialogs/PolygonMosaicDlg.h"
#include "dialogs/renderers/PolygonPatternRenderers.h"
#include "dialogs/renderers/PreviewGeometry.h"
#include "platform/ui/CommonDialogs.h"
#include "platform/ui/Controls.h"
#include "platform/ui/Profile.h"
#include "platform/ui/Script.h"
#include "support/GuiSupport.h"

using dialog_test::At;
using platform::Dialog;
using platform::ModalAnswer;
using platform::Script;
using previews::PatternPreview;
using previews::PreviewBuffer;

namespace {

// Queues the modal answer before DoModal, because DoModal blocks until the script answers it. The
// inspect callback then runs on the open dialog, cast back to Dlg, and cancel picks the button
// that closes it. Mode and source are set before DoModal so the dialog opens with them. Open
// returns DoModal's result.
template <typename Dlg>
int Open(Dlg& dlg, int mode, CRkImage& image, std::function<void(Dlg&)> inspect, bool cancel = false) {
  ModalAnswer answer;
  answer.cancel = cancel;
  // The lambda holds inspect by reference. This is sound because the lambda is only called inside
  // DoModal below, while Open's frame still exists.
  answer.inspect = [&](Dialog& d) { inspect(static_cast<Dlg&>(d)); };
  Script::Instance().QueueModal(answer);
  dlg.m_mode = mode;
  dlg.SetSource(&image);
  return dlg.DoModal();
}

// Rebuilds the crop the dialog itself takes, from its preview origin and the detail pane's size.
// Expected previews can then be computed from the same pixels without the dialog's help.
PreviewBuffer Region(PreviewDialog& d, CRkImage& image) {
  const QRect pane = d.DetailRect();
  const previews::Rect r =
      previews::DetailRegion(d.m_previewX, d.m_previewY, pane.width(), pane.height(), image.width, image.height);
  return previews::RecordPart(image, r.left, r.top, r.right, r.bottom);
}

::testing::AssertionResult PaneShows(PreviewDialog& d, const PreviewBuffer& expected) {
  // Compares only expected's width × height, counted from the pane's top-left. Any pixels beyond
  // that are not checked. On failure it reports the first differing coordinate.
  const QImage& p = d.DetailPicture();
  for (int y = 0; y < expected.height; ++y)
    for (int x = 0; x < expected.width; ++x)
      if (At(p, x, y) != expected.At(x, y))
        return ::testing::AssertionFailure() << "first difference at (" << x << ", " << y << ")";
  return ::testing::AssertionSuccess();
}

int SliderMax(Dialog& d, int id) { return d.Item<platform::SliderCtrl>(id)->maximum(); }
int SliderMin(Dialog& d, int id) { return d.Item<platform::SliderCtrl>(id)->minimum(); }


// Forgets the stored background colour, as on a first start.
void ForgetBackground() {
  // Removes the stored background key from the per-user INI settings. The first case of the
  // background test then sees no stored colour.
  QSettings(QSettings::IniFormat, QSettings::UserScope, "Velmora", "Zandoria").remove("color/CircleNew");
}

}  // namespace

// ---- Polygon mosaic

TEST(PolygonMosaicDlg, CaptionRangeAndPreviewByMode) {
  auto img = testing_support::MakePatternImage(400, 300, 3);
  struct Case {
    int mode;
    const char* caption;
  };
  // Modes 0 to 2 each have their own caption. They share slider 1066, which runs from 5 to 100,
  // starts at 20 and is echoed in 1055.
  for (const Case& c : {Case{0, "正三角形"}, Case{1, "ひし形"}, Case{2, "正六角形"}}) {
    CPolygonMosaicDlg dlg;
    EXPECT_EQ(Open<CPolygonMosaicDlg>(
                  dlg, c.mode, *img,
                  [&](CPolygonMosaicDlg& d) {
                    EXPECT_EQ(d.windowTitle().toStdString(), c.caption);
                    EXPECT_EQ(SliderMin(d, 1066), 5);
                    EXPECT_EQ(SliderMax(d, 1066), 100);
                    EXPECT_EQ(d.GetItemText(1055), "20");
                    EXPECT_EQ(d.GetItemText(1185), "一辺の長さ");
                    EXPECT_TRUE(PaneShows(d, previews::PreviewPolygonMosaic(Region(d, *img), c.mode, 20)));
                    // FlushRender must run before the pane is compared, or the preview for 37 is
                    // not yet drawn.
                    d.ApplyValue(1066, "37");
                    d.FlushRender();
                    EXPECT_EQ(d.GetItemText(1055), "37");
                    EXPECT_TRUE(PaneShows(d, previews::PreviewPolygonMosaic(Region(d, *img), c.mode, 37)));
                  }),
              platform::IDOK);
    // After OK, m_side holds the last slider position, 37.
    EXPECT_EQ(dlg.m_side, 37) << c.mode;
  }
}

// Mode 7 is outside 0 to 2. The template's caption stays, nothing is rendered, and the pane shows
// the raw region. m_side keeps its starting value of 20.
TEST(PolygonMosaicDlg, AnotherModeKeepsTheTemplateCaptionAndRendersNothing) {
  auto img = testing_support::MakePatternImage(400, 300, 3);
  CPolygonMosaicDlg dlg;
  Open<CPolygonMosaicDlg>(dlg, 7, *img, [&](CPolygonMosaicDlg& d) {
    EXPECT_EQ(d.windowTitle().toStdString(), "ﾀﾞｲｱﾛｸﾞ");
    EXPECT_EQ(d.RenderCount(), 0);
    EXPECT_TRUE(PaneShows(d, Region(d, *img)));
  });
  EXPECT_EQ(dlg.m_side, 20);
}

TEST(PolygonMosaicDlg, CellsFollowTheRegionWhenItMoves) {
  auto img = testing_support::MakePatternImage(600, 500, 5);
  CPolygonMosaicDlg dlg;
  Open<CPolygonMosaicDlg>(dlg, 2, *img, [&](CPolygonMosaicDlg& d) {
    // A press and release in the overview moves the detail region. The ASSERT makes sure it really
    // moved, so the comparison that follows is not just the starting region again.
    dialog_test::PressOverview(d, {50, 60});
    dialog_test::ReleaseOverview(d, {50, 60});
    d.FlushRender();
    ASSERT_GT(d.m_previewX, 0);
    EXPECT_TRUE(PaneShows(d, previews::PreviewPolygonMosaic(Region(d, *img), 2, 20)));
  });
}

// ---- Pattern

TEST(PatternDlg, CaptionsAndControlsByMode) {
  auto img = testing_support::MakePatternImage(400, 300, 4);
  // Each group holds controls that show or hide together. The IDs match the spacing label, slider
  // and echo seen in the mosaic test, and a mode hides whole groups.
  const std::vector<int> spacing{1185, 1066, 1055}, brightness{1204, 1068, 1057}, shade{1205, 1069, 1061},
      light{1207, 1070, 1062}, background{1059, 1206, 1048};
  struct Case {
    int mode;
    const char* caption;
    std::vector<std::vector<int>> hidden;
    int radiusMax;
  };
  // The honeycombs (modes 5 and 6) raise the radius maximum to 100. Mode 9 is unknown: it keeps
  // the template caption, hides nothing and renders nothing.
  const Case cases[] = {
      {0, "円板", {brightness, shade, light}, 18},
      {1, "球", {}, 18},
      {2, "柄入りの球", {}, 18},
      {3, "丸く盛上げる", {background, light}, 18},
      {4, "柄入りの円板", {brightness, shade, light}, 18},
      {5, "蜂の巣", {spacing, background, light}, 100},
      {6, "柄入りの蜂の巣", {spacing, background, light}, 100},
      {9, "ﾀﾞｲｱﾛｸﾞ", {}, 18},
  };
  for (const Case& c : cases) {
    CPatternDlg dlg;
    Open<CPatternDlg>(dlg, c.mode, *img, [&](CPatternDlg& d) {
      EXPECT_EQ(d.windowTitle().toStdString(), c.caption);
      std::vector<int> hiddenIds;
      // Flattens the hidden groups, so each control can be looked up in a single list.
      for (const auto& group : c.hidden) hiddenIds.insert(hiddenIds.end(), group.begin(), group.end());
      for (const auto& group : {spacing, brightness, shade, light, background})
        for (int id : group) {
          const bool hidden = std::find(hiddenIds.begin(), hiddenIds.end(), id) != hiddenIds.end();
          EXPECT_EQ(d.GetDlgItem(id)->isVisible(), !hidden) << c.mode << ": " << id;
        }
      EXPECT_EQ(SliderMin(d, 1067), 4);
      EXPECT_EQ(SliderMax(d, 1067), c.radiusMax) << c.mode;
      EXPECT_EQ(d.GetItemText(1056), "16");
      // Opening renders exactly once for modes 0 to 6 and never for any other mode.
      EXPECT_EQ(d.RenderCount(), c.mode >= 0 && c.mode <= 6 ? 1 : 0) << c.mode;
    });
    // These are the defaults after OK, the same for every mode.
    EXPECT_EQ(dlg.m_spacing, 20);
    EXPECT_EQ(dlg.m_radius, 16);
    EXPECT_EQ(dlg.m_brightness, 50);
    EXPECT_EQ(dlg.m_shade, 5);
    EXPECT_EQ(dlg.m_lightPos, 0);
  }
}

TEST(PatternDlg, SpacingBoundsTheRadiusAndTheLightEchoesItsName) {
  auto img = testing_support::MakePatternImage(400, 300, 4);
  CPatternDlg dlg;
  Open<CPatternDlg>(dlg, 1, *img, [&](CPatternDlg& d) {
    EXPECT_EQ(SliderMin(d, 1066), 5);
    EXPECT_EQ(SliderMax(d, 1066), 100);
    EXPECT_EQ(SliderMax(d, 1068), 100);
    EXPECT_EQ(SliderMin(d, 1069), 1);
    EXPECT_EQ(SliderMax(d, 1070), 6);
    EXPECT_EQ(d.GetItemText(1055), "20");
    EXPECT_EQ(d.GetItemText(1057), "50");
    EXPECT_EQ(d.GetItemText(1061), "5");
    EXPECT_EQ(d.GetItemText(1062), "中央");
    d.ApplyValue(1066, "5");
    // The radius maximum is the spacing × 0.92, truncated, but never below the slider minimum of
    // 4. For spacing 5, 4.6 gives 4.
    EXPECT_EQ(SliderMax(d, 1067), 4);
    EXPECT_EQ(d.GetItemText(1056), "4");
    d.ApplyValue(1066, "100");
    // For spacing 100, 100 × 0.92 gives 92. Widening the range leaves the position at 4, where the
    // narrower range had clamped it.
    EXPECT_EQ(SliderMax(d, 1067), 92);
    EXPECT_EQ(d.GetItemText(1056), "4") << "a wider range keeps the position";
    d.ApplyValue(1066, "53");  // 48.76
    // For spacing 53, 53 × 0.92 = 48.76, which truncates to 48.
    EXPECT_EQ(SliderMax(d, 1067), 48);
    const char* names[] = {"中央", "左上", "上", "右上", "右下", "下", "左下"};
    // The loop counts down so that each step changes the value. The echo must then follow it
    // through all seven names.
    for (int p = 6; p >= 0; --p) {
      d.ApplyValue(1070, std::to_string(p));
      EXPECT_EQ(d.GetItemText(1062), names[p]) << p;
    }
    // These final values are the ones checked after OK below.
    d.ApplyValue(1070, "3");
    d.ApplyValue(1067, "30");
  });
  EXPECT_EQ(dlg.m_spacing, 53);
  EXPECT_EQ(dlg.m_radius, 30);
  EXPECT_EQ(dlg.m_lightPos, 3);
}

TEST(PatternDlg, BackgroundColourComesFromTheProfileAndIsStoredAtOnce) {
  auto img = testing_support::MakePatternImage(400, 300, 4);
  ForgetBackground();
  {
    // No stored colour: black, the swatch black inside its frame.
    CPatternDlg dlg;
    Open<CPatternDlg>(dlg, 0, *img, [&](CPatternDlg& d) {
      // With no stored value the colour is black. The swatch picture is as big as control 1048.
      EXPECT_EQ(d.m_bgColor, RGB(0, 0, 0));
      const QImage& s = d.SwatchPicture();
      ASSERT_FALSE(s.isNull());
      EXPECT_EQ(s.size(), d.ItemRect(1048).size());
      EXPECT_EQ(At(s, s.width() / 2, s.height() / 2), RGB(0, 0, 0));
    });
    EXPECT_EQ(dlg.m_bgRed, 0);
    EXPECT_EQ(dlg.m_bgBlue, 0);
  }
  // The colour is stored as a plain int under the same section and key the dialog reads.
  platform::WriteProfileInt("color", "CircleNew", static_cast<int>(RGB(200, 30, 7)));
  {
    // A chosen colour is stored at once and kept although the dialog is
    // cancelled.
    CPatternDlg dlg;
    Open<CPatternDlg>(
        dlg, 0, *img,
        [&](CPatternDlg& d) {
          EXPECT_EQ(d.m_bgColor, RGB(200, 30, 7));
          EXPECT_EQ(At(d.SwatchPicture(), 5, 5), RGB(200, 30, 7));
          EXPECT_EQ(At(d.SwatchPicture(), 0, 5), RGB(0, 0, 0)) << "the one-pixel frame";
          const int renders = d.RenderCount();
          // The queued value answers the colour dialog that the button click opens. As the
          // expectations show, it reads as 0xRRGGBB.
          Script::Instance().QueueColor(0x10E020);
          d.Item<QPushButton>(1059)->click();
          d.FlushRender();
          // Choosing a colour triggers exactly one new render.
          EXPECT_EQ(d.RenderCount(), renders + 1);
          EXPECT_EQ(d.m_bgRed, 0x10);
          EXPECT_EQ(d.m_bgGreen, 0xE0);
          EXPECT_EQ(d.m_bgBlue, 0x20);
          EXPECT_EQ(At(d.SwatchPicture(), 5, 5), RGB(0x10, 0xE0, 0x20));
          // The discs stand on the new colour.
          EXPECT_TRUE(PaneShows(d, previews::PreviewPattern(Region(d, *img), PatternPreview::kDiscs, 20, 16.0 / 20, 5,
                                                            50, RGB(0x10, 0xE0, 0x20), 0)));
        },
        true);
  }
  // The new colour was stored when it was chosen, even though the dialog was cancelled (the true
  // passed above).
  EXPECT_EQ(platform::GetProfileInt("color", "CircleNew", -1), static_cast<int>(RGB(0x10, 0xE0, 0x20)));
  {
    // The next dialog starts on it.
    CPatternDlg dlg;
    // Mode 5 also starts on the stored colour.
    Open<CPatternDlg>(dlg, 5, *img, [](CPatternDlg&) {});
    EXPECT_EQ(dlg.m_bgGreen, 0xE0);
  }
}

TEST(PatternDlg, PreviewOfEachMode) {
  auto img = testing_support::MakePatternImage(400, 300, 8);
  // The colour is written before any dialog opens, so every case renders on it.
  platform::WriteProfileInt("color", "CircleNew", static_cast<int>(RGB(40, 50, 60)));
  const COLORREF back = RGB(40, 50, 60);
  // Spacing 25, radius 19, brightness 30, shade 7, light 4 ("右下").
  struct Case {
    int mode;
    PatternPreview kind;
    bool honeycomb;
  };
  const Case cases[] = {
      {0, PatternPreview::kDiscs, false},           {1, PatternPreview::kSpheres, false},
      {2, PatternPreview::kSpheresTextured, false}, {3, PatternPreview::kRaised, false},
      {4, PatternPreview::kDiscsTextured, false},   {5, PatternPreview::kSpheres, true},
      {6, PatternPreview::kRaised, true},
  };
  for (const Case& c : cases) {
    CPatternDlg dlg;
    Open<CPatternDlg>(dlg, c.mode, *img, [&](CPatternDlg& d) {
      // The honeycombs do not show the spacing.
      if (!c.honeycomb) d.ApplyValue(1066, "25");
      d.ApplyValue(1067, "19");
      d.ApplyValue(1068, "30");
      d.ApplyValue(1069, "7");
      d.ApplyValue(1070, "4");
      d.FlushRender();
      const PreviewBuffer region = Region(d, *img);
      // The honeycombs: the radius slider is the cell size, the disc 1.1 of
      // it, the light in the centre.
      const PreviewBuffer expected = c.honeycomb
                                         ? previews::PreviewPattern(region, c.kind, 19, 1.1, 7, 30, back, 0)
                                         : previews::PreviewPattern(region, c.kind, 25, 19.0 / 25, 7, 30, back, 4);
      EXPECT_TRUE(PaneShows(d, expected)) << c.mode;
    });
  }
}

TEST(PatternDlg, Screenshots) {
  auto img = dialog_test::Scene(640, 480);
  platform::WriteProfileInt("color", "CircleNew", static_cast<int>(RGB(30, 40, 90)));
  // Light position 1 and a moved region give each screenshot a non-default view.
  for (int mode : {1, 4, 5}) {
    CPatternDlg dlg;
    Open<CPatternDlg>(dlg, mode, *img, [&](CPatternDlg& d) {
      d.ApplyValue(1070, "1");
      dialog_test::PressOverview(d, {60, 70});
      dialog_test::ReleaseOverview(d, {60, 70});
      d.FlushRender();
      testing_support::MaybeScreenshot(&d, "pattern_dialog_mode" + std::to_string(mode));
    });
  }
  for (int mode : {0, 2}) {
    CPolygonMosaicDlg dlg;
    Open<CPolygonMosaicDlg>(dlg, mode, *img, [&](CPolygonMosaicDlg& d) {
      dialog_test::PressOverview(d, {60, 70});
      dialog_test::ReleaseOverview(d, {60, 70});
      d.FlushRender();
      testing_support::MaybeScreenshot(&d, "polygon_mosaic_dialog_mode" + std::to_string(mode));
    });
  }
}
