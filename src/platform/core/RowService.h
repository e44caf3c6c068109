#pragma once
// The row service: what a long image operation does once per row (or column,
// or band) of work, so that the progress bar moves, the window system stays
// served and the frame stays disabled under the wait cursor.
//
// Construct one at the start of each row's work; the destructor ends the row.
//   for (int r = 0; r < height; ++r) { RowService row; ...pixel work... }
// Effects that work a band of several rows at a time move the bar by the
// band's thickness: RowService row(RowVariant::kFull, band). On a worker
// thread (under DeferredRows) it only counts the progress steps.
#include <climits>

#include "platform/core/FrameServices.h"

namespace platform {

enum class RowVariant {
  kFull,               // progress, events, frame, cursor, show the bar
  kProgressAndEvents,  // progress, events
  kEventsOnly,         // events
  kEventsFrameCursor,  // events, frame, cursor
  kProgressOnly,       // progress
};

class RowService {
 public:
  explicit RowService(RowVariant variant = RowVariant::kFull, long long steps = 1) : variant_(variant) {
    const bool progress = variant == RowVariant::kFull || variant == RowVariant::kProgressAndEvents ||
                          variant == RowVariant::kProgressOnly;
    if (DeferredRows* deferred = ThreadDeferredRows()) {
      variant_ = RowVariant::kProgressOnly;  // no cursor to end
      if (progress) deferred->steps += steps;
      return;
    }
    FrameServices& f = Frame();
    if (progress) {
      // Saturates rather than overflows on absurd band widths.
      const long long next = static_cast<long long>(f.GetProgressPos()) + steps;
      f.SetProgressPos(next > INT_MAX ? INT_MAX : (next < INT_MIN ? INT_MIN : static_cast<int>(next)));
    }
    if (variant != RowVariant::kProgressOnly) f.PumpEvents();
    if (HasCursor()) {
      f.DisableFrame();
      f.BeginWaitCursor();
    }
    if (variant == RowVariant::kFull && !f.IsProgressVisible()) f.BeginProgress();
  }
  ~RowService() {
    if (HasCursor()) Frame().EndWaitCursor();
  }
  RowService(const RowService&) = delete;
  RowService& operator=(const RowService&) = delete;

 private:
  bool HasCursor() const {
    return variant_ == RowVariant::kFull || variant_ == RowVariant::kEventsFrameCursor;
  }
  RowVariant variant_;
};

}  // namespace platform
