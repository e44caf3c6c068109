// The halftone, two-colour, hue, light-source, metal and liquid commands
// through the command router: each one history step, with its dialog (or the
// colour dialog) answered by the test script.
#include <gtest/gtest.h>

#include <QProgressBar>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "effects/ConvolutionKernels.h"
#include "frame/LumarcView.h"
#include "platform/ui/Profile.h"
#include "platform/ui/Script.h"
#include "support/AppFixture.h"

namespace fs = std::filesystem;
using platform::Script;
using testing_support::Bgr;
using testing_support::LayerBytes;
using testing_support::MakeImage;

namespace {

// The dither thresholds as the halftone commands pass them.
constexpr int kDither[16] = {0, 128, 32, 160, 192, 64, 224, 96, 48, 176, 16, 144, 240, 112, 208, 80};

// The colours the script gives the colour buttons: the first and the second.
constexpr unsigned kFirstRgb = 0xFAC828, kSecondRgb = 0x1E3CA0;
// kFirstRgb as a COLORREF, where RGB puts red in the low byte, so the byte order is the reverse of
// the 0xRRGGBB form the script takes.
constexpr COLORREF kFirst = RGB(0xFA, 0xC8, 0x28), kSecond = RGB(0x1E, 0x3C, 0xA0);
// The first colour stored for the fade-outs, which do not offer it.
constexpr COLORREF kStoredFirst = RGB(9, 9, 9);

using Sets = std::vector<std::pair<int, std::string>>;

// Each pair sets one control; with no pairs a single empty modal answer is still queued, so the
// dialog is accepted with its defaults rather than left without an answer.
void QueueSets(const Sets& sets) {
  for (const auto& [id, value] : sets) Script::Instance().QueueSet(id, value);
  if (sets.empty()) Script::Instance().QueueModal({});
}

// Both colour buttons of the two-colour dialog, then the other controls.
std::function<void()> TwoColours(Sets more = {}) {
  // The lambda holds its own copy of more, because it runs later, when RunWith calls it just
  // before the command. The two colours are queued in button order, so the first queued colour
  // ends up under ColorGra1 (kFirst) and the second under ColorGra2 (kSecond).
  return [more] {
    Script::Instance().QueueColor(kFirstRgb);
    Script::Instance().QueueColor(kSecondRgb);
    Sets sets = {{1057, "1"}, {1072, "1"}};
    sets.insert(sets.end(), more.begin(), more.end());
    QueueSets(sets);
  };
}

// The fade-outs offer the second colour only; the first comes from the profile.
std::function<void()> FadeColour(Sets more = {}) {
  return [more] {
    // The fade-outs read their first colour from the profile, so it is written before the command
    // runs; the expected effects pass this same kStoredFirst.
    platform::WriteProfileInt("color", "ColorGra1", static_cast<int>(kStoredFirst));
    Script::Instance().QueueColor(kSecondRgb);
    Sets sets = {{1072, "1"}};
    sets.insert(sets.end(), more.begin(), more.end());
    QueueSets(sets);
  };
}

// Answers a dialog that has only controls and no colour button.
std::function<void()> Dialog(Sets sets) {
  return [sets] { QueueSets(sets); };
}

// Answers only the colour dialog; the single-ink prints open nothing else.
std::function<void()> Ink(unsigned rgb) {
  return [rgb] { Script::Instance().QueueColor(rgb); };
}

// One table row per history step; a null answer means the command opens no dialog.
struct Command {
  int id;
  const char* text;
  int heights;  // the progress maximum in picture heights
  std::function<void()> answer;
  // The effect run directly on the picture, as the command should run it.
  std::function<void(CRkImage&)> effect;
  bool copiesRecord = true;  // the record copied into the background first
};

// Mirrors the molten-metal commands: the record is blurred in the over layer, moved into the
// background, and then coloured as metal. The dialog's 1067 value arrives as gloss and is taken
// from 80; 1067=60 gives MetalGray(20), and the default 10 gives 70. The 1066 value is the pass
// count.
void MoltenChain(CRkImage& image, int passes, bool grey, int gloss) {
  image.CopyRecordToOver();
  const effects::Kernel& cone = effects::BlurKernel(5);
  for (int i = 0; i < passes; ++i) image.ConvolveOver(cone.data(), 11, 472);
  image.CopyOverToBackground();
  image.FreeOver();
  if (grey) {
    image.MetalGray(80 - gloss);
  } else {
    image.MetalColor(80 - gloss);
  }
}

// W = 24 and H = 17 make W / 2 differ from (W - 1) / 2: 12 and 8 are the
// middle, 23 and 16 the last column and the top row.
const std::vector<Command>& Commands() {
  using C = CRkImage;
  // Built once. The order matters because the test numbers the steps from 0 in table order.
  // Repeated ids are separate runs with different answers, and each one adds its own step.
  static const std::vector<Command> commands = {
      // Halftones.
      {32925, "カラーの印刷物（組織的）", 2, nullptr, [](C& i) { i.PrintColorOrdered(kDither, 4); }},
      {32927, "カラーの印刷物（誤差拡散）", 4, nullptr, [](C& i) { i.PrintColorErrorDiffusion(); }},
      {32928, "カラーの印刷物（３値化）", 4, nullptr, [](C& i) { i.PrintColorThreeLevel(); }},
      {32924, "モノクロの印刷物（組織的）", 2, nullptr, [](C& i) { i.PrintMonoOrdered(kDither, 4); }},
      {32926, "モノクロの印刷物（誤差拡散）", 2, nullptr, [](C& i) { i.PrintMonoErrorDiffusion(); }},
      {32929, "モノクロの印刷物（３値化）", 2, nullptr, [](C& i) { i.PrintMonoThreeLevel(); }},
      {33049, "単一色の印刷物（組織的）", 2, Ink(0x204080),
       [](C& i) { i.PrintSingleColorOrdered(kDither, 4, RGB(0x20, 0x40, 0x80)); }},
      {33050, "単一色の印刷物（誤差拡散）", 2, Ink(0xC01010),
       [](C& i) { i.PrintSingleColorErrorDiffusion(RGB(0xC0, 0x10, 0x10)); }},
      {33051, "単一色の印刷物（３値化）", 2, Ink(0x10A030),
       [](C& i) { i.PrintSingleColorThreeLevel(RGB(0x10, 0xA0, 0x30)); }},
      {33059, "２色の印刷物（組織的）", 2, TwoColours(),
       [](C& i) { i.PrintTwoColorOrdered(kDither, 4, kSecond, kFirst); }},
      {33060, "２色の印刷物（誤差拡散）", 2, TwoColours(),
       [](C& i) { i.PrintTwoColorErrorDiffusion(kSecond, kFirst); }},
      {33061, "２色の印刷物（３値化）", 2, TwoColours(), [](C& i) { i.PrintTwoColorThreeLevel(kSecond, kFirst); }},
      // Two-colour filter, gradations and fade-outs.
      {32972, "カラーフィルタ（２色指定）", 2, TwoColours(),
       [](C& i) { i.ColorFilterTwoColors(0xFA, 0xC8, 0x28, 0x1E, 0x3C, 0xA0); }},
      {33025, "グラデーション", 2, TwoColours({{1066, "30"}}),
       [](C& i) { i.GradientLeftToRightWhiteBase(kSecond, kFirst, 30 * 0.01); }},
      {33026, "グラデーション", 2, TwoColours({{1060, "1"}}),
       [](C& i) { i.GradientTopToBottomBlackBase(kSecond, kFirst, 50 * 0.01); }},
      {33027, "グラデーション", 2, TwoColours({{1066, "120"}}),
       [](C& i) { i.GradientRadialWhiteBase(kSecond, kFirst, 12, 8, 120 * 0.01); }},
      {33028, "グラデーション", 2, TwoColours({{1060, "1"}}),
       [](C& i) { i.GradientRadialBlackBase(kSecond, kFirst, 23, 0, 1.0); }},
      {33029, "グラデーション", 2, TwoColours(), [](C& i) { i.GradientRadialWhiteBase(kSecond, kFirst, 0, 0, 1.0); }},
      {33030, "グラデーション", 2, TwoColours({{1060, "1"}}),
       [](C& i) { i.GradientCenterLeftRightBlackBase(kSecond, kFirst, 12, 8, 1.0); }},
      {33031, "グラデーション", 2, TwoColours({{1066, "75"}}),
       [](C& i) { i.GradientCenterUpDownWhiteBase(kSecond, kFirst, 12, 8, 75 * 0.01); }},
      {33032, "グラデーション", 2, TwoColours({{1060, "1"}}),
       [](C& i) { i.GradientRadialBlackBase(kSecond, kFirst, 23, 16, 1.0); }},
      {33033, "グラデーション", 2, TwoColours(), [](C& i) { i.GradientRadialWhiteBase(kSecond, kFirst, 0, 16, 1.0); }},
      {33034, "グラデーション", 2, TwoColours(), [](C& i) { i.GradientSquareWhiteBase(kSecond, kFirst, 23, 0, 1.0); }},
      {33035, "グラデーション", 2, TwoColours({{1060, "1"}}),
       [](C& i) { i.GradientSquareBlackBase(kSecond, kFirst, 23, 16, 1.0); }},
      {33037, "グラデーション", 2, TwoColours(), [](C& i) { i.GradientSquareWhiteBase(kSecond, kFirst, 0, 0, 1.0); }},
      {33036, "グラデーション", 2, TwoColours({{1060, "1"}}),
       [](C& i) { i.GradientSquareBlackBase(kSecond, kFirst, 0, 16, 1.0); }},
      {33038, "グラデーション", 2, TwoColours({{1066, "150"}}),
       [](C& i) { i.GradientSquareWhiteBase(kSecond, kFirst, 12, 8, 150 * 0.01); }},
      {33073, "フェードアウト", 2, FadeColour({{1066, "20"}}),
       [](C& i) { i.FadeOutRight(kSecond, kStoredFirst, 20 * 0.01); }},
      {33074, "フェードアウト", 2, FadeColour(), [](C& i) { i.FadeOutDown(kSecond, kStoredFirst, 0.5); }},
      {33075, "フェードアウト", 2, FadeColour(), [](C& i) { i.FadeOutCircle(kSecond, kStoredFirst, 12, 8, 1.0); }},
      {33076, "フェードアウト", 2, FadeColour(), [](C& i) { i.FadeOutLeft(kSecond, kStoredFirst, 0.5); }},
      {33077, "フェードアウト", 2, FadeColour({{1066, "80"}}),
       [](C& i) { i.FadeOutUp(kSecond, kStoredFirst, 80 * 0.01); }},
      // Hues.
      {32981, "カラーフィルタ（単一色相）", 2, Dialog({{1066, "-180"}}), [](C& i) { i.ColorFilterSingleHue(-180); }},
      {32981, "カラーフィルタ（単一色相）", 2, Dialog({{1066, "180"}}), [](C& i) { i.ColorFilterSingleHue(180); }},
      {32982, "色相グラデーション（水平）", 2, Dialog({{1066, "40"}, {1067, "7"}}),
       [](C& i) { i.HueGradientHorizontal(7, 40); }},
      {32983, "色相グラデーション（垂直）", 2, Dialog({}), [](C& i) { i.HueGradientVertical(10, 0); }},
      {32984, "色相グラデーション（左斜め）", 2, Dialog({{1066, "-100"}, {1067, "30"}}),
       [](C& i) { i.HueGradientLeftDiagonal(30, -100); }},
      {32985, "色相グラデーション（同心円）", 2, Dialog({{1067, "3"}}), [](C& i) { i.HueGradientConcentric(3, 0); }},
      // The rotations pass five times the interval: 1 gives 5, 6 gives 30.
      {32986, "色相グラデーション（回転）", 2, Dialog({}), [](C& i) { i.HueGradientRotation(5, 0); }},
      {32986, "色相グラデーション（回転）", 2, Dialog({{1067, "6"}}), [](C& i) { i.HueGradientRotation(30, 0); }},
      {32987, "色相グラデーション（右斜め）", 2, Dialog({{1066, "90"}}),
       [](C& i) { i.HueGradientRightDiagonal(10, 90); }},
      {32988, "色相グラデーション（正六角形回転）", 2, Dialog({{1068, "20"}, {1067, "3"}, {1066, "-90"}}),
       [](C& i) { i.HueGradientHexagons(20, 15, -90); }},
      // Lights, frame, metals and liquids. The light sits at (12, 8); its
      // reach comes first, then its size.
      {32909, "光源を追加（球体）", 2,
       [] {
         Script::Instance().QueueColor(0xFFE080);
         QueueSets({{1057, "1"}, {1066, "2"}, {1067, "20"}});
       },
       [](C& i) { i.AddLightSphere(12, 8, 20, 2, 0xFF, 0xE0, 0x80); }},
      {32910, "光源を追加（クロスレーザー）", 2,
       [] {
         platform::WriteProfileInt("color", "Light1_cross", static_cast<int>(RGB(10, 200, 250)));
         QueueSets({});
       },
       [](C& i) { i.AddLightCrossLaser(12, 8, 14, 1, 10, 200, 250); }},
      {32935, "額縁", 2,
       [] {
         platform::WriteProfileInt("color", "Light1_gaku", static_cast<int>(RGB(90, 60, 30)));
         QueueSets({{1066, "3"}});
       },
       [](C& i) { i.PictureFrame(3, 90, 60, 30); }},
      {32914, "金属（グレー）", 3, Dialog({{1066, "25"}}), [](C& i) { i.MetalGray(55); }},
      {32922, "金属（カラー）", 2, Dialog({}), [](C& i) { i.MetalColor(70); }},
      {32919, "イラスト", 3, Dialog({{1066, "100"}, {1067, "45"}}), [](C& i) { i.Illustration(35, 100); }},
      {32917, "溶けた金属（グレー）", 5, Dialog({{1066, "2"}, {1067, "60"}}), [](C& i) { MoltenChain(i, 2, true, 60); },
       false},
      {32917, "溶けた金属（グレー）", 8, Dialog({{1066, "5"}}), [](C& i) { MoltenChain(i, 5, true, 10); }, false},
      {32918, "溶けた金属（カラー）", 3, Dialog({}), [](C& i) { MoltenChain(i, 1, false, 10); }, false},
  };
  // The reference stays valid for the whole program, since the vector is a function-local static.
  return commands;
}

// Blanks every colour key the commands here write. A test then starts from the commands' default
// colours, and reads of these keys fall back to the caller's default.
void ForgetColours() {
  for (const char* key : {"soshiki_color", "gosakakusan_color", "sanchi_color", "ColorFilter1", "ColorFilter2",
                          "ColorGra1", "ColorGra2", "Light1_kyu", "Light1_cross", "Light1_gaku"})
    platform::WriteProfileString("color", key, "");
}

}  // namespace

