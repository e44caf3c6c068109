#pragma once
// Two planes of 24-bit pixels of one size, one read and one written, for the
// loops that the layer effects share with the preview renderers of their
// dialogs. Rows are `stride` bytes apart and kept in whatever order the
// caller keeps them: the layers bottom-up, the previews top-down. A loop
// written on planes counts rows from the first one, so a preview that hands
// it a top-down region sees on screen what the effect would make of the
// region turned upside down.
#include <cstddef>

#include "image/RkImage.h"

namespace effects {

struct PixelPlanes {
  const BYTE* src = nullptr;  // read
  BYTE* dst = nullptr;        // written (may be read too, where a loop says so)
  int width = 0;
  int height = 0;
  std::size_t stride = 0;

  const BYTE* In(int x, int y) const {
    return src + stride * static_cast<std::size_t>(y) + static_cast<std::size_t>(x) * 3;
  }
  BYTE* Out(int x, int y) const { return dst + stride * static_cast<std::size_t>(y) + static_cast<std::size_t>(x) * 3; }
  bool Contains(int x, int y) const { return x >= 0 && x < width && y >= 0 && y < height; }
};

// The background read, the record written: the planes of a layer effect.
inline PixelPlanes LayerPlanes(CRkImage& img) {
  return PixelPlanes{img.backPixels.get(), img.recordPixels.get(), img.width, img.height, img.Stride()};
}

// The row start of loops that report nothing (the previews): the loops call
// it before each row or band of work with the progress steps it stands for
// and keep what it returns until the row ends.
struct NoRowService {
  int operator()(long long) const { return 0; }
};

}  // namespace effects
