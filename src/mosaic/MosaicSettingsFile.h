#pragma once
// The generator's settings file (".pms"): the four bytes "ZAZE" and then 21
// signed 32-bit little-endian integers, 88 bytes in all, with no checksum.
// The values are the settings dialog's controls at the time of saving.
#include <array>
#include <cstddef>
#include <cstdint>
#include <string>

namespace mosaic {

struct MosaicSettingsValues {
  std::int32_t mosaicWidth = 0;          // edit 1057
  std::int32_t mosaicHeight = 0;         // edit 1058
  std::int32_t cellWidth = 0;            // edit 1061
  std::int32_t cellHeight = 0;           // edit 1062
  std::int32_t tileCorrectStrength = 0;  // slider 1251
  std::int32_t backCorrectStrength = 0;  // slider 1252
  std::int32_t backTransparency = 0;     // slider 1263
  std::int32_t candidateCount = 0;       // slider 1253
  std::int32_t weight1 = 0;              // slider 1254
  std::int32_t weight2 = 0;              // slider 1255
  std::int32_t weight3 = 0;              // slider 1071
  std::int32_t keepAspectBack = 0;       // check 1247
  std::int32_t keepAspectTile = 0;       // check 1248
  std::int32_t correctTiles = 0;         // check 1249
  std::int32_t correctBack = 0;          // check 1250
  std::int32_t blendBack = 0;            // check 1262
  std::int32_t pickBest = 0;             // radio 1194
  std::int32_t pickSpread = 0;           // radio 1195
  std::int32_t pickRepeat = 0;           // radio 1072
  std::int32_t matchRgb = 0;             // radio 1268
  std::int32_t matchHcl = 0;             // radio 1269
  friend bool operator==(const MosaicSettingsValues&, const MosaicSettingsValues&) = default;
};

constexpr std::size_t kSettingsFileSize = 88;
constexpr std::size_t kSettingsValueCount = 21;
using SettingsBytes = std::array<unsigned char, kSettingsFileSize>;

// The values in the order the file holds them.
extern const std::array<std::int32_t MosaicSettingsValues::*, kSettingsValueCount> kSettingsFileOrder;

enum class SettingsRead {
  kOk,
  kUnreadable,   // the file could not be opened or read
  kWrongFormat,  // not a settings file, or check states no control can hold
};

SettingsBytes EncodeSettings(const MosaicSettingsValues& values);
// Checks the length (exactly 88 bytes), the signature, that every check box
// and radio state is 0 or 1 and that each radio group has exactly one button
// checked. Sizes and slider positions pass as they stand: the sizes go into
// edits as text and are validated on OK, and each slider keeps its position
// within its range.
SettingsRead DecodeSettings(const unsigned char* data, std::size_t size, MosaicSettingsValues& out);
SettingsRead ReadSettingsFile(const std::string& path, MosaicSettingsValues& out);
// Writes a new file beside the target and renames it over the target, so a
// failed write leaves the file that was there. False when nothing was written.
bool WriteSettingsFile(const std::string& path, const MosaicSettingsValues& values);

}  // namespace mosaic