class ColorLightCommands : public testing_support::AppTest {
 protected:
  // Clears the colours after the base setup, so stored colours from an earlier test cannot change
  // what a command draws.
  void SetUp() override {
    AppTest::SetUp();
    ForgetColours();
  }
  // Clears the colours again before the base teardown, so none of them outlive this test.
  void TearDown() override {
    ForgetColours();
    AppTest::TearDown();
  }
  // Ownership of the picture passes to the document through release; a null pointer leaves the
  // document without a picture.
  void SetPicture(std::unique_ptr<CRkImage> image) { CLumarcDoc::ResetImage(doc().m_pImage, image.release()); }
  CRkImage& image() { return *doc().m_pImage; }
  // Compares only the record layer; the background and over layers are checked separately.
  std::vector<BYTE> Record() { return LayerBytes(image(), image().recordPixels); }
  // The progress bar is looked up each time, as a child of the frame's bottom bar.
  QProgressBar* bar() { return frame().BottomBar()->findChild<QProgressBar*>(); }
  // The answers must be queued before Run, because the dialog opens inside Run and takes them from
  // the script's queue.
  void RunWith(int id, const std::function<void()>& answer) {
    if (answer) answer();
    ASSERT_TRUE(Run(id)) << id;
  }
  // The command's picture as the effect gives it when run directly.
  static std::vector<BYTE> Expected(const Command& c, std::unique_ptr<CRkImage> picture) {
    if (c.copiesRecord) picture->CopyRecordToBackground();
    c.effect(*picture);
    picture->FreeBackground();
    return LayerBytes(*picture, picture->recordPixels);
  }
};

