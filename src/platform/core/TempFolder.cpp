#include "platform/core/TempFolder.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <utility>
#include <vector>

namespace platform {

namespace {

// Opens and locks the folder at `path` when it is ours alone: a real folder
// (no link), owned by this user, closed to others and held by no other
// running copy. The lock goes with the process, however it ends. -1 when
// the folder cannot be held.
int HoldFolder(const std::string& path) {
  const int fd = open(path.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
  if (fd < 0) return -1;
  struct stat held {}, named {};
  // The name must still lead to the folder that was locked: a copy that ends
  // removes its folder, and another may make a new one under the same name.
  const bool ours = flock(fd, LOCK_EX | LOCK_NB) == 0 && fstat(fd, &held) == 0 && lstat(path.c_str(), &named) == 0 &&
                    S_ISDIR(held.st_mode) && held.st_dev == named.st_dev && held.st_ino == named.st_ino &&
                    held.st_uid == getuid() && (held.st_mode & 0077) == 0;
  if (!ours) {
    close(fd);
    return -1;
  }
  return fd;
}

}  // namespace

std::string SystemTempDirectory() {
  const char* dir = std::getenv("TMPDIR");
  std::string base = dir && *dir ? dir : "/tmp";
  while (base.size() > 1 && base.back() == '/') base.pop_back();
  return base;
}

PrivateTempFolder::PrivateTempFolder(const std::string& name) {
  const std::string base = SystemTempDirectory();
  const std::string stem = base + "/" + name + "-" + std::to_string(getuid());
  // 1. The folder of the fixed name, made now or left by an earlier run.
  if (mkdir(stem.c_str(), 0700) == 0 || errno == EEXIST) {
    hold_ = HoldFolder(stem);
    if (hold_ >= 0) {
      path_ = stem;
      return;
    }
  }
  // 2. Otherwise a fresh folder that nobody else knows of.
  std::string templ = stem + "-XXXXXX";
  std::vector<char> buf(templ.begin(), templ.end());
  buf.push_back('\0');
  if (mkdtemp(buf.data())) path_ = buf.data();
}

PrivateTempFolder::~PrivateTempFolder() { Release(); }

PrivateTempFolder::PrivateTempFolder(PrivateTempFolder&& other) noexcept
    : path_(std::move(other.path_)), hold_(std::exchange(other.hold_, -1)) {
  other.path_.clear();
}

PrivateTempFolder& PrivateTempFolder::operator=(PrivateTempFolder&& other) noexcept {
  if (this != &other) {
    Release();
    path_ = std::move(other.path_);
    other.path_.clear();
    hold_ = std::exchange(other.hold_, -1);
  }
  return *this;
}

void PrivateTempFolder::Release() {
  if (hold_ >= 0) close(hold_);
  hold_ = -1;
}

}  // namespace platform
