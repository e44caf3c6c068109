#include "platform/ui/TerminationSignals.h"

#include <fcntl.h>
#include <unistd.h>

#include <QSocketNotifier>
#include <cerrno>
#include <csignal>

#include "platform/core/Termination.h"

namespace platform {

namespace {

// Written by the handler, read by the notifier; open until the process ends,
// so that a signal during the program's own ending finds it still there.
int g_pipe[2] = {-1, -1};

void OnSignal(int signal) {
  const int saved = errno;
  // Seen at once by work that hands no events on (a sheet being encoded).
  RequestTermination();
  const auto byte = static_cast<unsigned char>(signal);
  // A full pipe already holds requests enough: this one may go.
  [[maybe_unused]] const ssize_t written = write(g_pipe[1], &byte, 1);
  errno = saved;
}

bool InstallHandlers() {
  static const bool installed = [] {
    if (pipe2(g_pipe, O_CLOEXEC | O_NONBLOCK) != 0) return false;
    for (int signal : {SIGTERM, SIGHUP, SIGINT}) {
      struct sigaction previous {};
      sigaction(signal, nullptr, &previous);
      // Ignored from the start (nohup, a background job): it stays so.
      if (previous.sa_handler == SIG_IGN) continue;
      struct sigaction action {};
      action.sa_handler = OnSignal;
      sigemptyset(&action.sa_mask);
      // An interrupted read or write of a file goes on.
      action.sa_flags = SA_RESTART;
      sigaction(signal, &action, nullptr);
    }
    return true;
  }();
  return installed;
}

}  // namespace

TerminationSignals::TerminationSignals(std::function<void(int)> onSignal, QObject* parent)
    : QObject(parent), onSignal_(std::move(onSignal)) {
  if (!InstallHandlers()) return;
  notifier_ = new QSocketNotifier(g_pipe[0], QSocketNotifier::Read, this);
  connect(notifier_, &QSocketNotifier::activated, this, [this] { ReadPending(); });
}

void TerminationSignals::ReadPending() {
  unsigned char bytes[16];
  for (;;) {
    const ssize_t n = read(g_pipe[0], bytes, sizeof bytes);
    if (n <= 0) break;
    for (ssize_t i = 0; i < n; ++i)
      if (onSignal_) onSignal_(bytes[i]);
  }
}

}  // namespace platform