// step starts at -1 so that after the first command it is 0, the first history slot.
TEST_F(ColorLightCommands, EachCommandWritesItsHistoryStep) {
  int step = -1;
  for (const Command& c : Commands()) {
    const std::string name = std::to_string(c.id) + " " + c.text;
    // Both pictures use the command id as the seed, so the run and the direct effect start from
    // identical bytes.
    SetPicture(testing_support::MakePatternImage(24, 17, static_cast<unsigned>(c.id)));
    const auto expected = Expected(c, testing_support::MakePatternImage(24, 17, static_cast<unsigned>(c.id)));
    const auto before = Record();
    RunWith(c.id, c.answer);
    ++step;
    // This is an assert because the file name below depends on the step being right.
    ASSERT_EQ(doc().m_historyPos, step) << name;
    EXPECT_EQ(doc().m_historyLast, step) << name;
    const std::string file = doc().GetHistoryFileName(step);
    ASSERT_TRUE(fs::exists(file)) << name;
    // The file holds the 24-pixel stride times 17 rows, plus eight bytes more.
    EXPECT_EQ(fs::file_size(file), 8u + CRkImage::StrideOf(24) * 17) << name;
    EXPECT_EQ(frame().GetListItemText(step), c.text) << name;
    EXPECT_TRUE(frame().IsListItemSelected(step)) << name;
    EXPECT_EQ(frame().StatusText(), c.text) << name;
    // heights counts passes over the picture; molten metal with 5 passes expects 8 × 17 = 136.
    EXPECT_EQ(bar()->maximum(), c.heights * 17) << name;
    EXPECT_TRUE(Record() == expected) << name;
    // This guards against an effect that leaves this pattern unchanged, which would make the
    // comparison with expected prove nothing.
    EXPECT_NE(Record(), before) << name << " changed the picture";
    EXPECT_TRUE(image().IsBackgroundEmpty()) << name;
    EXPECT_TRUE(image().IsOverEmpty()) << name;
    EXPECT_TRUE(frame().IsFrameEnabled()) << name;
    EXPECT_EQ(g_pView->m_displayMode, 4);
  }
  // One list line per table row, repeated ids included.
  EXPECT_EQ(frame().GetListCount(), static_cast<int>(Commands().size()));
  EXPECT_TRUE(Script::Instance().messages().empty());
}

