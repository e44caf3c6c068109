// The smooth-reduction dialog on the offscreen platform: size edits linked
// as in the resize dialog with OK offered only below the picture's size, the
// colour picked from the detail pane, the swatch, and the region drag.
#include <gtest/gtest.h>

#include "dialogs/ShapeDlgTestUtil.h"
#include "dialogs/SmoothReduceDlg.h"
#include "platform/ui/Script.h"
#include "support/GuiSupport.h"

using dialog_test::At;
using dialog_test::Mouse;
using platform::Script;
using shape_test::RunDialog;

namespace {

constexpr COLORREF kWhite = RGB(255, 255, 255);

// Every pixel a colour of its own: red the column, green the row from the
// bottom, blue both (mod 256).
std::unique_ptr<CRkImage> Numbered(int w, int h) {
  return testing_support::MakeImage(w, h, [](int x, int y) {
    return testing_support::Bgr{(x + y) % 256, y % 256, x % 256};
  });
}

COLORREF NumberedAt(int x, int y) { return RGB(x % 256, y % 256, (x + y) % 256); }

int Open(CSmoothReduceDlg& dlg, CRkImage& img, const std::function<void(CSmoothReduceDlg&)>& inspect,
         bool cancel = false) {
  dlg.m_width = img.width;
  dlg.m_height = img.height;
  return RunDialog<CSmoothReduceDlg>(dlg, img, inspect, cancel);
}

bool OkEnabled(platform::Dialog& d) { return d.GetDlgItem(platform::IDOK)->isEnabled(); }

// A click in the detail pane at pane point p: the press lands on the pane,
// the release, wherever it is, goes to the dialog.
void ClickDetail(CSmoothReduceDlg& d, QPoint press, QPoint release) {
  QWidget* pane = d.childAt(d.DetailRect().topLeft() + QPoint(1, 1));
  Mouse(pane, QEvent::MouseButtonPress, press, Qt::LeftButton, Qt::LeftButton);
  Mouse(&d, QEvent::MouseButtonRelease, d.DetailRect().topLeft() + release, Qt::LeftButton, Qt::NoButton);
  d.FlushRender();
}

COLORREF Swatch(CSmoothReduceDlg& d) {
  auto* swatch = d.Item<platform::PaneWidget>(1221);
  return At(swatch->image(), swatch->width() / 2, swatch->height() / 2);
}

}  // namespace

TEST(SmoothReduceDlg, OpensOnTheCurrentSizeWithOkOffAndWhite) {
  auto img = Numbered(640, 480);
  CSmoothReduceDlg dlg;
  Open(
      dlg, *img,
      [](CSmoothReduceDlg& d) {
        EXPECT_EQ(d.windowTitle().toStdString(), "綺麗に縮小");
        EXPECT_EQ(d.GetItemText(1218), "640");
        EXPECT_EQ(d.GetItemText(1219), "480");
        EXPECT_EQ(d.IsChecked(1192), 1);
        EXPECT_EQ(d.IsChecked(1222), 0);
        EXPECT_FALSE(OkEnabled(d));
        EXPECT_EQ(Swatch(d), kWhite);
        EXPECT_EQ(d.RenderCount(), 0) << "the region is shown as it is";
        EXPECT_EQ(At(d.DetailPicture(), 0, 0), NumberedAt(0, d.DetailRect().height() - 1));
      },
      true);
}

TEST(SmoothReduceDlg, OkOnlyForASizeBelowThePicture) {
  struct Case {
    bool keep;
    std::vector<std::pair<int, const char*>> typed;
    const char* width;
    const char* height;
    bool ok;
  };
  const Case cases[] = {
      {true, {{1218, "320"}}, "320", "240", true},         {true, {{1218, "320"}, {1218, "640"}}, "640", "480", false},
      {true, {{1219, "479"}}, "638", "479", true},  // 479 x 640 / 480
      {false, {{1218, "320"}}, "320", "480", false},       {false, {{1218, "320"}, {1219, "200"}}, "320", "200", true},
      {false, {{1218, "0"}, {1219, "0"}}, "0", "0", true},  // the range check comes on OK
  };
  auto img = Numbered(640, 480);
  for (const Case& c : cases) {
    CSmoothReduceDlg dlg;
    Open(
        dlg, *img,
        [&](CSmoothReduceDlg& d) {
          if (!c.keep) d.ApplyValue(1192, "0");
          for (const auto& [id, text] : c.typed) d.ApplyValue(id, text);
          EXPECT_EQ(d.GetItemText(1218), c.width);
          EXPECT_EQ(d.GetItemText(1219), c.height);
          EXPECT_EQ(OkEnabled(d), c.ok) << c.width << " x " << c.height;
        },
        true);
  }
}

