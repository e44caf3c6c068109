/*
 * Replaces global operator new and delete and, outside sanitizer builds, malloc, calloc, realloc
 * and free, to count live bytes and their peak and to make chosen allocations fail. All state
 * lives in process-wide atomics set by guard objects: each constructor arms a mode and its
 * destructor disarms it, so a second guard of one kind overwrites the first's settings and either
 * destructor ends both. operator new goes through Allocate, which applies the failure modes and
 * then takes memory straight from libc, bypassing the replaced malloc. The C entry points ask
 * RefuseMalloc and RefuseMallocAbove first, then note blocks at or above the CountMalloc size in a
 * set so that free can subtract them.
 */
#include "AllocationProbe.h"

#include <link.h>
#include <malloc.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <mutex>
#include <new>
#include <unordered_set>

// The sanitizers own malloc: there it is not replaced.
#if !defined(__SANITIZE_ADDRESS__) && !defined(__SANITIZE_THREAD__)
#define LUMARC_PROBE_MALLOC 1
extern "C" {
// glibc's own allocator entry points, declared here so the replacements reach the real allocator
// without calling themselves.
void* __libc_malloc(std::size_t);
void* __libc_calloc(std::size_t, std::size_t);
void* __libc_realloc(void*, std::size_t);
void __libc_free(void*);
}
#endif

