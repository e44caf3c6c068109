#include "dialogs/renderers/HueRenderers.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "dialogs/renderers/HueColor.h"
#include "platform/core/Clamp.h"
#include "platform/core/Region.h"

namespace previews {
namespace {

constexpr double kPi = 3.14159265358979;

// The hue of a position value: the products left to right, the sum truncated.
int HueOf(double value, int rate, int startHue) { return TruncToInt(value * rate * 0.1 + startHue); }

// Twice the angle of (dx, dy) in degrees; 0 for the centre itself.
double DoubleAngle(int dx, int dy) {
  if (dx == 0 && dy == 0) return 0;
  return std::atan2(static_cast<double>(dx), static_cast<double>(dy)) * 360 / kPi;
}

}  // namespace

bool PreviewHueGradient(const PreviewBuffer& in, PreviewBuffer& out, int mode, const RegionPlace& place, int rate,
                        int startHue) {
  if (mode < 0 || mode > 5) return false;
  const int w = in.width, h = in.height;
  const long long halfW = place.imageWidth / 2, halfH = place.imageHeight / 2;
  out = PreviewBuffer(w, h);
  for (int row = 0; row < h; ++row) {
    // Buffer row j counts from the region's bottom row.
    const int j = h - 1 - row;
    for (int k = 0; k < w; ++k) {
      const long long x = static_cast<long long>(place.x) + k;
      const long long y = static_cast<long long>(place.y) + j;
      const long long top = place.imageHeight - 1 - y;
      double value = 0;
      switch (mode) {
        case 0:
          value = static_cast<double>(y);
          break;
        case 1:
          value = static_cast<double>(x);
          break;
        case 2:
          value = static_cast<double>(x + y);
          break;
        case 3: {
          const long long dx = halfW - x, dy = halfH - top;
          value = static_cast<double>(TruncToInt(std::sqrt(static_cast<double>(dx * dx + dy * dy))));
          break;
        }
        case 4:
          value = DoubleAngle(static_cast<int>(halfW - x), static_cast<int>(top - halfH));
          break;
        case 5:
          value = static_cast<double>(x - y);
          break;
      }
      RecolorWithHue(in.Pixel(k, row), HueOf(value, rate, startHue), out.Pixel(k, row));
    }
  }
  return true;
}

PreviewBuffer PreviewHueHexagons(const PreviewBuffer& in, int side, int rate, int startHue) {
  PreviewBuffer out = in;
  const int w = in.width, h = in.height;
  // A side below 2 has no height: no hexagon to lay.
  const int e = side;
  if (e < 2 || w <= 0 || h <= 0) return out;
  const int t = static_cast<int>(0.87 * e);
  const int y1 = TruncToInt(0.87 * e - e);
  const int half = e / 2;

  // Columns of points and bands of hexagon rows that cover the region.
  int n = 0;
  for (int v = -e; v < w; v += e) ++n;
  int m = 0;
  for (int v = -e; v < h; v += t) ++m;
  const int columns = n + 2, bands = m + 2;

  // Bottom points P and the points above them to the left (L) and to the
  // right (Q), band by band; coordinates from the region's lower-left corner.
  using Row = std::vector<POINT>;
  std::vector<Row> P(bands, Row(columns)), L(bands, Row(columns)), Q(bands, Row(columns));
  for (int i = 0; i < columns; ++i) P[0][i] = POINT{-e + i * e, -e};
  L[0][0] = POINT{-e - half, y1};
  Q[0][0] = POINT{half - e, y1};
  for (int i = 1; i < columns; ++i) {
    L[0][i] = Q[0][i - 1];
    Q[0][i] = POINT{Q[0][i - 1].x + e, Q[0][i - 1].y};
  }
  for (int r = 1; r < bands; ++r) {
    for (int i = 0; i < columns; ++i) P[r][i] = r % 2 == 0 ? L[r - 1][i] : Q[r - 1][i];
    L[r][0] = POINT{P[r][0].x - half, P[r][0].y + t};
    Q[r][0] = POINT{P[r][0].x + half, P[r][0].y + t};
    for (int i = 1; i < columns; ++i) {
      L[r][i] = Q[r][i - 1];
      Q[r][i] = POINT{L[r][i].x + e, L[r][i].y};
    }
  }

  platform::PolygonRegion region;
  auto hexagon = [&](int r, int X) {
    const POINT corners[6] = {P[r][X], L[r][X], P[r + 2][X], P[r + 2][X + 1], Q[r][X + 1], P[r][X + 1]};
    region.Reset(corners, 6);
    const POINT centre = Q[r][X];
    const int y0 = std::max(P[r][X].y, 0), yEnd = std::min(P[r + 2][X].y, h - 1);
    const int x0 = std::max(L[r][X].x, 0), xEnd = std::min(Q[r][X + 1].x, w - 1);
    for (int y = y0; y <= yEnd; ++y)
      for (int x = x0; x <= xEnd; ++x) {
        if (!region.Contains(x, y)) continue;
        const double theta = DoubleAngle(centre.x - x, centre.y - y);
        const int row = h - 1 - y;
        RecolorWithHue(in.Pixel(x, row), TruncToInt(rate * theta * 0.1 + startHue), out.Pixel(x, row));
      }
  };
  // Even bands with every third column from 0, then odd bands from column 1;
  // a later hexagon takes the pixels it shares with an earlier one.
  for (int b = 0; b < (bands - 1) / 2; ++b)
    for (int X = 0; X < columns - 2; X += 3) hexagon(2 * b, X);
  if (bands - 2 > 1)
    for (int b = 0; b < (bands - 2) / 2; ++b)
      for (int X = 1; X < columns - 2; X += 3) hexagon(2 * b + 1, X);
  return out;
}

PreviewBuffer PreviewSingleHue(const PreviewBuffer& in, int hue) {
  PreviewBuffer out(in.width, in.height);
  for (int y = 0; y < in.height; ++y)
    for (int x = 0; x < in.width; ++x) {
      const BYTE* p = in.Pixel(x, y);
      const double b = p[0], g = p[1], r = p[2];
      // This dialog groups its sums its own way.
      double luma = 0.3 * r + (0.59 * g + 0.11 * b);
      luma = std::clamp(luma, 0.0, 255.0);
      const double by = 0.89 * b - (0.59 * g + 0.3 * r);
      const double ry = 0.7 * r - 0.59 * g - 0.11 * b;
      double chroma = std::sqrt(by * by + ry * ry);
      if (chroma > 255) chroma = 255;
      ColorWithHue(luma, chroma, hue, out.Pixel(x, y));
    }
  return out;
}

}  // namespace previews
