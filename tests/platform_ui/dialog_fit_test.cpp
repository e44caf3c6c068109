// How the dialog layer fits texts its template did not make room for: a
// control grows to what its text needs, never below its template size, and
// leaves its template's place only as far as a neighbour makes it.
#include <gtest/gtest.h>

#include <QApplication>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>

#include "dialogs/TextFit.h"
#include "platform/ui/Dialog.h"

using platform::Ctl;
using platform::Dialog;
using platform::DialogTemplate;
using platform::DluToPixels;
using platform::IDC_STATIC;
using namespace platform;  // template styles

namespace {

// A dialog of one template, shown as a modal dialog would be.
struct Shown {
  explicit Shown(const DialogTemplate& t) : templ(t), dialog(templ) {
    dialog.show();
    QApplication::processEvents();
  }
  ~Shown() { dialog.hide(); }
  QRect Rect(int id) const { return dialog.ItemRect(id); }
  std::string Fault(int id) const { return dialog_test::TextFault(dialog.GetDlgItem(id)); }
  DialogTemplate templ;
  Dialog dialog;
};

QRect Pixels(int x, int y, int cx, int cy) {
  return QRect(DluToPixels(x), DluToPixels(y), DluToPixels(cx), DluToPixels(cy));
}

int LineHeight(const Dialog& d) { return QFontMetrics(d.font()).height(); }

}  // namespace

TEST(DialogFit, AStaticFilledAtRunTimeGrowsToItsTextAndBackToItsTemplate) {
  Shown s(DialogTemplate{9101, "fit", 200, 100, {{Ctl::Static, 1287, "", 10, 10, 20, 8}}});
  const QRect templ = Pixels(10, 10, 20, 8);
  ASSERT_EQ(s.Rect(1287), templ);

  s.dialog.SetItemText(1287, "10000");
  EXPECT_EQ(s.Fault(1287), "");
  EXPECT_EQ(s.Rect(1287).topLeft(), templ.topLeft()) << "the text starts where the template put it";
  EXPECT_GE(s.Rect(1287).height(), LineHeight(s.dialog));

  s.dialog.SetItemText(1287, "（0から999の数値を入力してください。）");
  EXPECT_EQ(s.Fault(1287), "");
  EXPECT_EQ(s.Rect(1287).topLeft(), templ.topLeft());

  // A shorter text gives the room back, down to the template's size.
  s.dialog.SetItemText(1287, "");
  EXPECT_EQ(s.Rect(1287), templ);
}

TEST(DialogFit, AWrappedStaticGrowsDownToTheLinesItNeeds) {
  const char* text = "一番左が０番目、一番上が０番目です。実行したい場所を入力してください。";
  Shown s(DialogTemplate{9102, "fit", 200, 120, {{Ctl::Static, 1, text, 10, 10, 100, 20}}});
  const QRect templ = Pixels(10, 10, 100, 20);
  auto* label = s.dialog.Item<QLabel>(1);
  ASSERT_TRUE(label->wordWrap());
  EXPECT_EQ(s.Fault(1), "");
  EXPECT_EQ(s.Rect(1).topLeft(), templ.topLeft());
  EXPECT_EQ(s.Rect(1).width(), templ.width()) << "more lines, not a wider box";
  EXPECT_GT(s.Rect(1).height(), templ.height());
}

TEST(DialogFit, ButtonsWithAnIndicatorGrowToTheirLineAboutTheirMiddle) {
  const Ctl kinds[] = {Ctl::CheckBox, Ctl::Radio};
  for (Ctl kind : kinds) {
    SCOPED_TRACE(kind == Ctl::CheckBox ? "check box" : "radio button");
    // Two rows 14 units apart, as the templates stack them.
    Shown s(DialogTemplate{9103,
                           "fit",
                           200,
                           100,
                           {{kind, 1, "斜め四方", 10, 10, 30, 10}, {kind, 2, "縦横四方", 10, 24, 30, 10}}});
    for (int id : {1, 2}) {
      const QRect templ = Pixels(10, id == 1 ? 10 : 24, 30, 10);
      EXPECT_EQ(s.Fault(id), "");
      EXPECT_GE(s.Rect(id).height(), LineHeight(s.dialog));
      EXPECT_LE(std::abs(s.Rect(id).center().y() - templ.center().y()), 1);
      EXPECT_EQ(s.Rect(id).left(), templ.left());
    }
    EXPECT_FALSE(s.Rect(1).intersects(s.Rect(2)));
  }
}

