#pragma once
// The program's private temporary folder.
#include <sys/stat.h>

#include <functional>
#include <string>
#include <vector>

namespace platform {

// The system temporary directory + "/" + name + "-" + the user id, created
// with mode 0700 and held by this process for the object's life. When that
// path exists but is a link, not a folder, belongs to another user, or is
// held by another running copy, a fresh private folder is made beside it
// instead (name-uid-copy-XXXXXX), held the same way. Where the file system
// takes no locks, the folder is name-uid-nolock-XXXXXX, which no run ever
// clears: nothing could tell it from one whose copy has ended. path() is ""
// when no folder can be made.
//
// A folder this run has just made is its own by construction: only one
// found existing must show this user as owner and no access for others
// (some file systems report a fixed owner or mode whatever was asked).
//
// `leftovers` are name patterns (as fnmatch reads them) of the files the
// caller writes into its folder. A folder that no running copy holds keeps
// only what a copy that never reached its end (killed, crashed) left there:
// before the constructor returns, the regular files matching them go from
// the folder it hands out, and fresh folders of such copies beside it are
// emptied of them and removed. Nothing else is touched: no link is
// followed, no subfolder entered, and a folder another copy holds is left as
// it is.
class PrivateTempFolder {
 public:
  PrivateTempFolder() = default;
  explicit PrivateTempFolder(const std::string& name, const std::vector<std::string>& leftovers = {});
  ~PrivateTempFolder();
  PrivateTempFolder(PrivateTempFolder&& other) noexcept;
  PrivateTempFolder& operator=(PrivateTempFolder&& other) noexcept;
  PrivateTempFolder(const PrivateTempFolder&) = delete;
  PrivateTempFolder& operator=(const PrivateTempFolder&) = delete;

  const std::string& path() const { return path_; }

 private:
  void Release();

  std::string path_;
  int hold_ = -1;  // the folder, open and locked
};

// The system temporary directory ($TMPDIR or /tmp) as an absolute path: a
// relative $TMPDIR is taken from the current folder at the call. "" when
// that folder cannot be known.
std::string SystemTempDirectory();

// How the folder code takes a lock (as flock) and reads an open folder's
// owner and mode (as fstat). Tests put in their own to stand for file
// systems that refuse locks or report one owner and mode for everything;
// nullptr puts the real calls back.
struct TempFolderCalls {
  std::function<int(int fd, int operation)> lock;
  std::function<int(int fd, struct stat* st)> status;
};
void SetTempFolderCalls(const TempFolderCalls* calls);

}  // namespace platform
