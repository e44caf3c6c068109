#include "frame/ImageView.h"

#include <QMenu>
#include <QPainter>
#include <QPaintEvent>
#include <QScrollBar>
#include <QThread>
#include <algorithm>
#include <new>

#include "frame/MainFrame.h"
#include "image/RkImage.h"
#include "platform/core/FrameServices.h"
#include "platform/ui/PainterDC.h"
#include "resources/Menus.h"

CImageView::CImageView(QWidget* parent) : QAbstractScrollArea(parent) {
  setFrameShape(QFrame::NoFrame);
  viewport()->setAttribute(Qt::WA_OpaquePaintEvent);
  horizontalScrollBar()->setSingleStep(16);
  verticalScrollBar()->setSingleStep(16);
}

void CImageView::UpdateZoom() {
  CRkImage* img = ShownImage();
  m_zoomWidth = m_zoomHeight = -1;
  if (!m_fit || !img || img->width <= 0 || img->height <= 0) {
    m_zoom = 1.0f;
    return;
  }
  const QSize client = viewport()->size();
  const double across = static_cast<double>(client.width()) / img->width;
  const float down = static_cast<float>(static_cast<double>(client.height()) / img->height);
  m_zoom = static_cast<float>(across < down ? across : static_cast<double>(down));
  m_zoomWidth = img->width;
  m_zoomHeight = img->height;
}

void CImageView::UpdateScrollSizes() {
  CRkImage* img = ShownImage();
  int w = 0, h = 0;
  if (!m_fit && img) {
    // One less than the picture, as the original's scroll sizes were.
    w = std::max(0, img->width - 1);
    h = std::max(0, img->height - 1);
  }
  const QSize client = viewport()->size();
  horizontalScrollBar()->setRange(0, std::max(0, w - client.width()));
  horizontalScrollBar()->setPageStep(std::max(1, client.width()));
  verticalScrollBar()->setRange(0, std::max(0, h - client.height()));
  verticalScrollBar()->setPageStep(std::max(1, client.height()));
}

QPoint CImageView::ScrollPosition() const {
  return QPoint(horizontalScrollBar()->value(), verticalScrollBar()->value());
}

QRect CImageView::VisibleRect() const { return QRect(ScrollPosition(), viewport()->size()); }

RECT CImageView::GetImageRect() const {
  CRkImage* img = ShownImage();
  if (!img) return RECT{};
  const int w = static_cast<int>(img->width * static_cast<double>(m_zoom));
  const int h = static_cast<int>(img->height * static_cast<double>(m_zoom));
  const QSize client = viewport()->size();
  return RECT{0, 0, std::min(w, client.width()), std::min(h, client.height())};
}

void CImageView::InvalidateRect(const RECT& r) {
  if (r.right <= r.left || r.bottom <= r.top) {
    InvalidateAll();
    return;
  }
  const QRect rect(r.left, r.top, r.right - r.left, r.bottom - r.top);
  if (m_keepFitted) m_fittedDirty += rect.translated(ScrollPosition());
  viewport()->update(rect);
}

void CImageView::InvalidateAll() {
  m_fittedValid = false;
  viewport()->update();
}

void CImageView::DrawImage(QPainter& painter, CRkImage& image) {
  if (m_fit && m_keepFitted) {
    DrawFitted(painter, image);
    return;
  }
  platform::PainterDC dc(painter);
  if (m_fit) {
    // The scaled picture only as far as the pane reaches: the whole of it
    // would be as large as the zoom makes it.
    image.DrawRecordScaledPart(&dc, m_zoom, PartOf(VisibleRect()));
  } else {
    const QPoint s = ScrollPosition();
    const QSize client = viewport()->size();
    image.DrawRecordRect(&dc, RECT{s.x(), s.y(), s.x() + client.width(), s.y() + client.height()});
  }
}

