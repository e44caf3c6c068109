#pragma once
// Geometry of the effect preview dialogs: the overview's scale, the red
// frame around the detail region, the region itself and where a drag in the
// overview puts it. Image rows are counted from the bottom of the picture
// (the order the layers keep them), pane rows from the top.
#include "dialogs/renderers/PreviewBuffer.h"

namespace previews {

struct Rect {
  int left = 0, top = 0, right = 0, bottom = 0;
  int Width() const { return right - left; }
  int Height() const { return bottom - top; }
  bool IsEmpty() const { return right <= left || bottom <= top; }
  friend bool operator==(const Rect&, const Rect&) = default;
};

// The intersection; {0, 0, 0, 0} when it is empty.
Rect Intersect(const Rect& a, const Rect& b);

// s = min(pw / W, ph / H) in single precision: both quotients in double,
// the second rounded to single precision before the comparison, a tie taking
// the first.
float OverviewScale(int paneWidth, int paneHeight, int imageWidth, int imageHeight);

// The red frame in overview pixels for the region whose lower-left corner is
// image column x, row y, with the detail pane's size dw x dh; clipped to the
// scaled picture, {0, 0, 0, 0} when nothing of it remains. Its outline runs
// through the four corners inclusive.
Rect RegionFrame(int x, int y, int dw, int dh, int imageWidth, int imageHeight, float s);

// The detail region {x, y, x + dw, y + dh} clipped to the picture, in image
// columns and rows counted from the bottom (top < bottom here means the lower
// row first).
Rect DetailRegion(int x, int y, int dw, int dh, int imageWidth, int imageHeight);

struct Corner {
  int x = 0, y = 0;
  friend bool operator==(const Corner&, const Corner&) = default;
};

// The region's lower-left corner for the mouse at (px, py) relative to the
// overview pane's top-left corner: column trunc(px / s), row H - trunc(py /
// s), then kept inside the picture, first against W - dw and H - dh, then
// against 0.
Corner RegionCornerAt(int px, int py, float s, int dw, int dh, int imageWidth, int imageHeight);

// Draws the outline of r (corners inclusive) into the buffer, clipped.
void DrawOutline(PreviewBuffer& buffer, const Rect& r, COLORREF color);

}  // namespace previews
