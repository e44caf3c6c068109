#pragma once
// The program's private temporary folder.
#include <string>

namespace platform {

// The system temporary directory + "/" + name + "-" + the user id, created
// with mode 0700. When that path exists but is a link, not a folder, or
// belongs to another user, a fresh private folder is made beside it instead
// (name-uid-XXXXXX). Returns "" when no folder can be made.
std::string MakePrivateTempFolder(const std::string& name);

// The system temporary directory ($TMPDIR or /tmp).
std::string SystemTempDirectory();

}  // namespace platform
