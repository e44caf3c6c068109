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
#include <filesystem>
#include <utility>
#include <vector>

namespace platform {

namespace {

TempFolderCalls& Calls() {
  static TempFolderCalls calls;
  return calls;
}

int Lock(int fd, int operation) { return Calls().lock ? Calls().lock(fd, operation) : flock(fd, operation); }

int Status(int fd, struct stat* st) { return Calls().status ? Calls().status(fd, st) : fstat(fd, st); }

enum class Origin { kFound, kMadeNow };

struct Hold {
  int fd = -1;           // the folder, open and locked; -1 when not held
  bool noLocks = false;  // the file system refused the lock, not another holder
};

// Opens and locks the folder at `path` when it is ours alone: a real folder
// (no link) held by no other running copy, and, when found existing rather
// than made by this run just now, owned by this user and closed to others.
// The lock goes with the process, however it ends.
Hold HoldFolder(const std::string& path, Origin origin) {
  Hold hold;
  const int fd = open(path.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
  if (fd < 0) return hold;
  if (Lock(fd, LOCK_EX | LOCK_NB) != 0) {
    // Anything but another holder means no lock can be had here: ENOLCK
    // from NFS without its lock service or a kernel out of lock records.
    hold.noLocks = errno != EWOULDBLOCK;
    close(fd);
    return hold;
  }
  struct stat held {}, named {};
  // The name must still lead to the folder that was locked: a copy that ends
  // removes its folder, and another may make a new one under the same name.
  const bool same = Status(fd, &held) == 0 && lstat(path.c_str(), &named) == 0 && S_ISDIR(held.st_mode) &&
                    held.st_dev == named.st_dev && held.st_ino == named.st_ino;
  const bool ours = origin == Origin::kMadeNow || (held.st_uid == getuid() && (held.st_mode & 0077) == 0);
  if (!same || !ours) {
    close(fd);
    return hold;
  }
  hold.fd = fd;
  return hold;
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
// taken it, finds it gone or held and makes another. Only held folders'
// names are taken: an unheld one, and name-uid-XXXXXX of the program before
// it held its fresh folders, looks the same whether its copy runs or not.
void ClearStaleFreshFolders(const std::string& base, const std::string& prefix,
                            const std::vector<std::string>& leftovers) {
  DIR* dir = opendir(base.c_str());
  if (!dir) return;
  std::vector<std::string> found;
  while (const dirent* entry = readdir(dir))
    if (IsFreshName(entry->d_name, prefix)) found.emplace_back(base + "/" + entry->d_name);
  closedir(dir);
  for (const std::string& path : found) {
    const int fd = HoldFolder(path, Origin::kFound).fd;
    if (fd < 0) continue;
    RemoveLeftovers(fd, leftovers);
    rmdir(path.c_str());
    close(fd);
  }
}

// What follows name-uid in a fresh folder's name: one held by its copy, and
// one where the file system takes no locks.
constexpr char kCopy[] = "-copy-";
constexpr char kNoLock[] = "-nolock-";

// Fresh folders tried before giving up: each try but the last lost its
// folder to a run clearing stale ones.
constexpr int kFreshTries = 8;

}  // namespace

std::string SystemTempDirectory() {
  const char* dir = std::getenv("TMPDIR");
  std::string base = dir && *dir ? dir : "/tmp";
  if (base.front() != '/') {
    // The file dialogs move the current folder later: every path made from
    // the base must lead where it led at the start.
    std::error_code ec;
    const std::filesystem::path here = std::filesystem::current_path(ec);
    if (ec || here.empty()) return {};
    base = (here / base).string();
  }
  while (base.size() > 1 && base.back() == '/') base.pop_back();
  return base;
}

void SetTempFolderCalls(const TempFolderCalls* calls) { Calls() = calls ? *calls : TempFolderCalls{}; }

PrivateTempFolder::PrivateTempFolder(const std::string& name, const std::vector<std::string>& leftovers) {
  const std::string base = SystemTempDirectory();
  if (base.empty()) return;
  const std::string own = name + "-" + std::to_string(getuid());
  const std::string stem = base + "/" + own;
  bool noLocks = false;
  // 1. The folder of the fixed name, made now or left by an earlier run. One
  // made now but not held stays: another copy may have taken it meanwhile.
  const bool made = mkdir(stem.c_str(), 0700) == 0;
  if (made || errno == EEXIST) {
    const Hold hold = HoldFolder(stem, made ? Origin::kMadeNow : Origin::kFound);
    hold_ = hold.fd;
    noLocks = hold.noLocks;
    if (hold_ >= 0) path_ = stem;
  }
  // 2. Otherwise a fresh folder that nobody else knows of, held as the first
  // is so that a later run can tell it from a stale one.
  for (int i = 0; path_.empty() && !noLocks && i < kFreshTries; ++i) {
    std::string fresh = stem + kCopy + "XXXXXX";
    if (!mkdtemp(fresh.data())) break;
    const Hold hold = HoldFolder(fresh, Origin::kMadeNow);
    hold_ = hold.fd;
    noLocks = hold.noLocks;
    if (hold_ >= 0) {
      path_ = fresh;
    } else if (noLocks) {
      // No other run uses it. Lost to a run clearing stale ones, it went
      // with that run.
      rmdir(fresh.c_str());
    }
  }
  // 3. Where no lock can be had, a folder that serves unheld, under a name
  // that no run clears: its copy may still be running.
  if (path_.empty() && noLocks) {
    std::string unheld = stem + kNoLock + "XXXXXX";
    if (mkdtemp(unheld.data())) path_ = unheld;
    return;
  }
  if (hold_ < 0) return;
  RemoveLeftovers(hold_, leftovers);
  ClearStaleFreshFolders(base, own + kCopy, leftovers);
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
