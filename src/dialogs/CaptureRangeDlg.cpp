#include "dialogs/CaptureRangeDlg.h"

#include "frame/LumarcView.h"
#include "resources/CaptureTemplates.h"

namespace {
constexpr int kTestShot = 1230, kSetRange = 1232;
}  // namespace

CCaptureRangeDlg::CCaptureRangeDlg(CLumarcView* view, int left, int top)
    : Dialog(resources::kCaptureRangeTemplate, nullptr), m_pView(view) {
  // A window of its own, owned by no other (it stays when the main window is
  // minimised, and never keeps the program from ending), with an empty
  // caption bar and a sizing border; the template's size is only where it
  // starts.
  setParent(nullptr, Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
  setAttribute(Qt::WA_QuitOnClose, false);
  setWindowTitle(QString());
  setMinimumSize(1, 1);
  setMaximumSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
  Connect(kTestShot, platform::Notify::Clicked, [this] { m_pView->OnCaptureTestShot(); });
  Connect(kSetRange, platform::Notify::Clicked, [this] { m_pView->OnCaptureRangeSet(); });
  OnInitDialog();
  move(left, top);
  show();
}

RECT CCaptureRangeDlg::WindowRect() const {
  const QRect r = frameGeometry();
  return RECT{r.left(), r.top(), r.left() + r.width(), r.top() + r.height()};
}

void CCaptureRangeDlg::OnCancel() {
  m_pView->OnCaptureRangeCancel();
  hide();
}

void CCaptureRangeDlg::moveEvent(QMoveEvent* e) {
  Dialog::moveEvent(e);
  m_pView->OnCaptureRangeMoved();
}

void CCaptureRangeDlg::resizeEvent(QResizeEvent* e) {
  Dialog::resizeEvent(e);
  m_pView->OnCaptureRangeMoved();
}