TEST_F(ColorLightCommands, ChosenColoursAreStoredUnderTheirKeys) {
  SetPicture(testing_support::MakePatternImage(16, 12));
  struct Case {
    int id;
    std::function<void()> answer;
    const char* key;
    COLORREF stored;
  };
  // ForgetColours runs before each case, so the key read afterwards can only hold what this one
  // command stored.
  const Case cases[] = {
      {33049, Ink(0x204080), "soshiki_color", RGB(0x20, 0x40, 0x80)},
      {33050, Ink(0xC01010), "gosakakusan_color", RGB(0xC0, 0x10, 0x10)},
      {33051, Ink(0x10A030), "sanchi_color", RGB(0x10, 0xA0, 0x30)},
      // The prints keep their colours under the gradation keys.
      {33060, TwoColours(), "ColorGra1", kFirst},
      {33061, TwoColours(), "ColorGra2", kSecond},
      {32972, TwoColours(), "ColorFilter1", kFirst},
      {32972, TwoColours(), "ColorFilter2", kSecond},
      {32909,
       [] {
         Script::Instance().QueueColor(0x0000FF);
         QueueSets({{1057, "1"}});
       },
       "Light1_kyu", RGB(0, 0, 0xFF)},
      {32935,
       [] {
         Script::Instance().QueueColor(0x808000);
         QueueSets({{1057, "1"}});
       },
       "Light1_gaku", RGB(0x80, 0x80, 0)},
      {32910,
       [] {
         Script::Instance().QueueColor(0x123456);
         QueueSets({{1057, "1"}});
       },
       "Light1_cross", RGB(0x12, 0x34, 0x56)},
  };
  for (const Case& c : cases) {
    ForgetColours();
    RunWith(c.id, c.answer);
    EXPECT_EQ(platform::GetProfileInt("color", c.key, -1), static_cast<int>(c.stored)) << c.id << " " << c.key;
  }
}

