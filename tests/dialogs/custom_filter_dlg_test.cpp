/*
 * Tests of the custom filter dialog, each run over a numbered picture so that every preview pixel
 * can be predicted. RunCustom queues a scripted answer whose callback edits and inspects the open
 * dialog, then runs DoModal; the test afterwards checks the weight and the 121 coefficients the
 * dialog keeps. Index 60, the middle of an 11 x 11 grid, starts at 1 and the others at 0, so the
 * opening filter leaves pixels unchanged. After edits, FlushRender is called before the preview is
 * read.
 */
#include <gtest/gtest.h>

#include <set>

#include "dialogs/CustomFilterDlg.h"
#include "dialogs/DialogTestUtil.h"
#include "platform/ui/CommonDialogs.h"
#include "platform/ui/Script.h"
#include "resources/FilterTemplates.h"
#include "support/GuiSupport.h"

using dialog_test::At;
using platform::Dialog;
using platform::ModalAnswer;
using platform::Script;
using resources::CustomFilterCoefficientId;
using testing_support::Bgr;

namespace {

constexpr COLORREF kWhite = RGB(255, 255, 255);

// Pixel (x, buffer row y) of the picture holds red 3x, green y, blue 7.
std::unique_ptr<CRkImage> Numbered() {
  // Bgr lists blue, green, red; red wraps modulo 256, so column 100 holds red 44.
  return testing_support::MakeImage(300, 200, [](int x, int y) { return Bgr{7, y, (3 * x) % 256}; });
}
// What the detail pane shows unprocessed at (x, y): the region's top row is
// buffer row 141 (the pane is 142 pixels high).
COLORREF Raw(int x, int y) { return RGB((3 * x) % 256, 141 - y, 7); }

// The answer must be queued before DoModal, since the script hands it to the next modal dialog
// that opens. With cancel set, the run takes the cancel path, and DoModal's result is returned.
int RunCustom(CCustomFilterDlg& dlg, CRkImage& image, std::function<void(CCustomFilterDlg&)> inspect,
              bool cancel = false) {
  ModalAnswer answer;
  answer.cancel = cancel;
  // The dialog inspected is dlg itself, so the downcast holds.
  answer.inspect = [&](Dialog& d) { inspect(static_cast<CCustomFilterDlg&>(d)); };
  Script::Instance().QueueModal(answer);
  dlg.SetSource(&image);
  return dlg.DoModal();
}

}  // namespace

// The 121 indices give distinct ids, which mostly run consecutively with gaps between some rows:
// index 10 is 1068 and index 11 is 1070, skipping 1069.
TEST(CustomFilterDlg, CoefficientIdsRunRowByRow) {
  std::set<int> ids;
  for (int n = 0; n < 121; ++n) ids.insert(CustomFilterCoefficientId(n));
  EXPECT_EQ(ids.size(), 121u);
  EXPECT_EQ(CustomFilterCoefficientId(0), 1055);
  EXPECT_EQ(CustomFilterCoefficientId(3), 1061);
  EXPECT_EQ(CustomFilterCoefficientId(10), 1068);
  EXPECT_EQ(CustomFilterCoefficientId(11), 1070);
  EXPECT_EQ(CustomFilterCoefficientId(60), 1119);
  EXPECT_EQ(CustomFilterCoefficientId(117), 1176);
  EXPECT_EQ(CustomFilterCoefficientId(118), 1179);
  EXPECT_EQ(CustomFilterCoefficientId(120), 1181);
}

