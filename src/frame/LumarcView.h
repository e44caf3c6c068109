#pragma once
// CLumarcView: the left pane. Shows the document's current image fitted or at
// actual size, one of its four layers, applies the composite tools, and holds
// the time-lapse capture state with the capture-range and processing windows.
#include <string>

#include "frame/ImageView.h"
#include "mosaic/CaptureRecorder.h"

class CCaptureRangeDlg;
class CDesktopCapture;
class CProcessingDlg;
namespace platform {
class CCmdUI;
class CommandRouter;
}  // namespace platform

// The time-lapse capture's settings and state are the view's fields, declared
// in mosaic::CaptureState.
class CLumarcView : public CImageView, public mosaic::CaptureState {
  Q_OBJECT
 public:
  explicit CLumarcView(QWidget* parent = nullptr);
  ~CLumarcView() override;

  void OnInitialUpdate();
  void RegisterCommands(platform::CommandRouter& router);

  void OnViewFit();
  void OnViewActualSize();
  void OnShowLayer(int id);
  void OnUpdateShowLayer(platform::CCmdUI& ui, int id);
  // The processing window's stop, and the normal end of a generator run:
  // clears the busy flag and hides the window.
  void OnAbortProcessing();
  // The generator's processing window with its stop button: made on first
  // use, shown while a run goes on.
  void ShowProcessingDlg();
  void HideProcessingDlg();

  // ---- Tile folder reading (mosaic/TileList.cpp)
  // Asks for a folder and reads it into the (cleared) tile list.
  void ChooseTileFolder();
  // Reads every subfolder of m_tileFolder into the tile list, checking the
  // order and count of the tiles.
  void ReadTileFolder();
  // Asks for one JPEG file and appends it to the tile list.
  void AddTileFile();

  std::string m_tileFolder;
  CCaptureRangeDlg* m_pCaptureRangeDlg = nullptr;
  CProcessingDlg* m_pProcessingDlg = nullptr;
  // 1 background, 2 overlay, 3 mask, 4 the record.
  int m_displayMode = 4;
  POINT m_dragStart{0, 0}, m_dragCurrent{0, 0}, m_dragEnd{0, 0};
  POINT m_lastCorner{-1, -1};

  // ---- Time-lapse capture (mosaic/Capture.cpp)
  // Replaces the current image by a grab of m_captureRect; false, with an
  // empty current image, when the screen cannot be read.
  bool CaptureScreenRange();
  // The same, then shows the frame fitted (record layer); a refused grab is
  // reported.
  bool CaptureScreenRangeAndShow();
  // Shows the capture-range window (made on first use); range mode on.
  void ShowCaptureRangeDlg();
  void StartCapture();
  void StopCapture();
  void TogglePauseCapture();
  void StampTickTimes();
  void StampSessionStart();
  // Timer 1 is the capture's tick; other timers only pass.
  void OnTimer(int id);
  // What the capture-range window sends: test shot, moved or resized, range
  // set, cancelled.
  void OnCaptureTestShot();
  void OnCaptureRangeMoved();
  void OnCaptureRangeSet();
  void OnCaptureRangeCancel();
  void OnUpdateCaptureRangeState(platform::CCmdUI& ui);
  void OnUpdateCaptureStartState(platform::CCmdUI& ui);
  void OnUpdateCaptureStopState(platform::CCmdUI& ui);
  void OnUpdateCapturePauseState(platform::CCmdUI& ui);
  // The clock, screen and disk the capture runs on: the desktop's unless
  // others were set (tests); a null member keeps the desktop's.
  mosaic::CaptureDevices CaptureDevicesInUse();
  void SetCaptureDevices(const mosaic::CaptureDevices& devices) { m_captureDevices = devices; }
  mosaic::CaptureDevices m_captureDevices;
  // The desktop's clock, timer, screen and disk: a child of the view, made
  // on first use.
  CDesktopCapture* m_desktopCapture = nullptr;

 protected:
  CRkImage* ShownImage() const override;
  void DrawImage(QPainter& painter, CRkImage& image) override;
  void mousePressEvent(QMouseEvent* e) override;
  void mouseMoveEvent(QMouseEvent* e) override;
  void mouseReleaseEvent(QMouseEvent* e) override;
  void paintEvent(QPaintEvent* e) override;

 private:
  POINT PicturePoint(const QPoint& client) const;
  // The composite tool's rubber band over the picture.
  void DrawRubberBand(int tool);
  void ApplyCompositeTool();
  bool m_dragging = false;
};

extern CLumarcView* g_pView;
