// The mask of composite mode (levels, ramps, regions, their intersections,
// inversion) and the colour operations on the overlay. None of them writes the
// record: they mark it stale and the next draw recomposes it.
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>

#include "image/RkImage.h"
#include "platform/core/Clamp.h"
#include "platform/core/Messages.h"
#include "platform/core/Region.h"
#include "platform/core/RowService.h"

namespace {

// Used for the radian and degree conversions of ChangeOverHSB and for the angle of the
// perpendicular in SetMaskLineGradient.
constexpr double kPi = 3.14159265358979;

// Shown by ChangeOverRGB, ChangeOverHSB and ColorOverAverage when the overlay does not fit the
// picture; the method then returns with nothing changed and nothing marked stale.
const char kNoOverRGB[] = "void CRkImage::ChangeOverRGB(short red, short green, short blue) overPixelsが存在しません。";
const char kNoOverHSB[] = "void CRkImage::ChangeOverHSB(short hue, short sat, short bri) overPixelsが存在しません。";
const char kNoOverAverage[] =
    "void CRkImage::ColorOverAverage(BYTE red, BYTE green, BYTE blue) overPixelsが存在しません。";

// A byte plus a short, formed in signed 16-bit arithmetic, then clamped.
BYTE AddShort(int sum) { return ClampByte(static_cast<int>(static_cast<std::int16_t>(sum))); }

// A new zero-filled layer whose pixels get value(column, buffer row) in all
// three bytes.
template <typename Fn>
LayerBuffer GreyLayer(const CRkImage& img, Fn value) {
  LayerBuffer layer = img.NewLayer();
  const std::size_t stride = img.Stride();
  // Row i is the buffer row, so i = 0 is the bottom row: RegionLayer maps top-counted row y to
  // buffer row height - 1 - y. Only the width * 3 pixel bytes of each row are written; padding
  // keeps what NewLayer gave it.
  for (int i = 0; i < img.height; ++i) {
    BYTE* row = layer.get() + stride * static_cast<std::size_t>(i);
    for (int j = 0; j < img.width; ++j) {
      const BYTE v = value(j, i);
      row[3 * j] = v;
      row[3 * j + 1] = v;
      row[3 * j + 2] = v;
    }
  }
  return layer;
}

// The ramp over one coordinate t (a buffer row or a column) from t0 to t1.
BYTE RampAt(int t, int t0, int t1, BYTE level0, BYTE level1) {
  // The inside test works for either direction of the ramp; callers return early when t0 == t1, so
  // the slope never divides by zero. Example: t0 = 10, t1 = 20, levels 0 and 200 give slope 20, so
  // t = 15 yields 100, t = 5 yields level0 and t = 25 yields level1; with t0 = 20, t1 = 10, t = 25
  // lies beyond t0 and yields level0.
  const bool inside = t0 < t1 ? (t >= t0 && t <= t1) : (t >= t1 && t <= t0);
  if (!inside) {
    const bool beyondT0 = t0 < t1 ? t < t0 : t > t0;
    return beyondT0 ? level0 : level1;
  }
  const double s = (static_cast<double>(level1) - level0) / (static_cast<double>(t1) - t0);
  return ClampByte(level0 + s * (t - t0));
}

// Truncated value clamped to [lo, hi]; NaN counts as lo.
BYTE ClampBetween(double v, double lo, double hi) {
  // The negated comparison also catches NaN, which arises in SetMaskLineGradient at a pixel lying
  // on line0 where dx and dy are both zero.
  if (!(v > lo)) v = lo;
  if (v > hi) v = hi;
  return ClampByte(v);
}

// Level0 at the centre grows linearly with distance and reaches level1 at the distance of the edge
// point, then is held there. Example: centre (0,0), edge (3,4), levels 0 and 200: radius 5,
// distance 2.5 gives 100, distance 10 gives 400 clamped to 200. Row i is compared with cy as a
// buffer row, without the flip RegionLayer applies.
LayerBuffer RadialLayer(const CRkImage& img, int cx, int cy, int ex, int ey, BYTE level0, BYTE level1) {
  const std::int64_t dx = static_cast<std::int64_t>(cx) - ex;
  const std::int64_t dy = static_cast<std::int64_t>(cy) - ey;
  // Callers return before this when centre and edge coincide, so the radius is never zero.
  const double radius = std::sqrt(static_cast<double>(dx * dx + dy * dy));
  const double lo = std::min(level0, level1);
  const double hi = std::max(level0, level1);
  return GreyLayer(img, [&](int j, int i) {
    const std::int64_t di = static_cast<std::int64_t>(i) - cy;
    const std::int64_t dj = static_cast<std::int64_t>(j) - cx;
    const double v = level0 + (static_cast<double>(level1) - level0) / radius *
                                  std::sqrt(static_cast<double>(di * di + dj * dj));
    return ClampBetween(v, lo, hi);
  });
}

// Every byte of the mask, padding included, becomes the smaller of itself
// and the other layer's byte.
void KeepSmaller(const CRkImage& img, LayerBuffer& mask, const LayerBuffer& other) {
  const std::size_t size = img.LayerSize();
  // Against a region layer this keeps the mask outside the region and zeroes it inside, since the
  // region layer is 255 outside and 0 inside.
  for (std::size_t k = 0; k < size; ++k) mask[k] = std::min(mask[k], other[k]);
}

// 255 everywhere, padding included, and 0 on the pixels inside the region.
template <typename MarkInside>
LayerBuffer RegionLayer(const CRkImage& img, MarkInside markInside) {
  LayerBuffer layer = img.NewLayer();
  std::memset(layer.get(), 255, img.LayerSize());
  const std::size_t stride = img.Stride();
  // Region points count rows from the top.
  markInside([&](int x0, int x1, int y) {
    BYTE* row = layer.get() + stride * static_cast<std::size_t>(img.height - 1 - y);
    std::memset(row + 3 * static_cast<std::size_t>(x0), 0, 3 * static_cast<std::size_t>(x1 - x0));
  });
  return layer;
}

LayerBuffer RegionLayer(const CRkImage& img, const platform::PolygonRegion& region) {
  return RegionLayer(img, [&](auto clear) {
    // Rows and spans are clipped to the picture before clearing, so a region partly or wholly off
    // the picture clears only what lies on it.
    const int y0 = std::max(region.RowBegin(), 0);
    const int y1 = std::min(region.RowEnd(), img.height);
    for (int y = y0; y < y1; ++y)
      for (const auto& span : region.SpansOfRow(y)) {
        const int x0 = std::max(span.x0, 0);
        const int x1 = std::min(span.x1, img.width);
        if (x0 < x1) clear(x0, x1, y);
      }
  });
}

LayerBuffer RegionLayer(const CRkImage& img, const CRkImage::RegionTest& inside) {
  return RegionLayer(img, [&](auto clear) {
    // The test is called once per pixel with a top-counted y, and each pixel inside is cleared on
    // its own.
    for (int y = 0; y < img.height; ++y)
      for (int x = 0; x < img.width; ++x)
        if (inside(x, y)) clear(x, x + 1, y);
  });
}

struct Means {
  // Fields follow the byte order of a pixel: blue, green, red.
  std::int64_t blue = 0, green = 0, red = 0;
};

// Channel means of a layer: 64-bit sums over all pixels divided by the
// number of pixels, in integers.
bool MeansOf(const CRkImage& img, const BYTE* layer, Means& means) {
  const std::int64_t count = static_cast<std::int64_t>(img.width) * img.height;
  // An empty picture leaves the means untouched and returns false; callers then skip ShiftMeans.
  // Example: a 2 by 1 picture with blues 10 and 15 sums to 25 and gives mean 12 after truncation.
  if (count <= 0) return false;
  std::int64_t sum[3] = {0, 0, 0};
  const std::size_t stride = img.Stride();
  for (int r = 0; r < img.height; ++r) {
    const BYTE* row = layer + stride * static_cast<std::size_t>(r);
    for (int x = 0; x < img.width; ++x)
      for (int c = 0; c < 3; ++c) sum[c] += row[3 * x + c];
  }
  means.blue = sum[0] / count;
  means.green = sum[1] / count;
  means.red = sum[2] / count;
  return true;
}

// dst := clamp(src + target - mean) per channel, over every pixel.
void ShiftMeans(const CRkImage& img, const BYTE* src, BYTE* dst, const Means& means, BYTE red, BYTE green, BYTE blue) {
  // Each offset is target minus mean for one channel, in pixel byte order. Example: mean red 100
  // and target 150 give +50, so a red of 220 becomes 270, clamped to 255. Each byte is read before
  // it is written, so src and dst may be the same layer.
  const int d[3] = {static_cast<int>(blue - means.blue), static_cast<int>(green - means.green),
                    static_cast<int>(red - means.red)};
  const std::size_t stride = img.Stride();
  for (int r = 0; r < img.height; ++r) {
    const std::size_t base = stride * static_cast<std::size_t>(r);
    for (int x = 0; x < img.width; ++x)
      for (int c = 0; c < 3; ++c) {
        const std::size_t k = base + 3 * static_cast<std::size_t>(x) + static_cast<std::size_t>(c);
        dst[k] = ClampByte(src[k] + d[c]);
      }
  }
}

}  // namespace

