// What the poster render and the photomosaic generator do with whole
// pictures: colour statistics, the two resamplings, grey, colour shifts, a
// white canvas and pasting a tile into a sheet. Unlike the effects, these
// copy the record into the background themselves and write the record.
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>

#include "image/RkImage.h"
#include "platform/core/Clamp.h"
#include "platform/core/ImageLimits.h"
#include "platform/core/RowService.h"

namespace {

constexpr double kPi = 3.14159265358979;

// Starts a resampling: the old picture goes to the background and the record
// becomes a zero-filled one of the new size. False (nothing changed) when
// there is no picture to resample or the new size is not a picture.
bool BeginResample(CRkImage& img, int newWidth, int newHeight) {
  if (!img.recordPixels || img.width < 1 || img.height < 1) return false;
  if (!platform::SaneImageSize(newWidth, newHeight)) return false;
  img.CopyRecordToBackground();
  img.width = newWidth;
  img.height = newHeight;
  img.recordPixels = img.NewLayer();
  return true;
}

}  // namespace

double CRkImage::HueOf(double red, double green, double blue) {
  const double u = 0.70 * red - 0.59 * green - 0.11 * blue;
  const double v = 0.89 * blue - 0.59 * green - 0.30 * red;
  return std::atan2(u, v) * 180 / kPi;
}

double CRkImage::ChromaOf(double red, double green, double blue) {
  const double u = 0.70 * red - 0.59 * green - 0.11 * blue;
  const double v = 0.89 * blue - 0.59 * green - 0.30 * red;
  return std::sqrt(v * v + u * u);
}

double CRkImage::LumaOf(double red, double green, double blue) { return 0.30 * red + 0.59 * green + 0.11 * blue; }

void CRkImage::ComputeColorStats() {
  meanRed = 0;
  meanGreen = 0;
  meanBlue = 0;
  if (!recordPixels) return;
  const std::size_t stride = Stride();
  for (int r = 0; r < height; ++r) {
    platform::RowService row(platform::RowVariant::kEventsOnly);
    const BYTE* p = recordPixels.get() + stride * static_cast<std::size_t>(r);
    for (int x = 0; x < width; ++x) {
      meanBlue += p[3 * x];
      meanGreen += p[3 * x + 1];
      meanRed += p[3 * x + 2];
    }
  }
  // A picture of no pixels keeps means of 0 rather than 0 / 0.
  const std::int64_t count = static_cast<std::int64_t>(width) * height;
  if (count > 0) {
    meanRed /= static_cast<double>(count);
    meanGreen /= static_cast<double>(count);
    meanBlue /= static_cast<double>(count);
  }
  meanHue = HueOf(meanRed, meanGreen, meanBlue);
  meanChroma = ChromaOf(meanRed, meanGreen, meanBlue);
  meanLuma = LumaOf(meanRed, meanGreen, meanBlue);
}

void CRkImage::ResizeAverage(int newWidth, int newHeight) {
  const int w0 = width, h0 = height;
  if (!BeginResample(*this, newWidth, newHeight)) return;
  // The scales divide by the old side minus one.
  const double sx = newWidth / (w0 - 1.0);
  const double sy = newHeight / (h0 - 1.0);
  // Blocks of at least one pixel and inside the old picture, which only
  // matters outside the callers' range (old sides of 1, enlargements).
  const int blockH = std::max(TruncToInt(1 / sy), 1);
  const int blockW = std::max(TruncToInt(1 / sx), 1);
  const std::size_t oldStride = StrideOf(w0);
  const std::size_t stride = Stride();
  for (int i = 0; i < newHeight; ++i) {
    platform::RowService row(platform::RowVariant::kProgressAndEvents);
    const int u0 = std::min(TruncToInt(i / sy), h0 - 1);
    const int u1 = std::min(u0 + blockH, h0);
    BYTE* out = recordPixels.get() + stride * static_cast<std::size_t>(i);
    for (int j = 0; j < newWidth; ++j) {
      const int c0 = std::min(TruncToInt(j / sx), w0 - 1);
      const int c1 = std::min(c0 + blockW, w0);
      std::int64_t sum[3] = {0, 0, 0};
      for (int u = u0; u < u1; ++u) {
        const BYTE* src = backPixels.get() + oldStride * static_cast<std::size_t>(u);
        for (int c = c0; c < c1; ++c)
          for (int ch = 0; ch < 3; ++ch) sum[ch] += src[3 * static_cast<std::size_t>(c) + static_cast<std::size_t>(ch)];
      }
      const std::int64_t count = static_cast<std::int64_t>(u1 - u0) * (c1 - c0);
      for (int ch = 0; ch < 3; ++ch) out[3 * static_cast<std::size_t>(j) + static_cast<std::size_t>(ch)] = static_cast<BYTE>(sum[ch] / count);
    }
  }
}

