/*
 * Shows the document's current image in the left pane and turns left-button drags into mask edits
 * with the composite tool chosen in the main frame. A drag converts client points to picture
 * points on press, move and release, paintEvent draws an inverted rubber band over the base image
 * while it lasts, and release hands the start and end points to ApplyCompositeTool. Commands
 * registered with the router switch between fitted and actual size and pick which layer DrawImage
 * paints. The processing window is made lazily, owned by the view and deleted with it.
 */
#include "frame/LumarcView.h"

#include <QMouseEvent>
#include <QPainter>
#include <cmath>
#include <new>

#include "dialogs/ProcessingDlg.h"
#include "document/LumarcDoc.h"
#include "frame/MainFrame.h"
#include "image/RkImage.h"
#include "platform/ui/CommandRouter.h"
#include "platform/ui/PainterDC.h"
#include "platform/ui/Profile.h"
#include "resources/CommandIds.h"
#include "resources/Menus.h"

CLumarcView* g_pView = nullptr;

namespace {
// Layer commands and their display modes.
constexpr int kLayerCommands[4][2] = {{32790, 1}, {32788, 2}, {32789, 3}, {32787, 4}};
}  // namespace

// Registers itself as g_pView; the destructor clears that pointer only while it still names this
// view. Right clicks are handled in mousePressEvent, so Qt's own context-menu event is switched
// off.
CLumarcView::CLumarcView(QWidget* parent) : CImageView(parent) {
  g_pView = this;
  m_zoom = 100.0f;
  setContextMenuPolicy(Qt::NoContextMenu);
}

CLumarcView::~CLumarcView() {
  delete m_pProcessingDlg;
  m_pProcessingDlg = nullptr;
  if (g_pView == this) g_pView = nullptr;
}

// Capture defaults: a 300 x 240 range at the origin, one tick a second, and stopping on all three
// limits (10 minutes, 1000 frames, 1 GB). The tick times are stamped before the first tick is
// marked pending.
void CLumarcView::OnInitialUpdate() {
  m_zoom = 1.0f;
  m_captureRect = RECT{0, 0, 300, 240};
  m_intervalMs = 1000;
  m_timeLimitMinutes = 10;
  m_countLimit = 1000;
  m_diskLimitGB = 1;
  m_stopOnTime = m_stopOnCount = m_stopOnDisk = 1;
  StampTickTimes();
  m_firstTickPending = 1;
  m_framePrefix = "pic_";
  m_captureRunning = m_captureSession = m_rangeMode = m_rangeSet = 0;
  m_frameCount = m_framesAtStart = 0;
}

CRkImage* CLumarcView::ShownImage() const { return g_pDocument ? g_pDocument->m_pImage : nullptr; }

void CLumarcView::RegisterCommands(platform::CommandRouter& router) {
  using platform::CCmdUI;
  router.On(ids::ID_VIEW_FIT, [this] { OnViewFit(); });
  router.On(ids::ID_VIEW_ACTUAL, [this] { OnViewActualSize(); });
  router.OnUpdate(ids::ID_VIEW_FIT, [this](CCmdUI& ui) {
    ui.SetCheck(m_fit);
    ui.Enable(ShownImage() != nullptr);
  });
  router.OnUpdate(ids::ID_VIEW_ACTUAL, [this](CCmdUI& ui) {
    ui.SetCheck(!m_fit);
    ui.Enable(ShownImage() != nullptr);
  });
  for (const auto& [id, mode] : kLayerCommands) {
    router.On(id, [this, id = id] { OnShowLayer(id); });
    router.OnUpdate(id, [this, id = id](CCmdUI& ui) { OnUpdateShowLayer(ui, id); });
  }
  for (int id : {32816, 32845, 32847, 32848, 32852, 32882, 32883}) router.On(id, [] {});
  router.OnUpdate(32816, [](CCmdUI&) {});
  router.OnUpdate(32845, [](CCmdUI&) {});
}

// Does nothing when already fitted. The zoom is recomputed before the scroll sizes, which are 0 x
// 0 when fitting, and the choice is kept in the profile for the next run.
void CLumarcView::OnViewFit() {
  if (m_fit) return;
  m_fit = 1;
  UpdateZoom();
  UpdateScrollSizes();
  InvalidateAll();
  platform::WriteProfileString("view", "sFit", "TRUE");
}

