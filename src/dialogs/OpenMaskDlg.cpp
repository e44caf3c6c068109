/*
 * Asks how an opened mask joins the current one, using one radio group that opens on its first
 * choice.
 */
#include "dialogs/OpenMaskDlg.h"

#include "resources/FilterTemplates.h"

COpenMaskDlg::COpenMaskDlg(QWidget* parent) : Dialog(resources::kOpenMaskTemplate, parent) {}

void COpenMaskDlg::DoDataExchange(platform::DataExchange& dx) { platform::DDX_Radio(dx, 1059, m_combine); }

bool COpenMaskDlg::OnInitDialog() {
  Dialog::OnInitDialog();
  SetCheck(1059, 1);
  return true;
}
