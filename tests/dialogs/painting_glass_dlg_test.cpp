// The painting, glass effect, square pyramid and light-diffusion dialogs on
// the offscreen platform: their controls as they open, the couplings between
// sliders, the slow dialogs' preview check box, and the detail pane showing
// the effect of the controls as they stand.
#include <gtest/gtest.h>

#include <QKeyEvent>
#include <QProgressBar>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "dialogs/DialogTestUtil.h"
#include "dialogs/DiffuseCloudDlg.h"
#include "dialogs/DiffuseCrossDlg.h"
#include "dialogs/DiffuseLineDlg.h"
#include "dialogs/DiffuseSnowDlg.h"
#include "dialogs/GlassDlg.h"
#include "dialogs/PaintingDlg.h"
#include "dialogs/PyramidDlg.h"
#include "dialogs/renderers/PaintingGlassRenderers.h"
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

// This is the colour of every pixel of Spot outside the single white one, and the colour a
// neighbour keeps when no light reaches it.
constexpr COLORREF kBlack = RGB(0, 0, 0);

// Runs the dialog over `image` under the script with `inspect` looking at
// the open dialog, then OK.
template <typename Dlg>
int RunDlg(Dlg& dlg, CRkImage& image, std::function<void(Dlg&)> inspect) {
  // The lambda captures inspect by reference; that is valid because DoModal plays the queued
  // answer before RunDlg returns.
  ModalAnswer answer;
  // The script hands over the base Dialog, which is the dialog being run here, so the cast back to
  // Dlg lets the checks reach its own members.
  answer.inspect = [&](Dialog& d) { inspect(static_cast<Dlg&>(d)); };
  Script::Instance().QueueModal(answer);
  // The source is set before DoModal, since the opening ranges and the first render depend on the
  // picture.
  dlg.SetSource(&image);
  return dlg.DoModal();
}

// Black with one white pixel at pane (20, 20) of a region at the picture's
// lower-left corner, for a detail pane `paneHeight` pixels high.
std::unique_ptr<CRkImage> Spot(int paneHeight) {
  // The row is mirrored within the pane's height, so for a 172-high pane the white pixel at y =
  // 151 shows on pane row 20.
  return testing_support::MakeImage(400, 330, [paneHeight](int x, int y) {
    return x == 20 && y == paneHeight - 1 - 20 ? Bgr{255, 255, 255} : Bgr{0, 0, 0};
  });
}

// The detail pane's picture within the region w x h, as a buffer.
PreviewBuffer Detail(const PreviewDialog& d, int w, int h) {
  // The pane pixels are copied into a PreviewBuffer so that whole images can be compared with a
  // renderer's output through its pixels.
  PreviewBuffer b(w, h);
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) b.Set(x, y, At(d.DetailPicture(), x, y));
  return b;
}

// The unprocessed region at the picture's lower-left corner.
PreviewBuffer Region(CRkImage& image, QSize pane) {
  // The region starts at offset (0, 0), which the tests below treat as the picture's lower-left
  // corner, and it takes the pane's size.
  return previews::RecordPart(image, 0, 0, pane.width(), pane.height());
}

// id names the slider, low to high is its range, position is where it opens, and echoId names the
// edit whose opening text must equal echo; the angle echoes carry a degree sign.
struct SliderSpec {
  int id, low, high, position, echoId;
  const char* echo;
};

// detail and overview are the expected sizes of the two preview panes, and sliders lists every
// slider the dialog must open with.
struct DialogSpec {
  const char* name;
  std::function<std::unique_ptr<PreviewDialog>()> make;
  const char* caption;
  QSize detail, overview;
  std::vector<SliderSpec> sliders;
  bool slow;  // preview check box and progress bar
};