void CRkImage::SetMaskLevel(BYTE level) {
  Put(maskPixels, GreyLayer(*this, [&](int, int) { return level; }));
  // Recompose, run before each draw of the record, composes again only while maskDirty or
  // overDirty is set and all three layers fit the picture.
  maskDirty = 1;
}

void CRkImage::SetMaskVerticalGradient(int row0, int row1, BYTE level0, BYTE level1) {
  // Equal rows leave the mask unchanged and not stale.
  if (row0 == row1) return;
  Put(maskPixels, GreyLayer(*this, [&](int, int i) { return RampAt(i, row0, row1, level0, level1); }));
  maskDirty = 1;
}

void CRkImage::SetMaskHorizontalGradient(int col0, int col1, BYTE level0, BYTE level1) {
  if (col0 == col1) return;
  Put(maskPixels, GreyLayer(*this, [&](int j, int) { return RampAt(j, col0, col1, level0, level1); }));
  maskDirty = 1;
}

void CRkImage::SetMaskLineGradient(int x0, int y0, int x1, int y1, BYTE level0, BYTE level1) {
  // A vertical drag ramps by rows and a horizontal one by columns, which avoids the zero
  // denominators of the slope below.
  if (x0 == x1) {
    SetMaskVerticalGradient(y0, y1, level0, level1);
    return;
  }
  if (y0 == y1) {
    SetMaskHorizontalGradient(x0, x1, level0, level1);
    return;
  }
  // Point 0 carries the lower level.
  if (level0 > level1) {
    std::swap(x0, x1);
    std::swap(y0, y1);
    std::swap(level0, level1);
  }
  const double lo = level0, hi = level1;
  // Slope of the lines perpendicular to the drag, and those through the two points.
  const double k = -(static_cast<double>(x1) - x0) / (static_cast<double>(y1) - y0);
  const double c0 = y0 - k * x0;
  const double c1 = y1 - k * x1;
  // Level per pixel of distance; the denominator is the distance between the lines.
  const double rate = std::fabs((hi - lo) / (std::sin(kPi / 2 - std::atan(k)) * (c0 - c1)));
  Put(maskPixels, GreyLayer(*this, [&](int j, int i) {
    const double line0 = k * j + c0;
    const double line1 = k * j + c1;
    // Pixels on point 0's side of line0 take level0 and those beyond line1 take level1. Example
    // above: (0,0) gets level0 and (10,10), on line1, gets level1.
    if (c0 < c1) {
      if (i <= line0) return level0;
      if (i >= line1) return level1;
    } else if (c0 > c1) {
      if (i >= line0) return level0;
      if (i <= line1) return level1;
    }
    // Signed distance from the perpendicular through point 0.
    const double dy = i - line0;
    const double dx = j - (i - c0) / k;
    const double d = dx * dy / std::sqrt(dx * dx + dy * dy);
    const double v = k < 0 ? lo + rate * d : lo - rate * d;
    return ClampBetween(v, lo, hi);
  }));
  maskDirty = 1;
}