TEST_F(ColorLightCommands, CancelChangesNothing) {
  SetPicture(testing_support::MakePatternImage(20, 16));
  const auto before = Record();
  frame().SetStatusText("before");
  frame().SetProgressRange(0, 7);
  // Ids are collected only for commands with a dialog. A repeat next to the same id is dropped, so
  // 32981, 32986 and 32917 are each cancelled once.
  std::vector<int> dialogIds;
  for (const Command& c : Commands())
    if (c.answer && (dialogIds.empty() || dialogIds.back() != c.id)) dialogIds.push_back(c.id);
  for (int id : dialogIds) {
    // The single-ink prints take their only answer in the colour dialog, which QueueCancel cannot
    // answer; they are handled after the checks.
    const bool inkPrint = id >= 33049 && id <= 33051;
    if (inkPrint) continue;  // below
    // Each dialog is cancelled; the checks after the loop show that no step, status, progress
    // range or pixel changed.
    Script::Instance().QueueCancel();
    ASSERT_TRUE(Run(id)) << id;
    EXPECT_TRUE(frame().IsFrameEnabled()) << id;
  }
  EXPECT_EQ(doc().m_historyPos, -1);
  EXPECT_EQ(frame().GetListCount(), 0);
  EXPECT_EQ(frame().StatusText(), "before");
  EXPECT_EQ(bar()->maximum(), 7);
  EXPECT_EQ(Record(), before);
  EXPECT_FALSE(fs::exists(doc().GetHistoryFileName(0)));
  // The colour dialog of the single-ink prints: the script cannot cancel it,
  // but a colour dialog without an answer cancels (and records so).
  for (int id : {33049, 33050, 33051}) {
    // With nothing queued, the colour dialog gets no answer, counts as cancelled, and the script
    // records one failure per command.
    ASSERT_TRUE(Run(id)) << id;
    EXPECT_TRUE(frame().IsFrameEnabled()) << id;
    EXPECT_EQ(platform::GetProfileInt("color", "soshiki_color", -1), -1);
  }
  // Exactly the three unanswered colour dialogs are recorded as failures.
  EXPECT_EQ(Script::Instance().failures().size(), 3u);
  // Clears those expected failures and reactivates the script, so the checks below and any later
  // runs start from an empty queue.
  Script::Instance().Reset();
  Script::Instance().Activate(true);
  EXPECT_EQ(doc().m_historyPos, -1);
  EXPECT_EQ(Record(), before);
  EXPECT_EQ(frame().StatusText(), "before");
}

