/*
 * Dialog for a column and a row, each checked against its maximum as it is typed. An out-of-range
 * value warns the user and disables OK, and OK is enabled again only when both fields are in
 * range. When OK is pressed, the edits' texts are stored in the profile section "divide".
 */
#include "dialogs/RunOneSheetDlg.h"

#include "mosaic/TileNames.h"
#include "platform/ui/CommonDialogs.h"
#include "platform/ui/Profile.h"
#include "resources/PosterTemplates.h"

using platform::DataExchange;

namespace {
constexpr int kLeft = 1289, kTop = 1290;
constexpr int kFieldChars = 9;
}  // namespace

CRunOneSheetDlg::CRunOneSheetDlg(QWidget* parent) : Dialog(resources::kRunOneSheetTemplate, parent) {
  Connect(kLeft, platform::Notify::Change, [this] { OnLeftChange(); });
  Connect(kTop, platform::Notify::Change, [this] { OnTopChange(); });
}

void CRunOneSheetDlg::DoDataExchange(DataExchange& dx) {
  platform::DDX_Text(dx, kLeft, m_left);
  platform::DDX_Text(dx, kTop, m_top);
  platform::DDX_Text(dx, 1291, m_leftHint);
  platform::DDX_Text(dx, 1292, m_topHint);
}

void CRunOneSheetDlg::CheckField(int number, int max, int otherNumber, int otherMax) {
  if (number > max) {
    platform::MessageBox("数値が大き過ぎます。");
    EnableItem(platform::IDOK, false);
  } else if (number < 0) {
    platform::MessageBox("数値が小さ過ぎます。");
    EnableItem(platform::IDOK, false);
  } else if (otherNumber >= 0 && otherNumber <= otherMax) {
    EnableItem(platform::IDOK, true);
  }
}

void CRunOneSheetDlg::OnLeftChange() {
  // Both edits are read, at most 9 leading characters each, because the check also looks at the
  // other field.
  const int column = mosaic::LeadingInt(GetItemText(kLeft), kFieldChars);
  const int row = mosaic::LeadingInt(GetItemText(kTop), kFieldChars);
  CheckField(column, m_maxLeft, row, m_maxTop);
}

void CRunOneSheetDlg::OnTopChange() {
  const int column = mosaic::LeadingInt(GetItemText(kLeft), kFieldChars);
  const int row = mosaic::LeadingInt(GetItemText(kTop), kFieldChars);
  CheckField(row, m_maxTop, column, m_maxLeft);
}

void CRunOneSheetDlg::OnOK() {
  // The raw texts are stored before the base's OK handling.
  platform::WriteProfileString("divide", "m_left", GetItemText(kLeft));
  platform::WriteProfileString("divide", "m_top", GetItemText(kTop));
  Dialog::OnOK();
}