void CRkImage::SetMaskRadialGradient(int cx, int cy, int ex, int ey, BYTE level0, BYTE level1) {
  // A zero radius leaves the mask unchanged and not stale.
  if (cx == ex && cy == ey) return;
  Put(maskPixels, RadialLayer(*this, cx, cy, ex, ey, level0, level1));
  maskDirty = 1;
}

void CRkImage::IntersectMaskRadialGradient(int cx, int cy, int ex, int ey, BYTE level0, BYTE level1) {
  // Without a fitting mask there is nothing to intersect with, so the ramp becomes the mask.
  if (!Fits(maskPixels)) {
    SetMaskRadialGradient(cx, cy, ex, ey, level0, level1);
    return;
  }
  if (cx == ex && cy == ey) return;
  const LayerBuffer ramp = RadialLayer(*this, cx, cy, ex, ey, level0, level1);
  KeepSmaller(*this, maskPixels, ramp);
  maskDirty = 1;
}

void CRkImage::SetMaskFromRegion(const platform::PolygonRegion& region) {
  Put(maskPixels, RegionLayer(*this, region));
  maskDirty = 1;
}

void CRkImage::SetMaskFromRegion(const RegionTest& inside) {
  Put(maskPixels, RegionLayer(*this, inside));
  maskDirty = 1;
}

