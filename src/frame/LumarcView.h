#pragma once
// CLumarcView: the left pane. Shows the document's current image fitted or at
// actual size, one of its four layers, applies the composite tools, and holds
// the time-lapse capture state with the capture-range and processing windows.
#include <string>

#include "frame/ImageView.h"

class CCaptureRangeDlg;
class CProcessingDlg;
namespace platform {
class CCmdUI;
class CommandRouter;
}  // namespace platform

class CLumarcView : public CImageView {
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
  // The processing window's stop, and the normal end of a generator run.
  void OnAbortProcessing();

  // ---- Tile folder reading (mosaic/TileList.cpp)
  // Asks for a folder and reads it into the (cleared) tile list.
  void ChooseTileFolder();
  // Reads every subfolder of m_tileFolder into the tile list, checking the
  // order and count of the tiles.
  void ReadTileFolder();
  // Asks for one JPEG file and appends it to the tile list.
  void AddTileFile();

  // Capture state (the time-lapse capture works on these).
  int m_rangeMode = 0;
  int m_captureRunning = 0;
  int m_captureSession = 0;
  std::string m_framePrefix = "pic_";
  int m_stopOnTime = 1, m_stopOnCount = 1, m_stopOnDisk = 1;
  int m_timeLimitMinutes = 10;
  int m_countLimit = 1000;
  int m_diskLimitGB = 1;
  int m_intervalMs = 1000;
  RECT m_captureRect{0, 0, 300, 240};
  std::string m_tileFolder;
  int m_rangeSet = 0;
  int m_firstTickPending = 1;
  long long m_tickStart = 0, m_tickEnd = 0, m_recordStart = 0;
  int m_frameCount = 0, m_framesAtStart = 0;
  CCaptureRangeDlg* m_pCaptureRangeDlg = nullptr;
  CProcessingDlg* m_pProcessingDlg = nullptr;
  // 1 background, 2 overlay, 3 mask, 4 the record.
  int m_displayMode = 4;
  POINT m_dragStart{0, 0}, m_dragCurrent{0, 0}, m_dragEnd{0, 0};
  POINT m_lastCorner{-1, -1};

 protected:
  CRkImage* ShownImage() const override;
  void DrawImage(QPainter& painter, CRkImage& image) override;
  void mousePressEvent(QMouseEvent* e) override;
  void mouseMoveEvent(QMouseEvent* e) override;
  void mouseReleaseEvent(QMouseEvent* e) override;
  void paintEvent(QPaintEvent* e) override;

 private:
  POINT PicturePoint(const QPoint& client) const;
  void ApplyCompositeTool();
  bool m_dragging = false;
};

extern CLumarcView* g_pView;
