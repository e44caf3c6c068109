// The sketch and ink dialog on the offscreen platform in each of its ten
// modes: caption, labels, the sliders each mode shows with their ranges,
// positions and echoes, the strength range, and the preview.
#include <gtest/gtest.h>

#include <QKeyEvent>
#include <QLabel>
#include <map>
#include <string>
#include <vector>

#include "dialogs/DialogTestUtil.h"
#include "dialogs/SketchDlg.h"
#include "dialogs/renderers/PreviewGeometry.h"
#include "dialogs/renderers/SketchRenderers.h"
#include "platform/ui/CommonDialogs.h"
#include "platform/ui/Controls.h"
#include "platform/ui/Script.h"
#include "support/GuiSupport.h"

using dialog_test::At;
using platform::Dialog;
using platform::ModalAnswer;
using platform::Script;
using testing_support::Bgr;

namespace {

constexpr COLORREF kWhite = RGB(255, 255, 255);
// These are the nine direction radio buttons. A button's index in this array is the direction
// value the preview uses (see the loop that fills s.direction), and index 4 is the button the
// dialog hides.
constexpr int kDirectionIds[9] = {1059, 1060, 1061, 1062, 1187, 1188, 1193, 1194, 1195};
// The detail pane: 181 x 205 pixels.
constexpr int kPaneColumns = 181;
constexpr int kPaneRows = 205;

// Queues a modal answer whose inspect step runs while the dialog is open. It then sets the mode
// and the source, which must happen before DoModal, and returns DoModal's result. With cancel set,
// the answer cancels the dialog instead of accepting it.
int RunSketch(CSketchDlg& dlg, int mode, CRkImage& image, std::function<void(CSketchDlg&)> inspect,
              bool cancel = false) {
  ModalAnswer answer;
  answer.cancel = cancel;
  // The script passes a Dialog&. The cast holds because the dialog it runs is dlg itself.
  answer.inspect = [&](Dialog& d) { inspect(static_cast<CSketchDlg&>(d)); };
  Script::Instance().QueueModal(answer);
  dlg.m_mode = mode;
  dlg.SetSource(&image);
  return dlg.DoModal();
}

platform::SliderCtrl* Slider(Dialog& d, int id) { return d.Item<platform::SliderCtrl>(id); }

// A lower slider as a mode shows it; hidden when `label` is null.
struct Lower {
  const char* label;
  int low, high, position;
  const char* echo;
};

struct Mode {
  int mode;
  const char* caption;
  Lower vagueness, brightness, crispness;  // sliders 1068, 1069, 1070
};

// Every lower slider that a mode hides uses this. For it, ExpectLower stops after the visibility
// checks.
const Lower kHidden{nullptr, 0, 0, 0, nullptr};

// One row per mode, 0 to 9. Vagueness is slider 1068 with edit 1057 and label 1208; brightness is
// 1069, 1102 and 1209; crispness is 1070, 1103 and 1210. In modes 0 to 2 the brightness echo is
// ten below the position (30 shows "20"). Mode 3 hides all three sliders.
const Mode kModes[] = {
    {0, "カラーインク", {"曖昧さ", 0, 5, 2, "2"}, {"明るさ", 10, 70, 30, "20"}, {"くっきり", 0, 100, 50, "50"}},
    {1, "水墨画", {"曖昧さ", 0, 5, 2, "2"}, {"明るさ", 10, 70, 30, "20"}, {"くっきり", 0, 100, 50, "50"}},
    {2, "黒インク", {"曖昧さ", 0, 5, 2, "2"}, {"明るさ", 10, 70, 30, "20"}, {"くっきり", 1, 254, 128, "128"}},
    {3, "トレース", kHidden, kHidden, kHidden},
    {4, "色鉛筆", {"筆圧", 1, 5, 5, "5"}, {"濃度", 0, 254, 200, "200"}, kHidden},
    {5, "鉛筆", {"筆圧", 1, 5, 5, "5"}, {"濃度", 0, 254, 200, "200"}, kHidden},
    {6, "ペン", {"筆圧", 1, 5, 5, "5"}, {"濃度", 0, 254, 250, "250"}, kHidden},
    {7, "パステル画", {"粗さ", 1, 15, 5, "5"}, {"濃度", 0, 254, 200, "200"}, kHidden},
    {8, "木炭画", {"粗さ", 1, 15, 5, "5"}, {"濃度", 0, 254, 200, "200"}, kHidden},
    {9, "コンテ画", {"粗さ", 1, 15, 5, "5"}, {"濃度", 0, 254, 250, "250"}, kHidden},
};

// The slider, its edit and its label must be shown or hidden together. Only when they are shown
// are the label text, range, position and echo compared.
void ExpectLower(CSketchDlg& d, int slider, int edit, int label, const Lower& l, int mode) {
  const bool shown = l.label != nullptr;
  EXPECT_EQ(d.GetDlgItem(slider)->isVisible(), shown) << mode << " slider " << slider;
  EXPECT_EQ(d.GetDlgItem(edit)->isVisible(), shown) << mode << " edit " << edit;
  EXPECT_EQ(d.GetDlgItem(label)->isVisible(), shown) << mode << " label " << label;
  if (!shown) return;
  EXPECT_EQ(d.GetItemText(label), l.label) << mode;
  EXPECT_EQ(Slider(d, slider)->minimum(), l.low) << mode << " " << slider;
  EXPECT_EQ(Slider(d, slider)->maximum(), l.high) << mode << " " << slider;
  EXPECT_EQ(d.GetSliderPos(slider), l.position) << mode << " " << slider;
  EXPECT_EQ(d.GetItemText(edit), l.echo) << mode << " " << slider;
}

// True when every pixel of the region (the pane's top-left w x h) is white.
bool RegionWhite(const QImage& pane, int w, int h) {
  // Scans rows 0 to h-1 and columns 0 to w-1, and returns false at the first pixel that is not
  // white.
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x)
      if (At(pane, x, y) != kWhite) return false;
  return true;
}

}  // namespace

