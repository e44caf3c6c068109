// The spray dialog: the mode's caption, labels, ranges and starting
// positions, the second slider and the colour setting where a mode shows
// them, the detail pane showing the mode's effect with the controls' current
// values, and the drawing colour of modes 19 to 21.
#include <gtest/gtest.h>

#include <QSettings>

#include "dialogs/DialogTestUtil.h"
#include "dialogs/SprayDlg.h"
#include "dialogs/renderers/SprayDisplacementRenderers.h"
#include "dialogs/renderers/SprayGlowRenderers.h"
#include "dialogs/renderers/SprayRunRenderers.h"
#include "platform/ui/CommonDialogs.h"
#include "platform/ui/Controls.h"
#include "platform/ui/Profile.h"
#include "platform/ui/Script.h"
#include "support/GuiSupport.h"

using dialog_test::At;
using platform::Dialog;
using platform::ModalAnswer;
using platform::Script;
using previews::PreviewBuffer;
using testing_support::Bgr;

namespace {

constexpr COLORREF kWhite = RGB(255, 255, 255);

// Works like RunSketch. It queues the modal answer, sets the mode and source that DoModal needs,
// and returns DoModal's result.
int RunSpray(CSprayDlg& dlg, int mode, CRkImage& image, std::function<void(CSprayDlg&)> inspect,
             bool cancel = false) {
  ModalAnswer answer;
  answer.cancel = cancel;
  answer.inspect = [&](Dialog& d) { inspect(static_cast<CSprayDlg&>(d)); };
  Script::Instance().QueueModal(answer);
  dlg.m_mode = mode;
  dlg.SetSource(&image);
  return dlg.DoModal();
}

// isHidden reports the control's own show or hide state, regardless of whether its ancestors are
// visible.
bool Shown(Dialog& d, int id) { return !d.GetDlgItem(id)->isHidden(); }

// Removes color/<key> from the user-scope INI settings, so the next profile read of that key finds
// nothing and falls back to its default.
void ForgetProfileKey(const char* key) {
  QSettings(QSettings::IniFormat, QSettings::UserScope, "Velmora", "Zandoria").remove(QString("color/") + key);
}

// A picture with detail everywhere, larger than the detail pane.
std::unique_ptr<CRkImage> Busy() {
  // Each channel mixes x and y, so neighbouring pixels differ. At 300 x 220 the picture is larger
  // than the pane's 237 x 172 region.
  return testing_support::MakeImage(300, 220, [](int x, int y) {
    return Bgr{(x * 7 + y * 3) % 256, (x * y) % 256, (255 - 2 * y + x) % 256};
  });
}

// The region the detail pane shows at the picture's lower-left corner: 237
// x 172 pixels, its top row buffer row 171.
PreviewBuffer LowerLeftRegion(CRkImage& image) { return previews::RecordPart(image, 0, 0, 237, 172); }

// The detail pane shows exactly `expected`.
void ExpectDetail(const CSprayDlg& d, const PreviewBuffer& expected, const std::string& what) {
  // Compares the width and every pixel inside expected's size. The picture's height is not
  // checked.
  const QImage& p = d.DetailPicture();
  ASSERT_EQ(p.width(), expected.width) << what;
  int wrong = 0;
  for (int y = 0; y < expected.height; ++y)
    for (int x = 0; x < expected.width; ++x) wrong += At(p, x, y) != expected.At(x, y);
  EXPECT_EQ(wrong, 0) << what;
}

struct SliderSetup {
  const char* label;  // null: hidden
  int low, high, position;
  const char* echo;
};

struct ModeCase {
  int mode;
  const char* caption;
  SliderSetup first, second;
  const char* colorKey;  // null: no colour setting
};

// kRadius and kSand differ only in their starting position, 10 against 100.
const SliderSetup kRadius{"半径", 2, 300, 10, "10"};
const SliderSetup kSand{"半径", 2, 300, 100, "100"};
const SliderSetup kHidden{nullptr, 0, 0, 0, nullptr};

// Covers modes 0 to 28 plus 29 and -1. colorKey must also be the key that CSprayDlg::ColorKey
// returns for the mode.
const ModeCase kModes[] = {
    {0, "スプレー（均等）", kRadius, kHidden, nullptr},
    {1, "カットガラス（縦横）", kRadius, kHidden, nullptr},
    {2, "ブロックガラス", kRadius, kHidden, nullptr},
    {3, "砂絵", kSand, kHidden, nullptr},
    {4, "スプレー（水平）", kRadius, kHidden, nullptr},
    {5, "スプレー（垂直）", kRadius, kHidden, nullptr},
    {6, "スプレー（右上がり）", kRadius, kHidden, nullptr},
    {7, "スプレー（左上がり）", kRadius, kHidden, nullptr},
    {8, "スプレー（任意の角度）", kRadius, {"角度", -90, 90, 0, "0°"}, nullptr},
    {9, "ライン（水平）", kRadius, kHidden, nullptr},
    {10, "ライン（垂直）", kRadius, kHidden, nullptr},
    {11, "油絵", {"半径", 1, 5, 1, "1"}, {"粗さ", 1, 50, 10, "10"}, nullptr},
    {12, "ランダム（横）", {"幅", 2, 300, 10, "10"}, {"高さ", 1, 50, 10, "10"}, nullptr},
    {13, "ランダム（縦）", {"高さ", 2, 300, 10, "10"}, {"幅", 1, 50, 10, "10"}, nullptr},
    {14, "カットガラス（水平）", kRadius, kHidden, nullptr},
    {15, "カットガラス（垂直）", kRadius, kHidden, nullptr},
    {16, "ノイズ（全面カラー）", {"効果", 1, 255, 50, "50"}, kHidden, nullptr},
    {17, "ノイズ（全面グレー）", {"効果", 1, 255, 50, "50"}, kHidden, nullptr},
    {18, "エッジ（濃淡で描く）", {"閾値", 1, 254, 1, "1"}, {"濃淡", -255, 255, -50, "-50"}, nullptr},
    {19, "エッジ（指定色で描く）", {"閾値", 1, 254, 1, "1"}, kHidden, "edge_color"},
    {20, "砂絵（単一色・白ベース）", kSand, kHidden, "sand2_color"},
    {21, "砂絵（単一色・黒ベース）", kSand, kHidden, "sand3_color"},
    {22, "パール", kRadius, kHidden, nullptr},
    {23, "もやをかける", kRadius, kHidden, nullptr},
    {24, "くすませる", kRadius, kHidden, nullptr},
    {25, "ほんのり光る", kRadius, kHidden, nullptr},
    {26, "スプレー（輪郭）", kRadius, {"感度", 0, 50, 10, "10"}, nullptr},
    {27, "エッジ（カラーで描く）", {"半径", 1, 255, 10, "10"}, kHidden, nullptr},
    {28, "スプレー（白く）", kRadius, kHidden, nullptr},
    // Outside the table: the template's caption and controls, no preview.
    {29, "スプレー", kRadius, kHidden, nullptr},
    {-1, "スプレー", kRadius, kHidden, nullptr},
};

}  // namespace

