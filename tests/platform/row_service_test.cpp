/*
 * Checks a RowService against a HeadlessFrame installed through ScopedFrame: by the time a row
 * object is gone, its variant has advanced progress, pumped events, disabled the frame and taken
 * the wait cursor in its own combination, and the bar is shown only in the full variant.
 */
#include <gtest/gtest.h>

#include "platform/core/RowService.h"

using platform::HeadlessFrame;
using platform::RowService;
using platform::RowVariant;
using platform::ScopedFrame;

TEST(RowService, VariantsPerformTheirSteps) {
  struct Case {
    RowVariant variant;
    int progress;
    int pumps;
    int disables;
    int waits;
    bool shows;
  };
  const Case cases[] = {
      {RowVariant::kFull, 1, 1, 1, 1, true},
      {RowVariant::kProgressAndEvents, 1, 1, 0, 0, false},
      {RowVariant::kEventsOnly, 0, 1, 0, 0, false},
      {RowVariant::kEventsFrameCursor, 0, 1, 1, 1, false},
      {RowVariant::kProgressOnly, 1, 0, 0, 0, false},
  };
  for (const Case& c : cases) {
    HeadlessFrame frame;
    ScopedFrame scope(&frame);
    { RowService row(c.variant); }
    EXPECT_EQ(frame.pos, c.progress);
    EXPECT_EQ(frame.pumpCalls, c.pumps);
    EXPECT_EQ(frame.disableCalls, c.disables);
    EXPECT_EQ(frame.waitCalls, c.waits);
    EXPECT_EQ(frame.waitDepth, 0) << "wait cursor balanced per row";
    EXPECT_EQ(frame.visible, c.shows);
  }
}

TEST(RowService, ShowsTheBarOnlyWhenHidden) {
  HeadlessFrame frame;
  ScopedFrame scope(&frame);
  // Only the first of three rows finds the bar hidden and begins it; each of them advances the
  // position by one.
  for (int i = 0; i < 3; ++i) RowService row;
  EXPECT_EQ(frame.beginProgressCalls, 1);
  EXPECT_EQ(frame.pos, 3);
}