TEST(SketchDlg, EachModeOpensWithItsCaptionLabelsRangesAndEchoes) {
  // A flat picture previews white in every mode.
  auto img = testing_support::MakeImage(300, 260, [](int, int) { return Bgr{200, 140, 90}; });
  for (const Mode& m : kModes) {
    CSketchDlg dlg;
    EXPECT_EQ(RunSketch(dlg, m.mode, *img,
                        [&](CSketchDlg& d) {
                          EXPECT_EQ(d.windowTitle().toStdString(), m.caption);
                          EXPECT_EQ(d.DetailRect().size(), QSize(kPaneColumns, kPaneRows));
                          EXPECT_EQ(d.OverviewRect().size(), QSize(210, 159));
                          EXPECT_EQ(d.GetItemText(1207), "輪郭検出の感度");
                          EXPECT_EQ(d.GetItemText(1206), "輪郭検出の強度");
                          EXPECT_EQ(Slider(d, 1066)->minimum(), 1);
                          EXPECT_EQ(Slider(d, 1066)->maximum(), 5);
                          EXPECT_EQ(Slider(d, 1067)->minimum(), 1);
                          EXPECT_EQ(Slider(d, 1067)->maximum(), 3);
                          // Sensitivity opens at 3 and strength at 2, matching the members checked
                          // after OK.
                          EXPECT_EQ(d.GetItemText(1055), "3");
                          EXPECT_EQ(d.GetItemText(1056), "2");
                          EXPECT_EQ(d.IsChecked(1059), 1) << m.mode;
                          // Only the first direction is checked, and every direction button except
                          // index 4 is visible.
                          for (int i = 1; i < 9; ++i) EXPECT_EQ(d.IsChecked(kDirectionIds[i]), 0);
                          for (int i = 0; i < 9; ++i) EXPECT_EQ(d.GetDlgItem(kDirectionIds[i])->isVisible(), i != 4);
                          ExpectLower(d, 1068, 1057, 1208, m.vagueness, m.mode);
                          ExpectLower(d, 1069, 1102, 1209, m.brightness, m.mode);
                          ExpectLower(d, 1070, 1103, 1210, m.crispness, m.mode);
                          EXPECT_EQ(d.RenderCount(), 1) << m.mode;
                          EXPECT_TRUE(RegionWhite(d.DetailPicture(), kPaneColumns, kPaneRows)) << m.mode;
                        }),
              platform::IDOK);
    // After OK the members hold the starting positions, including those of hidden sliders (0 for
    // kHidden, as in mode 3 or the crispness of modes 4 to 9).
    EXPECT_EQ(dlg.m_direction, 0) << m.mode;
    EXPECT_EQ(dlg.m_sensitivity, 3) << m.mode;
    EXPECT_EQ(dlg.m_strength, 2) << m.mode;
    EXPECT_EQ(dlg.m_vagueness, m.vagueness.position) << m.mode;
    EXPECT_EQ(dlg.m_brightness, m.brightness.position) << m.mode;
    EXPECT_EQ(dlg.m_crispness, m.crispness.position) << m.mode;
  }
}

