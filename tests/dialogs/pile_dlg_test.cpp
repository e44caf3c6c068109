// The pile dialog: captions, labels, ranges and the hidden third slider by
// mode; the renderer each mode and gloss runs on the detail region; echoes,
// renders on release and on the gloss buttons; the answers after OK.
#include <gtest/gtest.h>

#include <QRadioButton>

#include "dialogs/DialogTestUtil.h"
#include "dialogs/PileDlg.h"
#include "dialogs/TextFit.h"
#include "dialogs/renderers/PileRenderers.h"
#include "dialogs/renderers/PreviewGeometry.h"
#include "platform/ui/CommonDialogs.h"
#include "platform/ui/Controls.h"
#include "platform/ui/Script.h"
#include "support/GuiSupport.h"

using dialog_test::At;
using platform::Dialog;
using platform::ModalAnswer;
using platform::Script;
using previews::PileRenderer;
using testing_support::Bgr;

namespace {

// The mode is set before SetSource and DoModal, because the caption, labels and ranges are chosen
// from it when the dialog opens; with cancel set, the script presses Cancel instead of OK.
int RunPile(CPileDlg& dlg, int mode, CRkImage& image, std::function<void(CPileDlg&)> inspect, bool cancel = false) {
  ModalAnswer answer;
  answer.cancel = cancel;
  // The cast is valid because the script hands back the CPileDlg being run.
  answer.inspect = [&](Dialog& d) { inspect(static_cast<CPileDlg&>(d)); };
  Script::Instance().QueueModal(answer);
  dlg.m_mode = mode;
  dlg.SetSource(&image);
  return dlg.DoModal();
}

// The detail pane's first w x h pixels against a renderer's result.
void ExpectDetailShows(const CPileDlg& d, const previews::PreviewBuffer& expected, const std::string& what) {
  // Only the first expected.width x expected.height pixels are compared, and the mismatches are
  // counted so that a failure reports one number instead of one line per pixel.
  const QImage& p = d.DetailPicture();
  int wrong = 0;
  for (int y = 0; y < expected.height; ++y)
    for (int x = 0; x < expected.width; ++x)
      if (At(p, x, y) != expected.At(x, y)) ++wrong;
  EXPECT_EQ(wrong, 0) << what;
}

}  // namespace

