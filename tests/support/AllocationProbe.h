#pragma once
// Watches what operator new hands out in the test programs that link it
// (test_platform, test_image, test_mosaic): the bytes alive and their highest
// point, and, on request, allocations made to fail. (Replaces the global
// operator new and delete of the program; what the C libraries take from
// malloc is seen, or refused, only on request, and never under the
// sanitizers.)
#include <cstddef>
#include <thread>

namespace alloc_probe {

// Bytes alive now, and at their highest since the last ResetPeak().
long long Alive();
long long Peak();
void ResetPeak();

// For its lifetime every allocation on a thread other than the one that
// made it throws std::bad_alloc, but those of exactly `spared` bytes.
class FailOnOtherThreads {
 public:
  explicit FailOnOtherThreads(std::size_t spared);
  ~FailOnOtherThreads();
  FailOnOtherThreads(const FailOnOtherThreads&) = delete;
  FailOnOtherThreads& operator=(const FailOnOtherThreads&) = delete;
};

// For its lifetime the allocation number n (from 0) on the thread that made
// it throws std::bad_alloc; Failed() tells whether it came.
class FailNth {
 public:
  explicit FailNth(long long n);
  ~FailNth();
  bool Failed() const;
  FailNth(const FailNth&) = delete;
  FailNth& operator=(const FailNth&) = delete;
};

// For its lifetime, on any thread, allocations of exactly `bytes` bytes
// succeed `spared` times, then `times` of them throw std::bad_alloc, and the
// later ones succeed again.
class FailSize {
 public:
  FailSize(std::size_t bytes, int spared, int times = 1);
  ~FailSize();
  // How many were refused so far.
  int Refused() const;
  FailSize(const FailSize&) = delete;
  FailSize& operator=(const FailSize&) = delete;
};

// For its lifetime every allocation of more than `bytes` bytes on the thread
// that made it throws std::bad_alloc (0: every allocation), as memory that
// has run short; with kWithCLibraries the C libraries' mallocs of more on
// that thread return null too (not under the sanitizers, which own malloc).
// Refused() counts them.
class FailAbove {
 public:
  enum class Reach { kOperatorNew, kWithCLibraries };
  explicit FailAbove(std::size_t bytes, Reach reach = Reach::kOperatorNew);
  ~FailAbove();
  int Refused() const;
  FailAbove(const FailAbove&) = delete;
  FailAbove& operator=(const FailAbove&) = delete;
};

// For its lifetime, blocks of at least `least` bytes that the C libraries
// (libjpeg, libtiff) take from malloc count too, until they are freed.
// Under the sanitizers, which own malloc, they do not: Possible() is false.
class CountMalloc {
 public:
  explicit CountMalloc(std::size_t least);
  ~CountMalloc();
  static bool Possible();
  CountMalloc(const CountMalloc&) = delete;
  CountMalloc& operator=(const CountMalloc&) = delete;
};

// For its lifetime the C libraries' request number n (from 0; malloc, calloc
// and realloc to a size count alike) on the thread that made it returns null
// with errno ENOMEM, as malloc does when memory is short; Refused() tells
// whether it came. Under the sanitizers nothing is refused: Possible() is
// false.
class FailMalloc {
 public:
  explicit FailMalloc(long long n);
  ~FailMalloc();
  bool Refused() const;
  static bool Possible() { return CountMalloc::Possible(); }
  FailMalloc(const FailMalloc&) = delete;
  FailMalloc& operator=(const FailMalloc&) = delete;
};

// For its lifetime, on any thread, every request of malloc, calloc or
// realloc made by the code of the loaded library whose file name holds
// `library` (as "libjpeg") returns null with errno ENOMEM; Refused() counts
// them. Found() is false when no such library is loaded (linked in
// statically), and under the sanitizers, where nothing is refused.
class FailMallocFrom {
 public:
  explicit FailMallocFrom(const char* library);
  ~FailMallocFrom();
  bool Found() const { return found_; }
  int Refused() const;
  FailMallocFrom(const FailMallocFrom&) = delete;
  FailMallocFrom& operator=(const FailMallocFrom&) = delete;

 private:
  bool found_ = false;
};

// Called by the replaced malloc and free.
void NoteMalloc(void* p) noexcept;
void NoteFree(void* p) noexcept;
// Whether the replaced malloc refuses this request, made from the code at
// `caller` (FailMalloc, FailMallocFrom).
bool RefuseMalloc(const void* caller) noexcept;
// Whether the replaced malloc refuses a request of this size on this thread
// (FailAbove with kWithCLibraries).
bool RefuseMallocAbove(std::size_t bytes) noexcept;

}  // namespace alloc_probe
