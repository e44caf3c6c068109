#pragma once
// The program's private temporary folder.
#include <string>
#include <vector>

namespace platform {

// The system temporary directory + "/" + name + "-" + the user id, created
// with mode 0700 and held by this process for the object's life. When that
// path exists but is a link, not a folder, belongs to another user, or is
// held by another running copy, a fresh private folder is made beside it
// instead (name-uid-XXXXXX), held the same way. path() is "" when no folder
// can be made.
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

// The system temporary directory ($TMPDIR or /tmp).
std::string SystemTempDirectory();

}  // namespace platform
