#pragma once
// Memory kept from one use to the next and grown when a use needs more: a
// worker that decodes picture after picture touches no fresh page once the
// largest has passed. Its content is whatever the last use left.
#include <sys/mman.h>

#include <cstddef>
#include <cstdint>
#include <memory>

#include "platform/core/Types.h"

namespace platform {

// Asks for huge pages under a large buffer about to be filled at once: a
// fraction of the page faults (only a hint, for the whole huge pages inside
// the buffer).
inline void AdviseHugePages(BYTE* data, std::size_t bytes) {
  constexpr std::uintptr_t kHugePage = std::uintptr_t{2} << 20;
  const auto begin = reinterpret_cast<std::uintptr_t>(data);
  const std::uintptr_t first = (begin + kHugePage - 1) & ~(kHugePage - 1);
  const std::uintptr_t last = (begin + bytes) & ~(kHugePage - 1);
  if (first < last) ::madvise(reinterpret_cast<void*>(first), last - first, MADV_HUGEPAGE);
}

class ScratchMemory {
 public:
  // At least `bytes` bytes (one at least). Memory too small is freed before
  // more is taken, so the two are never held together; on a failure
  // (std::bad_alloc) nothing is held.
  BYTE* Reserve(std::size_t bytes) {
    if (bytes == 0) bytes = 1;
    if (bytes > capacity_) {
      data_.reset();
      capacity_ = 0;
      data_.reset(new BYTE[bytes]);
      capacity_ = bytes;
      AdviseHugePages(data_.get(), bytes);
    }
    return data_.get();
  }
  BYTE* Data() { return data_.get(); }
  const BYTE* Data() const { return data_.get(); }
  std::size_t Capacity() const { return capacity_; }
  void Release() {
    data_.reset();
    capacity_ = 0;
  }

 private:
  std::unique_ptr<BYTE[]> data_;
  std::size_t capacity_ = 0;
};

}  // namespace platform
