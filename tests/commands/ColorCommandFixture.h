#pragma once
// The fixture of the colour, noise, rotation and background-keeping command
// tests: the real application, a picture made current, commands run through
// the router with their dialogs answered by the script.
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QProgressBar>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "dialogs/ColorNoiseDlgUtil.h"
#include "frame/LumarcView.h"
#include "image/RkImage.h"
#include "platform/ui/Script.h"
#include "support/AppFixture.h"

namespace command_test {

using Sets = std::vector<std::pair<int, std::string>>;

class ColorCommandTest : public testing_support::AppTest {
 protected:
  void SetUp() override {
    AppTest::SetUp();
  }
  void SetPicture(std::unique_ptr<CRkImage> image) { CLumarcDoc::ResetImage(doc().m_pImage, image.release()); }
  CRkImage& image() { return *doc().m_pImage; }
  std::vector<BYTE> Record() { return testing_support::LayerBytes(image(), image().recordPixels); }

  // Runs a command whose dialog takes `sets` and OK.
  void RunWith(int id, const Sets& sets) {
    for (const auto& [control, value] : sets) platform::Script::Instance().QueueSet(control, value);
    if (sets.empty()) platform::Script::Instance().QueueModal({});
    ASSERT_TRUE(Run(id)) << id;
  }
  // Runs a command whose dialog is looked at (and changed) by `inspect`.
  void RunInspecting(int id, std::function<void(platform::Dialog&)> inspect) {
    platform::ModalAnswer answer;
    answer.inspect = std::move(inspect);
    platform::Script::Instance().QueueModal(answer);
    ASSERT_TRUE(Run(id)) << id;
  }
  QProgressBar* bar() { return frame().BottomBar()->findChild<QProgressBar*>(); }
  std::vector<std::string> ListLines() {
    std::vector<std::string> lines;
    for (int i = 0; i < frame().GetListCount(); ++i) lines.push_back(frame().GetListItemText(i));
    return lines;
  }
};

// The record of `made` after `effect` runs on it as a history step runs
// it: the record copied into the background, the effect, the background
// freed.
inline std::vector<BYTE> Direct(std::unique_ptr<CRkImage> made, const std::function<void(CRkImage&)>& effect) {
  made->CopyRecordToBackground();
  effect(*made);
  made->FreeBackground();
  return testing_support::LayerBytes(*made, made->recordPixels);
}

}  // namespace command_test
