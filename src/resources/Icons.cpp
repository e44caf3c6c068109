/*
 * Draws the program's icons in code, without image files. ToolbarIcon picks a drawing by command
 * id onto a transparent 24-pixel canvas, and MainIconImage draws the same small mosaic picture at
 * any square size. Each helper painter sets its own pen and brush before it draws, so helpers can
 * be layered in one painter, as the list icon draws a picture over a folder.
 */
#include "resources/Icons.h"

#include <QPainter>
#include <QPainterPath>
#include <QPixmap>

namespace resources {
namespace {

// Side of every toolbar pixmap; the fixed coordinates in the helpers, such as the folder's 2 to
// 21, assume 24.
constexpr int kSize = 24;

// The fill is needed because a new QPixmap's contents are undefined; transparent lets the
// toolbar's background show around the drawing.
QPixmap Canvas() {
  QPixmap pm(kSize, kSize);
  pm.fill(Qt::transparent);
  return pm;
}

void Picture(QPainter& p, const QRectF& r) {
  p.setPen(QPen(QColor(40, 40, 40), 1));
  p.setBrush(QColor(120, 180, 230));
  p.drawRect(r);
  // A small mosaic in the picture.
  const QColor cells[] = {QColor(230, 120, 80), QColor(250, 210, 90), QColor(90, 170, 110), QColor(70, 110, 200)};
  // Cell size inside the 1-pixel border: for the toolbar picture of 17 by 15 this gives 7.5 by
  // 6.5. i % 2 picks the column and i / 2 the row, so cells 0 to 3 fill top left, top right,
  // bottom left, bottom right.
  const double w = (r.width() - 2) / 2, h = (r.height() - 2) / 2;
  for (int i = 0; i < 4; ++i) {
    p.fillRect(QRectF(r.left() + 1 + (i % 2) * w, r.top() + 1 + (i / 2) * h, w, h), cells[i]);
  }
}

void Folder(QPainter& p) {
  p.setPen(QPen(QColor(120, 90, 20), 1));
  p.setBrush(QColor(240, 200, 90));
  QPainterPath path;
  path.moveTo(2, 6);
  path.lineTo(9, 6);
  path.lineTo(11, 8);
  path.lineTo(21, 8);
  path.lineTo(21, 19);
  path.lineTo(2, 19);
  path.closeSubpath();
  p.drawPath(path);
}

void Arrow(QPainter& p, bool right) {
  p.setPen(Qt::NoPen);
  p.setBrush(QColor(40, 120, 60));
  QPolygonF poly;
  // Seven points form a shaft from x 4 to 12 and a head reaching x 20; the else branch mirrors
  // them about x 12 to point left.
  if (right) {
    poly << QPointF(4, 9) << QPointF(12, 9) << QPointF(12, 4) << QPointF(20, 12) << QPointF(12, 20) << QPointF(12, 15)
         << QPointF(4, 15);
  } else {
    poly << QPointF(20, 9) << QPointF(12, 9) << QPointF(12, 4) << QPointF(4, 12) << QPointF(12, 20) << QPointF(12, 15)
         << QPointF(20, 15);
  }
  p.drawPolygon(poly);
}

void Sheets(QPainter& p, bool one) {
  p.setPen(QPen(QColor(40, 40, 40), 1));
  for (int r = 0; r < 2; ++r) {
    for (int c = 0; c < 2; ++c) {
      // With one false every sheet is white; with one true only the top-left sheet is white and
      // the other three are grey.
      const bool lit = !one || (r == 0 && c == 0);
      p.setBrush(lit ? QColor(250, 250, 250) : QColor(190, 190, 190));
      p.drawRect(QRectF(3 + c * 9.5, 3 + r * 9.5, 8, 8));
    }
  }
  p.setBrush(QColor(200, 40, 40));
  p.setPen(Qt::NoPen);
  QPolygonF play;
  play << QPointF(14, 13) << QPointF(22, 17.5) << QPointF(14, 22);
  p.drawPolygon(play);
}

void Grid(QPainter& p) {
  p.setPen(QPen(QColor(40, 40, 40), 1));
  p.setBrush(QColor(250, 250, 250));
  p.drawRect(QRectF(3.5, 3.5, 17, 17));
  p.drawLine(QPointF(9.5, 3.5), QPointF(9.5, 20.5));
  p.drawLine(QPointF(15, 3.5), QPointF(15, 20.5));
  p.drawLine(QPointF(3.5, 12), QPointF(20.5, 12));
}

void Help(QPainter& p) {
  p.setPen(Qt::NoPen);
  p.setBrush(QColor(50, 100, 200));
  p.drawEllipse(QRectF(2, 2, 20, 20));
  QFont f;
  f.setPixelSize(16);
  f.setBold(true);
  p.setFont(f);
  p.setPen(Qt::white);
  p.drawText(QRectF(2, 2, 20, 20), Qt::AlignCenter, "?");
}

}  // namespace

QIcon ToolbarIcon(int commandId) {
  QPixmap pm = Canvas();
  QPainter p(&pm);
  p.setRenderHint(QPainter::Antialiasing);
  switch (commandId) {
    // The .5 offsets put the 1-pixel outlines on pixel centres, so with antialiasing they stay
    // sharp instead of spreading over two pixels.
    case 32899: Picture(p, QRectF(3.5, 4.5, 17, 15)); break;
    case 33099: Folder(p); Picture(p, QRectF(11.5, 11.5, 10, 9)); break;
    case 33101: Arrow(p, false); break;
    case 33102: Arrow(p, true); break;
    case 33118: Grid(p); break;
    case 33119: Sheets(p, false); break;
    case 33120: Sheets(p, true); break;
    case 33072: Help(p); break;
    // An unknown id gets the grid drawing, so a button never ends up with a blank icon.
    default: Grid(p); break;
  }
  return QIcon(pm);
}

QImage MainIconImage(int size) {
  // Drawn on an image, not a pixmap, so that the icon theme's files can be
  // made without a window system.
  QImage image(size, size, QImage::Format_ARGB32_Premultiplied);
  image.fill(Qt::transparent);
  {
    QPainter p(&image);
    Picture(p, QRectF(1.5, 1.5, size - 3, size - 3));
  }
  return image;
}

// The window's icon is always the 32-pixel image.
QIcon MainIcon() { return QIcon(QPixmap::fromImage(MainIconImage(32))); }

}  // namespace resources
