// The time-lapse capture: its commands, the main view's capture operations
// and timer, the windows' messages, and the desktop's clock, timer and screen
// the recorder runs on.
#include <QCoreApplication>
#include <QDateTime>
#include <QEventLoop>
#include <QGuiApplication>
#include <QImage>
#include <QPixmap>
#include <QScreen>
#include <QTimer>

#include "dialogs/CaptureAreaDlg.h"
#include "dialogs/CaptureRangeDlg.h"
#include "dialogs/CaptureSettingsDlg.h"
#include "document/LumarcDoc.h"
#include "document/TempNames.h"
#include "frame/LumarcView.h"
#include "frame/MainFrame.h"
#include "mosaic/CaptureRecorder.h"
#include "platform/core/FrameServices.h"
#include "platform/ui/CommandRouter.h"
#include "platform/ui/CommonDialogs.h"
#include "resources/CommandIds.h"

// The desktop's clock (the UTC system time), the view's timer 1, its screen
// and its disks.
class CDesktopCapture : public QObject, public mosaic::CaptureClock, public mosaic::ScreenGrabber {
 public:
  explicit CDesktopCapture(CLumarcView* view) : QObject(view) {
    timer_.setSingleShot(false);
    QObject::connect(&timer_, &QTimer::timeout, view, [view] { view->OnTimer(1); });
  }

  long long NowMs() override { return QDateTime::currentMSecsSinceEpoch(); }
  void StartTimer(int intervalMs) override { timer_.start(intervalMs); }
  void StopTimer() override { timer_.stop(); }
  void Wait(int ms) override {
    // Paint and window events go on (a hidden window leaves the screen);
    // the user's input waits.
    QEventLoop loop;
    QTimer::singleShot(ms, &loop, &QEventLoop::quit);
    loop.exec(QEventLoop::ExcludeUserInputEvents);
  }
  bool Grab(const RECT& rect, CRkImage& image) override;

  mosaic::DiskFreeSpace disks;

 private:
  QTimer timer_;
};

bool CDesktopCapture::Grab(const RECT& rect, CRkImage& image) {
  const int w = rect.right - rect.left;
  const int h = rect.bottom - rect.top;
  if (w <= 0 || h <= 0) return false;
  // 1. The screen under the rectangle's top-left corner, read through the
  //    desktop (a platform that refuses gives nothing).
  const QPoint corner(rect.left, rect.top);
  QScreen* screen = QGuiApplication::screenAt(corner);
  if (!screen) screen = QGuiApplication::primaryScreen();
  if (!screen) return false;
  const QPoint at = corner - screen->geometry().topLeft();
  const QPixmap shot = screen->grabWindow(0, at.x(), at.y(), w, h);
  if (shot.isNull()) return false;
  QImage pixels = shot.toImage().convertToFormat(QImage::Format_RGB32);
  if (pixels.isNull()) return false;
  // A scaled screen gives device pixels: back to one pixel per unit.
  if (pixels.width() != w || pixels.height() != h) pixels = pixels.scaled(w, h);
  // 2. The image of the rectangle's size with a zero-filled record.
  image.width = w;
  image.height = h;
  image.bytesPerPixel = 3;
  image.recordPixels = image.NewLayer();
  // 3. Screen row y (from the top) into buffer row h - 1 - y, blue, green, red.
  const std::size_t stride = image.Stride();
  for (int y = 0; y < h; ++y) {
    const auto* src = reinterpret_cast<const QRgb*>(pixels.constScanLine(y));
    BYTE* dst = image.recordPixels.get() + stride * static_cast<std::size_t>(h - 1 - y);
    for (int x = 0; x < w; ++x) {
      dst[3 * x] = static_cast<BYTE>(qBlue(src[x]));
      dst[3 * x + 1] = static_cast<BYTE>(qGreen(src[x]));
      dst[3 * x + 2] = static_cast<BYTE>(qRed(src[x]));
    }
  }
  return true;
}

namespace {

constexpr int kTimerCapture = 1;
constexpr int kRangeWaitMs = 1000;  // lets a hidden window leave the screen
constexpr int kTestLoopFrames = 3000;
constexpr const char* kChooseFolder = "コマ画像を保存するフォルダを指定してください。";

// Frames go into the document's current image and tile list and show in the
// main view. Only ticks and grabs use the document, and only with one.
class DocumentOutlet : public mosaic::FrameOutlet {
 public:
  DocumentOutlet(CLumarcDoc* doc, CLumarcView& view) : doc_(doc), view_(view) {}
  std::string CaptureFolder() const override { return doc_->m_captureFolder; }
  CRkImage& NewCurrentImage() override {
    auto* image = new CRkImage;
    CLumarcDoc::ResetImage(doc_->m_pImage, image);
    return *image;
  }
  void AppendTile(const std::string& path) override { doc_->AppendTileFile(path); }
  void ShowFrame() override {
    view_.UpdateZoom();
    view_.InvalidateAll();
    view_.UpdateScrollSizes();
  }