void CRkImage::IntersectMaskRegion(const platform::PolygonRegion& region) {
  // Without a fitting mask the region layer itself becomes the mask.
  if (!Fits(maskPixels)) {
    SetMaskFromRegion(region);
    return;
  }
  KeepSmaller(*this, maskPixels, RegionLayer(*this, region));
  maskDirty = 1;
}

void CRkImage::IntersectMaskRegion(const RegionTest& inside) {
  if (!Fits(maskPixels)) {
    SetMaskFromRegion(inside);
    return;
  }
  KeepSmaller(*this, maskPixels, RegionLayer(*this, inside));
  maskDirty = 1;
}

void CRkImage::InvertMask() {
  if (!Fits(maskPixels)) return;
  // Only pixel bytes are inverted; row padding is left as it was, unlike KeepSmaller, which covers
  // the padding too.
  const std::size_t stride = Stride();
  for (int r = 0; r < height; ++r) {
    BYTE* row = maskPixels.get() + stride * static_cast<std::size_t>(r);
    for (std::size_t k = 0; k < static_cast<std::size_t>(width) * 3; ++k) row[k] = static_cast<BYTE>(255 - row[k]);
  }
  maskDirty = 1;
}

// The overlay becomes the background shifted so that each channel mean becomes the given target; a
// missing overlay is first created.
void CRkImage::SetOverFromAverage(BYTE red, BYTE green, BYTE blue) {
  if (!Fits(backPixels)) return;
  if (!Fits(overPixels)) Put(overPixels, NewLayer());
  Means means;
  if (MeansOf(*this, backPixels.get(), means))
    ShiftMeans(*this, backPixels.get(), overPixels.get(), means, red, green, blue);
  overDirty = 1;
}

void CRkImage::SetOverFromCMY(short cyan, short magenta, short yellow) {
  if (!Fits(backPixels)) return;
  if (!Fits(overPixels)) Put(overPixels, NewLayer());
  const std::size_t stride = Stride();
  for (int r = 0; r < height; ++r) {
    const BYTE* b = backPixels.get() + stride * static_cast<std::size_t>(r);
    BYTE* o = overPixels.get() + stride * static_cast<std::size_t>(r);
    for (int x = 0; x < width; ++x) {
      // Each channel gains the two parameters of the other colours and loses three times its own.
      // Example: cyan 10, the others 0: blue and green gain 10, red loses 30.
      o[3 * x] = AddShort(b[3 * x] + cyan + magenta - 3 * yellow);
      o[3 * x + 1] = AddShort(b[3 * x + 1] + cyan + yellow - 3 * magenta);
      o[3 * x + 2] = AddShort(b[3 * x + 2] + magenta + yellow - 3 * cyan);
    }
  }
  overDirty = 1;
}

void CRkImage::ChangeOverRGB(short red, short green, short blue) {
  if (!Fits(overPixels)) {
    platform::ShowMessage(kNoOverRGB);
    return;
  }
  const std::size_t stride = Stride();
  for (int r = 0; r < height; ++r) {
    BYTE* o = overPixels.get() + stride * static_cast<std::size_t>(r);
    for (int x = 0; x < width; ++x) {
      o[3 * x] = AddShort(o[3 * x] + blue);
      o[3 * x + 1] = AddShort(o[3 * x + 1] + green);
      o[3 * x + 2] = AddShort(o[3 * x + 2] + red);
    }
  }
  overDirty = 1;
}

