// Compositing of the record from background, overlay and mask, and drawing of
// the layers into a drawing target.
#include <algorithm>
#include <cstdint>
#include <cstring>
#include <vector>

#include "image/RkImage.h"
#include "platform/core/Clamp.h"
#include "platform/core/DeviceContext.h"
#include "platform/core/ImageLimits.h"
#include "platform/core/RowService.h"

namespace {

// A drawing's off-screen picture: bottom-up 24-bit rows padded to 4 bytes.
struct Picture {
  int width;
  int height;
  std::size_t stride;
  std::vector<BYTE> bits;

  // Starts white, as the memory bitmap every draw goes through.
  Picture(int w, int h)
      : width(w), height(h), stride(CRkImage::StrideOf(w)), bits(stride * static_cast<std::size_t>(h), 255) {}
  BYTE* Pixel(int x, int r) { return bits.data() + stride * static_cast<std::size_t>(r) + static_cast<std::size_t>(x) * 3; }
};

// A layer to draw with the width and height it has.
struct Layer {
  const BYTE* pixels;
  int width;
  int height;
};

// Draws the target pixels of part (top-down, clipped to the scaled picture)
// of a layer drawn at scale, at their place in the target.
void DrawLayerScaledPart(Layer layer, CDC* dc, float scale, RECT part) {
  if (!dc) return;
  // The single-precision scale takes part in every product as a double.
  const double s = scale;
  const int w = TruncToInt(layer.width * s);
  const int h = TruncToInt(layer.height * s);
  if (w <= 0 || h <= 0 || !platform::SaneImageSize(w, h)) return;
  const int x0 = std::max(part.left, 0), x1 = std::min(part.right, w);
  const int t0 = std::max(part.top, 0), t1 = std::min(part.bottom, h);
  if (x0 >= x1 || t0 >= t1) return;
  Picture pic(x1 - x0, t1 - t0);
  if (layer.pixels && layer.width > 0 && layer.height > 0) {
    const std::size_t stride = CRkImage::StrideOf(layer.width);
    for (int top = t0; top < t1; ++top) {
      // The picture's rows run bottom-up: its row for target row top.
      BYTE* out = pic.Pixel(0, t1 - 1 - top);
      if (s >= 1.0) {
        // Enlarged by nearest neighbour: target column k shows source column
        // trunc(k * width / W), and likewise for rows counted from the top.
        const int srcTop = static_cast<int>(static_cast<std::int64_t>(top) * layer.height / h);
        const BYTE* src = layer.pixels + stride * static_cast<std::size_t>(layer.height - 1 - srcTop);
        for (int k = x0; k < x1; ++k) {
          const int sx = static_cast<int>(static_cast<std::int64_t>(k) * layer.width / w);
          std::memcpy(out + static_cast<std::size_t>(k - x0) * 3, src + static_cast<std::size_t>(sx) * 3, 3);
        }
      } else {
        // Reduced by sampling single pixels from the bottom-left corner.
        const int r = h - 1 - top;
        const int sy = std::min(TruncToInt(r / s), layer.height - 1);
        const BYTE* src = layer.pixels + stride * static_cast<std::size_t>(sy);
        for (int k = x0; k < x1; ++k) {
          const int sx = std::min(TruncToInt(k / s), layer.width - 1);
          std::memcpy(out + static_cast<std::size_t>(k - x0) * 3, src + static_cast<std::size_t>(sx) * 3, 3);
        }
      }
    }
  }
  dc->DrawBitmap(x0, t0, pic.width, pic.height, pic.bits.data());
}

void DrawLayerScaled(Layer layer, CDC* dc, float scale) {
  DrawLayerScaledPart(layer, dc, scale, RECT{0, 0, INT32_MAX, INT32_MAX});
}

}  // namespace

void CRkImage::Recompose() {
  // A stale record is recomposed only when every layer it is made of is
  // there at the picture's size; otherwise it stays stale.
  if ((maskDirty || overDirty) && Fits(maskPixels) && Fits(backPixels) && Fits(overPixels)) {
    Compose();
    maskDirty = 0;
    overDirty = 0;
  }
}

