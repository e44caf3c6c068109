#pragma once
// Helpers of the effect tests: progress counting, small fixtures and pixel
// reading.
#include <functional>
#include <memory>
#include <ostream>
#include <vector>

#include "image/RkImage.h"
#include "platform/core/FrameServices.h"
#include "support/TestSupport.h"

namespace effects_test {

using testing_support::Bgr;

// ---- Progress

// Runs fn with a headless frame installed and returns that frame, whose
// counters (progress position, pumps, wait-cursor depth...) start from 0.
inline platform::HeadlessFrame RunCounted(const std::function<void()>& fn) {
  platform::HeadlessFrame frame;
  platform::ScopedFrame scope(&frame);
  fn();
  return frame;
}

// The progress steps fn made (the bar's final position, starting from 0).
inline int ProgressSteps(const std::function<void()>& fn) { return RunCounted(fn).pos; }

// A row of a table of effect calls.
struct NamedEffect {
  const char* name;
  std::function<void(CRkImage&)> run;
};

// ---- Colours

inline Bgr Grey(int v) { return Bgr{v, v, v}; }
const Bgr kBlack{0, 0, 0};
const Bgr kWhite{255, 255, 255};
// A colour none of the coded pictures holds, for records that must show
// which pixels an effect left alone.
const Bgr kMarker{1, 2, 3};

// A distinct colour for every pixel (x, y) with x, y < 13.
inline Bgr CodedColour(int x, int y) { return Bgr{x * 20, y * 20, 7}; }

// ---- Pictures

// Every pixel the same colour, in background and record.
inline std::unique_ptr<CRkImage> Uniform(int width, int height, Bgr c) {
  return testing_support::MakeImage(width, height, [c](int, int) { return c; });
}

inline std::unique_ptr<CRkImage> UniformGrey(int width, int height, int v) { return Uniform(width, height, Grey(v)); }

// A picture one row high whose pixels are the given colours.
inline std::unique_ptr<CRkImage> Row(const std::vector<Bgr>& pixels) {
  return testing_support::MakeImage(static_cast<int>(pixels.size()), 1,
                                    [&](int x, int) { return pixels[static_cast<size_t>(x)]; });
}

// Fills the record with one colour, so that pixels an effect leaves alone
// can be told apart.
inline void FillRecordWith(CRkImage& img, Bgr c) {
  if (!img.recordPixels) img.recordPixels = img.NewLayer();
  for (int y = 0; y < img.height; ++y)
    for (int x = 0; x < img.width; ++x) testing_support::SetPixel(img, img.recordPixels, x, y, c);
}

// The coded colours in the background, kMarker in every record pixel.
inline std::unique_ptr<CRkImage> CodedPicture(int width, int height) {
  auto img = testing_support::MakeImage(width, height, CodedColour);
  FillRecordWith(*img, kMarker);
  return img;
}

// ---- Reading pixels

inline Bgr Rec(const CRkImage& img, int x, int y) { return testing_support::PixelAt(img, img.recordPixels, x, y); }
inline Bgr Back(const CRkImage& img, int x, int y) { return testing_support::PixelAt(img, img.backPixels, x, y); }
// The blue byte of a record pixel: on grey pictures the one byte to look at.
inline int RecBlue(const CRkImage& img, int x, int y) { return Rec(img, x, y).b; }

}  // namespace effects_test

// Readable failures for pixels.
namespace testing_support {
inline void PrintTo(const Bgr& c, std::ostream* os) { *os << "(b " << c.b << ", g " << c.g << ", r " << c.r << ")"; }
}  // namespace testing_support
