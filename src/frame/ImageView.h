#pragma once
// What the two views share: a scroll area that shows one image of the
// document fitted into the pane or at actual size over grey, and keeps its
// scale and scroll sizes.
#include <QAbstractScrollArea>
#include <QImage>
#include <QPoint>
#include <QRect>
#include <QRegion>
#include <QSize>

#include "platform/core/Types.h"

class CRkImage;
namespace resources {
struct MenuTemplate;
}

class CImageView : public QAbstractScrollArea {
  Q_OBJECT
 public:
  explicit CImageView(QWidget* parent = nullptr);

  // The scale of the shown image: fitted, the smaller of the two quotients of
  // pane and picture (the height quotient in single precision); else 1.
  void UpdateZoom();
  // The size of the kept fitted picture (never more than the pane).
  QSize FittedCacheSize() const { return m_fitted.size(); }
  // 0 x 0 when fitting, else one less than the picture in each direction.
  void UpdateScrollSizes();
  // The zoomed picture's rectangle clipped to the client area.
  RECT GetImageRect() const;
  QPoint ScrollPosition() const;
  // Repaints a rectangle of the client area (whole view when empty).
  void InvalidateRect(const RECT& rect);
  void InvalidateAll();

  BYTE m_fit = 0;
  float m_zoom = 1.0f;

 protected:
  // Keeps the shown part of the fitted picture as drawn and re-draws only the
  // invalidated parts of it (the mosaic view, whose sheet grows cell by cell
  // during a render). The pixels stay those DrawRecord gives; whoever changes
  // the shown picture in place says where through InvalidateRect or
  // InvalidateAll.
  bool m_keepFitted = false;
  virtual CRkImage* ShownImage() const = 0;
  // Draws the image's part of the client area; the grey is already there.
  virtual void DrawImage(class QPainter& painter, CRkImage& image);
  // The pane in picture coordinates: all that a paint can show.
  QRect VisibleRect() const;
  // r as the image layer's drawing calls take a part.
  static RECT PartOf(const QRect& r) { return RECT{r.left(), r.top(), r.right() + 1, r.bottom() + 1}; }
  void paintEvent(QPaintEvent* e) override;
  void resizeEvent(QResizeEvent* e) override;
  void scrollContentsBy(int dx, int dy) override;
  void ShowContextMenu(const resources::MenuTemplate& menu, const QPoint& globalPos);

 private:
  void DrawFitted(class QPainter& painter, CRkImage& image);
  // The background, then the image over it.
  void Paint(class QPainter& painter, const QRegion& region, const class QColor& grey);

  // The picture size m_zoom was fitted to (-1 when none).
  int m_zoomWidth = -1, m_zoomHeight = -1;
  // The shown part of the fitted picture, where it lies, what it was drawn
  // from, and what is to be re-drawn.
  QImage m_fitted;
  QRect m_fittedRect;
  const CRkImage* m_fittedImage = nullptr;
  const BYTE* m_fittedRecord = nullptr;
  int m_fittedWidth = 0, m_fittedHeight = 0;
  float m_fittedZoom = 0.0f;
  bool m_fittedValid = false;
  QRegion m_fittedDirty;
};