const std::vector<DialogSpec>& Specs() {
  // The table is built once on first use and is shared by every test that calls Specs.
  static const std::vector<DialogSpec> specs = {
      {"cloud",
       [] { return std::make_unique<CDiffuseCloudDlg>(); },
       "クラウド",
       {160, 172},
       {195, 172},
       {{1066, 1, 150, 20, 1055, "20"}, {1067, 0, 255, 255, 1056, "255"}},
       true},
      {"line",
       [] { return std::make_unique<CDiffuseLineDlg>(); },
       "ライン",
       {153, 174},
       {195, 172},
       {{1066, 1, 150, 20, 1055, "20"}, {1067, -90, 90, 0, 1056, "0°"}, {1068, 0, 255, 255, 1057, "255"}},
       true},
      {"cross",
       [] { return std::make_unique<CDiffuseCrossDlg>(); },
       "クロス",
       {147, 174},
       {195, 172},
       {{1066, 1, 150, 20, 1055, "20"},
        {1067, -90, 90, 45, 1056, "45°"},
        {1068, -90, 90, -45, 1057, "-45°"},
        {1069, 0, 255, 255, 1061, "255"}},
       true},
      {"snow",
       [] { return std::make_unique<CDiffuseSnowDlg>(); },
       "スノー",
       {148, 172},
       {195, 172},
       {{1066, 1, 150, 20, 1055, "20"},
        {1067, -90, 90, -30, 1056, "-30°"},
        {1068, -90, 90, 30, 1057, "30°"},
        {1069, -90, 90, 90, 1061, "90°"},
        {1070, 0, 255, 255, 1062, "255"}},
       true},
      {"painting",
       [] { return std::make_unique<CPaintingDlg>(); },
       "絵画",
       {225, 240},
       {189, 165},
       {{1066, 1, 7, 3, 1055, "3"}, {1067, 0, 48, 24, 1056, "24"}},
       false},
      {"glass",
       [] { return std::make_unique<CGlassDlg>(); },
       "ガラス効果",
       {253, 256},
       {199, 172},
       {{1066, 3, 30, 10, 1055, "10"}, {1067, 3, 30, 10, 1056, "10"}},
       false},
      {"pyramid",
       [] { return std::make_unique<CPyramidDlg>(); },
       "四角錘",
       {240, 300},
       {222, 150},
       {{1066, 1, 50, 10, 1055, "10"},
        {1067, 1, 50, 10, 1056, "10"},
        {1068, 10, 30, 20, 1057, "20"},
        {1069, 10, 30, 20, 1061, "20"}},
       false},
  };
  return specs;
}

}  // namespace

TEST(PaintingGlassDialogs, EachOpensWithItsControls) {
  auto img = testing_support::MakePatternImage(420, 360);
  // The same 420 x 360 pattern serves every dialog, and each failure message carries spec.name to
  // show which dialog broke.
  for (const DialogSpec& spec : Specs()) {
    auto dlg = spec.make();
    RunDlg<PreviewDialog>(*dlg, *img, [&](PreviewDialog& d) {
      EXPECT_EQ(d.windowTitle().toStdString(), spec.caption) << spec.name;
      EXPECT_EQ(d.DetailRect().size(), spec.detail) << spec.name;
      EXPECT_EQ(d.OverviewRect().size(), spec.overview) << spec.name;
      for (const SliderSpec& s : spec.sliders) {
        auto* slider = d.Item<platform::SliderCtrl>(s.id);
        ASSERT_NE(slider, nullptr) << spec.name << " " << s.id;
        EXPECT_EQ(slider->minimum(), s.low) << spec.name << " " << s.id;
        EXPECT_EQ(slider->maximum(), s.high) << spec.name << " " << s.id;
        EXPECT_EQ(slider->value(), s.position) << spec.name << " " << s.id;
        EXPECT_EQ(d.GetItemText(s.echoId), s.echo) << spec.name << " " << s.id;
      }
      // The slow dialogs open with the preview box unchecked and the progress bar hidden, and they
      // show the region without rendering it.
      if (spec.slow) {
        EXPECT_FALSE(d.IsChecked(1192)) << spec.name;
        EXPECT_FALSE(d.Item<QProgressBar>(1186)->isVisible()) << spec.name;
        EXPECT_EQ(d.RenderCount(), 0) << spec.name << ": the region is shown unprocessed";
      } else {
        // The other dialogs render once for their first paint, with no box to gate them.
        EXPECT_EQ(d.RenderCount(), 1) << spec.name << ": the first paint renders";
      }
    });
  }
}

