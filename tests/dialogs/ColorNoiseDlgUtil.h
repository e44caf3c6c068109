#pragma once
// Helpers of the colour, noise and shake dialog tests: a dialog run under
// the script with a look at the open dialog, and a colour dialog cancelled
// as a person would (the script itself answers colour dialogs only with a
// colour).
#include <gtest/gtest.h>

#include <QApplication>
#include <QColorDialog>
#include <QTimer>
#include <cstdlib>
#include <functional>

#include "dialogs/PreviewDialog.h"
#include "image/RkImage.h"
#include "platform/ui/CommonDialogs.h"
#include "platform/ui/Script.h"
#include "support/TestSupport.h"

namespace dialog_test {

// Runs `dlg` over `image` under the script; `inspect` looks at the open
// dialog; then OK, or Cancel. The dialog's result.
template <typename Dlg>
int RunOver(Dlg& dlg, CRkImage& image, std::function<void(Dlg&)> inspect, bool cancel = false) {
  platform::ModalAnswer answer;
  answer.cancel = cancel;
  answer.inspect = [&](platform::Dialog& d) { inspect(static_cast<Dlg&>(d)); };
  platform::Script::Instance().QueueModal(answer);
  dlg.SetSource(&image);
  return dlg.DoModal();
}

// Runs `action` with the script set aside, cancelling the colour dialog it
// opens.
inline void WithColorDialogCancelled(const std::function<void()>& action) {
  auto& script = platform::Script::Instance();
  script.Activate(false);
  bool seen = false;
  QTimer poll;
  QObject::connect(&poll, &QTimer::timeout, [&] {
    if (auto* colors = qobject_cast<QColorDialog*>(QApplication::activeModalWidget())) {
      seen = true;
      colors->reject();
    }
  });
  poll.start(5);
  action();
  poll.stop();
  script.Activate(true);
  if (!seen) ADD_FAILURE() << "no colour dialog was shown";
}

}  // namespace dialog_test