TEST(SprayDlg, EveryModeOpensWithItsCaptionLabelsRangesAndPositions) {
  auto img = testing_support::MakePatternImage(120, 90);
  for (const ModeCase& c : kModes) {
    CSprayDlg dlg;
    const int result = RunSpray(dlg, c.mode, *img, [&](CSprayDlg& d) {
      EXPECT_EQ(d.windowTitle().toStdString(), c.caption) << c.mode;
      EXPECT_EQ(d.GetItemText(1217), c.first.label) << c.mode;
      auto* s1 = d.Item<platform::SliderCtrl>(1066);
      EXPECT_EQ(s1->minimum(), c.first.low) << c.mode;
      EXPECT_EQ(s1->maximum(), c.first.high) << c.mode;
      EXPECT_EQ(s1->value(), c.first.position) << c.mode;
      EXPECT_EQ(d.GetItemText(1055), c.first.echo) << c.mode;
      const bool second = c.second.label != nullptr;
      for (int id : {1212, 1067, 1056}) EXPECT_EQ(Shown(d, id), second) << c.mode << " control " << id;
      if (second) {
        EXPECT_EQ(d.GetItemText(1212), c.second.label) << c.mode;
        auto* s2 = d.Item<platform::SliderCtrl>(1067);
        EXPECT_EQ(s2->minimum(), c.second.low) << c.mode;
        EXPECT_EQ(s2->maximum(), c.second.high) << c.mode;
        EXPECT_EQ(s2->value(), c.second.position) << c.mode;
        EXPECT_EQ(d.GetItemText(1056), c.second.echo) << c.mode;
      }
      const bool colour = c.colorKey != nullptr;
      for (int id : {1226, 1224, 1225}) EXPECT_EQ(Shown(d, id), colour) << c.mode << " control " << id;
      if (colour) {
        EXPECT_EQ(d.GetItemText(1226), "描画色");
      }
      // Modes 0 to 28 render once for the first paint. Modes 29 and -1 have no preview and render
      // nothing.
      EXPECT_EQ(d.RenderCount(), c.mode >= 0 && c.mode <= 28 ? 1 : 0) << "the first paint renders, mode " << c.mode;
      // ColorKey is static and returns null for a mode without a colour setting. Both sides turn
      // null into "" before comparing.
      EXPECT_EQ(CSprayDlg::ColorKey(c.mode) ? std::string(CSprayDlg::ColorKey(c.mode)) : "",
                c.colorKey ? c.colorKey : "");
    });
    EXPECT_EQ(result, platform::IDOK);
    // After OK, m_value1 holds the first slider's starting position. m_value2 is checked only
    // where the second slider is shown.
    EXPECT_EQ(dlg.m_value1, c.first.position) << c.mode;
    if (c.second.label) {
      EXPECT_EQ(dlg.m_value2, c.second.position) << c.mode;
    }
  }
}