TEST_F(ColorLightCommands, PrintsSwitchAFittedReducedViewToActualSize) {
  struct Case {
    int w, h;
    bool fit;
    bool switched;
  };
  // A picture larger than the view, fitted: reduced, so switched (once); a
  // small fitted picture is enlarged and stays fitted; actual size stays.
  for (const Case& c : {Case{2400, 1800, true, true}, Case{20, 16, true, false}, Case{2400, 1800, false, false}}) {
    // Each case sets the fit mode and recomputes the zoom and scroll sizes itself, so the view
    // matches the new picture before the print runs.
    SetPicture(testing_support::MakePatternImage(c.w, c.h));
    g_pView->m_fit = c.fit ? 1 : 0;
    g_pView->UpdateZoom();
    g_pView->UpdateScrollSizes();
    // A precondition: only the large fitted picture shows below actual size, and that is the only
    // case expected to switch.
    ASSERT_EQ(g_pView->m_zoom < 1.0f, c.switched) << c.w;
    // Clears earlier messages, so only the print's own message is compared.
    Script::Instance().Reset();
    Script::Instance().Activate(true);
    // 32926 opens no dialog, so nothing is queued.
    RunWith(32926, nullptr);
    const std::vector<std::string> message = {"等倍表示に切り替えます。"};
    EXPECT_EQ(Script::Instance().messages(), c.switched ? message : std::vector<std::string>{}) << c.w;
    // The fit flag stays on only when the view was fitted and was not switched; the actual-size
    // case stays at 0.
    EXPECT_EQ(g_pView->m_fit, c.fit && !c.switched ? 1 : 0) << c.w;
    // Every kind of print switches the same way.
    if (c.switched) {
      EXPECT_EQ(g_pView->m_zoom, 1.0f);
      // The view is fitted again so that the two-colour print meets the same reduced view; its
      // message is the second one.
      g_pView->m_fit = 1;
      g_pView->UpdateZoom();
      RunWith(33060, TwoColours());
      EXPECT_EQ(Script::Instance().messages().size(), 2u);
      EXPECT_EQ(g_pView->m_fit, 0);
    }
  }
  // Other commands leave the view alone.
  g_pView->m_fit = 1;
  // A hue gradient, a non-print command, runs on a fitted view to show the flag is kept.
  g_pView->UpdateZoom();
  RunWith(32983, Dialog({}));
  EXPECT_EQ(g_pView->m_fit, 1);
}

