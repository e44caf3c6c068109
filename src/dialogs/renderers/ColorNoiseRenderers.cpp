/*
 * Computes the tone, colour-adjust, histogram, noise, brightness-extreme and shake previews on a
 * blue-green-red PreviewBuffer, each returning a buffer or filling `out`. Most modes go through
 * MapRegion, which hands each source pixel's channels to a lambda that writes the same pixel of a
 * new buffer. The only state shared across calls is the platform random generator, which NoiseDots
 * reseeds. RecordMeans supplies the means of colour-adjust mode 4, and ColorAdjustBounds gives the
 * slider ranges of each mode. ShakePreview pads the region into a black pane and passes it to
 * ConvolveOnce.
 */
#include "dialogs/renderers/ColorNoiseRenderers.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <vector>

#include "dialogs/renderers/ConvolutionRenderers.h"
#include "effects/ShakeMeshKernels.h"
#include "image/RkImage.h"
#include "platform/core/Clamp.h"
#include "platform/core/Random.h"

namespace previews {
namespace {

// Each pixel of `in` mapped by fn(blue, green, red, out) into `out`.
template <typename Fn>
PreviewBuffer MapRegion(const PreviewBuffer& in, Fn fn) {
  PreviewBuffer out(in.width, in.height);
  for (int y = 0; y < in.height; ++y)
    for (int x = 0; x < in.width; ++x) {
      // The buffer stores blue, green, red, so the callbacks receive (b, g, r) and write d in that
      // same byte order.
      const BYTE* s = in.Pixel(x, y);
      fn(s[0], s[1], s[2], out.Pixel(x, y));
    }
  return out;
}

// Truncates before clamping, so 254.9 becomes 254 rather than 255, and -0.5 becomes 0.
BYTE ClampInt(double v) { return ClampByte(TruncToInt(v)); }

}  // namespace

// ---- Tone dialog

bool ToneRender(const PreviewBuffer& in, int mode, int value, PreviewBuffer& out) {
  const int v = value;
  switch (mode) {
    case 1: {
      // Contrast 0 changes nothing, so it reports false and leaves `out` untouched.
      if (v == 0) return false;
      // The factor comes first. The constant is single precision, but the
      // division is double: in single precision 155 at contrast 100 would
      // give 254 (55 x 4.6363635), not 255.
      const double factor = static_cast<double>(255.0f) / (255 - 2 * v);
      // Example at v = 50: the factor is 255 / 155 ≈ 1.645, so level 50 maps to 0, 205 to 255 and
      // 128 to about 128.3. Levels outside 50..205 clamp.
      out = MapRegion(in, [&](int b, int g, int r, BYTE* d) {
        d[0] = ClampByte((b - v) * factor);
        d[1] = ClampByte((g - v) * factor);
        d[2] = ClampByte((r - v) * factor);
      });
      return true;
    }
    case 2:
      if (v == 0) return false;
      out = MapRegion(in, [&](int b, int g, int r, BYTE* d) {
        // At v = 30, 240 becomes 255 and 10 becomes 40. At v = -30, 10 becomes 0.
        d[0] = ClampByte(static_cast<double>(b + v));
        d[1] = ClampByte(static_cast<double>(g + v));
        d[2] = ClampByte(static_cast<double>(r + v));
      });
      return true;
    case 3: {
      if (v < 1) return false;
      // Band i runs from s i to s (i + 1); the last one up to 256, shown as
      // 255.
      const int n = v, s = 255 / n;
      std::vector<double> low(static_cast<std::size_t>(n)), high(static_cast<std::size_t>(n));
      for (int i = 0; i < n; ++i) {
        low[static_cast<std::size_t>(i)] = static_cast<double>(s) * i;
        high[static_cast<std::size_t>(i)] = static_cast<double>(s) * (i + 1);
      }
      high[static_cast<std::size_t>(n - 1)] = 256;
      auto band = [&](int c) {
        for (int i = 0; i < n; ++i)
          if (low[static_cast<std::size_t>(i)] <= c && c < high[static_cast<std::size_t>(i)])
            return ClampByte(high[static_cast<std::size_t>(i)]);
        return static_cast<BYTE>(c);
      };
      out = MapRegion(in, [&](int b, int g, int r, BYTE* d) {
        d[0] = band(b);
        d[1] = band(g);
        d[2] = band(r);
      });
      return true;
    }
    case 4:
      out = MapRegion(in, [&](int b, int g, int r, BYTE* d) {
        // Luma above the value gives white, and luma at or below it gives black. At v = 128, luma
        // 128 is black and 128.3 is white.
        const double y = 0.3 * r + (0.59 * g + 0.11 * b);
        d[0] = d[1] = d[2] = y > v ? 255 : 0;
      });
      return true;
    default:
      return false;
  }
}

// ---- Colour adjust dialog

bool ColorAdjustRender(const PreviewBuffer& in, int mode, int s1, int s2, int s3, const std::array<int, 3>& means,
                       PreviewBuffer& out) {
  switch (mode) {
    case 1:
      out = MapRegion(in, [&](int b, int g, int r, BYTE* d) {
        // Mode 1 adds s1 to red, s2 to green and s3 to blue. Red is byte 2.
        d[2] = ClampByte(r + s1);
        d[1] = ClampByte(g + s2);
        d[0] = ClampByte(b + s3);
      });
      return true;
    case 2:
      out = MapRegion(in, [&](int b, int g, int r, BYTE* d) {
        // Each slider pulls its own channel down three times and the other two up once. s1 = 10
        // alone gives red -30, green +10 and blue +10.
        d[2] = ClampByte(r - 3 * s1 + s2 + s3);
        d[1] = ClampByte(g - 3 * s2 + s1 + s3);
        d[0] = ClampByte(b - 3 * s3 + s1 + s2);
      });
      return true;
    case 3:
      out = MapRegion(in, [&](int b, int g, int r, BYTE* d) {
        // Luma, colour differences and chroma; each shifted; back again.
        double luma = ((0.3 * r + 0.59 * g) + 0.11 * b) + s3;
        if (luma > 255) luma = 255.0;
        if (luma < 0) luma = 0.0;
        // ry works out to r - luma and by to b - luma, so chroma is their length and theta their
        // angle in degrees.
        const double ry = (0.7 * r - 0.59 * g) - 0.11 * b;
        const double by = 0.89 * b - (0.3 * r + 0.59 * g);
        const double chroma = std::sqrt(by * by + ry * ry);
        double c = chroma + s2;
        if (c <= 0) c = 0.0;
        if (c > 255) c = 255.0;
        const double theta = std::atan2(ry, by) * 180 / 3.141592654;
        // phi is wrapped only once, so it stays within 0..360 for theta in ±180 and s1 in ±180.
        double phi = theta + s1;
        if (phi < 0) phi += 360;
        if (phi > 360) phi -= 360;
        // 0.005555... is 1 / 180, which turns degrees back into radians.
        const double a = phi * 3.141592654 * 0.005555555555555556;
        const double sa = std::sin(a), ca = std::cos(a);
        // Red is rebuilt as luma + ry and blue as luma + by. Green solves luma = 0.3 r + 0.59 g +
        // 0.11 b, and 1.6949... is 1 / 0.59. With all three sliders at 0, each channel returns to
        // its input up to truncation.
        d[2] = ClampInt(luma + c * sa);
        d[1] = ClampInt(luma + c * (-0.3 * sa - 0.11 * ca) * 1.6949152542372883);
        d[0] = ClampInt(luma + c * ca);
      });
      return true;
    case 4:
      out = MapRegion(in, [&](int b, int g, int r, BYTE* d) {
        // means[0] is the red mean. Each channel moves by its slider minus its mean: red 100 with
        // mean 80 and s1 128 gives 148.
        d[2] = ClampByte(r - means[0] + s1);
        d[1] = ClampByte(g - means[1] + s2);
        d[0] = ClampByte(b - means[2] + s3);
      });
      return true;
    case 5: {
      // v is in tenths and the exponent is 10 / v. v = 10 leaves levels alone. v = 20 takes the
      // square root, so 64 becomes trunc(255 x 0.501) = 127.
      auto gamma = [](int c, int v) { return ClampInt(255 * std::pow(c * (1.0 / 255), 1 / (0.1 * v))); };
      out = MapRegion(in, [&](int b, int g, int r, BYTE* d) {
        d[2] = gamma(r, s1);
        d[1] = gamma(g, s2);
        d[0] = gamma(b, s3);
      });
      return true;
    }
    default:
      return false;
  }
}

std::string GammaEchoText(int position) {
  const std::string digits = std::to_string(position);
  // Positions 0..9 get "0." in front. Longer numbers get the point after their first character, so
  // 123 gives "1.23".
  if (position >= 0 && position < 10) return "0." + digits;
  if (digits.size() < 2) return digits;
  return digits.substr(0, 1) + "." + digits.substr(1);
}

std::string RangeLabelText(int low, int high) {
  return "( 入力範囲 " + std::to_string(low) + "～" + std::to_string(high) + " )";
}

Bounds ColorAdjustBounds(int mode, int slider) {
  switch (mode) {
    case 1:
    case 2:
      return {-255, 255};
    case 3:
      // In hue mode, slider 0 is the angle in degrees, and the other two are the chroma and luma
      // shifts.
      return slider == 0 ? Bounds{-180, 180} : Bounds{-255, 255};
    case 4:
      return {0, 255};
    case 5:
      return {5, 50};
    default:
      return {};
  }
}

std::array<int, 3> RecordMeans(const CRkImage& image) {
  if (!image.recordPixels || image.width <= 0 || image.height <= 0) return {0, 0, 0};
  // 64-bit sums: a large picture overflows an int.
  std::int64_t sum[3] = {0, 0, 0};
  const std::size_t stride = image.Stride();
  for (int y = 0; y < image.height; ++y) {
    // Rows are Stride() bytes apart and pixels are three bytes, blue first, so p[2] feeds the red
    // sum.
    const BYTE* p = image.recordPixels.get() + stride * static_cast<std::size_t>(y);
    for (int x = 0; x < image.width; ++x, p += 3) {
      sum[0] += p[2];
      sum[1] += p[1];
      sum[2] += p[0];
    }
  }
  std::array<int, 3> means{};
  for (int c = 0; c < 3; ++c)
    means[static_cast<std::size_t>(c)] = static_cast<int>(sum[c] / image.height / image.width);
  return means;
}

// ---- Histogram dialog

PreviewBuffer HistogramStretch(const PreviewBuffer& in, int low, int high, int channel) {
  // An equal minimum and maximum make the factor infinite: the common level
  // and all below it become 0 (0 x inf is NaN), all above it 255.
  const double factor = 255.0 / (high - low);
  // Example with low 50 and high 200: the factor is 1.7, so 50 maps to 0, 200 to 255 and 125 to
  // 127.5 before ClampByte.
  auto map = [&](int v) { return factor * (v - low); };
  return MapRegion(in, [&](int b, int g, int r, BYTE* d) {
    // The pixel is copied first, so any channel the switch does not set passes through unchanged.
    d[0] = static_cast<BYTE>(b);
    d[1] = static_cast<BYTE>(g);
    d[2] = static_cast<BYTE>(r);
    switch (channel) {
      case 0:
        // Red and green pass through single precision, blue does not.
        d[2] = ClampByte(static_cast<double>(static_cast<float>(map(r))));
        d[1] = ClampByte(static_cast<double>(static_cast<float>(map(g))));
        d[0] = ClampByte(map(b));
        break;
      case 1:
        d[2] = ClampByte(map(r));
        break;
      case 2:
        d[1] = ClampByte(map(g));
        break;
      case 3:
        d[0] = ClampByte(map(b));
        break;
      default:
        break;
    }
  });
}

PreviewBuffer HistogramPicture(int cw, int ch, const Histogram& histogram, int channel, int low, int high) {
  PreviewBuffer pane(cw, ch, 0);  // the black frame
  if (pane.empty()) return pane;
  // Row and column 0 and the last row and column stay black; only the inside is painted white.
  for (int y = 1; y < ch - 1; ++y)
    for (int x = 1; x < cw - 1; ++x) pane.Set(x, y, RGB(255, 255, 255));
  // Channels 1..3 count one colour; any other value sums all three.
  auto count = [&](int v) -> long long {
    const auto i = static_cast<std::size_t>(v);
    switch (channel) {
      case 1:
        return histogram.red[i];
      case 2:
        return histogram.green[i];
      case 3:
        return histogram.blue[i];
      default:
        return static_cast<long long>(histogram.red[i]) + histogram.green[i] + histogram.blue[i];
    }
  };
  // The scale: the largest sum of the three counts over the levels 1..254.
  long long largest = 0;
  for (int v = 1; v <= 254; ++v)
    largest = std::max(largest, static_cast<long long>(histogram.red[static_cast<std::size_t>(v)]) +
                                    histogram.green[static_cast<std::size_t>(v)] +
                                    histogram.blue[static_cast<std::size_t>(v)]);
  const float m = static_cast<float>(largest);
  // o centres the 256 levels: a pane 300 wide puts level 0 at x 22 and level 255 at x 277.
  const int o = (cw - 255) / 2;
  const float h2 = static_cast<float>(ch - 2);
  // A line from the bottom row up to, not including, its end row, as a pen
  // draws it; an empty level draws nothing.
  auto line = [&](int x, int top, COLORREF color, bool dotted) {
    if (x < 0 || x >= cw) return;
    // The loop starts at ch - 2 and stops above top. A count of 0 gives y = ch - 2 and draws
    // nothing, and a full count reaches row 1. Dotted lines draw three pixels and skip three,
    // counting from the bottom.
    for (int y = ch - 2, k = 0; y > top; --y, ++k)
      if (y >= 0 && y < ch && (!dotted || k % 6 < 3)) pane.Set(x, y, color);
  };
  for (int v = 0; v < 256; ++v) {
    // The scale in single precision; an empty scale sends every line to the top.
    int y = TruncToInt(static_cast<double>(h2 - static_cast<float>(count(v)) / m * h2));
    // Levels 0 and 255 are left out of the scale, so their counts can exceed it and would end
    // above the pane; they stop at row 0.
    if (y < 0) y = 0;
    line(o + v, y, RGB(0, 0, 0), false);
  }
  // The markers run from the bottom up to row 1 and are drawn over the level lines.
  line(o + low, 0, RGB(128, 128, 128), true);
  line(o + high, 0, RGB(128, 128, 128), true);
  return pane;
}

// ---- Noise dialog

PreviewBuffer NoiseDots(const PreviewBuffer& in, COLORREF color, bool uniform, int size, int roughness) {
  // out starts as a copy, so pixels no dot touches keep their colour.
  PreviewBuffer out = in;
  const int w = in.width, h = in.height;
  // The spins keep both inside their ranges; a roughness below 1 is taken
  // as 1 so that neither loop can stall nor divide by zero.
  const int r = std::max(roughness, 1);
  auto dot = [&](int x0, int y0) {
    // Dots are clipped at the right and bottom edges; a size of 0 or below draws nothing.
    for (int j = 0; j < size && y0 + j < h; ++j)
      for (int i = 0; i < size && x0 + i < w; ++i) out.Set(x0 + i, y0 + j, color);
  };
  if (uniform) {
    for (int y0 = 0; y0 < h; y0 += r)
      for (int x0 = 0; x0 < w; x0 += r) dot(x0, y0);
  } else {
    // Reseeding with 0 on every call gives the same pattern for the same size, roughness and
    // region.
    platform::SeedRandom(0);
    for (int y = 0; y < h; ++y)
      for (int x = 0; x < w; ++x)
        if (platform::Random() % r == 0) dot(x, y);
  }
  return out;
}

// ---- Brightness extremes

PreviewBuffer ExtremePreview(const PreviewBuffer& in, bool takeMax, int r, int shape) {
  // A shape outside 0..8 or a negative radius returns the region unchanged.
  if (shape < 0 || shape > 8 || r < 0) return in;
  // The neighbours of the shape, dy counted downward.
  struct Tap {
    int dx, dy;
  };
  std::vector<Tap> taps;
  // rr is 64-bit, so r x r cannot overflow an int.
  const long long rr = static_cast<long long>(r) * r;
  for (int dy = -r; dy <= r; ++dy)
    for (int dx = -r; dx <= r; ++dx) {
      const int ax = std::abs(dx), ay = std::abs(dy);
      bool take = false;
      // Shapes: 0 disc, 1 square, 2 diamond, 3 row, 4 column, 5 lower-left to upper-right
      // diagonal, 6 upper-left to lower-right, 7 cross, 8 both diagonals. For example, r 1 with
      // shape 7 gives five taps.
      switch (shape) {
        case 0:
          take = static_cast<long long>(dx) * dx + static_cast<long long>(dy) * dy <= rr;
          break;
        case 1:
          take = true;
          break;
        case 2:
          take = ax + ay <= r;
          break;
        case 3:
          take = dy == 0;
          break;
        case 4:
          take = dx == 0;
          break;
        case 5:
          take = dy == -dx;
          break;
        case 6:
          take = dy == dx;
          break;
        case 7:
          take = dx == 0 || dy == 0;
          break;
        case 8:
          take = ax == ay;
          break;
      }
      if (take) taps.push_back({dx, dy});
    }
  PreviewBuffer out(in.width, in.height);
  // 0 and 255 are the identities of max and min. Every shape includes (0, 0), which always lies
  // inside, so the start value never reaches the output.
  const int start = takeMax ? 0 : 255;
  for (int y = 0; y < in.height; ++y)
    for (int x = 0; x < in.width; ++x) {
      int k[3] = {start, start, start};
      for (const Tap& t : taps) {
        const int sx = x + t.dx, sy = y + t.dy;
        // Taps outside the region are skipped, not clamped to the edge.
        if (sx < 0 || sx >= in.width || sy < 0 || sy >= in.height) continue;
        const BYTE* p = in.Pixel(sx, sy);
        for (int c = 0; c < 3; ++c) k[c] = takeMax ? std::max<int>(k[c], p[c]) : std::min<int>(k[c], p[c]);
      }
      BYTE* d = out.Pixel(x, y);
      for (int c = 0; c < 3; ++c) d[c] = static_cast<BYTE>(k[c]);
    }
  return out;
}

// ---- Shake dialog

PreviewBuffer ShakePreview(const PreviewBuffer& region, int dw, int dh, int direction, PreviewProgress& progress) {
  // The whole pane takes part: black where the picture does not reach.
  PreviewBuffer pane(dw, dh, 0);
  // Copies the overlap of region and pane row by row; a region larger than the pane is cropped.
  for (int y = 0; y < std::min(region.height, pane.height); ++y)
    std::copy_n(region.Pixel(0, y), static_cast<std::size_t>(std::min(region.width, pane.width)) * 3, pane.Pixel(0, y));
  const effects::Kernel& k = effects::ShakeKernel(direction);
  // A kernel of side 0 returns the padded pane unconvolved, and the progress bar is never touched.
  if (k.side == 0) return pane;
  return ConvolveOnce(pane, k.data(), k.side, k.divisor, progress);
}

}  // namespace previews
