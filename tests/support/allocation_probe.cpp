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
// FailNth: the countdown on its owner's thread, and whether it came.
std::atomic<bool> g_nth{false};
std::atomic<std::thread::id> g_nthOwner;
std::atomic<long long> g_nthLeft{0};
std::atomic<bool> g_nthFailed{false};
// FailSize.
std::atomic<std::size_t> g_size{0};
std::atomic<int> g_sizeSpared{0};
std::atomic<int> g_sizeRefused{0};

void* Allocate(std::size_t n) {
  if (g_failing.load() && std::this_thread::get_id() != g_owner && n != g_spared.load()) throw std::bad_alloc();
  if (g_nth.load() && std::this_thread::get_id() == g_nthOwner.load() && g_nthLeft.fetch_sub(1) == 0) {
    g_nthFailed = true;
    throw std::bad_alloc();
  }
  if (g_size.load() != 0 && n == g_size.load() && g_sizeSpared.fetch_sub(1) == 0) {
    ++g_sizeRefused;
    throw std::bad_alloc();
  }
  void* p = std::malloc(n == 0 ? 1 : n);
  if (!p) throw std::bad_alloc();
  const long long now = g_alive.fetch_add(static_cast<long long>(malloc_usable_size(p))) +
                        static_cast<long long>(malloc_usable_size(p));
  long long peak = g_peak.load();
  while (now > peak && !g_peak.compare_exchange_weak(peak, now)) {
  }
  return p;
}

void Release(void* p) noexcept {
  if (!p) return;
  g_alive.fetch_sub(static_cast<long long>(malloc_usable_size(p)));
  std::free(p);
}

}  // namespace

long long Alive() { return g_alive.load(); }
long long Peak() { return g_peak.load(); }
void ResetPeak() { g_peak.store(g_alive.load()); }

FailOnOtherThreads::FailOnOtherThreads(std::size_t spared) {
  g_owner = std::this_thread::get_id();
  g_spared.store(spared);
  g_failing.store(true);
}
FailOnOtherThreads::~FailOnOtherThreads() { g_failing.store(false); }

FailNth::FailNth(long long n) {
  g_nthOwner = std::this_thread::get_id();
  g_nthLeft = n;
  g_nthFailed = false;
  g_nth = true;
}
FailNth::~FailNth() { g_nth = false; }
bool FailNth::Failed() const { return g_nthFailed.load(); }

FailSize::FailSize(std::size_t bytes, int spared) {
  g_sizeSpared = spared;
  g_sizeRefused = 0;
  g_size = bytes;
}
FailSize::~FailSize() { g_size = 0; }
int FailSize::Refused() const { return g_sizeRefused.load(); }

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