TEST(SketchDlg, BrightnessEchoStartsFromZeroInTheInkModes) {
  struct Case {
    int mode;
    const char* position;
    const char* echo;
  };
  // In modes 0, 1 and 2 the echo is the position minus 10: 70 echoes 60, 10 echoes 0, 45 echoes
  // 35. In modes 4 and 9 the echo is the position itself.
  const Case cases[] = {{0, "70", "60"}, {1, "10", "0"}, {2, "45", "35"}, {4, "100", "100"}, {9, "0", "0"}};
  auto img = testing_support::MakePatternImage(200, 220);
  for (const Case& c : cases) {
    CSketchDlg dlg;
    RunSketch(dlg, c.mode, *img, [&](CSketchDlg& d) {
      d.ApplyValue(1069, c.position);
      EXPECT_EQ(d.GetItemText(1102), c.echo) << c.mode;
    });
    EXPECT_EQ(dlg.m_brightness, std::stoi(c.position)) << "the member holds the position";
  }
}

// The strength slider's maximum equals the sensitivity, and a strength above a new maximum is
// pulled down to it.
TEST(SketchDlg, StrengthRangeFollowsTheCommittedSensitivity) {
  auto img = testing_support::MakePatternImage(200, 220);
  struct Case {
    std::vector<std::pair<int, const char*>> sets;
    int high, strength;
  };
  // Third case traced: sensitivity 5 raises the maximum to 5, strength 3 is accepted, then
  // sensitivity 2 lowers the maximum to 2 and the strength with it.
  const Case cases[] = {{{{1066, "1"}}, 1, 1}, {{{1066, "5"}}, 5, 2}, {{{1066, "5"}, {1067, "3"}, {1066, "2"}}, 2, 2}};
  // Mode 0 shows all three lower sliders, mode 3 none, and mode 7 two, so the narrowing is checked
  // in each layout.
  for (int mode : {0, 3, 7}) {
    for (const Case& c : cases) {
      CSketchDlg dlg;
      RunSketch(dlg, mode, *img, [&](CSketchDlg& d) {
        for (const auto& [id, value] : c.sets) d.ApplyValue(id, value);
        EXPECT_EQ(Slider(d, 1067)->maximum(), c.high);
        EXPECT_EQ(d.GetItemText(1056), std::to_string(c.strength));
      });
      EXPECT_EQ(dlg.m_strength, c.strength) << mode;
    }
  }
}

