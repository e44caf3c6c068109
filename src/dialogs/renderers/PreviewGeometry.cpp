/*
 * Converts between image positions, counted from the picture's bottom row, and overview pixels
 * counted from the top, through the scale s from OverviewScale. RegionFrame maps a region corner
 * to its frame, RegionCornerAt maps a mouse position back to a corner, and DrawOutline paints the
 * frame; Intersect returns the all-zero rectangle when nothing is left, which DrawOutline skips.
 */
#include "dialogs/renderers/PreviewGeometry.h"

#include <algorithm>

#include "platform/core/Clamp.h"

namespace previews {

Rect Intersect(const Rect& a, const Rect& b) {
  Rect r{std::max(a.left, b.left), std::max(a.top, b.top), std::min(a.right, b.right), std::min(a.bottom, b.bottom)};
  return r.IsEmpty() ? Rect{} : r;
}

float OverviewScale(int paneWidth, int paneHeight, int imageWidth, int imageHeight) {
  // The dialogs open only on a picture; an empty one scales by 1.
  if (imageWidth <= 0 || imageHeight <= 0) return 1.0f;
  const double across = static_cast<double>(paneWidth) / imageWidth;
  // Example: pane 300 x 200 and image 600 x 300 give across 0.5 and down about 0.667, so s = 0.5.
  const double down = static_cast<float>(static_cast<double>(paneHeight) / imageHeight);
  return static_cast<float>(across <= down ? across : down);
}

Rect RegionFrame(int x, int y, int dw, int dh, int imageWidth, int imageHeight, float s) {
  const double scale = s;
  Rect r;
  // The frame is inset one pixel on each side and its rows are flipped through H - y. Example: x
  // 100, y 50, dw 40, dh 30, H 300, s 0.5 give left 51, right 69, bottom 124 and top trunc(124 -
  // 15 + 1) = 110.
  r.left = TruncToInt(x * scale + 1);
  r.right = TruncToInt((static_cast<double>(x) + dw) * scale - 1);
  r.bottom = TruncToInt((static_cast<double>(imageHeight) - y) * scale - 1);
  r.top = TruncToInt(r.bottom - dh * scale + 1);
  return Intersect(r, Rect{0, 0, TruncToInt(imageWidth * scale), TruncToInt(imageHeight * scale)});
}

Rect DetailRegion(int x, int y, int dw, int dh, int imageWidth, int imageHeight) {
  return Intersect(Rect{x, y, x + dw, y + dh}, Rect{0, 0, imageWidth, imageHeight});
}

Corner RegionCornerAt(int px, int py, float s, int dw, int dh, int imageWidth, int imageHeight) {
  const double scale = s;
  Corner c;
  c.x = TruncToInt(px / scale);
  c.y = imageHeight - TruncToInt(py / scale);
  if (c.x + dw > imageWidth) c.x = imageWidth - dw;
  if (c.y + dh > imageHeight) c.y = imageHeight - dh;
  // The 0 limits come last, so a region wider or taller than the picture gets corner 0: W 100 and
  // dw 150 give -50, then 0.
  if (c.x < 0) c.x = 0;
  if (c.y < 0) c.y = 0;
  return c;
}

void DrawOutline(PreviewBuffer& buffer, const Rect& r, COLORREF color) {
  if (r == Rect{}) return;
  auto plot = [&](int x, int y) {
    if (x >= 0 && y >= 0 && x < buffer.width && y < buffer.height) buffer.Set(x, y, color);
  };
  for (int x = r.left; x <= r.right; ++x) {
    plot(x, r.top);
    plot(x, r.bottom);
  }
  for (int y = r.top; y <= r.bottom; ++y) {
    plot(r.left, y);
    plot(r.right, y);
  }
}

}  // namespace previews
