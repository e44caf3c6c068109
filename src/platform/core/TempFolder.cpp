#include "platform/core/TempFolder.h"

#include <dirent.h>
#include <fcntl.h>
#include <fnmatch.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <utility>
#include <vector>

namespace platform {

namespace {

// Opens and locks the folder at `path` when it is ours alone: a real folder
// (no link), owned by this user, closed to others and held by no other
// running copy. The lock goes with the process, however it ends. -1 when
// the folder cannot be held; then `noLocks`, when given, tells whether that
// is because the file system takes no locks at all.
int HoldFolder(const std::string& path, bool* noLocks = nullptr) {
  const int fd = open(path.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
  if (fd < 0) return -1;
  const bool locked = flock(fd, LOCK_EX | LOCK_NB) == 0;
  if (!locked && noLocks) *noLocks = errno != EWOULDBLOCK;
  struct stat held {}, named {};
  // The name must still lead to the folder that was locked: a copy that ends
  // removes its folder, and another may make a new one under the same name.
  const bool ours = locked && fstat(fd, &held) == 0 && lstat(path.c_str(), &named) == 0 && S_ISDIR(held.st_mode) &&
                    held.st_dev == named.st_dev && held.st_ino == named.st_ino && held.st_uid == getuid() &&
                    (held.st_mode & 0077) == 0;
  if (!ours) {
    close(fd);
    return -1;
  }
  return fd;
}

bool MatchesAny(const char* name, const std::vector<std::string>& patterns) {
  for (const std::string& p : patterns)
    if (fnmatch(p.c_str(), name, FNM_PERIOD) == 0) return true;
  return false;
}

// Removes from the held folder the plain files whose names match: never a
// link (which could lead anywhere), a folder or anything else.
void RemoveLeftovers(int folder, const std::vector<std::string>& patterns) {
  if (patterns.empty()) return;
  // A listing of its own, so that the held descriptor is not moved.
  const int listing = openat(folder, ".", O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (listing < 0) return;
  DIR* dir = fdopendir(listing);
  if (!dir) {
    close(listing);
    return;
  }
  std::vector<std::string> names;
  while (const dirent* entry = readdir(dir)) {
    struct stat st {};
    if (MatchesAny(entry->d_name, patterns) && fstatat(folder, entry->d_name, &st, AT_SYMLINK_NOFOLLOW) == 0 &&
        S_ISREG(st.st_mode))
      names.emplace_back(entry->d_name);
  }
  closedir(dir);
  for (const std::string& name : names) unlinkat(folder, name.c_str(), 0);
}

// Whether `entry` is `prefix` followed by what mkdtemp puts for "XXXXXX".
bool IsFreshName(const char* entry, const std::string& prefix) {
  if (std::strncmp(entry, prefix.c_str(), prefix.size()) != 0) return false;
  const char* rest = entry + prefix.size();
  if (std::strlen(rest) != 6) return false;
  for (const char* c = rest; *c; ++c)
    if (!((*c >= '0' && *c <= '9') || (*c >= 'a' && *c <= 'z') || (*c >= 'A' && *c <= 'Z'))) return false;
  return true;
}

// Fresh folders of earlier copies that no running copy holds any more: their
// leftovers go, then the folder when nothing else is in it. Each is held
// while it is cleared, so that a copy that has just made it, and not yet
// taken it, finds it gone or held and makes another.
void ClearStaleFreshFolders(const std::string& base, const std::string& prefix,
                            const std::vector<std::string>& leftovers) {
  DIR* dir = opendir(base.c_str());
  if (!dir) return;
  std::vector<std::string> found;
  while (const dirent* entry = readdir(dir))
    if (IsFreshName(entry->d_name, prefix)) found.emplace_back(base + "/" + entry->d_name);
  closedir(dir);
  for (const std::string& path : found) {
    const int fd = HoldFolder(path);
    if (fd < 0) continue;
    RemoveLeftovers(fd, leftovers);
    rmdir(path.c_str());
    close(fd);
  }
}

// Fresh folders tried before giving up: each try but the last lost its
// folder to a run clearing stale ones.
constexpr int kFreshTries = 8;

}  // namespace

std::string SystemTempDirectory() {
  const char* dir = std::getenv("TMPDIR");
  std::string base = dir && *dir ? dir : "/tmp";
  while (base.size() > 1 && base.back() == '/') base.pop_back();
  return base;
}

PrivateTempFolder::PrivateTempFolder(const std::string& name, const std::vector<std::string>& leftovers) {
  const std::string base = SystemTempDirectory();
  const std::string stem = base + "/" + name + "-" + std::to_string(getuid());
  // 1. The folder of the fixed name, made now or left by an earlier run.
  if (mkdir(stem.c_str(), 0700) == 0 || errno == EEXIST) {
    hold_ = HoldFolder(stem);
    if (hold_ >= 0) path_ = stem;
  }
  // 2. Otherwise a fresh folder that nobody else knows of, held as the first
  // is so that a later run can tell it from a stale one.
  for (int i = 0; path_.empty() && i < kFreshTries; ++i) {
    std::string fresh = stem + "-XXXXXX";
    if (!mkdtemp(fresh.data())) break;
    bool noLocks = false;
    hold_ = HoldFolder(fresh, &noLocks);
    // Where nothing can be locked nothing is cleared either: the folder
    // serves unheld.
    if (hold_ >= 0 || noLocks) path_ = fresh;
  }
  if (hold_ < 0) return;
  RemoveLeftovers(hold_, leftovers);
  ClearStaleFreshFolders(base, name + "-" + std::to_string(getuid()) + "-", leftovers);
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