void CRkImage::Compose() {
  if (!Fits(backPixels) || !Fits(overPixels) || !Fits(maskPixels)) return;
  EnsureRecord();
  const std::size_t stride = Stride();
  for (int r = 0; r < height; ++r) {
    platform::RowService row(platform::RowVariant::kProgressOnly);
    const std::size_t base = stride * static_cast<std::size_t>(r);
    const BYTE* b = backPixels.get() + base;
    const BYTE* o = overPixels.get() + base;
    const BYTE* m = maskPixels.get() + base;
    BYTE* out = recordPixels.get() + base;
    // Integer division by 255 equals the product with the float nearest 1/255
    // for every sum that can occur.
    for (std::size_t i = 0; i < static_cast<std::size_t>(width) * 3; ++i)
      out[i] = static_cast<BYTE>((b[i] * (255 - m[i]) + o[i] * m[i]) / 255);
  }
}

void CRkImage::DrawRecord(CDC* dc, float scale) {
  Recompose();
  DrawLayerScaled(Layer{recordPixels.get(), width, height}, dc, scale);
}

void CRkImage::DrawRecordScaledPart(CDC* dc, float scale, RECT part) {
  Recompose();
  DrawLayerScaledPart(Layer{recordPixels.get(), width, height}, dc, scale, part);
}

void CRkImage::DrawAtItsSize(const LayerBuffer& slot, CDC* dc, float scale, RECT part) const {
  Layer layer{slot.get(), 0, 0};
  SizeOf(slot, layer.width, layer.height);
  DrawLayerScaledPart(layer, dc, scale, part);
}

constexpr RECT kWholeLayer{0, 0, INT32_MAX, INT32_MAX};
void CRkImage::DrawBackground(CDC* dc, float scale) { DrawAtItsSize(backPixels, dc, scale, kWholeLayer); }
void CRkImage::DrawMask(CDC* dc, float scale) { DrawAtItsSize(maskPixels, dc, scale, kWholeLayer); }
void CRkImage::DrawOver(CDC* dc, float scale) { DrawAtItsSize(overPixels, dc, scale, kWholeLayer); }
void CRkImage::DrawBackground(CDC* dc, float scale, RECT part) { DrawAtItsSize(backPixels, dc, scale, part); }
void CRkImage::DrawMask(CDC* dc, float scale, RECT part) { DrawAtItsSize(maskPixels, dc, scale, part); }
void CRkImage::DrawOver(CDC* dc, float scale, RECT part) { DrawAtItsSize(overPixels, dc, scale, part); }

void CRkImage::DrawRecordPart(CDC* dc, int x0, int y0, int x1, int y1) {
  Recompose();
  if (!dc) return;
  const std::int64_t w = static_cast<std::int64_t>(x1) - x0;
  const std::int64_t h = static_cast<std::int64_t>(y1) - y0;
  if (w <= 0 || h <= 0 || !platform::SaneImageSize(w, h)) return;
  Picture pic(static_cast<int>(w), static_cast<int>(h));
  if (recordPixels) {
    // Only the part over the picture is copied; the rest stays white.
    const int cx0 = std::max(x0, 0), cx1 = std::min(x1, width);
    const int cy0 = std::max(y0, 0), cy1 = std::min(y1, height);
    const std::size_t stride = Stride();
    for (int y = cy0; y < cy1; ++y) {
      if (cx0 >= cx1) break;
      const BYTE* src = recordPixels.get() + stride * static_cast<std::size_t>(y) + static_cast<std::size_t>(cx0) * 3;
      std::memcpy(pic.Pixel(cx0 - x0, y - y0), src, static_cast<std::size_t>(cx1 - cx0) * 3);
    }
  }
  dc->DrawBitmap(0, 0, pic.width, pic.height, pic.bits.data());
}

void CRkImage::DrawRecordRect(CDC* dc, RECT rect) {
  Recompose();
  if (!dc) return;
  RECT r{std::max(rect.left, 0), std::max(rect.top, 0), std::min(rect.right, width), std::min(rect.bottom, height)};
  if (r.left >= r.right || r.top >= r.bottom) return;
  Picture pic(r.right - r.left, r.bottom - r.top);
  if (recordPixels) {
    const std::size_t stride = Stride();
    for (int i = 0; i < pic.height; ++i) {
      // Buffer row i of the rectangle, counted from its bottom.
      const BYTE* src = recordPixels.get() + stride * static_cast<std::size_t>(height - r.bottom + i) +
                        static_cast<std::size_t>(r.left) * 3;
      std::memcpy(pic.Pixel(0, i), src, static_cast<std::size_t>(pic.width) * 3);
    }
  }
  dc->DrawBitmap(r.left, r.top, pic.width, pic.height, pic.bits.data());
}
