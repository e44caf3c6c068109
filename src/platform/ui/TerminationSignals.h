#pragma once
// SIGTERM, SIGHUP and SIGINT as calls on the UI thread. The handler only
// raises the termination flag (platform/core/Termination.h) and writes the
// signal's number into a pipe whose reading end a socket notifier watches,
// so whatever runs when a signal comes is never cut off.
#include <QObject>
#include <functional>

class QSocketNotifier;

namespace platform {

class TerminationSignals : public QObject {
 public:
  // From now until the process ends, none of the three signals ends it at
  // once (one that was ignored when the program started stays ignored); each
  // reaches `onSignal` from the event loop while this object lives.
  explicit TerminationSignals(std::function<void(int)> onSignal, QObject* parent = nullptr);
  // Whether the signals are caught (a pipe could be made).
  bool ok() const { return notifier_ != nullptr; }

 private:
  void ReadPending();

  std::function<void(int)> onSignal_;
  QSocketNotifier* notifier_ = nullptr;
};

}  // namespace platform
