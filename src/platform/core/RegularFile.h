#pragma once
// Reading a file the user named, which may be anything: only a regular file
// is read, and nothing waits on the way (opening a FIFO blocks until someone
// writes to it, and a device may never deliver).
#include <cstddef>
#include <functional>
#include <string>
#include <vector>

namespace platform {

class Checkpoint;
class ScratchMemory;

// Up to maxBytes from the start of the regular file at path, fewer when the
// file is shorter. False, with out untouched, when path names no regular
// file or it cannot be read.
bool ReadFileStart(const std::string& path, std::size_t maxBytes, std::vector<unsigned char>& out);

// The whole of the regular file at path. False, with out untouched, when path
// names no regular file, the file is empty or it cannot be read whole.
bool ReadWholeFile(const std::string& path, std::vector<unsigned char>& out);
// The same into memory kept from one file to the next; size receives the
// file's length. False (the memory's content then undefined) as above, and
// when admit, asked with the file's length before any memory is taken,
// refuses it, or once the checkpoint (passed between blocks of a few
// megabytes) stops the read.
bool ReadWholeFile(const std::string& path, ScratchMemory& into, std::size_t& size,
                   const std::function<bool(std::size_t)>& admit = nullptr, Checkpoint* checkpoint = nullptr);

// A read-only descriptor of the regular file at path (the caller closes
// it) and the file's length; -1 when path names no regular file or it
// cannot be opened.
int OpenRegularFile(const std::string& path, std::size_t& size);

}  // namespace platform
