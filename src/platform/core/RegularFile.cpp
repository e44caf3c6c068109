#include "platform/core/RegularFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>

#include "platform/core/Checkpoint.h"
#include "platform/core/ScratchMemory.h"

namespace platform {
namespace {

// An open descriptor of the regular file at path and its status, or -1.
// Devices are not even opened (opening some has effects of its own); the
// non-blocking open and fstat cover a file swapped in between.
int OpenRegular(const std::string& path, struct stat& st) {
  if (::stat(path.c_str(), &st) != 0 || !S_ISREG(st.st_mode)) return -1;
  const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
  if (fd < 0) return -1;
  if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
    ::close(fd);
    return -1;
  }
  return fd;
}

// Reads up to `size` bytes into data; what came, or -1 on a read error.
long long ReadUpTo(int fd, unsigned char* data, std::size_t size) {
  std::size_t got = 0;
  while (got < size) {
    const ssize_t n = ::read(fd, data + got, size - got);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) return -1;
    if (n == 0) break;
    got += static_cast<std::size_t>(n);
  }
  return static_cast<long long>(got);
}

// The same into a vector, shrunk to what came; false on a read error.
bool ReadUpTo(int fd, std::vector<unsigned char>& data) {
  const long long got = ReadUpTo(fd, data.data(), data.size());
  if (got < 0) return false;
  data.resize(static_cast<std::size_t>(got));
  return true;
}

}  // namespace

bool ReadFileStart(const std::string& path, std::size_t maxBytes, std::vector<unsigned char>& out) {
  struct stat st {};
  const int fd = OpenRegular(path, st);
  if (fd < 0) return false;
  std::vector<unsigned char> data(maxBytes);
  const bool ok = ReadUpTo(fd, data);
  ::close(fd);
  if (ok) out = std::move(data);
  return ok;
}

bool ReadWholeFile(const std::string& path, std::vector<unsigned char>& out) {
  // Plain POSIX calls: tiles are read by the thousand.
  struct stat st {};
  const int fd = OpenRegular(path, st);
  if (fd < 0) return false;
  const std::size_t size = static_cast<std::size_t>(st.st_size);
  std::vector<unsigned char> data(size);
  const bool ok = size > 0 && ReadUpTo(fd, data) && data.size() == size;
  ::close(fd);
  if (ok) out = std::move(data);
  return ok;
}

bool ReadWholeFile(const std::string& path, ScratchMemory& into, std::size_t& size,
                   const std::function<bool(std::size_t)>& admit, Checkpoint* checkpoint) {
  // A file on a slow disk may take a while: it is read a block at a time.
  constexpr std::size_t kBlock = std::size_t{4} << 20;
  struct stat st {};
  const int fd = OpenRegular(path, st);
  if (fd < 0) return false;
  size = static_cast<std::size_t>(st.st_size);
  bool ok = size > 0 && (!admit || admit(size));
  try {
    BYTE* data = ok ? into.Reserve(size) : nullptr;
    for (std::size_t at = 0; ok && at < size; at += kBlock) {
      const std::size_t n = std::min(kBlock, size - at);
      ok = Pass(checkpoint) && ReadUpTo(fd, data + at, n) == static_cast<long long>(n);
    }
  } catch (...) {
    ::close(fd);
    throw;
  }
  ::close(fd);
  return ok;
}

int OpenRegularFile(const std::string& path, std::size_t& size) {
  struct stat st {};
  const int fd = OpenRegular(path, st);
  if (fd >= 0) size = static_cast<std::size_t>(st.st_size);
  return fd;
}

}  // namespace platform
