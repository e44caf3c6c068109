#pragma once
// The program's private temporary folder.
#include <string>

namespace platform {

// The system temporary directory + "/" + name + "-" + the user id, created
// with mode 0700 and held by this process for the object's life. When that
// path exists but is a link, not a folder, belongs to another user, or is
// held by another running copy, a fresh private folder is made beside it
// instead (name-uid-XXXXXX). path() is "" when no folder can be made.
class PrivateTempFolder {
 public:
  PrivateTempFolder() = default;
  explicit PrivateTempFolder(const std::string& name);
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