TEST(PileDlg, ModesSetCaptionLabelsRangesAndOpeningPositions) {
  struct Case {
    int mode;
    const char* caption;
    const char *label1, *label2;
    bool third;  // slider 1068 with its label "明暗" and edit
    int low2, high2, open2;
  };
  // The tile modes 4 to 7 name their sliders by width and height, and they swap those names for
  // the vertical modes 6 and 7.
  const Case cases[] = {
      {0, "パイル（左から右へ）", "長さ", "明暗", false, 0, 255, 100},
      {1, "パイル（右から左へ）", "長さ", "明暗", false, 0, 255, 100},
      {2, "パイル（上から下へ）", "長さ", "明暗", false, 0, 255, 100},
      {3, "パイル（下から上へ）", "長さ", "明暗", false, 0, 255, 100},
      {4, "ランダムタイル（左から右へ）", "幅", "高さ", true, 2, 100, 10},
      {5, "ランダムタイル（右から左へ）", "幅", "高さ", true, 2, 100, 10},
      {6, "ランダムタイル（上から下へ）", "高さ", "幅", true, 2, 100, 10},
      {7, "ランダムタイル（下から上へ）", "高さ", "幅", true, 2, 100, 10},
      {8, "明るさパイル（左から右へ）", "長さ", "明暗", false, 0, 255, 100},
      {9, "明るさパイル（右から左へ）", "長さ", "明暗", false, 0, 255, 100},
      {10, "明るさパイル（上から下へ）", "長さ", "明暗", false, 0, 255, 100},
      {11, "明るさパイル（下から上へ）", "長さ", "明暗", false, 0, 255, 100},
  };
  auto img = testing_support::MakePatternImage(80, 60);
  for (const Case& c : cases) {
    CPileDlg dlg;
    EXPECT_EQ(RunPile(dlg, c.mode, *img,
                      [&](CPileDlg& d) {
                        EXPECT_EQ(d.windowTitle().toStdString(), c.caption);
                        EXPECT_EQ(d.GetItemText(1185), c.label1);
                        EXPECT_EQ(d.GetItemText(1184), c.label2);
                        // The third slider, its label 1204 and its echo 1057 are shown only in the
                        // tile modes.
                        for (int id : {1068, 1204, 1057}) EXPECT_EQ(d.GetDlgItem(id)->isVisible(), c.third) << id;
                        if (c.third) {
                          EXPECT_EQ(d.GetItemText(1204), "明暗");
                        }
                        auto* s1 = d.Item<platform::SliderCtrl>(1066);
                        auto* s2 = d.Item<platform::SliderCtrl>(1067);
                        auto* s3 = d.Item<platform::SliderCtrl>(1068);
                        // The first and third ranges are the same in every mode; only the second
                        // depends on it, running 0 to 255 for the piles and 2 to 100 for the
                        // tiles.
                        EXPECT_EQ(std::pair(s1->minimum(), s1->maximum()), std::pair(2, 100));
                        EXPECT_EQ(std::pair(s2->minimum(), s2->maximum()), std::pair(c.low2, c.high2));
                        EXPECT_EQ(std::pair(s3->minimum(), s3->maximum()), std::pair(1, 255));
                        EXPECT_EQ(d.GetItemText(1055), "10");
                        EXPECT_EQ(d.GetItemText(1056), std::to_string(c.open2));
                        EXPECT_EQ(d.GetItemText(1057), "100");
                        // Gloss button 1059 opens checked, and its answer is 0 after OK.
                        EXPECT_TRUE(d.Item<QRadioButton>(1059)->isChecked());
                        EXPECT_FALSE(d.Item<QRadioButton>(1060)->isChecked());
                        EXPECT_EQ(d.RenderCount(), 1) << "the first paint renders";
                      }),
              platform::IDOK);
    // OK with nothing touched writes the opening positions into the answers.
    EXPECT_EQ(dlg.m_slider1, 10) << c.mode;
    EXPECT_EQ(dlg.m_slider2, c.open2) << c.mode;
    EXPECT_EQ(dlg.m_slider3, 100) << c.mode;
    EXPECT_EQ(dlg.m_gloss, 0) << c.mode;
  }
}

TEST(PileDlg, EachModeAndGlossRunsItsRendererOnTheRegion) {
  // The renderer per mode with gloss on and off; the brightness rises the
  // way the mode names in both.
  struct Case {
    int mode;
    PileRenderer on, off;
  };
  using R = PileRenderer;
  const Case cases[] = {
      {0, R::kPileRowsPeakRight, R::kPileRowsPeakLeft},
      {1, R::kPileRowsPeakLeft, R::kPileRowsPeakRight},
      {2, R::kPileColumnsPeakBottom, R::kPileColumnsPeakTop},
      {3, R::kPileColumnsPeakTop, R::kPileColumnsPeakBottom},
      {4, R::kPileRowsPeakRight, R::kPileRowsPeakLeft},
      {5, R::kPileRowsPeakLeft, R::kPileRowsPeakRight},
      {6, R::kPileColumnsPeakBottom, R::kPileColumnsPeakTop},
      {7, R::kPileColumnsPeakTop, R::kPileColumnsPeakBottom},
      {8, R::kBrightnessPileRowsPeakRight, R::kBrightnessPileRowsPeakLeft},
      {9, R::kBrightnessPileRowsPeakLeft, R::kBrightnessPileRowsPeakRight},
      {10, R::kBrightnessPileColumnsPeakBottom, R::kBrightnessPileColumnsPeakTop},
      {11, R::kBrightnessPileColumnsPeakTop, R::kBrightnessPileColumnsPeakBottom},
  };
  // Smaller than the detail pane: the region is the whole picture.
  auto img = testing_support::MakePatternImage(150, 120, 7);
  const previews::PreviewBuffer region = previews::RecordPart(*img, 0, 0, 150, 120);
  for (const Case& c : cases) {
    // Only the tile modes use the third slider.
    const bool tile = c.mode >= 4 && c.mode <= 7;
    CPileDlg dlg;
    RunPile(dlg, c.mode, *img, [&](CPileDlg& d) {
      // Longest run 23, second slider 7 (step 0.7, or band 7), third 41.
      d.ApplyValue(1066, "23");
      d.ApplyValue(1067, "7");
      d.ApplyValue(1068, "41");
      d.FlushRender();
      // The step is a tenth of the third slider for the tiles and of the second slider otherwise,
      // so 41 gives 4.1 and 7 gives 0.7.
      const double step = tile ? 41 * 0.1 : 7 * 0.1;
      // The band is the second slider of 7 for the tiles and 1 for the others.
      const int band = tile ? 7 : 1;
      // Gloss button 1059 opens checked, so this first check passes 1 as the last argument.
      ExpectDetailShows(d, previews::PilePreview(region, c.on, 23, step, band, 1),
                        "mode " + std::to_string(c.mode) + " gloss on");
      const int rendered = d.RenderCount();
      // Checking button 1060 renders at once and runs the renderer that peaks on the other side.
      d.ApplyValue(1060, "1");
      d.FlushRender();
      EXPECT_EQ(d.RenderCount(), rendered + 1) << "the gloss buttons render";
      ExpectDetailShows(d, previews::PilePreview(region, c.off, 23, step, band, 0),
                        "mode " + std::to_string(c.mode) + " gloss off");
    });
    EXPECT_EQ(dlg.m_slider1, 23);
    EXPECT_EQ(dlg.m_slider2, 7);
    EXPECT_EQ(dlg.m_slider3, 41);
    // After button 1060 is clicked, the gloss answer is 1.
    EXPECT_EQ(dlg.m_gloss, 1);
  }
}

