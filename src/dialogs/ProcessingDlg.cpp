#include "dialogs/ProcessingDlg.h"

#include "frame/LumarcView.h"
#include "resources/GeneratorTemplates.h"

CProcessingDlg::CProcessingDlg(CLumarcView* view) : Dialog(resources::kProcessingTemplate), m_pView(view) {
  // A caption without a system menu or close box. Owned by the main window,
  // which disables only its bars and views during long operations, so the
  // button stays usable.
  setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::CustomizeWindowHint);
  setModal(false);
  Connect(1248, platform::Notify::Clicked, [this] { OnAbort(); });
}

void CProcessingDlg::OnAbort() {
  if (m_pView) m_pView->OnAbortProcessing();
}