TEST(CustomFilterDlg, OpensWithTheIdentityAndThePreviewOn) {
  auto img = Numbered();
  CCustomFilterDlg dlg;
  EXPECT_EQ(RunCustom(dlg, *img,
                      [&](CCustomFilterDlg& d) {
                        EXPECT_EQ(d.DetailRect().size(), QSize(175, 142));
                        EXPECT_EQ(d.OverviewRect().size(), QSize(177, 174));
                        // 1192 is the preview box, 1182 the weight, 1119 the centre coefficient
                        // and 1055 the top-left one.
                        EXPECT_EQ(d.IsChecked(1192), 1);
                        EXPECT_EQ(d.GetItemText(1182), "1");
                        EXPECT_EQ(d.GetItemText(1119), "1");
                        EXPECT_EQ(d.GetItemText(1055), "0");
                        const QImage& p = d.DetailPicture();
                        // A radius-5 kernel leaves a white border five pixels wide: x 5..169 and y
                        // 5..136 show the region, while x 4 or 170 and y 4 or 137 stay white.
                        for (auto [x, y] : {std::pair{5, 5}, {169, 136}, {80, 70}})
                          EXPECT_EQ(At(p, x, y), Raw(x, y)) << x << "," << y;
                        for (auto [x, y] : {std::pair{4, 70}, {170, 70}, {80, 4}, {80, 137}})
                          EXPECT_EQ(At(p, x, y), kWhite) << x << "," << y;
                      }),
            platform::IDOK);
  EXPECT_EQ(dlg.m_weight, 1);
  for (int n = 0; n < 121; ++n) EXPECT_EQ(dlg.m_coef[n], n == 60 ? 1 : 0) << n;
}

TEST(CustomFilterDlg, TopLeftBoxMovesThePictureDownAndRightByFive) {
  auto img = Numbered();
  CCustomFilterDlg dlg;
  RunCustom(dlg, *img, [&](CCustomFilterDlg& d) {
    // With the single 1 moved from the centre to the top-left, each pane pixel (x, y) takes the
    // source from five pixels up and to the left, shown as Raw(x - 5, y - 5).
    d.ApplyValue(1119, "0");
    d.ApplyValue(1055, "1");
    d.FlushRender();
    const QImage& p = d.DetailPicture();
    for (auto [x, y] : {std::pair{5, 5}, {100, 60}, {169, 136}})
      EXPECT_EQ(At(p, x, y), Raw(x - 5, y - 5)) << x << "," << y;
  });
  EXPECT_EQ(dlg.m_coef[0], 1);
  EXPECT_EQ(dlg.m_coef[60], 0);
}

TEST(CustomFilterDlg, NoWeightShowsTheRegionUnprocessed) {
  // The weight is the divisor: while its text reads as 0 the region is shown
  // as it is, without the white border of a convolution.
  auto img = Numbered();
  CCustomFilterDlg dlg;
  RunCustom(dlg, *img, [&](CCustomFilterDlg& d) {
    // An unchanged render count proves that no weight read as 0 caused a render.
    const int rendered = d.RenderCount();
    for (const char* text : {"0", "", "abc", " -0x5", "+"}) {
      d.ApplyValue(1182, text);
      d.FlushRender();
      EXPECT_EQ(At(d.DetailPicture(), 0, 0), Raw(0, 0)) << "'" << text << "'";
      EXPECT_EQ(At(d.DetailPicture(), 80, 70), Raw(80, 70)) << "'" << text << "'";
    }
    EXPECT_EQ(d.RenderCount(), rendered);
    // " 2x" reads as 2: a real division again.
    d.ApplyValue(1119, "2");
    d.ApplyValue(1182, " 2x");
    d.FlushRender();
    EXPECT_EQ(d.RenderCount(), rendered + 1);
    EXPECT_EQ(At(d.DetailPicture(), 0, 0), kWhite);
    EXPECT_EQ(At(d.DetailPicture(), 80, 70), Raw(80, 70));
    d.ApplyValue(1182, "1");
  });
}

TEST(CustomFilterDlg, ThePreviewCheckBoxSwitchesTheRenderer) {
  auto img = Numbered();
  CCustomFilterDlg dlg;
  RunCustom(dlg, *img, [&](CCustomFilterDlg& d) {
    d.ApplyValue(1192, "0");
    d.FlushRender();
    EXPECT_EQ(At(d.DetailPicture(), 0, 0), Raw(0, 0));
    d.ApplyValue(1192, "1");
    d.FlushRender();
    EXPECT_EQ(At(d.DetailPicture(), 0, 0), kWhite);
  });
}

