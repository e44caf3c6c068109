#pragma once

namespace platform {

// What a JPEG save whose encode runs short of memory (the stream's or
// libjpeg's) does: says false, as for any file that could not be written,
// or, for a caller that tells the user a shortage of memory as such, raises
// std::bad_alloc once nothing of the file is left.
enum class OnShortage { kSayFalse, kRaise };

}  // namespace platform
