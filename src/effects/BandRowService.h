#pragma once
// The full row service for effects that work a band of several lines at a
// time and move the progress bar by the band's thickness instead of by one.
// Construct one at the start of each band's work; the destructor ends it.
#include <climits>

#include "platform/core/FrameServices.h"

namespace effects {

class BandRowService {
 public:
  explicit BandRowService(int lines) {
    platform::FrameServices& f = platform::Frame();
    // Saturate rather than overflow on absurd band widths.
    const long long next = static_cast<long long>(f.GetProgressPos()) + lines;
    f.SetProgressPos(next > INT_MAX ? INT_MAX : (next < INT_MIN ? INT_MIN : static_cast<int>(next)));
    f.PumpEvents();
    f.DisableFrame();
    f.BeginWaitCursor();
    if (!f.IsProgressVisible()) f.BeginProgress();
  }
  ~BandRowService() { platform::Frame().EndWaitCursor(); }
  BandRowService(const BandRowService&) = delete;
  BandRowService& operator=(const BandRowService&) = delete;
};

}  // namespace effects
