// Light diffusion: every bright background pixel spreads its light over a
// disc (or over lines through it), fading linearly from its own value at the
// centre to the lit pixel's value at the rim; the record keeps the larger of
// what it holds and the spread light.
#include <algorithm>
#include <cmath>
#include <cstddef>
#include <optional>
#include <vector>

#include "effects/DiffusionBuffer.h"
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
  bool Holds(int dx, int dy) const { return shallow ? TruncToInt(dx * slope) == dy : TruncToInt(dy * slope) == dx; }
};

// Lit offsets dx0 .. dx0 + count - 1 of one row dy, with their distances to
// the bright pixel (at d[first ...]) and radius - distance (at rim[first ...]).
struct Run {
  int dy;
  int dx0;
  int count;
  std::size_t first;
};

struct LitOffsets {
  std::vector<Run> runs;
  std::vector<double> d;
  std::vector<double> rim;
};

// The lit offsets inside the disc dx^2 + dy^2 < r^2 (all of them without
// lines), grouped into runs along the rows. Offsets that can never reach into
// the buffer are left out.
LitOffsets FindLitOffsets(int width, int height, int r, const std::vector<Line>& lines) {
  LitOffsets out;
  if (r <= 0) return out;
  const long long r2 = static_cast<long long>(r) * r;
  const int dyMax = std::min(r, std::max(height - 1, 0));
  const int dxMax = std::min(r, std::max(width - 1, 0));
  for (int dy = -dyMax; dy <= dyMax; ++dy) {
    Run* run = nullptr;
    for (int dx = -dxMax; dx <= dxMax; ++dx) {
      const long long q = static_cast<long long>(dx) * dx + static_cast<long long>(dy) * dy;
      bool lit = q < r2 && lines.empty();
      for (const Line& line : lines) lit = lit || (q < r2 && line.Holds(dx, dy));
      if (!lit) {
        run = nullptr;
        continue;
      }
      if (run == nullptr) {
        out.runs.push_back(Run{dy, dx, 0, out.d.size()});
        run = &out.runs.back();
      }
      ++run->count;
      const double d = std::sqrt(static_cast<double>(q));
      out.d.push_back(d);
      out.rim.push_back(r - d);
    }
  }
  return out;
}

void Diffuse(CRkImage& img, int radius, const std::vector<double>& angles, BYTE threshold) {
  img.EnsureRecord();
  std::optional<platform::RowService> row;
  effects::DiffuseBuffer(img.backPixels.get(), img.recordPixels.get(), img.width, img.height, img.Stride(), radius,
                         angles, threshold, [&row](int) {
                           row.reset();
                           row.emplace();
                         });
}

}  // namespace

namespace effects {

void DiffuseBuffer(const BYTE* src, BYTE* dst, int width, int height, std::size_t stride, int radius,
                   const std::vector<double>& angles, BYTE threshold, const RowHook& hook) {
  std::vector<Line> lines;
  for (double angle : angles) lines.emplace_back(angle);
  const LitOffsets lit = FindLitOffsets(width, height, radius, lines);
  // S / r for every channel value.
  double perRadius[256] = {};
  if (radius > 0) {
    for (int v = 0; v < 256; ++v) perRadius[v] = static_cast<double>(v) / radius;
  }

  const BYTE* back = src;
  BYTE* rec = dst;
  for (int y = 0; y < height; ++y) {
    if (hook) hook(y);
    for (int x = 0; x < width; ++x) {
      const BYTE* pixel = back + PixelOffset(stride, x, y);
      if (pixel[0] < threshold && pixel[1] < threshold && pixel[2] < threshold) continue;
      const double fromSource[3] = {perRadius[pixel[0]], perRadius[pixel[1]], perRadius[pixel[2]]};
      // Every value comes from src and dst only grows, so the order of
      // offsets and channels does not change the result.
      for (const Run& run : lit.runs) {
        const int ty = y + run.dy;
        if (ty < 0 || ty >= height) continue;
        // The part of the run inside the buffer.
        const int tx0 = x + run.dx0;
        const int lo = std::max(0, -tx0);
        const int hi = std::min(run.count, width - tx0);
        if (lo >= hi) continue;
        const BYTE* target = back + PixelOffset(stride, tx0 + lo, ty);
        BYTE* out = rec + PixelOffset(stride, tx0 + lo, ty);
        const double* d = lit.d.data() + run.first + lo;
        const double* rim = lit.rim.data() + run.first + lo;
        for (int i = 0; i < hi - lo; ++i) {
          for (int c = 0; c < 3; ++c) {
            const BYTE v = ClampByte(fromSource[c] * rim[i] + perRadius[target[3 * i + c]] * d[i]);
            if (out[3 * i + c] < v) out[3 * i + c] = v;
          }
        }
      }
    }
  }
}

}  // namespace effects

void CRkImage::DiffuseCloud(int radius, BYTE threshold) { Diffuse(*this, radius, {}, threshold); }

void CRkImage::DiffuseLine(int radius, double angle, BYTE threshold) { Diffuse(*this, radius, {angle}, threshold); }

void CRkImage::DiffuseCross(int radius, double angle1, double angle2, BYTE threshold) {
  Diffuse(*this, radius, {angle1, angle2}, threshold);
}

void CRkImage::DiffuseSnow(int radius, double angle1, double angle2, double angle3, BYTE threshold) {
  Diffuse(*this, radius, {angle1, angle2, angle3}, threshold);
}