 private:
  CLumarcDoc* doc_;
  CLumarcView& view_;
};

// A recorder of the view's state on the devices in use.
template <typename Fn>
auto WithRecorder(CLumarcView& view, Fn fn) {
  DocumentOutlet outlet(g_pDocument, view);
  mosaic::CaptureRecorder recorder(view, view.CaptureDevicesInUse(), outlet);
  return fn(recorder);
}

void ReportGrabFailure() { platform::MessageBox(mosaic::TickMessage(mosaic::TickResult::kGrabFailed)); }

// The test loop runs inside its own event pump: one at a time.
bool g_testLoopRunning = false;

}  // namespace

// ---- Main view.

mosaic::CaptureDevices CLumarcView::CaptureDevicesInUse() {
  if (!m_desktopCapture) m_desktopCapture = new CDesktopCapture(this);
  mosaic::CaptureDevices devices = m_captureDevices;
  if (!devices.clock) devices.clock = m_desktopCapture;
  if (!devices.grabber) devices.grabber = m_desktopCapture;
  if (!devices.disk) devices.disk = &m_desktopCapture->disks;
  return devices;
}

bool CLumarcView::CaptureScreenRange() {
  if (!g_pDocument) return false;
  DocumentOutlet outlet(g_pDocument, *this);
  return mosaic::CaptureScreenRange(*this, *CaptureDevicesInUse().grabber, outlet);
}

bool CLumarcView::CaptureScreenRangeAndShow() {
  const bool grabbed = CaptureScreenRange();
  UpdateZoom();
  m_displayMode = 4;
  InvalidateAll();
  UpdateScrollSizes();
  if (!grabbed) ReportGrabFailure();
  return grabbed;
}

void CLumarcView::ShowCaptureRangeDlg() {
  if (!m_pCaptureRangeDlg) {
    auto* range = new CCaptureRangeDlg(this, m_captureRect.left, m_captureRect.top);
    m_pCaptureRangeDlg = range;
    // The window has no parent: the view deletes it when it goes.
    QObject::connect(this, &QObject::destroyed, range, [range] { delete range; });
  } else {
    m_pCaptureRangeDlg->show();
  }
  m_pCaptureRangeDlg->raise();
  m_rangeMode = 1;
}

void CLumarcView::StartCapture() {
  WithRecorder(*this, [](mosaic::CaptureRecorder& r) { r.Start(); });
}

void CLumarcView::StopCapture() {
  WithRecorder(*this, [](mosaic::CaptureRecorder& r) { r.Stop(); });
}

void CLumarcView::TogglePauseCapture() {
  WithRecorder(*this, [](mosaic::CaptureRecorder& r) { r.TogglePause(); });
}

void CLumarcView::StampTickTimes() {
  WithRecorder(*this, [](mosaic::CaptureRecorder& r) { r.StampTickTimes(); });
}

void CLumarcView::StampSessionStart() {
  WithRecorder(*this, [](mosaic::CaptureRecorder& r) { r.StampSessionStart(); });
}

void CLumarcView::OnTimer(int id) {
  if (id != kTimerCapture || !g_pDocument) return;
  const auto result = WithRecorder(*this, [](mosaic::CaptureRecorder& r) { return r.Tick(); });
  // The timer is already stopped when a tick reports.
  const std::string message = mosaic::TickMessage(result);
  if (!message.empty()) platform::MessageBox(message);
}

void CLumarcView::OnCaptureTestShot() {
  if (!m_pCaptureRangeDlg) return;
  const RECT saved = m_captureRect;
  m_captureRect = m_pCaptureRangeDlg->WindowRect();
  m_pCaptureRangeDlg->hide();
  CaptureDevicesInUse().clock->Wait(kRangeWaitMs);
  CaptureScreenRangeAndShow();
  m_pCaptureRangeDlg->show();
  m_captureRect = saved;
}

void CLumarcView::OnCaptureRangeMoved() {}

void CLumarcView::OnCaptureRangeSet() {
  if (!m_pCaptureRangeDlg) return;
  m_captureRect = m_pCaptureRangeDlg->WindowRect();
  m_rangeSet = 1;
  m_pCaptureRangeDlg->hide();
  m_rangeMode = 0;
  CaptureDevicesInUse().clock->Wait(kRangeWaitMs);
  CaptureScreenRangeAndShow();
}

