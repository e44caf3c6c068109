/*
 * Builds the about box from its template; on opening, pane 1001, if it exists, shows the main icon
 * scaled to 30 by 30 pixels.
 */
#include "dialogs/AboutDlg.h"

#include "platform/ui/Controls.h"
#include "resources/DocumentTemplates.h"
#include "resources/Icons.h"

CAboutDlg::CAboutDlg() : Dialog(resources::kAboutTemplate) {}

bool CAboutDlg::OnInitDialog() {
  Dialog::OnInitDialog();
  if (auto* pane = Item<platform::PaneWidget>(1001)) pane->SetImage(resources::MainIcon().pixmap(30, 30).toImage());
  return true;
}
