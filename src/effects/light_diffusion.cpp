// Light diffusion: every bright background pixel spreads its light over a
// disc (or over lines through it), fading linearly from its own value at the
// centre to the lit pixel's value at the rim; the record keeps the larger of
// what it holds and the spread light.
#include <algorithm>
#include <cmath>
#include <cstddef>
#include <vector>

#include "effects/EffectSupport.h"

using effects::PixelOffset;

namespace {

constexpr double kQuarterPi = 3.14159265358979 * 0.25;
constexpr double kHalfPi = 3.14159265358979 * 0.5;

// One line through the bright pixel: shallow lines give each dx one dy, steep
// lines each dy one dx.
struct Line {
  bool shallow;
  double slope;  // tan(angle) when shallow, tan(pi/2 - angle) when steep

  explicit Line(double angle)
      : shallow(std::fabs(angle) <= kQuarterPi), slope(shallow ? std::tan(angle) : std::tan(kHalfPi - angle)) {}

  // NaN or out-of-range products (angles near a pole) saturate instead of
  // reaching an int conversion.
  bool Holds(int dx, int dy) const {
    return shallow ? TruncToInt(dx * slope) == dy : TruncToInt(dy * slope) == dx;
  }
};

struct Offset {
  std::ptrdiff_t bytes;  // dy rows and dx pixels
  int dx, dy;
  double d;           // distance to the bright pixel
  double towardRim;   // radius - d
};

// The lit offsets inside the disc dx^2 + dy^2 < r^2; with no lines, all of
// them. Offsets that can never reach into the picture are left out.
std::vector<Offset> LitOffsets(const CRkImage& img, int r, const std::vector<Line>& lines) {
  std::vector<Offset> out;
  if (r <= 0) return out;
  const long long r2 = static_cast<long long>(r) * r;
  const int dyMax = std::min(r, std::max(img.height - 1, 0));
  const int dxMax = std::min(r, std::max(img.width - 1, 0));
  const auto stride = static_cast<std::ptrdiff_t>(img.Stride());
  for (int dy = -dyMax; dy <= dyMax; ++dy) {
    for (int dx = -dxMax; dx <= dxMax; ++dx) {
      const long long q = static_cast<long long>(dx) * dx + static_cast<long long>(dy) * dy;
      if (q >= r2) continue;
      bool lit = lines.empty();
      for (const Line& line : lines) lit = lit || line.Holds(dx, dy);
      if (!lit) continue;
      const double d = std::sqrt(static_cast<double>(q));
      out.push_back(Offset{dy * stride + static_cast<std::ptrdiff_t>(dx) * 3, dx, dy, d, r - d});
    }
  }
  return out;
}

void Diffuse(CRkImage& img, int radius, const std::vector<Line>& lines, BYTE threshold) {
  img.EnsureRecord();
  const std::vector<Offset> offsets = LitOffsets(img, radius, lines);
  // S / r for every channel value.
  double perRadius[256];
  for (int v = 0; v < 256; ++v) perRadius[v] = static_cast<double>(v) / radius;

  const std::size_t stride = img.Stride();
  const BYTE* back = img.backPixels.get();
  BYTE* rec = img.recordPixels.get();
  for (int y = 0; y < img.height; ++y) {
    platform::RowService row;
    for (int x = 0; x < img.width; ++x) {
      const std::size_t at = PixelOffset(stride, x, y);
      const BYTE* src = back + at;
      if (src[0] < threshold && src[1] < threshold && src[2] < threshold) continue;
      // Every value comes from the background and the record only grows, so
      // the order of offsets and channels does not change the result.
      for (const Offset& o : offsets) {
        const int tx = x + o.dx, ty = y + o.dy;
        if (tx < 0 || tx >= img.width || ty < 0 || ty >= img.height) continue;
        const BYTE* target = src + o.bytes;
        BYTE* out = rec + (at + o.bytes);
        for (int c = 0; c < 3; ++c) {
          const BYTE v = ClampByte(perRadius[src[c]] * o.towardRim + perRadius[target[c]] * o.d);
          if (out[c] < v) out[c] = v;
        }
      }
    }
  }
}

}  // namespace

void CRkImage::DiffuseCloud(int radius, BYTE threshold) { Diffuse(*this, radius, {}, threshold); }

void CRkImage::DiffuseLine(int radius, double angle, BYTE threshold) {
  Diffuse(*this, radius, {Line(angle)}, threshold);
}

void CRkImage::DiffuseCross(int radius, double angle1, double angle2, BYTE threshold) {
  Diffuse(*this, radius, {Line(angle1), Line(angle2)}, threshold);
}

void CRkImage::DiffuseSnow(int radius, double angle1, double angle2, double angle3, BYTE threshold) {
  Diffuse(*this, radius, {Line(angle1), Line(angle2), Line(angle3)}, threshold);
}