TEST(PileDlg, SlidersEchoAndRenderWhenReleased) {
  auto img = testing_support::MakePatternImage(100, 90);
  CPileDlg dlg;
  // Mode 5 is a tile mode, so slider 1068 and its echo are shown.
  RunPile(dlg, 5, *img, [&](CPileDlg& d) {
    const int rendered = d.RenderCount();
    auto* slider = d.Item<platform::SliderCtrl>(1068);
    // Setting the value directly stands for a drag: the echo follows at once, but no render
    // happens until a commit.
    slider->setValue(200);  // dragged, not yet released
    EXPECT_EQ(d.GetItemText(1057), "200");
    d.FlushRender();
    EXPECT_EQ(d.RenderCount(), rendered);
    // ApplyValue counts as the release and renders, even though the value is still 200.
    d.ApplyValue(1068, "200");
    d.FlushRender();
    EXPECT_EQ(d.RenderCount(), rendered + 1);
    // Positions stay inside the ranges.
    d.ApplyValue(1066, "1");
    EXPECT_EQ(d.GetItemText(1055), "2");
    d.ApplyValue(1067, "500");
    EXPECT_EQ(d.GetItemText(1056), "100");
  });
}

TEST(PileDlg, CancelLeavesTheAnswersAsConstructed) {
  auto img = testing_support::MakePatternImage(60, 40);
  CPileDlg dlg;
  // The queued 40 is applied and then cancelled, so m_slider1 keeps its constructed 0 and m_gloss
  // its -1.
  Script::Instance().QueueSet(1066, "40");
  Script::Instance().QueueCancel();
  dlg.m_mode = 0;
  dlg.SetSource(img.get());
  EXPECT_EQ(dlg.DoModal(), platform::IDCANCEL);
  EXPECT_EQ(dlg.m_slider1, 0);
  EXPECT_EQ(dlg.m_gloss, -1);
}

TEST(PileDlg, Screenshots) {
  auto img = dialog_test::Scene(640, 480);
  // Modes 0, 6 and 9 give one screenshot each from the pile, random tile and brightness pile
  // families.
  for (int mode : {0, 6, 9}) {
    CPileDlg dlg;
    RunPile(dlg, mode, *img, [&](CPileDlg& d) {
      // Pressing and releasing at one overview point moves the region there before the render is
      // flushed.
      dialog_test::PressOverview(d, {40, 70});
      dialog_test::ReleaseOverview(d, {40, 70});
      d.FlushRender();
      dialog_test::ExpectTextsFit(&d);
      testing_support::MaybeScreenshot(&d, "pile_dialog_mode" + std::to_string(mode));
    });
  }
}
