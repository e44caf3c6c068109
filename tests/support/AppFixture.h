#pragma once
// A test fixture that starts the real application (document, frame, views)
// on the offscreen platform, without the single-instance check.
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <memory>

#include "app/LumarcApp.h"
#include "document/LumarcDoc.h"
#include "frame/MainFrame.h"
#include "platform/core/Termination.h"
#include "platform/ui/CommandRouter.h"
#include "platform/ui/Script.h"
#include "support/TestSupport.h"

namespace testing_support {

class AppTest : public ::testing::Test {
 protected:
  void SetUp() override { Start({"lumarc"}); }
  void TearDown() override { Stop(); }

  void Start(const QStringList& arguments) {
    // A request to end raised by an earlier test in this process is over.
    platform::ClearTerminationRequest();
    app_ = std::make_unique<CLumarcApp>();
    CLumarcApp::Options options;
    options.singleInstance = false;
    ASSERT_TRUE(app_->InitInstance(arguments, options));
    QCoreApplication::processEvents();
  }
  void Stop() {
    if (!app_) return;
    if (app_->MainFrame()) app_->MainFrame()->close();
    app_->ExitInstance();
    app_.reset();
  }

  // Runs a command as a menu would: only when its update handler enables it.
  bool Run(int id) {
    const bool ran = platform::CommandRouter::Instance().Execute(id);
    QCoreApplication::processEvents();
    return ran;
  }
  bool Enabled(int id) const { return platform::CommandRouter::Instance().Query(id).enabled; }
  bool Checked(int id) const { return platform::CommandRouter::Instance().Query(id).checked; }

  CLumarcApp& app() { return *app_; }
  ~AppTest() override { Stop(); }
  CLumarcDoc& doc() { return *app_->Document(); }
  CMainFrame& frame() { return *app_->MainFrame(); }

  // Declared first so that it outlives the application's temporary folder.
  ScopedTmpDir tmp_;
  std::unique_ptr<CLumarcApp> app_;
};

}  // namespace testing_support