void CLumarcView::OnCaptureRangeCancel() { m_rangeMode = 0; }

void CLumarcView::OnUpdateCaptureRangeState(platform::CCmdUI& ui) { ui.Enable(!m_captureSession && !m_rangeMode); }

void CLumarcView::OnUpdateCaptureStartState(platform::CCmdUI& ui) {
  ui.Enable(!m_rangeMode && !m_captureSession && m_rangeSet);
}

void CLumarcView::OnUpdateCaptureStopState(platform::CCmdUI& ui) { ui.Enable(m_captureSession != 0); }

void CLumarcView::OnUpdateCapturePauseState(platform::CCmdUI& ui) {
  ui.Enable(m_captureSession != 0);
  // Checked whenever the ticks do not capture, paused or idle.
  ui.SetCheck(!m_captureRunning);
}

// ---- Document.

void CLumarcDoc::OnShowCaptureArea() {
  // The current image is a long operation's scratch while busy, and holds
  // the blend in composite mode, whose window this one is.
  if (m_busy || m_compositeMode) return;
  // A window of an earlier call goes first.
  delete m_pCaptureAreaDlg;
  auto* area = new CCaptureAreaDlg(g_pMainFrame);
  m_pCaptureAreaDlg = area;
  area->CreateModeless();
  area->show();
  ResetImage(m_pImage, new CRkImage);
  if (g_pView && !g_pView->CaptureScreenRange()) ReportGrabFailure();
}

void CLumarcDoc::OnCaptureRange() {
  if (m_busy || !g_pView) return;
  g_pView->ShowCaptureRangeDlg();
}

void CLumarcDoc::OnSetCaptureFolder() {
  if (const auto folder = platform::BrowseForFolder(kChooseFolder)) m_captureFolder = *folder;
}

void CLumarcDoc::OnCaptureTestLoop() {
  // Not under a long operation (the current image is its scratch) and not
  // inside itself.
  if (m_busy || g_testLoopRunning || !g_pView) return;
  g_testLoopRunning = true;
  m_testPause = 0;
  m_testStop = 0;
  int n = 0;
  while (n < kTestLoopFrames) {
    if (m_testPause) {
      // Paused: sleep until something happens instead of spinning.
      QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
    } else {
      const std::string name = temp_names::TestFrame(n + 1);
      if (!g_pView->CaptureScreenRange()) {
        ReportGrabFailure();
        break;
      }
      // Never beside the program when there is no temporary folder.
      const std::string path = m_tileTempFolder.empty() ? std::string() : mosaic::JoinPath(m_tileTempFolder, name);
      NoteTempFile(path);
      if (path.empty() || !m_pImage->SaveJpeg(path)) {
        platform::MessageBox(mosaic::TickMessage(mosaic::TickResult::kSaveFailed));
        break;
      }
      if (g_pMainFrame) g_pMainFrame->InsertListItem(name, 0);
      platform::Frame().PumpEvents();
      ++n;
    }
    if (m_testStop) break;
  }
  m_testStop = 1;
  g_testLoopRunning = false;
}

void CLumarcDoc::OnCaptureTestStop() { m_testStop = 1; }

void CLumarcDoc::OnCaptureTestPause() { m_testPause = m_testPause ? 0 : 1; }

void CLumarcDoc::OnCaptureStart() {
  if (m_busy || !g_pView) return;
  g_pView->StartCapture();
}

void CLumarcDoc::OnCaptureStop() {
  if (m_busy || !g_pView) return;
  g_pView->StopCapture();
}

void CLumarcDoc::OnCapturePause() {
  if (m_busy || !g_pView) return;
  g_pView->TogglePauseCapture();
}