TEST(SprayDlg, BothSlidersReachTheResultMembers) {
  // In modes 12 and 13 the labels change places; the first slider is still
  // m_value1 and the second m_value2.
  auto img = testing_support::MakePatternImage(80, 60);
  for (int mode : {8, 11, 12, 13, 18, 26}) {
    CSprayDlg dlg;
    // Both sets are queued before DoModal and reach the sliders once the dialog opens.
    Script::Instance().QueueSet(1066, "4");
    Script::Instance().QueueSet(1067, "-7");  // clamped into the range where it has no negatives
    dlg.m_mode = mode;
    dlg.SetSource(img.get());
    ASSERT_EQ(dlg.DoModal(), platform::IDOK);
    EXPECT_EQ(dlg.m_value1, 4) << mode;
    // Slider 1067's minimum per mode, from kModes: 1 in modes 11 to 13 and 0 in 26. Modes 8 (-90
    // to 90) and 18 (-255 to 255) keep -7 as it is.
    const int low2 = mode == 11 || mode == 12 || mode == 13 ? 1 : (mode == 26 ? 0 : -7);
    EXPECT_EQ(dlg.m_value2, low2) << mode;
  }
}

TEST(SprayDlg, TheFirstPaintShowsTheModeAtItsStartingPositions) {
  auto img = Busy();
  const PreviewBuffer region = LowerLeftRegion(*img);
  struct Case {
    int mode;
    PreviewBuffer expected;
  };
  // Each reference uses the mode's starting positions from kModes: 10; 100; 1 and 10; 1 and -50;
  // 10.
  const Case cases[] = {
      {0, previews::PreviewScatter(region, 10)},
      {3, previews::PreviewSandPainting(region, 100)},
      {11, previews::PreviewOilPainting(region, 1, 10)},
      {18, previews::PreviewEdgeShaded(region, 1, -50)},
      {27, previews::PreviewEdgeInImageColor(region, 10)},
  };
  for (const Case& c : cases) {
    CSprayDlg dlg;
    RunSpray(dlg, c.mode, *img, [&](CSprayDlg& d) { ExpectDetail(d, c.expected, "mode " + std::to_string(c.mode)); });
  }
}

