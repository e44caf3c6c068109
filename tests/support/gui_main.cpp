// Entry of the GUI test programs: a real QApplication on the offscreen
// platform, with the test script answering every dialog.
#include <gtest/gtest.h>

#include <QApplication>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "platform/ui/Script.h"

namespace {
// Every test starts with an empty script and must leave no answer unused and
// no dialog unanswered.
class ScriptListener : public testing::EmptyTestEventListener {
  void OnTestStart(const testing::TestInfo&) override {
    platform::Script::Instance().Reset();
    platform::Script::Instance().Activate(true);
  }
  void OnTestEnd(const testing::TestInfo&) override {
    auto& script = platform::Script::Instance();
    for (const auto& f : script.failures()) ADD_FAILURE() << "script: " << f;
    for (const auto& u : script.Unused()) ADD_FAILURE() << "script answer left unused: " << u;
    script.Reset();
  }
};
}  // namespace

int main(int argc, char** argv) {
  setenv("QT_QPA_PLATFORM", "offscreen", 0);
  // Settings in a folder of this program's own: test programs run side by
  // side (one per test under ctest) and must not see each other's profile.
  const char* tmp = std::getenv("TMPDIR");
  std::string config = std::string(tmp && *tmp ? tmp : "/tmp") + "/lumarc-config-XXXXXX";
  const bool ownConfig = mkdtemp(config.data()) != nullptr;
  if (ownConfig) setenv("XDG_CONFIG_HOME", config.c_str(), 1);
  testing::InitGoogleTest(&argc, argv);
  QApplication app(argc, argv);
  testing::UnitTest::GetInstance()->listeners().Append(new ScriptListener);
  const int result = RUN_ALL_TESTS();
  if (ownConfig) {
    std::error_code ec;
    std::filesystem::remove_all(config, ec);
  }
  return result;
}
