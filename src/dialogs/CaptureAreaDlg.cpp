/*
 * Runs a frameless, top-most window that marks the screen capture range. The user drags it by its
 * inside to move it, or by its 5-pixel border to resize it. On release or OK its frame rectangle
 * is stored in the view's m_captureRect. The test-shot button grabs the screen range with the
 * window hidden, and cancel also leaves composite mode. The global document, view and main frame
 * are each checked before use.
 */
#include "dialogs/CaptureAreaDlg.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <algorithm>

#include "document/LumarcDoc.h"
#include "frame/LumarcView.h"
#include "frame/MainFrame.h"
#include "mosaic/CaptureRecorder.h"
#include "platform/ui/CommonDialogs.h"
#include "resources/CaptureTemplates.h"

namespace {
constexpr int kTestShot = 1231;
constexpr int kBorder = 5;    // the sizing border, in pixels
constexpr int kMinSide = 24;  // smallest width and height when sized
}  // namespace

CCaptureAreaDlg::CCaptureAreaDlg(QWidget* parent) : Dialog(resources::kCaptureAreaTemplate, parent) {
  setWindowFlags(Qt::Window | Qt::FramelessWindowHint);
  setMinimumSize(kMinSide, kMinSide);
  setMaximumSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
  // The sizing border shows as a plain frame.
  setStyleSheet("CCaptureAreaDlg { border: 2px solid palette(dark); }");
  Connect(kTestShot, platform::Notify::Clicked, [this] { OnTestShot(); });
  // "コマドリスタート" (1229) has no handler.
}

void CCaptureAreaDlg::CreateModeless() {
  // Shown modelessly, the window runs its own set-up and then moves to the top-left of the stored
  // capture range.
  OnInitDialog();
  if (g_pView) move(g_pView->m_captureRect.left, g_pView->m_captureRect.top);
}

bool CCaptureAreaDlg::OnInitDialog() {
  Dialog::OnInitDialog();
  // Top-most, without moving or sizing it.
  setWindowFlag(Qt::WindowStaysOnTopHint, true);
  return true;
}

RECT CCaptureAreaDlg::WindowRect() const {
  const QRect r = frameGeometry();
  // The RECT's right and bottom are left plus width and top plus height, one past the last pixel.
  return RECT{r.left(), r.top(), r.left() + r.width(), r.top() + r.height()};
}

void CCaptureAreaDlg::OnTestShot() {
  // A shot replaces the current image, whose layers hold the composite.
  if (!g_pView || (g_pDocument && g_pDocument->m_compositeMode)) return;
  // The window is hidden during the grab so it does not appear in the shot.
  hide();
  const bool grabbed = g_pView->CaptureScreenRange();
  g_pView->InvalidateAll();
  show();
  // A failed grab shows the capture recorder's grab-failed message.
  if (!grabbed) platform::MessageBox(mosaic::TickMessage(mosaic::TickResult::kGrabFailed));
}

void CCaptureAreaDlg::OnOK() {
  // In composite mode the window is the only way out of the mode: it stays.
  if (g_pDocument && g_pDocument->m_compositeMode) return;
  // The current frame becomes the capture range before the window hides.
  if (g_pView) g_pView->m_captureRect = WindowRect();
  hide();
}

void CCaptureAreaDlg::OnCancel() {
  if (g_pDocument && g_pDocument->m_compositeMode) {
    g_pDocument->LeaveCompositeMode();
    // The flag is cleared here after LeaveCompositeMode.
    g_pDocument->m_compositeMode = 0;
  }
  // The main frame's composite tool is reset to 0 on every cancel.
  if (g_pMainFrame) g_pMainFrame->m_compositeTool = 0;
  hide();
}

void CCaptureAreaDlg::mousePressEvent(QMouseEvent* e) {
  if (e->button() != Qt::LeftButton) return;
  const QPoint p = e->position().toPoint();
  m_edges = 0;
  // The edge bits combine: a press within 5 pixels of a corner sets two bits. In a 200-pixel-wide
  // window, x below 5 is left and x of 195 or more is right.
  if (p.x() < kBorder) m_edges |= kLeft;
  if (p.x() >= width() - kBorder) m_edges |= kRight;
  if (p.y() < kBorder) m_edges |= kTop;
  if (p.y() >= height() - kBorder) m_edges |= kBottom;
  m_dragging = true;
  m_pressGlobal = e->globalPosition().toPoint();
  m_startGeometry = geometry();
  // The start geometry and position are kept so that each move applies the total offset from the
  // press, not an increment.
  m_startPos = pos();
}

void CCaptureAreaDlg::mouseMoveEvent(QMouseEvent* e) {
  if (!m_dragging || !(e->buttons() & Qt::LeftButton)) return;
  const QPoint d = e->globalPosition().toPoint() - m_pressGlobal;
  // A press with no edge bits set moves the window instead of sizing it.
  if (m_edges == 0) {
    move(m_startPos + d);
    return;
  }
  QRect r = m_startGeometry;
  // Each edge stops where the side would drop under 24 pixels; QRect's right is left+width-1, so a
  // left of right+1-24 leaves a width of exactly 24.
  if (m_edges & kLeft) r.setLeft(std::min(r.left() + d.x(), r.right() + 1 - kMinSide));
  if (m_edges & kRight) r.setRight(std::max(r.right() + d.x(), r.left() + kMinSide - 1));
  if (m_edges & kTop) r.setTop(std::min(r.top() + d.y(), r.bottom() + 1 - kMinSide));
  if (m_edges & kBottom) r.setBottom(std::max(r.bottom() + d.y(), r.top() + kMinSide - 1));
  setGeometry(r);
}

void CCaptureAreaDlg::mouseReleaseEvent(QMouseEvent* e) {
  if (e->button() != Qt::LeftButton) return;
  m_dragging = false;
  // Where the window was let go is the capture range.
  if (g_pView) g_pView->m_captureRect = WindowRect();
}

void CCaptureAreaDlg::keyPressEvent(QKeyEvent* e) {
  // Return or Enter acts as OK; every other key goes to the base dialog.
  if (e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter) {
    OnOK();
    return;
  }
  Dialog::keyPressEvent(e);
}
