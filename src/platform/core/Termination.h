#pragma once
// Whether the program has been asked to end (a termination signal or an
// exit request). Raised from a signal handler too, so that work deep in a
// long loop, with no event handed on, can see it at once.
#include <atomic>

namespace platform {

// Async-signal-safe.
void RequestTermination() noexcept;
bool TerminationRequested() noexcept;
// The flag itself, for work that polls it on other threads.
const std::atomic<bool>& TerminationFlag() noexcept;
// Only for tests that raised it: a real request lasts until the program ends.
void ClearTerminationRequest() noexcept;

}  // namespace platform
