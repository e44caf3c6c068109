#include "platform/core/Termination.h"

namespace platform {

namespace {
// Lock-free, so a signal handler may store into it.
std::atomic<bool> g_requested{false};
static_assert(std::atomic<bool>::is_always_lock_free);
}  // namespace

void RequestTermination() noexcept { g_requested.store(true, std::memory_order_relaxed); }
bool TerminationRequested() noexcept { return g_requested.load(std::memory_order_relaxed); }
const std::atomic<bool>& TerminationFlag() noexcept { return g_requested; }
void ClearTerminationRequest() noexcept { g_requested.store(false, std::memory_order_relaxed); }

}  // namespace platform
