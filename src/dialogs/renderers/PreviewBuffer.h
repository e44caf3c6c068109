#pragma once
// What the preview renderers of the effect dialogs work on: the pixels of a
// pane or of the region it shows, rows from the top, three bytes per pixel
// in the order blue, green, red, no padding between rows. A renderer reads
// one such buffer and writes another of the same size; slow renderers
// report their rows to a progress sink (the dialog's progress bar).
#include <cstddef>
#include <vector>

#include "platform/core/DeviceContext.h"
#include "platform/core/Types.h"

class CRkImage;

namespace previews {

struct PreviewBuffer {
  int width = 0;
  int height = 0;
  std::vector<BYTE> pixels;  // width x height x 3

  PreviewBuffer() = default;
  PreviewBuffer(int w, int h, BYTE fill = 0);
  std::size_t Stride() const { return static_cast<std::size_t>(width) * 3; }
  BYTE* Pixel(int x, int y) { return pixels.data() + (static_cast<std::size_t>(y) * width + x) * 3; }
  const BYTE* Pixel(int x, int y) const { return pixels.data() + (static_cast<std::size_t>(y) * width + x) * 3; }
  // The colour at (x, y) as RGB(red, green, blue).
  COLORREF At(int x, int y) const;
  void Set(int x, int y, COLORREF color);
  bool empty() const { return width <= 0 || height <= 0; }
};

// The progress bar a renderer drives; the default does nothing.
class PreviewProgress {
 public:
  virtual ~PreviewProgress() = default;
  virtual void SetRange(int low, int high) {}
  virtual void SetPos(int pos) {}
  virtual int GetPos() { return 0; }
  // One step: the position read and written back plus one.
  void Step() { SetPos(GetPos() + 1); }
};

// A drawing target that keeps what the image object draws into it as a
// preview buffer; what falls outside is clipped.
class BufferDC : public platform::CDC {
 public:
  explicit BufferDC(PreviewBuffer& target) : target_(target) {}
  void DrawBitmap(int x, int y, int width, int height, const BYTE* bits) override;

 private:
  PreviewBuffer& target_;
};

// The image's record (recomposed first when stale) scaled by s, as the
// overview pane shows it: trunc(W s) x trunc(H s) pixels.
PreviewBuffer ScaledRecord(CRkImage& image, float s);
// Image columns x0..x1-1 of buffer rows y0..y1-1 (rows counted from the
// bottom) at 1:1, the highest row on top; the rectangle must lie inside the
// image.
PreviewBuffer RecordPart(CRkImage& image, int x0, int y0, int x1, int y1);

}  // namespace previews
