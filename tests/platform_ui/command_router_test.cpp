#include <gtest/gtest.h>

#include <stdexcept>
#include <vector>

#include "platform/ui/CommandRouter.h"

using platform::CCmdUI;
using platform::CommandRouter;

TEST(CommandRouter, CommandsWithoutHandlerStayDisabled) {
  CommandRouter router;
  EXPECT_FALSE(router.Query(57643).enabled);
  EXPECT_FALSE(router.Execute(57643));
}

TEST(CommandRouter, UpdateHandlerDecidesEnabledAndChecked) {
  CommandRouter router;
  int runs = 0;
  bool allow = false;
  router.On(100, [&] { ++runs; });
  router.OnUpdate(100, [&](CCmdUI& ui) {
    ui.Enable(allow);
    ui.SetCheck(allow ? 1 : 0);
  });
  EXPECT_FALSE(router.Query(100).enabled);
  EXPECT_FALSE(router.Execute(100));
  EXPECT_EQ(runs, 0);
  allow = true;
  EXPECT_TRUE(router.Query(100).checked);
  EXPECT_TRUE(router.Execute(100));
  EXPECT_EQ(runs, 1);
}

TEST(CommandRouter, RangesAndListeners) {
  CommandRouter router;
  std::vector<int> ran, heard;
  router.OnRange(10, 12, [&](int id) { ran.push_back(id); });
  router.AddListener([&](int id) { heard.push_back(id); });
  router.Execute(11);
  router.Execute(12);
  router.Execute(13);
  EXPECT_EQ(ran, (std::vector<int>{11, 12}));
  EXPECT_EQ(heard, ran);
}

TEST(CommandRouter, RunningWhileAHandlerRunsHoweverItEnds) {
  CommandRouter router;
  std::vector<bool> seen;
  router.On(1, [&] {
    seen.push_back(router.Running());
    router.ExecuteUnchecked(2);  // a command inside a command
    seen.push_back(router.Running());
  });
  router.On(2, [&] { seen.push_back(router.Running()); });
  router.On(3, [] { throw std::runtime_error("failed"); });
  EXPECT_FALSE(router.Running());
  router.Execute(1);
  EXPECT_EQ(seen, (std::vector<bool>{true, true, true}));
  EXPECT_FALSE(router.Running());
  router.Execute(3);  // ends with its message
  EXPECT_FALSE(router.Running());
}