TEST(SketchDlg, KeyboardChangesOfTheSensitivityNarrowTheStrengthToo) {
  auto img = testing_support::MakePatternImage(200, 220);
  CSketchDlg dlg;
  RunSketch(dlg, 5, *img, [&](CSketchDlg& d) {
    // Home moves slider 1066 to its minimum, 1, without ApplyValue. The narrowing must therefore
    // follow the slider's own change.
    QKeyEvent home(QEvent::KeyPress, Qt::Key_Home, Qt::NoModifier);
    QApplication::sendEvent(Slider(d, 1066), &home);
    EXPECT_EQ(d.GetItemText(1055), "1");
    EXPECT_EQ(Slider(d, 1067)->maximum(), 1);
    EXPECT_EQ(d.GetItemText(1056), "1");
  });
  EXPECT_EQ(dlg.m_sensitivity, 1);
  EXPECT_EQ(dlg.m_strength, 1);
}

TEST(SketchDlg, PreviewFollowsTheControlsOfEachMode) {
  // The detail pane shows the mode's chain over the region with the values
  // the controls hold now: each set changes the picture, and it is the chain
  // of exactly those values.
  auto img = testing_support::MakePatternImage(300, 260, 11);
  // This is the region the pane shows at the start: the picture's lower-left 181 x 205 pixels.
  const previews::PreviewBuffer region = previews::RecordPart(*img, 0, 0, kPaneColumns, kPaneRows);
  struct Case {
    int mode;
    std::vector<std::pair<int, const char*>> sets;
  };
  const Case cases[] = {
      {0, {{1066, "2"}, {1067, "1"}, {1188, "1"}, {1068, "1"}, {1069, "60"}, {1070, "10"}}},
      {1, {{1193, "1"}, {1068, "0"}, {1069, "12"}, {1070, "90"}}},
      {2, {{1066, "5"}, {1067, "4"}, {1060, "1"}, {1068, "4"}, {1070, "200"}}},
      {3, {{1066, "4"}, {1067, "3"}, {1195, "1"}}},
      {4, {{1062, "1"}, {1068, "2"}, {1069, "120"}}},
      {5, {{1061, "1"}, {1068, "1"}, {1069, "30"}}},
      {6, {{1194, "1"}, {1068, "3"}, {1069, "128"}}},
      {7, {{1066, "1"}, {1068, "9"}, {1069, "150"}}},
      {8, {{1068, "15"}, {1069, "40"}}},
      {9, {{1066, "5"}, {1067, "5"}, {1068, "2"}, {1069, "180"}}},
  };
  for (const Case& c : cases) {
    CSketchDlg dlg;
    RunSketch(dlg, c.mode, *img, [&](CSketchDlg& d) {
      QImage before = d.DetailPicture();
      // The sets move the direction and the sliders away from their starting values, so the
      // picture must differ from before.
      for (const auto& [id, value] : c.sets) d.ApplyValue(id, value);
      d.FlushRender();
      EXPECT_NE(d.DetailPicture(), before) << c.mode;
      previews::SketchSettings s;
      s.mode = c.mode;
      // The direction is the index of the checked button in kDirectionIds.
      for (int i = 0; i < 9; ++i)
        if (d.IsChecked(kDirectionIds[i])) s.direction = i;
      // The reference is built from the positions read back from the dialog, not from the values
      // set, so any clamping the dialog did is included.
      s.sensitivity = d.GetSliderPos(1066);
      s.strength = d.GetSliderPos(1067);
      s.vagueness = d.GetSliderPos(1068);
      s.brightness = d.GetSliderPos(1069);
      s.crispness = d.GetSliderPos(1070);
      previews::PreviewBuffer expected;
      ASSERT_TRUE(previews::SketchPreview(region, s, expected));
      // Counts every mismatching pane pixel rather than stopping at the first, so a failure
      // reports how much differs.
      int differing = 0;
      for (int y = 0; y < kPaneRows; ++y)
        for (int x = 0; x < kPaneColumns; ++x)
          if (At(d.DetailPicture(), x, y) != expected.At(x, y)) ++differing;
      EXPECT_EQ(differing, 0) << c.mode;
    });
  }
}