void CLumarcDoc::OnCaptureSettings() {
  if (m_busy || !g_pView) return;
  CLumarcView& view = *g_pView;
  CCaptureSettingsDlg dlg;
  dlg.m_folderSet = m_captureFolderSet;
  dlg.m_folder = m_captureFolder;
  dlg.m_intervalMs = view.m_intervalMs;
  dlg.m_timeLimitMinutes = view.m_timeLimitMinutes;
  dlg.m_countLimit = view.m_countLimit;
  dlg.m_diskLimitGB = view.m_diskLimitGB;
  dlg.m_stopOnDisk = view.m_stopOnDisk;
  dlg.m_stopOnCount = view.m_stopOnCount;
  dlg.m_stopOnTime = view.m_stopOnTime;
  dlg.m_framePrefix = view.m_framePrefix;
  dlg.m_freeSpace = view.CaptureDevicesInUse().disk;
  if (dlg.DoModal() != platform::IDOK) return;
  m_captureFolderSet = dlg.m_folderSet;
  view.m_intervalMs = dlg.m_intervalMs;
  view.m_timeLimitMinutes = dlg.m_timeLimitMinutes;
  view.m_countLimit = dlg.m_countLimit;
  view.m_diskLimitGB = dlg.m_diskLimitGB;
  view.m_stopOnDisk = dlg.m_stopOnDisk;
  view.m_stopOnCount = dlg.m_stopOnCount;
  view.m_stopOnTime = dlg.m_stopOnTime;
  view.m_framePrefix = dlg.m_framePrefix;
  m_captureFolder = dlg.m_folder;
}

void CLumarcDoc::OnUpdateCaptureRange(platform::CCmdUI& ui) {
  if (g_pView) g_pView->OnUpdateCaptureRangeState(ui);
  if (m_busy) ui.Enable(false);
}

void CLumarcDoc::OnUpdateCaptureStart(platform::CCmdUI& ui) {
  if (g_pView) g_pView->OnUpdateCaptureStartState(ui);
  if (m_busy || !m_captureFolderSet) ui.Enable(false);
}

void CLumarcDoc::OnUpdateCaptureStop(platform::CCmdUI& ui) {
  if (g_pView) g_pView->OnUpdateCaptureStopState(ui);
  if (m_busy) ui.Enable(false);
}

void CLumarcDoc::OnUpdateCapturePause(platform::CCmdUI& ui) {
  if (g_pView) g_pView->OnUpdateCapturePauseState(ui);
  if (m_busy) ui.Enable(false);
}

void CLumarcDoc::OnUpdateCaptureSettings(platform::CCmdUI& ui) {
  ui.Enable(!(g_pView && g_pView->m_captureSession) && !m_busy);
}

long long CLumarcDoc::GetDiskSpace(const std::string& root, int kind) const {
  return static_cast<long long>(mosaic::QueryDiskSpace(root, kind).value_or(0));
}

long long CLumarcDoc::GetCaptureDriveFreeKB() const {
  const auto bytes = mosaic::QueryDiskSpace(m_captureFolder, 1);
  return bytes ? static_cast<long long>(*bytes / 1024) : -1;
}

// ---- Commands.

void RegisterCaptureCommands(CLumarcDoc& doc, platform::CommandRouter& router) {
  using platform::CCmdUI;
  router.On(ids::ID_CAPTURE_SHOW_AREA, [&doc] { doc.OnShowCaptureArea(); });
  router.On(ids::ID_CAPTURE_RANGE, [&doc] { doc.OnCaptureRange(); });
  router.On(ids::ID_CAPTURE_FOLDER, [&doc] { doc.OnSetCaptureFolder(); });
  router.On(ids::ID_CAPTURE_TEST_LOOP, [&doc] { doc.OnCaptureTestLoop(); });
  router.On(ids::ID_CAPTURE_TEST_STOP, [&doc] { doc.OnCaptureTestStop(); });
  router.On(ids::ID_CAPTURE_TEST_PAUSE, [&doc] { doc.OnCaptureTestPause(); });
  router.On(ids::ID_CAPTURE_START, [&doc] { doc.OnCaptureStart(); });
  router.On(ids::ID_CAPTURE_STOP, [&doc] { doc.OnCaptureStop(); });
  router.On(ids::ID_CAPTURE_PAUSE, [&doc] { doc.OnCapturePause(); });
  router.On(ids::ID_CAPTURE_SETTINGS, [&doc] { doc.OnCaptureSettings(); });
  router.OnUpdate(ids::ID_CAPTURE_RANGE, [&doc](CCmdUI& ui) { doc.OnUpdateCaptureRange(ui); });
  router.OnUpdate(ids::ID_CAPTURE_START, [&doc](CCmdUI& ui) { doc.OnUpdateCaptureStart(ui); });
  router.OnUpdate(ids::ID_CAPTURE_STOP, [&doc](CCmdUI& ui) { doc.OnUpdateCaptureStop(ui); });
  router.OnUpdate(ids::ID_CAPTURE_PAUSE, [&doc](CCmdUI& ui) { doc.OnUpdateCapturePause(ui); });
  router.OnUpdate(ids::ID_CAPTURE_SETTINGS, [&doc](CCmdUI& ui) { doc.OnUpdateCaptureSettings(ui); });
}