TEST(SprayDlg, DetailShowsTheEffectOfTheCurrentSliders) {
  auto img = Busy();
  const PreviewBuffer r = LowerLeftRegion(*img);
  struct Case {
    int mode;
    const char* v1;
    const char* v2;  // null: the second slider left alone
    PreviewBuffer expected;
  };
  const Case cases[] = {
      {1, "30", nullptr, previews::PreviewCutGlassGrid(r, 30)},
      {2, "7", nullptr, previews::PreviewBlockGlass(r, 7)},
      {4, "20", nullptr, previews::PreviewSprayHorizontal(r, 20)},
      {5, "20", nullptr, previews::PreviewSprayVertical(r, 20)},
      {6, "15", nullptr, previews::PreviewSprayRisingRight(r, 15)},
      {7, "15", nullptr, previews::PreviewSprayRisingLeft(r, 15)},
      {8, "12", "45", previews::PreviewSprayAngle(r, 12, 45)},
      {9, "25", nullptr, previews::PreviewLineHorizontal(r, 25)},
      {10, "25", nullptr, previews::PreviewLineVertical(r, 25)},
      {11, "3", "20", previews::PreviewOilPainting(r, 3, 20)},
      {12, "20", "5", previews::PreviewRandomHorizontal(r, 20, 5)},
      {13, "20", "5", previews::PreviewRandomVertical(r, 20, 5)},
      {14, "40", nullptr, previews::PreviewCutGlassHorizontal(r, 40)},
      {15, "40", nullptr, previews::PreviewCutGlassVertical(r, 40)},
      {16, "90", nullptr, previews::PreviewNoiseColor(r, 90)},
      {17, "90", nullptr, previews::PreviewNoiseGray(r, 90)},
      {18, "20", "-120", previews::PreviewEdgeShaded(r, 20, -120)},
      {22, "6", nullptr, previews::PreviewPearl(r, 6)},
      {23, "6", nullptr, previews::PreviewHaze(r, 6)},
      {24, "6", nullptr, previews::PreviewDull(r, 6)},
      {25, "6", nullptr, previews::PreviewSoftGlow(r, 6)},
      {26, "9", "3", previews::PreviewSprayOutline(r, 9, 3)},
      {27, "40", nullptr, previews::PreviewEdgeInImageColor(r, 40)},
      {28, "8", nullptr, previews::PreviewSprayWhite(r, 8)},
  };
  for (const Case& c : cases) {
    CSprayDlg dlg;
    RunSpray(dlg, c.mode, *img, [&](CSprayDlg& d) {
      // The render count is read first, so the later check proves the sets caused a new render
      // rather than relying on the first paint.
      const int renders = d.RenderCount();
      d.ApplyValue(1066, c.v1);  // as the user sets and releases it
      if (c.v2) d.ApplyValue(1067, c.v2);
      d.FlushRender();
      EXPECT_GT(d.RenderCount(), renders);
      ExpectDetail(d, c.expected, "mode " + std::to_string(c.mode));
    });
  }
}

TEST(SprayDlg, AngleSprayEchoesDegreesAndTurnsVerticalAtNinety) {
  auto img = Busy();
  const PreviewBuffer r = LowerLeftRegion(*img);
  CSprayDlg dlg;
  RunSpray(dlg, 8, *img, [&](CSprayDlg& d) {
    // Before any change the angle is 0, and the pane must equal the horizontal spray at radius 10.
    ExpectDetail(d, previews::PreviewSprayHorizontal(r, 10), "0 degrees sprays along the rows");
    for (const char* angle : {"90", "-90"}) {
      d.ApplyValue(1067, angle);
      d.FlushRender();
      // The echo is the position followed by a degree sign.
      EXPECT_EQ(d.GetItemText(1056), std::string(angle) + "°");
      ExpectDetail(d, previews::PreviewSprayVertical(r, 10), std::string(angle) + " sprays down the columns");
    }
  });
  // The last value applied, -90, is what reaches m_value2.
  EXPECT_EQ(dlg.m_value2, -90);
}