TEST_F(ColorLightCommands, OrderedDitherOfAConstantLuma) {
  // Grey 100: in every 4 x 4 block exactly the seven pixels whose threshold
  // is below 100 turn light. White and black in the two-colour print give
  // the monochrome pattern.
  auto grey = [](int, int) { return Bgr{100, 100, 100}; };
  // An 8 × 8 picture holds four 4 × 4 dither blocks.
  SetPicture(MakeImage(8, 8, grey));
  RunWith(32924, nullptr);
  const auto mono = Record();
  int light = 0;
  for (int y = 0; y < 8; ++y)
    for (int x = 0; x < 8; ++x) {
      const Bgr p = testing_support::PixelAt(image(), image().recordPixels, x, y);
      // The threshold for pixel (x, y) is the table entry at row y mod 4, column x mod 4; at (5,
      // 2) that is index 9, value 176, so that pixel is dark.
      const bool below = kDither[(y % 4) * 4 + x % 4] < 100;
      EXPECT_EQ(p, below ? (Bgr{255, 255, 255}) : (Bgr{0, 0, 0})) << x << "," << y;
      light += below;
    }
  // Seven thresholds fall below 100 (0, 32, 64, 96, 48, 16, 80), times four blocks gives 28.
  EXPECT_EQ(light, 28);
  SetPicture(MakeImage(8, 8, grey));
  // The colours are queued in button order (white, then black), so the two-colour print must match
  // the monochrome bytes.
  Script::Instance().QueueColor(0xFFFFFF);
  Script::Instance().QueueColor(0x000000);
  QueueSets({{1057, "1"}, {1072, "1"}});
  ASSERT_TRUE(Run(33059));
  EXPECT_EQ(Record(), mono);
}

TEST_F(ColorLightCommands, FadeOutIgnoresTheFirstColour) {
  std::vector<BYTE> first;
  // Two stored first colours, as far apart as possible; equal results show the fade-out does not
  // read them into the picture.
  for (COLORREF stored : {RGB(0, 0, 0), RGB(255, 0, 255)}) {
    SetPicture(testing_support::MakePatternImage(20, 14));
    platform::WriteProfileInt("color", "ColorGra1", static_cast<int>(stored));
    // Only the second colour is offered, and it is the same in both runs.
    Script::Instance().QueueColor(0x00FF00);
    QueueSets({{1072, "1"}, {1066, "60"}});
    ASSERT_TRUE(Run(33077));
    if (first.empty()) {
      first = Record();
    } else {
      EXPECT_EQ(Record(), first);
    }
  }
}

TEST_F(ColorLightCommands, TwoColourFilterDefaultsToWhiteAndBlue) {
  // Nothing stored: bright pixels white, dark pixels blue (0xFF0000).
  SetPicture(MakeImage(3, 1, [](int x, int) {
    // Pixel 0 is black, pixel 1 white, and pixel 2 mid-grey.
    return x == 0 ? Bgr{0, 0, 0} : x == 1 ? Bgr{255, 255, 255} : Bgr{128, 128, 128};
  }));
  RunWith(32972, Dialog({}));
  // Bgr stores blue first, so {255, 0, 0} is the blue the dark pixel becomes.
  EXPECT_EQ(testing_support::PixelAt(image(), image().recordPixels, 0, 0), (Bgr{255, 0, 0}));
  EXPECT_EQ(testing_support::PixelAt(image(), image().recordPixels, 1, 0), (Bgr{255, 255, 255}));
  const Bgr mid = testing_support::PixelAt(image(), image().recordPixels, 2, 0);
  // The grey pixel keeps full blue, with equal red and green between the two ends.
  EXPECT_EQ(mid.b, 255);
  EXPECT_EQ(mid.g, mid.r);
  EXPECT_GT(mid.r, 100);
  EXPECT_LT(mid.r, 160);
}