TEST(PaintingGlassDialogs, LightDiffusionRendersOnlyWithThePreviewBoxAtTheNextRelease) {
  // Radius 3 around the white spot: the neighbour to the right lies on every
  // dialog's lines at their opening angles (0; 45 and -45; -30, 30 and 90)
  // and gets 2 x 255 / 3 = 170; the one below only on the cloud's disc and
  // the snow's vertical line.
  struct Case {
    const char* name;
    std::function<std::unique_ptr<PreviewDialog>()> make;
    int paneHeight;
    COLORREF right, below;
  };
  const Case cases[] = {
      {"cloud", [] { return std::make_unique<CDiffuseCloudDlg>(); }, 172, RGB(170, 170, 170), RGB(170, 170, 170)},
      {"line", [] { return std::make_unique<CDiffuseLineDlg>(); }, 174, RGB(170, 170, 170), kBlack},
      {"cross", [] { return std::make_unique<CDiffuseCrossDlg>(); }, 174, RGB(170, 170, 170), kBlack},
      {"snow", [] { return std::make_unique<CDiffuseSnowDlg>(); }, 172, RGB(170, 170, 170), RGB(170, 170, 170)},
  };
  for (const Case& c : cases) {
    auto img = Spot(c.paneHeight);
    auto dlg = c.make();
    RunDlg<PreviewDialog>(*dlg, *img, [&](PreviewDialog& d) {
      auto* bar = d.Item<QProgressBar>(1186);
      // With the box unchecked, committing a radius renders nothing, so the pixel beside the spot
      // stays black.
      d.ApplyValue(1066, "3");
      d.FlushRender();
      EXPECT_EQ(d.RenderCount(), 0) << c.name << ": unchecked, nothing renders";
      EXPECT_EQ(At(d.DetailPicture(), 21, 20), kBlack) << c.name;
      // Checking the box shows the progress bar, whose maximum is the pane height of 172 or 174,
      // but it does not render by itself.
      d.ApplyValue(1192, "1");
      d.FlushRender();
      EXPECT_TRUE(bar->isVisible()) << c.name;
      EXPECT_EQ(bar->maximum(), c.paneHeight) << c.name << ": the detail pane's height";
      EXPECT_EQ(bar->value(), 0) << c.name;
      EXPECT_EQ(d.RenderCount(), 0) << c.name << ": checking the box does not render";
      // Applying the same radius again counts as a release, and the release is what renders, even
      // though the value has not changed.
      d.ApplyValue(1066, "3");
      d.FlushRender();
      EXPECT_EQ(d.RenderCount(), 1) << c.name;
      // The bar is stepped once per row, so after one render it stands at its maximum.
      EXPECT_EQ(bar->value(), c.paneHeight) << c.name << ": one step per row of the region";
      EXPECT_EQ(At(d.DetailPicture(), 20, 20), RGB(255, 255, 255)) << c.name;
      EXPECT_EQ(At(d.DetailPicture(), 21, 20), c.right) << c.name;
      EXPECT_EQ(At(d.DetailPicture(), 20, 21), c.below) << c.name;
      // Every listed control, the progress bar included, is still enabled once the render has
      // finished.
      for (int id : {1, 2, 1192, 1066, 1063, 1064, 1186}) EXPECT_TRUE(d.GetDlgItem(id)->isEnabled()) << c.name << id;
      EXPECT_TRUE(d.isEnabled());
      // A drag shows the region unprocessed and renders when it ends.
      dialog_test::PressOverview(d, {30, 100});
      dialog_test::MoveOverview(d, {40, 100});
      d.FlushRender();
      EXPECT_EQ(d.RenderCount(), 1) << c.name;
      // The release point (0, 171) is the overview's bottom-left pixel in a 172-high overview, and
      // it puts the region back at offsets 0, 0, where the spot sits again.
      dialog_test::ReleaseOverview(d, {0, 171});
      d.FlushRender();
      EXPECT_EQ(d.RenderCount(), 2) << c.name;
      EXPECT_EQ(d.m_previewX, 0);
      EXPECT_EQ(d.m_previewY, 0);
      // The second render lands on the same region, so the neighbour gets the same value as before
      // the drag.
      EXPECT_EQ(At(d.DetailPicture(), 21, 20), c.right) << c.name;
      // Unchecking the box hides the bar at once, with no flush needed.
      d.ApplyValue(1192, "0");
      EXPECT_FALSE(bar->isVisible());
    });
  }
}

