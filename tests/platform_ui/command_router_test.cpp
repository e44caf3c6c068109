#include <gtest/gtest.h>

#include <new>
#include <stdexcept>
#include <string>
#include <vector>

#include "platform/ui/CommandRouter.h"
#include "platform/ui/Script.h"
#include "support/AllocationProbe.h"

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

// A command that ends short of memory while memory stays short: the memory
// message still comes (through the script, or on the standard error when no
// box can be made), and nothing escapes the command.
TEST(CommandRouter, TheMemoryMessageComesWhileMemoryStaysShort) {
  using platform::Script;
  static const std::string kMemory = "メモリが不足しています。";
  // Made before memory runs short: copying it takes none.
  static const std::runtime_error kOther("failed");
  struct Case {
    const char* what;
    bool script;  // through the test script, else a real message box
    void (*handler)();
  };
  const Case cases[] = {
      {"script, out of memory", true, [] { throw std::bad_alloc(); }},
      // Its words cannot be put together: memory is what is short.
      {"script, another error", true, [] { throw kOther; }},
      {"message box, out of memory", false, [] { throw std::bad_alloc(); }},
      {"message box, another error", false, [] { throw kOther; }},
  };
  Script& script = Script::Instance();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    CommandRouter router;
    router.On(1, c.handler);
    int told = 0, other = 0;
    // Those that look at the commands after each one take memory too.
    router.AddListener([](int) {});
    script.Activate(c.script);
    script.onMessage = [&](const std::string& text) { ++(text == kMemory ? told : other); };
    testing::internal::CaptureStderr();
    bool ran = false;
    int refused = 0;
    {
      alloc_probe::FailAbove failing(0);
      EXPECT_NO_THROW(ran = router.ExecuteUnchecked(1));
      refused = failing.Refused();
    }
    const std::string standardError = testing::internal::GetCapturedStderr();
    script.onMessage = nullptr;
    script.Activate(true);
    EXPECT_TRUE(ran);
    EXPECT_GT(refused, 0);
    EXPECT_EQ(other, 0);
    if (c.script) {
      EXPECT_EQ(told, 1);
      EXPECT_EQ(standardError, "");
    } else {
      EXPECT_EQ(told, 0);
      EXPECT_NE(standardError.find(kMemory), std::string::npos) << standardError;
    }
  }
}