TEST(CustomFilterDlg, ValuesOutsideTheRangesAreRefusedAtOk) {
  auto img = Numbered();
  CCustomFilterDlg dlg;
  RunCustom(dlg, *img, [&](CCustomFilterDlg& d) {
    struct Case {
      int id;
      const char* text;
      const char* message;
    };
    const Case cases[] = {
        {1119, "300", "-255 から 255 までの整数を入力してください。"},
        {1181, "1.5", "整数を入力してください。"},
        {1182, "0", "1 から 3200 までの整数を入力してください。"},
        {1182, "3201", "1 から 3200 までの整数を入力してください。"},
    };
    // Per case, the bad text is entered, OK is clicked, the dialog must stay open with exactly one
    // message, and the old text is then put back so that later cases and the final OK see valid
    // values.
    for (const Case& c : cases) {
      const std::string before = d.GetItemText(c.id);
      d.ApplyValue(c.id, c.text);
      // Resetting the script clears the recorded messages, so the count covers only this case.
      Script::Instance().Reset();
      Script::Instance().Activate(true);
      d.ClickOk();
      EXPECT_TRUE(d.isVisible()) << c.text;
      ASSERT_EQ(Script::Instance().messages().size(), 1u) << c.text;
      EXPECT_EQ(Script::Instance().messages()[0], c.message);
      d.ApplyValue(c.id, before);
    }
    Script::Instance().Reset();
    Script::Instance().Activate(true);
  });
  EXPECT_EQ(dlg.m_coef[60], 1);
}

TEST(CustomFilterDlg, ResetRestoresTheIdentityAndCancelReturnsNothing) {
  auto img = Numbered();
  {
    CCustomFilterDlg dlg;
    RunCustom(dlg, *img, [&](CCustomFilterDlg& d) {
      d.ApplyValue(1182, "9");
      d.ApplyValue(1055, "-3");
      d.ApplyValue(1181, "255");
    });
    EXPECT_EQ(dlg.m_weight, 9);
    EXPECT_EQ(dlg.m_coef[0], -3);
    EXPECT_EQ(dlg.m_coef[120], 255);
  }
  CCustomFilterDlg dlg;
  RunCustom(
      dlg, *img,
      [&](CCustomFilterDlg& d) {
        d.ApplyValue(1182, "9");
        d.ApplyValue(1055, "-3");
        // 1183 restores the identity: weight 1, centre 1, all others 0.
        d.ApplyValue(1183, "1");  // リセット
        d.FlushRender();
        EXPECT_EQ(d.GetItemText(1182), "1");
        EXPECT_EQ(d.GetItemText(1055), "0");
        EXPECT_EQ(d.GetItemText(1119), "1");
        EXPECT_EQ(At(d.DetailPicture(), 80, 70), Raw(80, 70));
        d.ApplyValue(1055, "4");
      },
      true);
  // The cancelled run leaves the new dialog's defaults, not the 9 or 4 entered.
  EXPECT_EQ(dlg.m_weight, 1);
  EXPECT_EQ(dlg.m_coef[0], 0);
}

TEST(CustomFilterDlg, Screenshot) {
  auto img = dialog_test::Scene(640, 480);
  CCustomFilterDlg dlg;
  RunCustom(dlg, *img, [&](CCustomFilterDlg& d) {
    // A sharpening grid.
    for (int n : {48, 49, 50, 59, 61, 70, 71, 72}) d.ApplyValue(CustomFilterCoefficientId(n), "-1");
    d.ApplyValue(1119, "12");
    d.ApplyValue(1182, "4");
    dialog_test::PressOverview(d, {70, 80});
    dialog_test::ReleaseOverview(d, {70, 80});
    d.FlushRender();
    testing_support::MaybeScreenshot(&d, "custom_filter_dialog");
  });
}