TEST(SprayDlg, RepaintingARandomisedPreviewGivesTheSamePicture) {
  auto img = Busy();
  // These modes use randomness. Repainting with unchanged values must reproduce the same picture,
  // so successive renders cannot draw different random values.
  for (int mode : {0, 2, 3, 12, 16, 22, 28}) {
    CSprayDlg dlg;
    RunSpray(dlg, mode, *img, [&](CSprayDlg& d) {
      const QImage first = d.DetailPicture();
      const int renders = d.RenderCount();
      // Setting the slider to its current position forces a render without changing any value.
      d.ApplyValue(1066, std::to_string(d.GetSliderPos(1066)));
      d.FlushRender();
      EXPECT_EQ(d.RenderCount(), renders + 1);
      EXPECT_EQ(d.DetailPicture(), first) << mode;
    });
  }
}

TEST(SprayDlg, ADragMovesTheRegionAndTheEffectFollows) {
  auto img = Busy();
  CSprayDlg dlg;
  RunSpray(dlg, 4, *img, [&](CSprayDlg& d) {
    // The overview is 195 x 172 for a 300 x 220 picture: s = 0.65. A click
    // at (20, 100) puts the corner at column 30 and row 220 - 153 = 67,
    // then the clamp: 67 + 172 > 220 gives 48.
    dialog_test::PressOverview(d, {20, 100});
    dialog_test::ReleaseOverview(d, {20, 100});
    d.FlushRender();
    EXPECT_EQ(d.m_previewX, 30);
    EXPECT_EQ(d.m_previewY, 48);
    // The last two arguments are end coordinates: 30 + 237 = 267 and 48 + 172 = 220. This is the
    // same 237 x 172 region with its corner moved.
    ExpectDetail(d, previews::PreviewSprayHorizontal(previews::RecordPart(*img, 30, 48, 267, 220), 10), "moved");
  });
}

// Of the colour keys these tests use "sand2_color" and "sand3_color" only, so
// that test programs running side by side do not meet on one key.
TEST(SprayDlg, ColourModesShowTheStoredColourAndStoreAChosenOne) {
  auto img = Busy();
  const PreviewBuffer r = LowerLeftRegion(*img);
  // Nothing stored: white. The swatch is the colour in a one-pixel black
  // frame (57 x 27 pixels).
  ForgetProfileKey("sand2_color");
  CSprayDlg white;
  RunSpray(white, 20, *img, [&](CSprayDlg& d) {
    EXPECT_EQ(d.m_color, kWhite);
    const QImage swatch = d.Item<platform::PaneWidget>(1224)->image();
    EXPECT_EQ(swatch.size(), QSize(57, 27));
    EXPECT_EQ(At(swatch, 1, 1), kWhite);
    EXPECT_EQ(At(swatch, 55, 25), kWhite);
    EXPECT_EQ(At(swatch, 0, 10), RGB(0, 0, 0));
    EXPECT_EQ(At(swatch, 56, 26), RGB(0, 0, 0));
    // With nothing stored, the preview is the white-base sand effect at radius 100 in white.
    ExpectDetail(d, previews::PreviewSandWhiteBase(r, 100, kWhite), "white sand on white");

    // A chosen colour is stored at once, shown and previewed.
    Script::Instance().QueueColor(0x204080);
    d.ApplyValue(1225, "1");
    d.FlushRender();
    EXPECT_EQ(d.m_color, RGB(0x20, 0x40, 0x80));
    // The choice is written to the profile at once, while the effect dialog is still open.
    EXPECT_EQ(platform::GetProfileInt("color", "sand2_color", -1), static_cast<int>(RGB(0x20, 0x40, 0x80)));
    EXPECT_EQ(At(d.Item<platform::PaneWidget>(1224)->image(), 20, 10), RGB(0x20, 0x40, 0x80));
    ExpectDetail(d, previews::PreviewSandWhiteBase(r, 100, RGB(0x20, 0x40, 0x80)), "the chosen colour");

    // The script cannot press Cancel in a colour dialog; one without an
    // answer is cancelled (and recorded, which is forgotten here).
    const int renders = d.RenderCount();
    d.ApplyValue(1225, "1");
    d.FlushRender();
    ASSERT_EQ(Script::Instance().failures().size(), 1u);
    Script::Instance().Reset();
    EXPECT_EQ(d.RenderCount(), renders) << "a cancelled colour dialog renders nothing";
    // m_color, the swatch and the stored value all keep the earlier choice.
    EXPECT_EQ(d.m_color, RGB(0x20, 0x40, 0x80));
    EXPECT_EQ(At(d.Item<platform::PaneWidget>(1224)->image(), 20, 10), RGB(0x20, 0x40, 0x80));
    EXPECT_EQ(platform::GetProfileInt("color", "sand2_color", -1), static_cast<int>(RGB(0x20, 0x40, 0x80)));
  }, /*cancel=*/true);
  // Chosen before the effect dialog was cancelled: kept in the profile.
  EXPECT_EQ(platform::GetProfileInt("color", "sand2_color", -1), static_cast<int>(RGB(0x20, 0x40, 0x80)));

  // A stored colour opens the dialog in the mode that uses its key; the
  // other colour modes keep theirs.
  platform::WriteProfileInt("color", "sand3_color", static_cast<int>(RGB(10, 200, 30)));
  // Mode 21 uses sand3_color and must open on the colour written just above.
  CSprayDlg black;
  RunSpray(black, 21, *img, [&](CSprayDlg& d) {
    EXPECT_EQ(d.m_color, RGB(10, 200, 30));
    EXPECT_EQ(At(d.Item<platform::PaneWidget>(1224)->image(), 20, 10), RGB(10, 200, 30));
    ExpectDetail(d, previews::PreviewSandBlackBase(r, 100, RGB(10, 200, 30)), "sand on black");
  });
  // After OK, m_color still holds the stored colour.
  EXPECT_EQ(black.m_color, RGB(10, 200, 30));
}

