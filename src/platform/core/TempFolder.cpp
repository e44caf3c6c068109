#include "platform/core/TempFolder.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <vector>

namespace platform {

std::string SystemTempDirectory() {
  const char* dir = std::getenv("TMPDIR");
  std::string base = dir && *dir ? dir : "/tmp";
  while (base.size() > 1 && base.back() == '/') base.pop_back();
  return base;
}

std::string MakePrivateTempFolder(const std::string& name) {
  const std::string base = SystemTempDirectory();
  const std::string stem = base + "/" + name + "-" + std::to_string(getuid());
  if (mkdir(stem.c_str(), 0700) == 0) return stem;
  if (errno == EEXIST) {
    struct stat st {};
    // lstat: a link planted at the name must not be followed.
    if (lstat(stem.c_str(), &st) == 0 && S_ISDIR(st.st_mode) && st.st_uid == getuid() &&
        (st.st_mode & 0077) == 0) {
      return stem;
    }
  }
  std::string templ = stem + "-XXXXXX";
  std::vector<char> buf(templ.begin(), templ.end());
  buf.push_back('\0');
  if (mkdtemp(buf.data())) return std::string(buf.data());
  return {};
}

}  // namespace platform