TEST(SmoothReduceDlg, ANumberLongerThanNineDigitsCannotEnlarge) {
  // "0000000001000" offers OK (its first nine characters read 0), but the
  // whole text is 1000, not below the width 640: OK keeps the dialog open.
  auto img = Numbered(640, 480);
  CSmoothReduceDlg dlg;
  const int result = Open(dlg, *img, [&](CSmoothReduceDlg& d) {
    d.ApplyValue(1192, "0");
    d.ApplyValue(1219, "100");
    d.ApplyValue(1218, "0000000001000");
    ASSERT_TRUE(OkEnabled(d));
    const std::size_t before = Script::Instance().messages().size();
    d.ClickOk();
    EXPECT_TRUE(d.isVisible());
    ASSERT_EQ(Script::Instance().messages().size(), before + 1);
    EXPECT_EQ(Script::Instance().messages().back(), "1 から 639 までの整数を入力してください。");
    d.ApplyValue(1218, "200");
  });
  EXPECT_EQ(result, platform::IDOK);
  EXPECT_EQ(dlg.m_width, 200);
  EXPECT_EQ(dlg.m_height, 100);
  EXPECT_EQ(dlg.m_ignoredColor, kWhite) << "no colour picked: white";
}

TEST(SmoothReduceDlg, ThePickedColourIsThePixelUnderTheRelease) {
  auto img = Numbered(640, 480);
  CSmoothReduceDlg dlg;
  Open(dlg, *img, [&](CSmoothReduceDlg& d) {
    const int rows = d.DetailRect().height();
    // Without the box a click picks nothing.
    ClickDetail(d, {10, 20}, {10, 20});
    EXPECT_EQ(d.m_ignoredColor, kWhite);
    d.ApplyValue(1222, "1");
    ClickDetail(d, {10, 20}, {10, 20});
    EXPECT_EQ(d.m_ignoredColor, NumberedAt(10, rows - 1 - 20));
    EXPECT_EQ(Swatch(d), NumberedAt(10, rows - 1 - 20));
    // Pressed in the pane, released outside it: nothing.
    ClickDetail(d, {30, 30}, {-20, 30});
    EXPECT_EQ(d.m_ignoredColor, NumberedAt(10, rows - 1 - 20));
    // After a drag the pane shows another region, and the pick follows it.
    dialog_test::PressOverview(d, {100, 60});
    dialog_test::ReleaseOverview(d, {100, 60});
    d.FlushRender();
    ASSERT_GT(d.m_previewX, 0);
    ClickDetail(d, {5, 6}, {5, 6});
    EXPECT_EQ(d.m_ignoredColor, NumberedAt(d.m_previewX + 5, d.m_previewY + rows - 1 - 6));
    d.ApplyValue(1192, "0");
    d.ApplyValue(1218, "64");
    d.ApplyValue(1219, "48");
  });
  EXPECT_EQ(dlg.m_width, 64);
  EXPECT_EQ(dlg.m_height, 48);
  EXPECT_NE(dlg.m_ignoredColor, kWhite);
}

TEST(SmoothReduceDlg, APressOutsideThePictureInThePanePicksNothing) {
  // 50 x 40: the picture covers the top-left 50 x 40 pixels of the pane.
  auto img = Numbered(50, 40);
  CSmoothReduceDlg dlg;
  Open(
      dlg, *img,
      [&](CSmoothReduceDlg& d) {
        d.ApplyValue(1222, "1");
        ClickDetail(d, {100, 10}, {100, 10});
        EXPECT_EQ(d.m_ignoredColor, kWhite);
        ClickDetail(d, {49, 39}, {49, 39});
        EXPECT_EQ(d.m_ignoredColor, NumberedAt(49, 0));
      },
      true);
}

TEST(SmoothReduceDlg, Advice) {
  auto img = Numbered(64, 48);
  CSmoothReduceDlg dlg;
  Open(
      dlg, *img,
      [&](CSmoothReduceDlg& d) {
        const std::size_t before = Script::Instance().messages().size();
        d.ApplyValue(1057, "1");
        ASSERT_EQ(Script::Instance().messages().size(), before + 1);
        EXPECT_EQ(
            Script::Instance().messages().back().rfind("「綺麗に縮小」は縮小画像の各ピクセルの色を決定するのに", 0),
            0u);
        EXPECT_FALSE(OkEnabled(d));
      },
      true);
}

TEST(SmoothReduceDlg, Screenshot) {
  auto img = dialog_test::Scene(640, 480);
  CSmoothReduceDlg dlg;
  Open(dlg, *img, [&](CSmoothReduceDlg& d) {
    d.ApplyValue(1218, "320");
    d.ApplyValue(1222, "1");
    dialog_test::PressOverview(d, {120, 50});
    dialog_test::ReleaseOverview(d, {120, 50});
    d.FlushRender();
    ClickDetail(d, {40, 40}, {40, 40});
    testing_support::MaybeScreenshot(&d, "smooth_reduce_dialog");
  });
}