TEST(PaintingGlassDialogs, LineAnglesTurnCounterClockwiseOnScreen) {
  // Radius 4 around the spot: at 90 the light runs up and down the column,
  // at 45 up to the right, one row short of the diagonal (2, -1), (3, -2),
  // at -45 down to the right.
  auto img = Spot(174);
  CDiffuseLineDlg dlg;
  RunDlg<CDiffuseLineDlg>(dlg, *img, [&](CDiffuseLineDlg& d) {
    // The box is checked first so that each angle applied in the loop renders.
    d.ApplyValue(1192, "1");
    d.ApplyValue(1066, "4");
    struct Case {
      const char* angle;
      const char* echo;
      std::vector<QPoint> lit, dark;
    };
    const Case cases[] = {
        {"90", "90°", {{20, 17}, {20, 23}}, {{21, 20}, {19, 20}}},
        {"45", "45°", {{22, 19}, {23, 18}, {18, 21}}, {{22, 18}, {22, 21}, {20, 17}}},
        {"-45", "-45°", {{22, 21}, {23, 22}, {18, 19}}, {{22, 19}, {22, 22}}},
        {"-90", "-90°", {{20, 17}, {20, 23}}, {{21, 20}}},
    };
    // Each angle is applied over the same radius of 4, and its echo gains a degree sign.
    for (const Case& c : cases) {
      d.ApplyValue(1067, c.angle);
      d.FlushRender();
      EXPECT_EQ(d.GetItemText(1056), c.echo);
      for (QPoint p : c.lit)
        EXPECT_NE(At(d.DetailPicture(), p.x(), p.y()), kBlack) << c.angle << " " << p.x() << "," << p.y();
      for (QPoint p : c.dark)
        EXPECT_EQ(At(d.DetailPicture(), p.x(), p.y()), kBlack) << c.angle << " " << p.x() << "," << p.y();
    }
  });
  // The answers keep the last values applied: radius 4, angle -90, and the threshold untouched at
  // its opening 255.
  EXPECT_EQ(dlg.m_radius, 4);
  EXPECT_EQ(dlg.m_angle, -90);
  EXPECT_EQ(dlg.m_threshold, 255);
}