void CRkImage::ResizeBilinear(int newWidth, int newHeight) {
  const int w0 = width, h0 = height;
  if (!BeginResample(*this, newWidth, newHeight)) return;
  const double sx = newWidth / (w0 - 1.0);
  const double sy = newHeight / (h0 - 1.0);
  const std::size_t oldStride = StrideOf(w0);
  const std::size_t stride = Stride();
  for (int i = 0; i < newHeight; ++i) {
    platform::RowService row(platform::RowVariant::kEventsOnly);
    const double fy = i / sy;
    const int y0 = std::min(TruncToInt(fy), h0 - 1);
    const double ty = fy - y0;
    // With sides of at least 2 the neighbour is always inside; a side of 1
    // takes its one row (or column) twice.
    const int y1 = std::min(y0 + 1, h0 - 1);
    const BYTE* row0 = backPixels.get() + oldStride * static_cast<std::size_t>(y0);
    const BYTE* row1 = backPixels.get() + oldStride * static_cast<std::size_t>(y1);
    BYTE* out = recordPixels.get() + stride * static_cast<std::size_t>(i);
    for (int j = 0; j < newWidth; ++j) {
      const double fx = j / sx;
      const int x0 = std::min(TruncToInt(fx), w0 - 1);
      const double tx = fx - x0;
      const int x1 = std::min(x0 + 1, w0 - 1);
      for (int ch = 0; ch < 3; ++ch) {
        const double p00 = row0[3 * static_cast<std::size_t>(x0) + static_cast<std::size_t>(ch)];
        const double p10 = row0[3 * static_cast<std::size_t>(x1) + static_cast<std::size_t>(ch)];
        const double p01 = row1[3 * static_cast<std::size_t>(x0) + static_cast<std::size_t>(ch)];
        const double p11 = row1[3 * static_cast<std::size_t>(x1) + static_cast<std::size_t>(ch)];
        // Four terms summed left to right, each as (P x a) x b.
        const double v = p00 * (1 - tx) * (1 - ty) + p10 * tx * (1 - ty) + p01 * (1 - tx) * ty + p11 * tx * ty;
        out[3 * static_cast<std::size_t>(j) + static_cast<std::size_t>(ch)] = ClampByte(v);
      }
    }
  }
}

void CRkImage::ToGray() {
  if (!recordPixels) return;
  CopyRecordToBackground();
  const std::size_t stride = Stride();
  for (int r = 0; r < height; ++r) {
    platform::RowService row(platform::RowVariant::kEventsFrameCursor);
    const BYTE* b = backPixels.get() + stride * static_cast<std::size_t>(r);
    BYTE* out = recordPixels.get() + stride * static_cast<std::size_t>(r);
    for (int x = 0; x < width; ++x) {
      const BYTE v = ClampByte(0.59 * b[3 * x + 1] + 0.30 * b[3 * x + 2] + 0.11 * b[3 * x]);
      out[3 * x] = v;
      out[3 * x + 1] = v;
      out[3 * x + 2] = v;
    }
  }
}