void CLumarcView::OnViewActualSize() {
  if (!m_fit) return;
  m_fit = 0;
  UpdateZoom();
  UpdateScrollSizes();
  InvalidateAll();
  platform::WriteProfileString("view", "sFit", "FALSE");
}

// Only the command whose table mode is 4 (the record) repaints the whole view; the others repaint
// just the picture's rectangle.
void CLumarcView::OnShowLayer(int id) {
  for (const auto& [cmd, mode] : kLayerCommands)
    if (cmd == id) m_displayMode = mode;
  if (ShownImage()) InvalidateRect(GetImageRect());
  if (id == 32787) InvalidateAll();
}

void CLumarcView::OnUpdateShowLayer(platform::CCmdUI& ui, int id) {
  for (const auto& [cmd, mode] : kLayerCommands)
    if (cmd == id) ui.SetCheck(m_displayMode == mode);
  // Layers can be chosen only while the document is in composite mode.
  ui.Enable(g_pDocument && g_pDocument->m_compositeMode);
}

// Clearing m_busy is what tells a running generator to stop; hiding keeps the window for the next
// run.
void CLumarcView::OnAbortProcessing() {
  if (g_pDocument) g_pDocument->m_busy = 0;
  if (m_pProcessingDlg) m_pProcessingDlg->hide();
}

void CLumarcView::ShowProcessingDlg() {
  if (!m_pProcessingDlg) m_pProcessingDlg = new CProcessingDlg(this);
  m_pProcessingDlg->show();
  m_pProcessingDlg->raise();
}

void CLumarcView::HideProcessingDlg() { OnAbortProcessing(); }

void CLumarcView::DrawImage(QPainter& painter, CRkImage& image) {
  platform::PainterDC dc(painter);
  // A layer only as far as the pane shows it: a whole large layer at actual
  // size would be copied for every paint.
  const RECT part = PartOf(VisibleRect());
  // Modes 1 to 3 draw one layer, and an empty layer leaves only the grey; mode 4 and any other
  // value draw the record through the base class.
  switch (m_displayMode) {
    case 1:
      if (!image.IsBackgroundEmpty()) image.DrawBackground(&dc, m_zoom, part);
      break;
    case 2:
      if (!image.IsOverEmpty()) image.DrawOver(&dc, m_zoom, part);
      break;
    case 3:
      if (!image.IsMaskEmpty()) image.DrawMask(&dc, m_zoom, part);
      break;
    default:
      CImageView::DrawImage(painter, image);
      break;
  }
}

// The rubber band is drawn after the base paint so that it lies over the picture; it appears only
// during a drag with a tool from 1 to 9.
void CLumarcView::paintEvent(QPaintEvent* e) {
  CImageView::paintEvent(e);
  if (!m_dragging || !g_pMainFrame) return;
  const int tool = g_pMainFrame->m_compositeTool;
  if (tool < 1 || tool > 9) return;
  // Short of memory this update goes without the band; nothing escapes
  // into the event loop.
  try {
    DrawRubberBand(tool);
  } catch (const std::bad_alloc&) {
  }
}

void CLumarcView::DrawRubberBand(int tool) {
  // The rubber band, drawn over the picture in inverted colours.
  QPainter p(viewport());
  // XOR with a white pen inverts each pixel it crosses, so the band shows on any picture.
  p.setCompositionMode(QPainter::RasterOp_SourceXorDestination);
  p.setPen(QPen(Qt::white, 1));
  const QPoint s = ScrollPosition();
  // The inverse of PicturePoint: with zoom 0.5 and scroll (10, 0), the picture point (210, 80)
  // lands at client (100, 40).
  auto screen = [&](POINT pt) {
    return QPoint(static_cast<int>((pt.x - s.x()) * m_zoom), static_cast<int>((pt.y - s.y()) * m_zoom));
  };
  const QPoint a = screen(m_dragStart);
  QPoint b = screen(m_dragCurrent);
  // Tool 1 keeps the band horizontal and tool 2 keeps it vertical; tools 3, 4 and 7 draw a free
  // line, 5 and 8 a rectangle, and 6 and 9 an ellipse.
  if (tool == 1) b.setY(a.y());
  if (tool == 2) b.setX(a.x());
  if (tool <= 4 || tool == 7) {
    p.drawLine(a, b);
  } else if (tool == 5 || tool == 8) {
    p.drawRect(QRect(a, b).normalized());
  } else {
    p.drawEllipse(QRect(a, b).normalized());
  }
}

