#pragma once
// Helpers of the effect tests: progress counting and small fixtures.
#include <functional>
#include <memory>
#include <vector>

#include "image/RkImage.h"
#include "platform/core/FrameServices.h"
#include "support/TestSupport.h"

namespace effects_test {

using testing_support::Bgr;

// Runs fn with a headless frame installed and returns the progress steps it
// made (the bar's final position, starting from 0).
inline int ProgressSteps(const std::function<void()>& fn) {
  platform::HeadlessFrame frame;
  platform::ScopedFrame scope(&frame);
  fn();
  return frame.pos;
}

// Every pixel the same colour, in background and record.
inline std::unique_ptr<CRkImage> Uniform(int width, int height, Bgr c) {
  return testing_support::MakeImage(width, height, [c](int, int) { return c; });
}

// A picture one row high whose pixels are the given colours.
inline std::unique_ptr<CRkImage> Row(const std::vector<Bgr>& pixels) {
  return testing_support::MakeImage(static_cast<int>(pixels.size()), 1,
                                    [&](int x, int) { return pixels[static_cast<size_t>(x)]; });
}

inline Bgr Grey(int v) { return Bgr{v, v, v}; }

// Fills the record with one colour, so that pixels an effect leaves alone
// can be told apart.
inline void FillRecordWith(CRkImage& img, Bgr c) {
  if (!img.recordPixels) img.recordPixels = img.NewLayer();
  for (int y = 0; y < img.height; ++y)
    for (int x = 0; x < img.width; ++x) testing_support::SetPixel(img, img.recordPixels, x, y, c);
}

inline Bgr Rec(const CRkImage& img, int x, int y) { return testing_support::PixelAt(img, img.recordPixels, x, y); }
inline Bgr Back(const CRkImage& img, int x, int y) { return testing_support::PixelAt(img, img.backPixels, x, y); }

}  // namespace effects_test

// Readable failures for pixels.
namespace testing_support {
inline void PrintTo(const Bgr& c, std::ostream* os) { *os << "(b " << c.b << ", g " << c.g << ", r " << c.r << ")"; }
}  // namespace testing_support