TEST_F(ColorLightCommands, EmptyLightsAndFramesStillRecordAStep) {
  struct Case {
    int id;
    Sets sets;
  };
  const Case cases[] = {
      {32909, {{1066, "0"}, {1067, "0"}}}, {32910, {{1066, "0"}, {1067, "0"}}}, {32935, {{1066, "0"}}}};
  SetPicture(testing_support::MakePatternImage(30, 20));
  const auto before = Record();
  for (const Case& c : cases) {
    RunWith(c.id, Dialog(c.sets));
    EXPECT_EQ(Record(), before) << c.id;
  }
  // Three steps, numbered 0 to 2, even though no pixel changed.
  EXPECT_EQ(doc().m_historyPos, 2);
  EXPECT_EQ(frame().GetListCount(), 3);
}

TEST_F(ColorLightCommands, WithoutAPictureNothingRunsAndTheCommandsAreDisabled) {
  for (const Command& c : Commands()) EXPECT_FALSE(Enabled(c.id)) << c.id;
  // Sent regardless of the update rule: the commands that test for a picture
  // themselves return before any dialog.
  auto& router = platform::CommandRouter::Instance();
  // ExecuteUnchecked skips the enable rule. Each call still reports the command as handled, and
  // the picture test inside each command must stop it before a dialog or a step.
  for (int id : {32924, 32925, 32926, 32927, 32928, 32929, 33049, 33050, 33051, 33059, 33060,
                 33061, 32982, 32983, 32984, 32985, 32986, 32987, 32988, 32917, 32918})
    EXPECT_TRUE(router.ExecuteUnchecked(id)) << id;
  EXPECT_EQ(doc().m_historyPos, -1);
  EXPECT_EQ(frame().GetListCount(), 0);
  SetPicture(testing_support::MakePatternImage(8, 8));
  for (const Command& c : Commands()) EXPECT_TRUE(Enabled(c.id)) << c.id;
  // Composite mode 1 disables every command even though a picture is present.
  doc().m_compositeMode = 1;
  for (const Command& c : Commands()) EXPECT_FALSE(Enabled(c.id)) << c.id;
  // Back to 0, the mode this fixture starts from.
  doc().m_compositeMode = 0;
}

TEST_F(ColorLightCommands, UndoAndRedoStepThroughTheSteps) {
  SetPicture(testing_support::MakePatternImage(24, 17));
  // pictures[0] is the start; pictures[k] is the record after step k - 1.
  std::vector<std::vector<BYTE>> pictures{Record()};
  RunWith(33028, TwoColours({{1060, "1"}}));
  pictures.push_back(Record());
  RunWith(32988, Dialog({{1068, "6"}}));
  pictures.push_back(Record());
  RunWith(32918, Dialog({{1066, "4"}}));
  pictures.push_back(Record());
  // The first undo goes to step 1, which is pictures[2]; the second goes to step 0, which is
  // pictures[1].
  for (int pos = 1; pos >= 0; --pos) {
    ASSERT_TRUE(Run(32884));
    EXPECT_EQ(Record(), pictures[static_cast<size_t>(pos) + 1]);
  }
  // Two redos return to step 2, the last picture.
  ASSERT_TRUE(Run(32885));
  ASSERT_TRUE(Run(32885));
  EXPECT_EQ(Record(), pictures[3]);
  // A step after undo replaces the ones above.
  ASSERT_TRUE(Run(32884));
  RunWith(32926, nullptr);
  EXPECT_EQ(doc().m_historyLast, 2);
  // The list line at slot 2 now names the new command.
  EXPECT_EQ(frame().GetListItemText(2), "モノクロの印刷物（誤差拡散）");
}
