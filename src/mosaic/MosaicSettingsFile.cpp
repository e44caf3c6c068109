/*
 * Stores the mosaic settings as a file of fixed size. The file holds a 4-byte magic value, then
 * each value as a little-endian 32-bit word in the order of kSettingsFileOrder. Decoding rejects a
 * wrong size, a wrong magic value, a flag other than 0 or 1, or a button group without exactly one
 * button checked. It fills the output only when everything passes. Writing goes to a temporary
 * file in the target's folder, which is then renamed over the target.
 */
#include "mosaic/MosaicSettingsFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <vector>

#include "platform/core/RegularFile.h"

namespace mosaic {
namespace {

// "ZAZE" read as one little-endian 32-bit value.
constexpr std::uint32_t kMagic = 0x455A415Au;

using Field = std::int32_t MosaicSettingsValues::*;

// The lowest byte goes first: 0x01020304 is stored as 04 03 02 01.
void PutLe32(unsigned char* p, std::uint32_t v) {
  p[0] = static_cast<unsigned char>(v);
  p[1] = static_cast<unsigned char>(v >> 8);
  p[2] = static_cast<unsigned char>(v >> 16);
  p[3] = static_cast<unsigned char>(v >> 24);
}

std::uint32_t GetLe32(const unsigned char* p) {
  return static_cast<std::uint32_t>(p[0]) | static_cast<std::uint32_t>(p[1]) << 8 |
         static_cast<std::uint32_t>(p[2]) << 16 | static_cast<std::uint32_t>(p[3]) << 24;
}

bool IsFlag(std::int32_t v) { return v == 0 || v == 1; }

// All ten flags must be 0 or 1 before the group sums are checked, so a sum of 1 cannot come from
// values such as 2 and -1.
bool Valid(const MosaicSettingsValues& v) {
  using V = MosaicSettingsValues;
  for (Field f : {&V::keepAspectBack, &V::keepAspectTile, &V::correctTiles, &V::correctBack, &V::blendBack,
                  &V::pickBest, &V::pickSpread, &V::pickRepeat, &V::matchRgb, &V::matchHcl})
    if (!IsFlag(v.*f)) return false;
  // A group with no or several buttons checked names no mode.
  if (v.pickBest + v.pickSpread + v.pickRepeat != 1) return false;
  return v.matchRgb + v.matchHcl == 1;
}

}  // namespace

// This order is the file layout: value i sits at byte offset 4 + 4i, so reordering the list makes
// existing files read into the wrong fields.
const std::array<Field, kSettingsValueCount> kSettingsFileOrder{
    &MosaicSettingsValues::mosaicWidth,         &MosaicSettingsValues::mosaicHeight,
    &MosaicSettingsValues::cellWidth,           &MosaicSettingsValues::cellHeight,
    &MosaicSettingsValues::tileCorrectStrength, &MosaicSettingsValues::backCorrectStrength,
    &MosaicSettingsValues::backTransparency,    &MosaicSettingsValues::candidateCount,
    &MosaicSettingsValues::weight1,             &MosaicSettingsValues::weight2,
    &MosaicSettingsValues::weight3,             &MosaicSettingsValues::keepAspectBack,
    &MosaicSettingsValues::keepAspectTile,      &MosaicSettingsValues::correctTiles,
    &MosaicSettingsValues::correctBack,         &MosaicSettingsValues::blendBack,
    &MosaicSettingsValues::pickBest,            &MosaicSettingsValues::pickSpread,
    &MosaicSettingsValues::pickRepeat,          &MosaicSettingsValues::matchRgb,
    &MosaicSettingsValues::matchHcl,
};

SettingsBytes EncodeSettings(const MosaicSettingsValues& values) {
  SettingsBytes bytes{};
  PutLe32(bytes.data(), kMagic);
  for (std::size_t i = 0; i < kSettingsValueCount; ++i)
    PutLe32(bytes.data() + 4 + 4 * i, static_cast<std::uint32_t>(values.*kSettingsFileOrder[i]));
  return bytes;
}

SettingsRead DecodeSettings(const unsigned char* data, std::size_t size, MosaicSettingsValues& out) {
  // The size must match exactly; a file read one byte past the settings size fails here as too
  // long.
  if (size != kSettingsFileSize || GetLe32(data) != kMagic) return SettingsRead::kWrongFormat;
  // Values are decoded into a local copy, so out keeps its old contents when validation fails.
  MosaicSettingsValues v;
  for (std::size_t i = 0; i < kSettingsValueCount; ++i)
    v.*kSettingsFileOrder[i] = static_cast<std::int32_t>(GetLe32(data + 4 + 4 * i));
  if (!Valid(v)) return SettingsRead::kWrongFormat;
  out = v;
  return SettingsRead::kOk;
}

SettingsRead ReadSettingsFile(const std::string& path, MosaicSettingsValues& out) {
  // One byte more than a settings file tells a longer file from one of ours
  // without reading all of it.
  std::vector<unsigned char> bytes;
  // A failed read gives kUnreadable, kept apart from a file that was read but does not match,
  // kWrongFormat.
  if (!platform::ReadFileStart(path, kSettingsFileSize + 1, bytes)) return SettingsRead::kUnreadable;
  return DecodeSettings(bytes.data(), bytes.size(), out);
}

bool WriteSettingsFile(const std::string& path, const MosaicSettingsValues& values) {
  const SettingsBytes bytes = EncodeSettings(values);
  // The new file is made in the target's folder so the rename stays on one
  // file system and replaces the old file in one step.
  const std::string::size_type slash = path.find_last_of('/');
  // The folder keeps its trailing slash; a path without a slash puts the temporary file in the
  // current directory.
  const std::string folder = slash == std::string::npos ? std::string() : path.substr(0, slash + 1);
  std::string temp = folder + ".pms-XXXXXX";
  // mkstemp replaces the XXXXXX in place, so it needs a writable, null-terminated buffer; temp
  // takes the real name afterwards.
  std::vector<char> name(temp.begin(), temp.end());
  name.push_back('\0');
  const int fd = ::mkstemp(name.data());
  if (fd < 0) return false;
  temp = name.data();
  // mkstemp makes the file private; a settings file is an ordinary one.
  const mode_t mask = ::umask(0);
  ::umask(mask);
  ::fchmod(fd, 0666 & ~mask);

  bool ok = true;
  std::size_t done = 0;
  // The loop resumes after short writes and retries on EINTR; a write that returns 0 or fails
  // otherwise ends it with ok false.
  while (ok && done < bytes.size()) {
    const ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
    if (n > 0) {
      done += static_cast<std::size_t>(n);
    } else if (n < 0 && errno == EINTR) {
      continue;
    } else {
      ok = false;
    }
  }
  // A failed close also counts as a failed write.
  if (::close(fd) != 0) ok = false;
  // The rename runs only when every byte was written and the file closed; on any failure the
  // temporary file is removed.
  if (ok && std::rename(temp.c_str(), path.c_str()) != 0) ok = false;
  if (!ok) ::unlink(temp.c_str());
  return ok;
}

}  // namespace mosaic
