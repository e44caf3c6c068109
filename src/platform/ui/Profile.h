#pragma once
// The per-user profile: sections and keys as the program names them, stored
// in an INI file (Velmora/Zandoria) in the user's configuration folder.
#include <string>

namespace platform {

std::string GetProfileString(const std::string& section, const std::string& key, const std::string& fallback);
void WriteProfileString(const std::string& section, const std::string& key, const std::string& value);
int GetProfileInt(const std::string& section, const std::string& key, int fallback);
void WriteProfileInt(const std::string& section, const std::string& key, int value);
// Writes pending changes to disk.
void FlushProfile();

}  // namespace platform
