/*
 * Replaces the program's global operator new and delete with versions that call malloc and free
 * and keep a count of live bytes and its highest point, sized by malloc_usable_size rather than by
 * the request. While a FailOnOtherThreads object lives, every allocation on a thread other than
 * its creator's throws bad_alloc, apart from requests of exactly the spared size; the nothrow
 * forms return nullptr instead. All counters are atomics, so any thread may allocate.
 */
#include "AllocationProbe.h"

#include <malloc.h>

#include <atomic>
#include <cstdlib>
#include <new>

namespace alloc_probe {
namespace {

std::atomic<long long> g_alive{0};
std::atomic<long long> g_peak{0};
std::atomic<bool> g_failing{false};
std::atomic<std::size_t> g_spared{0};
std::atomic<std::thread::id> g_owner;

void* Allocate(std::size_t n) {
  // The refusal comes before malloc, so a refused request leaves the counters as they were.
  if (g_failing.load() && std::this_thread::get_id() != g_owner && n != g_spared.load()) throw std::bad_alloc();
  // A zero-byte request gets one byte, so a distinct non-null pointer comes back.
  void* p = std::malloc(n == 0 ? 1 : n);
  if (!p) throw std::bad_alloc();
  // fetch_add returns the old total, so the usable size is added again to get the new one.
  const long long now = g_alive.fetch_add(static_cast<long long>(malloc_usable_size(p))) +
                        static_cast<long long>(malloc_usable_size(p));
  long long peak = g_peak.load();
  // Raises the peak only while the new total exceeds it; a failed exchange reloads peak and tests
  // again.
  while (now > peak && !g_peak.compare_exchange_weak(peak, now)) {
  }
  return p;
}

void Release(void* p) noexcept {
  if (!p) return;
  // Subtracts the same usable size that Allocate added, so the live count balances.
  g_alive.fetch_sub(static_cast<long long>(malloc_usable_size(p)));
  std::free(p);
}

}  // namespace

long long Alive() { return g_alive.load(); }
long long Peak() { return g_peak.load(); }
// Sets the peak to the live count, so that Peak() minus Alive() measured here is what later
// allocations add.
void ResetPeak() { g_peak.store(g_alive.load()); }

FailOnOtherThreads::FailOnOtherThreads(std::size_t spared) {
  g_owner = std::this_thread::get_id();
  g_spared.store(spared);
  g_failing.store(true);
}
FailOnOtherThreads::~FailOnOtherThreads() { g_failing.store(false); }

}  // namespace alloc_probe

void* operator new(std::size_t n) { return alloc_probe::Allocate(n); }
void* operator new[](std::size_t n) { return alloc_probe::Allocate(n); }
void operator delete(void* p) noexcept { alloc_probe::Release(p); }
void operator delete[](void* p) noexcept { alloc_probe::Release(p); }
void operator delete(void* p, std::size_t) noexcept { alloc_probe::Release(p); }
void operator delete[](void* p, std::size_t) noexcept { alloc_probe::Release(p); }
void* operator new(std::size_t n, const std::nothrow_t&) noexcept {
  try {
    return alloc_probe::Allocate(n);
  } catch (...) {
    return nullptr;
  }
}
void* operator new[](std::size_t n, const std::nothrow_t&) noexcept {
  try {
    return alloc_probe::Allocate(n);
  } catch (...) {
    return nullptr;
  }
}
void operator delete(void* p, const std::nothrow_t&) noexcept { alloc_probe::Release(p); }
void operator delete[](void* p, const std::nothrow_t&) noexcept { alloc_probe::Release(p); }