void CRkImage::ShiftToColor(COLORREF target, int percent) {
  if (!recordPixels) return;
  CopyRecordToBackground();
  const std::int64_t count = static_cast<std::int64_t>(width) * height;
  if (count <= 0) return;
  const std::size_t stride = Stride();
  std::int64_t sum[3] = {0, 0, 0};
  for (int r = 0; r < height; ++r) {
    const BYTE* b = backPixels.get() + stride * static_cast<std::size_t>(r);
    for (int x = 0; x < width; ++x)
      for (int ch = 0; ch < 3; ++ch) sum[ch] += b[3 * x + ch];
  }
  // Channels in buffer order: blue, green, red.
  const int d[3] = {static_cast<int>(GetBValue(target) - sum[0] / count),
                    static_cast<int>(GetGValue(target) - sum[1] / count),
                    static_cast<int>(GetRValue(target) - sum[2] / count)};
  for (int r = 0; r < height; ++r) {
    const BYTE* b = backPixels.get() + stride * static_cast<std::size_t>(r);
    BYTE* out = recordPixels.get() + stride * static_cast<std::size_t>(r);
    for (int x = 0; x < width; ++x)
      for (int ch = 0; ch < 3; ++ch) {
        const int X = b[3 * x + ch];
        out[3 * x + ch] = ClampByte((percent * (X + d[ch]) + (100 - percent) * X) * 0.01);
      }
  }
}

void CRkImage::StretchChannel(float outLow, float outHigh, float inLow, float inHigh, int channel, int percent) {
  if (!recordPixels) return;
  CopyRecordToBackground();
  if (inHigh == inLow) {
    if (inLow == 255) inLow = inHigh - 1;
    else inHigh = inLow + 1;
  }
  const double slope = (static_cast<double>(outHigh) - outLow) / (static_cast<double>(inHigh) - inLow);
  // Channel 1 red, 2 green, 3 blue: bytes 2, 1, 0.
  if (channel < 1 || channel > 3) return;
  const int byte = 3 - channel;
  const std::size_t stride = Stride();
  for (int r = 0; r < height; ++r) {
    platform::RowService row(platform::RowVariant::kEventsOnly);
    const BYTE* b = backPixels.get() + stride * static_cast<std::size_t>(r);
    BYTE* out = recordPixels.get() + stride * static_cast<std::size_t>(r);
    for (int x = 0; x < width; ++x) {
      const double t = b[3 * x + byte];
      const double v = (((t - inLow) * slope + outLow) * percent + t * (100 - percent)) * 0.01;
      out[3 * x + byte] = ClampByte(v);
    }
  }
}

void CRkImage::CreateWhite(int newWidth, int newHeight) {
  width = newWidth;
  height = newHeight;
  FillWhite();
}

void CRkImage::FillWhite() {
  recordPixels = NewLayer();
  if (width <= 0) return;
  const std::size_t stride = Stride();
  for (int r = 0; r < height; ++r)
    std::memset(recordPixels.get() + stride * static_cast<std::size_t>(r), 255, 3 * static_cast<std::size_t>(width));
}

void CRkImage::PasteBlock(int x, int y, int blockWidth, int blockHeight, const BYTE* pixels) {
  if (!recordPixels || !pixels || blockWidth <= 0 || blockHeight <= 0) return;
  // Only the part of the block over the record is copied.
  const std::int64_t c0 = std::max<std::int64_t>(0, -static_cast<std::int64_t>(x));
  const std::int64_t c1 = std::min<std::int64_t>(blockWidth, static_cast<std::int64_t>(width) - x);
  const std::int64_t r0 = std::max<std::int64_t>(0, -static_cast<std::int64_t>(y));
  const std::int64_t r1 = std::min<std::int64_t>(blockHeight, static_cast<std::int64_t>(height) - y);
  if (c0 >= c1) return;
  const std::size_t blockStride = StrideOf(blockWidth);
  const std::size_t stride = Stride();
  for (std::int64_t r = r0; r < r1; ++r) {
    const BYTE* src = pixels + blockStride * static_cast<std::size_t>(r) + 3 * static_cast<std::size_t>(c0);
    BYTE* dst = recordPixels.get() + stride * static_cast<std::size_t>(y + r) + 3 * static_cast<std::size_t>(x + c0);
    std::memcpy(dst, src, 3 * static_cast<std::size_t>(c1 - c0));
  }
}