namespace alloc_probe {
namespace {

#ifdef LUMARC_PROBE_MALLOC
// operator new takes its memory past the replaced malloc, which counts only
// what the C libraries take.
void* RawMalloc(std::size_t n) { return __libc_malloc(n); }
void RawFree(void* p) { __libc_free(p); }
#else
void* RawMalloc(std::size_t n) { return std::malloc(n); }
void RawFree(void* p) { std::free(p); }
#endif

// Live bytes are counted by usable block size, which can exceed the size asked for.
std::atomic<long long> g_alive{0};
std::atomic<long long> g_peak{0};
std::atomic<bool> g_failing{false};
// A request of exactly this size still goes through on other threads while FailOnOtherThreads is
// active.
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
std::atomic<int> g_sizeTimes{0};
std::atomic<int> g_sizeRefused{0};
// FailAbove.
std::atomic<bool> g_above{false};
std::atomic<std::thread::id> g_aboveOwner;
std::atomic<std::size_t> g_aboveBytes{0};
std::atomic<bool> g_aboveCToo{false};
std::atomic<int> g_aboveRefused{0};

// compare_exchange_weak reloads peak when it fails, so the loop ends once the stored peak is at
// least now; concurrent callers can only raise it.
void Count(long long bytes) {
  const long long now = g_alive.fetch_add(bytes) + bytes;
  long long peak = g_peak.load();
  while (now > peak && !g_peak.compare_exchange_weak(peak, now)) {
  }
}

void* Allocate(std::size_t n) {
  if (g_failing.load() && std::this_thread::get_id() != g_owner && n != g_spared.load()) throw std::bad_alloc();
  // fetch_sub returns the old value: with n=2 the owner's first two requests pass and the third
  // fails; the count then goes negative, so only one request ever fails.
  if (g_nth.load() && std::this_thread::get_id() == g_nthOwner.load() && g_nthLeft.fetch_sub(1) == 0) {
    g_nthFailed = true;
    throw std::bad_alloc();
  }
  // Example with spared=1, times=2: the first matching request passes, the next two are refused,
  // later ones pass; g_sizeRefused keeps growing past times, which is why Refused() clamps it.
  if (g_size.load() != 0 && n == g_size.load() && g_sizeSpared.fetch_sub(1) <= 0 &&
      g_sizeRefused.fetch_add(1) < g_sizeTimes.load())
    throw std::bad_alloc();
  if (g_above.load() && n > g_aboveBytes.load() && std::this_thread::get_id() == g_aboveOwner.load()) {
    ++g_aboveRefused;
    throw std::bad_alloc();
  }
  // Size 0 becomes 1 so each such new still returns its own non-null block.
  void* p = RawMalloc(n == 0 ? 1 : n);
  if (!p) throw std::bad_alloc();
  // Release subtracts the same usable size, so every allocation and release pair balances.
  Count(static_cast<long long>(malloc_usable_size(p)));
  return p;
}

void Release(void* p) noexcept {
  if (!p) return;
  g_alive.fetch_sub(static_cast<long long>(malloc_usable_size(p)));
  RawFree(p);
}

// FailMalloc: the countdown of the C libraries' requests on its owner's
// thread, and whether the one was refused.
std::atomic<bool> g_mallocFailing{false};
std::atomic<std::thread::id> g_mallocOwner;
std::atomic<long long> g_mallocLeft{0};
std::atomic<bool> g_mallocRefused{false};

// CountMalloc: the least block counted (0: none), and the blocks counted,
// which stay counted until freed.
std::atomic<std::size_t> g_mallocLeast{0};
std::atomic<long long> g_mallocCounted{0};
std::mutex g_mallocMutex;
std::unordered_set<void*>* g_mallocBlocks = nullptr;

}  // namespace

// The set's insert allocates through operator new, not malloc, so it never re-enters here; a
// refused insert leaves the block uncounted.
void NoteMalloc(void* p) noexcept {
  const std::size_t least = g_mallocLeast.load(std::memory_order_relaxed);
  if (!p || least == 0) return;
  const std::size_t size = malloc_usable_size(p);
  if (size < least) return;
  std::lock_guard lock(g_mallocMutex);
  try {
    g_mallocBlocks->insert(p);
  } catch (...) {
    return;
  }
  ++g_mallocCounted;
  Count(static_cast<long long>(size));
}

void NoteFree(void* p) noexcept {
  // Skips the lock while nothing is counted; only blocks found in the set are subtracted, and
  // blocks counted earlier stay counted after CountMalloc ends.
  if (!p || g_mallocCounted.load(std::memory_order_relaxed) == 0) return;
  std::lock_guard lock(g_mallocMutex);
  if (!g_mallocBlocks || g_mallocBlocks->erase(p) == 0) return;
  --g_mallocCounted;
  g_alive.fetch_sub(static_cast<long long>(malloc_usable_size(p)));
}

// FailMallocFrom: the addresses the library's code is loaded at.
std::atomic<std::uintptr_t> g_fromLow{0};
std::atomic<std::uintptr_t> g_fromHigh{0};
std::atomic<int> g_fromRefused{0};

// caller is malloc's return address; one inside the library's loaded range is refused on any
// thread, every time. Unarmed, both bounds are 0 and the range is empty.
bool RefuseMalloc(const void* caller) noexcept {
  const auto at = reinterpret_cast<std::uintptr_t>(caller);
  if (at >= g_fromLow.load(std::memory_order_relaxed) && at < g_fromHigh.load(std::memory_order_relaxed)) {
    ++g_fromRefused;
    return true;
  }
  if (!g_mallocFailing.load(std::memory_order_relaxed) || std::this_thread::get_id() != g_mallocOwner.load())
    return false;
  // Same countdown as FailNth: with n=0 the owner's first C request is refused.
  if (g_mallocLeft.fetch_sub(1) != 0) return false;
  g_mallocRefused = true;
  return true;
}

bool RefuseMallocAbove(std::size_t bytes) noexcept {
  if (!g_above.load(std::memory_order_relaxed) || !g_aboveCToo.load(std::memory_order_relaxed) ||
      bytes <= g_aboveBytes.load() || std::this_thread::get_id() != g_aboveOwner.load())
    return false;
  ++g_aboveRefused;
  return true;
}

long long Alive() { return g_alive.load(); }
long long Peak() { return g_peak.load(); }
// Sets the peak to what is alive now, so Peak() minus Alive() later measures growth from this
// point.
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

FailSize::FailSize(std::size_t bytes, int spared, int times) {
  g_sizeSpared = spared;
  g_sizeTimes = times;
  g_sizeRefused = 0;
  g_size = bytes;
}
FailSize::~FailSize() { g_size = 0; }
int FailSize::Refused() const { return std::min(g_sizeRefused.load(), g_sizeTimes.load()); }

CountMalloc::CountMalloc(std::size_t least) {
#ifdef LUMARC_PROBE_MALLOC
  {
    std::lock_guard lock(g_mallocMutex);
    // The set is made once and never freed.
    if (!g_mallocBlocks) {
      g_mallocBlocks = new std::unordered_set<void*>;
      // Room for what a few decodes hold: the count of what is alive does
      // not then grow for its own bookkeeping.
      g_mallocBlocks->reserve(4096);
    }
  }
  // Armed only after the set exists, because NoteMalloc inserts into it with no null check once
  // this is nonzero.
  g_mallocLeast = least;
#else
  (void)least;
#endif
}
CountMalloc::~CountMalloc() { g_mallocLeast = 0; }
FailMalloc::FailMalloc(long long n) {
  g_mallocOwner = std::this_thread::get_id();
  g_mallocLeft = n;
  g_mallocRefused = false;
  g_mallocFailing = true;
}
FailMalloc::~FailMalloc() { g_mallocFailing = false; }
bool FailMalloc::Refused() const { return g_mallocRefused.load(); }

FailAbove::FailAbove(std::size_t bytes, Reach reach) {
  g_aboveOwner = std::this_thread::get_id();
  g_aboveBytes = bytes;
  g_aboveCToo = reach == Reach::kWithCLibraries;
  g_aboveRefused = 0;
  g_above = true;
}
FailAbove::~FailAbove() { g_above = false; }
int FailAbove::Refused() const { return g_aboveRefused.load(); }

namespace {
struct Span {
  const char* library;
  std::uintptr_t low = 0, high = 0;
};
}  // namespace

FailMallocFrom::FailMallocFrom(const char* library) {
#ifdef LUMARC_PROBE_MALLOC
  Span span{library};
  // The callback returns 1 at the first object whose name contains the given text, ending the
  // walk; the lowest start and highest end of its PT_LOAD segments bound the range.
  dl_iterate_phdr(
      [](dl_phdr_info* info, std::size_t, void* data) {
        auto* span = static_cast<Span*>(data);
        if (!info->dlpi_name || !std::strstr(info->dlpi_name, span->library)) return 0;
        for (int i = 0; i < info->dlpi_phnum; ++i) {
          const ElfW(Phdr)& segment = info->dlpi_phdr[i];
          if (segment.p_type != PT_LOAD) continue;
          const std::uintptr_t start = info->dlpi_addr + segment.p_vaddr;
          if (span->low == 0 || start < span->low) span->low = start;
          span->high = std::max<std::uintptr_t>(span->high, start + segment.p_memsz);
        }
        return 1;
      },
      &span);
  // With no match both bounds stay 0, so no caller is ever refused by this guard.
  found_ = span.low != 0;
  g_fromRefused = 0;
  g_fromHigh = span.high;
  g_fromLow = span.low;
#else
  (void)library;
#endif
}
FailMallocFrom::~FailMallocFrom() {
  g_fromLow = 0;
  g_fromHigh = 0;
}
int FailMallocFrom::Refused() const { return g_fromRefused.load(); }

bool CountMalloc::Possible() {
#ifdef LUMARC_PROBE_MALLOC
  return true;
#else
  return false;
#endif
}

}  // namespace alloc_probe

