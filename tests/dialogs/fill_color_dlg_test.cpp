// The fill colour dialog: its colour from the profile, red when none is
// stored, white as the colour dialog's start, the swatch filled whole, and
// the hidden size edits.
#include <gtest/gtest.h>

#include <QSettings>

#include "dialogs/ColorNoiseDlgUtil.h"
#include "dialogs/DialogTestUtil.h"
#include "dialogs/FillColorDlg.h"
#include "platform/ui/Profile.h"
#include "platform/ui/Script.h"
#include "support/GuiSupport.h"

using dialog_test::At;
using platform::Dialog;
using platform::ModalAnswer;
using platform::Script;

namespace {

void ForgetNewSolid() {
  platform::FlushProfile();
  QSettings settings(QSettings::IniFormat, QSettings::UserScope, "Velmora", "Zandoria");
  settings.remove("color/NewSolid");
  settings.sync();
}

COLORREF SwatchAt(Dialog& d, int x, int y) { return At(d.GetDlgItem(1058)->grab().toImage(), x, y); }

}  // namespace

TEST(FillColorDlg, RedWithoutAStoredColourButTheColourDialogStartsOnWhite) {
  ForgetNewSolid();
  CFillColorDlg dlg;
  ModalAnswer answer;
  answer.inspect = [&](Dialog& d) {
    d.FlushRender();
    EXPECT_EQ(d.windowTitle().toStdString(), "塗りつぶし");
    EXPECT_EQ(SwatchAt(d, 0, 0), RGB(255, 0, 0)) << "every pixel of the swatch";
    EXPECT_EQ(SwatchAt(d, 30, 20), RGB(255, 0, 0));
    EXPECT_FALSE(d.GetDlgItem(1055)->isVisible());
    EXPECT_FALSE(d.GetDlgItem(1056)->isVisible());
    // The colour is read again with white as the default; a cancelled
    // colour dialog keeps that, and the swatch shows it.
    dialog_test::WithColorDialogCancelled([&] { d.ApplyValue(1057, "1"); });
    d.FlushRender();
    EXPECT_EQ(SwatchAt(d, 30, 20), RGB(255, 255, 255));
  };
  Script::Instance().QueueModal(answer);
  EXPECT_EQ(dlg.DoModal(), platform::IDOK);
  EXPECT_EQ(dlg.m_color, RGB(255, 255, 255));
  EXPECT_EQ(dlg.m_width, 100);
  EXPECT_EQ(dlg.m_height, 100);
}

TEST(FillColorDlg, AChosenColourIsStoredAndOpensTheNextTime) {
  ForgetNewSolid();
  CFillColorDlg dlg;
  ModalAnswer answer;
  answer.cancel = true;
  answer.inspect = [&](Dialog& d) {
    Script::Instance().QueueColor(0x4080FF);
    d.ApplyValue(1057, "1");
    d.FlushRender();
    EXPECT_EQ(SwatchAt(d, 30, 20), RGB(0x40, 0x80, 0xFF));
  };
  Script::Instance().QueueModal(answer);
  EXPECT_EQ(dlg.DoModal(), platform::IDCANCEL);
  EXPECT_EQ(platform::GetProfileInt("color", "NewSolid", 0), static_cast<int>(RGB(0x40, 0x80, 0xFF)));
  ModalAnswer again;
  again.inspect = [&](Dialog& d) {
    d.FlushRender();
    EXPECT_EQ(SwatchAt(d, 30, 20), RGB(0x40, 0x80, 0xFF));
    testing_support::MaybeScreenshot(&d, "fill_color_dialog");
  };
  Script::Instance().QueueModal(again);
  EXPECT_EQ(dlg.DoModal(), platform::IDOK);
  EXPECT_EQ(dlg.m_color, RGB(0x40, 0x80, 0xFF));
}
