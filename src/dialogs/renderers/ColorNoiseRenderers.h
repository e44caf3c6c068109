#pragma once
// Preview renderers of the tone, colour-adjust, histogram, noise,
// brightness-extreme and shake dialogs. Each works on the detail region as
// the frame hands it over (rows from the top, blue-green-red) and follows the
// dialog's own rules, which are not always the full-image effect's.
#include <array>
#include <string>

#include "dialogs/renderers/PreviewBuffer.h"

namespace previews {

// ---- Tone dialog: 1 contrast, 2 brightness, 3 posterization, 4 two-tone.
// False (the region stays as drawn) for contrast and brightness at 0 and for
// any other mode.
bool ToneRender(const PreviewBuffer& in, int mode, int value, PreviewBuffer& out);

// ---- Colour adjust dialog: 1 colour balance, 2 cyan/magenta/yellow, 3 hue,
// saturation and brightness, 4 mean colour, 5 gamma (tenths). `means` are
// the red, green and blue means of mode 4. False for any other mode.
bool ColorAdjustRender(const PreviewBuffer& in, int mode, int s1, int s2, int s3, const std::array<int, 3>& means,
                       PreviewBuffer& out);
// The echo of a gamma slider in tenths: 5 "0.5", 10 "1.0", 50 "5.0".
std::string GammaEchoText(int position);
// The text of a range label: "( 入力範囲 -255～255 )".
std::string RangeLabelText(int low, int high);
// The bounds a slider (0, 1, 2 for 1066, 1067, 1068) may be narrowed within
// and widened to in a mode; {0, 0} for a mode outside 1..5.
struct Bounds {
  int low = 0, high = 0;
};
Bounds ColorAdjustBounds(int mode, int slider);
// The red, green and blue means of the image's record: each channel's sum
// divided by the rows, then by the columns (integer division); zeros without
// a record.
std::array<int, 3> RecordMeans(const CRkImage& image);

// ---- Histogram dialog.
// The region with the chosen channels (0 all, 1 red, 2 green, 3 blue; any
// other value: none) stretched so that `low` becomes 0 and `high` 255.
PreviewBuffer HistogramStretch(const PreviewBuffer& in, int low, int high, int channel);
struct Histogram {
  std::array<int, 256> red{}, green{}, blue{};
};
// The histogram pane of cw x ch pixels: a black frame, white inside, one
// black line per level from the bottom up to its count (scaled by the
// largest red + green + blue count of the levels 1 to 254) and two dotted
// grey markers at the levels `low` and `high`, the 256 levels centred.
PreviewBuffer HistogramPicture(int cw, int ch, const Histogram& histogram, int channel, int low, int high);

// ---- Noise dialog: dots of size x size pixels in the colour, clipped to
// the region; on a grid `roughness` apart starting at the top-left pixel,
// or (random) where the generator, seeded with 0, draws a multiple of
// `roughness` for the position, one draw per pixel, rows from the top.
PreviewBuffer NoiseDots(const PreviewBuffer& in, COLORREF color, bool uniform, int size, int roughness);

// ---- Brightness extremes: each channel the maximum (or minimum) over the
// neighbours within radius r of the shape 0..8 that lie inside the region.
PreviewBuffer ExtremePreview(const PreviewBuffer& in, bool takeMax, int r, int shape);

// ---- Shake dialog: the directional shake kernel (0..5) over the whole
// pane, dw x dh, the region at its top-left corner and black elsewhere; a
// white border of five pixels. Progress as the convolution renderers.
PreviewBuffer ShakePreview(const PreviewBuffer& region, int dw, int dh, int direction, PreviewProgress& progress);

}  // namespace previews
