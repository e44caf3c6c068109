/*
 * Reads and writes the per-user profile through one INI-format QSettings in the user scope, made
 * on the first call and kept for the program's life. A section and a key become the path
 * "section/key", so each section is an INI group.
 */
#include "platform/ui/Profile.h"

#include <QSettings>

namespace platform {
namespace {
QSettings& Settings() {
  static QSettings settings(QSettings::IniFormat, QSettings::UserScope, "Velmora", "Zandoria");
  return settings;
}
QString KeyOf(const std::string& section, const std::string& key) {
  return QString::fromStdString(section) + "/" + QString::fromStdString(key);
}
}  // namespace

std::string GetProfileString(const std::string& section, const std::string& key, const std::string& fallback) {
  // Only a missing key gives the fallback; a key stored empty reads back as an empty string.
  const QVariant v = Settings().value(KeyOf(section, key));
  return v.isValid() ? v.toString().toStdString() : fallback;
}

void WriteProfileString(const std::string& section, const std::string& key, const std::string& value) {
  Settings().setValue(KeyOf(section, key), QString::fromStdString(value));
}

int GetProfileInt(const std::string& section, const std::string& key, int fallback) {
  const QVariant v = Settings().value(KeyOf(section, key));
  if (!v.isValid()) return fallback;
  bool ok = false;
  // Stored as the original did, a decimal number; anything else is the default.
  const int value = v.toString().trimmed().toInt(&ok, 10);
  // For example " 42 " reads as 42, while "0x2A", "4.2" or an empty value fail the base-10 parse
  // and give the fallback.
  return ok ? value : fallback;
}

void WriteProfileInt(const std::string& section, const std::string& key, int value) {
  Settings().setValue(KeyOf(section, key), QString::number(value));
}

void FlushProfile() { Settings().sync(); }

}  // namespace platform