TEST(SketchDlg, TraceDrawsOneSidedLinesAndDragShowsTheRegionUnprocessed) {
  // A vertical step, black on the left up to image column 90: with 右 1/1
  // the outlines are black on columns 89 and 90, and the picture seen through
  // them is black on 89 and white on 90.
  auto img = testing_support::MakeImage(400, 300, [](int x, int) {
    return x < 90 ? Bgr{0, 0, 0} : Bgr{255, 255, 255};
  });
  CSketchDlg dlg;
  RunSketch(dlg, 3, *img, [&](CSketchDlg& d) {
    // Sensitivity 1 with the direction at index 5 (button 1188) is the setting the comment above
    // describes.
    d.ApplyValue(1066, "1");
    d.ApplyValue(1188, "1");
    d.FlushRender();
    const QImage& p = d.DetailPicture();
    // On row 100 only pane column 89 is black. The outline gives black on 89 and white on 90, and
    // everything else previews white.
    for (int x = 0; x < kPaneColumns; ++x) EXPECT_EQ(At(p, x, 100), x == 89 ? RGB(0, 0, 0) : kWhite) << x;
    const int rendered = d.RenderCount();
    // A press and move on the overview shifts the region without rendering, so RenderCount stays
    // where it was.
    dialog_test::PressOverview(d, {30, 30});
    dialog_test::MoveOverview(d, {40, 30});
    d.FlushRender();
    EXPECT_EQ(d.RenderCount(), rendered);
    // The region at column m_previewX shows the picture itself.
    const int edge = 90 - d.m_previewX;
    ASSERT_GT(edge, 0);
    EXPECT_EQ(At(d.DetailPicture(), edge - 1, 100), RGB(0, 0, 0));
    EXPECT_EQ(At(d.DetailPicture(), edge, 100), kWhite);
    // Column 2 lies left of the step, so the unprocessed picture shows black there.
    EXPECT_EQ(At(d.DetailPicture(), 2, 100), RGB(0, 0, 0));
    dialog_test::ReleaseOverview(d, {40, 30});
    d.FlushRender();
    // The release renders once. The effect then turns column 2 white, while the step keeps black
    // just left of edge and white just right of it.
    EXPECT_EQ(d.RenderCount(), rendered + 1);
    EXPECT_EQ(At(d.DetailPicture(), 2, 100), kWhite);
    EXPECT_EQ(At(d.DetailPicture(), edge - 1, 100), RGB(0, 0, 0));
    EXPECT_EQ(At(d.DetailPicture(), edge + 1, 100), kWhite);
  });
}

TEST(SketchDlg, NoModeShowsTheTemplateAndTheRegionAsItIs) {
  auto img = testing_support::MakePatternImage(200, 220);
  CSketchDlg dlg;
  // m_mode is -1 before any mode is set. With it, the dialog keeps the template caption and never
  // renders.
  EXPECT_EQ(dlg.m_mode, -1);
  RunSketch(dlg, -1, *img, [&](CSketchDlg& d) {
    EXPECT_EQ(d.windowTitle().toStdString(), "ﾀﾞｲｱﾛｸﾞ");
    EXPECT_EQ(d.RenderCount(), 0);
    EXPECT_EQ(d.IsChecked(1059), 1);
  });
}

TEST(SketchDlg, Screenshots) {
  auto img = dialog_test::Scene(640, 480);
  const std::pair<int, const char*> shots[] = {{0, "sketch_dialog_color_ink"},
                                               {3, "sketch_dialog_trace"},
                                               {5, "sketch_dialog_pencil"},
                                               {7, "sketch_dialog_pastel"}};
  for (const auto& [mode, name] : shots) {
    CSketchDlg dlg;
    // C++17 cannot capture a structured binding, so the init-capture name = name makes a copy the
    // lambda can use.
    RunSketch(dlg, mode, *img, [&, name = name](CSketchDlg& d) {
      // Sensitivity 2 and a click at (60, 70) on the overview, then one render before the
      // screenshot.
      d.ApplyValue(1066, "2");
      dialog_test::PressOverview(d, {60, 70});
      dialog_test::ReleaseOverview(d, {60, 70});
      d.FlushRender();
      testing_support::MaybeScreenshot(&d, name);
    });
  }
}
