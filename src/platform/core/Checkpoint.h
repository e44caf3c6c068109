#pragma once
// What long work on pixels (a decode, a resampling) looks at as it goes,
// row by row: a stop, set from any thread or from a signal handler, that
// ends it; and, when the work runs on the window's thread, what that thread
// does every few milliseconds meanwhile (hand events on), so that the
// window stays served however long the work takes.
//
// The idle work may throw. It runs inside the codecs' C libraries, which an
// exception must not cross: the error is kept, the work ends as on a stop,
// and the caller raises the error once the library has returned.
#include <atomic>
#include <chrono>
#include <exception>
#include <functional>
#include <utility>

namespace platform {

class Checkpoint {
 public:
  using Idle = std::function<void()>;
  static constexpr std::chrono::milliseconds kIdleEvery{5};

  explicit Checkpoint(const std::atomic<bool>* stop = nullptr, Idle idle = nullptr,
                      std::chrono::steady_clock::duration every = kIdleEvery)
      : stop_(stop), idle_(std::move(idle)), every_(every), idled_(std::chrono::steady_clock::now()) {}

  // False once the stop is set (or the idle work failed); otherwise runs
  // the idle work when it is due.
  bool Pass() noexcept {
    if (Stopped()) return false;
    if (!idle_) return true;
    const auto now = std::chrono::steady_clock::now();
    if (now - idled_ < every_) return true;
    try {
      idle_();
    } catch (...) {
      error_ = std::current_exception();
      return false;
    }
    idled_ = std::chrono::steady_clock::now();
    return !Stopped();
  }
  bool Stopped() const noexcept { return error_ || (stop_ && stop_->load(std::memory_order_relaxed)); }
  // What the idle work threw; null when it did not.
  std::exception_ptr IdleError() const noexcept { return error_; }
  // Raises it, if there is one.
  void RethrowIdleError() const {
    if (error_) std::rethrow_exception(error_);
  }

 private:
  const std::atomic<bool>* stop_;
  Idle idle_;
  std::chrono::steady_clock::duration every_;
  std::chrono::steady_clock::time_point idled_;
  std::exception_ptr error_;
};

// Whether work watched by `checkpoint` (none: never) may go on.
inline bool Pass(Checkpoint* checkpoint) noexcept { return !checkpoint || checkpoint->Pass(); }

}  // namespace platform
