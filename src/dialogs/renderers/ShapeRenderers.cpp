/*
 * Preview renderers of the blinds, bevel, random-polygon, washi and roll dialogs. The first four
 * hand the buffers' bytes and stride to the effect loops with no progress reporting. Roll and turn
 * are computed here: RollPreview cuts the picture's part out of the pane and passes it to
 * RollColumns, RollRows or Turn, which add shading to copied source pixels through Shaded.
 */
#include "dialogs/renderers/ShapeRenderers.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "dialogs/renderers/SketchRenderers.h"
#include "effects/BlindsBevelRows.h"
#include "effects/EffectSupport.h"
#include "effects/RandomPolygonRows.h"
#include "effects/RankBuffer.h"

namespace previews {
namespace {

// Row callback for BlindPassRows that ignores every row.
void NoRow(int) {}

// A slat pass over the region from `from` into `to` (which may be `from`).
template <typename SlatIndex>
void SlatPass(const PreviewBuffer& from, PreviewBuffer& to, int slat, double step, SlatIndex t) {
  // from's stride serves both buffers, so `to` must already have from's size; BlindsPreview sizes
  // out before its first pass.
  effects::BlindPassRows(from.pixels.data(), to.pixels.data(), from.width, from.height, from.Stride(), slat, step, t,
                         NoRow);
}

// Two turns with the effects' pi, added as the renderers did.
constexpr double kTurn = 3.14159265358979 + 3.14159265358979;

// % keeps the sign of v, so a negative remainder is moved up by n. Example: v = -3 and n = 10 give
// 7. n must be positive.
int Wrap(long long v, int n) {
  const long long m = v % n;
  return static_cast<int>(m < 0 ? m + n : m);
}

void SetColor(BYTE* p, COLORREF c) {
  p[0] = GetBValue(c);
  p[1] = GetGValue(c);
  p[2] = GetRValue(c);
}

// One shaded copy of a source pixel: each channel plus `amount`, truncated
// and clamped.
void Shaded(const BYTE* s, BYTE* d, double amount) {
  for (int c = 0; c < 3; ++c) d[c] = ClampByte(s[c] + amount);
}

// The cylinder across the columns (horizontal roll) of the pw x ph picture A.
PreviewBuffer RollColumns(const PreviewBuffer& a, const RollSettings& st) {
  const int pw = a.width, ph = a.height;
  // The largest whole radius with 2πr within the width; the output is 2r columns. Example: pw 200
  // gives r 31 and 62 columns, while a width under 7 gives r 0 and an empty result.
  const int r = TruncToInt(pw / kTurn);
  PreviewBuffer out(2 * r, ph, 0);
  if (r <= 0) return out;
  const double s = st.scale;
  // trunc(W × angle / 360), then scaled into pane columns. Example: W 720 and angle 90 give c 180,
  // and s 0.5 gives an offset of 90.
  const int c =
      TruncToInt(static_cast<double>(static_cast<long long>(st.imageWidth) * st.angle) * 0.002777777777777778);
  const int offset = TruncToInt(c * s);
  // -t = 30 shade (r - r sin θ) / (s W): nothing at the middle column, where θ = π/2, and up to 30
  // shade r / (s W) toward both edges; a positive shade brightens them, a negative one darkens
  // them.
  const double k = -30.0 * st.shade / st.imageWidth;
  for (int y = 0; y < ph; ++y)
    for (int j = 0; j < 2 * r; ++j) {
      // Column j shows the cylinder point that projects j pixels from the left; its arc length pw
      // θ / 2π, rounded by adding 0.5, plus the offset and wrapped, picks the source column.
      // Example: j = r gives θ = π/2 and source column offset + round(pw / 4).
      const double theta = std::acos(1 - static_cast<double>(j) / r);
      const int u = Wrap(static_cast<long long>(offset) + TruncToInt(pw * theta / kTurn + 0.5), pw);
      const double t = ((r - r * std::sin(theta)) / s) * k;
      Shaded(a.Pixel(u, y), out.Pixel(j, y), -t);
    }
  return out;
}

// The same along the rows (vertical roll).
PreviewBuffer RollRows(const PreviewBuffer& a, const RollSettings& st) {
  const int pw = a.width, ph = a.height;
  const int r = TruncToInt(ph / kTurn);
  PreviewBuffer out(pw, 2 * r, 0);
  if (r <= 0) return out;
  const double s = st.scale;
  const int c =
      TruncToInt(static_cast<double>(static_cast<long long>(st.imageHeight) * st.angle) * 0.002777777777777778);
  const int offset = TruncToInt(c * s);
  const double k = -30.0 * st.shade / st.imageHeight;
  for (int j = 0; j < 2 * r; ++j) {
    const double theta = std::acos(1 - static_cast<double>(j) / r);
    const int u = Wrap(static_cast<long long>(offset) + TruncToInt(ph * theta / kTurn + 0.5), ph);
    const double t = ((r - r * std::sin(theta)) / s) * k;
    for (int x = 0; x < pw; ++x) Shaded(a.Pixel(x, u), out.Pixel(x, j), -t);
  }
  return out;
}

// The picture turned about its vertical centre line (columns) or its
// horizontal one (rows) by the angle, over the background colour. Along the
// turned axis, position p of the output reads source position src(p).
PreviewBuffer Turn(const PreviewBuffer& a, const RollSettings& st, bool columns) {
  PreviewBuffer out = a;
  const int n = columns ? a.width : a.height;  // along the turn
  if (n <= 0) return out;
  // d is the centre line, g the half-width the turn projects to, and m the lines left as
  // background on each side. At angle 0, g = d and every line reads itself with nothing added.
  // When g is 0 or below, as past 90 degrees, the two mapping loops run no iteration.
  const int d = n / 2;
  const double theta = effects::DegToRad(st.angle);
  const double cosT = std::cos(theta), sinT = std::sin(theta);
  const int g = TruncToInt(d * cosT);
  const int m = d - g;
  // One half gains o sin θ per line of source distance from the centre and the other half loses
  // the same amount.
  const double o = columns ? 10.0 * st.shade / n : -10.0 * st.shade / n;
  // Output line p from source line u with `amount` added; the background
  // colour where u < 0.
  auto line = [&](int p, int u, double amount) {
    const int across = columns ? a.height : a.width;
    for (int q = 0; q < across; ++q) {
      BYTE* dst = columns ? out.Pixel(p, q) : out.Pixel(q, p);
      if (u < 0) {
        SetColor(dst, st.color);
        continue;
      }
      // Rounding cannot take u past the picture, but the read stays inside.
      const int v = std::clamp(u, 0, n - 1);
      Shaded(columns ? a.Pixel(v, q) : a.Pixel(q, v), dst, amount);
    }
  };
  for (int p = 0; p < m; ++p) line(p, -1, 0);
  for (int q = g; q >= 1; --q) {
    const int u = TruncToInt(d - q / cosT);
    line(d - q, u, o * sinT * (d - u));
  }
  line(d, d, 0);
  for (int p = d + 1; p < n - m; ++p) {
    const int u = TruncToInt(d + (p - d) / cosT);
    line(p, u, -(o * sinT * (u - d)));
  }
  for (int p = std::max(n - m, 0); p < n; ++p) line(p, -1, 0);
  return out;
}

}  // namespace

bool BlindsPreview(const PreviewBuffer& in, int mode, int slat, double step1, double step2, PreviewBuffer& out) {
  const int w = in.width, h = in.height;
  // Each lambda maps a pixel to its slat position. Example with h 10: leftDiagonal gives 3 at (3,
  // 9) and 12 at (3, 0), so its count starts at the bottom-left corner.
  auto rowFromTop = [](int, int y) { return static_cast<long long>(y); };
  auto column = [](int x, int) { return static_cast<long long>(x); };
  auto leftDiagonal = [h](int x, int y) { return x + (h - 1LL - y); };
  auto rightDiagonal = [w, h](int x, int y) { return (w - 1LL - x) + (h - 1LL - y); };
  out = PreviewBuffer(w, h);
  switch (mode) {
    case 0:
      SlatPass(in, out, slat, step1, rowFromTop);
      return true;
    case 1:
      SlatPass(in, out, slat, step1, column);
      return true;
    case 2:
      SlatPass(in, out, slat, step1, leftDiagonal);
      return true;
    case 3:
      SlatPass(in, out, slat, step1, rightDiagonal);
      return true;
    case 4:
      SlatPass(in, out, slat, step1, column);
      SlatPass(out, out, slat, step2, rowFromTop);
      return true;
    case 5:
      SlatPass(in, out, slat, step1, leftDiagonal);
      SlatPass(out, out, slat, step2, rightDiagonal);
      return true;
    default:
      out = in;
      return false;
  }
}

PreviewBuffer BevelPreview(const PreviewBuffer& in, int band, int leftRight, int topBottom) {
  PreviewBuffer out(in.width, in.height);
  const int cw = in.width, ch = in.height;
  for (int y = 0; y < ch; ++y)
    for (int x = 0; x < cw; ++x) {
      // Edge distances passed are left x, right cw - x, top y + 1 and bottom ch - 1 - y, so the
      // right and top counts start at 1 where the others start at 0.
      const effects::BevelBand b = effects::BevelBandOf(x, cw - x, y + 1LL, ch - 1LL - y, band);
      const long long offset = effects::BevelOffset(b, leftRight, topBottom);
      const BYTE* s = in.Pixel(x, y);
      BYTE* d = out.Pixel(x, y);
      for (int c = 0; c < 3; ++c) d[c] = ClampByte(s[c] + offset);
    }
  return out;
}

CellCounts RandomPolygonCells(int paneWidth, int fineness, int imageWidth, int imageHeight) {
  // The width is floored at 1 so the divisions never see zero, and the products run in long long.
  // Example: pane 300, fineness 20, image 600 x 400 give across 300 × 20 / 600 = 10 and down 10 ×
  // 400 / 600 = 6.
  const long long w = std::max(imageWidth, 1);
  const long long across = static_cast<long long>(paneWidth) * fineness / w;
  const long long down = across * imageHeight / w;
  return CellCounts{static_cast<int>(across), static_cast<int>(down)};
}

PreviewBuffer RandomPolygonsPreview(const PreviewBuffer& in, int mode, int cellsAcross, int cellsDown) {
  PreviewBuffer out = in;
  if ((mode != 0 && mode != 1) || in.empty()) return out;
  effects::RandomPolygonRows(in.pixels.data(), out.pixels.data(), in.width, in.height, in.Stride(), cellsAcross,
                             cellsDown, mode == 0, nullptr);
  return out;
}

PreviewBuffer WashiPreview(const PreviewBuffer& in, int radius, int rank, int roughness) {
  // The scatter runs even when the rank filter is skipped. side is long long so side² cannot
  // overflow; radius 2 gives side 5 and allows ranks 0..24.
  const PreviewBuffer scattered = ScatterPixels(in, roughness);
  const long long side = 2LL * radius + 1;
  if (radius < 0 || rank < 0 || rank >= side * side || in.empty()) return scattered;
  PreviewBuffer out(in.width, in.height);
  effects::RankFilterBuffer(scattered.pixels.data(), out.pixels.data(), in.width, in.height, in.Stride(), radius, rank,
                          nullptr);
  return out;
}

bool RollPreview(const PreviewBuffer& in, const RollSettings& st, PreviewBuffer& out) {
  // The image-size check keeps k's divisions and the scaled sizes from using a zero size.
  if (st.mode < 1 || st.mode > 4 || st.imageWidth <= 0 || st.imageHeight <= 0) return false;
  // The picture's part of the pane.
  const double s = st.scale;
  // The size is clamped to the pane so the row copies stay inside `in`. Example: W 800, s 0.25 and
  // a pane 300 wide give pw 200, copied from the left of each row.
  const int pw = std::clamp(TruncToInt(st.imageWidth * s), 0, in.width);
  const int ph = std::clamp(TruncToInt(st.imageHeight * s), 0, in.height);
  PreviewBuffer a(pw, ph);
  for (int y = 0; y < ph; ++y) std::memcpy(a.Pixel(0, y), in.Pixel(0, y), a.Stride());
  switch (st.mode) {
    case 1:
      out = RollColumns(a, st);
      break;
    case 2:
      out = RollRows(a, st);
      break;
    case 3:
      out = Turn(a, st, true);
      break;
    default:
      out = Turn(a, st, false);
      break;
  }
  return true;
}

}  // namespace previews