TEST(DialogFit, AGrownTextMovesOnlyAsFarAsItsNeighbourMakesIt) {
  struct Case {
    const char* what;
    unsigned align;
    bool edgeStays;  // the aligned edge of the text keeps its place
  };
  const Case cases[] = {
      {"left-aligned label before an edit", kNone, false},
      {"right-aligned label before an edit", kRight, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // The label's text is wider than its 20 units; the edit starts right
    // after it.
    Shown s(DialogTemplate{9104,
                           "fit",
                           200,
                           100,
                           {{Ctl::Static, 1, "輪郭検出の感度", 60, 12, 20, 8, c.align},
                            {Ctl::Edit, 2, "", 80, 10, 30, 14}}});
    const QRect templ = Pixels(60, 12, 20, 8);
    EXPECT_EQ(s.Fault(1), "");
    EXPECT_FALSE(s.Rect(1).intersects(s.Rect(2)));
    EXPECT_EQ(s.Rect(1).top(), templ.top()) << "no further than it must";
    // Flush against the edit: the nearest place where the text is clear.
    EXPECT_EQ(s.Rect(1).right() + 1, s.Rect(2).left());
    if (c.edgeStays) {
      EXPECT_EQ(s.Rect(1).right(), templ.right());
    }
  }
}

TEST(DialogFit, AHiddenControlKeepsItsRoomForWhenItShows) {
  // The light-diffusion dialogs' preview check box and the progress bar it
  // shows.
  Shown s(DialogTemplate{9105,
                         "fit",
                         200,
                         100,
                         {{Ctl::CheckBox, 1192, "プレビュー", 7, 20, 46, 10},
                          {Ctl::Progress, 1186, "", 54, 20, 53, 7, kSmooth | kHidden}}});
  s.dialog.ShowItem(1186, true);
  EXPECT_EQ(s.Fault(1192), "");
  EXPECT_FALSE(s.Rect(1192).intersects(s.Rect(1186)));
}

TEST(DialogFit, AGroupBoxGrowsUpwardSoThatItsTitleClearsWhatItHolds) {
  // A slider 8 units under the box's top: room for a 12-pixel title, not for
  // the dialog font's line.
  Shown s(DialogTemplate{9106,
                         "fit",
                         200,
                         100,
                         {{Ctl::GroupBox, 1, "ブロックサイズ", 10, 30, 150, 40},
                          {Ctl::Slider, 2, "", 20, 38, 100, 14, kTicksBoth},
                          {Ctl::Radio, 3, "上向き", 130, 40, 25, 10}}});
  const QRect box = s.Rect(1);
  EXPECT_EQ(box.bottom(), Pixels(10, 30, 150, 40).bottom());
  EXPECT_EQ(s.Rect(2), Pixels(20, 38, 100, 14)) << "what the box holds stays";
  auto* group = s.dialog.Item<QGroupBox>(1);
  const QRect title = dialog_test::GroupTitleRect(group);
  EXPECT_FALSE(title.intersects(s.Rect(2)));
  EXPECT_FALSE(title.intersects(s.Rect(3)));
  EXPECT_TRUE(box.contains(s.Rect(3)));
}

TEST(DialogFit, AControlTheDialogMovedKeepsItsNewPlace) {
  Shown s(DialogTemplate{9107, "fit", 200, 100, {{Ctl::Static, 1, "", 10, 10, 20, 8}}});
  s.dialog.GetDlgItem(1)->move(100, 80);
  s.dialog.SetItemText(1, "10000");
  EXPECT_EQ(s.Rect(1).topLeft(), QPoint(100, 80));
  EXPECT_EQ(s.Fault(1), "");
}

TEST(DialogFit, EditsWidenForWhatTheProgramWritesNotForWhatAPersonTypes) {
  Shown s(DialogTemplate{9108,
                         "fit",
                         200,
                         100,
                         {{Ctl::Edit, 1, "", 100, 10, 23, 14, kReadOnly | kRight},
                          {Ctl::Edit, 2, "", 100, 40, 23, 14, kRight}}});
  s.dialog.SetItemText(1, "10分の１");
  EXPECT_EQ(s.Fault(1), "");
  EXPECT_EQ(s.Rect(1).right(), Pixels(100, 10, 23, 14).right()) << "a right-aligned edit keeps its right edge";
  s.dialog.SetItemText(2, "10分の１");
  EXPECT_EQ(s.Rect(2), Pixels(100, 40, 23, 14)) << "an edit a person types into scrolls";
}

TEST(DialogFit, AControlThatGrowsStaysInsideItsGroupBoxFrame) {
  // The right column of the poster division: two headers over two edits, the
  // second header wider than the room its neighbour leaves before the frame.
  const std::vector<ControlTemplate> headers = {
      {Ctl::GroupBox, 1, "Orsunet設定値の確認", 220, 7, 213, 60},
      {Ctl::Static, 2, "幅方向コマ数", 326, 20, 50, 8},
      {Ctl::Static, 3, "高さ方向コマ数", 378, 20, 52, 8},
      {Ctl::Edit, 4, "", 326, 32, 48, 14, kReadOnly | kRight},
      {Ctl::Edit, 5, "", 378, 32, 48, 14, kReadOnly | kRight},
  };
  struct Case {
    const char* what;
    std::vector<ControlTemplate> controls;
    int grows;  // the control that grows
    enum { kMoves, kBoxGrowsRight, kBoxGrowsDown, kNoRoom } outcome;
  };
  std::vector<ControlTemplate> walled = headers;
  walled.push_back({Ctl::Frame, 9, "", 433, 7, 6, 60});  // right against the box
  const Case cases[] = {
      {"a header whose neighbour leaves it too little room", headers, 3, Case::kBoxGrowsRight},
      // The smooth reduction's size box: a right-aligned label that grows to
      // the left, over the frame, has room to its right.
      {"a label that can move along its row",
       {{Ctl::GroupBox, 1, "サイズ設定", 7, 15, 134, 50},
        {Ctl::Static, 2, "幅（ピクセル数）", 18, 31, 46, 8, kRight},
        {Ctl::Edit, 3, "", 86, 30, 40, 14}},
       2,
       Case::kMoves},
      // A check box on the box's bottom line, grown about its middle, with an
      // edit above it.
      {"a check box on the bottom line",
       {{Ctl::GroupBox, 1, "形状", 10, 10, 100, 40},
        {Ctl::Edit, 2, "", 20, 24, 60, 14},
        {Ctl::CheckBox, 3, "縦横", 20, 39, 60, 10}},
       3,
       Case::kBoxGrowsDown},
      {"a box with no room to grow", walled, 3, Case::kNoRoom},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Shown s(DialogTemplate{9109, "fit", 440, 90, c.controls});
    const ControlTemplate& b = c.controls[0];
    const QRect templBox = Pixels(b.x, b.y, b.cx, b.cy);
    const QRect box = s.Rect(1);
    auto* group = s.dialog.Item<QGroupBox>(1);
    const QRect inside = dialog_test::GroupFrameInside(group);
    EXPECT_EQ(s.Fault(c.grows), "");
    // Only the control that grows leaves its template's place (the others'
    // texts fit in their width), and it keeps clear of the others.
    for (const ControlTemplate& t : c.controls) {
      if (t.id == 1 || t.id == c.grows) continue;
      const QRect templ = Pixels(t.x, t.y, t.cx, t.cy);
      EXPECT_EQ(s.Rect(t.id).x(), templ.x()) << t.id;
      EXPECT_LE(std::abs(s.Rect(t.id).center().y() - templ.center().y()), 3) << t.id;
      EXPECT_FALSE(s.Rect(t.id).intersects(s.Rect(c.grows))) << t.id;
    }
    switch (c.outcome) {
      case Case::kMoves:
        EXPECT_EQ(box, templBox);
        EXPECT_TRUE(inside.contains(s.Rect(c.grows)));
        break;
      case Case::kBoxGrowsRight:
        EXPECT_TRUE(inside.contains(s.Rect(c.grows)));
        EXPECT_EQ(box.adjusted(0, 0, templBox.right() - box.right(), 0), templBox) << "only its right side moves";
        // No further than the text needs: it moved up to its neighbour first.
        EXPECT_EQ(s.Rect(c.grows).left(), s.Rect(2).right() + 1);
        EXPECT_EQ(inside.right(), s.Rect(c.grows).right());
        break;
      case Case::kBoxGrowsDown:
        EXPECT_TRUE(inside.contains(s.Rect(c.grows)));
        EXPECT_EQ(box.adjusted(0, 0, 0, templBox.bottom() - box.bottom()), templBox) << "only its bottom moves";
        EXPECT_EQ(inside.bottom(), s.Rect(c.grows).bottom());
        break;
      case Case::kNoRoom:
        // The text lies over the box's frame rather than the box over its
        // neighbour.
        EXPECT_EQ(box, templBox);
        EXPECT_TRUE(box.contains(s.Rect(c.grows)));
        break;
    }
  }
}

TEST(DialogFit, AGroupBoxGrowsOnlyForWhatItShows) {
  // The header that needs more room than the box gives starts hidden: the box
  // keeps its template's place until the header shows, and takes it back
  // when it hides again.
  Shown s(DialogTemplate{9110,
                         "fit",
                         440,
                         90,
                         {{Ctl::GroupBox, 1, "Orsunet設定値の確認", 220, 7, 213, 60},
                          {Ctl::Static, 2, "幅方向コマ数", 326, 20, 50, 8},
                          {Ctl::Static, 3, "高さ方向コマ数", 378, 20, 52, 8, kHidden},
                          {Ctl::Edit, 4, "", 326, 32, 48, 14, kReadOnly | kRight},
                          {Ctl::Edit, 5, "", 378, 32, 48, 14, kReadOnly | kRight}}});
  const QRect templBox = Pixels(220, 7, 213, 60);
  EXPECT_EQ(s.Rect(1), templBox);
  s.dialog.ShowItem(3, true);
  EXPECT_GT(s.Rect(1).right(), templBox.right());
  EXPECT_TRUE(dialog_test::GroupFrameInside(s.dialog.Item<QGroupBox>(1)).contains(s.Rect(3)));
  s.dialog.ShowItem(3, false);
  EXPECT_EQ(s.Rect(1), templBox);
}
