#pragma once
// Reading a file the user named, which may be anything: only a regular file
// is read, and nothing waits on the way (opening a FIFO blocks until someone
// writes to it, and a device may never deliver).
#include <cstddef>
#include <string>
#include <vector>

namespace platform {

class ScratchMemory;

// Up to maxBytes from the start of the regular file at path, fewer when the
// file is shorter. False, with out untouched, when path names no regular
// file or it cannot be read.
bool ReadFileStart(const std::string& path, std::size_t maxBytes, std::vector<unsigned char>& out);

// The whole of the regular file at path. False, with out untouched, when path
// names no regular file, the file is empty or it cannot be read whole.
bool ReadWholeFile(const std::string& path, std::vector<unsigned char>& out);
// The same into memory kept from one file to the next; size receives the
// file's length. False (the memory's content then undefined) as above.
bool ReadWholeFile(const std::string& path, ScratchMemory& into, std::size_t& size);

// A read-only descriptor of the regular file at path (the caller closes
// it) and the file's length; -1 when path names no regular file or it
// cannot be opened.
int OpenRegularFile(const std::string& path, std::size_t& size);

}  // namespace platform