POINT CLumarcView::PicturePoint(const QPoint& client) const {
  const QPoint s = ScrollPosition();
  const double z = m_zoom;
  // Divides before adding the scroll, and the division truncates; client (100, 40) at zoom 0.5
  // with scroll (10, 0) gives (210, 80).
  return POINT{static_cast<int>(client.x() / z) + s.x(), static_cast<int>(client.y() / z) + s.y()};
}

void CLumarcView::mousePressEvent(QMouseEvent* e) {
  if (e->button() == Qt::RightButton) {
    // The context menu, unless a capture recording runs.
    if (ShownImage() && !m_captureSession) ShowContextMenu(resources::kViewContextMenu, e->globalPosition().toPoint());
    return;
  }
  if (e->button() != Qt::LeftButton || !ShownImage()) return;
  m_dragStart = PicturePoint(e->position().toPoint());
  m_dragCurrent = m_dragStart;
  m_dragging = true;
}

void CLumarcView::mouseMoveEvent(QMouseEvent* e) {
  if (!m_dragging || !ShownImage()) return;
  m_dragCurrent = PicturePoint(e->position().toPoint());
  m_lastCorner = m_dragCurrent;
  viewport()->update();
}

void CLumarcView::mouseReleaseEvent(QMouseEvent* e) {
  if (e->button() != Qt::LeftButton || !m_dragging) return;
  m_dragging = false;
  if (ShownImage()) {
    m_dragEnd = PicturePoint(e->position().toPoint());
    ApplyCompositeTool();
  }
  // Resetting the points and repainting erases the band.
  m_dragStart = m_dragCurrent = m_dragEnd = POINT{0, 0};
  m_lastCorner = POINT{-1, -1};
  viewport()->update();
}

void CLumarcView::ApplyCompositeTool() {
  CRkImage* img = ShownImage();
  if (!img || !g_pMainFrame) return;
  const int x0 = m_dragStart.x, y0 = m_dragStart.y, x1 = m_dragEnd.x, y1 = m_dragEnd.y;
  const int h = img->height;
  // Regions come in picture coordinates with rows from the top, as the
  // region tests are asked; the gradients take buffer rows from the bottom.
  const int left = std::min(x0, x1), right = std::max(x0, x1);
  const int top = std::min(y0, y1), bottom = std::max(y0, y1);
  // Right and bottom are exclusive, so a drag with no width or no height selects nothing.
  auto inRect = [=](int x, int y) { return x >= left && x < right && y >= top && y < bottom; };
  // Tests each pixel's centre against the ellipse inscribed in the drag rectangle: with a 4 x 2
  // box at the origin, pixel (0, 0) gives 0.75² + 0.5² = 0.8125 and is inside.
  auto inEllipse = [=](int x, int y) {
    const double rx = (right - left) / 2.0, ry = (bottom - top) / 2.0;
    if (rx <= 0 || ry <= 0) return false;
    const double dx = (x + 0.5 - (left + rx)) / rx;
    const double dy = (y + 0.5 - (top + ry)) / ry;
    return dx * dx + dy * dy <= 1.0;
  };
  switch (g_pMainFrame->m_compositeTool) {
    case 1: img->SetMaskHorizontalGradient(x0, x1, 0, 255); break;
    // Rows are flipped for the gradients: with a height of 480, a drag starting at row 10 passes
    // 470.
    case 2: img->SetMaskVerticalGradient(h - y0, h - y1, 0, 255); break;
    case 3: img->SetMaskLineGradient(x0, h - y0, x1, h - y1, 0, 255); break;
    case 4: img->SetMaskRadialGradient(x0, h - y0, x1, h - y1, 0, 255); break;
    case 5: img->SetMaskFromRegion(inRect); break;
    case 6: img->SetMaskFromRegion(inEllipse); break;
    case 7: img->IntersectMaskRadialGradient(x0, h - y0, x1, h - y1, 0, 255); break;
    case 8: img->IntersectMaskRegion(inRect); break;
    case 9: img->IntersectMaskRegion(inEllipse); break;
    default: return;
  }
  InvalidateRect(GetImageRect());
}