TEST(PaintingGlassDialogs, PaintingRankFollowsTheRadius) {
  // The white spot at pane (20, 20): a 3 x 3 median removes it, the maximum
  // spreads it over its neighbours.
  auto img = Spot(240);
  CPaintingDlg dlg;
  // The count is read first because the first paint has already rendered once.
  RunDlg<CPaintingDlg>(dlg, *img, [&](CPaintingDlg& d) {
    const int rendered = d.RenderCount();
    auto* rank = d.Item<platform::SliderCtrl>(1067);
    // A radius of 1 gives a 3 x 3 window of 9 values, so the rank slider is reset to the range 0
    // to 8 with its median 4.
    d.ApplyValue(1066, "1");
    d.FlushRender();
    EXPECT_EQ(rank->minimum(), 0);
    EXPECT_EQ(rank->maximum(), 8);
    EXPECT_EQ(rank->value(), 4);
    EXPECT_EQ(d.GetItemText(1056), "4");
    // Both sliders change, yet only one render follows.
    EXPECT_EQ(d.RenderCount(), rendered + 1) << "one render for the release";
    EXPECT_EQ(At(d.DetailPicture(), 20, 20), kBlack);
    // Rank 8 is the window's maximum, so it lights the diagonal neighbour (21, 21) but not (22,
    // 20), which lies two columns away and outside a radius of 1.
    d.ApplyValue(1067, "8");
    d.FlushRender();
    EXPECT_EQ(At(d.DetailPicture(), 21, 21), RGB(255, 255, 255));
    EXPECT_EQ(At(d.DetailPicture(), 22, 20), kBlack);
    // The keyboard commits a radius too: 2 spans 25 values, median 12.
    QKeyEvent right(QEvent::KeyPress, Qt::Key_Right, Qt::NoModifier);
    // Sending the key to slider 1066 moves the radius from 1 to 2, and the dialog commits that
    // just as it would a release.
    QApplication::sendEvent(d.GetDlgItem(1066), &right);
    d.FlushRender();
    EXPECT_EQ(d.GetItemText(1055), "2");
    EXPECT_EQ(rank->maximum(), 24);
    EXPECT_EQ(rank->value(), 12);
    // The detail is the rank filter of the region as the controls stand.
    d.ApplyValue(1067, "20");
    d.FlushRender();
    // The whole detail pane must equal the rank filter of the unprocessed region with radius 2 and
    // rank 20.
    EXPECT_EQ(Detail(d, 225, 240).pixels, previews::RankPreview(Region(*img, {225, 240}), 2, 20).pixels);
  });
  // The answers hold the radius in m_slider1 and the rank in m_slider2.
  EXPECT_EQ(dlg.m_slider1, 2);
  EXPECT_EQ(dlg.m_slider2, 20);
}

TEST(PaintingGlassDialogs, GlassShapeButtonsRenderAtOnce) {
  auto img = testing_support::MakePatternImage(400, 330, 4);
  CGlassDlg dlg;
  RunDlg<CGlassDlg>(dlg, *img, [&](CGlassDlg& d) {
    const PreviewBuffer region = Region(*img, {253, 256});
    // Button 1059 opens checked, and the opening detail matches triangles with both sliders at 10.
    EXPECT_TRUE(d.IsChecked(1059));
    EXPECT_EQ(Detail(d, 253, 256).pixels,
              previews::GlassPreview(region, effects::GlassShape::kTriangles, 10, 10).pixels);
    const int rendered = d.RenderCount();
    // A shape button renders at once, without any slider release.
    d.ApplyValue(1061, "1");
    d.FlushRender();
    EXPECT_EQ(d.RenderCount(), rendered + 1);
    EXPECT_EQ(Detail(d, 253, 256).pixels,
              previews::GlassPreview(region, effects::GlassShape::kHexagons, 10, 10).pixels);
    // The two slider values are committed before the shape button 1060, so the render that follows
    // uses width 5 and length 22 with diamonds.
    d.ApplyValue(1066, "5");
    d.ApplyValue(1067, "22");
    d.ApplyValue(1060, "1");
    d.FlushRender();
    EXPECT_EQ(Detail(d, 253, 256).pixels, previews::GlassPreview(region, effects::GlassShape::kDiamonds, 5, 22).pixels);
  });
  EXPECT_EQ(dlg.m_width, 5);
  EXPECT_EQ(dlg.m_length, 22);
  // After button 1060 is clicked the shape answer is 1.
  EXPECT_EQ(dlg.m_shape, 1);
}

