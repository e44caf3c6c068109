#pragma once
// Watches what operator new hands out in this test program: the bytes alive
// and their highest point, and, on request, allocations on other threads
// than the test's made to fail. (Replaces the global operator new and
// delete of the program; libjpeg's own malloc is not seen.)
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

}  // namespace alloc_probe
