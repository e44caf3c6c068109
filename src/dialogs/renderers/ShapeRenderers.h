#pragma once
// Preview renderers of the blinds, button, random-polygon, washi and roll
// dialogs. Each reads a region or pane picture (rows from the top) and
// writes its own; the blinds, the bevel, the random polygons and the washi
// run the loops of their layer effects.
#include "dialogs/renderers/PreviewBuffer.h"

namespace previews {

// The blinds of mode 0..5 on the region: one pass, or two for modes 4 and 5
// (the first clamped before the second adds to it), each adding
// trunc(step x ((t mod slat) - slat / 2)) with the slat position t counted
// from a corner of the region:
//   0 the row from the top; 1 the column; 2 the column plus the rows below;
//   3 the columns to the right plus the rows below; 4 the column, then the
//   row; 5 the two diagonals of 2 and 3.
// False for another mode (the region is shown as it is).
bool BlindsPreview(const PreviewBuffer& in, int mode, int slat, double step1, double step2, PreviewBuffer& out);

// The button bevel over the whole pane: bands `band` pixels wide along the
// edges, the left one raised by leftRight and the right one lowered by it,
// the top one raised by topBottom and the bottom one lowered; the corners
// split along their diagonals, the right and top strips one line narrower.
PreviewBuffer BevelPreview(const PreviewBuffer& in, int band, int leftRight, int topBottom);

// The cells of the random-polygon preview for the fineness n: the detail
// pane's width takes the image's share of n cells across, and the rows
// follow the image's proportions; both in integer arithmetic.
struct CellCounts {
  int across = 0;
  int down = 0;
};
CellCounts RandomPolygonCells(int paneWidth, int fineness, int imageWidth, int imageHeight);

// The random triangles (mode 0) or quadrilaterals (mode 1) of the region;
// counts below 1 count as 1. Another mode leaves the region as it is.
PreviewBuffer RandomPolygonsPreview(const PreviewBuffer& in, int mode, int cellsAcross, int cellsDown);

// Washi: the region's pixels scattered by up to roughness / 2 (the program's
// generator seeded with 0, two draws per pixel), then per channel the value
// of the given rank in the (2 radius + 1)^2 window of the scattered pixels;
// a rank not below the window's size leaves the scattered pixels.
PreviewBuffer WashiPreview(const PreviewBuffer& in, int radius, int rank, int roughness);

// The roll dialog's renderers on the whole picture scaled into its pane.
struct RollSettings {
  int mode = 0;        // 1 roll horizontal, 2 roll vertical, 3 and 4 turn about a centre line
  int shade = 0;       // slider 1066
  int angle = 0;       // slider 1067
  float scale = 1.0f;  // the pane's scale s
  int imageWidth = 0;  // the picture's own size
  int imageHeight = 0;
  COLORREF color = 0xFFFFFF;  // the background of the turns
};
// `in` holds the scaled picture at its top-left corner; the renderer works
// on its first trunc(W s) x trunc(H s) pixels. Modes 1 and 2 give the
// cylinder (2r x ph or pw x 2r, r = trunc(side / 2 pi)), modes 3 and 4 a
// picture of the same size. False for another mode.
bool RollPreview(const PreviewBuffer& in, const RollSettings& settings, PreviewBuffer& out);

}  // namespace previews