TEST(PaintingGlassDialogs, PyramidCentreRangesFollowTheBlockSize) {
  auto img = testing_support::MakePatternImage(400, 330, 6);
  CPyramidDlg dlg;
  RunDlg<CPyramidDlg>(dlg, *img, [&](CPyramidDlg& d) {
    const PreviewBuffer region = Region(*img, {240, 300});
    // The blocks are four times the sliders: 40 x 40 with the apex at (20, 20).
    EXPECT_EQ(Detail(d, 240, 300).pixels, previews::PyramidPreview(region, 40, 40, 20, 20).pixels);
    auto* centreX = d.Item<platform::SliderCtrl>(1068);
    auto* centreY = d.Item<platform::SliderCtrl>(1069);
    const int rendered = d.RenderCount();
    // The centre range runs from the block slider to three times it, so 5 gives 5 to 15, and the
    // opening centre of 20 is clamped to 15.
    d.ApplyValue(1066, "5");
    d.FlushRender();
    EXPECT_EQ(centreX->minimum(), 5);
    EXPECT_EQ(centreX->maximum(), 15);
    EXPECT_EQ(centreX->value(), 15) << "moved down into the narrower range";
    EXPECT_EQ(d.GetItemText(1057), "15");
    EXPECT_EQ(centreY->minimum(), 10);
    EXPECT_EQ(centreY->maximum(), 30);
    EXPECT_EQ(centreY->value(), 20);
    EXPECT_EQ(d.RenderCount(), rendered + 1) << "one render for the release";
    // A length of 12 widens the vertical centre range to 12 to 36, and 20 already lies inside it,
    // so it stays put.
    d.ApplyValue(1067, "12");
    d.FlushRender();
    EXPECT_EQ(centreY->minimum(), 12);
    EXPECT_EQ(centreY->maximum(), 36);
    EXPECT_EQ(centreY->value(), 20);
    d.ApplyValue(1069, "33");
    d.FlushRender();
    // The render receives blocks of 5 x 4 = 20 and 12 x 4 = 48, with centres 15 and 33 as the
    // sliders hold them.
    EXPECT_EQ(Detail(d, 240, 300).pixels, previews::PyramidPreview(region, 20, 48, 15, 33).pixels);
    // Unlike the slow dialogs, the pyramid has no preview box or progress bar to check here.
    for (int id : {1, 2, 1066, 1067, 1068, 1069, 1063, 1064}) EXPECT_TRUE(d.GetDlgItem(id)->isEnabled()) << id;
  });
  EXPECT_EQ(dlg.m_blockWidth, 5);
  EXPECT_EQ(dlg.m_blockLength, 12);
  EXPECT_EQ(dlg.m_centreX, 15);
  EXPECT_EQ(dlg.m_centreY, 33);
}

TEST(PaintingGlassDialogs, Screenshots) {
  auto img = dialog_test::Scene(640, 480);
  struct Shot {
    const char* name;
    std::function<std::unique_ptr<PreviewDialog>()> make;
    std::vector<std::pair<int, const char*>> sets;
  };
  const Shot shots[] = {
      {"diffuse_cloud_dialog",
       [] { return std::make_unique<CDiffuseCloudDlg>(); },
       {{1192, "1"}, {1066, "8"}, {1067, "230"}}},
      {"diffuse_line_dialog",
       [] { return std::make_unique<CDiffuseLineDlg>(); },
       {{1192, "1"}, {1067, "30"}, {1068, "230"}}},
      {"diffuse_cross_dialog", [] { return std::make_unique<CDiffuseCrossDlg>(); }, {{1192, "1"}, {1069, "230"}}},
      {"diffuse_snow_dialog", [] { return std::make_unique<CDiffuseSnowDlg>(); }, {{1192, "1"}, {1070, "230"}}},
      {"painting_dialog", [] { return std::make_unique<CPaintingDlg>(); }, {{1066, "3"}, {1067, "40"}}},
      {"glass_dialog", [] { return std::make_unique<CGlassDlg>(); }, {{1060, "1"}, {1066, "12"}}},
      {"pyramid_dialog", [] { return std::make_unique<CPyramidDlg>(); }, {{1066, "8"}}},
  };
  for (const Shot& s : shots) {
    auto dlg = s.make();
    RunDlg<PreviewDialog>(*dlg, *img, [&](PreviewDialog& d) {
      // Pressing and releasing at one overview point moves the region there before the values are
      // applied.
      dialog_test::PressOverview(d, {70, 80});
      dialog_test::ReleaseOverview(d, {70, 80});
      // The slow dialogs list 1192 first, so the preview box is checked before the sliders, whose
      // commits then render.
      for (const auto& [id, value] : s.sets) d.ApplyValue(id, value);
      d.FlushRender();
      EXPECT_GE(d.RenderCount(), 1) << s.name;
      testing_support::MaybeScreenshot(&d, s.name);
    });
  }
}
