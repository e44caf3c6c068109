// Entry of the GUI test programs: a real QApplication on the offscreen
// platform, with the test script answering every dialog.
#include <gtest/gtest.h>

#include <QApplication>
#include <cstdlib>

#include "platform/ui/Script.h"
#include "support/TestSupport.h"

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
  // ctest runs test programs side by side: each keeps its profile in a
  // folder of its own, so that tests storing the same key cannot change each
  // other's values.
  testing_support::ScratchDir profile;
  setenv("XDG_CONFIG_HOME", profile.path().c_str(), 1);
  testing::InitGoogleTest(&argc, argv);
  QApplication app(argc, argv);
  testing::UnitTest::GetInstance()->listeners().Append(new ScriptListener);
  return RUN_ALL_TESTS();
}