// Every form goes through Allocate and Release; the sized deletes ignore the size, since Release
// reads the usable size from the block.
void* operator new(std::size_t n) { return alloc_probe::Allocate(n); }
void* operator new[](std::size_t n) { return alloc_probe::Allocate(n); }
void operator delete(void* p) noexcept { alloc_probe::Release(p); }
void operator delete[](void* p) noexcept { alloc_probe::Release(p); }
void operator delete(void* p, std::size_t) noexcept { alloc_probe::Release(p); }
void operator delete[](void* p, std::size_t) noexcept { alloc_probe::Release(p); }
// The nothrow forms turn any refusal from the failure modes into a null result.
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

#ifdef LUMARC_PROBE_MALLOC
// What the C libraries take from malloc, seen while a CountMalloc lives,
// refused as a FailMalloc asks.
extern "C" {
void* malloc(std::size_t n) {
  if (alloc_probe::RefuseMalloc(__builtin_return_address(0)) || alloc_probe::RefuseMallocAbove(n)) {
    // errno is set as the C allocator sets it on failure.
    errno = ENOMEM;
    return nullptr;
  }
  void* p = __libc_malloc(n);
  alloc_probe::NoteMalloc(p);
  return p;
}
void* calloc(std::size_t count, std::size_t n) {
  // Saturates when count*n would wrap: count=2 with n=SIZE_MAX/2+1 gives SIZE_MAX, so the size
  // limit sees a huge request.
  const std::size_t bytes = n != 0 && count > SIZE_MAX / n ? SIZE_MAX : count * n;
  if (alloc_probe::RefuseMalloc(__builtin_return_address(0)) || alloc_probe::RefuseMallocAbove(bytes)) {
    errno = ENOMEM;
    return nullptr;
  }
  void* p = __libc_calloc(count, n);
  alloc_probe::NoteMalloc(p);
  return p;
}
void* realloc(void* p, std::size_t n) {
  // A refused request leaves the block as it was.
  if (n != 0 && (alloc_probe::RefuseMalloc(__builtin_return_address(0)) || alloc_probe::RefuseMallocAbove(n))) {
    errno = ENOMEM;
    return nullptr;
  }
  // The old block is uncounted first, as realloc may move or free it.
  alloc_probe::NoteFree(p);
  void* q = __libc_realloc(p, n);
  // A refused growth leaves the block as it was.
  alloc_probe::NoteMalloc(q ? q : (n ? p : nullptr));
  return q;
}
void free(void* p) {
  alloc_probe::NoteFree(p);
  __libc_free(p);
}
}
#endif