// Example: v = 10 lowers red by 30 and raises green and blue by 10.
void CRkImage::ChangeOverCyan(short v) { ChangeOverRGB(static_cast<short>(-3 * v), v, v); }
void CRkImage::ChangeOverMagenta(short v) { ChangeOverRGB(v, static_cast<short>(-3 * v), v); }
void CRkImage::ChangeOverYellow(short v) { ChangeOverRGB(v, v, static_cast<short>(-3 * v)); }

// Each pass clamps, so an excess lost in one pass is not regained by the next. Example: red 250
// with cyan -10 becomes 255 (280 clamped), then magenta -10 lowers it to 245, where one combined
// pass would give 255.
void CRkImage::ChangeOverCMY(short cyan, short magenta, short yellow) {
  ChangeOverCyan(cyan);
  ChangeOverMagenta(magenta);
  ChangeOverYellow(yellow);
}

void CRkImage::ChangeOverHSB(short hue, short sat, short bri) {
  if (!Fits(overPixels)) {
    platform::ShowMessage(kNoOverHSB);
    return;
  }
  const std::size_t stride = Stride();
  for (int r = 0; r < height; ++r) {
    BYTE* o = overPixels.get() + stride * static_cast<std::size_t>(r);
    for (int x = 0; x < width; ++x) {
      BYTE* px = o + 3 * static_cast<std::size_t>(x);
      const double R = px[2], G = px[1], B = px[0];
      // The luma and colour-difference conversion in the program's one order.
      const double p = 0.30 * R, q = 0.59 * G, s = 0.11 * B;
      // U is R - Y and V is B - Y; chroma is their length and hue their angle in degrees. A grey
      // pixel has U = V = 0 and, with zero offsets, comes back unchanged.
      const double Y = (p + q) + s;
      const double U = ((0.70 * R) - q) - s;
      const double V = (0.89 * B) - (p + q);
      const double y2 = std::clamp(Y + bri, 0.0, 255.0);
      double c2 = std::sqrt(V * V + U * U) + sat;
      if (c2 <= 0) c2 = 0;
      if (c2 > 255) c2 = 255;
      double h2 = std::atan2(U, V) * 180 / kPi + hue;
      // Only one wrap is applied, so an offset past ±360 leaves h2 outside [0, 360], which sine
      // and cosine tolerate.
      if (h2 < 0) h2 += 360;
      if (h2 > 360) h2 -= 360;
      const double theta = h2 * 3.14159265358979 * 0.005555555555555556;
      const double sn = std::sin(theta), cs = std::cos(theta);
      px[2] = ClampByte(y2 + c2 * sn);
      // Green follows from solving Y = 0.30R + 0.59G + 0.11B for G; the factor is 1 / 0.59.
      px[1] = ClampByte(y2 + c2 * ((sn * -0.3) - (cs * 0.11)) * 1.6949152542372883);
      px[0] = ClampByte(y2 + c2 * cs);
    }
  }
  overDirty = 1;
}

void CRkImage::ColorOverAverage(BYTE red, BYTE green, BYTE blue) {
  if (!Fits(overPixels)) {
    platform::ShowMessage(kNoOverAverage);
    return;
  }
  Means means;
  // The overlay's own means are shifted in place toward the target.
  if (MeansOf(*this, overPixels.get(), means))
    ShiftMeans(*this, overPixels.get(), overPixels.get(), means, red, green, blue);
  overDirty = 1;
}

void CRkImage::LightenOver() {
  if (!Fits(backPixels)) return;
  if (!Fits(overPixels)) Put(overPixels, NewLayer());
  const std::size_t stride = Stride();
  for (int r = 0; r < height; ++r) {
    platform::RowService row;
    const BYTE* b = backPixels.get() + stride * static_cast<std::size_t>(r);
    BYTE* o = overPixels.get() + stride * static_cast<std::size_t>(r);
    // Each byte becomes the larger of overlay and background, padding excluded.
    for (std::size_t k = 0; k < static_cast<std::size_t>(width) * 3; ++k) o[k] = std::max(o[k], b[k]);
  }
  overDirty = 1;
}