void CImageView::DrawFitted(QPainter& painter, CRkImage& image) {
  const double z = m_zoom;
  const int w = static_cast<int>(image.width * z), h = static_cast<int>(image.height * z);
  if (w <= 0 || h <= 0) return;
  // Only the part under the pane is kept, whatever the zoom.
  const QRect shown = QRect(0, 0, w, h) & VisibleRect();
  if (shown.isEmpty()) return;
  // Another picture, size, scale or part: draw it whole again.
  const bool same = m_fittedValid && m_fittedImage == &image && m_fittedRecord == image.recordPixels.get() &&
                    m_fittedWidth == image.width && m_fittedHeight == image.height && m_fittedZoom == m_zoom &&
                    m_fittedRect == shown && m_fitted.size() == shown.size();
  QRegion redraw = same ? m_fittedDirty & shown : QRegion(shown);
  if (!same) {
    m_fitted = QImage(shown.size(), QImage::Format_RGB32);
    m_fittedRect = shown;
    m_fittedImage = &image;
    m_fittedRecord = image.recordPixels.get();
    m_fittedWidth = image.width;
    m_fittedHeight = image.height;
    m_fittedZoom = m_zoom;
    m_fittedValid = true;
  }
  m_fittedDirty = QRegion();
  if (!redraw.isEmpty()) {
    QPainter cache(&m_fitted);
    cache.translate(-shown.topLeft());
    platform::PainterDC dc(cache);
    for (const QRect& r : redraw)
      image.DrawRecordScaledPart(&dc, m_zoom, PartOf(r));
  }
  painter.drawImage(shown.topLeft(), m_fitted);
}

void CImageView::paintEvent(QPaintEvent* e) {
  // No memory for the drawing's buffers: this update shows the background
  // alone, and nothing escapes into the event loop. The kept fitted picture
  // may be half drawn then: it is drawn whole the next time.
  const QColor grey(128, 128, 128);
  try {
    QPainter painter(viewport());
    try {
      Paint(painter, e->region(), grey);
    } catch (const std::bad_alloc&) {
      m_fittedValid = false;
      painter.resetTransform();
      painter.fillRect(viewport()->rect(), grey);
    }
  } catch (const std::bad_alloc&) {
    // Not even the background: the update stays as it was.
    m_fittedValid = false;
  }
}

void CImageView::Paint(QPainter& painter, const QRegion& region, const QColor& grey) {
  painter.setClipRegion(region);
  painter.fillRect(viewport()->rect(), grey);
  CRkImage* img = ShownImage();
  if (!img) return;
  // The picture may have changed size since the zoom was fitted to it, with
  // the refit still to come (a render's new sheet before its first cell, a
  // picture enlarged row by row): fitted now, or the old zoom would scale it.
  if (m_fit && (img->width != m_zoomWidth || img->height != m_zoomHeight)) UpdateZoom();
  // Drawing happens in picture coordinates, moved by the scroll position.
  const QPoint s = ScrollPosition();
  painter.translate(-s.x(), -s.y());
  // A stale composite is recomposed as it is drawn; inside a paint that must
  // not move the frame's progress bar, whose repaint would recurse into this
  // one while a long operation runs.
  platform::HeadlessFrame quiet;
  platform::ScopedFrame scope(&quiet);
  DrawImage(painter, *img);
}

void CImageView::resizeEvent(QResizeEvent* e) {
  QAbstractScrollArea::resizeEvent(e);
  if (ShownImage()) {
    UpdateZoom();
    UpdateScrollSizes();
  }
}

void CImageView::scrollContentsBy(int, int) { viewport()->update(); }

void CImageView::ShowContextMenu(const resources::MenuTemplate& menu, const QPoint& globalPos) {
  if (!g_pMainFrame || menu.popups.empty()) return;
  QMenu* popup = g_pMainFrame->BuildMenu(menu.popups.front(), this);
  popup->setAttribute(Qt::WA_DeleteOnClose);
  g_pMainFrame->RefreshCommandStates();
  popup->popup(globalPos);
}