TEST(SprayDlg, EdgesInTheStoredColour) {
  // Whatever "edge_color" holds (the command tests own that key) is the
  // colour of the edges.
  auto img = Busy();
  CSprayDlg dlg;
  RunSpray(dlg, 19, *img, [&](CSprayDlg& d) {
    // White is the fallback passed here, so an absent edge_color key must make the dialog read
    // white as well.
    EXPECT_EQ(d.m_color,
              static_cast<COLORREF>(platform::GetProfileInt("color", "edge_color", static_cast<int>(kWhite))));
    d.ApplyValue(1066, "15");
    d.FlushRender();
    // The reference uses the first slider's new value, 15, and the colour the dialog read at
    // opening.
    ExpectDetail(d, previews::PreviewEdgeInColor(LowerLeftRegion(*img), 15, d.m_color), "edges");
  });
  EXPECT_EQ(dlg.m_value1, 15);
}

TEST(SprayDlg, CancelLeavesTheResultMembers) {
  auto img = testing_support::MakePatternImage(60, 40);
  CSprayDlg dlg;
  Script::Instance().QueueSet(1066, "44");
  // The Cancel follows the queued set, so m_value1 keeps 0 even though the slider was set to 44.
  Script::Instance().QueueCancel();
  dlg.m_mode = 0;
  dlg.SetSource(img.get());
  EXPECT_EQ(dlg.DoModal(), platform::IDCANCEL);
  EXPECT_EQ(dlg.m_value1, 0);
}

TEST(SprayDlg, Screenshots) {
  auto img = dialog_test::Scene(640, 480);
  struct Shot {
    int mode;
    const char* name;
  };
  // The shots cover a one-slider mode, the angle slider, a colour mode, a randomised mode and two
  // two-slider modes.
  for (const Shot& s : {Shot{0, "spray_uniform"}, Shot{8, "spray_angle"}, Shot{19, "spray_edge_colour"},
                        Shot{22, "spray_pearl"}, Shot{11, "spray_oil"}, Shot{13, "spray_random_vertical"}}) {
    CSprayDlg dlg;
    RunSpray(dlg, s.mode, *img, [&](CSprayDlg& d) {
      // Only modes 8, 19 and 11 move a slider from its start. Every shot then clicks the overview
      // at (50, 40) and renders once.
      if (s.mode == 8) d.ApplyValue(1067, "30");
      if (s.mode == 19) d.ApplyValue(1066, "12");
      if (s.mode == 11) d.ApplyValue(1066, "3");
      dialog_test::PressOverview(d, {50, 40});
      dialog_test::ReleaseOverview(d, {50, 40});
      d.FlushRender();
      testing_support::MaybeScreenshot(&d, s.name);
    });
  }
}
